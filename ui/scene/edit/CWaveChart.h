#pragma once

#include "engine/core/CCLayer.h"

#include <cstdint>

namespace cocos2d {
class CCArray;
class CCLayerColor;
}  // namespace cocos2d

// The scrolling level chart of a recording: one bar per recorder level (0..10000 of the chart's height,
// at least 2 units high), the newest at the right, earlier ones moving left a bar's spacing per sample
// and smoothly between samples, at most kMaxBars shown; three grey lines at top, centre and bottom.
class CWaveChart : public cocos2d::CCLayer {
public:
    static constexpr int kMaxBars = 300;
    static constexpr int kMaxLevel = 10000;
    // The pace between samples before any time has passed.
    static constexpr uint64_t kDefaultPeriodMs = 50;

    static CWaveChart* create(const cocos2d::CCSize& size);
    ~CWaveChart() override;

    void Reset();
    cocos2d::CCLayerColor* AddLine();
    void AddSample(float seconds, int level);
    void visit() override;

    cocos2d::CCArray* GetBars() const { return m_bars; }
    int GetSpacing() const { return m_spacing; }
    int GetDropped() const { return m_dropped; }
    bool stopped = false;

private:
    bool initWithSize(const cocos2d::CCSize& size);

    cocos2d::CCArray* m_bars = nullptr;  // retained, oldest first
    int m_samples = 0;
    float m_scale = 1;
    int m_spacing = 1;
    int m_barWidth = 1;
    int m_centreY = 0;
    int64_t m_lastSampleMs = 0;
    uint64_t m_durationMs = 0;
    int m_dropped = 0;
};
