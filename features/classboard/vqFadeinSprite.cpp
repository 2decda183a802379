#include "features/classboard/vqFadeinSprite.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Each step of the soft edge is this much less opaque.
constexpr int kEdgeStep = 7;

}  // namespace

vqFadeinSprite* vqFadeinSprite::create(cocos2d::CCSprite* node, float duration) {
    return create(node, duration, std::rand() % 4);
}

vqFadeinSprite* vqFadeinSprite::create(cocos2d::CCSprite* node, float duration, int mode) {
    return TakeOver(new vqFadeinSprite(duration, mode), node);
}

bool vqFadeinSprite::Step() {
    if (!AddFrameTime())
        return false;
    const bool columns = m_nMode == 0 || m_nMode == 2;
    const int size = columns ? kMaskWidth : kMaskHeight;
    const int extent = static_cast<int>(size * m_fElapsed / m_fDuration);
    if (extent - m_nProgress < 1)
        return false;
    if (columns)
        SweepColumns(extent);
    else
        SweepRows(extent);
    m_nProgress = extent;
    return true;
}

void vqFadeinSprite::SweepColumns(int extent) {
    const int third = kMaskWidth / 3;
    const int edge = std::min(third, kMaskWidth - extent);
    for (int row = 0; row < kMaskHeight; ++row) {
        uint32_t* line = &m_mask[index(0, row)];
        if (m_nMode == 0) {
            std::fill(line + m_nProgress, line + extent, kOpaque);
            for (int i = 0; i < edge; ++i)
                line[extent + i] = White((third - i) * kEdgeStep);
        } else {
            const int start = kMaskWidth - extent - edge;
            for (int i = 0; i < edge; ++i)
                line[start + i] = White((third + i - edge) * kEdgeStep);
            std::fill(line + kMaskWidth - extent, line + kMaskWidth - m_nProgress, kOpaque);
        }
    }
}

void vqFadeinSprite::SweepRows(int extent) {
    const int third = kMaskHeight / 3;
    const int edge = std::min(third, kMaskHeight - extent);
    auto fillRow = [this](int row, uint32_t value) {
        std::fill(&m_mask[index(0, row)], &m_mask[index(0, row)] + kMaskWidth, value);
    };
    if (m_nMode == 1) {
        for (int row = m_nProgress; row < extent; ++row)
            fillRow(row, kOpaque);
        for (int i = 0; i < edge; ++i)
            fillRow(extent + i, White((edge - i) * kEdgeStep));
    } else {
        const int start = kMaskHeight - extent - edge;
        for (int i = 0; i < edge; ++i)
            fillRow(start + i, White((third - edge + i) * kEdgeStep));
        for (int row = kMaskHeight - extent; row < kMaskHeight - m_nProgress; ++row)
            fillRow(row, kOpaque);
    }
}
