package org.littlepiebaker.game;

/**
 * What a phone's game view does with the library: reports the surface, draws frames at 60 a
 * second and passes touches on in view pixels. Positions given here are the game's screen units
 * (1024 x 768, origin bottom left), as the player sees them.
 */
public final class PieView {
    public static final float STEP = 1f / 60f;
    private final int width;
    private final int height;

    public PieView(String assetDir, String writableDir, int width, int height) {
        this.width = width;
        this.height = height;
        PieNative.init(assetDir, writableDir);
        PieNative.surfaceCreated(width, height);
        PieNative.surfaceChanged(width, height);
    }

    public int width() { return width; }
    public int height() { return height; }

    public void frames(int count) {
        for (int i = 0; i < count; i++) PieNative.drawFrame(STEP);
    }

    public float viewX(float x) { return x * width / 1024f; }
    public float viewY(float y) { return (768f - y) * height / 768f; }

    /** Finger down, one frame, finger up. */
    public void tap(float x, float y) {
        PieNative.touchBegan(0, viewX(x), viewY(y));
        frames(1);
        PieNative.touchEnded(0, viewX(x), viewY(y));
    }

    public String scene() { return PieNative.runningScene(); }
}
