#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/software/PixelBox.h"

#include <cstdint>
#include <vector>

namespace engine {

// A quad as drawn in one frame: what it showed (the texture's generation then) and where.
struct RecordedQuad {
    DrawQuad quad;
    uint64_t generation = 0;
    PixelBox bounds;
    bool sameDrawing(const RecordedQuad& o) const { return generation == o.generation && quad == o.quad; }
};

// Matches the quads of two frames: the longest order-preserving sequence of equal quads. Quads left
// unmatched (false in keptBefore/keptAfter) are the ones whose bounds need redrawing; every pixel
// outside them is covered by the same quads in the same order in both frames.
void matchQuads(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after,
                std::vector<char>& keptBefore, std::vector<char>& keptAfter);

} // namespace engine
