/*
 * Turns a head teacher's phone number into the class to register for. A search posts the number
 * and fills m_classes from the reply: no class brings a message, one opens the form, several open
 * a list with this screen as its owner. The list reads m_classes and reports an index through
 * SetChosenClass, which only notes it. The form opens in the next onEnter, when this screen shows
 * again, so m_classes must keep its order in between.
 */
#include "features/login/registration/vqRegisterInputPhoneNoScene.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/login/registration/vqRegisterSPScene.h"
#include "features/login/registration/vqRegisterSelectClassScene2.h"
#include "features/login/vqSideScene.h"
#include "features/login/teacher/vqTeacherPhoneInput.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/vqTextEntry.h"

using namespace cocos2d;

namespace {

constexpr const char* kClassesPath = "/platform/class/getteacherclasslistv2";

// Missing or mistyped members read as 0 or empty.
vqRegisterClassItem ReadClass(vqJson* entry) {
    vqRegisterClassItem item;
    // The two objects are looked up apart, so one can be absent without losing the other. A class
    // without teacher_info gets teacherId 0, not the -1 the struct starts with.
    vqJson* info = entry->getObject("class_info", false);
    vqJson* teacher = entry->getObject("teacher_info", false);
    item.name = info ? info->getString("name", "") : "";
    item.zoneId = info ? info->getInt("zone_id", 0) : 0;
    item.schoolZoneId = info ? info->getInt("school_zone_id", 0) : 0;
    item.teacherId = teacher ? teacher->getInt("id", 0) : 0;
    return item;
}

}  // namespace

vqRegisterInputPhoneNoScene* vqRegisterInputPhoneNoScene::create(int mode) {
    auto* screen = new vqRegisterInputPhoneNoScene(mode);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqRegisterInputPhoneNoScene::scene(int mode) {
    // The bare screen from create() is wrapped into a scene here, ready to be pushed.
    vqRegisterInputPhoneNoScene* screen = create(mode);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

vqRegisterInputPhoneNoScene::~vqRegisterInputPhoneNoScene() {
    // Still null if the layout could not be loaded or the phone field was not set up.
    if (m_pPhone)
        m_pPhone->release();
}

bool vqRegisterInputPhoneNoScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    m_pPhone = vqTeacherPhoneInput::Setup(this);
    if (!m_pPhone) {
        CCLog("registration: %s lacks its widgets", kLayout);
        return false;
    }
    SetTouchHandler("top", "Button_back", toucheventselector(vqRegisterInputPhoneNoScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_25", toucheventselector(vqRegisterInputPhoneNoScene::OnSearchClicked));
    return true;
}

void vqRegisterInputPhoneNoScene::onEnter() {
    const bool first = IsFirstEnter();
    // The index is tested again, against the list as it is now. The flag goes down before the form
    // opens, so that coming back from the form does not open it once more.
    if (!first && m_bChoicePending && m_nChosen < m_classes.size()) {
        m_bChoicePending = false;
        OpenForm(m_classes[m_nChosen]);
    }
    CEasyScene::onEnter();
}

void vqRegisterInputPhoneNoScene::onExit() {
    m_pPhone->Blur();
    CEasyScene::onExit();
}

void vqRegisterInputPhoneNoScene::SetChosenClass(size_t index) {
    m_nChosen = index;
    // An index past the end leaves nothing pending: with three classes, 2 waits for onEnter, while
    // 3 just cancels an earlier choice.
    m_bChoicePending = index < m_classes.size();
}

void vqRegisterInputPhoneNoScene::OnSearchClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    const std::string phone = m_pPhone->GetText();
    if (!vqTeacherPhoneInput::Check(phone))
        return;
    // Classes and choice of an earlier number go first. The reply adds to m_classes, so one
    // leftover entry would turn a single hit into a list to choose from.
    m_bChoicePending = false;
    m_classes.clear();
    CVQHttpClient* client = GetRunningApiClient();
    vqHttpParams form;
    // Sent as typed, prefix included: the platform expects it so.
    form.add("phone", phone.c_str());
    if (client && client->PostForm(kClassesPath, this,
                                   httpresponse_selector(vqRegisterInputPhoneNoScene::OnTeacherClassesReply),
                                   nullptr, true, &form))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void vqRegisterInputPhoneNoScene::OnTeacherClassesReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    // A reply without data ends here with no message, whereas data without a class list counts as
    // no classes and reaches the message below.
    vqJson* data = response->getJson()->getObject("data", false);
    if (!data)
        return;
    std::vector<vqJsonNode*>* classes = data->getArray("classes");
    for (size_t i = 0; classes && i < classes->size(); ++i) {
        vqJson* entry = (*classes)[i]->getObject();
        if (entry)
            vqTeacherPhoneInput::AddClass(&m_classes, ReadClass(entry));
    }
    // The count is taken from m_classes and not from the reply, whose entries that are no objects
    // were passed over.
    if (m_classes.empty()) {
        GetDialogServices().ShowMsgBox("@msg_reg_not_headmaster", nullptr, kMsgBoxOk, nullptr, nullptr);
    } else if (m_classes.size() == 1) {
        OpenForm(m_classes[0]);
    } else if (CCScene* list = vqRegisterSelectClassScene2::scene(m_pPhone->GetText(), this)) {
        // This screen stays on the stack under the list, so it can take the choice and act on it
        // when it shows again.
        CCDirector::sharedDirector()->pushScene(list);
    }
}

void vqRegisterInputPhoneNoScene::OpenForm(const vqRegisterClassItem& item) {
    // The three ids are plain ints, so a mix-up would still compile: school first, then class,
    // then teacher. The form's mode is one above this screen's, 0 giving 1 and 1 giving 2. If no
    // form can be made, nothing is pushed and this screen stays.
    if (CCScene* form =
            vqRegisterSPScene::scene(item.schoolZoneId, item.zoneId, item.teacherId, m_nMode + 1, item.name))
        CCDirector::sharedDirector()->pushScene(form);
}

void vqRegisterInputPhoneNoScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void vqRegisterInputPhoneNoScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
