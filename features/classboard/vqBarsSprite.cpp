#include "features/classboard/vqBarsSprite.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

vqBarsSprite* vqBarsSprite::create(cocos2d::CCSprite* node, float duration) {
    return create(node, duration, std::rand() % 4);
}

vqBarsSprite* vqBarsSprite::create(cocos2d::CCSprite* node, float duration, int mode) {
    return TakeOver(new vqBarsSprite(duration, mode), node);
}

vqBarsSprite::vqBarsSprite(float duration, int mode) : vqMaskSprite(duration, mode), m_nBarCount(mode == 0 ? 8 : 6) {
    if (mode >= 2)
        ShufflePositions();
}

void vqBarsSprite::ShufflePositions() {
    const int count = kMaskWidth * kMaskHeight;
    m_work.resize(count);
    for (int row = 0; row < kMaskHeight; ++row)
        for (int column = 0; column < kMaskWidth; ++column)
            m_work[row * kMaskWidth + column] = row << 16 | column;
    for (int j = 0; j < count; ++j)
        std::swap(m_work[j], m_work[std::rand() % count]);
}

bool vqBarsSprite::Step() {
    if (!AddFrameTime())
        return false;
    const float share = std::min(m_fElapsed / m_fDuration, 1.0f);
    if (m_nMode == 0)
        return StepVerticalBars(share);
    if (m_nMode == 1)
        return StepHorizontalBars(share);
    return StepDissolve(share);
}

bool vqBarsSprite::FillLevels(int levelCount, float share) {
    int amount = static_cast<int>(share * 255 * levelCount);
    if (amount <= m_nProgress)
        return false;
    m_nProgress = amount;
    m_work.resize(levelCount, 0);
    // The last level is the bar's middle: it opens first.
    for (int level = levelCount - 1; level >= 0; --level) {
        if (amount < 256) {
            m_work[level] = amount;
            break;
        }
        m_work[level] = 255;
        amount -= 255;
    }
    return true;
}

int vqBarsSprite::BarAlpha(int place, int width, int levelCount) const {
    return place < levelCount ? m_work[place] : m_work[width - place];
}

bool vqBarsSprite::StepVerticalBars(float share) {
    const int width = kMaskWidth / 8;
    const int levelCount = width / 2 + (width % 2 == 0 ? 1 : 0);
    if (!FillLevels(levelCount, share))
        return false;
    for (int column = 0; column < kMaskWidth; ++column) {
        const uint32_t value = White(BarAlpha(column % width, width, levelCount));
        for (int row = 0; row < kMaskHeight; ++row)
            m_mask[index(column, row)] = value;
    }
    return true;
}

bool vqBarsSprite::StepHorizontalBars(float share) {
    const int height = kMaskHeight / 6;
    const int levelCount = height / 2 + 1;
    if (!FillLevels(levelCount, share))
        return false;
    for (int row = 0; row < kMaskHeight; ++row) {
        const uint32_t value = White(BarAlpha(row % height, height, levelCount));
        std::fill(&m_mask[index(0, row)], &m_mask[index(0, row)] + kMaskWidth, value);
    }
    return true;
}

bool vqBarsSprite::StepDissolve(float share) {
    const int end = static_cast<int>(kMaskWidth * share * kMaskHeight);
    if (end <= m_nProgress)
        return false;
    for (int i = m_nProgress; i < end; ++i) {
        const int position = m_work[i];
        m_mask[index(position & 0xFFFF, position >> 16)] = kOpaque;
    }
    m_nProgress = end;
    return true;
}
