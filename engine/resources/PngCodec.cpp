#include "engine/resources/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace engine {

namespace {

// Pictures larger than this are refused rather than allocated (a corrupt header can claim anything).
constexpr png_uint_32 kMaxSide = 16384;
constexpr int kCompressionLevel = 2;
// One fixed filter: choosing per row costs more time than it saves bytes on our pictures.
constexpr int kFilter = PNG_FILTER_SUB;

struct ReadSource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* src = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (length > src->size - src->offset) png_error(png, "truncated");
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

// BGRA bytes (0xAARRGGBB little-endian) straight alpha -> premultiplied, in place.
void premultiply(uint32_t* px, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = px[i];
        uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            px[i] = 0;
            continue;
        }
        uint32_t r = div255(((p >> 16) & 0xFF) * a), g = div255(((p >> 8) & 0xFF) * a), b = div255((p & 0xFF) * a);
        px[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

// Decoding: everything libpng might longjmp out of stays in plain C data or objects made before setjmp.
bool decodeInto(const uint8_t* data, size_t size, DecodedImage& image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    ReadSource source{data, size, 0};
    std::vector<png_bytep>* volatile rows = new std::vector<png_bytep>();
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, readFromMemory);
        png_set_user_limits(png, kMaxSide, kMaxSide);
        png_read_info(png, info);
        png_uint_32 width = 0, height = 0;
        int depth = 0, colourType = 0, interlace = 0;
        png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
        // Everything becomes 8-bit BGRA, which on a little-endian machine is 0xAARRGGBB per uint32.
        png_set_expand(png);
        png_set_strip_16(png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row size");
        const bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);

        image.width = static_cast<int>(width);
        image.height = static_cast<int>(height);
        image.pixels.resize(static_cast<size_t>(width) * height);
        rows->resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            (*rows)[y] = reinterpret_cast<png_bytep>(image.pixels.data() + static_cast<size_t>(y) * width);
        png_read_image(png, rows->data());
        png_read_end(png, nullptr);
        if (hasAlpha) premultiply(image.pixels.data(), image.pixels.size());
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    delete rows;
    return ok;
}

// Encoding: rows are handed to libpng as they are; `rows` is made by the caller before setjmp.
bool encodeRows(int width, int height, int colourType, bool dropFiller, const std::vector<png_bytep>& rows,
                std::vector<uint8_t>& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return false;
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
        png_set_bgr(png);
        if (dropFiller) png_set_filler(png, 0, PNG_FILLER_AFTER);
        png_write_image(png, const_cast<png_bytepp>(rows.data()));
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

std::optional<DecodedImage> PngCodec::decode(const uint8_t* data, size_t size)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return std::nullopt;
    DecodedImage image;
    if (!decodeInto(data, size, image)) return std::nullopt;
    return image;
}

std::optional<std::vector<uint8_t>> PngCodec::encodeOpaque(int width, int height, const std::vector<uint32_t>& pixels)
{
    if (!validSize(width, height, pixels)) return std::nullopt;
    // Premultiplied colour over black is the colour itself: the rows go to libpng unchanged, with the
    // alpha byte dropped as filler.
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(pixels.data() + static_cast<size_t>(y) * width));
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(width) * height);
    if (!encodeRows(width, height, PNG_COLOR_TYPE_RGB, true, rows, out)) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> PngCodec::encodeWithAlpha(int width, int height, const std::vector<uint32_t>& pixels)
{
    if (!validSize(width, height, pixels)) return std::nullopt;
    std::vector<uint32_t> straight(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = pixels[i];
        uint32_t a = p >> 24;
        if (a == 255 || a == 0) {
            straight[i] = a ? p : 0;
            continue;
        }
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        straight[i] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(straight.data() + static_cast<size_t>(y) * width);
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(width) * height);
    if (!encodeRows(width, height, PNG_COLOR_TYPE_RGB_ALPHA, false, rows, out)) return std::nullopt;
    return out;
}

} // namespace engine
