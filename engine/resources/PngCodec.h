#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // premultiplied ARGB (0xAARRGGBB), rows top first
};

// PNG through libpng.
class PngCodec {
public:
    // No picture is wider or taller than this, read or written.
    static constexpr int kMaxSide = 8192;
    // Any PNG colour type and depth; nothing on a corrupt or truncated file. A header larger than
    // kMaxSide either way, or larger than the file could hold compressed, is refused before any
    // pixel is allocated. `why` (optional) receives a short reason.
    static std::optional<DecodedImage> decode(const uint8_t* data, size_t size, std::string* why = nullptr);
    // Writes RGB without alpha (pixels are composited over black), fast settings (zlib level 2,
    // one fixed filter). Returns the encoded bytes, or nothing on failure.
    static std::optional<std::vector<uint8_t>> encodeOpaque(int width, int height, const std::vector<uint32_t>& pixels);
    // Writes RGBA (unpremultiplied) for frames that keep transparency.
    static std::optional<std::vector<uint8_t>> encodeWithAlpha(int width, int height, const std::vector<uint32_t>& pixels);
};

} // namespace engine
