"""The headless runner, for the pictures and traces the web version must equal: the native program,
or the same runner built for WebAssembly and run by node (littlepie.js)."""

import os
import shutil
import subprocess
import tempfile

from png import read_rgb


class NativeRunner:
    def __init__(self, littlepie, assets, scratch):
        # A .js runner is node's to run; its file system is the real one (NODERAWFS).
        self.command = ["node", "--no-experimental-fetch", littlepie] if littlepie.endswith(".js") else [littlepie]
        self.assets = assets
        self.scratch = scratch
        os.makedirs(scratch, exist_ok=True)

    def run(self, script, size=(1280, 720), seed=1, timeout=300, decode=True, extra=()):
        """Plays script (its text) and returns (trace lines, {shot name: (width, height, rgb)}), or
        with decode=False {shot name: the PNG file's bytes}."""
        work = tempfile.mkdtemp(prefix="native-", dir=self.scratch)
        script_path = os.path.join(work, "script.txt")
        with open(script_path, "w") as f:
            f.write(script)
        shots = os.path.join(work, "shots")
        command = self.command + ["--headless", "--size", "%dx%d" % size, "--seed", str(seed),
                   "--script", script_path, "--trace", "-", "--shots", shots,
                   "--assets", self.assets, "--writable", os.path.join(work, "writable")] + list(extra)
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
        if done.returncode != 0:
            # The script and what it wrote stay for a look.
            raise RuntimeError("%s exited %d: %s" % (" ".join(command), done.returncode, done.stderr.strip()))
        pictures = {}
        if os.path.isdir(shots):
            for name in sorted(os.listdir(shots)):
                if name.endswith(".png"):
                    path = os.path.join(shots, name)
                    if decode:
                        pictures[name[:-4]] = read_rgb(path)
                    else:
                        with open(path, "rb") as f:
                            pictures[name[:-4]] = f.read()
        shutil.rmtree(work, ignore_errors=True)
        return done.stdout.splitlines(), pictures
