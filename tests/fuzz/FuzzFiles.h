#pragma once

// A scratch folder for the fuzz targets whose input the game reads from a file: each input is
// written under a fixed name and the game's own loaders read it back from there.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzz {

inline std::string& scratchPath()
{
    static std::string dir;
    return dir;
}

// Made on first use, removed when the fuzzer exits.
inline const std::string& scratchDir()
{
    std::string& dir = scratchPath();
    if (dir.empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/littlepie-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchPath(), ec);
        });
    }
    return dir;
}

inline void writeScratch(const std::string& name, const uint8_t* data, size_t size)
{
    std::string path = scratchDir() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

} // namespace fuzz
