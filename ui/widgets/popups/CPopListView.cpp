/*
 * Fills a pop-up with a scrolling list and the standard buttons picked by flag bits. InitList
 * makes the list and the buttons, AddItem adds rows, and Show measures the rows, limits the height
 * and passes the list to the base class inside a coloured holder.
 */
#include "ui/widgets/popups/CPopListView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "ui/widgets/CListView.h"

#include <algorithm>
#include <iterator>

using namespace cocos2d;

namespace {

struct StandardButton {
    int flag;
    CPopListView::TextSlot slot;
    const char* key;
    int id;
};

// The order in which the buttons are added, whatever the order of the bits.
constexpr StandardButton kStandardButtons[] = {
    {CPopListView::kFlagOk, CPopListView::kTextOk, "@btntxt_ok", CPopNode::kButtonOk},
    {CPopListView::kFlagFinish, CPopListView::kTextFinish, "@btntxt_finish", CPopNode::kButtonFinish},
    {CPopListView::kFlagContinue, CPopListView::kTextContinue, "@btntxt_continue", CPopNode::kButtonContinue},
    {CPopListView::kFlagBack, CPopListView::kTextBack, "@btntxt_back", CPopNode::kButtonBack},
    {CPopListView::kFlagCancel, CPopListView::kTextCancel, "@btntxt_cancel", CPopNode::kButtonCancel},
    {CPopListView::kFlagNext, CPopListView::kTextNext, "@btntxt_nextdo", CPopNode::kButtonNext},
    {CPopListView::kFlagQuit, CPopListView::kTextQuit, "@btntxt_quit", CPopNode::kButtonQuit},
};

}  // namespace

// The base constructor has already set designScale, so it can be used here: 0.4 gives a spacing of
// 1, 1.5 gives 3.
CPopListView::CPopListView() : itemSpacing(std::max(1.0f, 2 * designScale)) {}

CPopListView::~CPopListView() {
    CC_SAFE_RELEASE(list);
}

// Custom button texts and itemSpacing have to be set before this call, which uses both at once.
// Call it once per pop-up: a second call replaces the list but appends the buttons again.
bool CPopListView::InitList(int flags, int percent) {
    buttonFlags = flags;
    widthPercent = percent;
    for (const StandardButton& button : kStandardButtons) {
        if (!(flags & button.flag))
            continue;
        const std::string& custom = buttonTexts[button.slot];
        AddButton(custom.empty() ? button.key : custom.c_str(), button.id);
    }
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    const float sceneWidth = scene ? scene->getContentSize().width : 0;
    listWidth = percent * sceneWidth / 100;
    CC_SAFE_RELEASE_NULL(list);
    list = CListView::create();
    // Still true without a list; AddItem and Show then return false.
    if (!list)
        return true;
    list->retain();
    list->measureAll = true;
    // The height of 100 is provisional, since Show sets the real one once the rows are known.
    list->InitWithViewSize(CCSize(listWidth, 100), CListView::kDirectionVertical, itemSpacing);
    return true;
}

bool CPopListView::AddItem(CCNode* node) {
    return list && node && list->AddNode(node);
}

bool CPopListView::Show() {
    if (!list)
        return false;
    // The first Reload gives the height of the rows, the second lays them out for the final view.
    // In a scene 1000 high, rows of 450 give a view of 450, while rows of 1200 give 700 and
    // scroll.
    list->Reload();
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    const float maxHeight = kMaxHeightShare * (scene ? scene->getContentSize().height : 0);
    const CCSize view(listWidth, std::min(list->getContentSize().height, maxHeight));
    list->setViewSize(view);
    list->Reload();
    list->ScrollToBeginning(false);
    list->setTouchPriority(kContentPriority);
    // A node can have one parent, so the list leaves the holder of an earlier Show before it joins
    // the new one.
    list->removeFromParentAndCleanup(false);

    CCLayerColor* holder = CCLayerColor::create(ccc4(kListColor.r, kListColor.g, kListColor.b, 255),
                                                view.width, view.height);
    holder->addChild(list);
    SetContent(holder);
    if (!CPopNode::Show())
        return false;
    setKeypadEnabled(true);
    return true;
}

void CPopListView::keyBackClicked() {
    CCDirector::sharedDirector()->getKeypadDispatcher()->acceptKeypadMSG();
    retain();
    // The event goes out before the pop-up leaves the scene. Close then adds no event of its own,
    // so the handler hears of the cancel once.
    event.Fire(kButtonCancel, this, nullptr);
    Close();
    release();
}
