#include "features/bureaumanage/adding/vqBureauAddTeacherScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/adding/vqBureauAddTeacherResultScene.h"
#include "features/bureaumanage/adding/vqBureauOnlineTeacherRegScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kNoAccountResult = 11001;
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kBureauRole = 4;

void ShowOk(const char* text) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(text && text[0] == '@' ? GetMsgString(text) : text,
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

vqBureauAddTeacherScene* vqBureauAddTeacherScene::create() {
    auto* page = new vqBureauAddTeacherScene();
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

void vqBureauAddTeacherScene::setMngData(vqSchoolMngData* record) {
    mngData.reset(record);
}

vqBureauAddTeacherScene::~vqBureauAddTeacherScene() {
    StopWaiting();
}

bool vqBureauAddTeacherScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    numberField = FindChildAs<CLCEdit>(root, "TextField_14");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    auto* next = FindChildAs<CLCButton>(root, "Button_17");
    if (!numberField || !back || !next)
        return false;
    if (CLCBase* hint = root->FindByName("Label_824"))
        hint->setVisible(false);
    BindPopSceneOnClick(back);
    next->event.SetHandler(this, event_selector(vqBureauAddTeacherScene::lookUp), nullptr);
    return true;
}

void vqBureauAddTeacherScene::onEnter() {
    if (!IsFirstEnter())
        numberField->SetText("");
    CEasyScene::onEnter();
}

void vqBureauAddTeacherScene::onExit() {
    // A reply after the page was covered or went decides nothing.
    vqApp::CancelRequestsOf(this);
    StopWaiting();
    ++m_nLookUp;
    CEasyScene::onExit();
}

void vqBureauAddTeacherScene::StopWaiting() {
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

bool vqBureauAddTeacherScene::IsLatest(void* userData) const {
    return reinterpret_cast<intptr_t>(userData) == m_nLookUp;
}

bool vqBureauAddTeacherScene::lookUp(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !mngData || !mngData->user)
        return true;
    const char* text = numberField->GetText();
    const std::string typed = text ? text : "";
    if (typed.empty()) {
        ShowOk(GetMsgString("@msg_mysetup_input_num", ""));
        return true;
    }
    if (!IsMobilePhoneNumber(typed.c_str())) {
        ShowOk(GetRscString("@school_mgr_error_phoneno", ""));
        return true;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return true;
    ++m_nLookUp;
    m_sent = typed;
    vqHttpParams params;
    params.add("loginname", typed.c_str());
    if (!client->PostForm("/platform/userinfo/getuserinfo", this,
                          httpresponse_selector(vqBureauAddTeacherScene::onUserInfoReply),
                          reinterpret_cast<void*>(static_cast<intptr_t>(m_nLookUp)), true, &params))
        return true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqBureauAddTeacherScene::onUserInfoReply(int status, vqHttpResponse* response, void* userData) {
    StopWaiting();
    if (!IsLatest(userData))
        return;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    const int result = NormalizeReplyResult(reply);
    if (result == kNoAccountResult) {
        mngData->searchState = kNoAccount;
        // The number that was looked up, not what the field holds now.
        mngData->text = m_sent;
        return OpenNext();
    }
    mngData->searchState = kNoOutcome;
    vqJson* info = result == 0 ? reply->getObjectPath("data", "user_info", false) : nullptr;
    if (!info || !mngData->user->parse(info) || mngData->user->userId <= 0) {
        const char* msg = reply->getString("msg", "");
        return ShowOk(msg && *msg ? msg : GetRscString("@choolMgr_search_fail", ""));
    }
    mngData->user->orgName.clear();
    const int role = mngData->user->userRole;
    if (role == kPupilRole) {
        mngData->searchState = kPupil;
    } else if (role == kParentRole) {
        mngData->searchState = kAddable;
        OpenNext();
    } else {
        RequestMembership(mngData->user->userId, role == kBureauRole);
    }
}

void vqBureauAddTeacherScene::RequestMembership(int userId, bool bureau) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    vqHttpParams params;
    params.addUInt("user_id", static_cast<unsigned>(userId));
    const char* path = bureau ? "/platform/bureau/getmembereduinfo" : "/platform/school/getteacherschoolinfo";
    m_bureauLookUp = bureau;
    if (!client->PostForm(path, this, httpresponse_selector(vqBureauAddTeacherScene::onMembershipReply),
                          reinterpret_cast<void*>(static_cast<intptr_t>(m_nLookUp)), true, &params))
        return;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
}

// A member of this bureau is told so; one of another bureau or school is only shown; anyone else is addable.
void vqBureauAddTeacherScene::onMembershipReply(int status, vqHttpResponse* response, void* userData) {
    StopWaiting();
    if (!IsLatest(userData))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    vqJson* org = data->getObject(m_bureauLookUp ? "edu_info" : "school_info", false);
    const int zone = org ? org->getInt("zone_id", 0) : 0;
    if (org)
        mngData->user->orgName = org->getString("name", "");
    if (m_bureauLookUp) {
        if (!org)
            return;
        if (zone == vqBureauManagerScene::CurrentBureau() && zone != 0) {
            mngData->searchState = kInThisBureau;
            return ShowOk(GetRscString("@bureaMgr_in_bureau_warning", ""));
        }
        mngData->searchState = zone == 0 ? kAddable : kInAnotherBureau;
        return OpenNext();
    }
    if (org && zone != 0 && zone == GetSessionDataServices().GetSchoolZoneId())
        return;
    mngData->searchState = org ? kOfASchool : kAddable;
    OpenNext();
}

void vqBureauAddTeacherScene::OpenNext() {
    CCScene* next = nullptr;
    switch (mngData->searchState) {
        case kNoAccount:
            next = vqBureauOnlineTeacherRegScene::scene(mngData.get());
            break;
        case kOfASchool:
        case kAddable:
        case kInAnotherBureau:
            next = vqBureauAddTeacherResultScene::scene(mngData.get());
            break;
        default:
            return;
    }
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
}
