/*
 * Edits the remark kept for one friend and posts it to the server. SceneFor sets the id and the
 * present remark before the scene is shown, and the first onEnter puts the remark into the edit. A
 * click on save starts the post, and m_bSaving then holds off leaving and a second save until
 * OnSaveReply clears it. The friend list changes only after a good reply.
 */
#include "features/contacts/person/vqFriendNickNameEditScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/contacts/vqFriendListScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

vqFriendNickNameEditScene* vqFriendNickNameEditScene::create() {
    auto* editor = new vqFriendNickNameEditScene();
    // Until autorelease the object belongs to this method, so a failed init deletes it directly.
    if (!editor->init()) {
        delete editor;
        return nullptr;
    }
    editor->autorelease();
    return editor;
}

CCScene* vqFriendNickNameEditScene::SceneFor(int userId) {
    vqFriendNickNameEditScene* editor = create();
    if (!editor)
        return nullptr;
    editor->m_nUserId = userId;
    // An id that is not in the friend list leaves the remark empty, and the editor still opens.
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList())
        if (info->m_nUserId == userId)
            editor->m_strRemark = info->m_strRemark;
    return SceneHolding(editor);
}

bool vqFriendNickNameEditScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* close = CLCBase::AsControl(FindControl("Button_2"));
    CLCBase* save = CLCBase::AsControl(FindControl("Button_4"));
    m_pEdit = dynamic_cast<CLCEdit*>(FindControl("phone"));
    // These three are required and the scene is not made without them. The labels and the title
    // further down may be absent.
    if (!close || !save || !m_pEdit)
        return false;
    close->event.SetHandler(this, event_selector(vqFriendNickNameEditScene::OnCloseClicked), nullptr);
    save->event.SetHandler(this, event_selector(vqFriendNickNameEditScene::OnSaveClicked), nullptr);
    m_pEdit->SetMaxLength(kMaxRemark);
    m_pEdit->SetHint("@personinfo_remark_input");
    for (const char* name : {"Label_8", "Label_8_1"})
        if (CCNode* label = FindControl(name))
            label->removeFromParent();
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_5")))
        title->SetText(GetRscString("@hw_wrong_modifynote", ""));
    return true;
}

void vqFriendNickNameEditScene::onEnter() {
    // onEnter runs again when a scene above this one closes. The flag keeps that from overwriting
    // text already typed.
    if (!m_bEntered) {
        m_bEntered = true;
        // Without a remark the edit keeps its placeholder.
        if (!m_strRemark.empty())
            m_pEdit->SetPlainText(m_strRemark);
    }
    CEasyScene::onEnter();
}

void vqFriendNickNameEditScene::keyBackClicked() {
    Leave();
}

bool vqFriendNickNameEditScene::OnCloseClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Leave();
    return true;
}

void vqFriendNickNameEditScene::Leave() {
    CCDirector* director = CCDirector::sharedDirector();
    // The pop takes whatever scene is on top, so it is done only while the editor's own scene is
    // running. During a save, close and back do nothing.
    if (!m_bSaving && director->getRunningScene() == getParent())
        director->popScene();
}

bool vqFriendNickNameEditScene::OnSaveClicked(int id, void*, void*, void*) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (id != vqEvents::kClicked || m_bSaving || !client)
        return true;
    // An empty edit is posted too, as an empty remark.
    m_strRemark = m_pEdit->GetText() ? m_pEdit->GetText() : "";
    vqHttpParams form;
    form.add("uid", std::to_string(m_nUserId).c_str());
    form.add("remark", m_strRemark.c_str());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    // The flag takes the result of the post. False means that no reply will come, so the box is
    // hidden here and save can be clicked again.
    m_bSaving =
        client->PostForm("/rest/userinfo/modifyfriendremark.ashx", this,
                         httpresponse_selector(vqFriendNickNameEditScene::OnSaveReply), nullptr, true, &form);
    if (!m_bSaving)
        GetDialogServices().HideWaitingBox();
    return true;
}

void vqFriendNickNameEditScene::OnSaveReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // This has to come before Leave, which refuses to pop while a save is running.
    m_bSaving = false;
    // On failure the editor stays open with the typed text, and the friend keeps the old remark.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList())
        if (info->m_nUserId == m_nUserId)
            info->m_strRemark = m_strRemark;
    CCScene* bottom = CCDirector::sharedDirector()->getSceneStackLevelScene(0);
    vqFriendListScene* list = vqFriendListScene::Current();
    // The reload is asked only when the current contact list lies in the bottom scene of the
    // stack.
    if (list && bottom && list->getParent() == bottom)
        list->SetReloadOnEnter();
    SetGlobalParam("IsRename", GlobalParamInt(1));
    Leave();
}
