/*
 * Builds a read-only scrolling page of one pupil's answers from the record published as
 * "HomeWorkInfo". init() takes hold of that record and prepares the empty list, and the first
 * onEnter() fills it through BuildContent(). Rows are gathered in an array, each stamped with a
 * group and an index from two shared counters, and the list is sorted by these at the end. A tap
 * on an item heading goes through OnItemIconEvent() and ShowItemResults() to the loader, which
 * opens the next scene when the answers are there.
 */
#include "features/homework_v1/views/CHomeWorkStuView.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"
#include "features/homework_v1/teacher/CHomeWorkShowItem.h"
#include "features/homework_v1/teacher/HWItemResultsLoader.h"
#include "features/homework_v1/teacher/HWReplyRows.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr int kDateParts = 54;
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kWhite = {255, 255, 255};

// A name the client lacks shows the id until it arrives.
std::string DisplayName(int id) {
    bool stale = false;
    const std::string name = GetNameServices().GetDisplayName(id, false, false, &stale);
    return name.empty() ? std::to_string(id) : name;
}

}  // namespace

// Null when create() fails, as it does while no "HomeWorkInfo" is published, so the caller has to
// check before it shows the scene.
CCScene* CHomeWorkStuView::scene() {
    CHomeWorkStuView* view = create();
    return view ? SceneHolding(view) : nullptr;
}

// The published list is withdrawn only while it is still this one; an entry that another scene has
// put there since stays. The releases also cover an init() that stopped halfway, because both
// pointers start as null.
CHomeWorkStuView::~CHomeWorkStuView() {
    if (GetGlobalParam("curlistview") == listView)
        RemoveGlobalParam("curlistview");
    CC_SAFE_RELEASE(loader);
    CC_SAFE_RELEASE(record);
}

// The record is retained at once, so it outlives the global parameter it was read from. Both
// failure exits after that leave the release to the destructor.
bool CHomeWorkStuView::init() {
    auto* shown = static_cast<CHWInfo*>(GetGlobalParam("HomeWorkInfo"));
    if (shown == nullptr)
        return false;
    record = shown;
    record->retain();
    loader = HWItemResultsLoader::create();
    CC_SAFE_RETAIN(loader);
    if (!CCommonScene::init())
        return false;
    SetTitle(DisplayName(record->selectedPupil).c_str());
    // An empty name shows the id as title and a stale one shows the old name; in both cases a
    // fetch is started and OnPupilNameFetched() sets the title again.
    bool stale = false;
    if (GetNameServices().GetDisplayName(record->selectedPupil, false, false, &stale).empty() || stale)
        GetNameServices().FetchIdInfo(record->selectedPupil, false, this,
                                      namefetched_selector(CHomeWorkStuView::OnPupilNameFetched), nullptr);
    scale = GetScreenStateServices().GetDesignScale();
    // With a design scale of 1.5 a full-screen view gets 35 * 1.5 * 1.2 = 63; otherwise the size
    // is 35 times the font factor alone.
    const bool fullScreen = GetPlatformInterface().IsViewFillingWorkArea();
    // The font factor already holds the design scale.
    contentFontSize = fullScreen ? 35 * scale * 1.2f : 35 * GetScreenStateServices().GetFontScale();
    listView = CListView::create();
    // The last argument is cut to a whole number but never falls below 1: a scale of 0.4 gives 0.8
    // and so 1, a scale of 1.5 gives 3.
    if (listView == nullptr ||
        !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, static_cast<int>(std::max(1.0f, 2 * scale))))
        return false;
    listView->setPosition(mainPosition);
    // Below the last row the main area stays light grey, as in the pupil's own view.
    CCLayerColor* ground = CCLayerColor::create(ccc4(236, 236, 236, 255), mainSize.width, mainSize.height);
    ground->setPosition(mainPosition);
    addChild(ground, kListZOrder - 1);
    addChild(listView, kListZOrder);
    return true;
}

// The list is published at every entry, but the rows are built only at the first, so coming back
// from a pushed scene keeps the rows as they were.
void CHomeWorkStuView::onEnter() {
    const bool first = IsFirstEnter();
    SetGlobalParam("curlistview", listView);
    CCommonScene::onEnter();
    if (first)
        BuildContent();
}

// The text goes in through SetText() after an empty InitText(), as for the title, so a line that
// starts with "@" is shown as it is. Each call uses up one index of the current group.
void CHomeWorkStuView::AddLine(CCArray* controls, const std::string& text, float size, int align) {
    CLCText* line = CLCText::create();
    line->multiLine = true;
    line->InitText("", size, align, kText, mainSize.width);
    line->SetText(text.c_str());
    line->layoutOrder = nextSortGroup;
    line->layoutSubOrder = nextSortIndex++;
    controls->addObject(line);
}

// The height is cut to whole units, so a scale of 1.33 gives 53 and not 53.2.
void CHomeWorkStuView::AddSpacer(CCArray* controls) {
    CLCEmpty* spacer = CLCEmpty::CreateSeparator(static_cast<float>(static_cast<int>(40 * scale)), kWhite);
    spacer->layoutOrder = nextSortGroup;
    spacer->layoutSubOrder = nextSortIndex++;
    controls->addObject(spacer);
}

// Clears the list and both counters first, so it can run again without doubling rows. Group 0
// holds the heading lines and each item starts a new group at index 0: with a title, the title is
// (0,0), the sender line (0,1), the spacer (0,2) and the first item's heading (1,0).
void CHomeWorkStuView::BuildContent() {
    listView->RemoveAllCells();
    nextSortGroup = 0;
    nextSortIndex = 0;
    CCArray* controls = CCArray::create();
    if (!record->hw_name.empty()) {
        CLCTitle* title = CLCTitle::create();
        title->InitText("", 45 * scale, 1, kText, mainSize.width);
        // The name as it is: a homework named "@..." is no text key.
        title->SetText(record->hw_name.c_str());
        title->layoutOrder = nextSortGroup;
        title->layoutSubOrder = nextSortIndex++;
        controls->addObject(title);
    }
    char time[kVqDateTextSize] = {};
    vq_format_date(time, record->in_time, kDateParts);
    AddLine(controls, DisplayName(record->owner) + " " + time + " " + GetRscString("@btntxt_common_release", ""),
            35 * scale, 1);
    AddSpacer(controls);
    int number = 1;
    for (CCObject* object : *record->items) {
        ++nextSortGroup;
        nextSortIndex = 0;
        AddItemControls(controls, static_cast<CHWItemInfo*>(object), number++);
    }
    ++nextSortGroup;
    nextSortIndex = 0;
    // Each control is built before it joins the list. Sorting waits until the bottom spacer is in
    // as well, and layout and scrolling follow the sorted order.
    for (CCObject* object : *controls) {
        auto* control = static_cast<CLCBase*>(object);
        control->Build();
        listView->AddNode(control);
    }
    CLCEmpty* bottom = CLCEmpty::CreateSeparator(static_cast<float>(static_cast<int>(40 * scale)), kWhite);
    // Group 1000 keeps this spacer last as long as the item groups stay below that number.
    bottom->layoutOrder = 1000;
    bottom->layoutSubOrder = 1;
    bottom->Build();
    listView->AddNode(bottom);
    listView->SortCells(&CompareControlOrder);
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

// The item's rows need the first class statistics row of kind 1. Without one, only the heading and
// the spacer are added, and item->classStat stays as it was.
bool CHomeWorkStuView::AddItemControls(CCArray* controls, CHWItemInfo* item, int number) {
    CCArray* stats = record->ClassStatsOf(1);
    auto* classRow = stats && stats->count() > 0 ? static_cast<CHWClassStatInfo*>(stats->objectAtIndex(0)) : nullptr;
    CLCText* heading = CLCText::create();
    heading->multiLine = true;
    heading->InitText("", contentFontSize, 0, kText, mainSize.width);
    heading->SetText((std::to_string(number) + "." + CHWItemInfo::GetKindTitle(item->item_type, item->sub_type, true)).c_str());
    heading->SetBackgroundImage("images/etc.png", 0, false);
    heading->event.SetHandler(this, event_selector(CHomeWorkStuView::OnItemIconEvent), item);
    heading->layoutOrder = nextSortGroup;
    heading->layoutSubOrder = nextSortIndex++;
    controls->addObject(heading);
    if (classRow != nullptr) {
        item->classStat = classRow;
        item->designScale = scale;
        item->fontSize = contentFontSize;
        // Both counters go in by address, so the content rows continue this numbering and the
        // spacer after them takes the next free place.
        item->AddContentRows(controls, &nextSortGroup, &nextSortIndex,
                             CHWItemInfo::kShowContent | CHWItemInfo::kShowKey | CHWItemInfo::kShowAnswer |
                                 CHWItemInfo::kStateFixed);
    }
    AddSpacer(controls);
    return true;
}

void CHomeWorkStuView::OnPupilNameFetched(int, CCObject*) {
    SetTitle(DisplayName(record->selectedPupil).c_str());
}

// The item comes back as a bare pointer, so it is looked up in the record's list before anything
// in it is read. An unknown item counts as handled but opens nothing.
bool CHomeWorkStuView::OnItemIconEvent(int id, void*, void*, void* userData) {
    if (id != CLCBase::kEventNotify)
        return false;
    auto* item = static_cast<CHWItemInfo*>(userData);
    if (item == nullptr || !record->items->containsObject(item))
        return true;
    CHWItemShowInfo* shown = HWReplyRows::FindShown(record, item);
    if (shown == nullptr) {
        // No kept entry exists for this item, so a new one is made for the selected pupil. Without
        // a logged-in user isOwner is false.
        shown = CHWItemShowInfo::create(item, item->classStat);
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        shown->isOwner = user != nullptr && user->m_nUserID == record->owner;
        shown->viewIndex = record->selectedPupil;
        shown->viewFlag = false;
    }
    return ShowItemResults(shown);
}

bool CHomeWorkStuView::ShowItemResults(CHWItemShowInfo* info) {
    // Without class statistics the item opens nothing; answers join the cache only once they came.
    if (info->classStat == nullptr)
        return false;
    return loader != nullptr &&
           loader->Start(record, info, record->selectedClass, [this](CHWItemShowInfo* ready) {
               CHomeWorkShowItem::Push(record, ready);
           });
}
