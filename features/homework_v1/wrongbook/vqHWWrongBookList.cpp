/*
 * Runs a paged list whose requests, replies and rows are kept in step by one load object. LoadPage
 * posts the picker's and the book's fields with a ticket, and OnPageLoaded lets the load object
 * judge that ticket before it touches the list. A first page then empties the list and rebuilds
 * the header, while a later page is appended by ParsePage. Entering the stage for the first time,
 * a picker change and the pull events all end in LoadPage, which does nothing while a load is
 * running.
 */
#include "features/homework_v1/wrongbook/vqHWWrongBookList.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

template <class T>
int Compare(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Row id, then order; keys are compared, never subtracted.
int CompareRowKeys(CCNode** a, CCNode** b) {
    auto* left = dynamic_cast<CLCBase*>(*a);
    auto* right = dynamic_cast<CLCBase*>(*b);
    // Cells that are not a CLCBase have no keys and go last: with only the left one null this
    // compares true with false and gives 1. Two such cells count as equal.
    if (left == nullptr || right == nullptr)
        return Compare(left == nullptr, right == nullptr);
    if (int row = Compare(left->layoutOrder, right->layoutOrder))
        return row;
    return Compare(left->layoutSubOrder, right->layoutSubOrder);
}

// The ticket of a load travels as the request's user data; its low bit says whether it is page 1.
const ccColor3B kMenuColour = {3, 157, 149};
const ccColor3B kMenuBackground = {15, 132, 126};

}  // namespace

vqHWWrongBookList::vqHWWrongBookList() : records(CCArray::create()) {
    records->retain();
}

vqHWWrongBookList::~vqHWWrongBookList() {
    // Requests are posted with this list as their target, so they are cancelled before its members
    // go.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(picker);
    records->release();
}

bool vqHWWrongBookList::SetUpView(const CCSize& viewSize, bool pages) {
    paging = pages;
    if (m_viewReady)
        return true;
    // Two design units rounded down to whole pixels, but at least one: a scale of 1.6 gives 3, a
    // scale of 0.4 gives 0 and is raised to 1.
    const float spacing = std::max(1.0f, std::floor(2 * GetScreenStateServices().GetDesignScale()));
    if (!InitWithViewSize(viewSize, kDirectionVertical, spacing))
        return false;
    // Set only after the view was made, so a call that failed can be repeated.
    m_viewReady = true;
    SetHandler(this, event_selector(vqHWWrongBookList::OnListEvent), nullptr);
    EnableShowPrev(paging);
    EnableShowNext(paging);
    return true;
}

void vqHWWrongBookList::Restart() {
    vqApp::CancelRequestsOf(this);
    // Cancelling alone is not enough: LoadPage returns at once while the load object still says it
    // is loading.
    load.GiveUp();
    RemoveAllCells();
}

void vqHWWrongBookList::RefreshTextMetrics() {
    designScale = GetScreenStateServices().GetDesignScale();
    fontSize = 35 * designScale;
}

// The order matters. The counter returns to 0 so that the next NextRowId gives 1, just below the
// header row, and the text sizes are refreshed before BuildHeader because a picker made there
// takes fontSize. The result is that of the base class alone.
bool vqHWWrongBookList::RemoveAllCells() {
    const bool removed = CListView::RemoveAllCells();
    records->removeAllObjects();
    rowCounter = 0;
    RefreshTextMetrics();
    BuildHeader();
    SortAndLayout();
    return removed;
}

void vqHWWrongBookList::SortAndLayout() {
    SortCells(&CompareRowKeys);
    Relayout(0);
}

void vqHWWrongBookList::AddHeaderControl(CLCBase* control, int order) {
    if (control == nullptr)
        return;
    // Row 0 sorts above the record rows, whose ids start at 1. The control is appended at the end,
    // so it reaches its place only with the next SortAndLayout.
    control->SetLayoutOrder(kHeaderRow, order, 0);
    control->Build();
    AddNode(control, -1);
}

void vqHWWrongBookList::AddPicker(const char* key, int order) {
    // Only the first call creates the picker, so its key and font size stay those of that call.
    // The extra reference keeps the picker and its selection alive when RemoveAllCells takes it
    // out of the list with the other cells.
    if (picker == nullptr) {
        picker = CLCSelectKPBase::CreateForSelect(key, -1, fontSize);
        if (picker == nullptr)
            return;
        picker->retain();
        picker->event.SetHandler(this, event_selector(vqHWWrongBookList::OnPickerChanged), nullptr);
    }
    AddHeaderControl(picker, order);
}

void vqHWWrongBookList::AddPickerFields(vqHttpParams& params) const {
    if (picker == nullptr)
        return;
    const bool node = NodeFieldNames();
    const std::pair<const char*, int> fields[] = {{"course", picker->courseId},
                                                  {"book_version", picker->versionId},
                                                  {node ? "node_vol" : "vol", picker->volumeId},
                                                  {node ? "node_unit" : "unit", picker->chapterId},
                                                  {node ? "node_section" : "section", picker->sectionId}};
    // Negative ids are left out but zero is sent: courseId 2 with versionId -1 sends course=2 and
    // no book_version.
    for (const auto& [name, value] : fields)
        if (value >= 0)
            params.addInt(name, value);
}

void vqHWWrongBookList::LoadPage(bool firstPage) {
    if (load.IsLoading() || !HasOwner())
        return;
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (client == nullptr)
        return;
    StopBounce();
    // Must come before the path is built, which asks for pagesLoaded + 1: 0 gives page 1, and
    // after two applied pages the next request is for page 3.
    if (firstPage)
        pagesLoaded = 0;
    vqHttpParams params;
    AddPickerFields(params);
    AddBookFields(params);
    // When the post is refused, Started is not called, so the list does not count as loading.
    if (!client->PostForm(PagePath(pagesLoaded + 1).c_str(), this,
                          httpresponse_selector(vqHWWrongBookList::OnPageLoaded), load.Ticket(firstPage),
                          true, &params))
        return;
    // A list that already shows rows keeps them in view while the next page comes.
    load.Started(getParent() != nullptr && isVisible() && records->count() == 0);
}

void vqHWWrongBookList::ReloadFirstPage() {
    vqApp::CancelRequestsOf(this);
    // Given up before LoadPage, which would otherwise refuse to start while the old load is on its
    // way.
    load.GiveUp();
    LoadPage(true);
}

void vqHWWrongBookList::OnPageLoaded(int status, vqHttpResponse* response, void* loadTicket) {
    bool firstPage = false;
    // Comes before the reply is checked, so a load is over even when its answer is an error. A
    // ticket the load object does not accept changes nothing here. The call also tells whether the
    // ticket was for page 1.
    if (!load.Finished(loadTicket, &firstPage))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    // A refused reply ends here, before any row is removed or the page is counted.
    if (reply == nullptr)
        return;
    // The old rows go only now that page 1 has arrived, so they stay in view during a reload.
    if (firstPage)
        RemoveAllCells();
    // A page without rows turns the next-page pull off; it is still counted below.
    const bool added = ParsePage(reply);
    if (paging)
        EnableShowNext(added);
    ++pagesLoaded;
}

void vqHWWrongBookList::onEnter() {
    CListView::onEnter();
    // onEnter runs again whenever the list returns to the stage, for example after a screen above
    // it was popped; the flag keeps the rows and the position then.
    if (!loadedOnce) {
        loadedOnce = true;
        ReloadFirstPage();
    }
}

bool vqHWWrongBookList::OnPickerChanged(int id, void*, void*, void*) {
    if (id < kPickerFirstEvent || id > kPickerLastEvent)
        return false;
    ReloadFirstPage();
    return true;
}

bool vqHWWrongBookList::OnListEvent(int id, void*, void*, void*) {
    if (!paging)
        return false;
    if (id == kShowPrev)
        LoadPage(true);
    else if (id == kShowNext)
        LoadPage(false);
    else
        return false;
    return true;
}

void vqHWWrongBookList::ShowMenu(const std::vector<std::pair<std::string, int>>& entries, CCNode* anchor) {
    CLabelSelect* menu = entries.empty() ? nullptr : CLabelSelect::create();
    if (menu == nullptr)
        return;
    // The values run parallel to the menu's labels, so a value is stored only when its label was
    // added. If the second of the values 0, 7 and 30 is refused, the vector holds 0 and 30, and
    // index 1 still means 30.
    m_menuValues.clear();
    for (const auto& [text, value] : entries)
        if (menu->AddLabel(text.c_str(), value))
            m_menuValues.push_back(value);
    menu->labelColor = kMenuColour;
    menu->SetHandlerRetained(this, event_selector(vqHWWrongBookList::OnMenuEvent), menu);
    menu->Show(anchor ? anchor : this, kMenuBackground, 255);
}

bool vqHWWrongBookList::OnMenuEvent(int id, void* p1, void*, void*) {
    if (id != CNodeSelect::kChosen || p1 == nullptr)
        return true;
    const int index = static_cast<CLabelSelect*>(p1)->GetSelectedIndex();
    // The range check covers a menu without a selection as well as an index beyond the stored
    // values.
    if (index >= 0 && index < static_cast<int>(m_menuValues.size()))
        OnMenuChosen(m_menuValues[static_cast<size_t>(index)]);
    return true;
}
