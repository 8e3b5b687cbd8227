#!/usr/bin/env python3
"""Serves the finished web site on 127.0.0.1 with the types a browser insists on (.wasm above all).

    python3 tests/web/site_server.py build-web/site 8080      (what ./web serve runs)
    with SiteServer("build-web/site") as server: server.url   (the tests: a free port, in a thread;
                                                              server.httpd.served lists what was sent)
"""

import functools
import http.server
import sys
import threading

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".html": "text/html",
    ".css": "text/css",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".mp3": "audio/mpeg",
    ".ico": "image/x-icon",
    ".txt": "text/plain",
}


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES)

    def __init__(self, *args, quiet=False, **kwargs):
        self.quiet = quiet
        super().__init__(*args, **kwargs)

    def copyfile(self, source, outputfile):
        super().copyfile(source, outputfile)
        self.server.served.append((self.path, source.tell()))

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class SiteServer:
    def __init__(self, folder, port=0, quiet=True):
        handler = functools.partial(_Handler, directory=folder, quiet=quiet)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.httpd.daemon_threads = True
        self.httpd.served = []   # (request path, bytes sent) of every file served, in order
        self.port = self.httpd.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        self._thread = None

    def __enter__(self):
        self._thread = threading.Thread(target=self.httpd.serve_forever, name="site-server", daemon=True)
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()
        self._thread.join(timeout=5)
        return False


def main(argv):
    if len(argv) != 3:
        print("usage: site_server.py FOLDER PORT", file=sys.stderr)
        return 2
    try:
        server = SiteServer(argv[1], int(argv[2]), quiet=False)
    except OSError as e:
        print("web: cannot serve on 127.0.0.1:%s: %s" % (argv[2], e), file=sys.stderr)
        return 1
    print("web: serving %s on %s (Ctrl+C stops)" % (argv[1], server.url), flush=True)
    try:
        server.httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.httpd.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
