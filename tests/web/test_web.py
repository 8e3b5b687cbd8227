#!/usr/bin/env python3
"""The web version of the game in headless Chromium, checked against the native headless runner.

    python3 tests/web/test_web.py --site build-web/site --littlepie build/littlepie \
        --assets build/assets --wasm-runner build-web/wasm/littlepie.js \
        --output build-web/test-output                                 (what ./web test runs)

One browser and one page serve every test; each test loads the game afresh with ?test (a fixed
1/60 s step per frame, paused and stepped by the test). After the tests a report of the web's
figures is printed and written to <output>/report.txt. No test asserts on time.
"""

import argparse
import difflib
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # no __pycache__ in the source tree

from chromium import BrowserError, Chromium       # noqa: E402
from native_runner import NativeRunner            # noqa: E402
from png import read_rgb, write_rgb               # noqa: E402
from script_player import ScriptPlayer, lround, script_until, STEP   # noqa: E402
from site_server import SiteServer                # noqa: E402
from web_game import WebGame                      # noqa: E402
import web_report                                 # noqa: E402

SIZE = (1280, 720)
SEED = 1


class Run:
    """What the tests share: the options, the server, the browser and its page, the native runner."""
    options = None
    server = None
    browser = None
    page = None
    native = None
    _native_cache = {}

    @classmethod
    def native_run(cls, script):
        if script not in cls._native_cache:
            cls._native_cache[script] = cls.native.run(script, size=SIZE, seed=SEED)
        return cls._native_cache[script]

    @classmethod
    def egg_script(cls):
        with open(os.path.join(cls.options.root, "scripts", "egg_playthrough.txt")) as f:
            return f.read()


def trace_time(line):
    return float(line.split(" ", 1)[0])


def title_moment():
    """A step at which the title screen shows: a second after its scene starts in the native trace
    (its play button and cook are moving then, so a step too many or too few shows)."""
    trace, _ = Run.native_run("wait 12\n")
    starts = [trace_time(line) for line in trace if line.split()[1:3] == ["scene", "MainScreen"]]
    if not starts:
        raise AssertionError("the native runner never shows MainScreen:\n" + "\n".join(trace))
    seconds = starts[0] + 1.0
    # `wait T` runs round(T / step) steps from the launch, and `shot` takes the frame after them.
    return seconds, lround(seconds / STEP)


def difference(web, native, name):
    """None when the two (width, height, rgb) pictures are equal byte for byte; else a description,
    with both pictures and a map of the differing pixels written to the output folder."""
    if web == native:
        return None
    out = Run.options.output
    os.makedirs(out, exist_ok=True)
    (ww, wh, wrgb), (nw, nh, nrgb) = web, native
    write_rgb(os.path.join(out, name + ".web.png"), ww, wh, wrgb)
    write_rgb(os.path.join(out, name + ".native.png"), nw, nh, nrgb)
    if (ww, wh) != (nw, nh):
        return "the web frame is %dx%d, the native one %dx%d (both in %s)" % (ww, wh, nw, nh, out)
    diff = bytearray(len(wrgb))
    count, box = 0, [ww, wh, -1, -1]
    for i in range(0, len(wrgb), 3):
        if wrgb[i:i + 3] != nrgb[i:i + 3]:
            count += 1
            x, y = (i // 3) % ww, (i // 3) // ww
            box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
            diff[i] = 255
    write_rgb(os.path.join(out, name + ".diff.png"), ww, wh, bytes(diff))
    message = "%d of %d pixels differ, within x %d..%d, y %d..%d; %s.{web,native,diff}.png in %s" % (
        count, ww * wh, box[0], box[2], box[1], box[3], name, out)
    with open(os.path.join(out, name + ".diff.txt"), "w") as f:
        f.write(message + "\n")
    return message


def trace_difference(web, native, most=60):
    lines = list(difflib.unified_diff(native, web, "native", "web", lineterm=""))
    if len(lines) > most:
        lines = lines[:most] + ["... and %d more lines of difference" % (len(lines) - most)]
    return "\n".join(lines)


class WebGameTests(unittest.TestCase):
    longMessage = False   # the messages below say what differs, and how

    def setUp(self):
        self.game = WebGame(Run.page, Run.server.url)

    def test_0_wasm_runner_plays_the_game_like_native(self):
        # The same runner built for WebAssembly (littlepie.js under node): the compiler and the wasm
        # libraries alone, without the browser shell, so a difference below is placed at once. The
        # whole playthrough, every step's frames: turned sprites, particles, erasing, the oven.
        if not Run.options.wasm_runner:
            self.skipTest("no --wasm-runner given")
        with open(os.path.join(Run.options.root, "scripts", "full_playthrough.txt")) as f:
            script = f.read()
        scratch = os.path.join(Run.options.output, "runners")
        native = NativeRunner(Run.options.littlepie, Run.options.assets, scratch)
        wasm = NativeRunner(Run.options.wasm_runner, Run.options.assets, scratch)
        native_trace, native_files = native.run(script, size=SIZE, seed=SEED, decode=False)
        wasm_trace, wasm_files = wasm.run(script, size=SIZE, seed=SEED, decode=False)
        self.assertEqual(wasm_trace, native_trace, trace_difference(wasm_trace, native_trace))
        self.assertGreater(len(native_files), 20, "the playthrough's shots are missing")
        self.assertEqual(sorted(wasm_files), sorted(native_files))
        for name, native_png in native_files.items():
            if wasm_files[name] == native_png:
                continue   # the same file, byte for byte
            with tempfile.TemporaryDirectory() as work:
                pictures = []
                for which, data in (("wasm", wasm_files[name]), ("native", native_png)):
                    path = os.path.join(work, which + ".png")
                    with open(path, "wb") as f:
                        f.write(data)
                    pictures.append(read_rgb(path))
            problem = difference(pictures[0], pictures[1], "wasm_" + name) or "the same pixels in different files"
            self.fail("%s: %s" % (name, problem))

    def test_1_title_frame_equals_native(self):
        seconds, frame = title_moment()
        _, shots = Run.native_run("wait %r\nshot title\n" % seconds)
        # The build the browser picks (SIMD), and the one for browsers without SIMD.
        for build, query in (("simd", ""), ("plain", "&nosimd")):
            with self.subTest(build=build):
                self.game.open(seed=SEED, size=SIZE, more=query)
                self.assertEqual(Run.page.evaluate("littlepie.build"), build)
                self.game.step_to(frame)
                self.assertEqual(self.game.surface_size(), SIZE)
                problem = difference(self.game.frame(), shots["title"], "title_" + build)
                self.assertIsNone(problem, "the %s build's title frame after %d steps: %s" % (build, frame, problem))

    def test_2_click_on_play_opens_egg_step(self):
        # The title, the play button tapped, and a few seconds: the egg step's own script up to its
        # first egg.
        script = script_until(Run.egg_script(), ["wait", "1.5"])
        self.game.open(seed=SEED, size=SIZE)
        ScriptPlayer(self.game).play(script)
        trace = self.game.trace()
        self.assertTrue(any(line.split()[1:3] == ["scene", "PlayArea_1"] for line in trace),
                        "no `scene PlayArea_1` after the click on play:\n" + "\n".join(trace))
        # The click let the browser start sound: the music plays, looping, through Web Audio.
        sound = Run.page.evaluate("""(async () => {
          for (let i = 0; i < 100 && !(littlepie.audio().music || {}).playing; ++i)
            await new Promise(d => setTimeout(d, 20));
          return littlepie.audio();
        })()""", timeout=10)
        self.assertEqual(sound["state"], "running", sound)
        self.assertEqual((sound["music"] or {}).get("name"), "BG.mp3", sound)
        self.assertTrue(sound["music"]["playing"] and sound["music"]["loop"], sound)

    def test_3_escape_on_title_asks_for_exit_dialog(self):
        seconds, _ = title_moment()
        script = "wait %r\nback\nwait 0.1\n" % seconds
        native_trace, _ = Run.native_run(script)
        self.game.open(seed=SEED, size=SIZE)
        ScriptPlayer(self.game).play(script)
        trace = self.game.trace()
        self.assertIn("host showExitDialog", [line.split(" ", 1)[1] for line in trace],
                      "Escape on the title screen:\n" + "\n".join(trace))
        self.assertEqual(trace, native_trace, trace_difference(trace, native_trace))
        shown = Run.page.evaluate(web_report.VISIBLE_DIALOGS, timeout=15)
        self.assertTrue(any(text.startswith("Stop playing?") for _, _, text in shown),
                        "the trace asks for the exit dialog but the page shows %r" % (shown,))

    def test_4_egg_drag_gives_native_trace_and_frame(self):
        # Launch, title, play, and the first egg dragged the way the hint hand shows it, then the
        # crack: the native runner and the page play the same script.
        script = script_until(Run.egg_script(), ["shot", "egg_step_first_crack"])
        before_drag = script_until(script, ["wait", "1.5"])
        native_trace, native_shots = Run.native_run(script)
        shots = {}
        self.game.open(seed=SEED, size=SIZE)
        player = ScriptPlayer(self.game, on_shot=shots.__setitem__)
        player.play(before_drag)
        drag_start = player.frames * STEP
        player.play(script[len(before_drag):])
        web_trace = self.game.trace()

        # The egg's own events: every line from the drag's press on (what input does is stamped
        # with the time of the step before it).
        native_egg = [line for line in native_trace if trace_time(line) >= drag_start - 0.0005]
        web_egg = [line for line in web_trace if trace_time(line) >= drag_start - 0.0005]
        self.assertTrue(any("Egg break" in line for line in native_egg), "the native drag cracks no egg")
        self.assertEqual(web_egg, native_egg, "the drag's events differ:\n" + trace_difference(web_egg, native_egg))
        with self.subTest("the whole trace"):
            self.assertEqual(web_trace, native_trace, trace_difference(web_trace, native_trace))
        with self.subTest("the frame after the crack"):
            problem = difference(shots["egg_step_first_crack"], native_shots["egg_step_first_crack"],
                                 "egg_step_first_crack")
            self.assertIsNone(problem, problem)

    def test_5_voice_pack_is_fetched_and_spoken(self):
        # Each voice pack is a download of its own: with lang=de the page fetches the German one and
        # the game speaks from it exactly as `--language de` does natively (the trace names each
        # sound the pack serves). The other packs are not fetched.
        script = script_until(Run.egg_script(), ["shot", "egg_step_first_crack"])
        native_trace, _ = Run.native.run(script, size=SIZE, seed=SEED, extra=["--language", "de"])
        self.assertTrue(any(" from voice/de" in line for line in native_trace), "the native run speaks no German")
        self.game.open(seed=SEED, size=SIZE, more="&lang=de")
        ScriptPlayer(self.game).play(script)
        trace = self.game.trace()
        self.assertEqual(trace, native_trace, trace_difference(trace, native_trace))
        fetched = Run.page.evaluate("performance.getEntriesByType('resource').map(e => e.name.split('/').pop())")
        packs = sorted(name for name in fetched if name.startswith("voice-"))
        self.assertEqual(packs, ["voice-de.data", "voice-de.js"])

    def test_6_plays_offline_once_loaded(self):
        # A visit keeps the game (the build and voice pack in use, not the others) in the service
        # worker's cache; with the network gone the next visit still starts and draws its title.
        page = Run.page
        url = Run.server.url + "index.html?lang=fr"
        wait_for_game = "(async () => { while (!window.littlepie) await new Promise(d => setTimeout(d, 20)); " \
                        "await littlepie.ready; %s })()"
        page.navigate("about:blank")
        page.navigate(url)
        # The worker for this page's choice (an earlier test's page may have registered another).
        page.evaluate(wait_for_game % """
            for (;;) {
              const registration = await navigator.serviceWorker.getRegistration();
              if (registration && registration.active && registration.active.scriptURL.includes('voice=fr') &&
                  registration.active.state === 'activated') return;
              await new Promise(d => setTimeout(d, 50));
            }""", timeout=60)
        kept = page.evaluate("(async () => { const c = await caches.open((await caches.keys())[0]); "
                             "return (await c.keys()).map(r => new URL(r.url).pathname.split('/').pop()); })()")
        build = page.evaluate("littlepie.build")
        program = "littlepie-simd" if build == "simd" else "littlepie"
        for name in ("index.html", "assets.data", program + ".wasm", "voice-fr.data"):
            self.assertIn(name, kept)
        self.assertEqual(sorted(n for n in kept if n.startswith("voice-")), ["voice-fr.data", "voice-fr.js"])
        self.assertEqual(sorted(n for n in kept if n.endswith(".wasm")), [program + ".wasm"])
        page.send("Network.enable")
        page.send("Network.emulateNetworkConditions",
                  {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        try:
            page.navigate("about:blank")
            page.navigate(url, timeout=60)
            first = page.evaluate(wait_for_game % "return littlepie.firstFrameMs;", timeout=60)
            self.assertGreater(first, 0)
            self.assertTrue(any(line.endswith("scene SplashScreen") for line in page.evaluate("littlepie.trace()")))
        finally:
            page.send("Network.emulateNetworkConditions",
                      {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def test_7_upright_tablet_waits_to_be_turned(self):
        # On a touch screen held upright the page asks for the tablet to be turned and the game
        # waits, silent; turned sideways, it plays on.
        page = Run.browser.new_page(768, 1024, own_context=True)
        try:
            def hold(width, height, orientation, angle):
                page.send("Emulation.setDeviceMetricsOverride",
                          {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True,
                           "screenOrientation": {"type": orientation, "angle": angle}})
            page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            hold(768, 1024, "portraitPrimary", 0)
            page.navigate(Run.server.url + "index.html?nosw")
            # Game time over half a second of animation frames, and whether the card shows.
            measure = """(async () => {
              while (!window.littlepie || !littlepie.stepCount) await new Promise(d => setTimeout(d, 20));
              await littlepie.ready;
              const before = littlepie.time();
              for (let i = 0; i < 30; ++i) await littlepie.nextFrame();
              return [littlepie.time() - before, document.getElementById('turn').hidden];
            })()"""
            moved, hidden = page.evaluate(measure, timeout=60)
            self.assertFalse(hidden, "no card asks for the upright tablet to be turned")
            self.assertEqual(moved, 0, "the game went on while the tablet was upright")
            self.assertIn("music pause", [line.split(" ", 1)[1] for line in page.evaluate("littlepie.trace()")])
            hold(1024, 768, "landscapePrimary", 90)
            moved, hidden = page.evaluate(measure, timeout=60)
            self.assertTrue(hidden, "the card stays after the tablet was turned")
            self.assertGreater(moved, 0, "the game does not go on once the tablet is turned")
        finally:
            page.close()

    def test_8_browser_language_picks_its_voice_pack(self):
        # Without ?lang the first of the browser's languages that has a voice pack is spoken, and only
        # that pack is fetched.
        page = Run.browser.new_page(*SIZE, own_context=True)
        try:
            agent = Run.browser.send("Browser.getVersion")["userAgent"]
            page.send("Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": "ja-JP,pt-BR,de"})
            page.navigate(Run.server.url + "index.html?nosw")
            languages, fetched, shown = page.evaluate("""(async () => {
              while (!window.littlepie) await new Promise(d => setTimeout(d, 20));
              await littlepie.ready;
              // The title's spoken line comes from the pack (the trace names the folder that served it).
              const spoken = () => littlepie.trace().filter(l => l.includes(' from voice/'));
              for (let i = 0; i < 300 && !spoken().length; ++i) await new Promise(d => setTimeout(d, 20));
              return [navigator.languages, performance.getEntriesByType('resource').map(e => e.name.split('/').pop()),
                      spoken()];
            })()""", timeout=60)
            self.assertEqual(languages[:2], ["ja-JP", "pt-BR"])
            self.assertEqual(sorted(n for n in fetched if n.startswith("voice-")), ["voice-pt.data", "voice-pt.js"])
            self.assertTrue(shown and all(line.endswith(" from voice/pt") for line in shown), shown)
        finally:
            page.close()

    def test_9_no_console_errors(self):
        errors = Run.browser.console_errors
        self.assertEqual(errors, [], "%d errors on the console during the run:\n%s" % (len(errors), "\n".join(errors)))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--littlepie", required=True, help="the native runner")
    parser.add_argument("--wasm-runner", help="the runner built for WebAssembly (littlepie.js), compared too")
    parser.add_argument("--assets", required=True)
    parser.add_argument("--output", required=True, help="where failures and the report go")
    parser.add_argument("--no-report", action="store_true")
    parser.add_argument("-k", dest="patterns", action="append", help="only the tests whose names hold this")
    options = parser.parse_args(argv)
    options.root = os.path.dirname(os.path.dirname(HERE))
    os.makedirs(options.output, exist_ok=True)
    # The pictures of an earlier failure would look like this run's.
    for name in os.listdir(options.output):
        if name.endswith((".web.png", ".native.png", ".diff.png", ".diff.txt")):
            os.remove(os.path.join(options.output, name))
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        print("web tests: no site in %s (./web build makes it)" % options.site, file=sys.stderr)
        return 1

    Run.options = options
    Run.native = NativeRunner(options.littlepie, options.assets, os.path.join(options.output, "native"))
    loader = unittest.TestLoader()
    if options.patterns:
        loader.testNamePatterns = ["*%s*" % p for p in options.patterns]
    try:
        with SiteServer(options.site) as server, Chromium() as browser:
            Run.server, Run.browser = server, browser
            Run.page = browser.new_page(*SIZE)
            result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(
                loader.loadTestsFromTestCase(WebGameTests))
            if not options.no_report:
                text = web_report.format(web_report.figures(browser, Run.page, server, options))
                print(text, end="")
                with open(os.path.join(options.output, "report.txt"), "w") as f:
                    f.write(text)
    except BrowserError as e:
        print("web tests: %s" % e, file=sys.stderr)
        return 1
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
