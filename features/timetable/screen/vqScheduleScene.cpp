/*
 * Runs the timetable screen: it wires the layout, works out which timetables the user may open and
 * loads the chosen one into the grid. On the first entry staff wait for their class roles, others
 * go straight to BuildEntries, which picks the starting view. After that the title list and the
 * two switch buttons change the view through ChooseEntry, ShowCurrent and ShowOwnWeek. These share
 * the grid's mode, currentEntry and listHasChoices, and the mode and kind must be set before the
 * grid's Load is called.
 */
#include "features/timetable/screen/vqScheduleScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCScene.h"
#include "features/timetable/grid/vqScheduleShowView.h"
#include "features/timetable/grid/vqScheduleTimetableRead.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleInfo.h"
#include "features/timetable/screen/vqScheduleEntryMenu.h"
#include "features/timetable/screen/vqScheduleTeacherRoles.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <map>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The ids travel as the handlers' userData, cast to a pointer and back in OnSwitchClicked.
constexpr int kClassesButtonId = 1;
constexpr int kOwnButtonId = 2;

// Gives null for a null parent, an unknown name or a control of another type, so lookups can be
// chained and tested together: without the button, its label is null too.
template <typename Control>
Control* Child(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

}  // namespace

vqScheduleScene::vqScheduleScene() {
    pageAppId = kAppId;
}

vqScheduleScene::~vqScheduleScene() {
    // The menu goes first because it takes its layer off the screen's controls, which the base
    // class still holds at this point.
    m_menu.reset();
    CC_SAFE_RELEASE(m_roles);
}

// On success the screen is autoreleased, so the caller must retain it or put it in a scene. A
// failed init destroys it and gives null.
vqScheduleScene* vqScheduleScene::create() {
    auto* screen = new vqScheduleScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqScheduleScene::scene() {
    vqScheduleScene* screen = create();
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

bool vqScheduleScene::init() {
    if (!vqApp::GetLoginUserInfo() || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* top = Child<CLCBase>(root, "Panel_top");
    auto* place = Child<CLCBase>(root, "ListView_158");
    m_title = Child<CLCText>(top, "Label_5");
    m_arrow = Child<CLCBase>(top, "Image_15");
    m_ownButton = Child<CLCBase>(top, "Button_ion01");
    m_classesButton = Child<CLCBase>(top, "Button_ion02");
    m_ownLabel = Child<CLCText>(m_ownButton, "Label_8");
    // Everything is checked before any handler is attached, so the code below can use the controls
    // without null tests.
    if (!top || !place || !m_title || !m_arrow || !m_ownButton || !m_classesButton || !m_ownLabel ||
        !PlaceGrid(root))
        return false;
    BindPopSceneOnClick(Child<CLCBase>(root, "Button_return"));
    CLCBase* rowTemplate = CLCBase::TakeTemplate(place, "Panel_157");
    m_menu = std::make_unique<vqScheduleEntryMenu>(place, rowTemplate, root);
    // The menu has retained the template by now; this gives up the reference held here.
    CC_SAFE_RELEASE(rowTemplate);
    // Hidden but kept in the layout, since the menu reads its size and position at each opening.
    place->setVisible(false);
    m_menu->onChosen = [this](int value) { ChooseEntry(value); };
    m_ownButton->event.SetHandler(this, event_selector(vqScheduleScene::OnSwitchClicked),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(kOwnButtonId)));
    m_classesButton->event.SetHandler(this, event_selector(vqScheduleScene::OnSwitchClicked),
                                      reinterpret_cast<void*>(static_cast<intptr_t>(kClassesButtonId)));
    top->AddTouchNode(m_title, this, touchnode_selector(vqScheduleScene::OnTitleTouch), false);
    top->AddTouchNode(m_arrow, this, touchnode_selector(vqScheduleScene::OnTitleTouch), false);
    m_title->setVisible(false);
    m_arrow->setVisible(false);
    ShowSwitches(false, false);
    return true;
}

// Puts a new list holding the grid exactly where the layout's host control is, with the same
// parent, position and z-order, and hides the host. False makes init fail.
bool vqScheduleScene::PlaceGrid(CLCBase* root) {
    auto* host = Child<CLCBase>(root, "ListView_130");
    if (!host)
        return false;
    m_gridList = CListView::create();
    m_gridList->InitWithViewSize(host->getContentSize(), CListView::kDirectionVertical, 0);
    m_gridList->setPosition(host->getPosition());
    m_grid = vqScheduleShowView::create(host, root, m_gridList);
    if (!m_grid)
        return false;
    // The grid took "Panel_time" out of the layout, hidden, for the time picker.
    m_grid->SetGuideImage(Child<CLCBase>(root, "Image_guide_page"));
    m_grid->SetLayoutOrder(kGridOrder, 0, 0);
    m_gridList->AddNode(m_grid);
    host->getParent()->addChild(m_gridList, host->getZOrder());
    host->setVisible(false);
    return true;
}

void vqScheduleScene::onEnter() {
    // Read before the base class handles the entry. Only the first entry builds the list, so a
    // return from another screen keeps the timetable on show.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!first || !user)
        return;
    if (!vqScheduleEntryList::IsStaff(*user)) {
        BuildEntries();
        return;
    }
    m_roles = vqScheduleTeacherRoles::create();
    m_roles->retain();
    // With false the entries are built at once; otherwise they are built when OnTeacherRoles is
    // called.
    if (!m_roles->Request(user->m_nUserID, this, schedule_selector_reply(vqScheduleScene::OnTeacherRoles)))
        BuildEntries();
}

// The status is ignored on purpose of the fallback: classes missing from the role map are judged
// by their zone's own role fields, so a failed request still gives a usable list.
void vqScheduleScene::OnTeacherRoles(int, void*) {
    BuildEntries();
}

void vqScheduleScene::BuildEntries() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return;
    // Non-staff never create m_roles and pass an empty map.
    m_entries.Build(*user, GetSessionDataServices(), m_roles ? m_roles->roles : std::map<int, int>());
    // Must precede the switch below, because ShowOwnWeek loads the week of m_grid->userId.
    if (m_entries.hasTeacherTimetable)
        m_grid->userId = m_entries.ownUserId;
    switch (m_entries.start) {
        case vqScheduleEntryList::Start::OwnTimetable:
            ShowSwitches(false, false);
            ShowOwnWeek();
            return;
        case vqScheduleEntryList::Start::NoClass:
            m_grid->mode = vqScheduleTimetableRead::kClassMode;
            m_title->setVisible(true);
            // Nothing is loaded in this case; the grid gets an empty read with the least number of
            // sections to draw behind the message.
            m_grid->OnTimetableRead(vqScheduleTimetableRead::kLeastSections, false);
            GetDialogServices().ShowMessageBoxFor(GetRscString("@schedule_error_noclass", ""),
                                                  {{"@btntxt_ok", vqAnswers::kOk}}, PopSceneOnOk::Shared(),
                                                  msgbox_selector(PopSceneOnOk::OnMsgBox));
            return;
        case vqScheduleEntryList::Start::ClassesWithOwnSwitch:
            ShowSwitches(true, false);
            break;
        case vqScheduleEntryList::Start::Classes:
            ShowSwitches(false, false);
            break;
    }
    m_grid->mode = vqScheduleTimetableRead::kClassMode;
    ShowCurrent();
}

// A visible button leads to the view that is not on show, so callers turn on one at most, and none
// when there is nothing to switch to.
void vqScheduleScene::ShowSwitches(bool own, bool classes) {
    m_ownButton->setVisible(own);
    m_classesButton->setVisible(classes);
}

// When true, the list's numbering is shifted by one: 0 is the own week and entry i is i + 1.
// ChooseEntry and OpenList must both follow this.
bool vqScheduleScene::OwnWeekFirst() const {
    return m_entries.hasTeacherTimetable && m_entries.childEntryCount > 0;
}

void vqScheduleScene::ShowCurrent() {
    m_title->setVisible(true);
    m_title->SetOverflowEllipsis(true, "..");
    m_arrow->setVisible(false);
    if (m_grid->mode == vqScheduleTimetableRead::kTeacherMode) {
        ShowOwnWeek();
        return;
    }
    // Needed before the index is chosen, as ChooseIndex answers 0 even for an empty list.
    if (m_entries.Count() == 0)
        return;
    // A negative index means that nothing was chosen yet, so the saved one is tried; ChooseIndex
    // then replaces it with 0 if it no longer fits.
    if (currentEntry < 0)
        currentEntry = vqScheduleCacheFile().ReadCurrentIndex();
    currentEntry = m_entries.ChooseIndex(currentEntry);
    listHasChoices = m_entries.ListHasChoices(vqScheduleTimetableRead::kClassMode);
    vqScheduleInfo* entry = m_entries.At(currentEntry);
    entry->GetTitle(m_title, listHasChoices);
    m_grid->data->kind = entry->kind;
    m_grid->Load(entry->classId, entry->userId, entry->targetId, true, true, true);
}

void vqScheduleScene::ShowOwnWeek() {
    m_grid->mode = vqScheduleTimetableRead::kTeacherMode;
    m_title->setVisible(true);
    m_arrow->setVisible(false);
    // The answer differs by mode: here the list is offered only if children's timetables stand
    // beside the own week.
    listHasChoices = m_entries.ListHasChoices(vqScheduleTimetableRead::kTeacherMode);
    std::string title =
        m_ownLabel->text.empty() ? GetRscString("@schedule_own_week", "") : m_ownLabel->GetDisplayText();
    if (listHasChoices)
        title += GetRscString("@classspace_cur_classname", "");
    m_title->SetText(title.c_str());
    m_grid->data->kind = vqScheduleInfo::kKindTeacher;
    // The own week belongs to no class, hence class 0, and the same person is passed as user and
    // target.
    m_grid->Load(0, m_grid->userId, m_grid->userId, true, true, true);
}

// Takes a number in the list's numbering. With the own week first, 0 opens that week and 2 becomes
// entry 1; numbers outside the entries are ignored.
void vqScheduleScene::ChooseEntry(int n) {
    if (OwnWeekFirst()) {
        if (n == 0) {
            ShowOwnWeek();
            return;
        }
        --n;
    }
    if (n < 0 || n >= m_entries.Count())
        return;
    m_grid->mode = vqScheduleTimetableRead::kClassMode;
    currentEntry = n;
    // Saves the entry index after the shift, which is what ShowCurrent expects to read back.
    // Choosing the own week saves nothing.
    vqScheduleCacheFile().WriteCurrentIndex(n);
    ShowCurrent();
}

void vqScheduleScene::OpenList() {
    if (!listHasChoices || m_menu->IsOpen())
        return;
    const int current = m_grid->mode == vqScheduleTimetableRead::kTeacherMode ? -1 : currentEntry;
    const bool ownFirst = OwnWeekFirst();
    std::vector<vqScheduleEntryMenu::Row> rows;
    for (int index : m_entries.ListRows(current)) {
        vqScheduleEntryMenu::Row row;
        // The shift turns the rows -1, 0, 1 into 0, 1, 2. It also keeps the own week's value from
        // being negative, which the menu would not report.
        row.value = ownFirst ? index + 1 : index;
        row.title = index < 0 ? m_ownLabel->GetDisplayText() : m_entries.At(index)->GetTitle(nullptr, false);
        rows.push_back(row);
    }
    m_menu->Open(rows);
}

void vqScheduleScene::OnTitleTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        OpenList();
}

bool vqScheduleScene::OnSwitchClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) == kClassesButtonId) {
        ShowSwitches(true, false);
        m_grid->mode = vqScheduleTimetableRead::kClassMode;
        // Adds the shift that ChooseEntry takes off again: with the own week first, entry 2 is
        // passed as 3. Without a chosen entry it starts from 0.
        ChooseEntry(currentEntry < 0 ? 0 : currentEntry + (OwnWeekFirst() ? 1 : 0));
        return true;
    }
    ShowSwitches(false, true);
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // When the screen starts with this switch, hasTeacherTimetable has been cleared and
    // BuildEntries did not set the grid's user, so it is set here before the week is loaded.
    if (user && vqScheduleEntryList::IsStaff(*user) && GetSessionDataServices().GetClassZoneCount() > 0)
        m_grid->userId = user->m_nUserID;
    ShowOwnWeek();
    return true;
}
