"""Shared helpers for the sound recipes: running the tools, measuring, encoding to MP3."""

import os
import re
import subprocess
import sys

SAMPLE_RATE = 44100


def run(args):
    """Runs a tool and stops the build with its output when it fails."""
    result = subprocess.run(args, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write("failed: %s\n%s%s" % (" ".join(args), result.stdout, result.stderr))
        sys.exit(1)
    return result


def decoded_length(sox, path):
    """Length in seconds of the audio sox decodes from path (MP3 encoder delay included)."""
    result = run([sox, path, "-n", "stat"])
    match = re.search(r"Length \(seconds\):\s*([0-9.]+)", result.stderr)
    if not match:
        sys.exit("cannot read the length of %s" % path)
    return float(match.group(1))


def encode_mp3(lame, wav, mp3, bitrate=96):
    """44.1 kHz mono constant bit rate: small, and the same bytes for the same input."""
    tmp = mp3 + ".part"
    run([lame, "--quiet", "-m", "m", "-b", str(bitrate), "--resample", "44.1", wav, tmp])
    os.replace(tmp, mp3)
