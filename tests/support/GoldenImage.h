#pragma once

// Golden pictures: a drawn frame compared with tests/golden/<name>.png, exactly.

#include "engine/resources/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

inline std::filesystem::path goldenPath(const std::string& name)
{
    return std::filesystem::path(LITTLEPIE_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
}

inline bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Compares `pixels` (w x h, as the renderer holds them) with the golden, as the PNG keeps them
// (opaque RGB). LITTLEPIE_UPDATE_GOLDEN=1 writes the golden instead. A mismatch leaves
// <name>.actual.png and <name>.diff.png (differing pixels red, the rest dimmed) in the working folder.
inline void expectMatchesGolden(const std::string& name, int w, int h, const std::vector<uint32_t>& pixels)
{
    auto actualPng = engine::PngCodec::encodeOpaque(w, h, pixels);
    ASSERT_TRUE(actualPng) << "could not encode " << name;
    if (const char* update = std::getenv("LITTLEPIE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(writeBytes(goldenPath(name), *actualPng));
        std::printf("wrote %s\n", goldenPath(name).c_str());
        return;
    }
    std::ifstream in(goldenPath(name), std::ios::binary);
    ASSERT_TRUE(in) << goldenPath(name) << " is missing; make it with LITTLEPIE_UPDATE_GOLDEN=1";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto golden = engine::PngCodec::decode(bytes.data(), bytes.size());
    ASSERT_TRUE(golden) << "unreadable golden " << goldenPath(name);
    ASSERT_EQ(golden->width, w) << name;
    ASSERT_EQ(golden->height, h) << name;
    auto actual = engine::PngCodec::decode(actualPng->data(), actualPng->size());
    ASSERT_TRUE(actual);

    std::vector<uint32_t> diff(actual->pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < diff.size(); ++i) {
        const bool same = actual->pixels[i] == golden->pixels[i];
        differing += same ? 0 : 1;
        diff[i] = same ? 0xff000000u | ((actual->pixels[i] >> 2) & 0x3f3f3fu) : 0xffff0000u;
    }
    if (differing > 0) {
        writeBytes(name + ".actual.png", *actualPng);
        if (auto diffPng = engine::PngCodec::encodeOpaque(w, h, diff)) writeBytes(name + ".diff.png", *diffPng);
        ADD_FAILURE() << differing << " pixels differ from " << goldenPath(name) << "; see " << name
                      << ".actual.png and " << name << ".diff.png in " << std::filesystem::current_path();
    }
}

} // namespace testsupport
