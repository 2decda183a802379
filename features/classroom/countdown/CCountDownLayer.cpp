/*
 * Draws the clock face and keeps it in step with the countdown thread. BuildLabels must run once
 * the layer has its content size: it picks a digit size, makes the labels and both bars, shrinks
 * them until they fit and then starts listening for the thread's news. Each state or second change
 * leads to Refresh, which reads the thread, sets texts, colours and the bar on show, and ends in
 * Layout. BlockHeight and Layout use the same spacing, a quarter of the digit size, and must be
 * changed together.
 */
#include "features/classroom/countdown/CCountDownLayer.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "features/classroom/countdown/CCountDownThread.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr const char* kDigitFont = "Microsoft Sans Serif";
constexpr const char* kWordFont = "宋体";
constexpr int kBold = 700;
constexpr ccColor3B kIdleColour{33, 33, 33};
constexpr ccColor3B kRunningColour{CCountDownLayer::kRunningColourR, 90, 83};
constexpr ccColor3B kMessageColour{80, 80, 80};
// Refresh indexes this with status - 1, so the order must match the status values from kIdle to
// kFinished.
constexpr const char* kMessages[] = {"@cd_msg1", "@cd_msg2", "@cd_msg3", "@cd_msg4"};

CCLabelTTF* makeLabel(const char* text, const char* font, float size) {
    CCLabelTTF* label = CCLabelTTF::create(text, font, size, false, false, kBold);
    label->setColor(kIdleColour);
    label->setAnchorPoint(CCPoint(0, 0));
    return label;
}

// Returns a bar with an extra reference, which the caller must release; it keeps the bar alive
// while it is off the layer. A picture that cannot be loaded is replaced by an empty sprite.
CCSprite* makeBar(const char* path, float scale) {
    CCSprite* bar = CCSprite::create(path);
    if (!bar)
        bar = CCSprite::create();
    bar->setScale(scale);
    bar->retain();
    return bar;
}

// Swaps the bars by parentage, which GetShownBar relies on. The checks allow repeated calls, since
// a node that already has a parent must not be added again.
void showOnly(CCNode* parent, CCSprite* shown, CCSprite* hidden) {
    if (hidden->getParent())
        hidden->removeFromParent();
    if (!shown->getParent())
        parent->addChild(shown);
}

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

CCountDownLayer* CCountDownLayer::create() {
    auto* layer = new CCountDownLayer();
    if (!layer->initWithColor(ccc4(255, 255, 255, 255))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CCountDownLayer::~CCountDownLayer() {
    // The labels go with the layer as its children; the listener and the two bar references have
    // to be given up by hand.
    if (m_bListening)
        CGlobalEvent::RemoveListenersOf(this);
    if (m_pIdleBar)
        m_pIdleBar->release();
    if (m_pRunningBar)
        m_pRunningBar->release();
}

void CCountDownLayer::BuildLabels() {
    const CCSize size = getContentSize();
    // A wide layer gets digits of an eighth of its width, others a fifth: 1920 by 600 gives 240,
    // 1000 by 800 gives 200.
    m_fDigitSize = size.width > 2 * size.height ? size.width / 8 : size.width / 5;
    MakeLabels();
    // Below a tall header the clock is short: its digits shrink so the message under the bar stays inside.
    // Label heights grow not quite in step with the font, so a few rounds bring the block inside.
    for (int round = 0; round < 4 && BlockHeight() > size.height && m_fDigitSize > 1; ++round) {
        // The bar's size depends on the layer's width, so the text alone is scaled. With a height
        // of 300, a bar of 20 and a block of 420, text is 400 and the factor 0.98 * 280 / 400 =
        // 0.686. The floor of 0.1 keeps the size positive when the bar alone is taller than the
        // layer.
        const float text = BlockHeight() - BarHeight();
        m_fDigitSize *= std::max(0.1f, 0.98f * (size.height - BarHeight()) / text);
        MakeLabels();
    }
    Refresh();
    // The flag keeps a second BuildLabels call from registering the listener twice.
    if (!m_bListening) {
        m_bListening = true;
        CGlobalEvent::AddListener(CCountDownThread::kNewsEvent, 0, this,
                                  globalevent_selector(CCountDownLayer::OnGlobal), nullptr);
    }
}

float CCountDownLayer::BarHeight() const {
    return m_pIdleBar->getContentSize().height * m_pIdleBar->getScale();
}

// From the digits' top to the lowest of the bar and the message, as Layout places them.
float CCountDownLayer::BlockHeight() const {
    const float d = m_fDigitSize * 0.25f;
    const float bar = BarHeight();
    // With d 50, minutes 220 high, a bar of 40 and a message of 80, this is 220 + 50 + max(40, 20
    // + 100 + 80) = 470.
    return m_pMinutes->getContentSize().height + d +
           std::max(bar, bar / 2 + 2 * d + m_pMessage->getContentSize().height);
}

void CCountDownLayer::MakeLabels() {
    // Takes the shown bar off the layer too; the bars live on through their own reference until
    // released below. No bar is on show again until Refresh runs.
    removeAllChildren();
    const CCSize size = getContentSize();
    const float wordSize = m_fDigitSize / 3;
    m_pMinutes = makeLabel("00", kDigitFont, m_fDigitSize);
    m_pSeconds = makeLabel("00", kDigitFont, m_fDigitSize);
    m_pMinuteWord = makeLabel(GetRscString("@btntxt_common_minute", ""), kWordFont, wordSize);
    m_pSecondWord = makeLabel(GetRscString("@btntxt_common_second", ""), kWordFont, wordSize);
    m_pMessage = makeLabel(GetRscString("@cd_msg1", ""), kWordFont, wordSize);
    m_pMessage->setColor(kMessageColour);
    m_pMessage->setAnchorPoint(CCPoint(0.5f, 0.5f));
    for (CCLabelTTF* label : {m_pMinutes, m_pMinuteWord, m_pSeconds, m_pSecondWord, m_pMessage})
        addChild(label);
    if (m_pIdleBar)
        m_pIdleBar->release();
    if (m_pRunningBar)
        m_pRunningBar->release();
    m_pIdleBar = makeBar("ui/teachtool/bar1.png", 1);
    const float barWidth = m_pIdleBar->getContentSize().width;
    // Stretches the bar to 80% of the layer: a 400 wide picture on a 1000 wide layer gets scale 2.
    // An empty sprite has width 0, hence the guard against dividing by it.
    m_pIdleBar->setScale(barWidth > 0 ? 0.8f * size.width / barWidth : 1);
    m_pRunningBar = makeBar("ui/teachtool/bar2.png", m_pIdleBar->getScale());
}

CCSprite* CCountDownLayer::GetShownBar() const {
    if (m_pRunningBar && m_pRunningBar->getParent())
        return m_pRunningBar;
    return m_pIdleBar && m_pIdleBar->getParent() ? m_pIdleBar : nullptr;
}

void CCountDownLayer::OnGlobal(int, void* p1, void*, void*) {
    const auto code = reinterpret_cast<intptr_t>(p1);
    if (code == CCountDownThread::kStateChanged || code == CCountDownThread::kSecondChanged)
        Refresh();
}

void CCountDownLayer::Refresh() {
    if (!m_pMinutes)
        return;
    // Without a thread the digits keep their text and the face takes the idle look.
    int status = CCountDownThread::kIdle;
    if (CCountDownThread* thread = CCountDownThread::Get()) {
        // Negative time shows as zero; 125 seconds show as 02 and 05.
        const int remaining = std::max(thread->GetRemaining(), 0);
        m_pMinutes->setString(twoDigits(remaining / 60).c_str());
        m_pSeconds->setString(twoDigits(remaining % 60).c_str());
        status = thread->GetStatus();
    }
    const bool running = status == CCountDownThread::kRunning;
    for (CCLabelTTF* label : {m_pMinutes, m_pMinuteWord, m_pSeconds, m_pSecondWord, m_pMessage})
        label->setColor(running ? kRunningColour : kIdleColour);
    if (running)
        showOnly(this, m_pRunningBar, m_pIdleBar);
    else
        showOnly(this, m_pIdleBar, m_pRunningBar);
    const bool known = status >= CCountDownThread::kIdle && status <= CCountDownThread::kFinished;
    m_pMessage->setString(known ? GetRscString(kMessages[status - 1], "") : "");
    // New texts can change the labels' sizes, so everything is placed again.
    Layout();
}

void CCountDownLayer::Layout() {
    const CCSize size = getContentSize();
    const float d = m_fDigitSize * 0.25f;
    const CCSize minutes = m_pMinutes->getContentSize();
    const CCSize minuteWord = m_pMinuteWord->getContentSize();
    const CCSize seconds = m_pSeconds->getContentSize();
    const CCSize message = m_pMessage->getContentSize();
    const float barHeight = BarHeight();
    const float blockHeight = BlockHeight();
    const float blockWidth =
        minuteWord.width + minutes.width + d + seconds.width + m_pSecondWord->getContentSize().width;
    // Centres the block, then works downwards, as y grows upwards: height 300 and block 200 give a
    // top of 250.
    const float top = size.height - (size.height - blockHeight) / 2;
    const float left = (size.width - blockWidth) / 2;
    m_pMinutes->setPosition(CCPoint(left, top - minutes.height));
    m_pMinuteWord->setPosition(CCPoint(left + minutes.width, top - minutes.height + d));
    const float secondsX = left + minutes.width + minuteWord.width + d;
    m_pSeconds->setPosition(CCPoint(secondsX, top - minutes.height));
    m_pSecondWord->setPosition(CCPoint(secondsX + seconds.width, top - minutes.height + d));
    const float barTop = top - minutes.height - d;
    // The hidden bar is moved as well, so both share one place.
    for (CCSprite* bar : {m_pIdleBar, m_pRunningBar})
        bar->setPosition(CCPoint(size.width / 2, barTop - barHeight / 2));
    m_pMessage->setPosition(CCPoint(size.width / 2, barTop - barHeight / 2 - 2 * d - message.height / 2));
}
