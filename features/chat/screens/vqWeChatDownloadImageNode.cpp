/*
 * Builds the content node of a picture message around one download node, which it adds as a child.
 * Creation settles the title, size and background; after that, entering the scene starts the
 * download, leaving it cancels the task, and a tap is routed by the load state and the card's
 * action. The child list keeps the download node, and m_pImage is a plain pointer to it.
 */
#include "features/chat/screens/vqWeChatDownloadImageNode.h"

#include "ui/widgets/nodes/CDownloadImageNode.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kPictureBack{230, 230, 230};
constexpr ccColor3B kTitleColour{33, 33, 33};
// The words a card shows when its title is empty.
constexpr const char* kBlankTitle = "   ";

}  // namespace

vqWeChatDownloadImageNode* vqWeChatDownloadImageNode::create(const Input& input) {
    auto* node = new vqWeChatDownloadImageNode();
    if (!node->initWithPicture(input)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool vqWeChatDownloadImageNode::initWithPicture(const Input& input) {
    // An empty reference, or a box under one unit on either side, fails the creation: create
    // deletes the node and returns null.
    if (!CCNode::init() || input.reference.empty() || input.size.width < 1 || input.size.height < 1)
        return false;
    m_nAction = input.action;
    m_pImage = CDownloadImageNode::create();
    if (m_pImage == nullptr)
        return false;
    m_pImage->SetOwnContent(input.ownFile);
    if (m_nAction != CTaskNode::kActionNone) {
        const std::string title = CTaskNode::CleanTitle(input.title);
        m_pImage->SetTaskInfo(m_nAction, CTaskNode::IsWritableName(input.key) ? input.key.c_str() : "",
                              title.empty() ? kBlankTitle : title.c_str(), kTitleColour);
    }
    if (!m_pImage->InitWithColour(input.size, input.reference.c_str(), input.width, input.height,
                                  kPictureBack))
        return false;
    // The list is what scrolls: the picture loads when the cell is built.
    m_pImage->lazy = false;
    addChild(m_pImage);
    setContentSize(input.size);
    return true;
}

void vqWeChatDownloadImageNode::onTapped() {
    // A failed picture leaves the tap to the base class, whether it is a photo or a card.
    if (resourceState() == kFailed) {
        vqWeChatContentNode::onTapped();
        return;
    }
    if (m_nAction != CTaskNode::kActionNone || m_pImage->GetLastState() == 3)
        m_pImage->OnClicked();
}

void vqWeChatDownloadImageNode::onEnter() {
    vqWeChatContentNode::onEnter();
    // A loaded picture or a task still present is left alone, so entering again does not start a
    // second download.
    if (m_pImage && !m_pImage->IsLoaded() && m_pImage->GetTask() == nullptr)
        m_pImage->StartTask();
}

void vqWeChatDownloadImageNode::onExit() {
    if (m_pImage)
        m_pImage->CancelTask();
    vqWeChatContentNode::onExit();
}
