package org.littlepiebaker.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** The host activity with all three host methods; each call is noted with its thread. */
public final class PieActivity {
    /** Which host this is (a method, so that the driver asks at run time). */
    public static String variant() { return "full"; }

    /** "method on thread-name", in call order. */
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private PieActivity() {}

    private static void note(String method) {
        calls.add(method + " on " + Thread.currentThread().getName());
    }

    public static void moreApps() { note("moreApps"); }
    public static void showExitDialog() { note("showExitDialog"); }
    public static void ShowShareDailog() { note("ShowShareDailog"); }
}
