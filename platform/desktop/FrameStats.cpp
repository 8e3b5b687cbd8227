/*
 * Turns the collected frame samples into a few lines of text. summary() sets the first sample
 * aside and runs the rest through one filter per group, and figuresOf() works out the numbers for
 * the samples a filter takes. With no sample, or only one, the result is an empty string.
 */
#include "platform/desktop/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace platform {

namespace {

struct Figures {
    size_t frames = 0;
    double meanWork = 0, p95Work = 0, maxWork = 0, meanGame = 0, meanUpload = 0, meanPresent = 0, meanInterval = 0;
};

Figures figuresOf(const std::vector<FrameStats::Sample>& samples, const std::function<bool(const FrameStats::Sample&)>& take)
{
    Figures f;
    std::vector<double> work;
    for (const auto& s : samples) {
        if (!take(s)) continue;
        double w = s.gameMs + s.uploadMs + s.presentMs;
        work.push_back(w);
        f.meanGame += s.gameMs;
        f.meanUpload += s.uploadMs;
        f.meanPresent += s.presentMs;
        f.meanInterval += s.intervalMs;
    }
    f.frames = work.size();
    // Returns the zeroed figures before the divisions below; summary() sees frames == 0 and prints
    // no line for the group.
    if (work.empty()) return f;
    double n = double(work.size());
    for (double w : work) f.meanWork += w;
    f.meanWork /= n;
    f.meanGame /= n;
    f.meanUpload /= n;
    f.meanPresent /= n;
    f.meanInterval /= n;
    std::sort(work.begin(), work.end());
    // Needs the sorted order from the line above. With 50 frames the index is size_t(47.5) = 47,
    // the 48th smallest; with 10 it is 9, the same value as the maximum.
    f.p95Work = work[std::min(work.size() - 1, size_t(n * 0.95))];
    f.maxWork = work.back();
    return f;
}

} // namespace

std::string FrameStats::summary() const
{
    struct Group {
        const char* name;
        std::function<bool(const Sample&)> take;
    };
    // The first frame loads every picture of the opening scene; it is left out of the groups.
    std::vector<Sample> steady(m_samples.size() > 1 ? m_samples.begin() + 1 : m_samples.end(), m_samples.end());
    // The first group takes in the other three, which split the frames without overlap: a share of
    // exactly 0.25 counts as large.
    const Group groups[] = {
        {"all frames", [](const Sample&) { return true; }},
        {"still (nothing changed)", [](const Sample& s) { return s.changed <= 0.0; }},
        {"small changes (<25%)", [](const Sample& s) { return s.changed > 0.0 && s.changed < 0.25; }},
        {"large changes (>=25%)", [](const Sample& s) { return s.changed >= 0.25; }},
    };
    std::string out;
    char line[320];
    for (const Group& g : groups) {
        Figures f = figuresOf(steady, g.take);
        if (f.frames == 0) continue;
        std::snprintf(line, sizeof line,
                      "littlepie: frames, %s: %zu; work ms mean %.2f p95 %.2f max %.2f (game %.2f, upload %.2f, "
                      "present %.2f); interval %.2f ms\n",
                      g.name, f.frames, f.meanWork, f.p95Work, f.maxWork, f.meanGame, f.meanUpload, f.meanPresent,
                      f.meanInterval);
        out += line;
    }
    return out;
}

} // namespace platform
