/*
 * Builds a rich-text document node from a name and a size, and drives the transfer of that
 * document. An InitFor method sets the direction in m_bDownload and the starting m_bReady, then
 * InitDoc checks the name, classifies it and places the icon. CreateTask and PrepareTask read
 * m_bDownload again when a transfer is set up, and OnTaskDone marks the node ready and hides the
 * waiting overlay.
 */
#include "ui/widgets/nodes/CUpDownDocNode.h"

#include "runtime/CDownloadTask.h"
#include "runtime/CUploadTask.h"
#include "ui/widgets/nodes/CWaitingNode.h"
#include "ui/widgets/nodes/vqDocKinds.h"

using namespace cocos2d;

CUpDownDocNode* CUpDownDocNode::create() {
    auto* node = new CUpDownDocNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CUpDownDocNode::CUpDownDocNode() {
    m_nKind = kKindDocument;
}

bool CUpDownDocNode::InitForDownload(const CCSize& size, const char* name, ccColor3B first, ccColor3B second) {
    m_bDownload = true;
    m_bReady = false;
    return InitDoc(size, name, first, second);
}

// A local document counts as ready from the start, before its upload has run.
bool CUpDownDocNode::InitForUpload(const CCSize& size, const char* name, ccColor3B first, ccColor3B second) {
    m_bDownload = false;
    m_bReady = true;
    return InitDoc(size, name, first, second);
}

bool CUpDownDocNode::InitDoc(const CCSize& size, const char* name, ccColor3B first, ccColor3B second) {
    setContentSize(size);
    if (!name || !IsWritableName(name))
        return false;
    m_strName = name;
    m_nDocKind = ClassifyDocName(name);
    m_first = first;
    m_second = second;
    m_nWaitingFlags = kWaitSpinner;
    const char* icon = GetDocKindIcon(m_nDocKind);
    CCSprite* sprite = icon ? CCSprite::create(icon) : nullptr;
    // A document whose icon cannot be shown is still the author's document: it stays, without the icon.
    if (!sprite)
        return true;
    const CCSize picture = sprite->getContentSize();
    // Each axis scales on its own, so the icon fills the node without keeping its proportions: a
    // 50 x 50 picture in a 100 x 80 node gets 2 and 1.6. A picture of zero width or height keeps
    // scale 1 on that axis instead of dividing by zero.
    sprite->setScaleX(picture.width > 0 ? size.width / picture.width : 1);
    sprite->setScaleY(picture.height > 0 ? size.height / picture.height : 1);
    sprite->setAnchorPoint(CCPoint(0, 0));
    // A repeated init replaces the former icon rather than stacking a second one over it.
    if (m_pIcon)
        m_pIcon->removeFromParent();
    addChild(sprite);
    m_pIcon = sprite;
    return true;
}

bool CUpDownDocNode::WriteMarkup(std::string* out) {
    if (!IsWritableName(m_strName))
        return false;
    *out = "<type=\"dldoc\", name=\"" + m_strName + "\">";
    return true;
}

CBackgroundTask* CUpDownDocNode::CreateTask() {
    if (m_bDownload)
        return CDownloadTask::create();
    return CUploadTask::create();
}

// The casts are unchecked: m_pTask must come from CreateTask under the same m_bDownload, so the
// direction must not change in between.
bool CUpDownDocNode::PrepareTask() {
    if (m_bDownload)
        return static_cast<CDownloadTask*>(m_pTask)->Init(m_strName.c_str());
    return static_cast<CUploadTask*>(m_pTask)->Init(m_strName.c_str(), GetScenePageAppId(), GetScenePageParam(), "", 0,
                                                    0, 0);
}

bool CUpDownDocNode::OnTaskDone() {
    m_bReady = true;
    if (m_pWaiting)
        m_pWaiting->setVisible(false);
    return true;
}
