#include "features/login/registration/vqRegisterJoinClassByPhoneScene.h"

#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/login/vqSideScene.h"
#include "features/login/teacher/vqTeacherPhoneInput.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/vqTextEntry.h"

using namespace cocos2d;

namespace {

constexpr const char* kUserInfoPath = "/platform/userinfo/getuserinfo";
constexpr const char* kClassesPath = "/platform/class/getteacherclasslist";

}  // namespace

CCScene* vqRegisterJoinClassByPhoneScene::scene(int pupilId, int mode) {
    auto* screen = new vqRegisterJoinClassByPhoneScene(pupilId, mode);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

vqRegisterJoinClassByPhoneScene::~vqRegisterJoinClassByPhoneScene() {
    if (m_pPhone)
        m_pPhone->release();
}

bool vqRegisterJoinClassByPhoneScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    m_pPhone = vqTeacherPhoneInput::Setup(this);
    if (!m_pPhone) {
        CCLog("joining a class: %s lacks its widgets", kLayout);
        return false;
    }
    SetTouchHandler("top", "Button_back",
                    toucheventselector(vqRegisterJoinClassByPhoneScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_25",
                    toucheventselector(vqRegisterJoinClassByPhoneScene::OnSubmitClicked));
    return true;
}

void vqRegisterJoinClassByPhoneScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first || m_nChosenClassId <= 0)
        return;
    const int classId = m_nChosenClassId;
    m_nChosenClassId = 0;
    ApplyForClass(classId);
}

void vqRegisterJoinClassByPhoneScene::onExit() {
    m_pPhone->Blur();
    CEasyScene::onExit();
}

void vqRegisterJoinClassByPhoneScene::SetChosenClass(size_t index) {
    if (index >= m_classes.size())
        return;
    const vqRegisterClassItem& item = m_classes[index];
    m_nChosenClassId = item.zoneId;
    m_nSchoolZoneId = item.schoolZoneId;
    m_strClassName = item.name;
    m_nHeadmasterId = item.teacherId;
}

void vqRegisterJoinClassByPhoneScene::OnSubmitClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    const std::string phone = m_pPhone->GetText();
    if (!vqTeacherPhoneInput::Check(phone))
        return;
    m_classes.clear();
    m_nChosenClassId = 0;
    vqHttpParams form;
    form.add("loginname", phone.c_str());
    PostWaiting(kUserInfoPath, &form, httpresponse_selector(vqRegisterJoinClassByPhoneScene::OnTeacherReply),
                0);
}

// A phone that belongs to nobody ends the road without a word.
void vqRegisterJoinClassByPhoneScene::OnTeacherReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* user = reply ? reply->getObjectPath("data", "user_info", false) : nullptr;
    GetDialogServices().HideWaitingBox();
    m_nTeacherId = user ? user->getInt("id", 0) : 0;
    if (m_nTeacherId <= 0)
        return;
    vqHttpParams form;
    form.addInt("user_id", m_nTeacherId);
    PostWaiting(kClassesPath, &form, httpresponse_selector(vqRegisterJoinClassByPhoneScene::OnClassesReply),
                0);
}

void vqRegisterJoinClassByPhoneScene::OnClassesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    GetDialogServices().HideWaitingBox();
    if (!data)
        return;
    std::vector<vqJsonNode*>* classes = data->getArray("classes");
    for (size_t i = 0; classes && i < classes->size(); ++i) {
        vqJson* entry = (*classes)[i]->getObject();
        if (!entry)
            continue;
        vqRegisterClassItem item;
        item.zoneId = entry->getInt("zone_id", 0);
        item.schoolZoneId = entry->getInt("school_zone_id", 0);
        item.teacherId = m_nTeacherId;
        item.name = entry->getString("name", "");
        vqTeacherPhoneInput::AddClass(&m_classes, std::move(item));
    }
    if (m_classes.empty())
        GetDialogServices().ShowMsgBox("@msg_reg_not_headmaster", nullptr, kMsgBoxOk, nullptr, nullptr);
    else if (m_classes.size() == 1)
        JoinClass(m_classes[0].zoneId);
    else if (CCScene* list = vqRegisterSelectClassScene::scene(this))
        CCDirector::sharedDirector()->pushScene(list);
}

// The teacher's only class: the user confirms it before the application goes out.
void vqRegisterJoinClassByPhoneScene::OnClassFound(int classId) {
    m_nAskedClassId = classId;
    std::string name = m_strClassName;
    for (const vqRegisterClassItem& item : m_classes)
        if (item.zoneId == classId)
            name = item.name;
    std::string text;
    FormatMsgString(&text, "@msg_reg_is_join_class", name.c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), "@msg_confirm_message_Title", kMsgBoxOk | kMsgBoxCancel,
                                   this, msgbox_selector(vqRegisterJoinClassByPhoneScene::OnJoinAnswered));
}

void vqRegisterJoinClassByPhoneScene::OnJoinAnswered(int eventId, int buttonId, void*, void*) {
    if (eventId == vqEvents::kClicked && buttonId == vqAnswers::kOk && m_nAskedClassId > 0)
        ApplyForClass(m_nAskedClassId);
}

void vqRegisterJoinClassByPhoneScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void vqRegisterJoinClassByPhoneScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
