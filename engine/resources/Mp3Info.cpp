/*
 * Adds up a stream's playing time by walking it from header to header: each accepted header gives
 * the frame's length in bytes, which is the step to the next one, and its sample count and rate,
 * which give its share of seconds. A leading ID3v2 tag is jumped over first, and bytes that don't
 * parse as a header are passed one at a time until one does.
 */
#include "engine/resources/Mp3Info.h"

namespace engine {

namespace {

struct FrameHeader {
    size_t bytes = 0;
    int samples = 0;
    int sampleRate = 0;
};

// Reads p[0] to p[2], so the caller must have those bytes available. Reserved field values, the
// free-format bitrate index 0 and the invalid index 15 are refused, which also keeps the table
// lookups in range and the divisions away from zero.
bool parseHeader(const uint8_t* p, FrameHeader& out)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    int version = (p[1] >> 3) & 3; // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    int layer = (p[1] >> 1) & 3;   // 1: layer III, 2: II, 3: I
    int bitrateIndex = p[2] >> 4;
    int rateIndex = (p[2] >> 2) & 3;
    int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static const int kBitratesV1[3][16] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},   // layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},  // layer II
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}}; // layer I
    static const int kBitratesV2[3][16] = {
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}};
    static const int kRates[3] = {44100, 48000, 32000};
    int row = layer == 1 ? 0 : layer == 2 ? 1 : 2;
    int bitrate = (version == 3 ? kBitratesV1 : kBitratesV2)[row][bitrateIndex] * 1000;
    // MPEG 2 halves the MPEG 1 rate and MPEG 2.5 quarters it: 44100, 22050, 11025.
    int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    if (layer == 3) {
        out.samples = 384;
        out.bytes = size_t((12 * bitrate / rate + padding) * 4);
    } else {
        out.samples = (layer == 1 && version != 3) ? 576 : 1152;
        // Integer division rounds down and the padding bit adds one byte: layer III at 128000
        // bit/s and 44100 Hz gives 144 * 128000 / 44100 = 417, or 418 when padded.
        out.bytes = size_t(out.samples / 8 * bitrate / rate + padding);
    }
    out.sampleRate = rate;
    return out.bytes > 4;
}

} // namespace

double mp3Duration(const uint8_t* data, size_t size)
{
    size_t pos = 0;
    // ID3v2 tag in front.
    if (size >= 10 && data[0] == 'I' && data[1] == 'D' && data[2] == '3') {
        // The tag size has seven bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257. It leaves out
        // the ten-byte header and the optional ten-byte footer, so both are added below.
        size_t tag = (size_t(data[6] & 0x7F) << 21) | (size_t(data[7] & 0x7F) << 14) | (size_t(data[8] & 0x7F) << 7) | size_t(data[9] & 0x7F);
        pos = 10 + tag + ((data[5] & 0x10) ? 10 : 0);
    }
    double seconds = 0.0;
    bool first = true;
    while (pos + 4 <= size) {
        FrameHeader h;
        if (!parseHeader(data + pos, h)) {
            ++pos;
            continue;
        }
        // The first frame of an encoder's stream may be an information frame ("Xing"/"Info") with no audio.
        if (first) {
            first = false;
            size_t end = pos + h.bytes < size ? pos + h.bytes : size;
            bool info = false;
            // The marker follows side information whose length varies with version and channel
            // mode, so a window is searched instead of one fixed offset.
            for (size_t i = pos + 4; i + 4 <= end && i < pos + 64; ++i)
                if ((data[i] == 'X' && data[i + 1] == 'i' && data[i + 2] == 'n' && data[i + 3] == 'g') ||
                    (data[i] == 'I' && data[i + 1] == 'n' && data[i + 2] == 'f' && data[i + 3] == 'o'))
                    info = true;
            if (info) {
                pos += h.bytes;
                continue;
            }
        }
        seconds += double(h.samples) / h.sampleRate;
        pos += h.bytes;
    }
    return seconds;
}

} // namespace engine
