#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The playing time of an MP3 stream in seconds, from its frame headers (no decoding); 0 if the
// data holds no MPEG audio frames.
double mp3Duration(const uint8_t* data, size_t size);

} // namespace engine
