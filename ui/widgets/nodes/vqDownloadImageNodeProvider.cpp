/*
 * Puts a CDownloadImageNode behind the picture node interface of the widget library. Calls go
 * inwards to the inner node, and its events come back through OnNodeEvent, which renames or drops
 * them before firing the outer node's own event. The inner node is made in init, and the
 * forwarding methods use it unchecked, so a node has to come from create, which hands out only
 * nodes whose init succeeded. The provider at the end gives the library such nodes.
 */
#include "ui/widgets/nodes/vqDownloadImageNodeProvider.h"

#include "runtime/CBackgroundTask.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

using namespace cocos2d;

vqDownloadPictureNode* vqDownloadPictureNode::create() {
    auto* node = new vqDownloadPictureNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Someone else may still hold the inner node, so its handler is cleared before the release;
// otherwise a late event would call into a destroyed object. The pointer is null when init failed
// early.
vqDownloadPictureNode::~vqDownloadPictureNode() {
    if (m_pNode) {
        m_pNode->ClearHandler();
        m_pNode->release();
    }
}

bool vqDownloadPictureNode::init() {
    if (!vqDownloadImageNode::init())
        return false;
    m_pNode = CDownloadImageNode::create();
    if (!m_pNode)
        return false;
    // Keeps the pointer valid even if the child is removed from this node; the destructor gives
    // the reference back.
    m_pNode->retain();
    m_pNode->SetWaitingStyle(CTaskNode::kWaitSpinner, ccc3(0, 0, 0));
    m_pNode->SetHandler(this, event_selector(vqDownloadPictureNode::OnNodeEvent), nullptr);
    addChild(m_pNode);
    return true;
}

bool vqDownloadPictureNode::InitImage(const CCSize& size, const std::string& path, int width, int height,
                                      const ccColor3B& placeholder) {
    setContentSize(size);
    return m_pNode->InitWithColour(size, path.c_str(), width, height, placeholder);
}

bool vqDownloadPictureNode::InitWithCacheFile(const CCSize& size, const std::string& path,
                                              const std::string& cacheFile) {
    m_pNode->SetCacheFile(cacheFile);
    setContentSize(size);
    return m_pNode->InitWithPlaceholder(size, path.c_str(), 0, 0, nullptr);
}

// Reuses the node for another picture. While a fetch is running it returns false and leaves
// picture and size as they are, so the caller has to try again later or use another node.
bool vqDownloadPictureNode::ShowAnother(const CCSize& size, const std::string& path, int width, int height,
                                        const ccColor3B& placeholder) {
    if (m_pNode->IsFetching())
        return false;
    m_pNode->ClearPicture();
    return InitImage(size, path, width, height, placeholder);
}

void vqDownloadPictureNode::SetDeferredStart(bool deferred) {
    m_pNode->lazy = deferred;
}

void vqDownloadPictureNode::SetOwnContent(bool own) {
    m_pNode->SetOwnContent(own);
}

bool vqDownloadPictureNode::StartTask() {
    return m_pNode->StartTask();
}

void vqDownloadPictureNode::SetCropToFill(bool crop) { m_pNode->cropToFill = crop; }

void vqDownloadPictureNode::SetPictureOpacity(GLubyte opacity) {
    m_pNode->SetOpacity(opacity);
}

bool vqDownloadPictureNode::HasArrived() const {
    return m_pNode->IsLoaded();
}

void vqDownloadPictureNode::ShowPictureAgain() {
    m_pNode->LoadPicture();
}

// An empty size means the picture has not loaded yet, so callers should not divide by it
// unchecked.
CCSize vqDownloadPictureNode::GetPictureSize() const {
    if (!m_pNode->IsLoaded())
        return CCSize();
    return CCSize(static_cast<float>(m_pNode->GetPictureWidth()), static_cast<float>(m_pNode->GetPictureHeight()));
}

std::string vqDownloadPictureNode::GetLocalPath() const {
    if (!m_pNode->IsLoaded())
        return std::string();
    std::string path;
    m_pNode->GetDisplayPath(&path);
    return path;
}

// Keeps the inner node at the same size as this one. It is null until init has created it, hence
// the check.
void vqDownloadPictureNode::setContentSize(const CCSize& size) {
    vqDownloadImageNode::setContentSize(size);
    if (m_pNode)
        m_pNode->setContentSize(size);
}

// The task's own "done" is not the picture's arrival: the picture may still be decoding.
bool vqDownloadPictureNode::OnNodeEvent(int id, void*, void*, void*) {
    // The picture being shown is what counts as arrival for listeners, who get this node as the
    // sender instead of the inner one.
    if (id == CDownloadImageNode::kEventShown)
        return event.Fire(kEventArrived, this, nullptr);
    if (id == CBackgroundTask::kRunning)
        return event.Fire(kEventProgress, this, nullptr);
    // These two states keep their own ids, so a listener can tell a failure from a picture that is
    // not available yet.
    if (id == CBackgroundTask::kFailed || id == CBackgroundTask::kNotAvailableYet)
        return event.Fire(id, this, nullptr);
    // Any other id stops here and never reaches the listener.
    return false;
}

// The node is autoreleased, so the caller has to add or retain it; null when its init failed.
vqDownloadImageNode* vqDownloadImageNodeProvider::CreateDownloadImageNode() {
    return vqDownloadPictureNode::create();
}
