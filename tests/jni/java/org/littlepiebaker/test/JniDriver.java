package org.littlepiebaker.test;

import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import javax.imageio.ImageIO;

import org.littlepiebaker.game.PieActivity;
import org.littlepiebaker.game.PieNative;
import org.littlepiebaker.game.PieView;

/**
 * Plays one scenario against the game library, the way a phone app's host would drive it, and
 * prints "ok:" or "FAIL:" for every check. Run under -Xcheck:jni; the caller also fails the run on
 * any JNI warning the JVM prints.
 *
 * Arguments: scenario, asset folder, writable folder, and for "title" the runner's title frame.
 */
public final class JniDriver {
    // Where the player taps, in screen units.
    private static final float[] PLAY = {594.32f, 300.25f};
    private static final float[] MORE_APPS = {989.94f, 731.85f};
    private static final float[] SETTINGS = {39.5f, 714f};
    private static final float[] SHARE = {303.5f, 714f};
    private static final String NATIVE_THREAD = "littlepie native";

    private static int failures = 0;

    private JniDriver() {}

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAIL: ") + what);
        if (!ok) failures++;
    }

    private static List<String> callsSince(int mark) {
        synchronized (PieActivity.calls) {
            return new ArrayList<>(PieActivity.calls.subList(mark, PieActivity.calls.size()));
        }
    }

    private static boolean threadAlive(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet())
            if (t.getName().equals(name)) return true;
        return false;
    }

    public static void main(String[] args) throws Exception {
        String scenario = args[0];
        String assets = args[1];
        Path writable = Path.of(args[2]);
        Files.createDirectories(writable);
        Files.deleteIfExists(writable.resolve("Image_Save.png"));

        boolean child = JniDriver.class.getClassLoader() != ClassLoader.getSystemClassLoader();
        if (child) {
            boolean hidden;
            try {
                ClassLoader.getSystemClassLoader().loadClass("org.littlepiebaker.game.PieActivity");
                hidden = false;
            } catch (ClassNotFoundException expected) {
                hidden = true;
            }
            check(hidden, "the system class loader does not know the host classes");
        }

        long start = System.nanoTime();
        switch (scenario) {
            case "title": title(assets, writable, args[3]); break;
            case "lifecycle": lifecycle(assets, writable); break;
            case "play": play(assets, writable); break;
            case "host": host(assets, writable); break;
            case "thread": thread(assets, writable); break;
            default: throw new IllegalArgumentException("no scenario " + scenario);
        }
        double seconds = (System.nanoTime() - start) / 1e9;
        String where = PieActivity.variant() + " host, " + (child ? "child" : "application") + " class loader";
        if (failures > 0) {
            System.out.println("jni " + scenario + ": " + failures + " check(s) failed (" + where + ")");
            System.exit(1);
        }
        System.out.printf("jni %s passed (%s) in %.2f s%n", scenario, where, seconds);
        // No System.exit here: the JVM must be able to end on its own (no native thread left attached).
    }

    // Launch and two seconds: the title frame the headless runner draws at the same moment.
    private static void title(String assets, Path writable, String reference) throws Exception {
        PieView view = new PieView(assets, writable.toString(), 1280, 720);
        view.frames(120);
        check(view.scene().equals("MainScreen"), "after 120 frames the title runs (" + view.scene() + ")");
        int[] pixels = PieNative.readFrame();
        check(pixels.length == 1280 * 720, "the frame is 1280 x 720 (" + pixels.length + " pixels)");
        BufferedImage expected = ImageIO.read(new File(reference));
        int differing = 0;
        String first = "";
        if (pixels.length == 1280 * 720 && expected.getWidth() == 1280 && expected.getHeight() == 720) {
            for (int y = 0; y < 720; y++)
                for (int x = 0; x < 1280; x++) {
                    int got = pixels[y * 1280 + x] & 0xffffff, want = expected.getRGB(x, y) & 0xffffff;
                    if (got != want && differing++ == 0)
                        first = String.format(" first at %d,%d: %06x, runner %06x", x, y, got, want);
                }
        } else {
            differing = -1;
        }
        check(differing == 0, "the title frame equals the headless runner's (" + differing + " differ" + first + ")");

        // The same size again is no news; a new size reloads and draws at that size.
        PieNative.surfaceChanged(1280, 720);
        PieNative.surfaceChanged(1024, 768);
        view.frames(1);
        check(PieNative.readFrame().length == 1024 * 768, "a new surface size draws at that size");
        check(view.scene().equals("MainScreen"), "a new surface keeps the running screen");
    }

    // In the background nothing moves on: the splash waits until the app comes back.
    private static void lifecycle(String assets, Path writable) {
        PieView view = new PieView(assets, writable.toString(), 1280, 720);
        view.frames(30);
        PieNative.pause();
        PieNative.pause();
        view.frames(200);
        check(view.scene().equals("SplashScreen"), "paused on the splash, 200 frames later it still shows (" + view.scene() + ")");
        PieNative.resume();
        view.frames(120);
        check(view.scene().equals("MainScreen"), "resumed, the title follows (" + view.scene() + ")");
    }

    // A tap on play opens the egg step; there a touch taken away presses no button.
    private static void play(String assets, Path writable) {
        PieView view = new PieView(assets, writable.toString(), 1280, 720);
        view.frames(150);
        view.tap(PLAY[0], PLAY[1]);
        view.frames(72);
        check(view.scene().equals("PlayArea_1"), "a tap on play opens the egg step (" + view.scene() + ")");

        // The settings button taken away: the panel stays shut, so its share button is not there.
        PieNative.touchBegan(0, view.viewX(SETTINGS[0]), view.viewY(SETTINGS[1]));
        view.frames(1);
        PieNative.touchMoved(0, view.viewX(SETTINGS[0]) + 1, view.viewY(SETTINGS[1]));
        PieNative.touchCancelled(0, view.viewX(SETTINGS[0]) + 1, view.viewY(SETTINGS[1]));
        view.frames(66);
        view.tap(SHARE[0], SHARE[1]);
        view.frames(1);
        check(!Files.exists(writable.resolve("Image_Save.png")), "a cancelled touch on settings opens nothing");

        view.tap(SETTINGS[0], SETTINGS[1]);
        view.frames(66);
        view.tap(SHARE[0], SHARE[1]);
        view.frames(1);
        check(Files.isRegularFile(writable.resolve("Image_Save.png")), "a tap on settings opens the panel and share saves the picture");
    }

    // The three host calls, as the variant of the host activity on the class path answers them.
    private static void host(String assets, Path writable) {
        String variant = PieActivity.variant();
        PieView view = new PieView(assets, writable.toString(), 1280, 720);
        view.frames(150);

        int mark = PieActivity.calls.size();
        PieNative.backKey();
        view.frames(1);
        check(callsSince(mark).equals(List.of("showExitDialog on main")), "the back key on the title asks once for the exit dialog " + callsSince(mark));

        mark = PieActivity.calls.size();
        view.tap(MORE_APPS[0], MORE_APPS[1]);
        view.frames(66);
        check(callsSince(mark).equals(List.of("moreApps on main")), "the more-apps button asks once for the page " + callsSince(mark));

        view.tap(PLAY[0], PLAY[1]);
        view.frames(72);
        check(view.scene().equals("PlayArea_1"), "the host's answers leave the game running: the egg step opens (" + view.scene() + ")");
        view.tap(SETTINGS[0], SETTINGS[1]);
        view.frames(66);
        mark = PieActivity.calls.size();
        view.tap(SHARE[0], SHARE[1]);
        view.frames(1);
        List<String> shared = variant.equals("noshare") ? List.of() : List.of("ShowShareDailog on main");
        check(callsSince(mark).equals(shared), "sharing asks for the share dialog where the host has one " + callsSince(mark));
        check(Files.isRegularFile(writable.resolve("Image_Save.png")), "the picture to share was written first");

        // A second round: a host call that failed or was missing left nothing behind.
        mark = PieActivity.calls.size();
        view.tap(SHARE[0], SHARE[1]);
        view.frames(60);
        check(callsSince(mark).equals(shared), "sharing again asks again " + callsSince(mark));
        check(view.scene().equals("PlayArea_1"), "the step still runs (" + view.scene() + ")");
    }

    // The game on the library's own native thread: host calls from the attached thread, then the
    // thread ends detached and the game carries on on the caller's thread.
    private static void thread(String assets, Path writable) {
        PieNative.useGameThread(true);
        PieView view = new PieView(assets, writable.toString(), 1280, 720);
        view.frames(150);
        check(view.scene().equals("MainScreen"), "the title runs on the game thread (" + view.scene() + ")");

        // More calls than a native frame has local references for: none may be kept.
        int mark = PieActivity.calls.size();
        for (int i = 0; i < 40; i++) {
            PieNative.backKey();
            view.frames(1);
        }
        view.tap(MORE_APPS[0], MORE_APPS[1]);
        view.frames(66);
        List<String> expected = new ArrayList<>(Collections.nCopies(40, "showExitDialog on " + NATIVE_THREAD));
        expected.add("moreApps on " + NATIVE_THREAD);
        List<String> calls = callsSince(mark);
        check(calls.equals(expected), "40 back keys and more apps reach the host from the native thread ("
                + calls.size() + " calls, first " + (calls.isEmpty() ? "none" : calls.get(0)) + ")");
        check(threadAlive(NATIVE_THREAD), "the native thread is attached while it runs");

        PieNative.useGameThread(false);
        check(!threadAlive(NATIVE_THREAD), "the ended game thread is detached from the JVM");

        mark = PieActivity.calls.size();
        PieNative.backKey();
        view.frames(1);
        check(callsSince(mark).equals(List.of("showExitDialog on main")), "back on the caller's thread afterwards " + callsSince(mark));
    }
}
