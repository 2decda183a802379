/*
 * Shows a recording's progress as a picture or chart above a time label. Reset builds the
 * microphone, chart and label and places them as one centred block, but adds just the microphone
 * and label. The first Update after it swaps the microphone for the chart, and each Update passes
 * its level on to the chart.
 */
#include "ui/scene/edit/CWaveLayer.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/edit/CWaveChart.h"
#include "ui/widgets/base/CLCBase.h"

#include <cmath>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTimeColor{67, 67, 67};
constexpr float kTimeFontSize = 100;
constexpr float kBlockGap = 20;
const char* const kMicrophone = "images/ico/mic.png";

}  // namespace

CWaveLayer* CWaveLayer::create(const CCSize& size) {
    auto* layer = new CWaveLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->setContentSize(size);
    layer->autorelease();
    return layer;
}

CWaveLayer::~CWaveLayer() {
    ReleaseParts();
}

void CWaveLayer::ReleaseParts() {
    CC_SAFE_RELEASE_NULL(m_pMicrophone);
    CC_SAFE_RELEASE_NULL(m_pChart);
    CC_SAFE_RELEASE_NULL(m_pLabel);
}

void CWaveLayer::Reset() {
    // The parts are held by a reference of this layer as well as by their parent, so both have to
    // be let go before new ones are made.
    ReleaseParts();
    removeAllChildren();
    const float scale = GetScreenStateServices().GetDesignScale();
    const CCSize size = getContentSize();
    m_pMicrophone = CCSprite::create(kMicrophone);
    // Stays 0 without a microphone picture; the block is then the gap and the label.
    float mh = 0;
    if (m_pMicrophone) {
        m_pMicrophone->retain();
        m_pMicrophone->setScale(scale);
        mh = m_pMicrophone->getContentSize().height * scale;
    }
    m_pChart = CWaveChart::create(CCSize(size.width, static_cast<float>(static_cast<int>(mh) * 2)));
    // The chart has no parent until the first level, so this reference alone keeps it alive until
    // then.
    m_pChart->retain();
    m_pChart->Reset();
    m_pLabel = CCLabelTTF::create("00:00", CLCBase::kControlFont, kTimeFontSize * scale, false, false,
                                  CLCBase::kControlFontWeight);
    m_pLabel->retain();
    m_pLabel->setColor(kTimeColor);
    ShowSecond(m_nShownSecond);
    // Measured after the text is set, as the height goes into the block below.
    const float labelHeight = m_pLabel->getContentSize().height;
    const float block = kBlockGap * scale + mh + labelHeight;
    // With a height of 600, scale 1, a microphone of 100 and a label of 120, the block is 240: the
    // microphone's centre is at 370, the label's at 240, which leaves 20 between them.
    const float micY = size.height / 2 + block / 2 - mh / 2;
    if (m_pMicrophone) {
        m_pMicrophone->setPosition(CCPoint(size.width / 2, micY));
        addChild(m_pMicrophone);
    }
    m_pChart->setPosition(CCPoint(0, micY - mh / 2));
    m_pLabel->setPosition(CCPoint(size.width / 2, size.height / 2 - block / 2 + labelHeight / 2));
    addChild(m_pLabel);
}

void CWaveLayer::ShowSecond(int second) {
    char text[32];
    // 75 gives "01:15"; from 100 minutes on the first number simply grows longer.
    std::snprintf(text, sizeof(text), "%02d:%02d", second / 60, second % 60);
    m_pLabel->setString(text);
}

void CWaveLayer::Update(float seconds, int level) {
    // There is no chart, and no label to write to, until Reset has run.
    if (!m_pChart)
        return;
    // A time the recorder cannot give shows as the start.
    const int second = std::isfinite(seconds) && seconds > 0 && seconds < 1e9f ? static_cast<int>(seconds) : 0;
    if (second != m_nShownSecond) {
        m_nShownSecond = second;
        ShowSecond(second);
    }
    // Without a parent the chart has not been shown yet, so the swap happens once per Reset.
    if (!m_pChart->getParent()) {
        if (m_pMicrophone)
            m_pMicrophone->removeFromParent();
        addChild(m_pChart);
    }
    m_pChart->AddSample(seconds, level);
}
