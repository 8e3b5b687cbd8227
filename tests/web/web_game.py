"""The game's page in a driven tab, through the hooks it offers with ?test (window.littlepie).

Positions are screen design units (1024 x 768, origin bottom left), as in the runner's scripts; they
go through the same 16:9 fit as the native runner's and on to the canvas's place in the page.
"""

import base64
import math

DESIGN_WIDTH, DESIGN_HEIGHT = 1024.0, 768.0

# The canvas the game draws on: the module's, else the page's first.
CANVAS = "((window.Module && Module.canvas) || document.querySelector('canvas'))"

# The canvas's RGB bytes, base64, top row first; through a copy when its context is not a 2D one.
READ_PIXELS = """(() => {
  const canvas = %s;
  let ctx = canvas.getContext('2d');
  if (!ctx) {
    const copy = document.createElement('canvas');
    copy.width = canvas.width; copy.height = canvas.height;
    ctx = copy.getContext('2d');
    ctx.drawImage(canvas, 0, 0);
  }
  const rgba = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
  const rgb = new Uint8Array(canvas.width * canvas.height * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i]; rgb[j + 1] = rgba[i + 1]; rgb[j + 2] = rgba[i + 2];
  }
  let text = '';
  for (let i = 0; i < rgb.length; i += 0x8000)
    text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
  return [canvas.width, canvas.height, btoa(text)];
})()""" % CANVAS

GEOMETRY = """(() => {
  const canvas = %s;
  const r = canvas.getBoundingClientRect();
  return [r.left + canvas.clientLeft, r.top + canvas.clientTop, canvas.clientWidth, canvas.clientHeight,
          canvas.width, canvas.height];
})()""" % CANVAS

NEXT_FRAME = "new Promise(done => requestAnimationFrame(() => done(true)))"


class GameError(AssertionError):
    pass


def sixteen_by_nine(width, height):
    """platform/Letterbox.h's sixteenByNine: (x, y, w, h) of the largest centred 16:9 rectangle."""
    if width * 9 > height * 16:
        w, h = (height * 16 + 4) // 9, height
    else:
        w, h = width, (width * 9 + 8) // 16
    w, h = max(1, min(w, width)), max(1, min(h, height))
    return (width - w) // 2, (height - h) // 2, w, h


class WebGame:
    def __init__(self, page, site_url):
        self.page = page
        self.site_url = site_url
        self._geometry = None
        self.start_steps = 0

    # -- loading -------------------------------------------------------------------------------

    def open(self, seed=1, size=(1280, 720), more="", timeout=90):
        """Loads the page in test mode (with `more` added to its query, e.g. "&nosimd") and pauses it
        at its first frame; returns the steps run so far."""
        url = "%sindex.html?test&seed=%d&size=%dx%d%s" % (self.site_url, seed, size[0], size[1], more)
        self.page.navigate("about:blank")
        self.page.navigate(url, timeout=timeout)
        self.start_steps = self.page.evaluate("""(async () => {
          const until = performance.now() + %d;
          while (!window.littlepie) {
            if (performance.now() > until) throw new Error('window.littlepie never appeared');
            await new Promise(done => setTimeout(done, 10));
          }
          await littlepie.ready;
          littlepie.pause();
          return littlepie.stepCount();
        })()""" % (timeout * 1000), timeout=timeout + 5)
        self._geometry = None
        return self.start_steps

    # -- the hooks -----------------------------------------------------------------------------

    def step_count(self):
        return self.page.evaluate("littlepie.stepCount()")

    def steps(self, n):
        """Runs n fixed steps (paused), each presented; returns the game time."""
        if n < 0:
            raise GameError("cannot step back %d steps" % -n)
        return self.page.evaluate("littlepie.steps(%d)" % n) if n else self.page.evaluate("littlepie.time()")

    def step_to(self, frame):
        """Steps until the game has run `frame` steps since its launch."""
        done = self.step_count()
        if done > frame:
            raise GameError("the page had run %d steps before it was paused; step %d was asked for" % (done, frame))
        self.steps(frame - done)
        done = self.step_count()
        if done != frame:
            raise GameError("after stepping to %d the page counts %d steps" % (frame, done))

    def trace(self):
        return self.page.evaluate("littlepie.trace()")

    def surface_size(self):
        return tuple(self.page.evaluate("littlepie.surfaceSize()"))

    def frame(self):
        """(width, height, RGB bytes) of what the canvas shows."""
        width, height, data = self.page.evaluate(READ_PIXELS)
        return width, height, base64.b64decode(data)

    def settle_input(self):
        """Lets the browser hand queued input (moves go out with animation frames) to the page."""
        self.page.evaluate(NEXT_FRAME)

    # -- input ---------------------------------------------------------------------------------

    def to_page(self, x, y):
        """Screen design units -> CSS pixels of the page, through the 16:9 fit on the canvas."""
        if self._geometry is None:
            self._geometry = self.page.evaluate(GEOMETRY)
        left, top, css_w, css_h, surface_w, surface_h = self._geometry
        vx, vy, vw, vh = sixteen_by_nine(surface_w, surface_h)
        px = vx + x * (vw / DESIGN_WIDTH)
        py = vy + (DESIGN_HEIGHT - y) * (vh / DESIGN_HEIGHT)
        return left + px * css_w / surface_w, top + py * css_h / surface_h

    def pointer(self, kind, x, y):
        """kind "down", "move" or "up" of the mouse at a design position, delivered before the next step."""
        cx, cy = self.to_page(x, y)
        if not (math.isfinite(cx) and math.isfinite(cy)):
            raise GameError("no page position for (%r, %r)" % (x, y))
        self.page.mouse(kind, cx, cy)
        self.settle_input()

    def back(self):
        """The device back key: Escape."""
        self.page.key("Escape", key_code=27)
        self.settle_input()
