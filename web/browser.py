"""Headless Chromium driven over its DevTools protocol, and the web build
served on 127.0.0.1: what the browser test and the web benchmark share.

The protocol runs over a pipe (--remote-debugging-pipe: JSON messages ending
in a NUL byte, written to the browser's fd 3 and read from its fd 4), so no
WebSocket library and no port is needed."""

import base64
import fcntl
import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

# What headless Chromium needs on a machine with no network but loopback: no
# first-run, sync, component or background fetches (each refused and retried).
CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=no-user-gesture-required", "--mute-audio",
    "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
    "--disable-backgrounding-occluded-windows",
]


class BrowserError(Exception):
    """The browser could not be started, or did not answer in time."""


def find_chromium():
    """The browser to drive: $CHROMIUM, else chromium on PATH."""
    found = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise BrowserError("no chromium on PATH (the Debian package chromium); set CHROMIUM to another one")
    return found


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}
    extra = {}

    def translate_path(self, path):
        first, _, rest = path.lstrip("/").partition("/")
        if first in self.extra:
            return os.path.join(self.extra[first], os.path.basename(rest.split("?")[0]))
        return super().translate_path(path)

    def log_message(self, *args):
        pass


class Site:
    """A plain static server for the site folder on 127.0.0.1 (a free port), as a player's would be;
    extra maps a first path segment to another folder (the test's recordings)."""

    def __init__(self, folder, extra=None):
        handler_class = type("SiteHandler", (QuietHandler,), {"extra": {k: str(v) for k, v in (extra or {}).items()}})
        handler = functools.partial(handler_class, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """One headless Chromium with one page, its console lines collected."""

    def __init__(self, width=1280, height=720, touch=False):
        self.profile = tempfile.mkdtemp(prefix="deepwake-chromium-")
        flags = CHROMIUM_FLAGS + ["--remote-debugging-pipe", "--user-data-dir=" + self.profile,
                                  "--window-size=%d,%d" % (width, height)]
        # Chromium refuses to start as root with its sandbox on; a user keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        # The child's fds 3 and 4 must be the pipe ends (moved out of the way first: either may be 3 or 4).
        def wire():
            ends = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_browser_read, from_browser_write)]
            os.dup2(ends[0], 3)
            os.dup2(ends[1], 4)
        self.process = subprocess.Popen([find_chromium()] + flags + ["about:blank"], preexec_fn=wire,
                                        pass_fds=(3, 4), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._next_id = 0
        self._replies = {}
        self._reply_ready = threading.Condition()
        self.events = queue.Queue()
        self.console = []
        self.console_times = {}  # when each console line last came, in ms since the epoch
        threading.Thread(target=self._read, daemon=True).start()
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        for domain in ("Page", "Runtime"):
            self.page(domain + ".enable")
        self.resize(width, height, touch)

    def _read(self):
        pending = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                self.events.put(None)
                return
            pending += chunk
            *messages, pending = pending.split(b"\0")
            for raw in messages:
                message = json.loads(raw)
                if "id" in message:
                    with self._reply_ready:
                        self._replies[message["id"]] = message
                        self._reply_ready.notify_all()
                else:
                    self._note(message)

    def _note(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params.get("args", []))
            self.console.append(text)
            self.console_times[text] = params.get("timestamp")
            self.events.put(("console", text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.console.append("uncaught: " + text)
            self.events.put(("exception", text))
        elif method == "Page.loadEventFired":
            self.events.put(("load", ""))

    def call(self, method, session=None, timeout=60, **params):
        self._next_id += 1
        ident = self._next_id
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._reply_ready:
            while ident not in self._replies:
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    raise BrowserError("chromium did not answer %s within %d s" % (method, timeout))
                self._reply_ready.wait(min(left, 1))
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise BrowserError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def page(self, method, timeout=60, **params):
        """A protocol call to the page's session."""
        return self.call(method, session=self.session, timeout=timeout, **params)

    def resize(self, width, height, touch=False):
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=touch)
        self.page("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5 if touch else 1)

    def speak(self, languages):
        """The languages the page's navigator.languages lists (an Accept-Language value: "de-DE,de")."""
        agent = self.call("Browser.getVersion")["userAgent"]
        self.page("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage=languages)

    def touch(self, kind, points):
        """A touch event at page points {finger id: (x, y)}: for "touchStart" and "touchMove" every finger down,
        for "touchEnd" the fingers lifted."""
        self.page("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": finger} for finger, (x, y) in points.items()])

    def open(self, url):
        """Opens url in the page; console lines from before are dropped."""
        self.console.clear()
        self.console_times.clear()
        while not self.events.empty():
            self.events.get_nowait()
        self.page("Page.navigate", url=url)

    def wait_for(self, test, timeout, what):
        """The first console line for which test is true; BrowserError naming what after timeout seconds."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no %s within %d s; the page's last console lines:\n  %s" %
                                   (what, timeout, "\n  ".join(self.console[-15:]) or "(none)"))
            try:
                event = self.events.get(timeout=min(left, 1))
            except queue.Empty:
                continue
            if event is None:
                raise BrowserError("chromium ended while waiting for " + what)
            kind, text = event
            if kind == "exception":
                raise BrowserError("the page threw while waiting for %s: %s" % (what, text))
            if kind == "console" and test(text):
                return text

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression in the page (a promise's once it settles)."""
        result = self.page("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                           awaitPromise=True)
        return result.get("result", {}).get("value")

    def screenshot(self, path):
        data = self.page("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except BrowserError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        shutil.rmtree(self.profile, ignore_errors=True)
