/*
 * Shows one text as a single label on a white page, which is the one cell added to the layout's
 * list, so the list does the scrolling. The static factory creates and initialises the screen and
 * wraps it in a scene only if that worked. Taps reported by the list and the back key both end in
 * the same pop.
 */
#include "features/chat/screens/vqWeChatMessageDetailScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatTexts.h"
#include "features/chat/screens/vqRichEditTaskNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Taken from the view's width for all four sides: a view 400 wide gets margins of 20 and a text
// column of 360.
constexpr float kMarginShare = 0.05f;

}  // namespace

CCScene* vqWeChatMessageDetailScene::scene(const std::string& text, float fontSize) {
    auto* screen = new vqWeChatMessageDetailScene();
    // The screen still holds the one reference from new here, so release frees a half-built
    // screen.
    if (!screen->initWithText(text, fontSize)) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

bool vqWeChatMessageDetailScene::initWithText(const std::string& text, float fontSize) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_19"));
    if (m_pList == nullptr || m_pList->listView == nullptr) {
        CCLog("chat: %s lacks its widgets", kLayout);
        return false;
    }
    CListView* list = m_pList->listView;
    const CCSize view = list->getViewSize();
    const float margin = view.width * kMarginShare;
    const std::string shown = vqChatTexts::ShownText(text, vqChatTexts::LineBreaks::Keep);
    // A height of 0 lets the label grow with its wrapped lines; the content size read below
    // depends on that.
    m_pLabel = CCLabelTTF::create(shown.c_str(), vqRichEditTaskNode::kFont, fontSize,
                                  CCSize(view.width - 2 * margin, 0), kCCTextAlignmentLeft);
    m_pLabel->setColor(ccc3(0, 0, 0));
    m_pLabel->setAnchorPoint(ccp(0, 0));
    const float textHeight = m_pLabel->getContentSize().height + 2 * margin;
    // A short text sits in the middle of the view; a long one makes the page as tall as it needs.
    const float height = std::max(view.height, textHeight);
    auto* page = CCLayerColor::create(ccc4(255, 255, 255, 255), view.width, height);
    // With a view 600 high and a margin of 20, a label of 100 needs 140 and sits at y 250; a label
    // of 900 makes the page 940 high and sits at y 20.
    m_pLabel->setPosition(ccp(margin, height > textHeight ? (height - m_pLabel->getContentSize().height) / 2
                                                          : margin));
    page->addChild(m_pLabel);
    list->AddCell(vqListViewCellNodeData::createWithNode(page));
    list->Reload();
    list->ScrollToBeginning(false);
    m_pList->event.SetHandler(this, event_selector(vqWeChatMessageDetailScene::OnListEvent), nullptr);
    return true;
}

bool vqWeChatMessageDetailScene::OnListEvent(int id, void*, void*, void*) {
    // Other list events are reported as not handled and leave the screen open.
    if (id != CListView::kOwnerTap && id != CListView::kRowTapped && id != CListView::kEmptyTapped)
        return false;
    pop();
    return true;
}

void vqWeChatMessageDetailScene::keyBackClicked() {
    pop();
}

void vqWeChatMessageDetailScene::pop() {
    vqChatEntry::PopScreen(this);
}
