/*
 * Builds the bubble of one voice message around a clip node that fetches and plays the voice. The
 * width, the label and the clip each get the length after the same clamp, and the style decides
 * whether the clip opens a local recording or a download. Entering and leaving the screen then
 * start and cancel the fetch, while taps and queries go on to the clip. A node leaves create()
 * only with its clip made, so the other methods use m_pClip without a test.
 */
#include "features/chat/screens/vqWeChatVoiceNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "ui/widgets/nodes/CUpDownVoiceNode.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

// The clip's label is 0.56 of its height: a bubble of this many font sizes shows the length at about the
// message font.
constexpr float kHeightInFonts = 1.8f;

}  // namespace

// The width grows linearly up to kFullWidthMs: with 490 and 700, 30,000 ms gives 0.5 * 210 + 490 =
// 595. A maxWidth below baseWidth adds nothing, so the result is never under baseWidth.
float vqWeChatVoiceNode::widthFor(int64_t durationMs, float baseWidth, float maxWidth) {
    const int64_t length = std::clamp<int64_t>(durationMs, 0, kMaxDurationMs);
    const float share = static_cast<float>(std::min(length, kFullWidthMs)) / static_cast<float>(kFullWidthMs);
    return share * std::max(0.0f, maxWidth - baseWidth) + baseWidth;
}

// Tenths are cut, not rounded: 3,490 ms gives 3 and 490 / 100 = 4. A negative length reads 0.0.
std::string vqWeChatVoiceNode::lengthText(int64_t durationMs) {
    const int64_t length = std::clamp<int64_t>(durationMs, 0, kMaxDurationMs);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%lld\"", static_cast<long long>(length / 1000),
                  static_cast<long long>(length % 1000 / 100));
    return text;
}

vqWeChatVoiceNode* vqWeChatVoiceNode::create(const std::string& file, int64_t durationMs,
                                             const Style& style) {
    auto* node = new vqWeChatVoiceNode();
    if (!node->initWithVoice(file, durationMs, style)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool vqWeChatVoiceNode::initWithVoice(const std::string& file, int64_t durationMs, const Style& style) {
    if (!CCNode::init())
        return false;
    const CCSize size(widthFor(durationMs, style.baseWidth, style.maxWidth), style.fontSize * kHeightInFonts);
    m_pClip = CUpDownVoiceNode::create();
    if (m_pClip == nullptr)
        return false;
    // The clamp to one hour also keeps the value within an int.
    const int length = static_cast<int>(std::clamp<int64_t>(durationMs, 0, kMaxDurationMs));
    const int direction = style.fromOther ? 1 : 0;
    // The bubble is the icon's bar alone: the length and the unplayed dot stand beside it, where a filled
    // whole bubble would cover the dot.
    const bool wholeBubble = false;
    const bool made =
        style.localFile
            ? m_pClip->InitForUpload(size, file.c_str(), direction, length, style.played, style.fillColour,
                                     style.borderColour, style.textColour, wholeBubble)
            : m_pClip->InitForDownload(size, file.c_str(), direction, length, style.played, style.fillColour,
                                       style.borderColour, style.textColour, wholeBubble);
    if (!made)
        return false;
    m_pClip->GetDurationLabel()->setString(lengthText(durationMs).c_str());
    addChild(m_pClip);
    setContentSize(size);
    // The upload of the user's own recording belongs to its sender; other voices are fetched.
    m_bFetch = !style.localFile;
    return true;
}

void vqWeChatVoiceNode::onEnter() {
    vqWeChatContentNode::onEnter();
    // A node can enter its screen more than once: a file that is there is not fetched again and a
    // running task is not doubled.
    if (m_bFetch && !m_pClip->IsReady() && m_pClip->GetTask() == nullptr)
        m_pClip->StartTask();
}

void vqWeChatVoiceNode::onExit() {
    m_pClip->CancelTask();
    vqWeChatContentNode::onExit();
}

void vqWeChatVoiceNode::onTapped() {
    // The base class handles the failed message; the return keeps the same tap from also starting
    // the voice.
    if (resourceState() == kFailed) {
        vqWeChatContentNode::onTapped();
        return;
    }
    m_pClip->OnClicked();
}

bool vqWeChatVoiceNode::isPlayed() const {
    return m_pClip->IsPlayed();
}

CCLabelTTF* vqWeChatVoiceNode::lengthLabel() const {
    return m_pClip->GetDurationLabel();
}

CCSprite* vqWeChatVoiceNode::unplayedDot() const {
    return m_pClip->GetNotPlayedDot();
}
