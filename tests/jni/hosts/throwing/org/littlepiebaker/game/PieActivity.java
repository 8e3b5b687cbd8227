package org.littlepiebaker.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** A host activity whose methods all fail after noting the call. */
public final class PieActivity {
    /** Which host this is (a method, so that the driver asks at run time). */
    public static String variant() { return "throwing"; }

    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    private PieActivity() {}

    private static void fail(String method) {
        calls.add(method + " on " + Thread.currentThread().getName());
        throw new IllegalStateException(method + " is not available here");
    }

    public static void moreApps() { fail("moreApps"); }
    public static void showExitDialog() { fail("showExitDialog"); }
    public static void ShowShareDailog() { fail("ShowShareDailog"); }
}
