"""The web version's figures, measured in the tests' browser; none of them is asserted on.

    web_first_frame            ms from navigation to the first frame, the page as a visitor loads it
    web_download_gzip          MB of what that page fetched, each file at gzip -9
    web_full_redraw_1024x768   ms, mean of one full redraw (draw + present) in the egg step
    web_damage_frame_1024x768  ms, mean of one ordinary step (step + draw + present of its damage)
beside the same moment's native figures (./bench web, when its build is there).
"""

import gzip
import os
import statistics
import subprocess
import time
import urllib.parse

from script_player import ScriptPlayer, script_until
from web_game import WebGame

LOADS = 5

# The dialogs the page shows, once one is fully in view (they fade in): [tag, id, text] of each,
# or [] after 5 s.
VISIBLE_DIALOGS = """(async () => {
  const opacity = (e) => e ? +getComputedStyle(e).opacity * opacity(e.parentElement) : 1;
  const shown = () => {
    const found = [];
    for (const e of document.querySelectorAll('dialog, [role=dialog], [role=alertdialog]')) {
      const r = e.getBoundingClientRect(), s = getComputedStyle(e);
      if (e.tagName === 'DIALOG' && !e.open) continue;
      if (r.width > 0 && r.height > 0 && s.display !== 'none' && s.visibility === 'visible' && opacity(e) > 0.99)
        found.push([e.tagName.toLowerCase(), e.id, e.innerText.trim().slice(0, 80)]);
    }
    return found;
  };
  const until = performance.now() + 5000;
  while (!shown().length && performance.now() < until) await new Promise(done => setTimeout(done, 50));
  return shown();
})()"""

FIRST_FRAME = """(async () => {
  const until = performance.now() + 60000;
  while (!window.littlepie || !littlepie.ready) {
    if (performance.now() > until) throw new Error('window.littlepie never appeared');
    await new Promise(done => setTimeout(done, 10));
  }
  await littlepie.ready;
  return littlepie.firstFrameMs;
})()"""

RESOURCES = """[location.href].concat(performance.getEntriesByType('resource').map(e => e.name))"""


# Once the service worker has kept the site (its install done), or after 30 s: what it says.
WORKER_READY = """(async () => {
  if (!navigator.serviceWorker) return 'no service worker';
  const timeout = new Promise(done => setTimeout(() => done('not ready after 30 s'), 30000));
  return Promise.race([navigator.serviceWorker.ready.then(() => 'ready'), timeout]);
})()"""


def _wait_until_quiet(server, quiet=1.0, longest=30.0):
    """Until the server has sent nothing for `quiet` seconds (at most `longest`)."""
    deadline = time.monotonic() + longest
    count, since = len(server.httpd.served), time.monotonic()
    while time.monotonic() < deadline and time.monotonic() - since < quiet:
        time.sleep(0.1)
        if len(server.httpd.served) != count:
            count, since = len(server.httpd.served), time.monotonic()


def _first_frames(browser, server):
    """The first frame's ms of LOADS loads in a browser context of their own (the first one a first
    visit), the files the first load fetched, and what the server sent for the first visit, the
    service worker's keeping of the site included."""
    _wait_until_quiet(server)   # an earlier page's service worker may still be keeping the site
    page = browser.new_page(1280, 720, own_context=True)
    times, fetched, first_visit, worker = [], [], [], "?"
    try:
        for i in range(LOADS):
            page.navigate("about:blank")
            sent_before = len(server.httpd.served)
            page.navigate(server.url + "index.html", timeout=90)
            times.append(page.evaluate(FIRST_FRAME, timeout=90))
            if i == 0:
                fetched = page.evaluate(RESOURCES)
                worker = page.evaluate(WORKER_READY, timeout=40)
                first_visit = server.httpd.served[sent_before:]
    finally:
        page.close()
    return times, fetched, first_visit, worker


def _downloads(site, url, fetched):
    """(name, raw bytes, gzip -9 bytes) of every file of the site the page fetched."""
    files, seen = [], set()
    for address in fetched:
        if not address.startswith(url):
            continue
        path = urllib.parse.urlparse(address).path[len(urllib.parse.urlparse(url).path):] or "index.html"
        if path.endswith("/"):
            path += "index.html"
        local = os.path.join(site, urllib.parse.unquote(path))
        if path in seen or not os.path.isfile(local):
            continue
        seen.add(path)
        with open(local, "rb") as f:
            data = f.read()
        files.append((path, len(data), len(gzip.compress(data, 9))))
    return files


def _egg_step_timings(page, url, root):
    game = WebGame(page, url)
    game.open(seed=1, size=(1024, 768))
    with open(os.path.join(root, "scripts", "egg_playthrough.txt")) as f:
        ScriptPlayer(game).play(script_until(f.read(), ["wait", "1.5"]))
    full = page.evaluate("littlepie.timeFullRedraws(60)", timeout=120)
    draw = page.evaluate("littlepie.timeFullRedraws(60, true)", timeout=120)
    damage = page.evaluate("littlepie.timeSteps(60)", timeout=120)
    return full, draw, damage


def _native_bench(root):
    bench = os.path.join(root, "build-bench", "benchmarks", "littlepie_bench")
    if not os.access(bench, os.X_OK):
        return {}
    try:
        out = subprocess.run([bench, "web"], capture_output=True, text=True, timeout=120).stdout
    except (OSError, subprocess.TimeoutExpired):
        return {}
    figures = {}
    for line in out.splitlines():
        words = line.split()
        if len(words) == 3:
            figures[words[0]] = (words[1], words[2])
    return figures


def figures(browser, page, server, options):
    """Every figure as (name, value, unit, note); a figure that could not be measured says why."""
    url = server.url
    rows = []
    errors_before = len(browser.console_errors)
    try:
        full, draw, damage = _egg_step_timings(page, url, options.root)
        rows.append(("web_full_redraw_1024x768", "%.3f" % full, "ms", "egg step, mean of 60, put on the canvas"))
        rows.append(("web_full_draw_1024x768", "%.3f" % draw, "ms", "the same, the canvas left out"))
        rows.append(("web_damage_frame_1024x768", "%.3f" % damage, "ms", "egg step, mean of 60 steps"))
    except Exception as e:   # a figure that cannot be had is reported, not fatal
        rows.append(("web_full_redraw_1024x768", "n/a", "", "%s: %s" % (type(e).__name__, e)))
    try:
        times, fetched, first_visit, worker = _first_frames(browser, server)
        if all(isinstance(t, (int, float)) for t in times):
            rows.append(("web_first_frame", "%.1f" % statistics.median(times), "ms",
                         "median of %d loads at 1280x720 from 127.0.0.1 (all: %s)"
                         % (len(times), ", ".join("%.0f" % t for t in times))))
            rows.append(("web_first_frame_first_visit", "%.1f" % times[0], "ms", "empty caches, no service worker yet"))
        else:
            rows.append(("web_first_frame", "n/a", "", "littlepie.firstFrameMs is %r" % (times,)))
        files = _downloads(options.site, url, fetched)
        rows.append(("web_download_gzip", "%.3f" % (sum(g for _, _, g in files) / 1e6), "MB",
                     "every file the first load fetched, at gzip -9"))
        for name, raw, packed in sorted(files, key=lambda f: -f[2]):
            rows.append(("  " + name, "%.3f" % (packed / 1e6), "MB", "raw %.3f MB" % (raw / 1e6)))
        counts = {}
        for path, _ in first_visit:
            counts[path] = counts.get(path, 0) + 1
        twice = sorted(p for p, n in counts.items() if n > 1)
        rows.append(("web_first_visit_served", "%.3f" % (sum(n for _, n in first_visit) / 1e6), "MB",
                     "raw, %d requests, the service worker's keeping included (it is %s)%s"
                     % (len(first_visit), worker, "; sent more than once: " + " ".join(twice) if twice else "")))
    except Exception as e:
        rows.append(("web_first_frame", "n/a", "", "%s: %s" % (type(e).__name__, e)))
    bench = _native_bench(options.root)
    for name in ("native_full_redraw_1024x768", "native_damage_frame_1024x768"):
        if name in bench:
            rows.append((name, bench[name][0], bench[name][1],
                         "./bench web: the same moment natively, nothing shown"))
    new_errors = browser.console_errors[errors_before:]
    rows.append(("console_errors_while_measuring", str(len(new_errors)), "",
                 "; ".join(new_errors)[:300]))
    version = browser.send("Browser.getVersion").get("product", "?")
    rows.append(("browser", version, "", "%d cores" % len(os.sched_getaffinity(0))))
    return rows


def format(rows):
    lines = ["web report"]
    for name, value, unit, note in rows:
        lines.append(("%-40s %10s %-3s  %s" % (name, value, unit, note)).rstrip())
    return "\n".join(lines) + "\n"
