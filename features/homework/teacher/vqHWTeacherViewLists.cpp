// The three paged lists of the teacher's view: published, class (open and closed sections) and managed.
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "features/homework/teacher/vqHWTeacherHomework.h"
#include "features/homework/teacher/vqHWTeacherView.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kShadeColor = {141, 141, 146};
constexpr int kShadeOpacity = 80;
constexpr int kTypePanelOpacity = 100;
// The gap heights are in design units; Scaled turns them into those of the screen.
constexpr int kClassGap = 20;
constexpr int kHomeworkGap = 32;
constexpr int kClosingGap = 20;

template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

// A reply's ticket: the list kind, the section (class list), the page and the load number in one value.
struct Ticket {
    int kind;
    bool open;
    int page;
    int load;
};
// Kind fills bits 0 to 2, the open flag bit 3, the page bits 4 to 23, and the load number starts
// at bit 24. So a kind must stay below 8 and a page below 1048576.
constexpr int kKindBits = 3;
constexpr int kPageBits = 20;

// The ticket travels inside the request's user data pointer, so nothing has to be allocated or
// freed for it. Kind 1, open, page 2 and load 3 give 50331648 + 32 + 8 + 1 = 50331689.
void* Pack(const Ticket& t) {
    const uintptr_t value = (static_cast<uintptr_t>(static_cast<uint32_t>(t.load)) << (kKindBits + 1 + kPageBits)) |
                            ((static_cast<uintptr_t>(t.page) & ((1u << kPageBits) - 1)) << (kKindBits + 1)) |
                            (static_cast<uintptr_t>(t.open ? 1 : 0) << kKindBits) |
                            (static_cast<uintptr_t>(t.kind) & ((1u << kKindBits) - 1));
    return reinterpret_cast<void*>(value);
}

// Reads the fields from the places where Pack put them, so the two must change together.
Ticket Unpack(void* ticket) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(ticket);
    return {static_cast<int>(value & ((1u << kKindBits) - 1)), ((value >> kKindBits) & 1) != 0,
            static_cast<int>((value >> (kKindBits + 1)) & ((1u << kPageBits) - 1)),
            static_cast<int>(static_cast<uint32_t>(value >> (kKindBits + 1 + kPageBits)))};
}

vqHWItem* ItemOf(vqListViewCellNodeData* data) {
    return data ? dynamic_cast<vqHWItem*>(data->GetObject()) : nullptr;
}

// A retained template taken out of its layout; null when missing.
CLCBase* Keep(CLCBase* parent, const char* name) {
    CLCBase* control = CLCBase::TakeOut(Find<CLCBase>(parent, name));
    if (control)
        control->setPosition(CCPointZero);
    return control;
}

// Drops the fraction: 20 at scale 1.5 is 30, at scale 1.33 it's 26.
int Scaled(int height) {
    return static_cast<int>(static_cast<float>(height) * GetScreenStateServices().GetDesignScale());
}

}  // namespace

// Makes the list on first use, so callers needn't test for null; GetList just looks and can return
// null.
vqHWTeacherList* vqHWTeacherView::ListOf(int kind) {
    std::unique_ptr<vqHWTeacherList>& list = lists[kind];
    if (!list)
        list = std::make_unique<vqHWTeacherList>(kind);
    return list.get();
}

const vqHWTeacherList* vqHWTeacherView::GetList(int kind) const {
    auto found = lists.find(kind);
    return found == lists.end() ? nullptr : found->second.get();
}

// Building a list page.

bool vqHWTeacherView::InitListPage(int kind, int index) {
    // Each page loads its own copy of the layout and takes its list out of it, while most
    // templates are kept from an earlier copy if there was one.
    auto* tree = CLCBase::AsControl(LoadLayoutControlTree(kListLayout));
    auto* page = Find<CLCListView>(tree, "ListView_22");
    if (!page || !page->listView || !KeepListTemplates(tree, page)) {
        CCLog("teacher homework: %s lacks its page or rows", kListLayout);
        return false;
    }
    // Holds the page between leaving its tree and PlacePage; autorelease gives the reference back
    // later.
    page->retain();
    page->removeFromParentAndCleanup(false);
    page->autorelease();
    CListView* list = page->listView;
    list->spacing = 0;
    // Paging at the bottom starts with the first full page: an empty list would ask for page 2 at once.
    list->EnableShowPrev(true);
    list->SetDelegate(this);
    // The kind comes back as user data in OnListEvent and tells which list to load.
    page->event.SetHandler(this, event_selector(vqHWTeacherView::OnListEvent), reinterpret_cast<void*>(static_cast<intptr_t>(kind)));
    page->SetViewSize(pagesView->getViewSize());
    PlacePage(page, index);
    // The header panel is cloned here before it's removed from the page below. The removal runs
    // for each kind, or the layout's sample would stay in the list.
    if (kind == kClassTab && !openHeader) {
        if (CLCBase* sectionHeader = Find<CLCBase>(page, "Panel_85"))
            KeepSectionHeaders(sectionHeader);
    }
    if (CCNode* sectionHeader = page->FindByName("Panel_85"))
        sectionHeader->removeFromParent();
    pages[kind] = page;
    list->Reload();
    return true;
}

// Runs for each list page. The first page's templates are kept and later pages throw theirs away,
// except for typePanel, which is replaced by the newest.
bool vqHWTeacherView::KeepListTemplates(CLCBase* tree, CLCListView* page) {
    // Keep returned the panel with a reference, which is given back before the next one takes its
    // place.
    if (typePanel)
        typePanel->release();
    typePanel = Keep(tree, "Panel_12");
    if (typePanel) {
        auto* shade = CLCLayout::create();
        shade->InitWithSize(tree->getContentSize(), CCPointZero, kShadeColor);
        shade->setOpacity(kTypePanelOpacity);
        typePanel->addChild(shade, -1);
    }
    if (!listHeader) {
        listHeader = Keep(page, "Panel_16");
        // Panel_20 and Button_154 show just outside manager mode and when the session reports old
        // homework.
        const bool earlier = !managerMode && GetSessionDataServices().IsOldHomework();
        for (const char* name : {"Panel_20", "Button_154"}) {
            if (CLCBase* part = Find<CLCBase>(listHeader, name))
                part->setVisible(earlier);
        }
        if (auto* button = Find<CLCBase>(listHeader, "Button_154"))
            button->event.SetHandler(this, event_selector(vqHWTeacherView::OnButtonEvent), reinterpret_cast<void*>(static_cast<intptr_t>(kEarlierButton)));
    } else if (CCNode* spare = page->FindByName("Panel_16")) {
        spare->removeFromParent();
    }
    if (!filterPanel)
        KeepFilterPanel(tree);
    // One pointer stands for the whole group, because the six templates are kept together.
    if (!endTemplate) {
        endTemplate = Keep(page, "Panel_85_0");
        emptyTemplate = Keep(page, "Panel_19");
        homeworkTemplate = Keep(page, "Panel_18_1_3_0");
        classTemplate = Keep(page, "Panel_18_1");
        readTemplate = Keep(page, "Panel_18_1_3_4");
        submittedTemplate = Keep(page, "Panel_18_1_3_4_5");
    }
    // Clears what is left of the sample rows. It must follow the Keep calls above, or the
    // templates would be thrown away too.
    for (const char* name : {"Panel_85_0", "Panel_19", "Panel_169_0", "Panel_169", "Panel_18_1_3_0", "Panel_18_1",
                             "Panel_18_1_3_4", "Panel_18_1_3_4_5"}) {
        if (CCNode* spare = page->FindByName(name))
            spare->removeFromParent();
    }
    // Asked once, whatever the number of pages, and after KeepFilterPanel, because the reply is
    // shown through the templates kept there.
    if (headTeacher && !filterRequested) {
        filterRequested = true;
        vqHWTeacherRequests::RequestClassFilter(this, httpresponse_selector(vqHWTeacherView::OnClassFilterReply));
    }
    // Without these the page can't show its rows, and InitListPage gives up. typePanel and the
    // filter panel aren't required.
    return listHeader && endTemplate && emptyTemplate && homeworkTemplate && classTemplate && readTemplate &&
           submittedTemplate;
}

// Makes two headers from one panel: the open one keeps the expand area, the closed one the filter
// area. If either clone fails, neither is stored.
void vqHWTeacherView::KeepSectionHeaders(CLCBase* sectionHeader) {
    CLCBase* open = CLCBase::Clone(sectionHeader);
    CLCBase* closed = CLCBase::Clone(sectionHeader);
    if (!open || !closed)
        return;
    if (CCNode* filter = open->FindByName("Panel_60"))
        filter->removeFromParent();
    if (auto* expand = Find<CLCBase>(open, "Panel_59")) {
        expand->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(kTouchExpand)));
        open->AddTouchNode(expand, this, touchnode_selector(vqHWTeacherView::OnRowTouched), false);
    }
    if (auto* check = Find<CLCCheckButton>(open, "CheckBox_25")) {
        // The check mark just shows the state; the tap is handled by Panel_59.
        check->setTouchEnabled(false);
        check->SetChecked(expanded);
    }
    if (CLCBase* mark = Find<CLCBase>(open, "Image_32"))
        mark->setVisible(false);
    auto* shade = CLCLayout::create();
    shade->InitWithSize(open->getContentSize(), CCPointZero, kShadeColor);
    shade->setOpacity(kShadeOpacity);
    // Order 10 lays the shade over the header's controls; ShowOpenHeaderState shows or hides it
    // through openShade.
    open->addChild(shade, 10);
    openShade = shade;
    open->setUserObject(shade);
    if (CCNode* expand = closed->FindByName("Panel_59"))
        expand->removeFromParent();
    if (CLCBase* mark = Find<CLCBase>(closed, "Image_33"))
        mark->setVisible(false);
    if (auto* filter = Find<CLCBase>(closed, "Panel_60")) {
        filter->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(kTouchFilter)));
        closed->AddTouchNode(filter, this, touchnode_selector(vqHWTeacherView::OnRowTouched), false);
    }
    closed->setZOrder(kClosedHeaderKey);
    if (auto* title = Find<CLCText>(closed, "Label_19_0_0_0"))
        title->SetText(GetRscString("@hw_txt_close", ""));
    // The view holds its own references, because MakeSectionHeader takes these nodes out of old
    // cells and hands them to new ones.
    open->retain();
    closed->retain();
    openHeader = open;
    closedHeader = closed;
}

// Loading.

void vqHWTeacherView::LoadList(int kind) {
    vqHWTeacherList* list = ListOf(kind);
    list->StartLoad();
    if (kind == kClassTab) {
        RequestList(kind, true);
        RequestList(kind, false);
        return;
    }
    ShowTypeFilter(typeFilter);
    RequestList(kind, false);
}

void vqHWTeacherView::RequestList(int kind, bool open) {
    vqHWTeacherList* list = ListOf(kind);
    list->requestedPage = list->pageNumber;
    std::string path;
    if (kind == kPublishedTab)
        path = vqHWTeacherRequests::PublishedListPath(list->pageNumber, typeFilter);
    else if (kind == kManagedTab)
        path = vqHWTeacherRequests::ManagedListPath(teacherId, schoolId, list->pageNumber, typeFilter);
    else
        path = vqHWTeacherRequests::ClassListPath(open, open ? 1 : list->pageNumber, AppliedFilter());
    // The ticket brings the kind, section, page and load back to OnListReply, since the list may
    // have moved on by then.
    vqHWTeacherRequests::Get(path, this, httpresponse_selector(vqHWTeacherView::OnListReply),
                             Pack({kind, open, list->pageNumber, list->load()}));
}

bool vqHWTeacherView::OnListEvent(int id, void* node, void*, void* userData) {
    const int kind = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    switch (id) {
        // Loads the list afresh; the class tab goes through LoadList because it needs both
        // sections.
        case CListView::kShowPrev:
            if (kind == kClassTab) {
                LoadList(kind);
            } else {
                ListOf(kind)->StartLoad();
                RequestList(kind, false);
            }
            return true;
        case CListView::kShowNext:
            // Raised before the request, which reads it. If the reply fails, MergeListPage lowers
            // it again.
            ++ListOf(kind)->pageNumber;
            RequestList(kind, false);
            return true;
        case CListView::kOwnerTap: {
            auto* item = node ? dynamic_cast<vqHWItem*>(static_cast<CCNode*>(node)->getUserObject()) : nullptr;
            // A tap on the share button is the button's, not the row's.
            if (IsSharePressed(static_cast<CCNode*>(node)))
                return true;
            if (item && item->kind == kClassRow)
                OnClassRowClicked(item);
            else if (item && item->kind == kStatisticsRow)
                OnStatisticsRowClicked(item->classId);
            return item != nullptr;
        }
        default:
            return false;
    }
}

void vqHWTeacherView::OnListReply(int status, vqHttpResponse* response, void* userData) {
    const Ticket ticket = Unpack(userData);
    // A reply of an earlier load would bring homework of another kind or filter.
    if (!GetPage(ticket.kind) || !ListOf(ticket.kind)->IsCurrent(ticket.load))
        return;
    MergeListPage(ticket.kind, ticket.open, ticket.page,
                  CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0));
}

// Puts one reply into the list and its rows, then settles the end mark, further paging and the
// scroll position. Old rows stay until a good reply arrives, so a failed refresh doesn't empty the
// page.
void vqHWTeacherView::MergeListPage(int kind, bool open, int pageNumber, vqJson* reply) {
    vqHWTeacherList* list = ListOf(kind);
    CLCListView* page = GetPage(kind);
    if (!page)
        return;
    CListView* rows = page->listView;
    // Paging follows the published, managed and closed lists; the open section comes whole.
    const bool pages = kind != kClassTab || !open;
    if (!reply) {
        if (pages && pageNumber > 1 && list->pageNumber >= pageNumber) {
            // If page 3 fails, pageNumber goes back from 3 to 2 and paging is allowed again, so
            // the next request asks for page 3 once more.
            list->pageNumber = pageNumber - 1;
            rows->EnableShowNext(true);
        }
        rows->ReloadKeepPosition();
        return;
    }
    ++list->replies;
    // Clearing waits for a good reply. On the class tab the second reply must add to the rows of
    // the first, not clear them.
    if (list->TakeReset())
        ResetRows(*list, page);
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    const int count = elements ? static_cast<int>(elements->size()) : 0;
    if (count > 0) {
        if (pages) {
            // Fewer elements than a page holds mean that nothing follows, so the end mark goes in
            // and paging stops. When the last page is exactly full, the next reply is empty and
            // the branch below ends the list.
            if (count < vqHWTeacherRequests::kPageSize)
                AddPlaceholder(page, kEndRow);
            rows->EnableShowNext(count >= vqHWTeacherRequests::kPageSize);
        }
        list->Append(*elements);
        ShowNewHomework(*list, page);
    } else {
        if (pages)
            rows->EnableShowNext(false);
        // An empty closed section or later page gets the end mark; -1 adds none for the open
        // section. An empty first page on another tab gets the empty mark, if the list holds no
        // homework.
        if (kind == kClassTab || pageNumber != 1)
            AddPlaceholder(page, pages ? kEndRow : -1);
        else if (list->empty())
            AddPlaceholder(page, kEmptyRow);
    }
    // Waits for both sections, because open homework arriving later would push the closed header
    // away. Otherwise a first page starts at the top, and a later one keeps the reader's place.
    if (kind == kClassTab && scrollPending && list->replies >= 2) {
        scrollPending = false;
        ScrollToClosedHeader(page);
    } else if (pageNumber == 1) {
        rows->Reload();
        rows->ScrollToBeginning(false);
    } else {
        rows->ReloadKeepPosition();
    }
}

// Lays the fixed rows of a fresh list. Their keys, not the order of these calls, set their places.
void vqHWTeacherView::ResetRows(vqHWTeacherList& list, CLCListView* page) {
    page->listView->RemoveAllCells();
    if (list.kind() == kClassTab) {
        AddRow(page, kSectionHeader, kOpenHeaderKey, 0, true)->flag = true;
        AddRow(page, kSectionHeader, kClosedHeaderKey, 0, true)->flag = false;
        return;
    }
    AddRow(page, kListHeader, kHeaderKey, 0, true);
    AddGapCell(page, kSeparatorKey, 0, 0, true, true);
}

void vqHWTeacherView::ShowNewHomework(vqHWTeacherList& list, CLCListView* page) {
    if (list.empty() && list.kind() != kClassTab)
        AddPlaceholder(page, kEmptyRow);
    for (vqHWTeacherHomework* homework : list.TakeUnshown())
        AddHomeworkCells(list, page, homework);
    // The header's shade depends on whether open homework has rows, which may just have changed.
    if (list.kind() == kClassTab)
        ShowOpenHeaderState();
}

bool vqHWTeacherView::AddHomeworkCells(vqHWTeacherList& list, CLCListView* page, vqHWTeacherHomework* homework) {
    vqJson* json = homework->json();
    // expire_time is converted before it's compared with the clock. A deadline equal to now counts
    // as closed.
    const int64_t deadline = vq_sub_local_offset(json->getInt64("expire_time", 0));
    const bool open = deadline > vq_now();
    // The key becomes the index of each row of this homework. Open homework must get one between
    // kOpenHeaderKey and kClosedHeaderKey, because HasOpenHomework and OnExpandClicked know it by
    // that range.
    const int key = list.TakeKey(open);
    homework->key = key;
    // Open homework on the class tab can be folded away. Its rows are then added hidden, so
    // unfolding needs no new request.
    const bool visible = list.kind() != kClassTab || expanded || !open;
    vqHWItem* row = AddRow(page, kHomeworkRow, key, 0, visible);
    row->homework = homework;
    row->SetObject(homework);
    row->flag = open;
    std::vector<vqJsonNode*>* classes = json->getArray("classarray");
    // The homework row has subIndex 0. With two classes, their rows take 1 and 3 and the gaps
    // after them 2 and 4; then the wider gap takes 5 and the closing separator 6.
    int sub = 1;
    for (size_t i = 0; classes && i < classes->size(); ++i) {
        vqJson* entry = (*classes)[i] ? (*classes)[i]->getObject() : nullptr;
        if (!entry)
            continue;
        vqHWItem* classRow = AddRow(page, kClassRow, key, sub, visible);
        classRow->homework = homework;
        classRow->SetObject(homework);
        classRow->flag = open;
        classRow->classId = entry->getInt("class_id", 0);
        AddGapCell(page, key, sub + 1, Scaled(kClassGap), false, visible);
        sub += 2;
    }
    AddGapCell(page, key, sub, Scaled(kHomeworkGap), false, visible);
    AddGapCell(page, key, sub + 1, Scaled(kClosingGap), true, visible);
    return true;
}

// Rows go in at their place in the order of CompareCellData, after the rows equal to them: no list is sorted
// again as pages come, so merging a page costs the same however many came before.
vqHWItem* vqHWTeacherView::AddRow(CLCListView* page, int kind, int index, int subIndex, bool visible) {
    vqHWItem* item = vqHWItem::create(kind, nullptr);
    item->index = index;
    item->subIndex = subIndex;
    vqListViewCellNodeData* data = vqListViewCellNodeData::createWithObject(item);
    data->SetVisible(visible ? 1 : 0);
    CListView* rows = page->listView;
    // Binary search for the first cell that sorts after the new one; the cells must already be in
    // order. With indexes 1, 2, 2, 4 and a new 2, middle 2 moves low to 3, middle 3 moves high to
    // 3, and the row goes in at 3.
    int low = 0;
    int high = rows->GetCellCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CompareCellData(rows->GetCellAt(middle)->GetData(), data) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    rows->InsertCell(low, data, -1);
    return item;
}

void vqHWTeacherView::AddGapCell(CLCListView* page, int index, int subIndex, int height, bool separator,
                                 bool visible) {
    vqHWItem* gap = AddRow(page, kGap, index, subIndex, visible);
    gap->height = height;
    gap->flag2 = separator;
}

void vqHWTeacherView::AddPlaceholder(CLCListView* page, int kind) {
    if (kind < 0)
        return;
    CListView* rows = page->listView;
    // A list holds one mark at most: the same kind is kept and another is replaced, so the search
    // can stop at the first hit.
    for (int i = 0; i < rows->GetCellCount(); ++i) {
        vqHWItem* item = ItemOf(rows->GetCellAt(i)->GetData());
        if (item && (item->kind == kEmptyRow || item->kind == kEndRow)) {
            if (item->kind == kind)
                return;
            // The end of a list replaces its empty mark once homework came.
            rows->RemoveCell(rows->GetCellAt(i)->GetData());
            break;
        }
    }
    AddRow(page, kind, kPlaceholderKey, 0, true);
}

bool vqHWTeacherView::HasOpenHomework(CLCListView* page) const {
    // Goes by the key range and not by visibility, so homework that is folded away counts too.
    CListView* rows = page ? page->listView : nullptr;
    for (int i = 0; rows && i < rows->GetCellCount(); ++i) {
        vqHWItem* item = ItemOf(rows->GetCellAt(i)->GetData());
        if (item && item->index > kOpenHeaderKey && item->index < kClosedHeaderKey)
            return true;
    }
    return false;
}

void vqHWTeacherView::ShowOpenHeaderState() {
    if (!openHeader)
        return;
    if (auto* check = Find<CLCCheckButton>(openHeader, "CheckBox_25"))
        check->SetChecked(expanded);
    if (auto* label = Find<CLCText>(openHeader, "Label_63"))
        label->SetText(GetRscString(expanded ? "@officialdoc_detail_hide" : "@officialdoc_detail_detail", ""));
    // The header is shaded while the section is folded, and also when it's unfolded but empty.
    if (openShade)
        openShade->setVisible(!expanded || !HasOpenHomework(GetPage(kClassTab)));
}

void vqHWTeacherView::ScrollToClosedHeader(CLCListView* page) {
    CListView* rows = page->listView;
    // The new rows must be loaded before one of them can be centred.
    rows->Reload();
    for (int i = 0; i < rows->GetCellCount(); ++i) {
        vqHWItem* item = ItemOf(rows->GetCellAt(i)->GetData());
        if (item && item->kind == kSectionHeader && !item->flag) {
            rows->CenterCell(rows->GetCellAt(i)->GetData());
            return;
        }
    }
}

void vqHWTeacherView::OnExpandClicked() {
    RecordHomeworkStat("hwstat_main_class_expand");
    expanded = !expanded;
    CLCListView* page = GetPage(kClassTab);
    // With no homework in the list there is nothing to unfold, so the class page is marked for
    // loading again.
    if (!page || ListOf(kClassTab)->empty()) {
        ShowOpenHeaderState();
        reloadFlags |= kReloadClass;
        ShowPage(PageIndexOfKind(kClassTab));
        return;
    }
    CListView* rows = page->listView;
    // Folding just changes visibility. The cells stay where they are, so the order that AddRow
    // relies on is untouched.
    for (int i = 0; i < rows->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = rows->GetCellAt(i)->GetData();
        vqHWItem* item = ItemOf(data);
        if (item && item->index > kOpenHeaderKey && item->index < kClosedHeaderKey)
            data->SetVisible(expanded ? 1 : 0);
    }
    ShowOpenHeaderState();
    rows->ReloadKeepPosition();
}

void vqHWTeacherView::RefreshChangedClassRows() {
    const int kind = GetCurrentKind();
    CLCListView* page = kind == kPublishedTab || kind == kClassTab || kind == kManagedTab ? GetPage(kind) : nullptr;
    CListView* rows = page ? page->listView : nullptr;
    for (int i = 0; rows && i < rows->GetCellCount(); ++i) {
        CListViewCellInfo* cell = rows->GetCellAt(i);
        vqHWItem* item = ItemOf(cell->GetData());
        // A cell without a node keeps its changed mark, since there is nothing to redraw yet.
        if (item && item->kind == kClassRow && item->changed && cell->GetNode())
            RefreshCellNode(cell->GetData(), cell->GetNode());
    }
}

void vqHWTeacherView::RemoveHomeworkRows(CLCListView* page, const std::string& homeworkId) {
    CListView* rows = page->listView;
    int key = -1;
    // Gap rows are given no homework, so the first pass finds the key through a row that has one,
    // and the second takes the rows with that key. An unknown id leaves -1, and nothing is
    // removed.
    for (int i = 0; i < rows->GetCellCount() && key < 0; ++i) {
        vqHWItem* item = ItemOf(rows->GetCellAt(i)->GetData());
        auto* homework = item ? dynamic_cast<vqHWTeacherHomework*>(item->homework) : nullptr;
        if (homework && homework->id() == homeworkId)
            key = item->index;
    }
    // Every row of one homework, its gaps too, shares the homework's key, which no other homework has.
    std::vector<vqListViewCellNodeData*> doomed;
    for (int i = 0; key >= 0 && i < rows->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = rows->GetCellAt(i)->GetData();
        vqHWItem* item = ItemOf(data);
        if (item && item->index == key && item->kind != kSectionHeader)
            doomed.push_back(data);
    }
    // Removed after the search, because removing cells inside that loop would shift the indexes it
    // walks over.
    for (vqListViewCellNodeData* data : doomed)
        rows->RemoveCell(data);
}
