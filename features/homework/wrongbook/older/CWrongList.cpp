/*
 * Shows the older wrong-question book as a list filtered by range, subject and status, loaded page
 * by page. init binds the layout and reads the restrictions passed in as global parameters; the
 * first onEnter fills the three menus and asks for page one. A changed filter, or a pull at either
 * end of the list, goes through RequestList, and OnListReply merges the answer into records and
 * makes the rows. records, rows and actions share the same CWrongInfo objects, matched by commId.
 * A tap on a publisher pushes another list of this class, restricted to that class or user.
 */
#include "features/homework/wrongbook/older/CWrongList.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/CWrongNew.h"
#include "features/homework/wrongbook/older/vqOlderWrongActions.h"
#include "features/homework/wrongbook/older/vqOlderWrongExplanations.h"
#include "features/homework/wrongbook/older/vqOlderWrongCell.h"
#include "features/homework/wrongbook/older/vqOlderWrongRequests.h"
#include "features/homework/wrongbook/older/vqWrongChoices.h"
#include "features/homework/wrongbook/older/vqWrongSession.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCUserInfo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CTouchSelectButton.h"

#include <algorithm>
#include <limits>
#include <cstdint>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr ccColor3B kSelectorColour{245, 245, 245};
// The selectors' labels are white unless told otherwise.
constexpr ccColor3B kSelectorTextColour{51, 51, 51};
constexpr int kSelectorPriority = -199;
enum Selector { kRange = 1, kSubject = 2, kStatus = 3 };
enum TopButton { kBack = 1, kTitle = 2, kNew = 3 };

// Carries a small number inside the pointer itself; nothing is allocated, and the handlers cast it
// back or compare it with another AsUserData value.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// The parameter's pointer value is the number. Null, negative values and values too large for an
// int all give 0, which the callers take as "not set".
int NamedNumber(const char* name) {
    const auto value = reinterpret_cast<intptr_t>(GetGlobalParam(name));
    return value > 0 && value <= INT32_MAX ? static_cast<int>(value) : 0;
}

// A range without a text key shows its plain name. A key starting with "@" is a format that takes
// the name, and any other key is looked up with "@" put in front.
std::string RangeText(const vqWrongRanges::Range& range) {
    if (range.textKey.empty())
        return range.name;
    std::string text;
    if (range.textKey[0] == '@')
        FormatRscString(&text, range.textKey.c_str(), range.name.c_str());
    else
        text = GetRscString(("@" + range.textKey).c_str(), "");
    return text;
}

std::vector<vqWrongRanges::Named> PowerAreas() {
    std::vector<int> zones;
    std::vector<int> schools;
    std::vector<vqWrongRanges::Named> areas;
    if (!GetSessionDataServices().CollectPowerZones(CWrongList::kAppId, &zones, &schools))
        return areas;
    for (int zone : zones) {
        vqSessionUserServices::AreaRecord area;
        // Zones that are not positive or have no known area record are left out, so the menu
        // offers only areas with a record.
        if (zone > 0 && GetSessionUserServices().GetArea(zone, &area))
            areas.push_back({area.id, area.name});
    }
    return areas;
}

std::optional<vqWrongRanges::Area> AreaOf(const vqWrongRanges::Range& range) {
    vqSessionUserServices::AreaRecord area;
    // Only area ranges have a level and parents to pass on; any other kind, or an area without a
    // record, gives no value.
    if (range.kind != vqWrongRanges::kArea || !GetSessionUserServices().GetArea(range.id, &area))
        return std::nullopt;
    return vqWrongRanges::Area{area.id, area.level, area.provinceId, area.cityId};
}

float DesignScaleY() {
    return GetScreenStateServices().GetDesignScales().y;
}

std::string DisplayName(int id, bool isGroup) {
    return GetNameServices().GetDisplayName(id, isGroup, true, nullptr);
}

CLCBase* Find(CLCBase* parent, const char* name) {
    return parent ? parent->FindByName(name) : nullptr;
}

}  // namespace

CWrongList* CWrongList::create() {
    auto* screen = new CWrongList();
    if (!screen->init()) {
        // The object is not autoreleased yet at this point, so a failed init has to drop the
        // creating reference here.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CWrongList::scene() {
    CWrongList* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CWrongList::~CWrongList() {
    // actions holds the address of source and a callback that captures this screen. Releasing only
    // drops this screen's reference, so it is detached first in case something else keeps it
    // alive.
    if (actions)
        actions->Detach();
    CC_SAFE_RELEASE(actions);
    CC_SAFE_RELEASE(records);
    CC_SAFE_RELEASE(rangeButton);
    CC_SAFE_RELEASE(subjectButton);
    CC_SAFE_RELEASE(statusButton);
}

bool CWrongList::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    records = CCArray::create();
    // create() returns an autoreleased array; without the retain it would be gone after the
    // current frame. The destructor gives this reference back.
    records->retain();
    source.viewer = vqWrongViewer::Current();
    // Needs records to exist already, and shares it and source with this screen instead of copying
    // them. The reference from new belongs to the screen until the destructor releases it.
    actions = new vqOlderWrongActions(records, &source, [this](int commId) { ShowRecord(commId); });
    // These have to be read during creation: OnPublisherEvent removes its parameter as soon as
    // scene() returns, well before onEnter runs.
    source.forcedClass.id = NamedNumber("ForceClassID");
    source.forcedUser.id = NamedNumber("ForceUserID");
    wrongId = NamedNumber("wrong_id");
    CLCBase* root = CLCBase::AsControl(rootControl);
    // Each step relies on the widgets it looks up, and Find passes a null parent on as null, so a
    // missing root or container ends here as false instead of as a null access.
    if (!BindTopBar(root) || !BuildSelectors(root) || !BuildList(root)) {
        CCLog("older wrong-question book: the layout lacks its widgets");
        return false;
    }
    return true;
}

bool CWrongList::BindTopBar(CLCBase* root) {
    CLCBase* top = Find(root, "top");
    auto* back = dynamic_cast<CLCButton*>(Find(top, "back"));
    newButton = Find(top, "new");
    CLCBase* title = Find(top, "title");
    if (!back || !newButton || !title)
        return false;
    back->event.SetHandler(this, event_selector(CWrongList::OnTopBarEvent), AsUserData(kBack));
    // The layout may make the title a text or a button, so both casts are tried: a text gets the
    // caption, a button gets the handler that scrolls the list to its start.
    if (auto* label = dynamic_cast<CLCText*>(title))
        label->SetText(GetRscString("@wrong_list_title", ""));
    if (auto* titleButton = dynamic_cast<CLCButton*>(title))
        titleButton->event.SetHandler(this, event_selector(CWrongList::OnTopBarEvent), AsUserData(kTitle));
    // Only members of a class write new questions.
    newButton->setVisible(GetSessionDataServices().HasClassZones());
    if (auto* button = dynamic_cast<CLCButton*>(newButton))
        button->event.SetHandler(this, event_selector(CWrongList::OnTopBarEvent), AsUserData(kNew));
    return true;
}

bool CWrongList::BuildSelectors(CLCBase* root) {
    CLCBase* menu = Find(root, "menu");
    if (!menu)
        return false;
    const CCSize size = menu->getContentSize();
    // The gap is cut to whole units and is never below 2: a scale of 1.6 gives 6.4 and so 6, while
    // 0.4 gives 1.6, cut to 1 and raised to 2.
    const float gap = std::max(2.0f, static_cast<float>(static_cast<int>(4 * DesignScaleY())));
    const float width = (size.width - gap) / 3;
    CTouchSelectButton** buttons[] = {&rangeButton, &subjectButton, &statusButton};
    for (int i = 0; i < 3; ++i) {
        CTouchSelectButton* button = CTouchSelectButton::create();
        if (!button)
            return false;
        // Each button is retained and stored before the next one is made, so if a later one fails
        // the destructor still releases those already there.
        button->retain();
        *buttons[i] = button;
        button->setContentSize(CCSize(width, size.height));
        button->setPosition(CCPoint(menu->getPositionX() + i * (width + gap), menu->getPositionY()));
        button->setColor(kSelectorColour);
        button->GetLabel()->setColor(kSelectorTextColour);
        button->setOpacity(255);
        button->EnsureTouchPriority(kSelectorPriority);
        // i + 1 has to match the Selector values: 1 range, 2 subject, 3 status, which is also the
        // order of the array above.
        button->SetHandler(this, event_selector(CWrongList::OnSelectorEvent), AsUserData(i + 1));
        // Above the strip's own background.
        menu->getParent()->addChild(button, menu->getZOrder() + 1);
    }
    return true;
}

bool CWrongList::BuildList(CLCBase* root) {
    CLCBase* main = Find(root, "main");
    list = CLCListView::create();
    if (!main || !list ||
        !list->InitList(CListView::kDirectionVertical, 0, "wronglist", main->getPosition(),
                        main->getContentSize()) ||
        !list->listView)
        return false;
    // Cut to a whole number, so rows are not set apart by a fraction.
    list->listView->spacing = static_cast<float>(static_cast<int>(2 * DesignScaleY()));
    list->listView->EnableShowNext(true);
    list->listView->EnableShowPrev(true);
    list->event.SetHandler(this, event_selector(CWrongList::OnListEvent), nullptr);
    // The screen takes no reference of its own to the list; being a child of main's parent is what
    // keeps it alive.
    main->getParent()->addChild(list, 100);
    return true;
}

void CWrongList::onEnter() {
    // Read before the base's onEnter, so nothing done in that call can change the answer.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first) {
        // Back from a new question that was sent.
        if (std::exchange(forceUpdate, false))
            RequestList(true);
        return;
    }
    BuildRangeMenu();
    BuildSubjectMenu();
    BuildStatusMenu();
    RequestList(true);
}

void CWrongList::BuildRangeMenu() {
    source.classes = vqWrongSession::Classes();
    source.children = vqWrongSession::Children();
    source.areas = PowerAreas();
    // The forced names are filled in before the menu is built, since BuildRangeMenu takes its
    // entries from source.
    if (source.forcedClass.id != 0)
        source.forcedClass.name = DisplayName(source.forcedClass.id, true);
    if (source.forcedUser.id != 0)
        source.forcedUser.name = DisplayName(source.forcedUser.id, false);
    ranges = vqWrongRanges::BuildRangeMenu(source);
    // Items are added in the order of ranges, so a selected index in the button is also an index
    // into ranges. RequestList relies on that through rangeIndex.
    for (const vqWrongRanges::Range& range : ranges)
        rangeButton->AddItem(RangeText(range).c_str(), range.kind, nullptr);
    rangeButton->SelectIndex(0);
    rangeIndex = 0;
}

void CWrongList::BuildSubjectMenu() {
    subjectButton->AddItem("@wrong_subject_all", 0, nullptr);
    // A restricted list offers only "other" besides every subject.
    const bool restricted = source.forcedClass.id != 0 || source.forcedUser.id != 0;
    // A stage mask of 0 leaves Courses with no school stage to offer subjects for.
    const int stages = restricted ? 0 : GetSessionUserServices().GetSchoolStageMask();
    for (const vqWrongChoices::Choice& choice : vqWrongChoices::Courses(stages, "@wrong_subject_other"))
        subjectButton->AddItem(choice.text.c_str(), choice.value, nullptr);
    subjectButton->SelectIndex(0);
    course = 0;
}

void CWrongList::BuildStatusMenu() {
    const char* texts[] = {"@wrong_status_all", "@wrong_status_unhandle", "@wrong_status_handled",
                           "@wrong_status_help"};
    // Here the item's position, its id and the filter value are the same number: 0 is every
    // status, and 1 to 3 are the values of CWrongInfo::State.
    for (int value = 0; value < 4; ++value)
        statusButton->AddItem(texts[value], value, nullptr);
    statusButton->SelectIndex(0);
    state = 0;
}

bool CWrongList::OnSelectorEvent(int id, void*, void*, void* userData) {
    if (id != CTouchSelectButton::kChanged)
        return false;
    const auto which = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The handler is shared by the three selectors; the number given in BuildSelectors tells which
    // one changed.
    if (which == kRange)
        OnRangeChosen(rangeButton->GetSelectedIndex());
    else if (which == kSubject)
        OnSubjectChosen(subjectButton->GetSelectedIndex());
    else
        OnStatusChosen(statusButton->GetSelectedIndex());
    return true;
}

void CWrongList::OnRangeChosen(int index) {
    // Picking the range already shown sends nothing, and an index outside ranges never reaches
    // rangeIndex, which RequestList uses unchecked.
    if (index < 0 || index >= static_cast<int>(ranges.size()) || index == rangeIndex)
        return;
    rangeIndex = index;
    RequestList(true);
}

void CWrongList::OnSubjectChosen(int index) {
    // SelectIndex refuses a position that does not exist, and only after it has run does
    // GetSelectedId give the new subject. The comparison is by subject id, since course holds an
    // id and not a position.
    if (index < 0 || !subjectButton->SelectIndex(index) || subjectButton->GetSelectedId() == course)
        return;
    course = subjectButton->GetSelectedId();
    RequestList(true);
}

void CWrongList::OnStatusChosen(int index) {
    if (index < 0 || index > 3 || index == state)
        return;
    statusButton->SelectIndex(index);
    state = index;
    RequestList(true);
}

bool CWrongList::RequestList(bool reset) {
    // One request runs at a time, so a reply always meets the pagesLoaded, showOwner and
    // favouritesMode that were set for it. ranges is empty until the first onEnter, which also
    // keeps the index below valid.
    if (requestPending || ranges.empty())
        return false;
    const vqWrongRanges::Range& range = ranges[rangeIndex];
    showOwner = vqWrongRanges::ShowsOwner(range.kind);
    favouritesMode = range.kind == vqWrongRanges::kFavourites;
    // pagesLoaded counts finished pages and the query asks for the one after: with two loaded, a
    // plain call asks for page 3 and a reset for page 1. OnListReply also takes 0 as the sign of a
    // first page.
    if (reset)
        pagesLoaded = 0;
    const vqWrongRanges::Query query{course, state, pagesLoaded + 1, wrongId};
    const std::optional<vqWrongRanges::Fields> fields =
        vqWrongRanges::ListFields(range, query, source, AreaOf(range));
    if (!fields || !vqOlderWrongRequests::ReadList(*fields, this,
                                                   httpresponse_selector(CWrongList::OnListReply), nullptr))
        return false;
    // Set only once the request is out; setting it on a failed send would block every later
    // request, as only a reply clears it.
    requestPending = true;
    return true;
}

bool CWrongList::IsListed(int commId) const {
    for (unsigned i = 0; i < records->count(); ++i)
        if (static_cast<CWrongInfo*>(records->objectAtIndex(i))->commId == commId)
            return true;
    return false;
}

void CWrongList::OnListReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the reply is checked, so a failed request can be tried again.
    requestPending = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // The old records go only when a good first page has arrived; after a failure the earlier list
    // stays on the screen.
    const bool firstPage = pagesLoaded == 0;
    if (firstPage)
        records->removeAllObjects();
    // Taken before the new records are added, or they would count among the shown ones and the
    // comparison below could not hold.
    const int lowestShown = LowestListedId();
    std::vector<CWrongInfo*> added;
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    const size_t count = elements ? elements->size() : 0;
    for (size_t i = 0; i < count; ++i) {
        vqJson* element = (*elements)[i] ? (*elements)[i]->getObject() : nullptr;
        if (!element)
            continue;
        // Favourites are listed under the question they came from, so the two ids change places
        // before ParseJson reads them. An element with comm_id 90 and src_comm_id 40 becomes a
        // record with commId 40 and srcCommId 90.
        if (favouritesMode) {
            const int collected = element->getInt("comm_id", 0);
            element->setInt("comm_id", element->getInt("src_comm_id", 0));
            element->setInt("src_comm_id", collected);
        }
        CWrongInfo* record = CWrongInfo::create();
        // Pages can overlap when questions are added between two requests; a question already
        // listed is passed over, so each commId has one record and one row.
        if (record->ParseJson(element, source.viewer) && !IsListed(record->commId)) {
            records->addObject(record);
            added.push_back(record);
            actions->GetExplanations()->Load(record, 1);
        }
    }
    ++pagesLoaded;
    // A later page whose questions all come after the shown ones is added below them, so the rows shown
    // (and a comment being typed in one) stay as they are.
    const bool after = std::all_of(added.begin(), added.end(),
                                   [lowestShown](const CWrongInfo* r) { return r->commId < lowestShown; });
    // With 120 as the lowest shown id, a page of 119 and 110 is appended, while one of 125 and 110
    // makes all rows again. A later page with nothing new counts as "after" and appends no rows.
    if (firstPage || !after)
        ShowRecords();
    else
        AppendRows(added);
    // Counts the reply's elements, not the added records, so a page made up only of known
    // questions still lets the user go on; an empty page ends the list.
    list->listView->EnableShowNext(count > 0);
}

int CWrongList::LowestListedId() const {
    // With nothing listed the largest int stays, so practically every id compares as lower.
    int lowest = std::numeric_limits<int>::max();
    for (unsigned i = 0; i < records->count(); ++i)
        lowest = std::min(lowest, static_cast<CWrongInfo*>(records->objectAtIndex(i))->commId);
    return lowest;
}

void CWrongList::ShowRecords() {
    // Works on a copy of the pointers, because AddRow takes a record out of records when its cells
    // cannot be made, which would shift the indexes of a loop over the array itself.
    std::vector<CWrongInfo*> shown;
    for (unsigned i = 0; i < records->count(); ++i)
        shown.push_back(static_cast<CWrongInfo*>(records->objectAtIndex(i)));
    list->listView->RemoveAllCells();
    AppendRows(shown);
}

void CWrongList::AppendRows(std::vector<CWrongInfo*> rows) {
    // Rows run from the highest commId down, and OnListReply's test for appending relies on this
    // order. The vector is passed by value, so sorting leaves the caller's order alone.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CWrongInfo* a, const CWrongInfo* b) { return a->commId > b->commId; });
    for (CWrongInfo* record : rows)
        AddRow(record, -1);
    list->listView->Reload();
}

// Only the question's own row is made again: a comment being typed in another row keeps its editor.
void CWrongList::ShowRecord(int commId) {
    CListView* rows = list->listView;
    for (int index = 0; index < rows->GetCellCount(); ++index) {
        CCNode* row = rows->GetNodeAt(index);
        if (!row || row->getTag() != commId)
            continue;
        rows->RemoveNode(row);
        // A question no longer in records loses its row and gets no new one; that is how a removed
        // question leaves the screen. Otherwise the new row takes the old one's index.
        if (CWrongInfo* record = CWrongInfo::FindIn(records, commId))
            AddRow(record, index);
        // Lays the rows out again without jumping to the start, as the user is usually acting on
        // this very row.
        rows->ReloadKeepPosition();
        return;
    }
}

void CWrongList::AddRow(CWrongInfo* record, int index) {
    // The row's buttons report to actions, its explanations to the object actions holds for them,
    // and only taps on the publisher come back to this screen.
    const vqOlderWrongCell::Handlers handlers{
        actions,
        event_selector(vqOlderWrongActions::OnBarEvent),
        event_selector(vqOlderWrongActions::OnPairEvent),
        this,
        event_selector(CWrongList::OnPublisherEvent),
        {actions->GetExplanations(), event_selector(vqOlderWrongExplanations::OnButtonEvent),
         event_selector(vqOlderWrongExplanations::OnBarEvent), source.viewer}};
    // A question without a row is dropped from records as well, so the list holds no entry that
    // cannot be seen.
    if (!record->BuildCells(list, index, showOwner, handlers))
        records->removeObject(record);
}

bool CWrongList::OnListEvent(int id, void*, void*, void*) {
    // The comma drops RequestList's result: the event counts as handled even when a request is
    // already running and nothing is sent.
    if (id == CListView::kShowPrev)
        return RequestList(true), true;
    if (id == CListView::kShowNext)
        return RequestList(false), true;
    return false;
}

bool CWrongList::OnPublisherEvent(int id, void* p1, void*, void*) {
    auto* names = static_cast<CLCUserInfo*>(p1);
    if (!names || (id != CLCUserInfo::kEventSecondZoneTapped && id != CLCUserInfo::kEventUserTapped))
        return false;
    const bool byClass = id == CLCUserInfo::kEventSecondZoneTapped;
    const char* name = byClass ? "ForceClassID" : "ForceUserID";
    // Tapping the class restricts the new list by class id, tapping the user by user id; without a
    // positive id there is nothing to restrict by and the event is left unhandled.
    const int restricted = byClass ? names->secondZoneId : names->userId;
    if (restricted <= 0)
        return false;
    // The value lives only while the list is made.
    SetGlobalParam(name, reinterpret_cast<void*>(static_cast<intptr_t>(restricted)));
    // scene() runs init to its end before returning, so the new list has read the number by the
    // time the parameter is removed, and lists opened later are not restricted by it.
    CCScene* restrictedList = scene();
    RemoveGlobalParam(name);
    if (restrictedList)
        CCDirector::sharedDirector()->pushScene(restrictedList);
    return true;
}

void CWrongList::keyBackClicked() {
    vqPopLayer(this);
}

bool CWrongList::OnTopBarEvent(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The pointers are compared as values and never followed. Whatever is neither back nor new is
    // the title, which scrolls the list to its start.
    if (userData == AsUserData(kBack))
        vqPopLayer(this);
    else if (userData == AsUserData(kNew))
        OpenNewQuestion();
    else
        list->listView->ScrollToBeginning(true);
    return true;
}

void CWrongList::OpenNewQuestion() {
    // The value lives only while the new question's screen is made.
    SetGlobalParam("ForceUpdate", &forceUpdate);
    // The parameter holds the address of this screen's forceUpdate, not a number. This screen
    // stays on the director's stack below the pushed one, so the flag is still there when onEnter
    // reads it on return.
    CWrongNew* screen = CWrongNew::create();
    RemoveGlobalParam("ForceUpdate");
    if (screen)
        CCDirector::sharedDirector()->pushScene(SceneHolding(screen));
}

bool CWrongList::IsNewButtonShown() const {
    // newButton is null until BindTopBar has found it, and then counts as not shown.
    return newButton && newButton->isVisible();
}
