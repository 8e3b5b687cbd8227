// Files a damaged install or a curious parent can put where an asset should be: folders, pipes,
// devices, huge files, picture bombs, particle files with absurd numbers. Each gives one line and
// the game goes on.
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PngCodec.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the test temp folder, removed at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : m_path(fs::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }
    void put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }
    void putBytes(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        put(name, std::string(bytes.begin(), bytes.end()));
    }
    void pipe(const std::string& name) const { ASSERT_EQ(::mkfifo((m_path / name).c_str(), 0600), 0); }

private:
    fs::path m_path;
};

// readAsset on a name, given up on (and the pipe opened for writing to let a blocked read go)
// when it takes more than ten seconds: a read that blocks is a failure, not a hung test.
std::optional<std::vector<uint8_t>> readWithin(const FileUtils& files, const std::string& name, std::string& why,
                                               bool& blocked)
{
    auto reading = std::async(std::launch::async, [&] { return files.readAsset(name, &why); });
    blocked = reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (blocked) {
        int fd = ::open(files.fullPathForFilename(name).c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return reading.get();
}

void appendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    auto be32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
    };
    be32(uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// A PNG with a well-formed header claiming `width` x `height` RGBA pixels and a few bytes of image
// data: what a cut or forged file looks like.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(uint8_t(v >> shift));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, not interlaced
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00});
    appendChunk(out, "IEND", {});
    return out;
}

std::string plist(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

// A working emitter with `extra` entries after the usual ones (a later key wins nowhere: each key
// appears once, so `extra` holds only keys the base lacks).
std::string emitter(const std::string& extra)
{
    return plist("<key>particleLifespan</key><real>1</real><key>startParticleSize</key><real>8</real>" + extra);
}

class LoggedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::reset();
        Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        Director::reset();
        AutoreleasePool::drain();
        Log::setSink({});
    }
    std::vector<std::string> lines;
};

} // namespace

TEST(FileUtils, ReadsOnlyRegularFilesAndNeverBlocks)
{
    TempFolder dir("littlepie-bad-files");
    dir.put("good.mp3", "ID3 and more");
    fs::create_directory(dir.path() / "title.mp3");
    ASSERT_NO_FATAL_FAILURE(dir.pipe("pipe.png"));
    // Sparse: one byte over the limit costs no disk.
    dir.put("huge.plist", "");
    fs::resize_file(dir.path() / "huge.plist", FileUtils::kMaxAssetBytes + 1);
    FileUtils files;
    files.setAssetRoot(dir.path().string());

    struct Case {
        const char* name;
        const char* why; // "" when it reads
    };
    for (const Case& c : {Case{"good.mp3", ""}, Case{"missing.png", "no such file"}, Case{"title.mp3", "a folder, not a file"},
                          Case{"pipe.png", "a named pipe, not a file"}, Case{"/dev/zero", "a device, not a file"},
                          Case{"huge.plist", "larger than 64 MB"}}) {
        SCOPED_TRACE(c.name);
        std::string why;
        bool blocked = false;
        std::optional<std::vector<uint8_t>> bytes = readWithin(files, c.name, why, blocked);
        EXPECT_FALSE(blocked) << "the read blocked";
        if (*c.why == '\0') {
            ASSERT_TRUE(bytes) << why;
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "ID3 and more");
        } else {
            EXPECT_FALSE(bytes);
            EXPECT_EQ(why, c.why);
        }
    }
}

TEST(PngCodec, RefusesPictureBombsBeforeAllocating)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"wider than the limit", pngClaiming(16384, 16384), "it claims 16384 x 16384 pixels, more than 8192 x 8192"},
        {"one pixel too tall", pngClaiming(1, 8193), "it claims 1 x 8193 pixels, more than 8192 x 8192"},
        // Within the limit, but no deflate stream in 62 bytes unpacks to 256 MB.
        {"a cut header", pngClaiming(8192, 8192), "it claims 8192 x 8192 pixels, more than its 62 bytes can hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(PngCodec::decode(c.bytes.data(), c.bytes.size(), &why));
        EXPECT_EQ(why, c.why);
    }
    // The limit itself is a picture like any other.
    std::vector<uint32_t> wide(8192 * 2, 0xFF336699u);
    std::optional<std::vector<uint8_t>> png = PngCodec::encodeOpaque(8192, 2, wide);
    ASSERT_TRUE(png);
    std::optional<DecodedImage> image = PngCodec::decode(png->data(), png->size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 8192);
    EXPECT_EQ(image->pixels, wide);
}

TEST_F(LoggedTest, AMissingPictureListedInTheManifestGetsATransparentStandIn)
{
    TempFolder dir("littlepie-stand-in");
    dir.put("manifest.tsv", "# comment\tline\t3\n"
                            "file\twidth\theight\tsource\n"
                            "play.png\t200\t120\tgen/buttons.py\tplay button\n"
                            "egg.png\t64\t80\n"
                            "huge.png\t9000\t10\n"
                            "hint.mp3\t\t\tsound/voice.txt\n");
    fs::create_directory(dir.path() / "egg.png");
    ASSERT_NO_FATAL_FAILURE(dir.pipe("huge.png"));
    FileUtils files;
    files.setAssetRoot(dir.path().string());
    TextureCache cache(files);

    struct Case {
        const char* name;
        int width, height;
        const char* line;
    };
    for (const Case& c : {Case{"play.png", 200, 120, "texture: cannot load play.png (no such file); a transparent 200 x 120 picture stands in"},
                          Case{"egg.png", 64, 80, "texture: cannot load egg.png (a folder, not a file); a transparent 64 x 80 picture stands in"},
                          // A listed size beyond the picture limit is not believed.
                          Case{"huge.png", 0, 0, "texture: cannot load huge.png (a named pipe, not a file)"},
                          Case{"unlisted.png", 0, 0, "texture: cannot load unlisted.png (no such file)"}}) {
        SCOPED_TRACE(c.name);
        lines.clear();
        Texture* texture = cache.addImage(c.name);
        EXPECT_EQ(cache.addImage(c.name), texture);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        for (uint32_t pixel : texture->pixels()) ASSERT_EQ(pixel, 0u) << "the stand-in shows something";
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }

    // A sink for problems takes the lines instead of the debug log.
    std::vector<std::string> problems;
    FileUtils::setProblemSink([&](const std::string& line) { problems.push_back(line); });
    lines.clear();
    cache.addImage("next.png");
    FileUtils::setProblemSink({});
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(problems, std::vector<std::string>{"texture: cannot load next.png (no such file)"});
}

TEST_F(LoggedTest, ParticleNumbersOutsideTheirRangeAreHandledNotCast)
{
    struct Case {
        const char* name;
        std::string entries;
        bool loads;
        std::string line; // the one line logged, "" for none
    };
    const std::string hundred = "<key>maxParticles</key><integer>100</integer>";
    const std::vector<Case> cases = {
        {"emitterType 1e20", hundred + "<key>emitterType</key><real>1e20</real>", false,
         "ParticleSystem: \"p.plist\" is not an emitter description (unknown emitterType 1e+20)"},
        {"emitterType -1e20", hundred + "<key>emitterType</key><real>-1e20</real>", false,
         "ParticleSystem: \"p.plist\" is not an emitter description (unknown emitterType -1e+20)"},
        {"blendFuncSource 1e20", hundred + "<key>blendFuncSource</key><real>1e20</real>", true, ""},
        {"blendFuncDestination 1e20", hundred + "<key>blendFuncDestination</key><real>1e20</real>", true, ""},
        {"beyond float", hundred + "<key>speed</key><real>1e300</real><key>emitterType</key><real>1e300</real>", false,
         "ParticleSystem: \"p.plist\" is not an emitter description (unknown emitterType 3.40282e+38)"},
        {"maxParticles 1e30", "<key>maxParticles</key><real>1e30</real>", true,
         "ParticleSystem: \"p.plist\": maxParticles 1e+30 is more than can be drawn; " +
             std::to_string(ParticleSystem::Config::kMaxParticles) + " are used"},
    };
    TempFolder dir("littlepie-particle-numbers");
    Director::getInstance()->getFileUtils().setAssetRoot(dir.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.put("p.plist", emitter(c.entries));
        lines.clear();
        RefPtr<ParticleSystem> system = ParticleSystem::create("p.plist");
        EXPECT_EQ(bool(system), c.loads);
        EXPECT_EQ(lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        if (!system) continue;
        const ParticleSystem::Config& config = system->getConfig();
        // Unusable blend factors fall back to premultiplied "over".
        EXPECT_EQ(config.blend.src, BlendFactor::One);
        EXPECT_EQ(config.blend.dst, BlendFactor::OneMinusSrcAlpha);
        EXPECT_LE(config.maxParticles, ParticleSystem::Config::kMaxParticles);
        // Never more alive than the cap, however long it runs.
        for (int frame = 0; frame < 120; ++frame) system->update(1.f / 60.f);
        EXPECT_LE(system->particleCount(), size_t(ParticleSystem::Config::kMaxParticles));
    }
}

TEST_F(LoggedTest, AParticlePictureThatIsNotAFileIsNotRead)
{
    TempFolder dir("littlepie-particle-texture");
    fs::create_directory(dir.path() / "folder.png");
    ASSERT_NO_FATAL_FAILURE(dir.pipe("pipe.png"));
    Director::getInstance()->getFileUtils().setAssetRoot(dir.path().string());
    struct Case {
        const char* texture;
        const char* why;
    };
    for (const Case& c : {Case{"/dev/zero", "a device, not a file"}, Case{"folder.png", "a folder, not a file"},
                          Case{"pipe.png", "a named pipe, not a file"}}) {
        SCOPED_TRACE(c.texture);
        dir.put("p.plist", emitter("<key>maxParticles</key><integer>10</integer><key>textureFileName</key><string>" +
                                   std::string(c.texture) + "</string>"));
        lines.clear();
        auto reading = std::async(std::launch::async, [] { return RefPtr<ParticleSystem>(ParticleSystem::create("p.plist")); });
        bool ended = reading.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!ended) {
            // Lets a read blocked on the pipe go, so that the failure is reported, not hung.
            int fd = ::open((dir.path() / "pipe.png").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        RefPtr<ParticleSystem> system = reading.get();
        EXPECT_TRUE(ended) << "reading the picture blocked";
        ASSERT_TRUE(system);
        ASSERT_TRUE(system->getTexture());
        EXPECT_TRUE(system->getTexture()->isEmpty());
        EXPECT_EQ(lines, std::vector<std::string>{"texture: cannot load " + std::string(c.texture) + " (" + c.why + ")"});
    }
}
