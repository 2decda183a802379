/*
 * Pages through homework from the server under one set of filters and opens a tapped record in the
 * teacher view. The first Init fixes the filters, and PageUrl reads them for each page; choosing
 * another class changes selectedClass and starts again at page 1. Opening a record marks it
 * through BeginOpening and requests its detail, and the reply is used only while that same record
 * is still being opened. When the list is entered again, onEnter takes out the opened record if
 * its removed flag was set meanwhile.
 */
#include "features/homework_v1/lists/CSHWListView.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <new>
#include <strings.h>

using namespace cocos2d;

namespace {

constexpr ccColor3B kMenuFill = {3, 157, 149};

std::string GroupCode(int id) {
    return "#(G" + std::to_string(id) + ")";
}

}  // namespace

CSHWListView* CSHWListView::create(const CCSize& size, int school, int classFilter, int user, bool delayedList) {
    auto* view = new (std::nothrow) CSHWListView();
    if (view == nullptr)
        return nullptr;
    if (!view->init() || !view->Init(size, school, classFilter, user, delayedList)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

CSHWListView* CSHWListView::createWithClasses(const CCSize& size, const std::vector<int>& ids) {
    auto* view = new (std::nothrow) CSHWListView();
    if (view == nullptr)
        return nullptr;
    if (!view->init() || !view->InitWithClasses(size, ids)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

// Starts on the first class of ids and passes zero for the other filters, so PageUrl leaves them
// out. An empty ids fails before anything is set. Once the filters are set, a further call keeps
// the classes and the selection already held.
bool CSHWListView::InitWithClasses(const CCSize& size, const std::vector<int>& ids) {
    if (!m_filtersSet) {
        if (ids.empty())
            return false;
        classIds = ids;
        selectedClass = ids.front();
    }
    return Init(size, 0, 0, 0, false);
}

bool CSHWListView::Init(const CCSize& size, int school, int classFilter, int user, bool delayedList) {
    // Filters are taken once: a later Init runs InitPages again but ignores its filter arguments.
    // They must be in place before InitPages, since PageUrl builds the request from them.
    if (!m_filtersSet) {
        schoolId = school;
        classId = classFilter;
        userId = user;
        delayed = delayedList;
        m_filtersSet = true;
    }
    if (!InitPages(size))
        return false;
    // StartFilling emptied the list before the class ids were known to it the first time.
    AddClassChooser();
    return true;
}

bool CSHWListView::RemoveAllCells() {
    // The pointer is cleared before the rows go, because AddClassChooser does nothing while it is
    // set. The chooser is then made anew, so it survives every emptying of the list.
    classChooser = nullptr;
    const bool removed = CHWPageListView::RemoveAllCells();
    AddClassChooser();
    return removed;
}

void CSHWListView::AddClassChooser() {
    // With fewer than two classes there is nothing to choose, and a chooser already present is not
    // added twice.
    if (classIds.size() < 2 || classChooser != nullptr)
        return;
    const float font = 35 * GetScreenStateServices().GetFontScale();
    CLCClickList* chooser = CLCClickList::create();
    chooser->Init(font, getViewSize().width);
    const std::string title = std::string(GetRscString("@common_class", "")) + ":";
    chooser->AddItem(title.c_str(), GroupCode(selectedClass).c_str(), 1, nullptr);
    // As a signed int this group is -2147483647, one above the smallest value, which keeps the
    // chooser ahead of records with ordinary group numbers once SortRows has run.
    chooser->layoutOrder = kChooserGroup;
    chooser->layoutSubOrder = 0;
    chooser->event.SetHandler(this, event_selector(CSHWListView::OnClassChooserClicked), nullptr);
    chooser->Build();
    classChooser = chooser;
    AddNode(chooser);
    SortRows();
    Relayout(0);
    ScrollToBeginning(false);
}

bool CSHWListView::OnClassChooserClicked(int id, void* p1, void*, void*) {
    if (id != CLCClickList::kEventRowTapped)
        return false;
    // Only a p1 of 0, the chooser's single item, opens the menu; other values count as handled.
    if (reinterpret_cast<intptr_t>(p1) != 0)
        return true;
    CLabelSelect* menu = CLabelSelect::create();
    // Labels are added in the order of classIds, which OnClassChosen relies on to turn the
    // selected index back into a class id.
    for (int id : classIds)
        menu->AddLabel(GroupCode(id).c_str(), id);
    menu->SetHandlerRetained(this, event_selector(CSHWListView::OnClassChosen), nullptr);
    menu->Show(classChooser, kMenuFill, 255);
    return true;
}

bool CSHWListView::OnClassChosen(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    if (id != CNodeSelect::kChosen || menu == nullptr)
        return true;
    const int index = menu->GetSelectedIndex();
    // A menu without a selection, or an index past the classes, changes nothing.
    if (index >= 0 && index < static_cast<int>(classIds.size()))
        ChooseClass(classIds[index]);
    return true;
}

void CSHWListView::ChooseClass(int chosen) {
    // Choosing the class already shown keeps the loaded pages and sends no request.
    if (chosen == selectedClass)
        return;
    selectedClass = chosen;
    if (classChooser != nullptr) {
        classChooser->SetItemText(0, GroupCode(selectedClass).c_str());
        classChooser->Build();
        Relayout(0);
    }
    // Must come after selectedClass is set, since the new page 1 request takes its class from
    // there.
    RestartFirstPage();
}

// A filter of 0 means unset and adds no parameter. With selectedClass 12, classId 5 and the rest
// unset, page 2 ends in "&class_id=12": a class from the chooser wins over the one given to Init.
std::string CSHWListView::PageUrl(int page) const {
    std::string url = "/hw2/list_check.ashx?page=" + std::to_string(page) + "&page_size=" + std::to_string(kPageSize);
    if (delayed)
        url += "&delay=1";
    if (userId != 0)
        url += "&user_id=" + std::to_string(userId);
    const int shownClass = selectedClass != 0 ? selectedClass : classId;
    if (shownClass != 0)
        url += "&class_id=" + std::to_string(shownClass);
    if (schoolId != 0)
        url += "&school_id=" + std::to_string(schoolId);
    return url;
}

// Gives null when the summary can't be parsed. The list's delayed flag goes along, so a record
// learns which kind of list it came from.
CHWInfo* CSHWListView::NewRecordFrom(vqJson* element) {
    CSHWInfo* record = CSHWInfo::create();
    return record->ParseSummary(element, delayed) ? record : nullptr;
}

bool CSHWListView::IsSameHomework(CHWInfo* held, CHWInfo* record) const {
    // Ids that differ only in letter case are the same homework.
    return strcasecmp(held->hw_id.c_str(), record->hw_id.c_str()) == 0;
}

bool CSHWListView::AddRecordRows(CHWInfo* record) {
    return static_cast<CSHWInfo*>(record)->AddToList(this);
}

CCObject* CSHWListView::RecordOfRow(CCNode* row) {
    // The cast is checked, so a row carrying no homework record yields null rather than a wrong
    // pointer.
    return row ? dynamic_cast<CSHWInfo*>(row->getUserObject()) : nullptr;
}

void CSHWListView::OpenRecord(CCObject* record) {
    auto* opened = static_cast<CSHWInfo*>(record);
    // Cleared before opening, so that onEnter reacts only to a removal made during this visit.
    opened->removed = false;
    OpenHomework(this, opened);
}

void CSHWListView::onEnter() {
    CHWPageListView::onEnter();
    auto* opened = dynamic_cast<CSHWInfo*>(OpenedRecord());
    // The list may have been reloaded since the record was opened, so it is removed only if
    // records still holds it. Its rows are found by the record and therefore go first.
    if (opened != nullptr && opened->removed && records->containsObject(opened)) {
        RemoveNodesByUserData(opened);
        records->removeObject(opened);
        Relayout(0);
    }
    SetOpenedRecord(nullptr);
}

// Shows the record at once when hwRecvRange is 2 and its first class statistics are filled;
// otherwise it fetches the detail first. True means the view was pushed or the request started,
// false that neither happened.
bool CSHWListView::OpenHomework(CSHWListView* list, CSHWInfo* record) {
    if (record->hwRecvRange == 2 && record->classStats[0]->count() > 0)
        return ShowHomework(record);
    CVQHttpClient* client = vqApp::GetApiClient();
    // BeginOpening stands last in the condition, so a missing client or list never leaves a record
    // marked as being opened.
    if (client == nullptr || list == nullptr || !list->BeginOpening(record))
        return false;
    std::string url = "/hw2/list_view_hw.ashx?hw_id=" + vq_url_encode_component(record->hw_id) + "&tag_data=7";
    if (record->delayed)
        url += "&delay=1";
    // The record's pointer travels with the request and identifies the reply. If the request can't
    // start, the mark is taken back so that the next tap can open something.
    if (!client->Request(url.c_str(), list, httpresponse_selector(CSHWListView::OnHomeworkDetailReply), record)) {
        list->EndOpening();
        return false;
    }
    list->pendingRequests = 1;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

void CSHWListView::OnHomeworkDetailReply(int status, vqHttpResponse* response, void* record) {
    // The pointer is compared before it is used as a record, so a reply for an opening that has
    // ended is dropped without touching it.
    if (!IsOpening(record))
        return;
    auto* opened = static_cast<CSHWInfo*>(record);
    // Held across EndOpening, parsing and showing, so the record outlives the list's own interest
    // in it.
    opened->retain();
    EndOpening();
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    if (reply != nullptr && opened->ParseDetail(reply, true))
        ShowHomework(opened);
    opened->release();
}

bool CSHWListView::ShowHomework(CSHWInfo* record) {
    record->SelectClass(0);
    // The record is handed over through a global parameter that exists only during Push, so the
    // pushed screen has to pick it up before Push returns.
    SetGlobalParam("HomeWorkInfo", record);
    const bool pushed = HWV1Screens::Push(HWV1Screens::Get().teacherView);
    RemoveGlobalParam("HomeWorkInfo");
    return pushed;
}
