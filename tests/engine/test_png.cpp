// PNG decoding and encoding, and the texture cache's handling of files it cannot load.
#include "engine/resources/PngCodec.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// Writes a PNG of any colour type with libpng itself: `rows` are raw rows in that format.
struct PngLayout {
    // Each field is handed to libpng as it stands, so colourType and depth must be a pair that PNG
    // allows, such as palette with 8 bits or less.
    int width, height, colourType, depth;
    bool interlaced;
    // One entry per picture row, top row first, each holding at least the bytes libpng needs for
    // width, depth and channels. Below 8 bits the pixels are packed from the high bits down: four
    // 1-bit pixels fit in one byte.
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette = {};
    std::vector<uint8_t> paletteAlpha = {}; // tRNS for palettes
    bool colourKey = false;                 // tRNS for grey/RGB
    png_color_16 key{};
};

// libpng calls this for every piece of output. The io pointer is the vector that writePng
// registered, so the file grows in memory and no disk is involved.
void appendBytes(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Returns the whole file as bytes. When libpng reports an error the running test is marked failed
// and the result is empty, which the decoder is expected to refuse.
std::vector<uint8_t> writePng(const PngLayout& s)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    // libpng's row type is not const, though writing only reads the rows. The pointers refer to
    // the layout's own vectors, so the layout must outlive the write.
    for (const auto& r : s.rows)
        rows.push_back(const_cast<png_bytep>(r.data()));
    // libpng reports errors by jumping back here instead of returning, so this must be set before
    // the calls below. Both vectors are already built by now, so the jump does not cut across
    // their construction.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "test picture could not be written";
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.colourType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()), nullptr);
    if (s.colourKey)
        png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16p>(&s.key));
    // Writes the header chunks, so size, palette and transparency all have to be set before it.
    png_write_info(png, info);
    // Takes ordinary full rows even for an interlaced picture: libpng runs the Adam7 passes over
    // them itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Encodes an opaque picture of scattered colours that is the same on every run. The first pixel is
// 0xFF000000 plus the seed, so different seeds give different pictures.
std::vector<uint8_t> simpleRgba(int w, int h, uint32_t seed)
{
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u + seed) & 0xFFFFFF);
    return *PngCodec::encodeWithAlpha(w, h, px);
}

} // namespace

TEST(PngCodec, DecodesEveryColourTypeToPremultipliedArgb)
{
    struct Case {
        const char* name;
        PngLayout layout;
        std::vector<uint32_t> expected;
    };
    // The key's other channels stay 0, so with blue at 255 it matches the first pixel (0, 0, 255)
    // exactly and makes it transparent. The second pixel, (10, 20, 30), does not match and stays
    // opaque as 0xFF0A141E.
    PngLayout colourKeyed{2, 1, PNG_COLOR_TYPE_RGB, 8, false, {{0, 0, 255, 10, 20, 30}}, {}, {}, true, {}};
    colourKeyed.key.blue = 255;
    // Expected pixels are 0xAARRGGBB with colour scaled by alpha. In the interlaced case (200,
    // 100, 50) at alpha 128 gives 100, 50, 25, hence 0x80643219. Packed bytes read from the top:
    // 0xA0 is 1010, so white, black, white, black; 0x40 in 2-bit steps is 01 00, so palette entry
    // 1, then entry 0.
    const std::vector<Case> cases = {
        {"grey 8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0x00, 0x80}}}, {0xFF000000, 0xFF808080}},
        {"grey 1", {4, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0xA0}}}, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000}},
        {"grey + alpha",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{0xFF, 0x80, 0x40, 0x00}}},
         {0x80808080, 0x00000000}},
        {"palette with alpha",
         {3,
          1,
          PNG_COLOR_TYPE_PALETTE,
          8,
          false,
          {{0, 1, 2}},
          {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
          {0xFF, 0x00, 0x80}},
         {0xFFFF0000, 0x00000000, 0x80000080}},
        {"palette 2 bit",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {{0x40}}, {{1, 2, 3}, {4, 5, 6}}},
         {0xFF040506, 0xFF010203}},
        {"rgb 16", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00}}}, {0xFFFF8000}},
        {"rgba 16",
         {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00}}},
         {0x80800000}},
        {"rgb colour key", colourKeyed, {0x00000000, 0xFF0A141E}},
        {"rgba interlaced",
         {3,
          3,
          PNG_COLOR_TYPE_RGB_ALPHA,
          8,
          true,
          {{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255},
           {10, 20, 30, 255, 255, 255, 255, 0, 200, 100, 50, 128},
           {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255}}},
         {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0A141E, 0x00000000, 0x80643219, 0xFF010203, 0xFF040506, 0xFF070809}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = writePng(c.layout);
        std::optional<DecodedImage> image = PngCodec::decode(file.data(), file.size());
        // Leaves the whole test on failure, since the lines below dereference the image; later
        // cases then do not run.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.layout.width);
        EXPECT_EQ(image->height, c.layout.height);
        EXPECT_EQ(image->pixels, c.expected);
    }
}

TEST(PngCodec, EncodeWithAlphaRoundTrips)
{
    // Every valid premultiplied pixel comes back unchanged, transparent and opaque ones included.
    std::vector<uint32_t> px;
    // A fixed start value makes the pixels repeatable. The arithmetic is unsigned, so it wraps at
    // 32 bits.
    uint32_t state = 12345;
    for (int i = 0; i < 37 * 23; ++i) {
        state = state * 1664525u + 1013904223u;
        // Every fifth pixel is fully transparent and every seventh of the others fully opaque;
        // index 35 fits both and becomes transparent.
        uint32_t a = (i % 5 == 0) ? 0 : (i % 7 == 0 ? 255 : state >> 24);
        // Scaling by alpha keeps each channel no larger than alpha, which is what makes a
        // premultiplied pixel valid: byte 200 at alpha 128 gives 100. PNG stores unscaled colour,
        // so the codec's rounding has to bring that 100 back exactly.
        auto channel = [&](int shift) { return a == 0 ? 0u : ((state >> shift) & 0xFF) * a / 255; };
        px.push_back((a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0));
    }
    std::optional<std::vector<uint8_t>> file = PngCodec::encodeWithAlpha(37, 23, px);
    ASSERT_TRUE(file);
    std::optional<DecodedImage> image = PngCodec::decode(file->data(), file->size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 37);
    EXPECT_EQ(image->height, 23);
    EXPECT_EQ(image->pixels, px);
}

TEST(PngCodec, EncodeOpaqueDropsAlphaOverBlack)
{
    // Over black, a premultiplied colour is already the final one, so 0x80402010 keeps its
    // channels and only its alpha becomes 0xFF. The fully transparent pixel turns into opaque
    // black.
    std::vector<uint32_t> px = {0x80402010, 0xFFFFFFFF, 0x00000000, 0xFF123456};
    std::optional<std::vector<uint8_t>> file = PngCodec::encodeOpaque(2, 2, px);
    ASSERT_TRUE(file);
    std::optional<DecodedImage> image = PngCodec::decode(file->data(), file->size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<uint32_t>{0xFF402010, 0xFFFFFFFF, 0xFF000000, 0xFF123456}));
    EXPECT_FALSE(PngCodec::encodeOpaque(3, 2, px)) << "pixel count does not match the size";
}

TEST(PngCodec, BrokenFilesGiveNothing)
{
    const std::vector<uint8_t> good = simpleRgba(64, 48, 1);
    // The intact file must decode first, so that the refusals below can be put down to the damage.
    ASSERT_TRUE(PngCodec::decode(good.data(), good.size()));
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x5A; // inside the image data: its checksum no longer matches
    std::string text = "this is not a picture at all, just some words";
    // 33 bytes are the 8-byte signature plus the 25-byte IHDR chunk: length, type, 13 bytes of
    // data and checksum.
    std::vector<uint8_t> hugeHeader = cut(33);
    // Byte 16 is the high byte of the big-endian width, after the signature and the chunk's length
    // and type. The width goes from 0x00000040 to 0x7F000040.
    hugeHeader[16] = 0x7F; // claims a width of about two billion pixels

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The last 12 bytes of a PNG are its IEND chunk, so "cut before the end" still has all its
    // image data and must be refused all the same.
    const std::vector<Case> cases = {
        {"zero bytes", {}},
        {"not a PNG", std::vector<uint8_t>(text.begin(), text.end())},
        {"signature only", cut(8)},
        {"cut after the header", cut(33)},
        {"cut in the image data", cut(good.size() / 2)},
        {"cut before the end", cut(good.size() - 12)},
        {"damaged image data", flipped},
        {"absurd size", hugeHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PngCodec::decode(c.bytes.data(), c.bytes.size()));
    }
}

TEST(TextureCache, UnloadableFilesLogOnceAndGiveEmptyTextures)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("littlepie_texcache_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Replaces a file that already exists, which the reload step relies on. The stream closes on
    // return, so the bytes are written out before the cache reads them.
    auto put = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    put("good.png", simpleRgba(2, 2, 7));
    put("empty.png", {});
    put("corrupt.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});

    std::vector<std::string> lines;
    // The sink refers to the local list, so it has to be removed before the list goes away.
    Log::setSink([&](const std::string& line) { lines.push_back(line); });
    FileUtils files;
    files.setAssetRoot(dir.string());
    {
        // The inner block destroys the cache while the file utilities, the log sink and the folder
        // still exist.
        TextureCache cache(files);
        struct Case {
            const char* name;
            const char* why;
        };
        for (const Case& c : {Case{"missing.png", "no such file"}, Case{"empty.png", "an empty file"},
                              Case{"corrupt.png", "not a PNG"}}) {
            SCOPED_TRACE(c.name);
            lines.clear();
            Texture* first = cache.addImage(c.name);
            Texture* again = cache.addImage(c.name);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first, again);
            EXPECT_TRUE(first->isEmpty());
            // Comparing the whole list checks the wording and the count together: two requests for
            // one bad file leave exactly one line, such as "texture: cannot load missing.png (no
            // such file)".
            EXPECT_EQ(lines, std::vector<std::string>{"texture: cannot load " + std::string(c.name) + " (" + c.why + ")"});
        }

        lines.clear();
        Texture* good = cache.addImage("good.png");
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(good->width(), 2);
        EXPECT_EQ(good->name(), "good.png");
        EXPECT_EQ(cache.textureForKey("good.png"), good);
        // The three files that failed keep their entries beside the good one.
        EXPECT_EQ(cache.count(), 4u);

        // Reloading refills the same objects from the files as they are now.
        put("good.png", simpleRgba(3, 1, 8));
        // This file did not exist at the first request, so the reload has to fill the empty
        // texture that was handed out for it.
        put("missing.png", simpleRgba(1, 1, 9));
        uint64_t generation = good->generation();
        cache.reloadAllTextures();
        EXPECT_EQ(cache.addImage("good.png"), good);
        EXPECT_EQ(good->width(), 3);
        // The generation has to change with the contents, because the pointer stays the same and
        // cannot show that the pixels are new.
        EXPECT_NE(good->generation(), generation);
        EXPECT_EQ(cache.textureForKey("missing.png")->width(), 1);
        // The list was last cleared before good.png was loaded. The empty and corrupt files still
        // cannot be loaded during the reload, yet they must not be reported again.
        EXPECT_TRUE(lines.empty());
    }
    Log::setSink({});
    fs::remove_all(dir);
}
