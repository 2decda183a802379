/*
 * Collects the timetables the user may see and shows one of them in a grid below a title. The
 * first onEnter makes sure the school data is there, waiting for a download if needed, and
 * BuildScheduleList then fills the list and shows the current entry. The setup menu leads through
 * OnMenuPicked to SelectSchedule, which stores the choice, or to EditCurrentSchedule, which pushes
 * the editor. List positions serve as the ids of the timetables, both in the menu and in the
 * stored choice. With nothing to show, a message closes the screen.
 */
#include "features/classtools/schedule/CScheduleScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "features/classtools/schedule/CScheduleInfo.h"
#include "features/classtools/public/CScheduleView.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kClassForm = 201;
constexpr int kEditorRole = 0x20;
constexpr int kEditValue = -1;
constexpr int kGridOrder = 100;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kNoticeGround = {3, 157, 149};
constexpr ccColor3B kMenuGround = {15, 132, 126};

// Without a login user this is false, so the screen then follows the path for teachers.
bool IsPupilOrParent() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && (user->m_nUserRole == 1 || user->m_nUserRole == 2);
}

int UserId() {
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// A menu text: the format applied to the title, cut on whole characters.
std::string MenuText(const char* format, const std::string& title) {
    std::string text;
    FormatRscString(&text, format, title.c_str());
    // The cut is a byte offset that falls between whole UTF-8 characters, so substr cannot split
    // one; the dots are added just when something was cut off.
    const size_t cut = static_cast<size_t>(vq_utf8_prefix_bytes(text.c_str(), static_cast<int>(CScheduleScene::kMenuTextChars)));
    return cut < text.size() ? text.substr(0, cut) + ".." : text;
}

}  // namespace

CScheduleScene* CScheduleScene::create() {
    auto* screen = new CScheduleScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CScheduleScene::scene() {
    CScheduleScene* screen = create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    holder->setUserData(screen);
    return holder;
}

CScheduleScene::~CScheduleScene() {
    // Balances the retain in AddSchedule.
    for (CScheduleInfo* info : schedules)
        info->release();
}

bool CScheduleScene::init() {
    pageAppId = kAppId;
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !BindHideNode("top", "setup", &setupTool))
        return false;
    ui::Widget* main = GetWidget(nullptr, "main");
    // The grid is autoreleased until addChild below takes it over, so the early return in between
    // needs no clean-up. The member itself holds no reference.
    view = main ? CScheduleView::create() : nullptr;
    if (!view)
        return false;
    CCPoint position;
    CCSize size;
    // The layout's "main" widget serves as the frame: the grid takes over its rectangle and is
    // drawn above the layout.
    if (!GetWidgetRect(nullptr, "main", &position, &size))
        return false;
    view->setContentSize(size);
    view->setPosition(position);
    addChild(view, kGridOrder);
    SetTouchHandler("top", "back", toucheventselector(CScheduleScene::OnBackTouched));
    SetTouchHandler("top", "setup", toucheventselector(CScheduleScene::OnSetupClicked));
    return true;
}

void CScheduleScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Later entries, such as the return from the editor, keep the list; the grid refreshes itself
    // in its own onEnter.
    if (first)
        EnsureSchoolData();
}

void CScheduleScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void CScheduleScene::OnBackTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        keyBackClicked();
}

void CScheduleScene::EnsureSchoolData() {
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    // Pupils and parents do not need the teacher records, so their list is built without waiting
    // for the school data.
    if (IsPupilOrParent() || !school) {
        BuildScheduleList();
        return;
    }
    // Files waiting in the cache are read first, since they may make the school ready without a
    // download.
    if (school->FilesWaiting()) {
        school->LoadFromCache();
        school->ClearFilesWaiting();
    }
    if (school->IsReady()) {
        BuildScheduleList();
        return;
    }
    // When the load starts, OnSchoolDataLoaded continues from here; a false result leads to the
    // retry below.
    if (school->Load(this, static_cast<SEL_vqCallBack>(&CScheduleScene::OnSchoolDataLoaded), 0)) {
        GetDialogServices().ShowWaitingBoxOnRunningScene("", kWhite, kBlack);
        return;
    }
    // Another screen's download runs: asked again once it has ended, within the request's time-out.
    if (schoolWaited < kSchoolWaitSeconds)
        scheduleOnce(schedule_selector(CScheduleScene::RetrySchoolData), kSchoolRetrySeconds);
    else
        OnSchoolDataLoaded(-1, 0);
}

void CScheduleScene::RetrySchoolData(float) {
    // Counts the planned delay, not dt. At 0.5 seconds a step the limit of 30 is reached after 60
    // retries, and the next refusal ends as a failed load.
    schoolWaited += kSchoolRetrySeconds;
    EnsureSchoolData();
}

void CScheduleScene::OnSchoolDataLoaded(int result, int) {
    // Runs for the time-out too, where this screen has not put up a waiting box itself.
    GetDialogServices().HideWaitingBox();
    if (result == 0)
        BuildScheduleList();
    else
        ShowClosingMessage("@school_readinfo_fail");
}

void CScheduleScene::ShowClosingMessage(const char* key) {
    ShowTouchClearMsg(key, kWhite, kNoticeGround, this, event_selector(CScheduleScene::OnClosingMessage));
}

bool CScheduleScene::OnClosingMessage(int, void*, void*, void*) {
    // The screen sits in the holder made by scene(). If another scene has come on top meanwhile,
    // popping would close that one instead.
    if (CCDirector::sharedDirector()->getRunningScene() == getParent())
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool CScheduleScene::AddSchedule(int classId, int teacherId, int userId, bool editable) {
    // A class already listed gets the further child added to its title instead of a second entry.
    // The editable flag of the first entry stays, so the order of the calls in BuildScheduleList
    // matters.
    for (CScheduleInfo* info : schedules) {
        if (info->classId == classId && info->teacherId == teacherId) {
            info->AddUser(userId);
            return true;
        }
    }
    CScheduleInfo* info = CScheduleInfo::create();
    info->editable = editable;
    info->Init(classId, teacherId, userId);
    // create() returns an autoreleased object; without this the list would point at freed memory
    // once the pool is emptied.
    info->retain();
    schedules.push_back(info);
    return true;
}

bool CScheduleScene::BuildScheduleList() {
    vqSessionDataServices& data = GetSessionDataServices();
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const bool parent = user && user->m_nUserRole == 2;
    if (!IsPupilOrParent()) {
        if (CSchoolInfo* school = data.GetSchoolRecord()) {
            school->Download(false);
            const CTeacherInfo* teacher = school->IsReady() ? school->FindTeacher(UserId()) : nullptr;
            // A teacher's own timetable has class id 0 and comes first in the list, but it is not
            // editable from here.
            if (teacher && !teacher->m_classes.empty())
                AddSchedule(0, UserId(), 0, false);
        }
    }
    const std::vector<CGroupInfo*> zones = data.GetZoneList();
    if (!parent) {
        for (CGroupInfo* zone : zones) {
            // The editor bit in the user's role for the class decides whether the timetable may be
            // edited.
            if (zone && zone->m_nModeForm == kClassForm)
                AddSchedule(zone->m_nZoneId, 0, 0, (zone->m_nEduRole & kEditorRole) != 0);
        }
    }
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (!child || child->m_nRelMode != CFriendUserInfo::kRelModeClass)
            continue;
        for (CGroupInfo* zone : zones) {
            // A child's class is offered if one of the user's zones has it as its parent zone. The
            // first match is enough, hence the break.
            if (zone && zone->m_nParentZoneId == child->m_nClassId) {
                AddSchedule(child->m_nClassId, 0, child->m_nUserId, false);
                break;
            }
        }
    }
    if (schedules.empty()) {
        ShowClosingMessage("@error_noclassschedule");
        return false;
    }
    // With a single timetable there is nothing to switch to, so the setup button goes.
    if (schedules.size() == 1)
        setupTool.Hide();
    ShowCurrentSchedule();
    return true;
}

bool CScheduleScene::HasSetupButton() const {
    CCNode* setup = setupTool.GetNode();
    return setup && setup->getParent();
}

CScheduleInfo* CScheduleScene::GetCurrentSchedule() {
    // A negative index means the stored choice has not been read yet, so the file is read on the
    // first use.
    if (currentIndex < 0)
        currentIndex = vqScheduleCacheFile().ReadCurrentIndex();
    // The list may have become shorter since the index was stored: index 4 with three timetables
    // falls back to 0.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(schedules.size()))
        currentIndex = 0;
    return schedules.empty() ? nullptr : schedules[static_cast<size_t>(currentIndex)];
}

void CScheduleScene::ShowCurrentSchedule() {
    CScheduleInfo* current = GetCurrentSchedule();
    if (!current)
        return;
    if (auto* title = dynamic_cast<ui::Label*>(GetWidget("top", "title"))) {
        title->setText(current->GetTitle().c_str());
        if (CDynaTextMng* texts = CDynaTextMng::Registered())
            texts->BindGuiLabel(title);
    }
    // Pupils and parents see neither teachers nor classes in the cells.
    const bool names = !IsPupilOrParent();
    // A teacher's timetable shows the class in its cells and a class's shows the teacher, since
    // the other name is already in the title.
    view->Load(current->classId, current->teacherId, names && current->teacherId != 0, names && current->classId != 0,
               true);
}

void CScheduleScene::OnSetupClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || schedules.size() < 2)
        return;
    CScheduleInfo* current = GetCurrentSchedule();
    CLabelSelect* menu = CLabelSelect::create();
    for (size_t i = 0; i < schedules.size(); ++i) {
        // The current timetable is skipped here and in OnMenuPicked alike; the two loops have to
        // stay in step because the pick comes back as a row number.
        if (schedules[i] != current)
            menu->AddLabel(MenuText("@fmt_showschedule", schedules[i]->GetTitle()).c_str(), static_cast<int>(i));
    }
    menu->AddLabel(MenuText("@schedule_edit", current->GetTitle()).c_str(), kEditValue);
    menu->labelColor = kWhite;
    menu->SetHandlerRetained(this, event_selector(CScheduleScene::OnMenuPicked), nullptr);
    menu->Show(setupTool.GetNode(), kMenuGround, 255);
}

bool CScheduleScene::OnMenuPicked(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CLabelSelect*>(p1);
    if (id != CNodeSelect::kChosen || !menu)
        return true;
    const int index = menu->GetSelectedIndex();
    CScheduleInfo* current = GetCurrentSchedule();
    // The menu lists every other timetable in order, then the edit entry.
    int value = kEditValue;
    // With three timetables and the second one current, row 0 is index 0, row 1 is index 2, and
    // row 2 matches none, so value keeps kEditValue and the editor opens.
    for (size_t i = 0, row = 0; i < schedules.size(); ++i) {
        if (schedules[i] == current)
            continue;
        if (static_cast<int>(row++) == index)
            value = static_cast<int>(i);
    }
    if (value == kEditValue)
        EditCurrentSchedule();
    else
        SelectSchedule(value);
    return true;
}

void CScheduleScene::EditCurrentSchedule() {
    CScheduleInfo* current = GetCurrentSchedule();
    if (!current)
        return;
    // The edit entry is in the menu for every timetable, so the right to edit is checked here and
    // explained by a message.
    if (!current->editable) {
        ShowTouchClearMsgBox("@schedule_edit_notallow", CTouchClearMsg::kOk, nullptr, nullptr, kWhite, kNoticeGround);
        return;
    }
    current->OpenEditor();
}

void CScheduleScene::SelectSchedule(int index) {
    if (index < 0 || index >= static_cast<int>(schedules.size()))
        return;
    // Set before the grid is shown, because ShowCurrentSchedule finds its timetable through this
    // index.
    currentIndex = index;
    vqScheduleCacheFile().WriteCurrentIndex(index);
    ShowCurrentSchedule();
}
