/*
 * Fits one local picture into a node and leaves the reading of an uncached file to a worker. Load
 * shows a cached texture at once; otherwise it may show a thumbnail for the media id and starts
 * the worker, whose answer reaches OnReduced and replaces the thumbnail through SetImage. The node
 * keeps at most one worker, and ForgetThread unties it on replacement, answer or destruction.
 */
#include "ui/widgets/nodes/CAsyncImageNode.h"

#include "engine/core/CCTextureCache.h"
#include "runtime/CPlatformInterface.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/drawing/views/CImageEx.h"
#include "ui/drawing/views/CReduceImageThread.h"

#include <algorithm>

using namespace cocos2d;

CAsyncImageNode* CAsyncImageNode::create() {
    auto* node = new CAsyncImageNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The smaller ratio wins, so the whole picture fits: 400x400 in a 200x100 node gives min(0.25,
// 0.5) = 0.25 and a 100x100 result. The node takes that fitted size, so a later picture is fitted
// into it. A null sprite leaves the old picture in place.
bool CAsyncImageNode::SetImage(CCSprite* sprite) {
    if (!sprite)
        return false;
    if (m_pSprite)
        m_pSprite->removeFromParent();
    const CCSize node = getContentSize();
    const CCSize picture = sprite->getContentSize();
    const float scale =
        picture.width > 0 && picture.height > 0 ? std::min(node.height / picture.height, node.width / picture.width) : 1;
    sprite->setScale(scale);
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setPosition(CCPoint(0, 0));
    m_nWidth = static_cast<int>(picture.width * scale);
    m_nHeight = static_cast<int>(picture.height * scale);
    setContentSize(CCSize(picture.width * scale, picture.height * scale));
    addChild(sprite);
    m_pSprite = sprite;
    return true;
}

bool CAsyncImageNode::Load(const char* path, int mediaId, const CCSize& size) {
    setContentSize(size);
    if (!path || !*path)
        return false;
    if (CCTextureCache::sharedTextureCache()->textureForKey(path)) {
        SetImage(CCSprite::create(path));
        return true;
    }
    if (mediaId != 0) {
        const std::string thumbnail = GetPlatformInterface().GetResourcePath(0, mediaId);
        if (!thumbnail.empty())
            SetImage(CCSprite::create(thumbnail.c_str()));
    }
    StartReduction(path);
    return true;
}

void CAsyncImageNode::StartReduction(const char* path) {
    CReduceImageThread* thread = CReduceImageThread::createOwned();
    if (!thread)
        return;
    if (m_pThread)
        ForgetThread();
    // Not retained: a node let go before the answer leaves the worker, which then ends by itself.
    thread->SetHandler(this, event_selector(CAsyncImageNode::OnReduced), nullptr);
    if (!thread->Start(std::string(path))) {
        thread->Stop();
        return;
    }
    m_pThread = thread;
}

CAsyncImageNode::~CAsyncImageNode() {
    if (m_pThread)
        ForgetThread();
}

void CAsyncImageNode::ForgetThread() {
    m_pThread->ClearHandler();
    m_pThread->Stop();
    m_pThread = nullptr;
}

bool CAsyncImageNode::OnReduced(int id, void* picture, void* sender, void*) {
    // An answer from a worker that has since been replaced is refused, so it cannot overwrite the
    // newer picture.
    if (sender != m_pThread)
        return false;
    if (id == 0 && picture)
        SetImage(CreateSpriteWithImage(static_cast<CImageEx*>(picture)));
    ForgetThread();
    return true;
}
