package org.littlepiebaker.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** An older host activity that has no share dialog. */
public final class PieActivity {
    /** Which host this is (a method, so that the driver asks at run time). */
    public static String variant() { return "noshare"; }

    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private PieActivity() {}

    private static void note(String method) {
        calls.add(method + " on " + Thread.currentThread().getName());
    }

    public static void moreApps() { note("moreApps"); }
    public static void showExitDialog() { note("showExitDialog"); }
}
