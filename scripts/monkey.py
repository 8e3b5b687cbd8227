#!/usr/bin/env python3
"""A seeded monkey for the headless runner: child-like input scripts for every scene.

  monkey.py script --scene PlayArea_1 --seed 7 --events 3000 > monkey.txt
  monkey.py run --littlepie build/littlepie --assets build/assets --seeds 1,2 --events 3000

`script` prints one script. `run` plays each seed in each scene (`--start-scene`) with
`littlepie --headless` and checks every run: exit 0, no sanitizer report, no hang (a run is taken
as hung once its wall time exceeds a tenth of the game time it plays, with a floor of a minute),
the start scene shown first, and, after the monkey, a fixed tail (back to the title, the play
button) that must still reach the egg step. With --memory-events N it plays a short run of N
events beside each long one and requires the long run's peak memory to stay within
--memory-slack MB of the short run's. The seed, the scene and the event count are printed
with every run, so any failure can be replayed with `script`.

The aim: half of the touches go where the scene's own tools and targets lie (the points of the
scene's playthrough script in scripts/, the title's buttons, the settings buttons at the top), the
rest anywhere, off the screen and at giant coordinates included. Events are taps, drags, whisks
(many moves to and fro), held fingers, two fingers at once, bursts of back presses, background and
foreground, and short waits. An event is one input line (a wait is not an event).
"""

import argparse
import math
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = ["SplashScreen", "MainScreen", "PlayArea_1", "PlayArea_2", "PlayArea_3",
          "PlayArea_5", "PlayArea_6", "PlayArea_7"]
# The playthrough that holds each step's gestures; a script that starts at the launch plays the
# steps before too, whose points are taken out again.
PLAYTHROUGHS = {
    "PlayArea_1": ("egg_playthrough.txt", None),
    "PlayArea_2": ("apple_playthrough.txt", "egg_playthrough.txt"),
    "PlayArea_3": ("filling_playthrough.txt", "apple_playthrough.txt"),
    "PlayArea_5": ("dough_playthrough.txt", None),
    "PlayArea_6": ("pie_playthrough.txt", None),
    "PlayArea_7": ("serving_playthrough.txt", None),
}
PLAY_BUTTON = (594.32, 300.25)
TITLE_POINTS = [PLAY_BUTTON, (990.0, 735.0), (203.0, 532.0), (800.0, 270.0)]
# The settings button and the buttons it fans out, at the top of every step.
TOP_ROW = [(x, 714.0) for x in (40.0, 128.0, 216.0, 304.0, 392.0, 480.0, 984.0)]
WIDTH, HEIGHT = 1024.0, 768.0
STEP = 1.0 / 60.0


def screen_point(x, y, layer):
    # A step layer's own units -> screen design units (the 0.75 squeeze about x 512).
    return (512.0 + (x - 512.0) * 0.75, y) if layer else (x, y)


def script_gestures(name):
    """The points and drag pairs of a playthrough script, in screen units."""
    points, drags = [], []
    layer = False
    path = os.path.join(HERE, name)
    if not os.path.exists(path):
        return points, drags
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "coords":
                layer = len(words) > 1 and words[1] == "layer"
                continue
            try:
                numbers = [float(w) for w in words[1:]]
            except ValueError:
                continue
            if words[0] in ("tap", "down", "move", "up") and len(numbers) >= 2:
                points.append(screen_point(numbers[0], numbers[1], layer))
            elif words[0] == "drag" and len(numbers) == 5:
                a = screen_point(numbers[0], numbers[1], layer)
                b = screen_point(numbers[2], numbers[3], layer)
                points += [a, b]
                drags.append((a, b, numbers[4]))
    return points, drags


def scene_targets(scene):
    """What the scene shows: points worth touching, and real drags to replay with a shake."""
    if scene == "SplashScreen":
        return [PLAY_BUTTON], []
    if scene == "MainScreen":
        return list(TITLE_POINTS), []
    own, before = PLAYTHROUGHS[scene]
    points, drags = script_gestures(own)
    if before:
        old_points, old_drags = script_gestures(before)
        rounded = {(round(x), round(y)) for x, y in old_points}
        points = [p for p in points if (round(p[0]), round(p[1])) not in rounded]
        old = {(round(a[0]), round(a[1]), round(b[0]), round(b[1])) for a, b, _ in old_drags}
        drags = [d for d in drags if (round(d[0][0]), round(d[0][1]), round(d[1][0]), round(d[1][1])) not in old]
    unique = sorted({(round(x, 1), round(y, 1)) for x, y in points})
    return unique, drags


class Monkey:
    def __init__(self, scene, seed, stay=False):
        self.stay = stay         # no back key and no settings row: the scene is left only by playing it
        self.rng = random.Random(f"{scene}/{seed}")
        self.points, self.drags = scene_targets(scene)
        self.lines = []
        self.events = 0
        self.frames = 0          # game frames the script asks for, as the runner counts them
        self.script_time = 0.0
        self.down = set()        # fingers down
        self.backgrounded = False

    # --- where
    def anywhere(self):
        r = self.rng.random()
        if r < 0.08:   # off the screen, a little or a lot
            return (self.rng.uniform(-300, WIDTH + 300), self.rng.uniform(-300, HEIGHT + 300))
        if r < 0.11:   # giant coordinates
            big = self.rng.choice([1e6, 1e9, 3e38])
            return (self.rng.choice([-big, big, 0.0]), self.rng.choice([-big, big, 384.0]))
        return (self.rng.uniform(0, WIDTH), self.rng.uniform(0, HEIGHT))

    def aimed(self, shake=12.0):
        # Now and then the settings row, whose house button leaves the step.
        x, y = self.rng.choice(TOP_ROW if not self.stay and self.rng.random() < 0.03 else self.points)
        return (x + self.rng.gauss(0, shake), y + self.rng.gauss(0, shake))

    def where(self):
        return self.aimed() if self.rng.random() < 0.6 else self.anywhere()

    # --- the script and its clock
    def emit(self, text, event=True):
        self.lines.append(text)
        if event:
            self.events += 1

    def wait(self, seconds):
        seconds = round(seconds, 3)
        self.emit(f"wait {seconds}", event=False)
        self.script_time += seconds
        target = int(math.floor(self.script_time / STEP + 0.5))
        self.frames = max(self.frames, target)

    def step_frames(self, n):
        self.frames += n
        self.script_time += n * STEP

    @staticmethod
    def fmt(p):
        return f"{p[0]:.6g} {p[1]:.6g}"

    # --- gestures
    def tap(self):
        self.emit(f"tap {self.fmt(self.where())}")
        self.step_frames(1)

    def drag(self):
        if self.drags and self.rng.random() < 0.5:
            a, b, seconds = self.rng.choice(self.drags)
            a = (a[0] + self.rng.gauss(0, 8), a[1] + self.rng.gauss(0, 8))
            b = (b[0] + self.rng.gauss(0, 20), b[1] + self.rng.gauss(0, 20))
            seconds *= self.rng.uniform(0.4, 2.0)
        else:
            a, b = self.where(), self.where()
            seconds = self.rng.uniform(0.05, 1.5)
        seconds = round(seconds, 3)
        self.emit(f"drag {self.fmt(a)} {self.fmt(b)} {seconds}")
        self.step_frames(max(1, int(math.floor(seconds / STEP + 0.5))))

    def whisk(self):
        # Take something, then rub to and fro over a target, as a child whisks or stirs.
        start, centre = self.aimed(), self.aimed(30)
        self.emit(f"down {self.fmt(start)}")
        self.down.add(1)
        span, turns = self.rng.uniform(20, 160), self.rng.randint(4, 30)
        for i in range(turns):
            self.wait(self.rng.choice([0.0167, 0.05, 0.1, 0.2]))
            side = -1 if i % 2 else 1
            self.emit(f"move {self.fmt((centre[0] + side * span, centre[1] + self.rng.gauss(0, 15)))}")
        self.wait(self.rng.uniform(0, 0.3))
        self.emit(f"up {self.fmt(centre)}")
        self.down.discard(1)

    def hold(self):
        # A finger left lying on the screen while others tap, or nothing happens.
        finger = self.rng.randint(1, 3)
        if finger in self.down:
            return
        p = self.where()
        self.emit(f"down {self.fmt(p)} {finger}")
        self.down.add(finger)
        for _ in range(self.rng.randint(0, 4)):
            self.wait(self.rng.uniform(0.1, 1.5))
            other = self.rng.randint(2, 10)
            if other not in self.down:
                q = self.where()
                self.emit(f"down {self.fmt(q)} {other}")
                self.emit(f"up {self.fmt(q)} {other}")
            if self.rng.random() < 0.3 and 1 not in self.down:
                self.tap()
        self.wait(self.rng.uniform(0.2, 3.0))
        if self.rng.random() < 0.9:
            self.emit(f"up {self.fmt(self.where())} {finger}")
            self.down.discard(finger)

    def two_fingers(self):
        free = [f for f in range(1, 11) if f not in self.down]
        if len(free) < 2:
            return
        fingers = self.rng.sample(free, 2)
        places = {f: self.where() for f in fingers}
        for f in fingers:
            self.emit(f"down {self.fmt(places[f])} {f}")
            self.down.add(f)
        for _ in range(self.rng.randint(1, 10)):
            self.wait(STEP)
            f = self.rng.choice(fingers)
            self.emit(f"move {self.fmt(self.where())} {f}")
        self.rng.shuffle(fingers)
        for f in fingers:
            self.emit(f"up {self.fmt(self.where())} {f}")
            self.down.discard(f)

    def backs(self):
        for _ in range(self.rng.choice([1, 1, 2, 3, 8])):
            self.emit("back")
            if self.rng.random() < 0.5:
                self.wait(self.rng.choice([0.0, 0.0167, 0.1, 0.5]))

    def away(self):
        self.emit("background")
        self.wait(self.rng.choice([0.0, 0.1, 1.0, 3.0]))
        if self.rng.random() < 0.2 and 1 not in self.down:
            self.tap()   # a touch that arrives while the game is away
        self.emit("foreground")

    def lift_all(self):
        for f in sorted(self.down):
            self.emit(f"up {self.fmt(self.where())} {f}")
        self.down.clear()

    def generate(self, events):
        gestures = [(self.tap, 30), (self.drag, 25), (self.whisk, 10), (self.hold, 8),
                    (self.two_fingers, 6), (self.backs, 2), (self.away, 3)]
        total = sum(w for _, w in gestures)
        while self.events < events:
            r = self.rng.uniform(0, total)
            for gesture, weight in gestures:
                r -= weight
                if r <= 0:
                    break
            # The back key leaves a step: pressed only in the last quarter, so that most of the
            # run is spent in the scene it started in.
            if gesture == self.backs and (self.stay or self.events < events * 3 // 4):
                continue
            if gesture in (self.tap, self.drag) and 1 in self.down:
                self.lift_all()
            if gesture == self.whisk and 1 in self.down:
                self.lift_all()
            gesture()
            if self.rng.random() < 0.5:
                self.wait(self.rng.choice([0.0, 0.0167, 0.05, 0.2, 0.5, 1.0, 2.0]))
        self.lift_all()

    def tail(self):
        """Back to the title and into the egg step: the game must still answer."""
        start = self.frames
        self.wait(0.5)
        self.emit("back", event=False)
        self.wait(2.0)
        self.emit(f"tap {self.fmt(PLAY_BUTTON)}", event=False)
        self.step_frames(1)
        self.wait(2.5)
        return start * STEP


def make_script(scene, seed, events, stay=False):
    monkey = Monkey(scene, seed, stay)
    monkey.lines.append(f"# monkey: scene {scene}, seed {seed}, {events} events{', staying' if stay else ''}")
    monkey.generate(events)
    monkey.lines.append("# the tail: back to the title, then the play button")
    tail_start = monkey.tail()
    return "\n".join(monkey.lines) + "\n", monkey.frames * STEP, tail_start


SANITIZER = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")


def play(args, scene, seed, events, workdir):
    """One run; returns (problems, figures)."""
    text, game_seconds, tail_start = make_script(scene, seed, events, args.stay)
    base = os.path.join(workdir, f"{scene}-{seed}-{events}{'-stay' if args.stay else ''}")
    with open(base + ".txt", "w", encoding="utf-8") as f:
        f.write(text)
    command = [args.littlepie, "--headless", "--script", base + ".txt", "--trace", base + ".trace",
               "--seed", str(seed), "--size", args.size, "--assets", args.assets,
               "--writable", workdir, "--shots", workdir]
    if scene != "SplashScreen":
        command[2:2] = ["--start-scene", scene]
    limit = max(60.0, game_seconds / 10.0)
    started = time.monotonic()
    with open(base + ".err", "w+", encoding="utf-8", errors="replace") as err:
        child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=err, start_new_session=True)
        hung = False
        while True:
            pid, status, usage = os.wait4(child.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() - started > limit:
                hung = True
                os.killpg(child.pid, signal.SIGKILL)
                pid, status, usage = os.wait4(child.pid, 0)
                break
            time.sleep(0.02)
        wall = time.monotonic() - started
        err.seek(0)
        stderr = err.read()
    problems = []
    if hung:
        problems.append(f"hung: no end after {wall:.0f} s of wall time for {game_seconds:.0f} s of game time")
    elif os.WIFSIGNALED(status):
        problems.append(f"killed by signal {os.WTERMSIG(status)}")
    elif os.WEXITSTATUS(status) != 0:
        problems.append(f"exit {os.WEXITSTATUS(status)}")
    if SANITIZER.search(stderr):
        problems.append("a sanitizer report")
    scenes, after_tail, starts = [], [], []
    if os.path.exists(base + ".trace"):
        with open(base + ".trace", encoding="utf-8", errors="replace") as f:
            for line in f:
                parts = line.split(" ", 2)
                if len(parts) == 3 and parts[1] == "scene":
                    scenes.append(parts[2].strip())
                    starts.append(float(parts[0]))
                    if float(parts[0]) >= tail_start:
                        after_tail.append(parts[2].strip())
    if not hung and not problems:
        if not scenes or scenes[0] != scene:
            problems.append(f"the first scene is {scenes[0] if scenes else 'none'}, not {scene}")
        if "PlayArea_1" not in after_tail:
            problems.append("after the monkey, the back key and the play button no longer reach the egg step")
    # The share of the monkey's time spent in the scene it was started in.
    inside = sum(min(end, tail_start) - start for start, end, name in zip(starts, starts[1:] + [tail_start], scenes)
                 if name == scene and start < tail_start)
    figures = {"game": game_seconds, "inside": inside / max(tail_start, 1e-3), "wall": wall, "rss_mb": usage.ru_maxrss / 1024.0,
               "scenes": len(scenes), "visited": sorted(set(scenes))}
    if problems:
        tail = "\n".join(stderr.splitlines()[-40:])
        problems.append(f"script {base}.txt, trace {base}.trace; the end of standard error:\n{tail}")
    return problems, figures


def run(args):
    seeds = [int(s) for s in args.seeds.split(",")]
    scenes = SCENES if args.scenes == "all" else args.scenes.split(",")
    for scene in scenes:
        if scene not in SCENES:
            sys.exit(f"monkey: no scene {scene}; the scenes are {', '.join(SCENES)}")
    workdir = args.workdir or tempfile.mkdtemp(prefix="littlepie-monkey-")
    os.makedirs(workdir, exist_ok=True)
    failures = 0
    for scene in scenes:
        for seed in seeds:
            problems, f = play(args, scene, seed, args.events, workdir)
            line = (f"monkey: scene {scene} seed {seed} events {args.events}: {f['game']:.0f} s of game time "
                    f"in {f['wall']:.1f} s ({f['game'] / max(f['wall'], 1e-3):.0f}x), {f['scenes']} scene starts, "
                    f"{100 * f['inside']:.0f}% of the time in {scene}, "
                    f"peak {f['rss_mb']:.0f} MB")
            if args.memory_events and not problems:
                short_problems, s = play(args, scene, seed, args.memory_events, workdir)
                problems += short_problems
                line += f"; {args.memory_events} events peak {s['rss_mb']:.0f} MB"
                # A scene first seen in the long run brings its pictures: more memory, but no growth.
                if f["visited"] != s["visited"]:
                    problems.append(f"the runs saw different scenes ({', '.join(s['visited'])} and then "
                                    f"{', '.join(f['visited'])}): pick another seed to compare their memory")
                elif f["rss_mb"] > s["rss_mb"] + args.memory_slack:
                    problems.append(f"memory grows: peak {s['rss_mb']:.0f} MB after {args.memory_events} events, "
                                    f"{f['rss_mb']:.0f} MB after {args.events}")
            print(line, flush=True)
            for problem in problems:
                print(f"monkey: FAILED scene {scene} seed {seed}: {problem}", flush=True)
            failures += bool(problems)
            print(f"monkey: replay with: {sys.argv[0]} script --scene {scene} --seed {seed} --events {args.events}"
                  f"{' --stay' if args.stay else ''}"
                  if problems else "", end="\n" if problems else "", flush=True)
    print(f"monkey: {len(scenes) * len(seeds)} runs, {failures} failed (seeds {args.seeds}, {args.events} events each)")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description="Seeded child-like input for littlepie --headless.")
    sub = parser.add_subparsers(dest="command", required=True)
    one = sub.add_parser("script", help="print one monkey script")
    one.add_argument("--scene", required=True, choices=SCENES)
    one.add_argument("--seed", type=int, required=True)
    one.add_argument("--events", type=int, default=3000)
    one.add_argument("--stay", action="store_true", help="no back key and no settings row")
    many = sub.add_parser("run", help="play seeds in scenes and check every run")
    many.add_argument("--littlepie", required=True)
    many.add_argument("--assets", required=True)
    many.add_argument("--seeds", default="1,2,3")
    many.add_argument("--events", type=int, default=3000)
    many.add_argument("--scenes", default="all", help="comma-separated, or all")
    many.add_argument("--size", default="1280x720")
    many.add_argument("--memory-events", type=int, default=0, help="also a short run of this many events")
    many.add_argument("--memory-slack", type=float, default=8.0, help="MB the long run may add")
    many.add_argument("--stay", action="store_true", help="no back key and no settings row")
    many.add_argument("--workdir", default="")
    args = parser.parse_args()
    if args.command == "script":
        text, _, _ = make_script(args.scene, args.seed, args.events, args.stay)
        sys.stdout.write(text)
        return 0
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
