"""One tab of a driven Chromium: navigation, script evaluation and input, through its session."""


class PageError(RuntimeError):
    """A script evaluated in the page threw, or its result could not be returned."""


class Page:
    def __init__(self, browser, target_id, session_id):
        self.browser = browser
        self.target_id = target_id
        self.session = session_id

    def send(self, method, params=None, timeout=None):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def close(self):
        self.browser.send("Target.closeTarget", {"targetId": self.target_id})

    def navigate(self, url, timeout=None):
        """Loads url and waits for its load event."""
        mark = self.browser.event_mark()
        reply = self.send("Page.navigate", {"url": url}, timeout=timeout)
        if reply.get("errorText"):
            raise PageError("cannot load %s: %s" % (url, reply["errorText"]))
        self.browser.wait_event("Page.loadEventFired", session=self.session, after=mark, timeout=timeout)

    def evaluate(self, expression, timeout=None):
        """The value of a JavaScript expression (a promise is awaited), returned by value."""
        reply = self.send("Runtime.evaluate", {
            "expression": expression, "awaitPromise": True, "returnByValue": True,
            "userGesture": True,
        }, timeout=timeout)
        if "exceptionDetails" in reply:
            details = reply["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise PageError("%s\n  in: %s" % (text, expression[:300]))
        return reply.get("result", {}).get("value")

    # -- input, in CSS pixels of the page ------------------------------------------------------

    def mouse(self, kind, x, y, pressed=True):
        """kind: "down", "up" or "move"; the left button."""
        types = {"down": "mousePressed", "up": "mouseReleased", "move": "mouseMoved"}
        params = {"type": types[kind], "x": x, "y": y, "button": "left",
                  "buttons": 1 if (kind == "down" or (kind == "move" and pressed)) else 0}
        if kind != "move":
            params["clickCount"] = 1
        elif not pressed:
            params["button"] = "none"
        self.send("Input.dispatchMouseEvent", params)

    def key(self, key, code=None, key_code=None):
        """A key pressed and released, e.g. key("Escape", key_code=27)."""
        base = {"key": key, "code": code or key}
        if key_code is not None:
            base["windowsVirtualKeyCode"] = key_code
            base["nativeVirtualKeyCode"] = key_code
        self.send("Input.dispatchKeyEvent", dict(base, type="rawKeyDown"))
        self.send("Input.dispatchKeyEvent", dict(base, type="keyUp"))

    def touch(self, kind, points):
        """kind: "start", "move", "end" or "cancel"; points: [(x, y, id), ...] still touching."""
        types = {"start": "touchStart", "move": "touchMove", "end": "touchEnd", "cancel": "touchCancel"}
        self.send("Input.dispatchTouchEvent", {
            "type": types[kind],
            "touchPoints": [{"x": x, "y": y, "id": i} for x, y, i in points],
        })
