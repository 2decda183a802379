// The teaching-tool menu's user and class menus, the switch of class and the whiteboard's page text.
#include "features/teachtool/menu/CTeachToolMenu.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CResourceRef.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqClassLogServices.h"
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/bars/vqAvatarPicture.h"
#include "features/teachtool/bars/vqBarLabel.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Builds the bars behind the user item and the class list item from the signed-in user and the
// taught classes, and moves the menu to another class when one is picked. RebuildUserMenus drops
// the old bars, refreshes the avatar and makes new bars. SwitchClass reads the class id that a
// picked item carries and hands it to SetClass, which stores it and rebuilds the bars. An avatar
// that is not on disk is downloaded, and the task's event leads back to ShowAvatar. The page
// number picture of the bottom bar is set independently of all this.
constexpr int kUserItem = 1001;
constexpr int kClassListItem = 5008;
constexpr int kPadCodeItem = 4101;
constexpr int kPageItem = 2502;
constexpr int kSwitchClassAction = 101;
constexpr vqBarColour kCurrentClassColour{0, 0, 255};

}  // namespace

// The userData stored here is what SwitchClass later reads back as a class id; items that are not
// classes pass 0. When the picture cannot be made, the item is not appended and the result is
// false.
bool CTeachToolMenu::AddLabelledItem(CTTMenuBar* menu, int id, const char* picture, const std::string& label,
                                     bool current, int userData) {
    CTTMenuItem* item = CTTMenuItem::create(id, std::string("ui/teachtool/new/") + picture, "", "", m_fScale);
    item->SetLabel(label, current ? kCurrentClassColour : kBarLabelColour);
    item->m_nUserData = userData;
    return item->MakeNormalPicture() && menu->AppendItem(item);
}

void CTeachToolMenu::AddClassItems(CTTMenuBar* menu, const std::vector<CGroupInfo*>& classes) {
    // Item ids follow the list order, so the third class gets kFirstClassItem + 2. Classes beyond
    // kMaxClassItems get no item, which keeps the ids inside their range.
    for (size_t i = 0; i < classes.size() && i < kMaxClassItems; ++i)
        AddLabelledItem(menu, kFirstClassItem + static_cast<int>(i), "xchgclass1.png",
                        classes[i]->GetDisplayName(), classes[i]->m_nZoneId == GetClassId(),
                        classes[i]->m_nZoneId);
}

// Both menus are detached from their parent items before they are released, so no parent keeps a
// sub-menu that is going away. Calling it again is harmless, as the members are null by then.
void CTeachToolMenu::ForgetUserMenus() {
    for (CTTSideMenuBar* side : {m_pLeftBar, m_pRightBar})
        if (side)
            side->GetInner()->SetSubMenu(kUserItem, nullptr);
    if (m_pMoreMenu)
        m_pMoreMenu->SetSubMenu(kClassListItem, nullptr);
    for (CTTMenuBar** menu : {&m_pUserMenu, &m_pClassMenu}) {
        if (!*menu)
            continue;
        // m_bars holds plain pointers that RaiseBars and BarAt walk, so the bar has to leave the
        // list before its reference is given up.
        RetireBar(*menu);
        (*menu)->ClearHandler();
        (*menu)->Hide();
        (*menu)->release();
        *menu = nullptr;
    }
}

void CTeachToolMenu::ShowAvatar(bool signedIn) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const std::string reference = user ? "userlogo:" + std::to_string(user->m_nUserID) : "";
    const std::string file = signedIn ? CResourceRef(reference.c_str()).GetLocalPath() : "";
    vqBarPicture avatar;
    const bool shown = !file.empty() && access(file.c_str(), R_OK) == 0;
    for (CTTSideMenuBar* side : {m_pLeftBar, m_pRightBar}) {
        CTTMenuItem* item = side ? side->GetInner()->FindItem(kUserItem) : nullptr;
        if (!item)
            continue;
        // The avatar picture is made once, at the width of the first item found, and reused for
        // the other side bar: avatar.width is above 0 from then on.
        if (!signedIn)
            item->UseFilePictures();
        else if (shown && (avatar.width > 0 || vqMakeAvatarPicture(file, item->m_nWidth, &avatar)))
            item->SetPicture(avatar);
        side->Layout();
    }
    // A download starts only for a signed-in user whose file is not readable yet, and only one
    // runs at a time. Until it ends the items keep the picture they have.
    if (!signedIn || shown || m_pAvatarTask || reference.empty())
        return;
    m_pAvatarTask = CDownloadTask::create();
    if (!m_pAvatarTask || !m_pAvatarTask->Init(reference.c_str())) {
        m_pAvatarTask = nullptr;
        return;
    }
    // The reference held here keeps the task alive across frames until OnAvatarEvent gives it up.
    // The handler is set before Start, so even an event sent from inside Start reaches the menu.
    m_pAvatarTask->retain();
    m_pAvatarTask->SetHandler(this, event_selector(CTeachToolMenu::OnAvatarEvent), nullptr);
    if (!m_pAvatarTask->Start())
        CDownloadTask::Drop(m_pAvatarTask);
}

// Events of another task, and states that do not end the download, return false and leave the task
// running. A failed download is dropped without a retry here.
bool CTeachToolMenu::OnAvatarEvent(int state, void*, void* task, void*) {
    if (task != m_pAvatarTask || (state != CBackgroundTask::kDone && state != CBackgroundTask::kFailed &&
                                  state != CBackgroundTask::kNotAvailableYet))
        return false;
    // The task may still be reporting: it goes with the frame.
    m_pAvatarTask->ClearHandler();
    m_pAvatarTask->autorelease();
    // This must be null before ShowAvatar runs, because ShowAvatar starts no download while a task
    // is set.
    m_pAvatarTask = nullptr;
    if (state == CBackgroundTask::kDone)
        ShowAvatar(vqApp::IsLoggedIn());
    return true;
}

void CTeachToolMenu::RebuildUserMenus(bool signedIn) {
    if (!m_pLeftBar)
        return;
    ForgetUserMenus();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    ShowAvatar(signedIn && vqApp::IsLoggedIn() && user);
    if (!signedIn || !vqApp::IsLoggedIn() || !user) {
        if (m_pMoreMenu)
            m_pMoreMenu->SetItemState(kClassListItem, CTTMenuItem::kHidden);
        return;
    }
    const std::vector<CGroupInfo*> classes = CTTDrawInfo::TaughtClasses();
    m_pUserMenu = MakeMenuBar(1);
    if (m_pUserMenu) {
        AddLabelledItem(m_pUserMenu, kChangeUserItem, "xchguser1.png", user->m_strUserName, false, 0);
        AddLabelledItem(m_pUserMenu, kPadCodeItem, "xchgqrcode.png", GetRscString("@ct_pad_barcode"), false,
                        0);
        // Only the phone's pad offers its code here, and it is not on this system.
        m_pUserMenu->SetItemState(kPadCodeItem, CTTMenuItem::kHidden);
        // With a single class there is nothing to switch to, so class items appear from two
        // classes on.
        if (classes.size() >= 2)
            AddClassItems(m_pUserMenu, classes);
        m_pUserMenu->Layout();
        for (CTTSideMenuBar* side : {m_pLeftBar, m_pRightBar})
            side->GetInner()->SetSubMenu(kUserItem, m_pUserMenu);
    }
    if (m_pMoreMenu && classes.size() >= 2) {
        // The class list gets a bar of its own with the same ids in the same order, so an id
        // stands for the same class in both bars.
        m_pClassMenu = MakeMenuBar(1);
        if (m_pClassMenu) {
            AddClassItems(m_pClassMenu, classes);
            m_pClassMenu->Layout();
            m_pMoreMenu->SetSubMenu(kClassListItem, m_pClassMenu);
        }
    }
    if (m_pMoreMenu) {
        // ForgetUserMenus left m_pClassMenu null, so it is set here only if there were at least
        // two classes and the bar could be made.
        m_pMoreMenu->SetItemState(kClassListItem, m_pClassMenu ? CTTMenuItem::kNormal : CTTMenuItem::kHidden);
        m_pMoreMenu->Layout();
    }
}

bool CTeachToolMenu::SetClass(int classId) {
    if (classId == GetClassId())
        return false;
    // The new id is stored before the menus are rebuilt, since AddClassItems compares each class
    // with the current one to choose its colour.
    m_pDrawInfo->m_nClassId = classId;
    SetGlobalParam("classtool_classid", GlobalParamInt(classId));
    m_pDrawInfo->Save(true);
    GetClassroomServices().SetPhoneLinkClass(classId);
    // The current class shows in blue.
    RebuildUserMenus();
    // A lesson being recorded goes on as a lesson of the new class.
    vqClassLogServices& stats = GetClassLogServices();
    if (stats.IsLessonStatsOpen()) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        stats.BeginLessonStats(user ? user->m_nUserID : 0, classId, "", nullptr);
    }
    return true;
}

bool CTeachToolMenu::SwitchClass(int itemId) {
    CTTMenuItem* item = FindItem(itemId);
    if (!item)
        return false;
    // The id is copied out first: SetClass rebuilds the menus and releases the bar the item may
    // belong to, so the item must not be used after it.
    const int classId = item->m_nUserData;
    if (classId == GetClassId())
        return true;
    LogAction(kSwitchClassAction, classId, "");
    SetClass(classId);
    // The id itself travels in the pointer argument, not an address, so a listener has to cast it
    // back and never dereference it. The event comes after SetClass, so listeners already find the
    // new class in place.
    CGlobalEvent::Fire(kClassChangedEvent, reinterpret_cast<void*>(static_cast<intptr_t>(classId)), nullptr);
    return true;
}

// Without a bottom bar, a page item or a finished picture the result is false and the old page
// text stays.
bool CTeachToolMenu::ShowPageNumber(int current, int total) {
    CTTMenuBar* bottom = m_pBottomBar ? m_pBottomBar->GetInner() : nullptr;
    CTTMenuItem* item = bottom ? bottom->FindItem(kPageItem) : nullptr;
    vqBarPicture picture;
    if (!item || !vqMakePageNumberPicture(current, total, m_fScale, item->m_nHeight,
                                          m_pDrawInfo->m_bHighContrast, &picture))
        return false;
    item->SetPicture(picture);
    m_pBottomBar->Layout();
    return true;
}
