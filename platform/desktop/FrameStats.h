#pragma once

#include <string>
#include <vector>

namespace platform {

// Frame timings of the window, for --verbose: the work of each frame (game update and drawing,
// texture upload, presenting) grouped by how much of the surface changed.
class FrameStats {
public:
    struct Sample {
        double gameMs = 0;     // Director::mainLoop: input, timers, actions, software drawing
        double uploadMs = 0;   // damaged rectangles into the streaming texture
        double presentMs = 0;  // copy, host pages, present (includes any vsync wait)
        double intervalMs = 0; // since the previous frame started
        double changed = 0;    // damaged share of the surface, 0..1
    };

    void add(const Sample& sample) { m_samples.push_back(sample); }
    size_t count() const { return m_samples.size(); }
    // Several lines: one per group (still, small changes, large changes) with mean, 95th
    // percentile and maximum of the work time, and the mean frame interval.
    std::string summary() const;

private:
    std::vector<Sample> m_samples;
};

} // namespace platform
