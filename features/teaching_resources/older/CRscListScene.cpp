/*
 * Sets up the tabs for one resource family and keeps them current when the user returns from
 * another screen. Data passes between screens through global parameters: init reads "RscType" and
 * "SelectRsc" once and publishes the address of forceUpdate. The first onEnter creates the pages,
 * and each later one applies reported changes through TakeChanges before the pages enter.
 * CreatePage collects the views in pages, which is the list TakeChanges works on.
 */
#include "features/teaching_resources/older/CRscListScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/CRscListView.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kTests = 3;
constexpr int kLectures = 4;
constexpr int kSurveys = 5;
constexpr int kCampaigns = 6;

// Goes by roles 1 and 2; without login information the answer is false.
bool IsPupilOrParent() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && (user->m_nUserRole == 1 || user->m_nUserRole == 2);
}

// A range check, so it relies on the four family numbers staying consecutive.
bool IsTemplateFamily(int type) {
    return type >= kTests && type <= kCampaigns;
}

}  // namespace

CCScene* CRscListScene::scene() {
    CRscListScene* screen = create();
    CCScene* scene = screen ? CCScene::create() : nullptr;
    if (scene)
        scene->addChild(screen);
    return scene;
}

CRscListScene::~CRscListScene() {
    // The parameter holds a pointer into this object and must not outlive it. It is removed only
    // if it still points here, since another list screen may have set its own since.
    if (GetGlobalParam("ForceUpdate") == &forceUpdate)
        RemoveGlobalParam("ForceUpdate");
    RemoveGlobalParam("RscInfo");
}

bool CRscListScene::init() {
    // The parameter is an untyped pointer to an int, not the number itself. Its value is copied
    // here; when it is missing the type is 0, the general list.
    void* type = GetGlobalParam("RscType");
    resourceType = type ? *static_cast<int*>(type) : 0;
    selectMode = GetGlobalParam("SelectRsc") != nullptr;
    vqSessionDataServices& session = GetSessionDataServices();
    // Either a role in the review module or a first power zone of 0 is enough to make a reviewer.
    reviewer = session.GetBizModRole(kReviewModule) != 0 || session.GetFirstPowerZone(kAppId, false) == 0;
    // The button list and the tab key are set before the base class's init runs.
    if (!selectMode && IsTemplateFamily(resourceType) && !IsPupilOrParent())
        buttonOrder.push_back(kSend);
    tabKey = "rsclist_default_view";
    if (!CMultiViewScene::init())
        return false;
    // Other screens ask for a reload by writing a non-zero unsigned char through this pointer. It
    // is published only after the base init has succeeded.
    SetGlobalParam("ForceUpdate", &forceUpdate);
    AddPages();
    return true;
}

// The order of the calls is the order of the tabs. A reviewer who is neither pupil nor parent and
// opens tests gets search, extended search, favourites, uploads, audit and rejected; while
// picking, the last two are left out. The general list starts with favourites.
void CRscListScene::AddPages() {
    const char* title = "@rsc_title";
    switch (resourceType) {
        case kTests:
            AddPage("@rsc_search_hw", kSearchPage, nullptr);
            AddPage("@rsc_search_ext_hw", kExtHomeworkPage, nullptr);
            title = "@rsc_title_test";
            break;
        case kLectures:
            AddPage("@rsc_search_weike", kSearchPage, nullptr);
            AddPage("@rsc_search_ext_weike", kExtLecturePage, nullptr);
            title = "@rsc_title_weike";
            break;
        case kSurveys:
            AddPage("@rsc_search_rsh", kSurveyPage, nullptr);
            title = "@rsc_title_rsh";
            break;
        case kCampaigns:
            AddPage("@rsc_search_campaign", kSearchPage, nullptr);
            AddPage("@rsc_search_ext_campaign", kExtCampaignPage, nullptr);
            title = "@rsc_title_campaign";
            break;
        default:
            break;
    }
    SetTitle(GetRscString(title, ""));
    AddPage("@rsc_favorite", kFavouritesPage, nullptr);
    if (IsTemplateFamily(resourceType) && !IsPupilOrParent())
        AddPage("@rsc_selfupload", kUploadsPage, nullptr);
    if (reviewer && !selectMode) {
        AddPage("@rsc_auditing", kAuditPage, nullptr);
        AddPage("@rsc_rejected", kRejectedPage, nullptr);
        if (resourceType == kLectures)
            AddPage("@rsc_private", kPrivatePage, nullptr);
    }
}

CCNode* CRscListScene::CreatePage(int, int type, vqJson*) {
    CRscListView* view = CRscListView::create();
    if (!view)
        return nullptr;
    // The mode is set before Configure, and a view joins pages only once Configure has succeeded,
    // so TakeChanges never meets a half-made page.
    view->selectMode = selectMode;
    view->setPosition(mainPosition);
    if (!view->Configure(mainSize, resourceType, type, reviewer))
        return nullptr;
    pages.push_back(view);
    return view;
}

void CRscListScene::onEnter() {
    // Must come before the base onEnter, which passes the entry on to the child nodes. On the
    // first entry there are no pages to update yet.
    if (pagesBuilt)
        TakeChanges();
    CMultiViewScene::onEnter();
    if (!pagesBuilt) {
        pagesBuilt = true;
        CreatePages(-1);
    }
}

void CRscListScene::TakeChanges() {
    if (forceUpdate != 0) {
        // Marked before the pages enter, so that the shown one reloads in its own entry.
        for (CRscListView* page : pages) {
            // Pages in the kInAudit mode keep their loaded state; the others are marked for
            // loading again.
            if (page->mode != CRscListView::kInAudit)
                page->loaded = false;
        }
        forceUpdate = 0;
    }
    // The cast from an untyped pointer is only valid if the parameter was stored as a CRscInfo
    // pointer. The extra reference holds the record while the pages take it over, and removing the
    // parameter keeps the next entry from applying it again.
    if (auto* changed = static_cast<CRscInfo*>(GetGlobalParam("RscInfo"))) {
        changed->retain();
        RemoveGlobalParam("RscInfo");
        for (CRscListView* page : pages)
            page->UpdateRecord(changed);
        changed->release();
    }
    // Runs on every return, even when neither parameter reported a change.
    for (CRscListView* page : pages)
        page->UpdateShownRecords();
}

// Acts only when the touch ends. A family without an editor does nothing, while one whose screen
// cannot be pushed leads to TellNotReady.
void CRscListScene::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    const vqOlderRscScreens& screens = vqOlderRscScreens::Get();
    const vqOlderRscScreens::Factory* editor = resourceType == kTests       ? &screens.testEditor
                                               : resourceType == kLectures  ? &screens.weikeEditor
                                               : resourceType == kSurveys   ? &screens.surveyTemplateEditor
                                               : resourceType == kCampaigns ? &screens.campaignEditor
                                                                            : nullptr;
    if (editor && !PushOlderRscScreen(*editor))
        TellNotReady();
}
