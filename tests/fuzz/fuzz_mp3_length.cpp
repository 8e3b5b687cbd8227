// The MP3 length reader: the frame headers walked without decoding; a length that is a number.
#include "engine/resources/Mp3Info.h"

#include <cmath>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact copy, so that a read past the end is a read past the buffer.
    std::vector<uint8_t> copy(data, data + size);
    double seconds = engine::mp3Duration(copy.data(), copy.size());
    if (!std::isfinite(seconds) || seconds < 0.0) std::abort();
    return 0;
}
