/*
 * Builds a scrolling page that sorts one class's pupils into groups, each a heading above a list
 * of tappable rows. InitPage finds the class record, sets the sizes and then runs one of two
 * builders, which collect the groups and pass the finished controls to Finish for ordering and
 * layout. Each row carries its pupil's id as user data, and the tap and flower handlers work from
 * that id alone. Names may arrive after the page is built, so namedRows remembers what each row
 * shows and RenameRows writes the texts again.
 */
#include "features/homework_v1/pupils/CHWUserListView.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqHomeworkOpenedAsApp.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/pupils/CHomeWorkUserList.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "features/homework_v1/teacher/HWPupilAnswersLoader.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <set>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr const char* kFlower = "images/flower.png";

// The id itself is stored in the pointer, so nothing is allocated or freed. Going through intptr_t
// keeps the sign: -7 is read back as -7, which the rows of unread pupils depend on.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

CHWUserListView::~CHWUserListView() {
    // Replies and name fetches call back into this object, so its pending requests are cancelled
    // before the members go.
    vqApp::CancelRequestsOf(this);
    // Another page may have registered itself since; only this page's own entry is removed.
    if (GetGlobalParam("curlistview") == this)
        RemoveGlobalParam("curlistview");
    CC_SAFE_RELEASE(flowerList);
    CC_SAFE_RELEASE(answers);
    CC_SAFE_RELEASE(hwRecord);
}

std::string CHWUserListView::PupilName(int id) {
    bool stale = false;
    // A stale name is still shown while a fresh one is fetched. askedNames limits the page to one
    // fetch per id, so the repeated calls from RenameRows do not ask again.
    const std::string name = GetNameServices().GetDisplayName(id, false, false, &stale);
    // The id stands in until the name arrives; the rows are named again then.
    if ((name.empty() || stale) && askedNames.insert(id).second)
        GetNameServices().FetchIdInfo(id, false, this, namefetched_selector(CHWUserListView::OnNameFetched), nullptr);
    return name.empty() ? std::to_string(id) : name;
}

// Many names can arrive close together. The first one schedules RenameRows for the next scheduler
// tick and the others return early, so thirty replies before that tick cost one rebuild.
void CHWUserListView::OnNameFetched(int, CCObject*) {
    if (namesChanged)
        return;
    namesChanged = true;
    scheduleOnce(schedule_selector(CHWUserListView::RenameRows), 0);
}

void CHWUserListView::RenameRows(float) {
    // Cleared before the loop, so that a name arriving from here on schedules another pass instead
    // of being lost.
    namesChanged = false;
    std::set<CLCClickList*> renamed;
    for (const NamedRow& row : namedRows) {
        row.list->SetItemText(row.row, RowText(row.text).c_str());
        renamed.insert(row.list);
    }
    // The set holds each list once, so a list of forty rows is rebuilt once, after all its texts
    // are in place.
    for (CLCClickList* list : renamed)
        list->Build();
    Relayout(0);
}

int CHWUserListView::Percent(int count, int classPupils) {
    // The product is formed in 64 bits because count * 100 would overflow an int above 21474836.
    // The result is cut, not rounded: 2 of 3 gives 66.
    return classPupils > 0 ? static_cast<int>(static_cast<int64_t>(count) * 100 / classPupils) : 0;
}

bool CHWUserListView::InitPage(CCSize viewSize, CHWInfo* record, int kind) {
    // A page is set up once. hwRecord stays set even when a later step fails, so a second call is
    // refused.
    if (record == nullptr || hwRecord != nullptr)
        return false;
    hwRecord = record;
    hwRecord->retain();
    pageKind = kind;
    classId = record->selectedClass;
    // The class record is borrowed without a retain, and its pupils are read again on later taps,
    // so it has to stay alive as long as the page uses it.
    classStat = CHomeWorkUserList::FindClassStat(record, classId);
    if (classStat == nullptr)
        return false;
    answers = HWPupilAnswersLoader::create(record);
    CC_SAFE_RETAIN(answers);
    SetGlobalParam("curlistview", this);
    scale = GetScreenStateServices().GetDesignScale();
    contentFontSize = 35 * scale * (GetPlatformInterface().IsViewFillingWorkArea() ? 1.2f : 1.0f);
    // The last argument is a whole number of at least 2: a scale of 0.25 gives 2 and a scale of
    // 1.5 gives 6.
    if (!InitWithViewSize(viewSize, kDirectionVertical, static_cast<float>(static_cast<int>(std::max(2.0f, 4 * scale)))))
        return false;
    // The builders read classStat, scale, contentFontSize and the view size, so they run after all
    // of these are set.
    if (kind == kByState)
        BuildStatePage();
    else if (kind == kByRate)
        BuildRatePage();
    else
        return false;
    return true;
}

void CHWUserListView::onEnter() {
    CListView::onEnter();
    // Registered again on each entry, since another page may have taken the entry while this one
    // was off screen.
    SetGlobalParam("curlistview", this);
}

CHWStudentStatInfo* CHWUserListView::FindPupil(int userId) const {
    for (CCObject* object : *classStat->pupils)
        if (static_cast<CHWStudentStatInfo*>(object)->user_id == userId)
            return static_cast<CHWStudentStatInfo*>(object);
    return nullptr;
}

// With ids 12 and 34 still unnamed and a rate of 85 the text is "12(34)(85)". A rate of 0 is
// shown, as only values below 0 mean none.
std::string CHWUserListView::RowText(const RowName& text) {
    std::string shown = PupilName(text.pupil);
    if (text.other != 0)
        shown += "(" + PupilName(text.other) + ")";
    if (text.rate >= 0)
        shown += "(" + std::to_string(text.rate) + ")";
    return shown;
}

CLCText* CHWUserListView::AddHeading(CCArray* controls, const char* key, int count) {
    std::string text;
    // The share is taken of cnt_stu, not of the length of the pupils array: 12 pupils with a
    // cnt_stu of 40 give 30. It is passed as a double, so the text's format needs a floating-point
    // placeholder there.
    FormatRscString(&text, key, count, static_cast<double>(Percent(count, classStat->cnt_stu)));
    CLCText* heading = CLCText::create();
    heading->multiLine = true;
    heading->InitText("", contentFontSize, 0, kText, getViewSize().width);
    heading->SetText(text.c_str());
    controls->addObject(heading);
    return heading;
}

CLCClickList* CHWUserListView::AddGroupList(CCArray* controls, const Group& group, bool flowers) {
    CLCClickList* list = CLCClickList::create();
    list->Init(contentFontSize, getViewSize().width);
    // pupils and texts run in parallel, so the builders must push to both together.
    for (size_t i = 0; i < group.pupils.size(); ++i) {
        const int id = group.pupils[i]->user_id;
        list->AddItem("", RowText(group.texts[i]).c_str(), 1, AsUserData(group.negated ? -id : id));
        // Rows are remembered by position; inserting or removing items later would make RenameRows
        // write to the wrong row.
        namedRows.push_back({list, static_cast<int>(i), group.texts[i]});
        if (flowers && group.pupils[i]->redflower != 0)
            list->SetItemIcon(static_cast<int>(i), kFlower, false);
    }
    // The list is its own user data, which tells the shared handler which list was tapped.
    list->event.SetHandler(this, event_selector(CHWUserListView::OnPupilRowTapped), list);
    controls->addObject(list);
    return list;
}

void CHWUserListView::AddSpacer(CCArray* controls) {
    controls->addObject(CLCEmpty::CreateSeparator(static_cast<float>(static_cast<int>(40 * scale)), kWhite));
}

void CHWUserListView::AddFlowerAction(CLCText* heading, CLCClickList* list) {
    heading->SetBackgroundImage(kFlower, 0, false);
    heading->event.SetHandler(this, event_selector(CHWUserListView::OnFlowerIconEvent), list);
}

// An empty group keeps its heading with a count of 0 but gets no list and no action. A heading has
// one handler, so it offers either flowers or the reminder.
void CHWUserListView::AddStateGroup(CCArray* controls, const char* key, const Group& group, bool flowers) {
    CLCText* heading = AddHeading(controls, key, static_cast<int>(group.pupils.size()));
    if (!group.pupils.empty()) {
        CLCClickList* list = AddGroupList(controls, group, flowers);
        if (flowers)
            AddFlowerAction(heading, list);
        else if (g_hwOpenedAsApp) {
            heading->AddTextPair("", "@hw_userlist_awake", true);
            heading->event.SetHandler(this, event_selector(CHWUserListView::OnRemindClicked), nullptr);
        }
    }
    AddSpacer(controls);
}

void CHWUserListView::BuildStatePage() {
    // Bits of tag_behf decide which groups exist: 9 has both bits 1 and 8 and gives a confirmed
    // and a submitted group, 0 gives neither.
    const bool confirms = (hwRecord->tag_behf & 1) != 0;
    const bool handsIn = (hwRecord->tag_behf & 8) != 0;
    Group confirmed, submitted, read, unread;
    unread.negated = true;
    for (CCObject* object : *classStat->pupils) {
        auto* pupil = static_cast<CHWStudentStatInfo*>(object);
        // The reader is named when he is not the pupil (a parent who read it for him).
        const int reader = pupil->read_user_id != pupil->user_id ? pupil->read_user_id : 0;
        // The first match wins, so a pupil who both handed in and confirmed is listed under
        // confirmed only.
        if (confirms && pupil->time_approve != 0) {
            confirmed.pupils.push_back(pupil);
            confirmed.texts.push_back({pupil->user_id, pupil->approve_user_id, -1});
        } else if (handsIn && pupil->time_submit != 0) {
            submitted.pupils.push_back(pupil);
            submitted.texts.push_back({pupil->user_id, reader, -1});
        } else if (pupil->time_read != 0 && pupil->time_submit == 0 && pupil->time_approve == 0) {
            read.pupils.push_back(pupil);
            read.texts.push_back({pupil->user_id, reader, -1});
        }
        // Tested apart from the chain above: a pupil with time_approve set and time_read 0 appears
        // under confirmed and here too.
        if (pupil->time_read == 0) {
            unread.pupils.push_back(pupil);
            unread.texts.push_back({pupil->user_id, 0, -1});
        }
    }
    CCArray* controls = CCArray::create();
    if (confirms)
        AddStateGroup(controls, "@hw_userlist_confirm", confirmed, true);
    if (handsIn)
        AddStateGroup(controls, "@hw_userlist_submit", submitted, true);
    AddStateGroup(controls, confirms || handsIn ? "@hw_userlist_readonly" : "@hw_userlist_read", read, true);
    AddStateGroup(controls, "@hw_userlist_unread", unread, false);
    Finish(controls);
}

void CHWUserListView::BuildRatePage() {
    CCArray* controls = CCArray::create();
    // The bands meet without gaps because correct_rate is a whole number: a server value of 8950
    // is stored as 89 and falls in 80 to 89. The pair of -1 selects the pupils who have not handed
    // in.
    AddRateGroup(controls, 100, 100, "@hw_userlistview_rate100");
    AddRateGroup(controls, 90, 99, "@hw_userlistview_rate90");
    AddRateGroup(controls, 80, 89, "@hw_userlistview_rate80");
    AddRateGroup(controls, 60, 79, "@hw_userlistview_rate60");
    AddRateGroup(controls, 0, 59, "@hw_userlistview_rate0");
    AddRateGroup(controls, -1, -1, "@hw_userlistview_notsubmit");
    Finish(controls);
}

void CHWUserListView::AddRateGroup(CCArray* controls, int min, int max, const char* headingKey) {
    Group group;
    for (CCObject* object : *classStat->pupils) {
        auto* pupil = static_cast<CHWStudentStatInfo*>(object);
        const bool inGroup = min < 0 ? pupil->time_submit == 0
                                     : pupil->time_submit != 0 && pupil->correct_rate >= min && pupil->correct_rate <= max;
        if (!inGroup)
            continue;
        group.pupils.push_back(pupil);
        // The rate is shown only where it varies within the group, so the 100 band and the pupils
        // without a submission go without it.
        group.texts.push_back({pupil->user_id, 0, min >= 0 && max <= 99 ? pupil->correct_rate : -1});
    }
    if (group.pupils.empty())
        return;
    CLCText* heading = AddHeading(controls, headingKey, static_cast<int>(group.pupils.size()));
    CLCClickList* list = AddGroupList(controls, group, min >= 0);
    // Of the bands used, those from 60 up get the flower action; 0 to 59 has a max of 59 and -1 is
    // lower still.
    if (max > 60)
        AddFlowerAction(heading, list);
    AddSpacer(controls);
}

void CHWUserListView::Finish(CCArray* controls) {
    int index = 0;
    for (CCObject* object : *controls) {
        auto* control = static_cast<CLCBase*>(object);
        control->layoutOrder = 0;
        // Numbers the controls in array order, so that sorting the cells keeps each heading
        // directly above its list.
        control->layoutSubOrder = index++;
        control->Build();
        AddNode(control);
    }
    SortCells(&CompareControlOrder);
    Relayout(0);
    ScrollToBeginning(false);
}

bool CHWUserListView::OnPupilRowTapped(int id, void* p1, void*, void* userData) {
    if (id != CLCClickList::kEventRowTapped)
        return false;
    auto* list = static_cast<CLCClickList*>(userData);
    const int row = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (list == nullptr || row < 0 || row >= list->GetItemCount())
        return true;
    const int pupil = static_cast<int>(reinterpret_cast<intptr_t>(list->GetItemData(row)));
    // The sign picks the target: an unread pupil 7 is stored as -7 and opens person page 7, while
    // 7 opens the answers. An id of 0 opens nothing.
    if (pupil < 0)
        return GetPersonInfoServices().OpenPersonInfo(-pupil);
    if (pupil > 0 && answers != nullptr)
        answers->Open(pupil);
    return true;
}
