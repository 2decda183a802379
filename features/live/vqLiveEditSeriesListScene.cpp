/*
 * Manages the sub-lessons of a series on m_subs, a sorted copy of the record's list. Each row's
 * buttons carry the row's index, so a change to m_subs is followed by refreshList, which rebuilds
 * the rows. Adding and editing push the sub-lesson editor with a pointer to the entry it should
 * fill; the editor writes through it and schedules onSubLessonSaved here. The record itself
 * changes only in onCompleteClicked.
 */
#include "features/live/vqLiveEditSeriesListScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveDirectoryRows.h"
#include "features/live/vqLiveEditSerieScene.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveSceneHolding.h"
#include "features/live/vqLiveSeriesRules.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kNameChars = 30;
constexpr int kOkButton = 1000;

// The price a sub-lesson's charge flag stands for: the series' price of one lesson.
std::string PriceText(int32_t each, int32_t charged, const char* none, const char* format, const char* free) {
    if (each < 0)
        return GetRscString(none, "");
    if (!charged)
        return GetRscString(free, "");
    std::string price, text;
    FormatLivePrice(&price, each);
    FormatRscString(&text, format, price.c_str());
    return text;
}

// The id alone cannot tell lessons apart, since additions made here all carry -1; the name and
// both times are compared as well.
bool SameLesson(const SubLiveInfo& a, const SubLiveInfo& b) {
    return a.subId == b.subId && a.name == b.name && a.beginT == b.beginT && a.endT == b.endT;
}

}  // namespace

// Only the copy is sorted; the record keeps its own order until completion.
vqLiveEditSeriesListScene::vqLiveEditSeriesListScene(vqLiveItemInfo* item)
    : m_pItem(item), m_subs(item->subLive) {
    SortSubLessons(&m_subs);
}

// Releases the template, which may still be null if init stopped early. The rows are not released,
// because m_rows holds plain pointers.
vqLiveEditSeriesListScene::~vqLiveEditSeriesListScene() {
    unscheduleAllSelectors();
    CC_SAFE_RELEASE(m_pCellTemplate);
}

CCScene* vqLiveEditSeriesListScene::scene(vqLiveItemInfo* item) {
    return !item ? nullptr : HoldLiveScreen<vqLiveEditSeriesListScene>(item);
}

// Governs adding and, in part, deleting. Opening a row is not tied to it, as the sub-lesson editor
// locks its own fields.
bool vqLiveEditSeriesListScene::editable() const {
    return m_pItem->liveState < 2 || m_pItem->isDraft;
}

bool vqLiveEditSeriesListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_53"));
    if (!m_pList)
        return false;
    auto bind = [this](const char* name, SEL_EventHandler handler) {
        if (auto* button = dynamic_cast<CLCButton*>(FindControl(name)))
            button->event.SetHandler(this, handler, nullptr);
    };
    bind("return", event_selector(vqLiveEditSeriesListScene::onBackClicked));
    bind("Button_complete", event_selector(vqLiveEditSeriesListScene::onCompleteClicked));
    bind("Button_16", event_selector(vqLiveEditSeriesListScene::onAddClicked));
    if (auto* title = dynamic_cast<CLCButton*>(FindControl("Button_top_z")))
        title->SetText(GetRscString("@livevideo_editcourse_dir", ""));
    // Out of the list before the first fill, so RemoveAllCells cannot take it away and it is not
    // shown as a lesson. Without it no row can be made, so init fails.
    m_pCellTemplate = CLCBase::TakeOut(m_pList->FindByName("Panel_22"));
    m_pEmptyHint = CLCBase::AsControl(FindControl("Panel_13"));
    if (m_pEmptyHint)
        m_pEmptyHint->setVisible(false);
    return m_pCellTemplate != nullptr;
}

void vqLiveEditSeriesListScene::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again each time the editor above is popped. Filling only once leaves the rows
    // as they were when the user backs out; a saved edit redraws through onSubLessonSaved.
    if (m_bFirstEntry) {
        m_bFirstEntry = false;
        refreshList();
    }
}

void vqLiveEditSeriesListScene::refreshList() {
    if (m_pEmptyHint)
        m_pEmptyHint->setVisible(m_subs.empty());
    m_pList->listView->RemoveAllCells();
    // These pointers are not retained, so they are dropped together with the cells they point to.
    m_rows.clear();
    for (size_t i = 0; i < m_subs.size(); ++i)
        if (CLCBase* row = createCell(m_subs[i], i)) {
            m_rows.push_back(row);
            m_pList->AddItem(row, -1);
        }
    m_pList->Relayout(0);
}

CLCBase* vqLiveEditSeriesListScene::createCell(const SubLiveInfo& sub, size_t index) {
    CLCBase* row = CLCBase::Clone(m_pCellTemplate);
    if (!row)
        return nullptr;
    row->SetLayoutOrder(static_cast<int>(index), 0, 0);
    SetChildText(row, "Label_19", CutLiveText(sub.name, kNameChars));
    std::string time;
    FormatLiveTime(&time, sub.beginT, sub.endT);
    SetChildText(row, "Label_21", time);
    SetChildText(row, "Label_22",
            PriceText(m_pItem->livePriceOne, sub.livePrice, "@livevideo_liveprice_none",
                      "@livevideo_liveprice_format", "@livevideo_liveprice_free"));
    std::string replay;
    // With replays switched off, the "off" text takes the place of the amount in the same price
    // format.
    if (m_pItem->isReview)
        replay = PriceText(m_pItem->reviewPriceOne, sub.reviewPrice, "@livevideo_reviewprice_none",
                           "@livevideo_reviewprice_format", "@livevideo_reviewprice_free");
    else
        FormatRscString(&replay, "@livevideo_reviewprice_format", GetRscString("@livevideo_review_off", ""));
    SetChildText(row, "Label_24", replay);
    // The index travels inside the pointer value itself, so nothing is allocated or freed; the
    // handlers cast it back and check it against the size.
    void* at = reinterpret_cast<void*>(static_cast<intptr_t>(index));
    if (auto* edit = dynamic_cast<CLCButton*>(row->FindByName("Button_edit")))
        edit->event.SetHandler(this, event_selector(vqLiveEditSeriesListScene::onEditClicked), at);
    if (auto* remove = dynamic_cast<CLCButton*>(row->FindByName("Button_delete")))
        remove->event.SetHandler(this, event_selector(vqLiveEditSeriesListScene::onDeleteClicked), at);
    return row;
}

// The new entry is edited on m_blank, outside m_subs, so backing out of the editor adds nothing.
// Both charge flags start at 1, which leaves the editor's free boxes unticked.
bool vqLiveEditSeriesListScene::onAddClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !editable())
        return false;
    m_blank.subId = -1;
    m_blank.livePrice = 1;
    m_blank.reviewPrice = 1;
    // onSubLessonSaved is told nothing about what was edited, so this flag has to be set before
    // the editor opens.
    m_bAdding = true;
    if (CCScene* editor = vqLiveEditSerieScene::scene(this, &m_blank))
        CCDirector::sharedDirector()->pushScene(editor);
    return true;
}

bool vqLiveEditSeriesListScene::onEditClicked(int id, void*, void*, void* userData) {
    const size_t index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (id != vqEvents::kClicked || index >= m_subs.size())
        return false;
    m_bAdding = false;
    // The editor keeps this pointer into the vector, so m_subs must not be resized or sorted until
    // it has written its result.
    if (CCScene* editor = vqLiveEditSerieScene::scene(this, &m_subs[index]))
        CCDirector::sharedDirector()->pushScene(editor);
    return true;
}

bool vqLiveEditSeriesListScene::onDeleteClicked(int id, void*, void*, void* userData) {
    const size_t index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    // Allowed before the start, for a draft and after the end; a series at liveState 2 that is
    // neither a draft nor ended refuses.
    if (id != vqEvents::kClicked || index >= m_subs.size() || !(editable() || m_pItem->isEnded()))
        return false;
    // A copy rather than the index, as the answer arrives later, in onDeleteConfirmed.
    m_pendingDelete = m_subs[index];
    std::string text;
    FormatMsgString(&text, GetMsgString("@msg_livevideo_delete_sub_course"), m_pendingDelete.name.c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqLiveEditSeriesListScene::onDeleteConfirmed));
    return true;
}

// The row the box was asked for may have moved or gone: the kept copy finds it again.
void vqLiveEditSeriesListScene::onDeleteConfirmed(int eventId, int buttonId, void*, void*) {
    if (eventId != vqEvents::kClicked || buttonId != kOkButton)
        return;
    for (auto it = m_subs.begin(); it != m_subs.end(); ++it)
        if (SameLesson(*it, m_pendingDelete)) {
            // The iterator is invalid after erase, so the loop must end here; one match at most is
            // removed.
            m_subs.erase(it);
            refreshList();
            return;
        }
}

void vqLiveEditSeriesListScene::onSubLessonSaved(float) {
    // An edit is already in m_subs through the editor's pointer, but its start may have moved, so
    // the list is sorted again.
    if (!m_bAdding) {
        SortSubLessons(&m_subs);
        refreshList();
        return;
    }
    // Insertion reports where the entry landed. The rows are rebuilt before scrolling, so that the
    // new one exists: index 4 in a list of 5 scrolls to the end, index 1 to that row.
    const size_t index = InsertSubLesson(&m_subs, m_blank);
    refreshList();
    if (index + 1 == m_subs.size())
        m_pList->listView->ScrollToEnd(false);
    else
        m_pList->listView->ScrollToIndex(static_cast<int>(index));
}

bool vqLiveEditSeriesListScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    m_pItem->subLive = m_subs;
    // The count is stored beside the list and has to be written with it to stay in step.
    m_pItem->subCount = static_cast<int32_t>(m_subs.size());
    CCDirector::sharedDirector()->popScene();
    return true;
}

void vqLiveEditSeriesListScene::keyBackClicked() {
    onBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqLiveEditSeriesListScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

}  // namespace vqLiveVideoV2
