#pragma once

// The game is drawn for a 16:9 screen. In a window or frame of any other shape it is shown at 16:9,
// as large as fits and centred, with bars on the other axis; touches in the bars reach nothing.

#include <cstdint>

namespace platform {

// The bars: the deep brown of the kitchen's table, calm beside the game.
inline constexpr uint32_t kBarColour = 0xff3a2a20u; // opaque ARGB

struct Viewport {
    int x = 0, y = 0;          // top-left corner in the frame, pixels
    int width = 0, height = 0; // what the game draws

    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The largest 16:9 rectangle centred in a frame of frameWidth x frameHeight pixels.
inline Viewport sixteenByNine(int frameWidth, int frameHeight)
{
    Viewport v;
    if (frameWidth <= 0 || frameHeight <= 0)
        return v;
    // Wider than 16:9: full height; otherwise full width.
    if (int64_t(frameWidth) * 9 > int64_t(frameHeight) * 16) {
        v.height = frameHeight;
        v.width = int((int64_t(frameHeight) * 16 + 4) / 9);
    } else {
        v.width = frameWidth;
        v.height = int((int64_t(frameWidth) * 9 + 8) / 16);
    }
    if (v.width > frameWidth) v.width = frameWidth;
    if (v.height > frameHeight) v.height = frameHeight;
    if (v.width < 1) v.width = 1;
    if (v.height < 1) v.height = 1;
    v.x = (frameWidth - v.width) / 2;
    v.y = (frameHeight - v.height) / 2;
    return v;
}

} // namespace platform
