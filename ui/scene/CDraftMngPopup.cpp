/*
 * Builds and runs the sheet that lists the drafts. OnDraftButton loads the file, makes one row per
 * draft and a bar with two buttons, and keeps a reference to the sheet and to the rows; taps come
 * back through OnListButton and OnDraftItem, which open, delete or close. Each row carries its
 * draft's array index as user data, so the rows must be renumbered whenever the array shrinks.
 * ClosePopup undoes the references and runs before another draft opens or another sheet is built.
 */
#include "ui/scene/CDraftMng.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// In cocos2d-x the lower number is served first, so rows and buttons get a touch before handlers
// at the default 0.
constexpr int kPopupTouchPriority = -203;
constexpr ccColor3B kSeparatorColor{0xDC, 0xDC, 0xDC};
constexpr ccColor3B kListColor{255, 255, 255};
constexpr ccColor3B kTitleColor{0x79, 0x79, 0x79};
constexpr ccColor3B kDraftColor{0x44, 0x44, 0x44};
constexpr ccColor3B kNewButtonText{255, 255, 255};
constexpr int kButtonWidth = 300;
constexpr int kCloseId = 0;
constexpr int kNewId = 1;
constexpr float kDeleteIconScale = 1.2f;
// The sheet's usual third of the window shows one or two drafts beside the title and the buttons; the
// draft list may take twice that, so that most of the ten show at once.
constexpr float kSheetHeightFactor = 2;
const char* const kDeleteIcon = "images/ico/delete.png";
const char* const kDraftArray = "draft";

// Undoes the cast by which MakeDraftItem stores the index in the pointer itself; it points to
// nothing and must never be dereferenced.
intptr_t IndexOf(CCNode* item) {
    return reinterpret_cast<intptr_t>(item->getUserData());
}

}  // namespace

void CDraftMng::OnDraftButton(CCObject*, int phase) {
    if (phase != ui::TOUCH_EVENT_ENDED)
        return;
    // The array lives in m_pDocument, so nothing between here and the end of the row loop may load
    // the drafts again. ClosePopup does not.
    const std::vector<vqJsonNode*>* drafts = LoadDrafts()->getArray(kDraftArray);
    if (!drafts || drafts->empty()) {
        OpenDraft(-1);
        return;
    }
    ClosePopup();
    CBottomListView* popup = CBottomListView::create();
    popup->maxHeight *= kSheetHeightFactor;
    const float scale = GetScreenStateServices().GetDesignScale();
    // The line never gets thinner than one pixel: a scale of 0.3 would give 0.6 and is raised to
    // 1.
    CListView* list = popup->CreateListView(std::max(1.0f, 2 * scale), kSeparatorColor);
    list->rowColor = kListColor;
    popup->panelColor = kListColor;
    const float fontSize = static_cast<float>(StdFontSize(35));
    const float width = list->getViewSize().width;
    if (!titleText.empty()) {
        CLCText* heading = CLCText::create();
        heading->InitText(titleText.c_str(), fontSize, 1, kTitleColor, width);
        heading->Build();
        list->AddNode(heading);
        CLCEmpty* line = CLCEmpty::CreateSeparator(std::max(1.0f, 2 * scale), kSeparatorColor);
        line->Build();
        list->AddNode(line);
    }
    const int count = static_cast<int>(drafts->size());
    // Counts down for newest first and stops after kMaxDrafts rows, as a file may hold more than
    // SaveDraft would add: of 12 drafts the indexes 11 to 2 are shown.
    for (int index = count - 1; index >= 0 && count - 1 - index < kMaxDrafts; --index) {
        vqJson* draft = (*drafts)[static_cast<size_t>(index)] ? (*drafts)[static_cast<size_t>(index)]->getObject()
                                                                : nullptr;
        const char* title = draft ? draft->getString("title", "") : "";
        CLCText* item = MakeDraftItem(*title ? title : noTitleText.c_str(), index, fontSize, width);
        // The manager's own reference, besides the list's; RemoveDraftItem or ClosePopup gives it
        // back.
        item->retain();
        m_popupItems.push_back(item);
        list->AddNode(item);
    }
    CLCEmpty* line = CLCEmpty::CreateSeparator(std::max(1.0f, 2 * scale), kListColor);
    line->Build();
    popup->bottomItems->addObject(line);
    CLCMultiNodeButton* bar = CLCMultiNodeButton::create();
    bar->layoutWidth = width;
    bar->AddNode(MakeStdButtonNode(kButtonWidth, "@blog_edit_draft_close", kDraftColor, 4, bar->getScale()), kCloseId);
    bar->AddNode(MakeStdButtonNode(kButtonWidth, newText.c_str(), kNewButtonText, 3, bar->getScale()), kNewId);
    bar->event.SetHandler(this, event_selector(CDraftMng::OnListButton), nullptr);
    bar->setTouchMode(kCCTouchesOneByOne);
    bar->setTouchPriority(kPopupTouchPriority);
    bar->Build();
    popup->bottomItems->addObject(bar);
    popup->setKeypadEnabled(true);
    if (!popup->Show())
        return;
    popup->retain();
    m_pPopup = popup;
}

CLCText* CDraftMng::MakeDraftItem(const char* title, int index, float fontSize, float width) {
    CLCText* item = CLCText::create();
    item->InitText(title, fontSize, 0, kDraftColor, width);
    if (CCSprite* remove = CCSprite::create(kDeleteIcon)) {
        // Makes the picture 1.2 times the font size high: a 60 high picture at font size 30 is
        // scaled by 0.6 to 36.
        remove->setScale(kDeleteIconScale * fontSize / remove->getContentSize().height);
        // The delete branch of OnDraftItem works on a row, so the picture carries the row it
        // belongs to.
        remove->setUserData(item);
        item->SetBackgroundSprite(remove, false, false);
    }
    item->contentTouchable = true;
    item->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    item->event.SetHandler(this, event_selector(CDraftMng::OnDraftItem), nullptr);
    item->setTouchMode(kCCTouchesOneByOne);
    item->setTouchPriority(kPopupTouchPriority);
    item->Build();
    return item;
}

bool CDraftMng::OnListButton(int id, void* bar, void* value, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    // The event's value is not yet the id: GetItemValue turns it into the one given to AddNode,
    // which is what kNewId and kCloseId compare with.
    const int button = static_cast<CLCMultiNodeButton*>(bar)->GetItemValue(static_cast<int>(reinterpret_cast<intptr_t>(value)));
    // Opening a draft runs the owner's event handler, which may let go of the manager; this
    // reference keeps it alive until the call has finished.
    retain();
    if (button == kNewId)
        OpenDraft(-1);
    else if (button == kCloseId)
        ClosePopup();
    release();
    return true;
}

bool CDraftMng::OnDraftItem(int id, void* p1, void*, void*) {
    retain();
    if (id == CLCBase::kEventItemTouch) {
        OpenDraft(static_cast<int>(IndexOf(static_cast<CCNode*>(p1))));
    } else if (id == CLCBase::kEventNotify && p1) {
        RemoveDraftItem(static_cast<CLCText*>(p1));
    }
    release();
    return true;
}

void CDraftMng::RemoveDraftItem(CLCText* item) {
    const intptr_t index = IndexOf(item);
    if (!DeleteDraft(static_cast<int>(index)) || !m_pPopup)
        return;
    // The array closed its gap, so rows of newer drafts go down by one: after deleting 1 of 0 to
    // 3, rows 2 and 3 become 1 and 2. Without this a tap would open or delete the wrong draft.
    for (CLCText* row : m_popupItems)
        if (IndexOf(row) > index)
            row->setUserData(reinterpret_cast<void*>(IndexOf(row) - 1));
    m_popupItems.erase(std::remove(m_popupItems.begin(), m_popupItems.end(), item), m_popupItems.end());
    CListView* list = m_pPopup->GetListView();
    list->RemoveNode(item);
    // Comes after RemoveNode, because the manager's reference may be the last one and the row must
    // outlive its removal from the list.
    item->release();
    if (GetDraftCount() == 0) {
        ClosePopup();
        return;
    }
    m_pPopup->Layout();
}

void CDraftMng::ClosePopup() {
    CBottomListView* popup = m_pPopup;
    if (!popup)
        return;
    // Cleared before the teardown, so a nested ClosePopup finds nothing to do and releases nothing
    // twice.
    m_pPopup = nullptr;
    for (CLCText* item : m_popupItems) {
        // A row may outlive this release if something else still holds it; without a handler it
        // can no longer call a manager that is gone.
        item->event.SetHandler(nullptr, nullptr, nullptr);
        item->release();
    }
    m_popupItems.clear();
    popup->removeFromParent();
    popup->release();
}
