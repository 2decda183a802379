/*
 * Draws a recording's levels as a row of bar nodes over three fixed lines. Reset empties the chart
 * and works out spacing, bar width and centre from the content size, so it has to run before the
 * first AddSample. AddSample makes a bar, drops the oldest one past the limit and notes the time.
 * visit then places the bars by their order in m_bars just before the layer is drawn.
 */
#include "ui/scene/edit/CWaveChart.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqUiClock.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr ccColor4B kLineColor{211, 211, 211, 255};
constexpr ccColor4B kBarColor{51, 153, 254, 255};
// A new bar waits at this far-off coordinate until visit gives it a place.
constexpr float kUnplaced = 99999;

}  // namespace

CWaveChart* CWaveChart::create(const CCSize& size) {
    auto* chart = new CWaveChart();
    if (!chart->initWithSize(size)) {
        delete chart;
        return nullptr;
    }
    chart->autorelease();
    return chart;
}

CWaveChart::~CWaveChart() {
    // Null when CCLayer::init failed before the array was made.
    if (m_bars)
        m_bars->release();
}

bool CWaveChart::initWithSize(const CCSize& size) {
    if (!CCLayer::init())
        return false;
    setContentSize(size);
    m_bars = CCArray::create();
    m_bars->retain();
    return true;
}

void CWaveChart::Reset() {
    m_samples = 0;
    m_bars->removeAllObjects();
    removeAllChildren();
    m_scale = GetScreenStateServices().GetDesignScale();
    const CCSize size = getContentSize();
    // Whole units: a width of 900 gives 900 / 300 = 3 units per bar, and the bar itself is max(1,
    // 3 / 2) = 1 wide.
    m_spacing = static_cast<int>(size.width / kMaxBars);
    m_barWidth = std::max(1, m_spacing / 2);
    m_centreY = static_cast<int>(size.height * 0.5f);
    CCLayerColor* top = AddLine();
    top->setPosition(CCPoint(0, size.height - top->getContentSize().height));
    CCLayerColor* centre = AddLine();
    centre->ignoreAnchorPointForPosition(false);
    centre->setAnchorPoint(CCPoint(0, 0.5f));
    centre->setPosition(CCPoint(0, static_cast<float>(m_centreY)));
    AddLine()->setPosition(CCPointZero);
}

CCLayerColor* CWaveChart::AddLine() {
    // The result is an odd whole number: scale 1 gives 2 * 2 - 1 = 3, scale 0.3 gives 2 * 1 - 1 =
    // 1.
    const float thickness = 2 * static_cast<int>(std::max(1.0f, 2 * m_scale)) - 1.0f;
    CCLayerColor* line = CCLayerColor::create(kLineColor, getContentSize().width, thickness);
    addChild(line);
    return line;
}

void CWaveChart::AddSample(float seconds, int level) {
    // Reset leaves m_dropped alone; the first sample after it starts the count anew.
    if (m_samples == 0)
        m_dropped = 0;
    // Recorders report NaN or negative times and levels outside their range now and then.
    m_durationMs = std::isfinite(seconds) && seconds > 0 ? static_cast<uint64_t>(seconds * 1000) : 0;
    m_lastSampleMs = UiNowMs();
    const float chartHeight = getContentSize().height;
    const float share = static_cast<float>(std::clamp(level, 0, kMaxLevel)) / kMaxLevel;
    // Level 2500 in a chart 200 high gives a bar of 50; level 0 still gives one of 2 * m_scale.
    const float height = std::max(std::min(share * chartHeight, chartHeight), 2 * m_scale);
    CCLayerColor* bar = CCLayerColor::create(kBarColor, static_cast<float>(m_barWidth), height);
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(CCPoint(0.5f, 0.5f));
    bar->setPosition(CCPoint(kUnplaced, kUnplaced));
    addChild(bar);
    m_bars->addObject(bar);
    if (m_bars->count() > static_cast<unsigned>(kMaxBars)) {
        // The array's reference keeps the bar alive while it leaves the layer, so the array entry
        // goes last.
        auto* oldest = static_cast<CCNode*>(m_bars->objectAtIndex(0));
        oldest->removeFromParent();
        m_bars->removeObjectAtIndex(0);
        ++m_dropped;
    }
    ++m_samples;
}

void CWaveChart::visit() {
    if (!stopped && m_samples > 0) {
        // Shown plus dropped bars is the number of samples so far, which makes the period an
        // average: 2000 ms over 40 samples is 50 ms. A period of 0 is replaced because it divides
        // below.
        const uint64_t shown = m_bars->count() + static_cast<uint64_t>(m_dropped);
        uint64_t period = shown ? m_durationMs / shown : 0;
        if (period == 0)
            period = kDefaultPeriodMs;
        const int64_t since = std::max<int64_t>(0, UiNowMs() - m_lastSampleMs);
        float x = static_cast<float>(since) / static_cast<float>(period) + m_spacing * 0.5f;
        const float y = static_cast<float>(m_centreY);
        // Array order is screen order, so dropping the oldest bar moves the others one spacing to
        // the left.
        for (CCObject* object : *m_bars) {
            auto* bar = static_cast<CCNode*>(object);
            const CCPoint& at = bar->getPosition();
            if (std::fabs(at.x - x) >= 1 || std::fabs(at.y - y) >= 1)
                bar->setPosition(CCPoint(x, y));
            x += static_cast<float>(m_spacing);
        }
    }
    CCLayer::visit();
}
