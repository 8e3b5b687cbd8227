#pragma once

namespace engine {

// OpenGL blend factors. Colours are premultiplied by alpha everywhere in the engine.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha };

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    // Premultiplied "over": the default of every sprite.
    static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    // Erases the destination where the source is opaque.
    static constexpr BlendFunc erase() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
    // Draws only where the destination is still transparent.
    static constexpr BlendFunc under() { return {BlendFactor::OneMinusDstAlpha, BlendFactor::One}; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

} // namespace engine
