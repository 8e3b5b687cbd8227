#include "engine/resources/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <csetjmp>
#include <cstring>

namespace engine {

namespace {

constexpr png_uint_32 kMaxSide = PngCodec::kMaxSide;
// Deflate packs at most about 1032 bytes into one; a picture whose rows could not fit in the file
// even at that rate is a cut or forged header, and is refused before its pixels are allocated.
constexpr double kMaxDeflateRatio = 1100.0;
constexpr int kCompressionLevel = 2;
// One fixed filter: choosing per row costs more time than it saves bytes. On the game's drawn art
// "none" gave smaller files than "sub" or "up" and decodes fastest (libpng undoes the others a byte
// at a time).
constexpr int kFilter = PNG_FILTER_NONE;

struct ReadSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* src = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (length > src->size - src->offset)
        png_error(png, "truncated");
    std::memcpy(out, src->data + src->offset, length);
    src->offset += length;
}

void writeToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

inline uint32_t div255(uint32_t v)
{
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// libpng's own byte swapping and filler passes each walk the whole picture; converting every row
// here while it is still in cache is cheaper. RGBA bytes, straight alpha -> premultiplied 0xAARRGGBB,
// branch-free so that it vectorises (div255(c * 255) == c keeps opaque pixels exact).
void convertRgbaRow(const uint8_t* __restrict in, uint32_t* __restrict out, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        // The bytes R, G, B, A read as one little-endian word are 0xAABBGGRR.
        uint32_t p;
        std::memcpy(&p, in + 4 * i, 4);
        uint32_t a = p >> 24, r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
        out[i] = (a << 24) | (div255(r * a) << 16) | (div255(g * a) << 8) | div255(b * a);
    }
}

void convertRgbRow(const uint8_t* __restrict in, uint32_t* __restrict out, size_t count)
{
    for (size_t i = 0; i < count; ++i, in += 3)
        out[i] = 0xFF000000u | (uint32_t(in[0]) << 16) | (uint32_t(in[1]) << 8) | in[2];
}

// Decoding: everything libpng might longjmp out of stays in plain C data or objects made before setjmp.
int channelsOf(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1; // grey, palette
    }
}

// Why the header's size is refused, or "" when it is acceptable. Checked before anything is allocated.
std::string refuseSize(png_uint_32 width, png_uint_32 height, int depth, int colourType, size_t fileSize)
{
    auto claims = [&] { return "it claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels"; };
    if (width > kMaxSide || height > kMaxSide)
        return claims() + ", more than " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
    double rowBytes = 1.0 + std::ceil(double(width) * channelsOf(colourType) * depth / 8.0);
    if (double(height) * rowBytes > double(fileSize) * kMaxDeflateRatio)
        return claims() + ", more than its " + std::to_string(fileSize) + " bytes can hold";
    return "";
}

bool decodeInto(const uint8_t* data, size_t size, DecodedImage& image, std::vector<uint8_t>& scratch,
                std::string& refusal)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    ReadSource source{data, size, 0};
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, readFromMemory);
        // libpng refuses larger headers itself; the check below gives the reason.
        png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
        // Every chunk's CRC is still checked, which already covers the compressed stream.
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_read_info(png, info);
        png_uint_32 width = 0, height = 0;
        int depth = 0, colourType = 0, interlace = 0;
        png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
        refusal = refuseSize(width, height, depth, colourType, size);
        if (!refusal.empty())
            png_error(png, "refused");
        // Everything becomes 8-bit RGB or RGBA.
        png_set_expand(png);
        png_set_strip_16(png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const int channels = png_get_channels(png, info);
        if ((channels != 3 && channels != 4) || png_get_rowbytes(png, info) != static_cast<size_t>(width) * channels)
            png_error(png, "unexpected row layout");

        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        image.pixels.resize(static_cast<size_t>(width) * height);
        uint32_t* out = image.pixels.data();
        const size_t rowBytes = static_cast<size_t>(width) * channels;
        if (passes == 1) {
            // Each row decodes into a small buffer that stays in cache and is converted from there.
            scratch.resize(rowBytes);
            for (png_uint_32 y = 0; y < height; ++y) {
                uint32_t* row = out + static_cast<size_t>(y) * width;
                png_read_row(png, scratch.data(), nullptr);
                if (channels == 4)
                    convertRgbaRow(scratch.data(), row, width);
                else
                    convertRgbRow(scratch.data(), row, width);
            }
        } else {
            // Interlaced pictures arrive in passes: decode all of it, then convert.
            scratch.resize(rowBytes * height);
            for (int pass = 0; pass < passes; ++pass)
                for (png_uint_32 y = 0; y < height; ++y)
                    png_read_row(png, scratch.data() + y * rowBytes, nullptr);
            for (png_uint_32 y = 0; y < height; ++y) {
                uint32_t* row = out + static_cast<size_t>(y) * width;
                if (channels == 4)
                    convertRgbaRow(scratch.data() + y * rowBytes, row, width);
                else
                    convertRgbRow(scratch.data() + y * rowBytes, row, width);
            }
        }
        png_read_end(png, nullptr);
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

// Encoding: each row is converted into `row` (made by the caller, before setjmp) and written.
using RowWriter = void (*)(const uint32_t* pixels, size_t count, uint8_t* out);

void opaqueRow(const uint32_t* px, size_t count, uint8_t* out)
{
    // Premultiplied colour over black is the colour itself.
    for (size_t i = 0; i < count; ++i, out += 3) {
        uint32_t p = px[i];
        out[0] = static_cast<uint8_t>(p >> 16);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p);
    }
}

void straightAlphaRow(const uint32_t* px, size_t count, uint8_t* out)
{
    for (size_t i = 0; i < count; ++i, out += 4) {
        uint32_t p = px[i];
        uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a == 0) {
            r = g = b = 0;
        } else if (a != 255) {
            r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
            g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
            b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
        }
        out[0] = static_cast<uint8_t>(r);
        out[1] = static_cast<uint8_t>(g);
        out[2] = static_cast<uint8_t>(b);
        out[3] = static_cast<uint8_t>(a);
    }
}

bool encodeRows(int width, int height, const uint32_t* pixels, int colourType, RowWriter writeRow,
                std::vector<uint8_t>& row, std::vector<uint8_t>& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, writeToVector, flushNothing);
        png_set_compression_level(png, kCompressionLevel);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
        png_set_compression_buffer_size(png, 1 << 17);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            writeRow(pixels + static_cast<size_t>(y) * width, static_cast<size_t>(width), row.data());
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

bool validSize(int width, int height, const std::vector<uint32_t>& pixels)
{
    return width > 0 && height > 0 && static_cast<png_uint_32>(width) <= kMaxSide &&
           static_cast<png_uint_32>(height) <= kMaxSide && pixels.size() == static_cast<size_t>(width) * height;
}

} // namespace

std::optional<DecodedImage> PngCodec::decode(const uint8_t* data, size_t size, std::string* why)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        if (why) *why = "not a PNG";
        return std::nullopt;
    }
    DecodedImage image;
    std::vector<uint8_t> scratch;
    std::string refusal;
    if (!decodeInto(data, size, image, scratch, refusal)) {
        if (why) *why = refusal.empty() ? "a damaged PNG" : refusal;
        return std::nullopt;
    }
    return image;
}

std::optional<std::vector<uint8_t>> PngCodec::encodeOpaque(int width, int height, const std::vector<uint32_t>& pixels)
{
    if (!validSize(width, height, pixels))
        return std::nullopt;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3), out;
    out.reserve(static_cast<size_t>(width) * height);
    if (!encodeRows(width, height, pixels.data(), PNG_COLOR_TYPE_RGB, opaqueRow, row, out))
        return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> PngCodec::encodeWithAlpha(int width, int height,
                                                              const std::vector<uint32_t>& pixels)
{
    if (!validSize(width, height, pixels))
        return std::nullopt;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4), out;
    out.reserve(static_cast<size_t>(width) * height);
    if (!encodeRows(width, height, pixels.data(), PNG_COLOR_TYPE_RGB_ALPHA, straightAlphaRow, row, out))
        return std::nullopt;
    return out;
}

} // namespace engine
