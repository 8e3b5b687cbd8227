#include "engine/render/software/QuadDiff.h"

#include <algorithm>

namespace engine {

namespace {
// Above this many cells the middle of the lists is not matched quad by quad but redrawn as a whole.
constexpr size_t kMaxTableCells = size_t(1) << 20;
} // namespace

void matchQuads(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after,
                std::vector<char>& keptBefore, std::vector<char>& keptAfter)
{
    const size_t n = before.size(), m = after.size();
    keptBefore.assign(n, 0);
    keptAfter.assign(m, 0);

    // Most frames change a few quads: the common head and tail match at once.
    size_t head = 0;
    while (head < n && head < m && before[head].sameDrawing(after[head])) {
        keptBefore[head] = keptAfter[head] = 1;
        ++head;
    }
    size_t tail = 0;
    while (tail < n - head && tail < m - head && before[n - 1 - tail].sameDrawing(after[m - 1 - tail])) {
        keptBefore[n - 1 - tail] = keptAfter[m - 1 - tail] = 1;
        ++tail;
    }
    const size_t bn = n - head - tail, an = m - head - tail;
    if (bn == 0 || an == 0)
        return;
    if ((bn + 1) * (an + 1) > kMaxTableCells)
        return;

    // Longest common subsequence of the middles; len[i][j] covers before[i..], after[j..].
    const size_t cols = an + 1;
    std::vector<uint16_t> len((bn + 1) * cols, 0);
    for (size_t i = bn; i-- > 0;)
        for (size_t j = an; j-- > 0;) {
            uint16_t& cell = len[i * cols + j];
            if (before[head + i].sameDrawing(after[head + j]))
                cell = static_cast<uint16_t>(len[(i + 1) * cols + j + 1] + 1);
            else
                cell = std::max(len[(i + 1) * cols + j], len[i * cols + j + 1]);
        }
    size_t i = 0, j = 0;
    while (i < bn && j < an) {
        if (before[head + i].sameDrawing(after[head + j])) {
            keptBefore[head + i] = keptAfter[head + j] = 1;
            ++i;
            ++j;
        } else if (len[(i + 1) * cols + j] >= len[i * cols + j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
}

} // namespace engine
