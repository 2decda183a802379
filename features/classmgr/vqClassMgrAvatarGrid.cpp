#include "features/classmgr/vqClassMgrAvatarGrid.h"

namespace {

// Keeps a row width that is a whole number of cells from coming out one cell short.
constexpr float kRoundingSlack = 0.0001f;
// More cells than any screen row holds: bounds a template measured as nearly zero wide.
constexpr int kMaxPerRow = 64;

}  // namespace

vqClassMgrAvatarGrid::vqClassMgrAvatarGrid(float rowWidth, float margin, float cellWidth)
    : m_fMargin(margin) {
    const float usable = rowWidth - 2 * margin;
    int perRow = 1;
    if (cellWidth > 0 && usable > 0) {
        const float fit = usable / cellWidth + kRoundingSlack;
        perRow = fit >= kMaxPerRow ? kMaxPerRow : static_cast<int>(fit);
    }
    m_nPerRow = perRow < 1 ? 1 : perRow;
    const float gap = m_nPerRow > 1 ? (usable - m_nPerRow * cellWidth) / (m_nPerRow - 1) : 0;
    m_fStep = cellWidth + (gap > 0 ? gap : 0);
}

float vqClassMgrAvatarGrid::XAt(int place) const {
    return m_fMargin + place * m_fStep;
}
