"""Reads the voice-over tables: sound/voice.txt (file, cue, text) and the voice packs
sound/voice.LANG.txt (file, text; the cue is voice.txt's)."""


def _lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line and not line.startswith(("#", "@")):
                yield number, line.split("\t")


def read_voices(path):
    """voice.txt as a list of (file, cue seconds, text), in its order."""
    return [(cells[0], float(cells[1]), cells[2]) for _, cells in _lines(path)]


def read_pack(path):
    """A voice pack as {file: text}; a line that is not file<TAB>text is an error naming it."""
    texts = {}
    for number, cells in _lines(path):
        if len(cells) != 2 or not cells[1].strip():
            raise SystemExit("%s:%d: a line needs file<TAB>text" % (path, number))
        texts[cells[0]] = cells[1]
    return texts
