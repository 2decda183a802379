/*
 * Builds a video bubble in one of two forms, chosen once in initWithVideo: a cover with signs and
 * a length label, or a child node that uploads the files and draws everything itself. A successful
 * init therefore sets either m_pCover or m_pUpload, and the other methods test these pointers to
 * tell the forms apart. The cover is fetched between onEnter and onExit, while the upload starts
 * during init and its events return through OnUploadEvent.
 */
#include "features/chat/screens/CDownloadVideoNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "features/chat/screens/CUploadVideoNode.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kCoverBack{0, 0, 0};
constexpr float kMaxSeconds = 3600;
constexpr const char* kLengthFont = "宋体";

// A sign centred in the node at half the design scale.
void addSign(CCNode* node, const char* picture) {
    CCSprite* sign = CCSprite::create(picture);
    if (sign == nullptr)
        return;
    sign->setScale(GetScreenStateServices().GetDesignScales().x * 0.5f);
    sign->setPosition(ccp(node->getContentSize().width / 2, node->getContentSize().height / 2));
    node->addChild(sign);
}

}  // namespace

std::string CDownloadVideoNode::lengthText(float seconds) {
    // Converting NaN or infinity to int is undefined, so both become 0 first. 65.9 is cut to 65
    // and gives "1:05"; 7200 is clamped to 3600 and gives "60:00".
    const float bounded = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kMaxSeconds) : 0.0f;
    const int whole = static_cast<int>(bounded);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

CDownloadVideoNode* CDownloadVideoNode::create(const Input& input) {
    auto* node = new CDownloadVideoNode();
    if (!node->initWithVideo(input)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool CDownloadVideoNode::initWithVideo(const Input& input) {
    if (!CCNode::init() || input.cover.empty() || input.size.width < 1 || input.size.height < 1)
        return false;
    setContentSize(input.size);
    if (input.upload)
        return initForUpload(input);
    m_pCover = CDownloadImageNode::create();
    if (m_pCover == nullptr)
        return false;
    m_pCover->SetOwnContent(input.ownFile);
    if (!m_pCover->InitWithColour(input.size, input.cover.c_str(), input.coverWidth, input.coverHeight,
                                  kCoverBack))
        return false;
    m_pCover->lazy = false;
    addChild(m_pCover);
    // Children of equal order are drawn in the order they were added, so the signs have to follow
    // the cover to be seen on it.
    addSign(this, kRing);
    addSign(this, kPlaySign);
    const float unit = input.fontSize;
    m_pLength = CCLabelTTF::create(lengthText(input.durationSeconds).c_str(), kLengthFont, unit * 0.75f);
    m_pLength->setColor(ccc3(255, 255, 255));
    // Anchored at its bottom right corner, the label grows to the left, and a longer text keeps
    // the same margin to the edge.
    m_pLength->setAnchorPoint(ccp(1, 0));
    m_pLength->setPosition(ccp(input.size.width - unit * 0.375f, unit * 0.375f));
    addChild(m_pLength);
    return true;
}

// A running upload holds its node beyond this one: it must not report here any more.
CDownloadVideoNode::~CDownloadVideoNode() {
    if (m_pUpload)
        m_pUpload->ClearHandler();
}

bool CDownloadVideoNode::initForUpload(const Input& input) {
    m_pUpload = CUploadVideoNode::create();
    const float seconds =
        std::isfinite(input.durationSeconds) ? std::clamp(input.durationSeconds, 0.0f, kMaxSeconds) : 0;
    if (m_pUpload == nullptr ||
        !m_pUpload->InitVideo(input.size, input.cover, input.video, static_cast<int>(input.fontSize),
                              static_cast<int>(seconds)))
        return false;
    // The handler is set before StartTask so that an event fired during the start already reaches
    // this node.
    m_pUpload->SetHandler(this, event_selector(CDownloadVideoNode::OnUploadEvent), nullptr);
    addChild(m_pUpload);
    m_pUpload->StartTask();
    return true;
}

bool CDownloadVideoNode::OnUploadEvent(int id, void*, void*, void*) {
    if (id == CUploadVideoNode::kEventReady)
        reportSoon(kReady);
    else if (id == CBackgroundTask::kFailed)
        onResourceState(kFailed);
    return false;
}

void CDownloadVideoNode::onResourceState(int state) {
    // While the upload's last state is failed, whatever state comes in is replaced: kRunning from
    // the record still shows as kFailed.
    const bool uploadFailed = m_pUpload && m_pUpload->GetLastState() == CBackgroundTask::kFailed;
    vqWeChatContentNode::onResourceState(uploadFailed ? kFailed : state);
}

void CDownloadVideoNode::onTapped() {
    if (m_pUpload && m_pUpload->GetLastState() == CBackgroundTask::kFailed) {
        // The restart has to come first: as long as the last state is failed, onResourceState
        // would turn kRunning back into kFailed.
        m_pUpload->OnClicked();
        onResourceState(kRunning);
        return;
    }
    vqWeChatContentNode::onTapped();
}

CCLabelTTF* CDownloadVideoNode::lengthLabel() const {
    return m_pUpload ? m_pUpload->GetLengthLabel() : m_pLength;
}

void CDownloadVideoNode::onEnter() {
    vqWeChatContentNode::onEnter();
    // A cover that is loaded or already has a task is left alone, so entering again does not start
    // a second fetch.
    if (m_pCover && !m_pCover->IsLoaded() && m_pCover->GetTask() == nullptr)
        m_pCover->StartTask();
}

void CDownloadVideoNode::onExit() {
    if (m_pCover)
        m_pCover->CancelTask();
    vqWeChatContentNode::onExit();
}
