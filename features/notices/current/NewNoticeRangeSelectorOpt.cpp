/*
 * Shows a sliding panel where the user picks the receivers of a notice, and hands the picked range
 * to the editor that opened it. Open creates the panel, Start builds the node trees and tabs, and
 * onEnter slides the panel in with its first page. A click changes a node, CRangeSelection
 * rebuilds its checked sets and lists from the trees, and chips and rows are drawn again from that
 * state. Children that need a look-up pass through StartLoading and SendLoad; replies fill the
 * cache, and PollLoading moves the cached items into the tree.
 */
#include "features/notices/current/NewNoticeRangeSelectorOpt.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CCellData.h"
#include "features/notices/current/CNoticeEditNew.h"
#include "features/notices/current/NoticeScopeName.h"
#include "features/notices/current/NoticeScopes.h"
#include "features/notices/current/RangeSelectorNodes.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "ui/common/vqPopupScene.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/LCSlideLayer.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqClassToolServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
// SendLoad asks for page 1 of an area's schools and no further page, so this size is also the
// largest number of schools one look-up requests.
constexpr int kSchoolsPerArea = 1000;
constexpr int kPanelZOrder = 200;

// The page and selection group of each root: roots 1 and 4 the teacher page, 0 and 3 the class page,
// 2 the zone page, 5 the bureau page.
constexpr int kRootPage[CRangeSelection::kRoots] = {0, 1, 2, 0, 1, 2};
// Differs from kRootPage in two places: an area has a fourth page, so the zone tree (root 2) moves
// from page 2 to page 3 and the bureau tree (root 5) takes page 2.
constexpr int kAreaRootPage[CRangeSelection::kRoots] = {0, 1, 3, 0, 1, 2};
// Maps a page to its selection group. The first two entries are swapped against the page numbers
// because page 0 shows classes (group 1) and page 1 shows teachers (group 0).
constexpr int kPageGroup[NewNoticeRangeSelectorOpt::kPages] = {1, 0, 2, 2};
constexpr int kAreaPageGroup[NewNoticeRangeSelectorOpt::kPages] = {1, 0, 3, 2};
// The code picks templates by position, so the order is fixed: 0 for title rows, 1 to 4 for deeper
// tree rows, 5 for a row of users, 6 for the split line, 7 for the prompt, 8 for the check-all and
// search rows, 9 for a search result.
constexpr const char* kTemplates[] = {"Button_m1",       "Panel_m2",   "Panel_m3",     "Panel_m4",
                                      "Panel_m5",        "Panel_mk02", "Panel_fengge", "Panel_prompt",
                                      "Panel_check_all", "Panel_mk04"};
constexpr int kTeacherPage = 1;
// The notices app lists the members of the user's zones, so that single members can be picked.
constexpr bool kListsZoneMembers = true;
// Bits of the class tools' range mask.
constexpr int kRangeFriends = 1;
constexpr int kRangeMyGroups = 2;
constexpr int kRangeSchool = 8;
constexpr int kRangeArea = 0x20;

// Event and request user data is a void pointer, so small numbers travel inside the pointer value
// itself. IdOf reads them back; such a pointer must not be dereferenced, and the number 0 arrives
// as a null pointer.
void* IdData(int id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

int IdOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// (first, id, name) entries of a reply array; kept when first is not 0 (unless any first is taken) and the
// name is not empty.
void ReadItems(std::vector<vqJsonNode*>* items, const char* firstKey, const char* idKey, const char* nameKey,
               bool anyFirst, std::vector<CSelectorItem>& out, const char* loginKey = nullptr) {
    // A missing array is replaced by an empty one, so a failed reply adds nothing and the callers
    // need no check of their own.
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        vqJson* item = node ? node->getObject() : nullptr;
        if (!item)
            continue;
        // Without a first key the field stays 0, which is why such callers have to pass anyFirst.
        // A list read with "grade" and anyFirst false drops an entry whose grade is missing or 0.
        CSelectorItem entry{firstKey ? item->getInt(firstKey, 0) : 0, item->getInt(idKey, 0),
                            item->getString(nameKey, "")};
        if (loginKey)
            entry.login = item->getString(loginKey, "");
        if ((anyFirst || entry.first != 0) && !entry.name.empty())
            out.push_back(entry);
    }
}

std::string Lower(std::string text) {
    // The cast matters: tolower is undefined for negative values, and the bytes of a UTF-8 name
    // are negative where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Teachers are listed by the first initial of their names, then by name; the initials also serve the search.
void SortByInitials(std::vector<CSelectorItem>& teachers) {
    // The initials are stored in lower case because RebuildResults compares them directly with the
    // lowered search text.
    for (CSelectorItem& teacher : teachers)
        teacher.initials = Lower(GetPinyinInitialsUtf8(teacher.name, '#'));
    // Only the first initial is compared before the name, so "zs" and "za" count as equal here and
    // the full names decide. A teacher without initials gets 0 and comes before the others;
    // teachers with equal names keep the order of the reply.
    std::stable_sort(teachers.begin(), teachers.end(), [](const CSelectorItem& a, const CSelectorItem& b) {
        const char first = a.initials.empty() ? 0 : a.initials[0];
        const char second = b.initials.empty() ? 0 : b.initials[0];
        return first != second ? first < second : a.name < b.name;
    });
}

}  // namespace

NewNoticeRangeSelectorOpt* NewNoticeRangeSelectorOpt::Open(const SelectorRange& current,
                                                           CNoticeEditNew* owner) {
    NewNoticeRangeSelectorOpt* selector = create();
    if (!selector)
        return nullptr;
    // The owner is kept alive until the destructor, since Confirm calls it when the user is done,
    // which can be long after this call.
    selector->owner = owner;
    if (owner)
        owner->retain();
    // The trees have to exist before the panel is pushed, because onEnter shows page 0 straight
    // from the roots that Start has sorted into pages.
    selector->Start(current);
    // It slides in over the editor, which stays on the window beside it until covered.
    vqPushPopup(selector, kPanelZOrder);
    return selector;
}

// Gives back the references this class holds itself. Timers and requests are stopped first because
// both call into this object. The set of loading nodes is not empty when the panel is closed
// during a look-up, so their references are released here instead of in PollLoading.
NewNoticeRangeSelectorOpt::~NewNoticeRangeSelectorOpt() {
    unscheduleAllSelectors();
    vqApp::CancelRequestsOf(this);
    for (CCellData* node : loading)
        node->release();
    for (CLCBase* control : templates)
        control->release();
    if (emptyChipRow)
        emptyChipRow->release();
    if (chipRow)
        chipRow->release();
    if (searchRow)
        searchRow->release();
    if (owner)
        owner->release();
}

bool NewNoticeRangeSelectorOpt::init() {
    // The order of the chain counts: the templates are searched for in the layout, so it has to be
    // loaded before TakeTemplates runs.
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !TakeTemplates())
        return false;
    pageAppId = kAppId;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    currentUser = user ? user->m_nUserID : 0;
    // The three buttons share one handler. Each passes itself as user data, and OnButtonEvent
    // tells them apart by their names.
    for (const char* name : {"Button_3", "Button_determine", "Button_reset"}) {
        CLCBase* button = CLCBase::AsControl(FindControl(name));
        if (!button)
            return false;
        button->event.SetHandler(this, event_selector(NewNoticeRangeSelectorOpt::OnButtonEvent), button);
    }
    CLCBase* area = CLCBase::AsControl(FindControl("ListView_85"));
    CLCBase* chips = CLCBase::AsControl(FindControl("ListView_5"));
    if (!area || !chips)
        return false;
    // The rectangle is measured in the parent of ListView_85, but the page lists are later added
    // to the parent of ListView_5. The layout therefore has to keep both under the same parent, or
    // the pages land in the wrong place.
    pageRect = CCRect(area->getPositionX(), area->getPositionY(), area->getContentSize().width,
                      area->getContentSize().height);
    chipList = CLCListView::create();
    if (!chipList || !chipList->InitList(1, 0, "chips", chips->getPosition(), chips->getContentSize()) ||
        !chipList->listView)
        return false;
    chipList->listView->spacing = 0;
    // The two areas only give the lists their places.
    listParent = chips->getParent();
    // The parent was read while the placeholder was still attached; after the removal below it
    // could no longer be asked for it.
    listParent->addChild(chipList);
    chips->removeFromParent();
    area->removeFromParent();
    return true;
}

// Takes the pattern rows out of the layout, so that they are not shown themselves and can be
// cloned for each row, and measures how many chips and users fit into one row. Any missing pattern
// makes init fail; the ones taken by then are released by the destructor.
bool NewNoticeRangeSelectorOpt::TakeTemplates() {
    for (const char* name : kTemplates) {
        CLCBase* control = CLCBase::TakeOut(CLCBase::AsControl(FindControl(name)));
        if (!control)
            return false;
        templates.push_back(control);
    }
    emptyChipRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_101")));
    chipRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_label")));
    CLCBase* first = FindChildAs<CLCBase>(chipRow, "Button_label");
    CLCBase* second = FindChildAs<CLCBase>(chipRow, "Button_label_2");
    if (!emptyChipRow || !first || !second)
        return false;
    // The distance between the two sample buttons gives the gap. With the first at x 10, a width
    // of 100 and the second at x 120, the gap is 10 and the step 110.
    const float chipWidth = first->getContentSize().width;
    const float gap = second->getPositionX() - first->getPositionX() - chipWidth;
    chipStep = chipWidth + gap;
    // A row of n chips needs n steps less one gap plus a margin on both sides, which is solved for
    // n here. In a row 450 wide with margin 10, step 110 and gap 10 this is (450 - 20 + 10) / 110
    // = 4. Adding 0.5 rounds to the nearest number, so a layout that is off by a pixel does not
    // lose a chip.
    chipsPerRow = std::max(
        1, static_cast<int>((chipRow->getContentSize().width - 2 * first->getPositionX() + gap) / chipStep +
                            0.5f));
    // The second button served for measuring only; AddChip clones the first one for the further
    // places.
    second->removeFromParent();
    // The colours of checked and unchecked labels are read from two sample texts of the layout.
    // When one is missing, the colour keeps the value it had.
    if (auto* w1 = dynamic_cast<CLCText*>(FindControl("w1")))
        checkedColour = w1->textColor;
    if (auto* w2 = dynamic_cast<CLCText*>(FindControl("w2")))
        uncheckedColour = w2->textColor;
    CLCBase* slot = FindChildAs<CLCBase>(templates[5], "Panel_114");
    // The width is the divisor below, so a slot without width is refused.
    if (!slot || slot->getContentSize().width <= 0)
        return false;
    // Unlike the chips, this is rounded down, so a slot that does not fit completely is not
    // counted: 600 usable units with slots of 160 give 3.75 and so 3 users. The value has to be
    // set before the trees are built, because it decides how users are packed into rows.
    usersPerRow =
        std::max(1, static_cast<int>((templates[5]->getContentSize().width - 2 * slot->getPositionX()) /
                                     slot->getContentSize().width));
    return true;
}

void NewNoticeRangeSelectorOpt::Start(const SelectorRange& range) {
    // The preset ids come first, since the nodes take their ids from them in ApplyPreselection.
    // BuildRoots then settles the mode, which SetUpTabs needs to place the roots.
    Preset(range);
    BuildRoots();
    SetUpTabs();
    for (int i = 0; i < kRoots; ++i) {
        CCellData* root = GetRoot(i);
        if (!root)
            continue;
        root->BuildChildren();
        root->ApplyPreselection();
        // The same follow-up as in PollLoading, where children that arrive later are preselected
        // and a fully checked node is then applied again.
        if (root->state == CCellData::kAll)
            root->ApplyCheckState();
    }
    changedLists = 0;
    RebuildChips();
}

// The ranges the class tools offer for the app decide the pages; friends are never offered here.
void NewNoticeRangeSelectorOpt::BuildRoots() {
    vqSessionDataServices& session = GetSessionDataServices();
    const int mask = GetClassToolServices().GetRangeMask(kAppId) ^ kRangeFriends;
    // Each range is looked up only when its bit is set; otherwise its id stays 0 and the branches
    // below pass it over.
    const int zone = mask & kRangeArea ? session.GetFirstPowerZone(kAppId, false) : 0;
    CAreaInfo* area = zone > 0 ? session.GetArea(zone) : nullptr;
    const int school = mask & kRangeSchool ? GetSessionUserServices().GetCurrentSchoolId() : 0;
    // The first match wins: an area goes before a centre school and that before a plain school. A
    // user with both an area and a school therefore gets the area pages, without trees for the
    // school.
    if (area) {
        mode = kAreaMode;
        CAreaRootCell* pupils = CAreaRootCell::create(this, area, false);
        CAreaRootCell* teachers = CAreaRootCell::create(this, area, true);
        CCellItemEdu* bureau = CCellItemEdu::create(this, area);
        // AppendRows hides the linked children of a collapsed node, so the area trees start open
        // to show their first level at once.
        for (CCellData* root : {static_cast<CCellData*>(pupils), static_cast<CCellData*>(teachers),
                                static_cast<CCellData*>(bureau)})
            root->SetExpanded(true);
        SetRoot(3, pupils);
        SetRoot(4, teachers);
        SetRoot(5, bureau);
    } else if (CSchoolInfo* record = school > 0 ? session.GetSchoolRecord() : nullptr;
               record && record->m_nCenter == 1) {
        // Both bits are set, so a centre school does not equal kAreaMode. Code that compares with
        // == means a real area, and code that is meant for a centre school has to test the
        // kCentreMode bit.
        mode = kAreaMode | kCentreMode;
        SetRoot(3, CAreaStudentCellSchool::create(this, record, false));
        SetRoot(4, CAreaStudentCellSchool::create(this, record, true));
    } else if (school > 0) {
        mode = kSchoolMode;
        SetRoot(0, CSchoolCell::create(this, school, true));
        SetRoot(1, CCellItemSchool::create(this, school));
    }
    // This part has to follow the branches above, because LeftOffZonePage looks at the mode they
    // have set.
    std::vector<int> zones;
    for (const vqSessionUserServices::ClassZone& zoneRecord :
         mask& kRangeMyGroups ? GetSessionUserServices().GetZones()
                              : std::vector<vqSessionUserServices::ClassZone>()) {
        if (!LeftOffZonePage(session.FindZone(zoneRecord.id)))
            zones.push_back(zoneRecord.id);
    }
    // Without any zone left the slot stays empty, and the zone page then has no tree rows.
    if (!zones.empty())
        SetRoot(2, CCellItemZone::create(this, zones, kListsZoneMembers));
}

// A school's own page lists its schools and classes already.
bool NewNoticeRangeSelectorOpt::LeftOffZonePage(const CGroupInfo* zone) const {
    // A zone without a record stays on the page, as its form cannot be judged. Outside the two
    // school modes nothing is left off.
    if (!zone || (mode != kSchoolMode && (mode & kCentreMode) == 0))
        return false;
    const int form = zone->m_nModeForm;
    return form == 101 || form == 103 || (form >= 200 && form <= 203);
}

void NewNoticeRangeSelectorOpt::SetUpTabs() {
    CLCBase* bar1 = CLCBase::AsControl(FindControl("Panel_tap_m01"));
    CLCBase* bar2 = CLCBase::AsControl(FindControl("Panel_tap_m02"));
    const bool centre = (mode & kCentreMode) != 0;
    // A real area uses the second bar with four tabs, both school modes use the first with three.
    // Without a mode neither bar is shown.
    CLCBase* shown = mode == kAreaMode ? bar2 : mode == kSchoolMode || centre ? bar1 : nullptr;
    for (CLCBase* bar : {bar1, bar2}) {
        if (bar)
            bar->setVisible(bar == shown);
    }
    // A centre school's first two pages are those of an area.
    for (const char* tab : {"CheckBox_tap01", "CheckBox_tap02"}) {
        auto* from = centre ? FindChildAs<CLCText>(FindChildAs<CLCBase>(bar2, tab), "Label_28") : nullptr;
        if (auto* to = from ? FindChildAs<CLCText>(FindChildAs<CLCBase>(bar1, tab), "Label_28") : nullptr)
            to->SetText(from->GetDisplayText().c_str());
    }
    // The count also bounds the loop in SwitchPage, so it must not exceed the tabs really found; a
    // missing tab ends the list below.
    tabCount = shown ? (mode == kAreaMode ? 4 : 3) : 0;
    for (int i = 0; i < tabCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "CheckBox_tap0%d", i + 1);
        tabs[i] = FindChildAs<CLCCheckButton>(shown, name);
        if (!tabs[i]) {
            tabCount = i;
            break;
        }
        tabs[i]->manualCheck = true;
        // The tab number doubles as the page number, which OnTabEvent passes on to SwitchPage.
        tabs[i]->event.SetHandler(this, event_selector(NewNoticeRangeSelectorOpt::OnTabEvent), IdData(i));
    }
    for (int i = 0; i < kRoots; ++i) {
        // Without a school or an area the zone tree is the only page.
        const int page = mode == kAreaMode ? kAreaRootPage[i] : mode != 0 ? kRootPage[i] : 0;
        // Roots 0 and 3 share a page, as do 1 and 4, hence the two slots. BuildRoots fills just
        // one root of each pair, so the second slot stays null, and whoever walks the slots has to
        // expect null. With mode 0 only root 2 is placed, on page 0.
        if (GetRoot(i) && (mode != 0 || i == 2))
            pageRoots[page][pageRoots[page][0] ? 1 : 0] = GetRoot(i);
    }
}

void NewNoticeRangeSelectorOpt::onEnter() {
    // Asked before the base call, so that the answer describes this entry, whatever the base call
    // records.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A scene is entered again when one pushed above it is popped. The slide layer and the first
    // page must not be set up a second time then.
    if (!first || !rootControl)
        return;
    slideLayer = LCSlideLayer::create();
    slideLayer->InitWithRect({CCPointZero, rootControl->getContentSize()});
    // Removing the control from its parent can drop its last reference, so it is held until the
    // slide layer has taken it.
    rootControl->retain();
    rootControl->removeFromParent();
    slideLayer->SetSlideNode(rootControl, nullptr);
    rootControl->release();
    slideLayer->direction = LCSlideLayer::kFromRight;
    slideLayer->fixedTime = true;
    slideLayer->fixedDuration = kSlideSeconds;
    slideLayer->callbackTarget = this;
    slideLayer->callback = slide_selector(NewNoticeRangeSelectorOpt::OnSlide);
    addChild(slideLayer);
    slideLayer->SlideIn();
    SwitchPage(0);
}

void NewNoticeRangeSelectorOpt::keyBackClicked() {
    Close();
}

void NewNoticeRangeSelectorOpt::SwitchPage(int page) {
    // The check for the current page also makes a second click on the same tab do nothing.
    if (page == currentPage || page < 0 || page >= kPages)
        return;
    currentPage = page;
    // The group has to be current before any check is made, as CanToggle and CanSelectOnPage judge
    // by it. In an area, page 2 gives group 3 (bureau); in a school the same page gives group 2
    // (zones).
    group = mode == kAreaMode ? kAreaPageGroup[page] : kPageGroup[page];
    // With no mode the zone tree stands on page 0, for which the table would give the class group.
    if (mode == 0)
        group = 2;
    ShowPage(page);
    for (int i = 0; i < tabCount; ++i) {
        tabs[i]->checked = i == page;
        tabs[i]->UpdateState();
        if (auto* label = FindChildAs<CLCText>(tabs[i], "Label_28"))
            label->SetTextColor(i == page ? checkedColour : uncheckedColour);
    }
}

// Page lists are made when their page is first shown and then kept; a later visit only switches
// the visibility and fills the rows again.
void NewNoticeRangeSelectorOpt::ShowPage(int page) {
    const bool searching = mode == kSchoolMode && page == kTeacherPage;
    if (searching && !searchRow)
        MakeSearchRow();
    if (searchRow)
        searchRow->setVisible(searching);
    // Leaving the teacher page ends the search, which also hides the result list that lies over
    // the page area.
    if (!searching && !searchText.empty())
        SetSearchText("");
    if (!pageLists[page]) {
        CCSize size = pageRect.size;
        // The origin is the lower left corner, so a smaller height frees the strip at the top for
        // the search row. With y 100, height 800 and a row of 60 the list ends at 840, just where
        // MakeSearchRow puts the row.
        if (searching && searchRow)
            size.height -= searchRow->getContentSize().height;
        CLCListView* list = CLCListView::create();
        if (!list || !list->InitList(1, 0, "page", pageRect.origin, size) || !list->listView)
            return;
        list->listView->spacing = 0;
        listParent->addChild(list);
        // Stored before the loading below: StartLoading polls at once, and a node that fills right
        // away makes PollLoading rebuild the current page through this slot.
        pageLists[page] = list;
        // A title item that waits for its children loads them as soon as its page shows it.
        for (CCellData* root : pageRoots[page]) {
            if (dynamic_cast<CCellTitle*>(root) && root->HasLoadingChild())
                StartLoading(root);
        }
    }
    for (int i = 0; i < kPages; ++i) {
        if (pageLists[i])
            pageLists[i]->setVisible(i == page);
    }
    RebuildPage();
}

// Throws away all rows of the current page and makes them again from the trees, so no row has to
// be updated in place. The rows hold plain pointers to their nodes and are valid as long as the
// trees keep those nodes.
void NewNoticeRangeSelectorOpt::RebuildPage() {
    if (currentPage < 0 || !pageLists[currentPage])
        return;
    CLCListView* list = pageLists[currentPage];
    list->listView->RemoveAllCells();
    // The prompt belongs to the tabbed layout; the lone zone page of mode 0 goes without it.
    if (currentPage == 0 && mode != 0) {
        CLCBase* header = CLCBase::Clone(templates[7]);
        if (header)
            list->listView->AddNode(header);
    }
    if (HasCheckAll(currentPage)) {
        if (CLCBase* row = MakeCheckAllRow(currentPage))
            list->listView->AddNode(row);
    }
    for (CCellData* root : pageRoots[currentPage]) {
        if (root)
            AppendRows(list, root);
    }
    list->Relayout(0);
}

void NewNoticeRangeSelectorOpt::MakeSearchRow() {
    // The search row and the check-all row come from the same template; each hides the controls
    // that belong to the other.
    searchRow = CLCBase::Clone(templates[8]);
    if (!searchRow)
        return;
    // This reference is the one the destructor releases. The row is kept and hidden while other
    // pages are shown.
    searchRow->retain();
    searchRow->Build();
    for (const char* hidden : {"CheckBox_check_all", "Label_90"}) {
        if (CLCBase* control = FindChildAs<CLCBase>(searchRow, hidden))
            control->setVisible(false);
    }
    if (CLCBase* field = FindChildAs<CLCBase>(searchRow, "TextField_96"))
        field->event.SetHandler(this, event_selector(NewNoticeRangeSelectorOpt::OnSearchEvent), field);
    searchRow->setPosition(CCPoint(
        pageRect.origin.x, pageRect.origin.y + pageRect.size.height - searchRow->getContentSize().height));
    listParent->addChild(searchRow);
}

// Every change of the search goes through here: it makes the result list at the first text, then
// swaps it with the teacher page, depending on whether there is text.
void NewNoticeRangeSelectorOpt::SetSearchText(const std::string& text) {
    searchText = text;
    if (searchText.empty()) {
        // Only a field that still holds text is emptied. When the user has deleted the text
        // himself, the field is empty already and is left alone.
        if (auto* field = FindChildAs<CLCEdit>(searchRow, "TextField_96"); field && *field->GetText())
            field->SetPlainText("");
    }
    if (!resultList && !searchText.empty()) {
        CCSize size = pageRect.size;
        size.height -= searchRow ? searchRow->getContentSize().height : 0;
        resultList = CLCListView::create();
        if (!resultList || !resultList->InitList(1, 0, "results", pageRect.origin, size) ||
            !resultList->listView) {
            // Cleared so that the next text tries to make the list again; the code below relies on
            // a list that is either complete or null.
            resultList = nullptr;
            return;
        }
        resultList->listView->spacing = 0;
        listParent->addChild(resultList);
    }
    const bool shown = !searchText.empty();
    if (resultList)
        resultList->setVisible(shown);
    // The page test is needed because ShowPage also clears the search while it moves to another
    // page, where the teacher list must stay hidden.
    if (pageLists[kTeacherPage])
        pageLists[kTeacherPage]->setVisible(!shown && currentPage == kTeacherPage);
    if (shown)
        RebuildResults();
}

// The teachers of the page's user rows whose name, login name or name initials hold the text, whatever the
// case.
void NewNoticeRangeSelectorOpt::RebuildResults() {
    // Text implies a list here, since SetSearchText returns early when it could not make one.
    resultList->listView->RemoveAllCells();
    const std::string wanted = Lower(searchText);
    for (CCellData* root : pageRoots[kTeacherPage]) {
        // Until the teachers' reply has come there is nothing cached, and the root adds no
        // results.
        const std::vector<CSelectorItem>* teachers = root ? FindCached(kSchoolTeachers, root->id) : nullptr;
        if (!teachers)
            continue;
        // The user rows set the order of the results and supply the row and index needed for
        // checking; the cached entry supplies the login name and the initials.
        for (CCellData* child : root->Children()) {
            auto* users = dynamic_cast<CUsersCell*>(child);
            for (size_t k = 0; users && k < users->users.size(); ++k) {
                const int id = users->users[k].id;
                for (const CSelectorItem& teacher : *teachers) {
                    // Each test looks for the text anywhere, not just at the start: "s" finds a
                    // teacher with the initials "zs".
                    const bool matches = Lower(teacher.name).find(wanted) != std::string::npos ||
                                         Lower(teacher.login).find(wanted) != std::string::npos ||
                                         teacher.initials.find(wanted) != std::string::npos;
                    // The user is not offered as a receiver of his own notice.
                    if (teacher.id != id || id == currentUser || !matches)
                        continue;
                    if (CLCBase* row = MakeResultRow(users, static_cast<int>(k), teacher))
                        resultList->listView->AddNode(row);
                    // One result for a user is enough, even if the reply lists the same id twice.
                    break;
                }
            }
        }
    }
    resultList->Relayout(0);
}

CLCBase* NewNoticeRangeSelectorOpt::MakeResultRow(CUsersCell* users, int index,
                                                  const CSelectorItem& teacher) {
    CLCBase* row = CLCBase::Clone(templates[9]);
    if (!row)
        return nullptr;
    row->Build();
    SetChildText(row, "Label_188", teacher.name);
    SetChildText(row, "Label_number", teacher.login);
    if (auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_186")) {
        box->manualCheck = true;
        box->checked = users->IsUserCheckedAt(index);
        box->UpdateState();
        // The index goes into the tag and the row into the user data; OnResultEvent needs both to
        // find the user again.
        box->setTag(index);
        box->event.SetHandler(this, event_selector(NewNoticeRangeSelectorOpt::OnResultEvent), users);
    }
    return row;
}

bool NewNoticeRangeSelectorOpt::ChooseSearchResult(CUsersCell* row, int index) {
    // A checked teacher is not unchecked from the results.
    const bool chosen = row->IsUserCheckedAt(index) || ToggleUser(row, index);
    // The search closes whether or not the choice was accepted. After a refusal the user is back
    // on the full teacher page, and the return value is false.
    SetSearchText("");
    return chosen;
}

bool NewNoticeRangeSelectorOpt::OnSearchEvent(int id, void*, void*, void* userData) {
    // The field reports other events too; false tells it that they were not handled here.
    if (id != CLCEdit::kEventChanged)
        return false;
    SetSearchText(static_cast<CLCEdit*>(userData)->GetText());
    return true;
}

bool NewNoticeRangeSelectorOpt::OnResultEvent(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked || !userData || !p1)
        return false;
    ChooseSearchResult(static_cast<CUsersCell*>(userData), static_cast<CLCBase*>(p1)->getTag());
    return true;
}

// Adds the row of a node and then, depth first, the rows of its children, so the list shows the
// tree from top to bottom.
void NewNoticeRangeSelectorOpt::AppendRows(CLCListView* list, CCellData* node) {
    // This placeholder stands for children still to come and has no row.
    if (dynamic_cast<CLoadingCell*>(node))
        return;
    // A node with id 0 gets no row of its own, but its children are still visited.
    if (node->id != 0) {
        auto* users = dynamic_cast<CUsersCell*>(node);
        CLCBase* row = users ? MakeUserRow(users) : MakeNodeRow(node);
        if (row)
            list->listView->AddNode(row);
    }
    // The rows linked to a collapsed node are hidden; the nodes a title item makes are roots and always show.
    for (CCellData* child : node->Children()) {
        if (node->IsExpanded() || child->parent != node)
            AppendRows(list, child);
    }
    // The line follows the whole open subtree, so it stands below the last child and not below the
    // node itself.
    if (node->splitRow && node->IsExpanded()) {
        if (CLCBase* split = CLCBase::Clone(templates[6]))
            list->listView->AddNode(split);
    }
}

CLCBase* NewNoticeRangeSelectorOpt::TemplateOf(CCellData* node) const {
    // Depths 0 to 3 use templates 1 to 4. Anything deeper stays with the last one, so depth 5 also
    // gives template 4.
    auto depthTemplate = [&](int depth) { return templates[1 + std::clamp(depth, 0, 3)]; };
    if (auto* area = dynamic_cast<CAreaCell*>(node))
        return area->isRoot ? templates[0] : depthTemplate(area->depth);
    if (auto* edu = dynamic_cast<CEduCell*>(node))
        return edu->isRoot ? templates[0] : depthTemplate(edu->depthIndex);
    if (dynamic_cast<CGradeCell*>(node))
        return templates[1];
    if (dynamic_cast<CClassCell*>(node))
        return templates[2];
    // A school that hangs under an area looks like a node of depth 2 (template 3); as a root of
    // its own it looks like a title.
    if (auto* school = dynamic_cast<CAreaSchool*>(node))
        return school->parent ? depthTemplate(2) : templates[0];
    return templates[0];
}

std::string NewNoticeRangeSelectorOpt::NameOf(CCellData* node) const {
    // The two title items have fixed names from the text table, so they are answered before the
    // node is asked for its title.
    if (dynamic_cast<CCellItemZone*>(node))
        return GetRscString("@cmn_grp_sel_mygroup", "");
    if (dynamic_cast<CCellItemEdu*>(node))
        return GetRscString("@cmn_grp_sel_myedu", "");
    std::string title = node->GetTitle();
    const bool zoneNode = dynamic_cast<CZoneCell*>(node) || dynamic_cast<CSchoolCell*>(node) ||
                          dynamic_cast<CClassCell*>(node) || dynamic_cast<CAreaSchool*>(node) ||
                          dynamic_cast<CCellItemSchool*>(node);
    // Only for these types is the id looked up as a zone when the title is empty; other nodes keep
    // the empty title.
    if (title.empty() && zoneNode)
        title = GetNoticeDisplayName(node->id, true);
    return title;
}

CLCBase* NewNoticeRangeSelectorOpt::MakeNodeRow(CCellData* node) {
    CLCBase* row = CLCBase::Clone(TemplateOf(node));
    if (!row)
        return nullptr;
    row->setUserData(node);
    row->Build();
    // The school's teachers are the one title item that is checked and opened itself.
    const bool title = dynamic_cast<CCellTitle*>(node) && !dynamic_cast<CCellItemSchool*>(node);
    if (auto* label = FindChildAs<CLCText>(row, "Label_108")) {
        label->SetText(NameOf(node).c_str());
        label->SetTextColor(node->IsChecked() ? checkedColour : uncheckedColour);
    }
    std::string count;
    if (auto* zone = dynamic_cast<CZoneCell*>(node))
        count = zone->CountText();
    else if (auto* school = dynamic_cast<CAreaSchool*>(node))
        count = school->CountText();
    SetChildText(row, "Label_182", count);
    if (auto* box = FindChildAs<CLCCheckButton>(row, "xuan1")) {
        box->manualCheck = true;
        // The box is marked for a partly checked node as well; the picture below then tells
        // partial from full.
        box->checked = node->state != CCellData::kNone;
        box->UpdateState();
        box->setVisible(!title);
        box->event.SetHandler(this, event_selector(NewNoticeRangeSelectorOpt::OnRowEvent), node);
    }
    if (CLCBase* partial = FindChildAs<CLCBase>(row, "Image_02"))
        partial->setVisible(!title && node->state == CCellData::kPartial);
    // Children that are not loaded yet count too. Otherwise such a node would have no arrow and
    // could not be opened to load them.
    const bool opens = !title && (!node->Children().empty() || node->pendingLoad);
    CLCBase* down = FindChildAs<CLCBase>(row, "Image_down02");
    CLCBase* up = FindChildAs<CLCBase>(row, "Image_up01");
    for (CLCBase* arrow : {down, up}) {
        if (!arrow)
            continue;
        // The up arrow shows on an open node and the down arrow on a closed one. On an open node
        // the test reads true == true for up and false == true for down.
        arrow->setVisible(opens && (arrow == up) == node->IsExpanded());
        arrow->event.SetHandler(this, event_selector(NewNoticeRangeSelectorOpt::OnRowEvent), node);
        // Arrows and box share one handler, and tag 1 marks the arrows. The box must not carry
        // this tag, or a click on it would open the node instead of checking it.
        arrow->setTag(1);
    }
    return row;
}

CLCBase* NewNoticeRangeSelectorOpt::MakeUserRow(CUsersCell* users) {
    CLCBase* row = CLCBase::Clone(templates[5]);
    CLCBase* first = row ? FindChildAs<CLCBase>(row, "Panel_114") : nullptr;
    if (!first)
        return row;
    row->setUserData(users);
    const float width = first->getContentSize().width;
    // The indent counts in whole slots. With the first slot at x 20, width 150 and indent 1, the
    // users stand at 170, 320, 470 and so on.
    const float x = first->getPositionX() + users->indent * width;
    // An id of 0 marks the end of the users in a row that is not full.
    for (size_t k = 0; k < users->users.size() && users->users[k].id != 0; ++k) {
        // The later slots are copies of the first after it was filled, so the name, colour, mark,
        // tag and handler are all set again for each.
        CLCBase* slot = k == 0 ? first : CLCBase::Clone(first);
        if (!slot)
            continue;
        if (k != 0)
            first->getParent()->addChild(slot);
        slot->setPositionX(x + static_cast<float>(k) * width);
        auto* box = FindChildAs<CLCCheckButton>(slot, "CheckBox_171");
        auto* name = FindChildAs<CLCText>(slot, "Label_172");
        if (!box || !name)
            continue;
        const CUsersCell::User& user = users->users[k];
        name->SetText(GetNoticeDisplayName(user.id, false).c_str());
        name->SetTextColor(user.checked ? checkedColour : uncheckedColour);
        box->manualCheck = true;
        box->checked = user.checked;
        box->UpdateState();
        // The position in the row, not the user id, is what ToggleUserAt expects back from
        // OnUserEvent.
        box->setTag(static_cast<int>(k));
        box->event.SetHandler(this, event_selector(NewNoticeRangeSelectorOpt::OnUserEvent), users);
    }
    row->Build();
    return row;
}

CLCBase* NewNoticeRangeSelectorOpt::MakeCheckAllRow(int page) {
    CLCBase* row = CLCBase::Clone(templates[8]);
    if (!row)
        return nullptr;
    row->Build();
    for (const char* hidden : {"TextField_96", "Button_165"}) {
        if (CLCBase* control = FindChildAs<CLCBase>(row, hidden))
            control->setVisible(false);
    }
    if (auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_check_all")) {
        box->manualCheck = true;
        box->checked = checkAll[page];
        box->UpdateState();
        box->event.SetHandler(this, event_selector(NewNoticeRangeSelectorOpt::OnCheckAllEvent), IdData(page));
    }
    return row;
}

bool NewNoticeRangeSelectorOpt::ToggleCheckAll(int page) {
    // Page 0 belongs to root 3 and page 1 to root 4, the two trees of the area modes. A page
    // without the check-all row gives null, and nothing happens.
    CCellData* root = HasCheckAll(page) ? GetRoot(page == 0 ? 3 : 4) : nullptr;
    if (!root)
        return false;
    // Taking the marks off never mixes pages.
    if (!checkAll[page] && !CanSelectOnPage()) {
        ShowRefusal();
        return false;
    }
    // The flag changes only once the one-page rule has allowed it, so a refused click leaves the
    // mark and the tree as they were.
    checkAll[page] = !checkAll[page];
    root->SetChildrenChecked(checkAll[page]);
    return true;
}

void NewNoticeRangeSelectorOpt::Reset() {
    // Cleared before ClearAll, so that a page drawn on the way shows the check-all boxes without
    // their marks.
    checkAll[0] = checkAll[1] = false;
    ClearAll();
}

bool NewNoticeRangeSelectorOpt::OnCheckAllEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    ToggleCheckAll(IdOf(userData));
    return true;
}

CCellData* NewNoticeRangeSelectorOpt::NodeOfRow(CLCBase* row) {
    return row ? static_cast<CCellData*>(row->getUserData()) : nullptr;
}

bool NewNoticeRangeSelectorOpt::ToggleNode(CCellData* node) {
    // A node whose children are not there yet cannot be checked. The click is then dropped without
    // a message, and true means only that the one-page rule did not refuse it.
    if (node->pendingLoad && !node->TryFillChildren())
        return true;
    // Taking a mark off never mixes pages.
    const bool unchecking = node->state == CCellData::kAll;
    if (!unchecking && !CanToggle(node->GetKindFlags())) {
        ShowRefusal();
        return false;
    }
    // The order matters: the node changes first, its parent then counts its children again,
    // ToggleSelection reads the checked ids from the finished trees, and only then are chips and
    // rows drawn from the new lists.
    node->ToggleCheck();
    if (node->parent)
        node->parent->RecountAndNotifyParent();
    ToggleSelection(node->GetKindFlags());
    OnSelectionChanged();
    return true;
}

bool NewNoticeRangeSelectorOpt::ToggleUser(CUsersCell* row, int index) {
    // Taking a user off is allowed at any time; the one-page rule is asked for adding one.
    if (!row->IsUserCheckedAt(index) && !CanSelectOnPage()) {
        ShowRefusal();
        return false;
    }
    row->ToggleUserAt(index);
    ToggleSelection(row->GetKindFlags());
    OnSelectionChanged();
    return true;
}

void NewNoticeRangeSelectorOpt::ToggleExpanded(CCellData* node) {
    node->ToggleExpanded();
    // Loading starts on opening only, so closing a node sends nothing.
    if (node->IsExpanded() && node->HasLoadingChild())
        StartLoading(node);
    RebuildPage();
}

void NewNoticeRangeSelectorOpt::ShowRefusal() {
    // Mode 0 has no text of its own and shares the last one with the area mode.
    const char* key = mode == kSchoolMode         ? "@notice_localschool_send"
                      : (mode & kCentreMode) != 0 ? "@notice_centerschool_send"
                                                  : "@notice_rangeschool_send";
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.CloseCurrentPopup();
    dialogs.ShowMessageBox(GetRscString(key, ""), {{"@btntxt_ok", vqAnswers::kOk}});
}

void NewNoticeRangeSelectorOpt::ShowEmptyNotice(const char* key, const std::string& name) {
    char text[512];
    // The table text is the format and has to hold one %s for the name. Without a table entry the
    // name alone is shown, and a text longer than the buffer is cut off.
    std::snprintf(text, sizeof text, GetRscString(key, "%s"), name.c_str());
    vqDialogServices& dialogs = GetDialogServices();
    dialogs.CloseCurrentPopup();
    dialogs.ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

void NewNoticeRangeSelectorOpt::OnSelectionChanged() {
    RebuildChips();
    RebuildPage();
}

void NewNoticeRangeSelectorOpt::RebuildChips() {
    chipList->listView->RemoveAllCells();
    // AddChip changes both variables, so chips of different kinds follow each other in the same
    // row and a new kind does not start a new line.
    CLCBase* rowControl = nullptr;
    int inRow = 0;
    for (int g = 0; g < kGroups; ++g) {
        for (int32_t id : areaList[g])
            AddChip(rowControl, inRow, kAreaChip, id, g, ChipName(kAreaChip, id));
    }
    for (int g = 0; g < kGroups; ++g) {
        for (int32_t id : zoneList[g])
            AddChip(rowControl, inRow, kZoneChip, id, g, ChipName(kZoneChip, id));
    }
    // Users belong to no page group. The -1 leaves all chip icons hidden and is handed back to
    // RemoveChip unchanged.
    for (int32_t id : userList)
        AddChip(rowControl, inRow, kUserChip, id, -1, ChipName(kUserChip, id));
    for (int32_t id : codeList)
        AddChip(rowControl, inRow, kCodeChip, id, 3, ChipName(kCodeChip, id));
    if (chipList->listView->GetCellCount() == 0) {
        if (CLCBase* empty = CLCBase::Clone(emptyChipRow))
            chipList->listView->AddNode(empty);
    }
    chipList->Relayout(0);
    changedLists = 0;
}

std::string NewNoticeRangeSelectorOpt::ChipName(int kind, int id) const {
    switch (kind) {
        case kUserChip:
            return GetNoticeDisplayName(id, false);
        case kZoneChip:
            return GetNoticeDisplayName(id, true);
        default: {
            SelectorRange one;
            // An area or a bureau code is named by describing a range that holds nothing but this
            // id. The teacher list serves for areas of every group, as only the name is wanted.
            one.lists[kind == kAreaChip ? SelectorRange::kTeacherAreas : SelectorRange::kEduCodes] = {id};
            return DescribeNoticeRange(one, "");
        }
    }
}

void NewNoticeRangeSelectorOpt::AddChip(CLCBase*& rowControl, int& inRow, int kind, int id, int chipGroup,
                                        const std::string& name) {
    // With 4 chips to a row, the fifth call finds inRow at 4 and opens the second row. If cloning
    // a row fails, the row stays null, and the next chip tries again.
    if (!rowControl || inRow == chipsPerRow) {
        rowControl = CLCBase::Clone(chipRow);
        if (!rowControl)
            return;
        rowControl->Build();
        chipList->listView->AddNode(rowControl);
        inRow = 0;
    }
    CLCBase* first = FindChildAs<CLCBase>(rowControl, "Button_label");
    // The first place uses the row's own button, the others use copies of it. The copies are taken
    // after it was filled, so label, icons and remove button are set anew for each chip.
    CLCBase* chip = inRow == 0 ? first : CLCBase::Clone(first);
    if (!chip)
        return;
    if (inRow != 0) {
        first->getParent()->addChild(chip);
        // With the first chip at 10 and a step of 110, the third chip (inRow 2) stands at 230.
        chip->setPositionX(first->getPositionX() + static_cast<float>(inRow) * chipStep);
    }
    ++inRow;
    if (auto* label = FindChildAs<CLCText>(chip, "Label_8")) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(name.c_str());
    }
    // Ordered by selection group: the icon at position i shows for group i, so the bureau group 3
    // uses the last one.
    static const char* const kIcons[] = {"Image_ion_2", "Image_ion_3", "Image_ion_4", "Image_ion_1"};
    for (int i = 0; i < 4; ++i) {
        if (CLCBase* icon = FindChildAs<CLCBase>(chip, kIcons[i]))
            icon->setVisible(i == chipGroup);
    }
    if (CLCBase* remove = FindChildAs<CLCBase>(chip, "Button_del")) {
        // Kind and group share the tag. An area chip (3) of group 2 gives 3 * 16 + 3 = 51, which
        // OnChipEvent splits into 51 / 16 = 3 and 51 % 16 - 1 = 2. Adding 1 keeps the remainder
        // from being negative for users, whose group is -1.
        remove->setTag(kind * 16 + (chipGroup + 1));
        remove->event.SetHandler(this, event_selector(NewNoticeRangeSelectorOpt::OnChipEvent), IdData(id));
    }
}

void NewNoticeRangeSelectorOpt::StartLoading(CCellData* node) {
    // A node that polls already is not started again.
    if (!loading.insert(node).second)
        return;
    // Held while the node is in the set, as it may leave its tree before the answer comes.
    // PollLoading releases it once it is filled, the destructor if the panel goes first.
    node->retain();
    node->RequestChildren();
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
    schedule(schedule_selector(NewNoticeRangeSelectorOpt::PollLoading), kPollSeconds);
    // Polled at once, so that children already in the cache appear without waiting for the timer.
    PollLoading(0);
}

void NewNoticeRangeSelectorOpt::PollLoading(float) {
    bool filled = false;
    // The loop runs over a copy because it erases filled nodes from the set, which would break the
    // iteration over the set itself.
    for (CCellData* node : std::set<CCellData*>(loading)) {
        if (!node->TryFillChildren())
            continue;
        // New children take the ids that were waiting for them, so that a range chosen earlier
        // shows as checked when its nodes appear late.
        for (CCellData* child : node->Children())
            child->ApplyPreselection();
        if (node->state == CCellData::kAll)
            node->ApplyCheckState();
        loading.erase(node);
        node->release();
        filled = true;
    }
    // The timer and the waiting box are shared by all loading nodes, so they stop only when the
    // last one is filled.
    if (loading.empty()) {
        unschedule(schedule_selector(NewNoticeRangeSelectorOpt::PollLoading));
        GetDialogServices().HideWaitingBox();
    }
    if (filled)
        RebuildPage();
}

void NewNoticeRangeSelectorOpt::SendLoad(Load load, int id, const CAreaInfo* area) {
    const char* path = nullptr;
    SEL_HttpResponse reply = nullptr;
    bool form = false;
    switch (load) {
        case kAreaSchools:
            path = "/rest/classes/schlist.ashx";
            reply = httpresponse_selector(NewNoticeRangeSelectorOpt::OnAreaSchoolsReply);
            break;
        case kZoneClasses:
            path = "/rest/classes/classlist.ashx";
            reply = httpresponse_selector(NewNoticeRangeSelectorOpt::OnZoneClassesReply);
            break;
        case kEduMembers:
            path = "/platform/bureau/getedumemberlist";
            reply = httpresponse_selector(NewNoticeRangeSelectorOpt::OnEduMembersReply);
            form = true;
            break;
        case kSchoolTeachers:
            path = "/platform/school/getteacherlist";
            reply = httpresponse_selector(NewNoticeRangeSelectorOpt::OnSchoolTeachersReply);
            form = true;
            break;
        case kZoneMembers:
            // Zone members are read through the zone's record and need no request from here.
            ReadZoneMembers(id);
            return;
    }
    RequestBuilder* request = RequestBuilder::Create(path);
    if (!request)
        return;
    // StartLoading shows a waiting box of its own for the whole load, so the request does not add
    // one.
    request->showWaiting = false;
    // The reply handlers learn from this id which cache entry to complete.
    request->userData = IdData(id);
    if (load == kAreaSchools && area) {
        request->params.add("p", "1");
        request->params.addInt("size", kSchoolsPerArea);
        request->params.addInt("pro", area->GetProvinceId());
        // A level 2 area sends its own id as the city. Deeper ones send their city and add their
        // own id as the county: an area 7 of level 3 in city 5 sends city 5 and county 7, while
        // the level 2 area 5 sends city 5 alone.
        request->params.addInt("city", area->m_nLevel == 2 ? area->m_nId : area->GetCityId());
        if (area->m_nLevel >= 3)
            request->params.addInt("county", area->m_nId);
    } else {
        request->params.addInt("zone_id", id);
    }
    request->SetTarget(this, reply);
    if (form)
        request->SendForm();
    else
        request->SendGet();
}

// The zone's record reads its members from the platform and keeps them; a zone the user no longer has
// lists nobody.
void NewNoticeRangeSelectorOpt::ReadZoneMembers(int zoneId) {
    CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
    // There are three outcomes: without a zone the entry is completed empty, a read that starts
    // reports to OnZoneMembersRead, and a read that is turned down is noted, so that
    // TakeCachedZoneMembers can pick up its result or ask again.
    if (!zone)
        Complete(kZoneMembers, zoneId);
    else if (!zone->ReadMembers(this,
                                static_cast<SEL_vqCallBack>(&NewNoticeRangeSelectorOpt::OnZoneMembersRead),
                                zoneId, 1, false, true))
        zoneReadsElsewhere.insert(zoneId);
}

// A failed read lists nobody, as a failed look-up does.
void NewNoticeRangeSelectorOpt::OnZoneMembersRead(int result, int zoneId) {
    // Completing the entry even without members matters, since a node that waits for it would
    // otherwise be polled on and on.
    if (result != 0 || !TakeCachedZoneMembers(zoneId))
        Complete(kZoneMembers, zoneId);
}

bool NewNoticeRangeSelectorOpt::TakeCachedZoneMembers(int zoneId) {
    CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
    if (!zone || !zone->LoadMembersFromCache()) {
        // The other reader's read ended without the members: this selector asks itself.
        if (zone && !zone->MembersReading() && zoneReadsElsewhere.erase(zoneId))
            ReadZoneMembers(zoneId);
        return false;
    }
    // The members have come, so the zone no longer waits for another reader.
    zoneReadsElsewhere.erase(zoneId);
    CacheEntry& entry = Complete(kZoneMembers, zoneId);
    // Emptied first, as the entry can be completed more than once and the members would otherwise
    // be listed twice.
    entry.items.clear();
    for (const CGroupUserInfo* member : zone->Members())
        entry.items.push_back({0, member->m_nUserId, member->m_strUserName});
    return true;
}

void NewNoticeRangeSelectorOpt::OnAreaSchoolsReply(int status, vqHttpResponse* response, void* userData) {
    // Completed before the reply is checked, here and in the other handlers, so that a failed
    // look-up counts as answered with an empty list and the waiting node is filled.
    CacheEntry& entry = Complete(kAreaSchools, IdOf(userData));
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // Schools have no first value, so it stays 0, and any value has to be accepted to keep them.
    ReadItems(data ? data->getArray("zone") : nullptr, nullptr, "zone_id", "zone_name", true, entry.items);
}

void NewNoticeRangeSelectorOpt::OnZoneClassesReply(int status, vqHttpResponse* response, void* userData) {
    CacheEntry& entry = Complete(kZoneClasses, IdOf(userData));
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    // Entries without a grade are dropped. The array stands directly under "data" here, not inside
    // an object as in the other replies.
    ReadItems(reply ? reply->getArray("data") : nullptr, "grade", "zone_id", "zone_name", false, entry.items);
}

void NewNoticeRangeSelectorOpt::OnEduMembersReply(int status, vqHttpResponse* response, void* userData) {
    CacheEntry& entry = Complete(kEduMembers, IdOf(userData));
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A member whose role is missing or 0 is left out, in contrast to the teachers below.
    ReadItems(data ? data->getArray("members") : nullptr, "role", "id", "name", false, entry.items);
}

void NewNoticeRangeSelectorOpt::OnSchoolTeachersReply(int status, vqHttpResponse* response, void* userData) {
    CacheEntry& entry = Complete(kSchoolTeachers, IdOf(userData));
    vqJson* reply = bean_notice::CheckNoticeReplySilently(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    ReadItems(data ? data->getArray("teachers") : nullptr, "role", "id", "name", true, entry.items,
              "loginname");
    // Sorting also works out the initials the search relies on, so it has to follow the reading of
    // the items.
    SortByInitials(entry.items);
}

void NewNoticeRangeSelectorOpt::Confirm() {
    // The owner receives the range before Close, which may pop the scene that holds this panel.
    if (owner)
        owner->OnRangeSelected(BuildResult());
    Close();
}

void NewNoticeRangeSelectorOpt::Close() {
    // The flag is not taken back, so a second tap or the Back key during the slide does not start
    // another closing.
    if (closing)
        return;
    closing = true;
    // When the slide starts, OnSlide finishes the closing at its end. Without a slide layer, or
    // when it does not start, the scene is popped at once.
    if (slideLayer && slideLayer->SlideOut())
        return;
    SlideOut();
}

// The panel's scene goes once the panel is out.
void NewNoticeRangeSelectorOpt::SlideOut() {
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only when the panel's own scene is on top, so a scene pushed above it, or the editor
    // below after an earlier pop, is not taken away.
    if (director->getSceneStackTopScene() == getParent())
        director->popScene();
}

void NewNoticeRangeSelectorOpt::OnSlide(LCSlideLayer*, int outsideTouch, int slidOut, int) {
    // A touch beside the panel closes it like the Back key, without handing over the range.
    if (outsideTouch) {
        Close();
    } else if (slidOut) {
        SlideOut();
    } else {
        // The lists placed their rows while the panel was still outside the screen.
        chipList->Relayout(0);
        if (currentPage >= 0 && pageLists[currentPage])
            pageLists[currentPage]->Relayout(0);
    }
}

bool NewNoticeRangeSelectorOpt::OnRowEvent(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked || !userData)
        return false;
    auto* node = static_cast<CCellData*>(userData);
    auto* sender = static_cast<CLCBase*>(p1);
    // The sender is read before either call, because both rebuild the page, which removes the row
    // the click came from.
    if (sender && sender->getTag() == 1)
        ToggleExpanded(node);
    else
        ToggleNode(node);
    return true;
}

bool NewNoticeRangeSelectorOpt::OnUserEvent(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked || !userData || !p1)
        return false;
    ToggleUser(static_cast<CUsersCell*>(userData), static_cast<CLCBase*>(p1)->getTag());
    return true;
}

bool NewNoticeRangeSelectorOpt::OnTabEvent(int id, void*, void*, void* userData) {
    // The user data is not tested for null here, because page 0 arrives as a null pointer;
    // OnCheckAllEvent leaves the test out for the same reason.
    if (id != vqEvents::kClicked)
        return false;
    SwitchPage(IdOf(userData));
    return true;
}

bool NewNoticeRangeSelectorOpt::OnChipEvent(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked || !p1)
        return false;
    const int tag = static_cast<CLCBase*>(p1)->getTag();
    // Undoes the packing of AddChip; the id itself comes in the user data.
    RemoveChip(tag / 16, IdOf(userData), tag % 16 - 1);
    return true;
}

bool NewNoticeRangeSelectorOpt::OnButtonEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* button = static_cast<CLCBase*>(userData);
    // Any name other than these two closes the panel and leaves the editor's range as it was.
    if (button->name == "Button_determine")
        Confirm();
    else if (button->name == "Button_reset")
        Reset();
    else
        Close();
    return true;
}
