"""Debian's chromium, headless, driven over the DevTools protocol on a pipe.

The browser reads commands from its fd 3 and writes replies and events to its fd 4, one JSON message
each, ended by a NUL byte. Nothing but the standard library: no websocket, no npm, no pip.

    with Chromium() as browser:
        page = browser.new_page(1280, 720)
        page.navigate("http://127.0.0.1:8080/index.html")
        print(page.evaluate("document.title"))
    # the browser is gone and its profile folder removed, also after an exception
"""

import fcntl
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

from page import Page


class BrowserError(RuntimeError):
    """The browser failed, went away, or did not answer in time."""


def find_chromium():
    """The browser to drive: LITTLEPIE_CHROMIUM if set, else chromium or chromium-browser on PATH."""
    named = os.environ.get("LITTLEPIE_CHROMIUM")
    if named:
        return named if os.access(named, os.X_OK) else shutil.which(named)
    return shutil.which("chromium") or shutil.which("chromium-browser")


def _group_alive(group):
    try:
        os.killpg(group, 0)
        return True
    except (ProcessLookupError, PermissionError):
        return False


def _high_fd(fd):
    """fd moved to a number of 10 or more, close-on-exec, so that 3 and 4 are free to hand over."""
    moved = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
    os.close(fd)
    return moved


class Chromium:
    FLAGS = [
        "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--remote-debugging-pipe",
    ]

    def __init__(self, executable=None, timeout=30.0, extra_flags=()):
        self.executable = executable or find_chromium()
        if not self.executable:
            raise BrowserError("no chromium: neither LITTLEPIE_CHROMIUM nor chromium/chromium-browser on PATH")
        self.timeout = timeout
        self.extra_flags = list(extra_flags)
        self.process = None
        self.profile = None
        self._to_browser = None
        self._from_browser = None
        self._reader = None
        self._lock = threading.Condition()
        self._next_id = 0
        self._replies = {}
        self._events = []          # every event, in arrival order: (sessionId, method, params)
        self._closed_reason = None
        self.console_errors = []   # "<where>: <text>" for every error the pages reported
        self.stderr_path = None

    # -- process -------------------------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        self.profile = tempfile.mkdtemp(prefix="littlepie-chromium-")
        flags = self.FLAGS + ["--user-data-dir=" + self.profile] + self.extra_flags
        if os.geteuid() == 0:
            flags.append("--no-sandbox")   # chromium refuses to run its sandbox as root
        commands_read, commands_write = (_high_fd(fd) for fd in os.pipe())
        events_read, events_write = (_high_fd(fd) for fd in os.pipe())
        self.stderr_path = os.path.join(self.profile, "stderr.txt")
        try:
            with open(self.stderr_path, "wb") as stderr:
                self.process = self._spawn([self.executable] + flags + ["about:blank"], commands_read,
                                           events_write, stderr)
        except BaseException:
            for fd in (commands_read, commands_write, events_read, events_write):
                os.close(fd)
            self.close()
            raise
        os.close(commands_read)
        os.close(events_write)
        self._to_browser = commands_write
        self._from_browser = events_read
        self._reader = threading.Thread(target=self._read_loop, name="chromium-pipe", daemon=True)
        self._reader.start()
        # The first answer says the pipe works.
        self.send("Browser.getVersion")

    @staticmethod
    def _spawn(argv, child_reads, child_writes, stderr):
        """Starts the browser with child_reads as its fd 3 and child_writes as its fd 4 (both 10 or
        above), and its standard output and error into the file `stderr`."""
        log = fcntl.fcntl(stderr.fileno(), fcntl.F_DUPFD_CLOEXEC, 10)   # not in the way of 3 and 4
        saved = {}
        for target in (3, 4):
            try:
                saved[target] = fcntl.fcntl(target, fcntl.F_DUPFD_CLOEXEC, 10)
            except OSError:
                saved[target] = None
        try:
            os.dup2(child_reads, 3, inheritable=False)
            os.dup2(child_writes, 4, inheritable=False)
            return subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                    pass_fds=(3, 4), start_new_session=True)
        finally:
            os.close(log)
            for target, fd in saved.items():
                if fd is None:
                    os.close(target)
                else:
                    os.dup2(fd, target, inheritable=False)
                    os.close(fd)

    def close(self):
        """Ends the browser (politely, then by force) and removes its profile folder."""
        if self.process and self.process.poll() is None:
            try:
                self._write({"id": self._take_id(), "method": "Browser.close"})
                self.process.wait(timeout=5)
            except (OSError, BrowserError, subprocess.TimeoutExpired):
                pass
        if self.process:
            # Its helpers (zygote, crash handler) are in the session it leads: none may outlive it
            # or write into the profile folder while it goes.
            try:
                os.killpg(self.process.pid, 9)
            except (ProcessLookupError, PermissionError):
                pass
            self.process.wait(timeout=10)
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline and _group_alive(self.process.pid):
                time.sleep(0.05)
            self.process = None
        for name in ("_to_browser", "_from_browser"):
            fd = getattr(self, name)
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass
                setattr(self, name, None)
        if self._reader:
            self._reader.join(timeout=5)
            self._reader = None
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None

    def stderr_tail(self, lines=20):
        try:
            with open(self.stderr_path, "rb") as f:
                return b"\n".join(f.read().splitlines()[-lines:]).decode(errors="replace")
        except (OSError, TypeError):
            return ""

    # -- messages ------------------------------------------------------------------------------

    def _take_id(self):
        with self._lock:
            self._next_id += 1
            return self._next_id

    def _write(self, message):
        if self._to_browser is None:
            raise BrowserError("the browser is not running")
        data = json.dumps(message).encode() + b"\0"
        while data:
            try:
                written = os.write(self._to_browser, data)
            except BrokenPipeError:
                code = self.process.poll() if self.process else None
                raise BrowserError("%s went away (exit code %s) %s" % (self.executable, code, self.stderr_tail())) from None
            data = data[written:]

    def _read_loop(self):
        pending = b""
        reason = "the browser closed its pipe"
        try:
            while True:
                chunk = os.read(self._from_browser, 1 << 16)
                if not chunk:
                    break
                pending += chunk
                *messages, pending = pending.split(b"\0")
                for raw in messages:
                    self._dispatch(json.loads(raw))
        except (OSError, ValueError, TypeError) as e:
            reason = "reading the browser's pipe: %s" % e
        with self._lock:
            self._closed_reason = reason
            self._lock.notify_all()

    def _dispatch(self, message):
        with self._lock:
            if "id" in message:
                self._replies[message["id"]] = message
            else:
                session = message.get("sessionId")
                method = message.get("method")
                params = message.get("params", {})
                self._note_console_error(method, params)
                self._events.append((session, method, params))
            self._lock.notify_all()

    def _note_console_error(self, method, params):
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            parts = []
            for arg in params.get("args", []):
                parts.append(str(arg.get("value", arg.get("description", arg.get("type")))))
            self.console_errors.append("console.%s: %s" % (params["type"], " ".join(parts)))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.console_errors.append("exception: %s (%s:%s)" % (text, details.get("url", ""),
                                                                 details.get("lineNumber", "")))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            if entry.get("level") == "error":
                self.console_errors.append("log %s: %s %s" % (entry.get("source"), entry.get("text"),
                                                              entry.get("url", "")))

    def send(self, method, params=None, session=None, timeout=None):
        """Sends one command and returns its result; raises BrowserError on an error reply or timeout."""
        message = {"id": self._take_id(), "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self._write(message)
        deadline = time.monotonic() + (timeout or self.timeout)
        with self._lock:
            while message["id"] not in self._replies:
                if self._closed_reason:
                    raise BrowserError("%s while waiting for %s; %s" % (self._closed_reason, method,
                                                                      self.stderr_tail()))
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError("no answer to %s in %.0f s" % (method, timeout or self.timeout))
                self._lock.wait(left)
            reply = self._replies.pop(message["id"])
        if "error" in reply:
            raise BrowserError("%s: %s" % (method, reply["error"].get("message", reply["error"])))
        return reply.get("result", {})

    def event_mark(self):
        """A position in the event list: wait_event(after=mark) sees only later events."""
        with self._lock:
            return len(self._events)

    def wait_event(self, method, session=None, after=0, predicate=None, timeout=None):
        """The params of the first event `method` (of `session`) at or after position `after`."""
        deadline = time.monotonic() + (timeout or self.timeout)
        seen = after
        with self._lock:
            while True:
                for i in range(seen, len(self._events)):
                    ev_session, ev_method, params = self._events[i]
                    if ev_method == method and (session is None or ev_session == session) \
                            and (predicate is None or predicate(params)):
                        return params
                seen = len(self._events)
                if self._closed_reason:
                    raise BrowserError("%s while waiting for %s" % (self._closed_reason, method))
                left = deadline - time.monotonic()
                if left <= 0:
                    raise BrowserError("no %s event in %.0f s" % (method, timeout or self.timeout))
                self._lock.wait(left)

    def forget_events(self):
        """Drops the events kept so far (console errors stay counted)."""
        with self._lock:
            self._events.clear()

    # -- pages ---------------------------------------------------------------------------------

    def new_page(self, width=1280, height=720, own_context=False):
        """A new tab of width x height CSS pixels at device scale 1, attached and listening; with
        own_context, in a browser context of its own (empty caches, no service workers, as a first
        visit), which goes when the tab is closed."""
        params = {"url": "about:blank"}
        if own_context:
            params["browserContextId"] = self.send("Target.createBrowserContext",
                                                   {"disposeOnDetach": True})["browserContextId"]
        target = self.send("Target.createTarget", params)["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        for domain in ("Page", "Runtime", "Log"):
            page.send(domain + ".enable")
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        return page
