"""Plays a headless runner's input script on the web page, frame for frame as the native runner does.

The timing follows platform/headless/HeadlessSession: a `wait` adds to the script's time and runs
the steps up to round(time / step) counted from the launch (so many short waits add up), a `tap`
holds for one step, a `drag` moves once a step along its line and lets go at its end, and input is
given between steps. `shot NAME` hands the canvas to a call-back instead of writing a file.
"""

import math
import struct

STEP = 1.0 / 60.0
MAX_SECONDS = 86400.0


def lround(x):
    """C's lround for the non-negative times a script has: halves away from zero."""
    whole = math.floor(x)
    return int(whole) + (1 if x - whole >= 0.5 else 0)


def script_lines(text):
    """(line number, words) of each command of a script, comments and blank lines left out."""
    for number, line in enumerate(text.splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if words:
            yield number, words


def script_until(text, stop):
    """The script's text up to and including the first line whose command words start with `stop`
    (e.g. ["shot", "egg_step_first_crack"])."""
    kept = []
    for line in text.splitlines():
        kept.append(line)
        if line.split("#", 1)[0].split()[:len(stop)] == stop:
            return "\n".join(kept) + "\n"
    raise ValueError("the script has no line `%s`" % " ".join(stop))


class ScriptPlayer:
    def __init__(self, game, on_shot=None):
        self.game = game
        self.on_shot = on_shot or (lambda name, frame: None)
        self.frames = 0
        self.script_time = 0.0
        self.layer = False

    def play(self, text):
        for number, words in script_lines(text):
            try:
                self._command(words)
            except (ValueError, IndexError) as e:
                raise ValueError("script line %d (%s): %s" % (number, " ".join(words), e)) from None

    # -- timing --------------------------------------------------------------------------------

    def _step(self, frames=1):
        self.frames += frames
        self.script_time += frames * STEP
        self.game.step_to(self.frames)

    def _wait(self, seconds):
        self.script_time += min(max(seconds, 0.0), MAX_SECONDS)
        target = lround(self.script_time / STEP)
        if target > self.frames:
            self.frames = target
            self.game.step_to(self.frames)

    # -- commands ------------------------------------------------------------------------------

    def _point(self, x, y):
        """Screen design units; a step layer's units have the 0.75 squeeze about x 512 undone first.
        In single precision, as the runner works them out."""
        x, y = _f32(x), _f32(y)
        if self.layer:
            x = _f32(512.0 + _f32(_f32(x - 512.0) * 0.75))
        return x, y

    def _finger(self, words, at):
        if len(words) > at and int(words[at]) != 1:
            raise ValueError("only finger 1 (the mouse) is played on the page")

    def _command(self, words):
        name, numbers = words[0], words[1:]
        number = [float(w) for w in numbers if _is_number(w)]
        if name == "wait":
            self._wait(number[0])
        elif name == "coords":
            if numbers[0] not in ("layer", "screen"):
                raise ValueError("coords layer or coords screen")
            self.layer = numbers[0] == "layer"
        elif name in ("down", "move", "up"):
            self._finger(numbers, 2)
            self.game.pointer(name, *self._point(number[0], number[1]))
        elif name == "tap":
            at = self._point(number[0], number[1])
            self.game.pointer("down", *at)
            self._step()
            self.game.pointer("up", *at)
        elif name == "drag":
            x1, y1, x2, y2, seconds = number[:5]
            frames = max(1, lround(min(max(seconds, 0.0), MAX_SECONDS) / STEP))
            x1, y1, x2, y2 = _f32(x1), _f32(y1), _f32(x2), _f32(y2)
            self.game.pointer("down", *self._point(x1, y1))
            for i in range(1, frames + 1):
                self._step()
                t = _f32(i / frames)
                self.game.pointer("move", *self._point(_f32(x1 + _f32(_f32(x2 - x1) * t)),
                                                        _f32(y1 + _f32(_f32(y2 - y1) * t))))
            self.game.pointer("up", *self._point(x2, y2))
        elif name == "back":
            self.game.back()
        elif name == "shot":
            self.on_shot(numbers[0], self.game.frame())
        else:
            raise ValueError("%s is not played on the page" % name)


def _is_number(word):
    try:
        float(word)
        return True
    except ValueError:
        return False


def _f32(value):
    """value rounded to single precision, as a C++ float holds it."""
    return struct.unpack("f", struct.pack("f", value))[0]
