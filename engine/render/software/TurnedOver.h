#pragma once

#include "engine/render/software/PixelBox.h"

#include <pixman.h>

#include <cstdint>

namespace engine {

// A turned picture drawn over the frame, done here instead of by pixman's general path: the bilinear
// samples, the opacity and the "over" are computed with the same integer steps pixman takes (16.16
// coordinates stepped from each row's first pixel, 7-bit weights, texels outside the picture
// transparent), so the pixels are the same, but fully transparent samples are skipped and nothing
// goes through scanline buffers.
struct TurnedPicture {
    const uint32_t* texels = nullptr; // the first texel of the source rectangle
    int stride = 0;                   // texels per row
    int width = 0, height = 0;
    pixman_fixed_t matrix[6] = {}; // pixel (relative to the origin) -> texel, as given to pixman
    int originX = 0, originY = 0;
    uint8_t alpha = 255;
};

// Draws `picture` over `box` of the premultiplied ARGB surface `dst` (`dstStride` pixels a row).
void compositeTurnedOver(const TurnedPicture& picture, uint32_t* dst, int dstStride, const PixelBox& box);

} // namespace engine
