/*
 * Shows lesson packs in pages, either as three tabs (own, school, all) or as one page for a given
 * user or school. The global parameters read in init choose the form. The pages are not built
 * there but on first entry, once the resource masters are known or cannot be asked for. Later
 * entries mark pages for reloading if another screen raised the refresh flag. The views share one
 * node picker and the list of pages, so both must exist before the first page is set up.
 */
#include "features/teaching_resources/older/lesson/CBeiKeCenter.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/CRscCenterView.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "features/teaching_resources/older/vqRscMastersRequest.h"
#include "features/teaching_resources/older/vqRscPersonPage.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kResourceApp = 1062;
constexpr int kReviewModule = 1;
constexpr size_t kMaxIds = 200;
const char* const kRefreshName = "ForceUpdate";

// The parameter carries the number in the pointer itself and not an address; null reads as 0.
int ParamInt(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

bool IsPupilOrParent() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && (user->m_nUserRole == 1 || user->m_nUserRole == 2);
}

int LoginUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

int CurrentSchoolId() {
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    return school ? school->m_nZoneId : 0;
}

}  // namespace

CCScene* CBeiKeCenter::scene() {
    CBeiKeCenter* screen = create();
    CCScene* scene = screen ? CCScene::create() : nullptr;
    if (scene)
        scene->addChild(screen);
    return scene;
}

CBeiKeCenter::~CBeiKeCenter() {
    vqApp::CancelRequestsOf(this);
    // Another centre may have put its own flag under this name since, so the parameter is removed
    // only while it still points into this object. Left behind, it would dangle.
    if (GetGlobalParam(kRefreshName) == &refreshFlag)
        RemoveGlobalParam(kRefreshName);
    CC_SAFE_RELEASE(nodePicker);
}

bool CBeiKeCenter::init() {
    // Refusing here makes create return null, and scene then returns null as well.
    if (IsPupilOrParent())
        return false;
    specialSchoolId = ParamInt("special_school_id");
    specialUserId = ParamInt("special_user_id");
    // At most the first kMaxIds ids are copied: a list of 350 gives 200. Being a copy, it does not
    // depend on the caller's vector afterwards.
    if (auto* ids = static_cast<std::vector<int>*>(GetGlobalParam("RscIDList")))
        idList.assign(ids->begin(), ids->begin() + static_cast<long>(std::min(ids->size(), kMaxIds)));
    tabKey = "beikecenter_default_view";
    if (specialSchoolId == 0 && specialUserId == 0) {
        buttonOrder.push_back(kSend);
        // Other screens can reach the flag through this parameter. It is published for the
        // three-tab form alone, not for a special user or school.
        SetGlobalParam(kRefreshName, &refreshFlag);
        if (!CMultiViewScene::init())
            return false;
        SetTitle(GetRscString("@beike_title", ""));
        AddPage("@beike_type_self", kOwnPacks, nullptr);
        AddPage("@beike_type_school", kSchoolPacks, nullptr);
        AddPage("@beike_type_done", kAllPacks, nullptr);
        return true;
    }
    if (specialUserId != 0)
        buttonOrder.push_back(kMore);
    if (!CMultiViewScene::init())
        return false;
    // A user takes precedence when both ids are set: the title names the user and the school's
    // name is not looked up.
    const std::string name = specialUserId != 0
                                 ? GetNameServices().GetDisplayName(specialUserId, false, true, nullptr)
                                 : GetNameServices().GetDisplayName(specialSchoolId, true, true, nullptr);
    std::string title;
    FormatRscString(&title, "@beike_title_special", name.c_str());
    SetTitle(title.c_str());
    AddPage("", kSpecialPacks, nullptr);
    return true;
}

void CBeiKeCenter::onEnter() {
    if (!entered) {
        entered = true;
        CMultiViewScene::onEnter();
        // Pages are built at once when the masters are already there or the request cannot be
        // sent. Otherwise OnMastersReply builds them, so one of the two paths leads to BuildPages.
        if (GetSessionDataServices().EnsureResourceMasters() ||
            !vqRscMastersRequest::Send(this, httpresponse_selector(CBeiKeCenter::OnMastersReply)))
            BuildPages();
        return;
    }
    if (refreshFlag != 0) {
        // Marked before the base onEnter so that pages shown by it already count as not loaded.
        ResetPages();
        refreshFlag = 0;
    }
    CMultiViewScene::onEnter();
}

// A failed reply (its message shown) builds the pages all the same, as for a user who masters no node:
// later entries only reload pages that exist.
void CBeiKeCenter::OnMastersReply(int status, vqHttpResponse* response, void*) {
    vqRscMastersRequest::TakeReply(status, response);
    BuildPages();
}

void CBeiKeCenter::BuildPages() {
    // Guards against a second build, which would replace the retained picker and add the pages
    // twice.
    if (pagesBuilt)
        return;
    pagesBuilt = true;
    vqSessionDataServices& session = GetSessionDataServices();
    isReviewer =
        session.GetBizModRole(kReviewModule) != 0 || session.GetFirstPowerZone(kResourceApp, false) == 0;
    // A fixed id list leaves nothing to pick, so nodePicker stays null and the views are set up
    // without one.
    if (idList.empty()) {
        nodePicker =
            CLCSelectKPBase::CreateForSelect(nodeSaveKey.c_str(), -1, static_cast<float>(StdFontSize(35)));
        if (nodePicker) {
            nodePicker->retain();
            nodePicker->ResetAllLabel();
            nodePicker->SetLayoutWidth(mainSize.width);
        }
    }
    // Comes last because CreatePage hands isReviewer and nodePicker to each view.
    CreatePages(0);
}

CCNode* CBeiKeCenter::CreatePage(int, int type, vqJson*) {
    if (type < kOwnPacks || type > kSpecialPacks)
        return nullptr;
    CRscCenterView* view = CRscCenterView::create();
    if (!view)
        return nullptr;
    // A zero id means no restriction of that sort. Own packs set the login user, school packs the
    // school, all packs neither, and special packs take both ids from the parameters.
    view->specialUserId = type == kOwnPacks ? LoginUserId() : type == kSpecialPacks ? specialUserId : 0;
    view->specialSchoolId = type == kSchoolPacks    ? CurrentSchoolId()
                            : type == kSpecialPacks ? specialSchoolId
                                                    : 0;
    view->useMode = type == kOwnPacks;
    view->limitType = kPack;
    view->idList = idList;
    view->setPosition(mainPosition);
    // A view joins pages only after Setup succeeds. The vector does not retain its views, and they
    // receive its address, so it has to stay in place as long as they do.
    if (!view->Setup(mainSize, isReviewer, nullptr, nodePicker, nullptr, &pages))
        return nullptr;
    pages.push_back(view);
    return view;
}

void CBeiKeCenter::ResetPages() {
    for (CRscCenterView* view : pages)
        view->loaded = false;
}

void CBeiKeCenter::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // Clears any record an earlier screen left in RscInfo, so that the editor is not handed an
    // existing one.
    RemoveGlobalParam("RscInfo");
    if (!PushOlderRscScreen(vqOlderRscScreens::Get().packEditor))
        TellNotReady();
}

void CBeiKeCenter::OnMoreButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED && specialUserId != 0)
        vqRscPersonPage::Open(specialUserId);
}
