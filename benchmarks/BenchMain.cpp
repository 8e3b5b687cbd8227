// littlepie_bench: speed and memory of the renderer and the PNG codec. Prints one figure a line,
// "<name> <value> <unit>".
#include "CairoReference.h"
#include "KitchenScene.h"

#include "engine/render/Texture.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/resources/DecodePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"
#include "engine/resources/TextureCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace bench {
// EggStepFrames.cpp: the whisking frames of the egg step, in milliseconds; a full redraw and an
// ordinary frame at the moment the web version is timed at.
std::vector<double> eggStepWhiskingFrameMs(int width, int height);
bool eggStepRedrawAndFrameMs(double& fullMs, double& frameMs);
// AppleStepFrames.cpp: the rubbing frames of the apple step, and the same frames drawn in full.
std::vector<double> appleStepRubFrameMs(int width, int height, std::vector<double>& fullMs);
// FillingStepFrames.cpp: every frame of the filling step, and the take-out burst's frames, in milliseconds.
std::vector<double> fillingStepFrameMs(int width, int height, std::vector<double>& burstMs);
// PieStepFrames.cpp: every frame of the pie step, in milliseconds.
std::vector<double> pieStepFrameMs(int width, int height);
// ParticleBurst.cpp: the frames of "finish.plist" bursts over the egg step, and the particles in each.
std::vector<double> particleBurstFrameMs(int width, int height, int bursts, std::vector<int>& particleCounts);
// FullPlaythrough.cpp: the whole game at 1920 x 1080, its figures named with `suffix`; the runs in
// child processes of `self`, one on every core and one on two.
void fullPlaythroughFigures(const std::string& suffix);
void fullPlaythroughInChildren(const char* self);
} // namespace bench

namespace {

using Clock = std::chrono::steady_clock;

void figure(const std::string& name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name.c_str(), value, unit);
}

// Median wall time of `runs` calls, in milliseconds, after one warm-up call.
template <class F> double medianMs(int runs, F&& f)
{
    f();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        f();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void drawFrame(engine::SoftwareRenderer& r, const std::vector<engine::DrawQuad>& quads)
{
    r.beginFrame();
    for (const engine::DrawQuad& q : quads)
        r.drawQuad(q);
    r.endFrame();
    benchmark::DoNotOptimize(r.surfacePixels().data());
}

// Our full redraw and cairo's drawing of the same list, measured in turns so that a busy machine
// slows both alike. Medians in milliseconds.
std::pair<double, double> fullRedrawAndCairoMs(int width, int height, const bench::KitchenScene& scene)
{
    engine::SoftwareRenderer r;
    r.setSurfaceSize(width, height);
    r.setDesignSize(1024, 768);
    bench::CairoReference cairo(width, height, 1024, 768);
    std::vector<engine::DrawQuad> quads = scene.quads();
    std::vector<double> ours, theirs;
    for (int i = 0; i < 41; ++i) {
        auto t0 = Clock::now();
        r.invalidate();
        drawFrame(r, quads);
        auto t1 = Clock::now();
        cairo.draw(quads);
        auto t2 = Clock::now();
        if (i == 0)
            continue; // warm-up
        ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        theirs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    return {ours[ours.size() / 2], theirs[theirs.size() / 2]};
}

void kitchenFrames()
{
    bench::KitchenScene scene;
    double full1080 = 0;
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        auto [ours, theirs] = fullRedrawAndCairoMs(w, h, scene);
        figure("kitchen_full_redraw_" + size, ours, "ms");
        figure("kitchen_full_redraw_cairo_" + size, theirs, "ms");
        figure("kitchen_full_redraw_ratio_" + size, ours / theirs, "ours/cairo");
        if (w == 1920)
            full1080 = ours;
    }

    // Ordinary frames: each one changes the eyelid, the marker and the hand.
    engine::SoftwareRenderer r;
    r.setSurfaceSize(1920, 1080);
    r.setDesignSize(1024, 768);
    drawFrame(r, scene.quads());
    size_t redrawn = 0;
    int frames = 0;
    double frameMs = medianMs(60, [&] {
        scene.advance();
        drawFrame(r, scene.quads());
        redrawn += r.lastRedrawnPixels();
        ++frames;
    });
    figure("kitchen_damage_frame_1920x1080", frameMs, "ms");
    figure("kitchen_damage_frame_ratio_1920x1080", frameMs / full1080, "of_full_redraw");
    figure("kitchen_damage_area_1920x1080", 100.0 * redrawn / frames / (1920.0 * 1080.0), "%");
    double unchangedMs = medianMs(60, [&] { drawFrame(r, scene.quads()); });
    figure("kitchen_unchanged_frame_1920x1080", unchangedMs, "ms");
    figure("kitchen_resampled_memory_1920x1080", r.resampledBytes() / 1048576.0, "MB");
}

long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::string(key).size());
    return 0;
}

void pngLoading()
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("littlepie_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<fs::path> files;
    size_t fileBytes = 0;
    {
        // Three wide pictures of 2.75 megapixels and 37 ordinary sprites, written by our own encoder.
        std::mt19937 rng(77);
        for (int i = 0; i < 40; ++i) {
            int w, h;
            bool opaque = false;
            if (i < 3) {
                w = 1920;
                h = 1432;
                opaque = i < 2;
            } else {
                w = 50 + static_cast<int>(rng() % 550);
                h = 50 + static_cast<int>(rng() % 450);
            }
            engine::RefPtr<engine::Texture> t = bench::makePicture(w, h, 900 + i, opaque);
            std::vector<uint8_t> bytes = *engine::PngCodec::encodeWithAlpha(w, h, t->pixels());
            fileBytes += bytes.size();
            files.push_back(dir / ("picture" + std::to_string(i) + ".png"));
            std::ofstream(files.back(), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
    }
    std::vector<uint8_t> bytes;
    auto loadAll = [&](std::vector<engine::DecodedImage>& out) {
        for (const fs::path& p : files) {
            std::ifstream in(p, std::ios::binary | std::ios::ate);
            bytes.resize(static_cast<size_t>(in.tellg()));
            in.seekg(0);
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            out.push_back(*engine::PngCodec::decode(bytes.data(), bytes.size()));
        }
    };
    // Peak memory of one load that keeps every picture, from a heap handed back to the system.
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    long before = statusKb("VmRSS:");
    size_t decodedBytes = 0;
    {
        std::vector<engine::DecodedImage> images;
        loadAll(images);
        for (const auto& im : images)
            decodedBytes += im.pixels.size() * 4;
    }
    long peak = statusKb("VmHWM:");
    // Through the texture cache, as a scene loads them: decoded ahead by the pool and taken in order,
    // and one after the other on the main thread alone.
    engine::FileUtils folder;
    folder.setAssetRoot(dir.string());
    auto cacheMs = [&](int threads) {
        engine::TextureCache cache(folder);
        cache.setDecodeThreads(threads);
        return medianMs(10, [&] {
            std::vector<std::string> names;
            for (const fs::path& p : files)
                names.push_back(p.filename().string());
            cache.preload(names);
            for (const std::string& name : names)
                benchmark::DoNotOptimize(cache.addImage(name));
            cache.removeAllTextures();
        });
    };
    figure("png_load_40_files", cacheMs(engine::DecodePool::defaultThreads()), "ms");
    figure("png_load_40_files_one_thread", cacheMs(0), "ms");
    figure("png_load_files_size", fileBytes / 1048576.0, "MB");
    figure("png_load_decoded_size", decodedBytes / 1048576.0, "MB");
    figure("png_load_peak_memory", (peak - before) / 1024.0, "MB");
    fs::remove_all(dir);
}

void pngSaving()
{
    bench::KitchenScene scene;
    engine::SoftwareRenderer r;
    engine::Texture target(1024, 768, {});
    r.beginTarget(target);
    r.clearTarget({0, 0, 0, 0});
    for (const engine::DrawQuad& q : scene.quads())
        r.drawQuad(q);
    r.endTarget();
    std::string path =
        (std::filesystem::temp_directory_path() / ("littlepie_bench_save_" + std::to_string(::getpid()) + ".png"))
            .string();
    size_t size = 0;
    double ms = medianMs(10, [&] {
        std::vector<uint8_t> bytes = *engine::PngCodec::encodeOpaque(1024, 768, target.pixels());
        size = bytes.size();
        std::string temp = path + ".tmp";
        std::ofstream(temp, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::filesystem::rename(temp, path);
    });
    std::filesystem::remove(path);
    figure("png_save_1024x768", ms, "ms");
    figure("png_save_1024x768_size", size / 1024.0, "KB");
}

// The game itself: a real step, driven through the headless session.
void eggStepFrames()
{
    std::vector<double> ms = bench::eggStepWhiskingFrameMs(1280, 720);
    if (ms.empty()) {
        std::fprintf(stderr, "egg step: could not play the step through\n");
        return;
    }
    double total = 0;
    for (double m : ms)
        total += m;
    std::sort(ms.begin(), ms.end());
    size_t p95 = std::min(ms.size() - 1, static_cast<size_t>(std::ceil(0.95 * ms.size())) - 1);
    figure("egg_step_whisking_frame_1280x720", total / ms.size(), "ms");
    figure("egg_step_whisking_frame_p95_1280x720", ms[p95], "ms");
}

// The native counterparts of the web version's figures (./web test reports them side by side).
void webCounterparts()
{
    double full = 0, frame = 0;
    if (!bench::eggStepRedrawAndFrameMs(full, frame)) {
        std::fprintf(stderr, "egg step: could not open the step\n");
        return;
    }
    figure("native_full_redraw_1024x768", full, "ms");
    figure("native_damage_frame_1024x768", frame, "ms");
}

// The apple step's rubbing: the brush stamped into the skin's render target on every move. The
// damage must stay with the stamped area, so a frame costs a small part of a full redraw.
void appleStepFrames()
{
    std::vector<double> full;
    std::vector<double> ms = bench::appleStepRubFrameMs(1920, 1080, full);
    if (ms.empty()) {
        std::fprintf(stderr, "apple step: could not reach the rubbing\n");
        return;
    }
    double total = 0, fullTotal = 0;
    for (double m : ms)
        total += m;
    for (double m : full)
        fullTotal += m;
    const double mean = total / ms.size();
    std::sort(ms.begin(), ms.end());
    size_t p95 = std::min(ms.size() - 1, static_cast<size_t>(std::ceil(0.95 * ms.size())) - 1);
    figure("apple_rub_frame_1920x1080", mean, "ms");
    figure("apple_rub_frame_p95_1920x1080", ms[p95], "ms");
    figure("apple_rub_frame_ratio_1920x1080", mean / (fullTotal / full.size()), "x");
}

// The pie step from the first dough to the baked pie, the bursts and the oven included: every
// frame should stay within 8 ms at 1920 x 1080.
void pieStepFrames()
{
    std::vector<double> ms = bench::pieStepFrameMs(1920, 1080);
    if (ms.empty()) {
        std::fprintf(stderr, "pie step: could not play the step through\n");
        return;
    }
    double total = 0;
    for (double m : ms)
        total += m;
    figure("pie_step_frame_1920x1080", total / ms.size(), "ms");
    std::sort(ms.begin(), ms.end());
    size_t p95 = std::min(ms.size() - 1, static_cast<size_t>(std::ceil(0.95 * ms.size())) - 1);
    figure("pie_step_frame_p95_1920x1080", ms[p95], "ms");
    figure("pie_step_frame_max_1920x1080", ms.back(), "ms");
}

// The filling step from the first pour to the overlay, the take-out burst included: every frame
// should stay within 8 ms at 1920 x 1080.
void fillingStepFrames()
{
    std::vector<double> burst;
    std::vector<double> ms = bench::fillingStepFrameMs(1920, 1080, burst);
    if (ms.empty()) {
        std::fprintf(stderr, "filling step: could not play the step through\n");
        return;
    }
    auto mean = [](const std::vector<double>& v) {
        double total = 0;
        for (double m : v)
            total += m;
        return total / v.size();
    };
    figure("filling_step_frame_1920x1080", mean(ms), "ms");
    std::sort(ms.begin(), ms.end());
    size_t p95 = std::min(ms.size() - 1, static_cast<size_t>(std::ceil(0.95 * ms.size())) - 1);
    figure("filling_step_frame_p95_1920x1080", ms[p95], "ms");
    figure("filling_step_frame_max_1920x1080", ms.back(), "ms");
    figure("filling_burst_frame_1920x1080", mean(burst), "ms");
    figure("filling_burst_frame_max_1920x1080", *std::max_element(burst.begin(), burst.end()), "ms");
}

// The celebration burst over the kitchen: turning, tinted, fading stars over most of the screen. The
// main figure counts the frames while at least half of the most particles seen are in the air.
void particleBurst()
{
    std::vector<int> counts;
    std::vector<double> ms = bench::particleBurstFrameMs(1920, 1080, 3, counts);
    if (ms.empty()) {
        std::fprintf(stderr, "particle burst: could not show the burst\n");
        return;
    }
    const int peak = *std::max_element(counts.begin(), counts.end());
    double total = 0, covering = 0;
    int coveringFrames = 0;
    for (size_t i = 0; i < ms.size(); ++i) {
        total += ms[i];
        if (2 * counts[i] >= peak) {
            covering += ms[i];
            ++coveringFrames;
        }
    }
    figure("particle_burst_frame_1920x1080", covering / coveringFrames, "ms");
    figure("particle_burst_peak_particles_1920x1080", peak, "particles");
    figure("particle_burst_all_frames_1920x1080", total / ms.size(), "ms");
    std::sort(ms.begin(), ms.end());
    size_t p95 = std::min(ms.size() - 1, static_cast<size_t>(std::ceil(0.95 * ms.size())) - 1);
    figure("particle_burst_frame_p95_1920x1080", ms[p95], "ms");
    figure("particle_burst_frame_max_1920x1080", ms.back(), "ms");
}

} // namespace

int main(int argc, char** argv)
{
    std::string only = argc > 1 ? argv[1] : "";
    if (only == "full-run") {
        bench::fullPlaythroughFigures(argc > 2 ? argv[2] : "");
        return 0;
    }
    if (only.empty() || only == "kitchen")
        kitchenFrames();
    if (only.empty() || only == "png") {
        pngLoading();
        pngSaving();
    }
    if (only.empty() || only == "egg")
        eggStepFrames();
    if (only.empty() || only == "web")
        webCounterparts();
    if (only.empty() || only == "apple")
        appleStepFrames();
    if (only.empty() || only == "filling")
        fillingStepFrames();
    if (only.empty() || only == "pie")
        pieStepFrames();
    if (only.empty() || only == "burst")
        particleBurst();
    if (only.empty() || only == "full")
        bench::fullPlaythroughInChildren("/proc/self/exe");
    return 0;
}
