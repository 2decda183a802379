/*
 * Shows the outcome of a join application and looks up the head teacher's phone number. scene()
 * builds the screen and hands it the class before anyone can push it; onEnter() then fills the
 * texts and sends the request, and the reply writes the phone. Both buttons only navigate.
 */
#include "features/classmgr/join/vqClassMgrJoinSucessScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/vqClassMgrRecord.h"
#include "features/classmgr/screens/vqClassMgrScene.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"

#include <string>
#include <vector>

using namespace cocos2d;

vqClassMgrJoinSucessScene::~vqClassMgrJoinSucessScene() {
    CC_SAFE_RELEASE(m_pClass);
}

// A failed init() releases the sole reference at once; only a finished screen goes to the
// autorelease pool.
vqClassMgrJoinSucessScene* vqClassMgrJoinSucessScene::create() {
    auto* screen = new vqClassMgrJoinSucessScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrJoinSucessScene::scene(CClassMgrClassInfo* classInfo, int autoAdmitted) {
    if (!classInfo)
        return nullptr;
    // The parameter exists only while create() loads the layout. It is removed before the result
    // is checked, so a failed creation does not leave this teacher's id behind for other screens.
    SetGlobalParam("_UserNickName_Widget_UserID", GlobalParamInt(classInfo->m_nHeadTeacherId));
    vqClassMgrJoinSucessScene* screen = create();
    RemoveGlobalParam("_UserNickName_Widget_UserID");
    CCScene* holder = screen ? CEasyScene::SceneHolding(screen) : nullptr;
    if (!holder)
        return nullptr;
    // Retained only when both screen and holder exist, so the early returns have nothing to undo;
    // the destructor releases it.
    classInfo->retain();
    screen->m_pClass = classInfo;
    screen->m_nAutoAdmitted = autoAdmitted;
    return holder;
}

// Fails when a required widget is absent. onEnter() and SetTeacherTexts() rely on the root control
// verified here.
bool vqClassMgrJoinSucessScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* panel = root ? root->FindByName("dengdai") : nullptr;
    if (!panel || !panel->FindByName("back") || !root->FindByName("_UserNickiphone")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    vqClassMgrHelper::BindClick(root, "Button_back", this,
                                event_selector(vqClassMgrJoinSucessScene::OnCloseClicked), nullptr);
    vqClassMgrHelper::BindClick(panel, "back", this,
                                event_selector(vqClassMgrJoinSucessScene::OnBackToClassesClicked), nullptr);
    return true;
}

// The engine calls this whenever the scene becomes active, so coming back from a scene pushed
// above fills the texts and asks for the teacher again.
void vqClassMgrJoinSucessScene::onEnter() {
    CEasyScene::onEnter();
    auto* root = static_cast<CLCBase*>(rootControl);
    if (!m_pClass)
        return;
    // With 0 the texts of the layout stay as they are; only an immediate admission replaces them.
    if (m_nAutoAdmitted != 0) {
        vqClassMgrHelper::SetChildText(root, "t2", GetRscString("@class_mgr_join_sucess_1", ""));
        vqClassMgrHelper::SetChildText(root, "t3", GetRscString("@class_mgr_join_sucess_2", ""));
    }
    vqClassMgrHelper::SetChildTextString(m_pClass->m_strName, root, "banm");
    const int head = m_pClass->m_nHeadTeacherId;
    if (CLCBase* avatar = root->FindByName("_userImage"))
        vqClassMgrHelper::SetUserAvatar(static_cast<CLCBase*>(avatar->getParent()), "_userImage", head,
                                        "baiquan", "heiy");
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    const std::string url = "/rest/userinfo/full/" + std::to_string(static_cast<unsigned>(head));
    // The order of the tests matters: no request is made for head teacher 0 or without a client.
    // In these cases, and when the request is not accepted, the texts are blanked because no reply
    // will fill them.
    if (head == 0 || !client ||
        !client->Request(url.c_str(), this,
                         httpresponse_selector(vqClassMgrJoinSucessScene::OnTeacherInfoReply), nullptr))
        SetTeacherTexts("", "");
}

// A null name leaves the shown name alone, while an empty string clears it.
void vqClassMgrJoinSucessScene::SetTeacherTexts(const char* name, const char* phone) {
    auto* root = static_cast<CLCBase*>(rootControl);
    if (name)
        vqClassMgrHelper::SetChildText(root, "_UserNickName", name);
    vqClassMgrHelper::SetChildText(root, "_UserNickiphone", phone);
}

void vqClassMgrJoinSucessScene::OnTeacherInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqClassMgrRecord::ParsedReply(status, response);
    // A reply without "result" reads as -1 and counts as a failure.
    if (!reply || reply->getInt("result", -1) != 0) {
        SetTeacherTexts("", "");
        return;
    }
    std::vector<vqJsonNode*>* users = reply->getArray("uig");
    // The phone is taken only from a list of exactly one user; with none or several, the texts
    // stay unchanged.
    vqJson* only = users && users->size() == 1 ? (*users)[0]->getObject() : nullptr;
    if (only)
        SetTeacherTexts(nullptr, only->getString("phoneno", ""));
}

bool vqClassMgrJoinSucessScene::OnCloseClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqClassMgrJoinSucessScene::OnBackToClassesClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqClassMgrScene::ReturnToHome();
    return true;
}
