/*
 * Runs the homework panel of a student or parent: a chooser when there are two or more children,
 * and a main panel with tabbed pages in a sideways scroll view. init takes row templates out of
 * the loaded layouts and builds the panels from them; onEnter then shows the chooser or the
 * homework page. A page asks the server when it is shown without data, and the reply becomes row
 * items from which the list has its nodes made. List requests carry a ticket of child, page and
 * load number, so a reply for an earlier child or load is dropped.
 */
#include "features/homework/student/vqHWStudentView.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/common/vqHomeworkWrongBookScreens.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/common/vqStudentObject.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkReplyName.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "features/homework/student/vqHWChildCell.h"
#include "features/homework/student/vqHWHomeworkCell.h"
#include "features/homework/student/vqHWStatisticsCell.h"
#include "features/homework/student/vqHWStudentRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqTouchLayerCore.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr ccColor3B kTabColor = {0, 0, 0};
constexpr ccColor3B kSelectedTabColor = {254, 101, 83};
constexpr ccColor3B kMainBackground = {240, 240, 246};
constexpr int kPanelTag = 1;
constexpr float kChooserSpacing = 6;

template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

// A control of a layout taken out of it where it stands, retained.
template <typename Control>
Control* TakeNamed(CLCBase* parent, const char* name) {
    // The caller owns the reference it gets: it must release or autorelease it, or keep it in a
    // field the destructor releases.
    return dynamic_cast<Control*>(CLCBase::TakeOut(Find<Control>(parent, name)));
}

// A ticket: the child's uid, the page and the load number in one user value.
constexpr int kTicketPageBits = 16;
constexpr uintptr_t kTicketMask = 0xffff;

// The uid lies above bit 32, which takes a 64-bit pointer; page and load number keep their low 16
// bits. Uid 5, page 2 and load 3 give 0x500020003.
uintptr_t Pack(int uid, int page, int load) {
    return (static_cast<uintptr_t>(static_cast<uint32_t>(uid)) << (2 * kTicketPageBits)) |
           ((static_cast<uintptr_t>(page) & kTicketMask) << kTicketPageBits) |
           (static_cast<uintptr_t>(load) & kTicketMask);
}

int UidOf(void* ticket) {
    // Narrowing through uint32_t undoes the widening in Pack, so a uid with its top bit set comes
    // back unchanged.
    return static_cast<int>(
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ticket) >> (2 * kTicketPageBits)));
}

int PageOf(void* ticket) {
    return static_cast<int>((reinterpret_cast<uintptr_t>(ticket) >> kTicketPageBits) & kTicketMask);
}

int LoadOf(void* ticket) {
    return static_cast<int>(reinterpret_cast<uintptr_t>(ticket) & kTicketMask);
}

}  // namespace

vqHWStudentView* vqHWStudentView::create(CLCBase* root, CCArray* children) {
    if (!root)
        return nullptr;
    auto* view = new vqHWStudentView(root, children);
    if (!view->init()) {
        // Destroys the half-built view; the destructor skips templates that were not taken yet.
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

vqHWStudentView::vqHWStudentView(CLCBase* layoutRoot, CCArray* list)
    : children(list), root(layoutRoot), records(CCArray::create()), statistics(CCArray::create()) {
    // CCArray::create returns autoreleased arrays, so without these retains they would be gone
    // after the current frame.
    records->retain();
    statistics->retain();
    // The first child is current from the start, so a lone child's homework can load without a
    // choice being made.
    if (children && children->count() > 0)
        currentChild = static_cast<vqStudentInfo*>(children->objectAtIndex(0));
}

vqHWStudentView::~vqHWStudentView() {
    // These were retained when taken out of their layouts. The chooser, the tab list and the
    // wrong-question page are autoreleased instead and live on through their parents.
    for (CLCBase* held : {static_cast<CLCBase*>(homeworkListTemplate), homeworkCellTemplate,
                          statisticsCellTemplate, earlierCell}) {
        if (held)
            held->release();
    }
    records->release();
    statistics->release();
}

bool vqHWStudentView::init() {
    const CCSize size = root->getContentSize();
    if (!CLCLayout::init() || !InitWithSize(size, CCPointZero, kMainBackground))
        return false;
    setOpacity(0);
    setTag(kPanelTag);
    pageWidth = size.width;
    // The order matters: BindTitleBar sets topOffset, which the later sizes subtract, and
    // MakeMainPanel makes the panel, scroll view and templates that MakeTabs and MakePages build
    // on.
    if (!BindTitleBar() || !MakeMainPanel() || !MakeTabs() || !MakePages())
        return false;
    // For fewer than two children no chooser is made, so code that uses it must test the count or
    // the pointer first.
    if (children && children->count() >= 2 && !MakeChooser())
        return false;
    return true;
}

bool vqHWStudentView::BindTitleBar() {
    CLCBase* titleBar = Find<CLCLayout>(root, "Panel_1");
    CLCBase* title = Find<CLCBase>(titleBar, "Image_2");
    auto* back = Find<CLCButton>(titleBar, "Button_back");
    if (!title || !back) {
        CCLog("homework list: the title bar lacks its widgets");
        return false;
    }
    // The panels below are as tall as the view less this height.
    topOffset = title->getContentSize().height;
    back->event.SetHandler(this, event_selector(vqHWStudentView::OnBackClicked), nullptr);
    return true;
}

bool vqHWStudentView::MakeChooser() {
    auto* tree = CLCBase::AsControl(LoadLayoutControlTree(kChildrenLayout));
    chooser = TakeNamed<CLCListView>(tree, "ListView_99");
    if (!chooser) {
        CCLog("homework list: %s lacks its list", kChildrenLayout);
        return false;
    }
    chooser->autorelease();
    // The layout's heading row goes, so that the list holds nothing but children.
    if (CCNode* header = chooser->FindByName("Panel_104"))
        header->removeFromParent();
    // Taken out of the list so that the sample does not show as a row itself; each child gets a
    // clone of it.
    CLCBase* cellTemplate = TakeNamed<CLCBase>(chooser, "Panel_104_0");
    if (!cellTemplate || !chooser->listView)
        return false;
    chooser->setPosition(CCPointZero);
    chooser->listView->spacing = kChooserSpacing * designScale;
    chooser->setOpacity(0);
    chooser->SetViewSize(CCSize(getContentSize().width, getContentSize().height - topOffset));
    chooser->event.SetHandler(this, event_selector(vqHWStudentView::OnChooserEvent), nullptr);
    addChild(chooser);
    // A row that fails ends the loop but not the method, so the template is still released below.
    bool filled = true;
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* child = static_cast<vqStudentInfo*>(children->objectAtIndex(i));
        CLCBase* cell = CLCBase::Clone(cellTemplate);
        if (!cell || !vqHWChildCell::Fill(cell, child)) {
            filled = false;
            break;
        }
        cell->setOpacity(255);
        cell->setColor({255, 255, 255});
        // OnChooserEvent reads the tapped child back from the row, while childCells finds the row
        // by uid when a new count arrives. If a uid came twice, the later row would get the
        // counts.
        cell->setUserObject(child);
        childCells[child->uid] = cell;
        chooser->AddItem(cell, -1);
    }
    cellTemplate->release();
    chooser->listView->Reload();
    return filled;
}

bool vqHWStudentView::MakeMainPanel() {
    mainPanel = CLCLayout::create();
    const CCSize size(getContentSize().width, getContentSize().height - topOffset);
    if (!mainPanel || !mainPanel->InitWithSize(size, CCPointZero, kMainBackground))
        return false;
    mainPanel->setOpacity(255);
    mainPanel->setTag(kPanelTag);
    addChild(mainPanel);
    // The list comes out of the layout first and then the row out of the list, so the clone
    // MakePages makes does not contain the sample row.
    homeworkListTemplate = TakeNamed<CLCListView>(root, "ListView_99");
    homeworkCellTemplate = TakeNamed<CLCBase>(homeworkListTemplate, "Panel_87");
    if (!homeworkListTemplate || !homeworkCellTemplate) {
        CCLog("homework list: the layout lacks the homework list or its row");
        return false;
    }
    const CCSize listSize = homeworkListTemplate->GetViewSize();
    pagesView = CCScrollView::create(listSize);
    // The pages lie side by side, each as wide as the list, and ShowPage moves the content to
    // bring one into view.
    pagesView->setContentSize(CCSize(kPageCount * listSize.width, listSize.height));
    pagesView->setDirection(cocos2d::extension::kCCScrollViewDirectionHorizontal);
    pagesView->ignoreAnchorPointForPosition(false);
    pagesView->setAnchorPoint(CCPointZero);
    pagesView->setPosition(CCPointZero);
    // Pages change only through the tabs.
    pagesView->setTouchEnabled(false);
    mainPanel->addChild(pagesView);
    return true;
}

bool vqHWStudentView::MakeTabs() {
    tabList = TakeNamed<CLCListView>(root, "ListView_61");
    if (!tabList)
        return false;
    tabList->autorelease();
    // One sample button is dropped and the other becomes the template, which leaves the list empty
    // for the real tabs.
    if (CCNode* spare = tabList->FindByName("Button_55_0_0"))
        spare->removeFromParent();
    CLCBase* tabTemplate = TakeNamed<CLCButton>(tabList, "Button_55_0");
    if (!tabTemplate || !tabList->listView)
        return false;
    const float height = tabList->GetViewSize().height;
    tabList->setPosition(CCPoint(0, getContentSize().height - topOffset - height));
    const char* titles[kPageCount] = {"@hw_txt_homework", "@hw_txt_wrong"};
    for (int i = 0; i < kPageCount; ++i) {
        auto* tab = dynamic_cast<CLCButton*>(CLCBase::Clone(tabTemplate));
        if (!tab)
            break;
        tab->SetButtonSize(
            CCSize(tabList->GetViewSize().width / kPageCount, tabTemplate->getContentSize().height));
        tab->SetText(GetRscString(titles[i], ""));
        tab->textColor = kTabColor;
        // The page index travels as the handler's user data, and OnTabClicked turns it back into
        // the page to show.
        tab->event.SetHandler(this, event_selector(vqHWStudentView::OnTabClicked),
                              reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        tabList->AddItem(tab, -1);
        tabs[i] = tab;
    }
    tabTemplate->release();
    tabList->listView->Reload();
    mainPanel->addChild(tabList);
    // Looking at the last tab is enough, since the loop stops at the first one that cannot be
    // cloned.
    return tabs[kPageCount - 1] != nullptr;
}

bool vqHWStudentView::MakePages() {
    pages[kHomeworkPage] = dynamic_cast<CLCListView*>(CLCBase::Clone(homeworkListTemplate));
    auto* wrongTree = CLCBase::AsControl(LoadLayoutControlTree(kWrongLayout));
    pages[kWrongPage] = TakeNamed<CLCListView>(wrongTree, "ListView_99");
    statisticsCellTemplate = TakeNamed<CLCBase>(pages[kWrongPage], "Panel_38");
    // This row comes from the wrong-question layout, but it is the homework list that shows it,
    // through AddEarlierEntry.
    earlierCell = TakeNamed<CLCBase>(pages[kWrongPage], "Panel_122");
    CLCBase* earlierButton = Find<CLCLayout>(earlierCell, "Panel_123");
    CLCListView* homework = pages[kHomeworkPage];
    CLCListView* wrong = pages[kWrongPage];
    if (!homework || !homework->listView || !wrong || !wrong->listView || !statisticsCellTemplate ||
        !earlierButton) {
        CCLog("homework list: the pages lack their lists or rows (%s)", kWrongLayout);
        return false;
    }
    wrong->autorelease();
    homework->listView->SetDelegate(this);
    // Lets a pull at the top raise kShowPrev, which loads the list afresh.
    homework->listView->EnableShowPrev(true);
    homework->event.SetHandler(this, event_selector(vqHWStudentView::OnHomeworkListEvent), nullptr);
    homework->setPosition(CCPointZero);
    pagesView->addChild(homework);
    wrong->listView->SetDelegate(this);
    wrong->event.SetHandler(this, event_selector(vqHWStudentView::OnWrongListEvent), nullptr);
    // One pageWidth to the right, the same distance ShowPage scrolls by for this page.
    wrong->setPosition(CCPoint(pageWidth, 0));
    pagesView->addChild(wrong);
    earlierCell->AddTouchNode(earlierButton, this,
                              touchnode_selector(vqHWStudentView::OnEarlierHomeworkTouched), false);
    return true;
}

void vqHWStudentView::onEnter() {
    vqHWHomePanel::onEnter();
    // onEnter runs again when a scene pushed over this one is popped. The flag keeps the child and
    // page that were showing.
    if (entered)
        return;
    entered = true;
    if (!children || children->count() < 2) {
        ShowPage(kHomeworkPage);
        return;
    }
    chooser->setVisible(true);
    mainPanel->setVisible(false);
}

CLCBase* vqHWStudentView::GetChildCell(int uid) const {
    auto found = childCells.find(uid);
    return found == childCells.end() ? nullptr : found->second;
}

void vqHWStudentView::OnStudentInfoChanged(vqStudentInfo* info) {
    // The counts are shown in the chooser alone, which exists for two or more children.
    if (!info || !children || children->count() < 2)
        return;
    if (CLCBase* cell = GetChildCell(info->uid))
        vqHWChildCell::ShowCount(cell, info->hwCount);
}

void vqHWStudentView::OnHomeworkStateChanged(vqHomework* homework) {
    CLCListView* list = GetPageList(currentPage);
    if (!list || !homework)
        return;
    for (int row = 0; row < list->listView->GetCellCount(); ++row) {
        CListViewCellInfo* cell = list->listView->GetCellAt(row);
        vqHWItem* item = ItemOf(cell->GetData());
        // Rows are matched by pointer, so the caller must pass the very record the row holds;
        // another object with the same id finds nothing.
        if (!item || item->homework != homework)
            continue;
        // A row without a node needs no refresh, since CreateCellNode reads the record's states
        // when it makes one.
        if (CCNode* node = cell->GetNode())
            RefreshCellNode(cell->GetData(), node);
        return;
    }
}

// Rows.

vqHWItem* vqHWStudentView::ItemOf(vqListViewCellNodeData* data) const {
    return data ? dynamic_cast<vqHWItem*>(data->GetObject()) : nullptr;
}

// Homework rows share the template's size, so it is known before a node exists; other kinds of row
// answer -1.
float vqHWStudentView::GetCellWidth(vqListViewCellNodeData* data) {
    vqHWItem* item = ItemOf(data);
    return item && item->kind == vqHWItem::kHomeworkRow ? homeworkCellTemplate->getContentSize().width : -1;
}

float vqHWStudentView::GetCellHeight(vqListViewCellNodeData* data) {
    vqHWItem* item = ItemOf(data);
    return item && item->kind == vqHWItem::kHomeworkRow ? homeworkCellTemplate->getContentSize().height : -1;
}

CCNode* vqHWStudentView::CreateCellNode(vqListViewCellNodeData* data) {
    vqHWItem* item = ItemOf(data);
    if (!item)
        return nullptr;
    // The one retained node is handed out itself, not a clone, so the list must never hold two of
    // these rows.
    if (item->kind == kEarlierRow)
        return earlierCell;
    if (item->kind == kStatisticsRow) {
        CLCBase* cell = CLCBase::Clone(statisticsCellTemplate);
        auto* entry = dynamic_cast<vqStudentObject*>(item->object);
        if (!cell || !entry || !vqHWStatisticsCell::Fill(cell, entry))
            return nullptr;
        cell->setUserObject(entry);
        return cell;
    }
    auto* homework = dynamic_cast<vqHomework*>(item->homework);
    CLCBase* cell = homework ? CLCBase::Clone(homeworkCellTemplate) : nullptr;
    // AddHomework has set flag to whether the homework is still open and flag2 to its red-flower
    // mark.
    if (!cell || !vqHWHomeworkCell::Fill(cell, homework, item->flag, item->flag2))
        return nullptr;
    cell->setVisible(true);
    cell->setUserObject(homework);
    return cell;
}

// Sorts by index and then by subIndex. The earlier-homework row has index 0 and homework counts
// from 1, so that row stays on top; statistics rows compare as equal.
int vqHWStudentView::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    vqHWItem* first = ItemOf(a);
    vqHWItem* second = ItemOf(b);
    if (!first || !second || first->kind == kStatisticsRow || second->kind == kStatisticsRow)
        return 0;
    if (first->index != second->index)
        return first->index - second->index;
    return first->subIndex - second->subIndex;
}

float vqHWStudentView::RefreshCellNode(vqListViewCellNodeData* data, CCNode* node) {
    vqHWItem* item = ItemOf(data);
    auto* homework = item ? dynamic_cast<vqHomework*>(item->homework) : nullptr;
    CLCBase* cell = CLCBase::AsControl(node);
    if (!homework || !cell || item->kind != vqHWItem::kHomeworkRow)
        return -1;
    // flag was fixed when the record was listed, so a refresh changes the submit and read labels
    // but does not work out again whether the deadline has passed.
    vqHWHomeworkCell::Refresh(cell, homework, item->flag);
    return homeworkCellTemplate->getContentSize().height;
}

// Pages.

void vqHWStudentView::SetTabColor(int index, bool selected) {
    // An index outside the tabs is ignored, so ShowPage may pass the old page without checking it.
    auto* tab = index >= 0 && index < kPageCount ? dynamic_cast<CLCButton*>(tabs[index]) : nullptr;
    if (!tab)
        return;
    tab->SetTextColor(selected ? kSelectedTabColor : kTabColor);
}

void vqHWStudentView::ShowPage(int index) {
    // Asking for the page already shown does nothing; OpenChild has to work around this.
    if (index == currentPage || index < 0 || index >= kPageCount)
        return;
    SetTabColor(currentPage, false);
    SetTabColor(index, true);
    currentPage = index;
    if (index == kHomeworkPage) {
        RecordHomeworkStat("hwstat_main_homework");
        // Going back to a loaded tab keeps its list, while a page that has no records yet asks
        // again each time it is shown.
        if (records->count() == 0)
            RequestHomeworkPage();
    } else {
        RecordHomeworkStat("hwstat_main_wrong_student");
        if (statistics->count() == 0)
            RequestWrongStatistics();
    }
    // The content moves left to show a later page: index 1 at a width of 640 gives an offset of
    // -640.
    pagesView->setContentOffset(CCPoint(-index * pageWidth, 0), false);
}

bool vqHWStudentView::OnTabClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    ShowPage(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// The chooser.

bool vqHWStudentView::OnChooserEvent(int id, void* node, void*, void*) {
    if (id != CListView::kOwnerTap)
        return false;
    auto* child = node ? dynamic_cast<vqStudentInfo*>(static_cast<CCNode*>(node)->getUserObject()) : nullptr;
    if (child)
        OpenChild(child);
    return child != nullptr;
}

void vqHWStudentView::OpenChild(vqStudentInfo* child) {
    // Returns before anything changes, so the chooser stays up and the current child stays the
    // same.
    if (child->classId == 0) {
        // The box closes any pop-up shown first.
        GetDialogServices().ShowMessageBox(GetMsgString("@hw_child_msg_class"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    if (chooser)
        chooser->setVisible(false);
    mainPanel->setVisible(true);
    // Choosing the same child again keeps the lists already loaded.
    if (child != currentChild) {
        currentChild = child;
        ResetChildPages();
    }
    // ShowPage would return at once if the homework page were still current. Naming the other page
    // first makes it set the tab colours and load the list if it is empty.
    currentPage = kWrongPage;
    ShowPage(kHomeworkPage);
}

void vqHWStudentView::ResetChildPages() {
    // Replies still under way carry the old number and fail IsCurrent, so they cannot fill the new
    // child's lists.
    ++loadNumber;
    pageNumber = 1;
    itemCounter = 0;
    ClearRecords();
    // ShowPage asks for statistics only when there are none, so old ones left here would stand in
    // for the new child's.
    statistics->removeAllObjects();
    for (CLCListView* page : pages)
        page->listView->RemoveAllCells();
}

bool vqHWStudentView::OnBackClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // Fired on each back click, whether it closes the panel or returns to the chooser, whose
    // badges OnStudentInfoChanged updates.
    event.Fire(kEventRecount, this, nullptr);
    const bool several = children && children->count() >= 2;
    // The count is tested first because a lone child has no chooser. With two children, the first
    // click leaves the lists for the chooser and the second closes the panel.
    if (!several || chooser->isVisible()) {
        event.Fire(kEventClose, this, nullptr);
        return true;
    }
    chooser->setVisible(true);
    mainPanel->setVisible(false);
    return true;
}

// The homework list.

void* vqHWStudentView::Ticket(int page) const {
    return reinterpret_cast<void*>(Pack(currentChild ? currentChild->uid : 0, page, loadNumber));
}

bool vqHWStudentView::IsCurrent(void* ticket) const {
    // The load number is cut to 16 bits as in Pack, so the test still works for large numbers:
    // 65537 is compared as 1.
    return currentChild && UidOf(ticket) == currentChild->uid &&
           LoadOf(ticket) == static_cast<int>(static_cast<uintptr_t>(loadNumber) & kTicketMask);
}

void vqHWStudentView::RequestHomeworkPage() {
    if (!currentChild)
        return;
    if (pageNumber < 1)
        pageNumber = 1;
    vqHWStudentRequests::RequestPage(currentChild->uid, pageNumber, kPageSize, this,
                                     httpresponse_selector(vqHWStudentView::OnHomeworkPageReply),
                                     Ticket(pageNumber));
}

bool vqHWStudentView::OnHomeworkListEvent(int id, void* node, void*, void*) {
    switch (id) {
        case CListView::kShowPrev:
            // Starts the list over; a page still on its way from the previous load will be dropped
            // by its ticket.
            ++loadNumber;
            ClearRecords();
            pageNumber = 1;
            itemCounter = 0;
            // The row items stay until page 1 arrives and StartHomeworkList removes them.
            pages[kHomeworkPage]->listView->Reload();
            RequestHomeworkPage();
            return true;
        case CListView::kShowNext:
            // Raised before the reply is known; OnHomeworkPageReply takes it back if the page
            // fails.
            ++pageNumber;
            RequestHomeworkPage();
            return true;
        case CListView::kOwnerTap: {
            auto* homework =
                node ? dynamic_cast<vqHomework*>(static_cast<CCNode*>(node)->getUserObject()) : nullptr;
            if (homework)
                OpenHomework(homework);
            return homework != nullptr;
        }
        default:
            return false;
    }
}

void vqHWStudentView::StartHomeworkList(int) {
    ClearRecords();
    pages[kHomeworkPage]->listView->RemoveAllCells();
    AddEarlierEntry();
    // Index 0 belongs to the earlier-homework row just added.
    itemCounter = 1;
}

void vqHWStudentView::ClearRecords() {
    // Both must be cleared together: an id left in listedIds would keep AddHomework from listing
    // that homework again.
    records->removeAllObjects();
    listedIds.clear();
}

void vqHWStudentView::AddEarlierEntry() {
    vqHWItem* entry = vqHWItem::create(kEarlierRow, nullptr);
    entry->AddToList(pages[kHomeworkPage], 0, 0, true);
}

void vqHWStudentView::OnHomeworkPageReply(int status, vqHttpResponse* response, void* ticket) {
    if (!IsCurrent(ticket))
        return;
    const int page = PageOf(ticket);
    CListView* list = pages[kHomeworkPage]->listView;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        // The page is asked for again by the next pull.
        if (page > 1 && pageNumber >= page)
            pageNumber = page - 1;
        // If page 3 failed, pageNumber is back at 2, and the next kShowNext raises it to 3 and
        // asks again. That needs the pull to stay enabled.
        list->EnableShowNext(true);
        return;
    }
    // The old list is given up here, once a good reply for page 1 is in hand.
    if (page == 1)
        StartHomeworkList(page);
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    if (elements && !elements->empty()) {
        // A full page may have another after it, a shorter one is the last. When the final page is
        // exactly full, one more request follows, and its empty reply turns the pull off.
        list->EnableShowNext(static_cast<int>(elements->size()) >= kPageSize);
        for (vqJsonNode* element : *elements)
            AddHomework(element ? element->getObject() : nullptr);
    } else {
        list->EnableShowNext(false);
    }
    // Page 1 is a new list, while later pages are added below what the user is reading, so the
    // position must be kept.
    if (page == 1)
        list->Reload();
    else
        list->ReloadKeepPosition();
}

bool vqHWStudentView::AddHomework(vqJson* element) {
    if (!element)
        return false;
    vqHomework* homework = vqHomework::create(element->getInt("hw_type", 0));
    // A homework without an id cannot be opened, and one already listed is not listed twice.
    if (!homework || !homework->fromJson(element) || homework->id.empty())
        return false;
    // insert reports false for an id already there. This can happen when new homework pushes an
    // entry from one page to the next between two requests.
    if (!listedIds.insert(homework->id).second)
        return false;
    // Besides holding the record, this array tells a later detail reply whether its homework is
    // still listed.
    records->addObject(homework);
    vqHWItem* item = vqHWItem::create(vqHWItem::kHomeworkRow, homework);
    // The row keeps its record: a pull to refresh lets the list go before the rows are replaced.
    item->SetObject(homework);
    // The row's mark: the homework is still open.
    item->flag = !homework->hasState(vqHomework::kExpired);
    item->flag2 = homework->isRedflower;
    return item->AddToList(pages[kHomeworkPage], itemCounter++, 0, true);
}

void vqHWStudentView::OpenHomework(vqHomework* homework) {
    if (!currentChild)
        return;
    // The record travels as a bare pointer, which the reply must look up in records before using
    // it.
    vqHWStudentRequests::RequestDetail(homework->id, currentChild->uid, this,
                                       httpresponse_selector(vqHWStudentView::OnHomeworkDetailReply),
                                       homework);
}

void vqHWStudentView::OnHomeworkDetailReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    auto* homework = static_cast<vqHomework*>(userData);
    // A record no longer listed (the list was loaded again meanwhile) is not opened.
    if (!reply || !records->containsObject(homework) || !currentChild)
        return;
    // A reply about another homework would move the pupil's answer there.
    if (!vqHomeworkReplyName::Refill(homework, data)) {
        GetDialogServices().ShowMsgBox("@hw_msg_open_fail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    vqHWTopicScene::SetWorksTabsEnabled(true);
    vqHWTopicScene* page = nullptr;
    CCScene* scene = vqHWTopicScene::scene(vqHWTopicScene::kModeHomework, &page);
    if (!scene || !page) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@hw_txt_homework", ""));
        return;
    }
    // Student and homework are set before the push, so the page has them by the time its onEnter
    // runs.
    page->SetStudentInfo(currentChild);
    page->SetHomework(homework, this);
    CCDirector::sharedDirector()->pushScene(scene);
}

void vqHWStudentView::OnEarlierHomeworkTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        OpenEarlierHomework();
}

void vqHWStudentView::OpenEarlierHomework() {
    OpenEarlierHomeworkList();
}

// The wrong-question statistics.

void vqHWStudentView::RequestWrongStatistics() {
    if (!currentChild)
        return;
    // Statistics have no pages, so the ticket's page is 0; child and load number still tell a late
    // reply from a current one.
    vqHWStudentRequests::RequestWrongStatistics(
        currentChild->uid, this, httpresponse_selector(vqHWStudentView::OnWrongStatisticsReply), Ticket(0));
}

void vqHWStudentView::OnWrongStatisticsReply(int status, vqHttpResponse* response, void* ticket) {
    if (!IsCurrent(ticket))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    CLCListView* list = pages[kWrongPage];
    // Cleared after the reply has passed its check. A failed reply leaves statistics empty, so the
    // next showing of the page asks again.
    list->listView->RemoveAllCells();
    statistics->removeAllObjects();
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        vqJson* element = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
        std::vector<vqJsonNode*>* rates = element ? element->getArray("rate") : nullptr;
        // Entries without a rate array are left out, so the row indexes, which follow i, can have
        // gaps.
        if (!rates)
            continue;
        vqStudentObject* entry = vqStudentObject::createFromJson(nullptr);
        entry->id = element->getInt("key", 0);
        entry->count = element->getInt("cnt", 0);
        float sum = 0;
        // A null rate is kept as 0 and counts in the average: 80, null and 100 give 60.
        for (vqJsonNode* rate : *rates) {
            entry->rates.push_back(rate ? rate->getFloat() : 0);
            sum += entry->rates.back();
        }
        // Guards the division: with an empty rate array the average stays as the entry was
        // created.
        if (!entry->rates.empty())
            entry->average = sum / static_cast<float>(entry->rates.size());
        statistics->addObject(entry);
        vqHWItem* item = vqHWItem::createForObject(entry);
        // Set before the row joins the list, because CreateCellNode and CompareCellData go by the
        // kind.
        item->kind = kStatisticsRow;
        item->AddToList(list, static_cast<int>(i), 0, true);
    }
    list->listView->Reload();
}

bool vqHWStudentView::OnWrongListEvent(int id, void*, void*, void*) {
    if (id != CListView::kOwnerTap)
        return false;
    // The tapped row does not matter: each one opens the current child's whole wrong book.
    OpenWrongBook();
    return true;
}

void vqHWStudentView::OpenWrongBook() {
    if (!currentChild)
        return;
    // A null scene is taken to mean that the screen is not in this version, and the user is told
    // so under the tab's title.
    if (CCScene* book =
            GetHomeworkWrongBookScreens().CreateStudentWrongBook(currentChild->classId, currentChild->uid))
        CCDirector::sharedDirector()->pushScene(book);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@hw_txt_wrong", ""));
}
