/*
 * Decides which homework lists and wrong-question books a user gets as tabs, and creates the page
 * behind each tab. Initialisation reads the named global values first: a book context leads to a
 * single book, a school, class or user filter to a single sent list, and otherwise the user's role
 * and rights pick the tabs. The pages themselves are made on the first enter, from the filters and
 * the context stored by then. On later enters a raised reload flag makes the homework lists load
 * again.
 */
#include "features/homework_v1/scenes/CHomeWorkListScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqHomeworkOpenedAsApp.h"
#include "app/public/vqHomeworkRights.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/lists/CRHWListView.h"
#include "features/homework_v1/lists/CSHWListView.h"
#include "features/homework_v1/wrongbook/CHWClsUserWrongListView.h"
#include "features/homework_v1/wrongbook/CHWWrongListView.h"
#include "features/homework_v1/wrongbook/CHWWrongStatListView.h"
#include "features/homework_v1/wrongbook/CHWWrongZoneDetail.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <climits>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;

int UserRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

// A named id is a number kept as the value itself; anything out of an int's range is no filter.
int NamedId(const char* name) {
    // The pointer is never followed; its bits are the number.
    const auto value = reinterpret_cast<intptr_t>(GetGlobalParam(name));
    return value > 0 && value <= INT_MAX ? static_cast<int>(value) : 0;
}

bool HasZoneOfForm(int form) {
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (zone != nullptr && zone->m_nModeForm == form)
            return true;
    return false;
}

// Classes in which the user is head teacher. AddTabs offers the class tab only when this is not
// empty, and the class page is created from a fresh call.
std::vector<int> HeadTeacherClasses() {
    std::vector<int> ids;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (zone != nullptr && zone->m_nModeForm == vqApp::kClassZoneForm && zone->IsMyEduRoleMaster())
            ids.push_back(zone->m_nZoneId);
    return ids;
}

}  // namespace

CCScene* CHomeWorkListScene::scene() {
    return SceneHolding(create());
}

CHomeWorkListScene::CHomeWorkListScene() {
    pageAppId = kAppId;
}

CHomeWorkListScene::~CHomeWorkListScene() {
    // A second list scene (a book opened above this one) must not take the first one's flag away.
    if (GetGlobalParam("ForceUpdate") == &forceUpdate)
        RemoveGlobalParam("ForceUpdate");
}

bool CHomeWorkListScene::MaySendHomework() {
    return vqApp::CanSendHomework() || HasZoneOfForm(vqApp::kKind320ZoneForm);
}

bool CHomeWorkListScene::init() {
    // Copied by value, so the scene no longer depends on the global once init has run.
    if (auto* context = static_cast<CHWWrongExtraInfo*>(GetGlobalParam("HWExtraInfo")))
        wrongContext = *context;
    if (wrongContext.areaType != 0)
        return InitBook();
    schoolFilter = NamedId("special_school_id");
    classFilter = NamedId("special_class_id");
    userFilter = NamedId("special_user_id");
    const bool filtered = schoolFilter != 0 || classFilter != 0 || userFilter != 0;
    // A filtered list gets neither button, and neither does a user without the right to send. The
    // order is filled in ahead of the base class's init, as it is in InitBook.
    if (!filtered && g_hwOpenedAsApp && MaySendHomework()) {
        buttonOrder.push_back(kSend);
        buttonOrder.push_back(kSearch);
    }
    if (!CMultiViewScene::init())
        return false;
    pageAppId = kAppId;
    SetTitle(GetRscString("@hw_title", ""));
    if (filtered) {
        AddTab("@hw_type_send", kSentPage);
        return true;
    }
    AddTabs();
    return true;
}

// Picks the one book to show, and the order of the tests matters. Area type 6 wins over
// openDetail, and openDetail wins over type 5, so type 5 with openDetail set opens the zone list
// and needs no user id. Type 5 alone opens a class book and fails without a user id; whatever is
// left shows statistics.
bool CHomeWorkListScene::InitBook() {
    int type = kAreaWrongPage;
    const char* title = "@hw_wrong";
    if (wrongContext.areaType == 6) {
        type = kOwnWrongPage;
    } else if (wrongContext.openDetail) {
        type = kZoneWrongPage;
    } else if (wrongContext.areaType == 5) {
        if (wrongContext.userId == 0)
            return false;
        type = kClassWrongPage;
        title = "@hw_wrong_class";
    }
    // The statistics of an area opened on their own can be exported.
    if (type == kAreaWrongPage)
        buttonOrder.push_back(kMore);
    if (!CMultiViewScene::init())
        return false;
    pageAppId = kAppId;
    SetTitle(wrongContext.areaName.c_str());
    AddTab(title, type);
    return true;
}

// Only pages that the base class accepted are recorded in tabs.
void CHomeWorkListScene::AddTab(const char* title, int type) {
    if (AddPage(title, type, nullptr))
        tabs.push_back({title, type});
}

void CHomeWorkListScene::AddTabs() {
    const int role = UserRole();
    if (MaySendHomework()) {
        AddTab("@hw_type_send", kSentPage);
        AddTab("@hw_type_delaysend", kDelayedPage);
    }
    if (!HeadTeacherClasses().empty())
        AddTab("@labeltxt_notice_view_class", kClassPage);
    // Parents and teachers alike get the received list and the book only when this count is above
    // zero; a pupil gets both regardless.
    const bool hasChildren = vqApp::GetRelMode201Count() > 0;
    if (role == kPupilRole)
        AddTab("@hw_type_recv", kReceivedPage);
    else if (hasChildren)
        AddTab("@hw_type_recv_parent", kReceivedPage);
    if (role == kPupilRole)
        AddTab("@hw_wrong1", kOwnWrongPage);
    else if (hasChildren)
        AddTab(vqApp::IsTeacherRole() ? "@hw_wrong2" : "@hw_wrong1", kOwnWrongPage);
    if (role != kPupilRole && role != kParentRole && HasZoneOfForm(vqApp::kClassZoneForm))
        AddTab("@hw_wrong_class", kClassWrongPage);
    // Everything below concerns schools and areas, which pupils and parents are not offered.
    if (role == kPupilRole || role == kParentRole)
        return;
    vqSessionDataServices& session = GetSessionDataServices();
    if (session.GetSchoolZoneId() != 0 && session.GetPermissionValue("notice_mgr", "send_notice") == 3) {
        AddTab("@labeltxt_notice_view_school", kSchoolPage);
        AddTab("@hw_wrong_school", kSchoolWrongPage);
    }
    // A negative result means that there is no such zone.
    const int powerZone = session.GetFirstPowerZone(kAppId, false);
    if (CAreaInfo* area = powerZone >= 0 ? session.GetArea(powerZone) : nullptr) {
        // The context was empty until here, and CreateStatistics reads it when the pages are made.
        // The type written is 0 to 3, never 5 or 6, so the own and class books of the same screen
        // still open without a context.
        wrongContext.areaId = area->m_nId;
        wrongContext.areaName = area->m_strName;
        // Levels up to 1 become 1, levels 2 and 3 stay as they are, and anything higher becomes 0.
        wrongContext.areaType = area->m_nLevel <= 1 ? 1 : (area->m_nLevel <= 3 ? area->m_nLevel : 0);
        AddTab("@hw_wrong_area", kAreaWrongPage);
    }
}

void CHomeWorkListScene::onEnter() {
    // Published on each enter, not just once: a second list scene opened above this one puts its
    // own flag under the same name and removes it when destroyed.
    SetGlobalParam("ForceUpdate", &forceUpdate);
    // Only lists kept in m_lists are marked for loading again; the wrong-question books are not
    // among them. This happens before the base onEnter, and the flag is lowered so that one change
    // causes one reload.
    if (m_pagesBuilt && forceUpdate) {
        for (CHWPageListView* list : m_lists)
            list->loadedOnce = false;
        forceUpdate = false;
    }
    CMultiViewScene::onEnter();
    if (m_pagesBuilt)
        return;
    // Set before the test for an empty screen, so the message about missing homework appears on
    // the first enter only.
    m_pagesBuilt = true;
    if (GetPageCount() == 0) {
        GetDialogServices().ShowMsgBox(GetMsgString("@hw_noexist_homework", ""), "", 0x4000, nullptr, nullptr);
        return;
    }
    CreatePages(-1);
}

CCNode* CHomeWorkListScene::CreatePage(int, int type, vqJson*) {
    CCNode* page = CreateListView(type);
    if (page != nullptr) {
        // The page type is stored as the pointer value itself, so the user data must not be
        // dereferenced.
        page->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(type)));
        page->setPosition(mainPosition);
    }
    return page;
}

// Creates the page for one tab type. The filters apply to the sent and delayed lists; the school
// page passes the user's own school instead. Homework lists fall out of the switch to be
// remembered for reloading, while the books return directly. An unknown type gives null.
CCNode* CHomeWorkListScene::CreateListView(int pageType) {
    CHWPageListView* list = nullptr;
    switch (pageType) {
        case kSentPage:
            list = CSHWListView::create(mainSize, schoolFilter, classFilter, userFilter, false);
            break;
        case kDelayedPage:
            list = CSHWListView::create(mainSize, schoolFilter, classFilter, userFilter, true);
            break;
        case kReceivedPage:
            list = CRHWListView::create(mainSize);
            break;
        case kClassPage:
            list = CSHWListView::createWithClasses(mainSize, HeadTeacherClasses());
            break;
        case kSchoolPage:
            list = CSHWListView::create(mainSize, GetSessionDataServices().GetSchoolZoneId(), 0, 0, false);
            break;
        case kOwnWrongPage:
            return CreateOwnBook();
        case kSchoolWrongPage:
        case kAreaWrongPage:
            return CreateStatistics(pageType);
        case kClassWrongPage:
            return CreateClassBook();
        case kZoneWrongPage:
            return CreateZoneList();
        default:
            return nullptr;
    }
    if (list != nullptr)
        m_lists.push_back(list);
    return list;
}

CCNode* CHomeWorkListScene::CreateOwnBook() {
    CHWWrongListView* book = CHWWrongListView::create();
    if (book == nullptr)
        return nullptr;
    book->settingsSection = "hwcwrong";
    // With area type 6 the area id is the id of the user whose book is shown; otherwise 0 is
    // passed.
    book->viewedUser = wrongContext.areaType == 6 ? wrongContext.areaId : 0;
    return book->Init(mainSize) ? book : nullptr;
}

CCNode* CHomeWorkListScene::CreateZoneList() {
    CHWWrongZoneDetail* zone = CHWWrongZoneDetail::create();
    return zone != nullptr && zone->Init(wrongContext, mainSize) ? zone : nullptr;
}

CCNode* CHomeWorkListScene::CreateClassBook() {
    CHWClsUserWrongListView* book = CHWClsUserWrongListView::create();
    if (book == nullptr)
        return nullptr;
    // Only a class book asked for by another screen has a context to hand over; the ordinary tab
    // goes without.
    if (wrongContext.areaType == 5)
        book->SetExtraInfo(wrongContext);
    return book->Init(mainSize) ? book : nullptr;
}

// The area page uses the stored context. The school page builds a record of its own with type 4,
// so both can stand side by side as tabs, and its name stays empty when the school's zone is not
// found.
CCNode* CHomeWorkListScene::CreateStatistics(int pageType) {
    CHWWrongExtraInfo record = wrongContext;
    if (pageType == kSchoolWrongPage) {
        vqSessionDataServices& session = GetSessionDataServices();
        CGroupInfo* school = session.FindZone(session.GetSchoolZoneId());
        record = CHWWrongExtraInfo(session.GetSchoolZoneId(), 4, school ? school->GetDisplayName() : "", false, 0);
    }
    CHWWrongStatListView* statistics = CHWWrongStatListView::create();
    if (statistics == nullptr || !statistics->Init(record, mainSize))
        return nullptr;
    // The export acts on this pointer, so the school's statistics never become its target.
    if (pageType == kAreaWrongPage)
        areaStatistics = statistics;
    return statistics;
}

void CHomeWorkListScene::OnMoreButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED || areaStatistics == nullptr)
        return;
    CLabelSelect* menu = CLabelSelect::create();
    menu->AddLabel("@hw_show_export_csv", 0);
    menu->SetHandlerRetained(this, event_selector(CHomeWorkListScene::OnMoreChosen), menu);
    menu->Show(this, ccc3(15, 132, 126), 255);
}

// Index 0 is the menu's only label, the export. The page pointer is tested again because the
// choice arrives later than the tap that opened the menu.
bool CHomeWorkListScene::OnMoreChosen(int id, void* p1, void*, void*) {
    if (id == CNodeSelect::kChosen && p1 != nullptr && areaStatistics != nullptr &&
        static_cast<CLabelSelect*>(p1)->GetSelectedIndex() == 0)
        areaStatistics->ExportCsv();
    return true;
}

void CHomeWorkListScene::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // The right is checked again at the tap, since the tabs and buttons were settled when the
    // scene was set up.
    if (!MaySendHomework()) {
        ShowTouchClearMsg(GetRscString("@hw_noclass", ""), ccc3(255, 255, 255), ccc3(3, 157, 149), nullptr, nullptr);
        return;
    }
    // An earlier screen may have left a homework under this name, and the composer is to be opened
    // without it.
    RemoveGlobalParam("HomeWorkInfo");
    HWV1Screens::Push(HWV1Screens::Get().composer);
}

void CHomeWorkListScene::OnSearchButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // Three of these names are the filters that init reads. All six are cleared so that nothing
    // set for an earlier screen remains when the resource library is created.
    for (const char* name : {"special_area_id", "special_school_id", "special_class_id", "special_user_id",
                             "special_item_id", "special_item_uri"})
        RemoveGlobalParam(name);
    // The limit is in place only while the library is created, so it does not carry over to a
    // library opened elsewhere later.
    SetGlobalParam("RscLimitType", GlobalParamInt(0x180));
    CCLayer* library = GetRscServices().CreateNewRscScene();
    RemoveGlobalParam("RscLimitType");
    CCScene* resources = nullptr;
    if (library != nullptr) {
        resources = CCScene::create();
        resources->addChild(library);
    }
    // When no library layer was created, resources is still null and is passed on as it is.
    vqAppEntryFactories::PushOrTell(resources, GetRscString("@hw_title", ""));
}
