#include "features/login/registration/vqRegisterJoinClassSuccessScene.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "features/login/vqCircleAvatar.h"
#include "features/login/vqSideScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"

using namespace cocos2d;

namespace {

constexpr const char* kUserInfoPath = "/platform/userinfo/getuserinfo";
constexpr const char* kCard = "banz";

}  // namespace

CCScene* vqRegisterJoinClassSuccessScene::scene(const Outcome& outcome) {
    auto* screen = new vqRegisterJoinClassSuccessScene(outcome);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

bool vqRegisterJoinClassSuccessScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    ui::Widget* done = GetWidget(nullptr, "Button_25");
    if (!done || !GetWidget("top", "Button_back") || !GetWidget(nullptr, kCard) ||
        !GetWidget(kCard, "UserNickName") || !GetWidget(kCard, "UserNickphone")) {
        CCLog("joining a class: %s lacks its widgets", kLayout);
        return false;
    }
    SetTouchHandler("top", "Button_back",
                    toucheventselector(vqRegisterJoinClassSuccessScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_25", toucheventselector(vqRegisterJoinClassSuccessScene::OnDoneClicked));
    return true;
}

void vqRegisterJoinClassSuccessScene::SetLabel(const char* panel, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<ui::Label*>(GetWidget(panel, name)))
        label->setText(text);
}

void vqRegisterJoinClassSuccessScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    ShowSchoolName();
    SetLabel(nullptr, "Label_17", m_outcome.className);
    SetLabel(kCard, "UserNickphone", "");
    SetLabel(kCard, "UserNickName", "");
    SetLabel(nullptr, "Label_24",
             GetRscString(m_outcome.admitted ? "@reg_joinclass_success" : "@reg_contact_headmaster1", ""));
    SetLabel(nullptr, "t1",
             GetRscString(m_outcome.admitted ? "@reg_contact_headmaster" : "@reg_joinclass_success1", ""));
    if (m_outcome.headmasterId <= 0) {
        GetWidget(nullptr, kCard)->setVisible(false);
        return;
    }
    m_pAvatar = vqCircleAvatar::Place(GetWidget(kCard, "userImage"), m_outcome.headmasterId);
    vqHttpParams form;
    form.addInt("user_id", m_outcome.headmasterId);
    CVQHttpClient* client = GetRunningApiClient();
    if (client && client->PostForm(kUserInfoPath, this,
                                   httpresponse_selector(vqRegisterJoinClassSuccessScene::OnTeacherReply),
                                   nullptr, true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// The name store may not know the school yet: it is asked, and the name shows when it comes.
void vqRegisterJoinClassSuccessScene::ShowSchoolName() {
    vqNameServices& names = GetNameServices();
    bool stale = false;
    const int school = m_outcome.schoolZoneId;
    SetLabel(nullptr, "Label_16", school > 0 ? names.GetDisplayName(school, true, true, &stale) : "");
    if (stale)
        names.FetchIdInfo(school, true, this,
                          namefetched_selector(vqRegisterJoinClassSuccessScene::OnSchoolNameFetched),
                          nullptr);
}

void vqRegisterJoinClassSuccessScene::OnSchoolNameFetched(int status, CCObject*) {
    if (status == 200)
        SetLabel(nullptr, "Label_16",
                 GetNameServices().GetDisplayName(m_outcome.schoolZoneId, true, true, nullptr));
}

void vqRegisterJoinClassSuccessScene::OnTeacherReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* user = reply ? reply->getObjectPath("data", "user_info", false) : nullptr;
    if (!user)
        return;
    SetLabel(kCard, "UserNickphone", user->getString("login_name", ""));
    SetLabel(kCard, "UserNickName", user->getString("name", ""));
}

// The input screen was replaced by this one: leaving it and the mode screens below returns to the screen
// that opened the joining.
void vqRegisterJoinClassSuccessScene::OnDoneClicked(CCObject*, int type) {
    CCDirector* director = CCDirector::sharedDirector();
    if (type == ui::TOUCH_EVENT_ENDED && director->getRunningScene() == getParent())
        director->popToSceneStackLevel(-(1 + m_outcome.mode));
}

void vqRegisterJoinClassSuccessScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void vqRegisterJoinClassSuccessScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
