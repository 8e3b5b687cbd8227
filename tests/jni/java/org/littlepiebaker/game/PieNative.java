package org.littlepiebaker.game;

/** The game library's entry points. Loading this class loads liblittlepie.so. */
public final class PieNative {
    static {
        System.loadLibrary("littlepie");
    }

    private PieNative() {}

    /** Where the assets are and where the game may write; before the first surface. */
    public static native void init(String assetDir, String writableDir);
    /** The rendering surface exists (again); the first call launches the game. */
    public static native void surfaceCreated(int width, int height);
    /** The surface has a size; a new one reloads what lived in the rendering context. */
    public static native void surfaceChanged(int width, int height);
    /** One frame of the given length in seconds. */
    public static native void drawFrame(float seconds);
    /** Touches in view pixels, origin top left. */
    public static native void touchBegan(int id, float x, float y);
    public static native void touchMoved(int id, float x, float y);
    public static native void touchEnded(int id, float x, float y);
    public static native void touchCancelled(int id, float x, float y);
    public static native void backKey();
    public static native void pause();
    public static native void resume();
    /** Runs the game on the library's own native thread (true) or on the callers' threads (false). */
    public static native void useGameThread(boolean on);
    /** The last frame, ARGB, top row first. */
    public static native int[] readFrame();
    /** The running screen's class name, for tests. */
    public static native String runningScene();
}
