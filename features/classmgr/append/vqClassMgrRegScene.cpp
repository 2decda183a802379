/*
 * Creates one pupil or teacher account at a time from a typed form and shows the resulting login
 * name. The mode, fixed when the scene is made, selects the form, the required phones, the request
 * path and the reply object. Submit gathers the fields into one parameter set, stops at the first
 * one refused and posts the rest; OnSubmitReply then shows the account, shows a refusal or starts
 * an SMS check that leads back to Submit. The visible result panel "hui" doubles as the lock
 * against a second submission, and OnNextClicked lifts it.
 */
#include "features/classmgr/append/vqClassMgrRegScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrUserInfo.h"
#include "features/classmgr/records/vqClassMgrRecord.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kResultSmsDeviceCheck = 414000;
constexpr int kSmsCheckPassed = 1001;
// These values are both the "gender" sent to the server and the user data of the check buttons, so
// the two uses must stay in step.
constexpr int kMale = 1;
constexpr int kFemale = 2;

// One phone field of the pupil form: its edit box, the request parameter it fills and the message
// for a wrong number. The message key has no "@", because Refuse adds it.
struct GuardianPhone {
    const char* edit;
    const char* field;
    const char* wrongKey;
};
// The order here is the order of checking: with wrong numbers in "fuq" and "muq", only the one in
// "fuq" is reported.
constexpr GuardianPhone kGuardianPhones[] = {
    {"fuq", "father_phone", "class_mgr_error_father_phoneno"},
    {"muq", "mother_phone", "class_mgr_error_mother_phoneno"},
    {"jianf", "other_phone", "class_mgr_error_other_phoneno"},
};

// A missing edit and a null text both read as empty, so callers handle them like a field left
// blank.
std::string TextOf(CLCBase* parent, const char* name) {
    auto* edit = FindChildAs<CLCEdit>(parent, name);
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

// Skips a name the parent does not have, which lets OnNextClicked pass the fields of both forms.
void Clear(CLCBase* parent, const char* name) {
    if (auto* edit = FindChildAs<CLCEdit>(parent, name))
        edit->SetText("");
}

}  // namespace

vqClassMgrRegScene::~vqClassMgrRegScene() {
    CC_SAFE_RELEASE(m_pClass);
}

vqClassMgrRegScene* vqClassMgrRegScene::create() {
    auto* screen = new vqClassMgrRegScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqClassMgrRegScene::scene(CClassMgrClassInfo* classInfo, int mode) {
    vqClassMgrRegScene* screen = classInfo ? create() : nullptr;
    CCScene* holder = screen ? CEasyScene::SceneHolding(screen) : nullptr;
    if (!holder)
        return nullptr;
    // Taken after the last failure exit, so the destructor's release has exactly one retain to
    // match.
    classInfo->retain();
    screen->m_pClass = classInfo;
    // Every mode but 3 becomes the pupil mode, 2 for example, so the tests against kTeacherMode
    // elsewhere have just two outcomes.
    screen->m_nMode = mode == kTeacherMode ? kTeacherMode : kPupilMode;
    return holder;
}

CLCBase* vqClassMgrRegScene::Root() const {
    return static_cast<CLCBase*>(rootControl);
}

bool vqClassMgrRegScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    CLCBase* result = root ? root->FindByName("hui") : nullptr;
    // onEnter and Submit use these panels without testing for them, so a layout lacking one is
    // rejected here.
    if (!result || !root->FindByName("xs") || !root->FindByName("laos") || !root->FindByName("dil")) {
        CCLog("class management: %s lacks its widgets", kLayout);
        return false;
    }
    vqClassMgrHelper::BindClick(root, "Button_back", this, event_selector(vqClassMgrRegScene::OnBackClicked),
                                nullptr);
    // Both "dil" and "hui" have a button called "qur", so each is bound through its own parent
    // instead of the root.
    vqClassMgrHelper::BindClick(root->FindByName("dil"), "qur", this,
                                event_selector(vqClassMgrRegScene::OnSubmitClicked), nullptr);
    // The panel travels as user data, and OnNextClicked hides what it receives there.
    vqClassMgrHelper::BindClick(result, "qur", this, event_selector(vqClassMgrRegScene::OnNextClicked),
                                result);
    vqClassMgrHelper::SetChildVisible(root, "tanc_xs", false);
    vqClassMgrHelper::SetChildVisible(root, "tanc_laos", false);
    vqClassMgrHelper::ShowPanel(result, false);
    // Both forms are wired up although one is shown, because scene sets the mode only after create
    // has run init.
    for (const char* form : {"xs", "laos"}) {
        for (const char* gender : {"knan", "knv"}) {
            if (auto* check = FindChildAs<CLCCheckButton>(root->FindByName(form), gender)) {
                check->manualCheck = true;
                // The gender is carried inside the pointer value itself, 1 for "knan" and 2 for
                // "knv". OnGenderChecked casts it back to a number and does not dereference it.
                check->event.SetHandler(this, event_selector(vqClassMgrRegScene::OnGenderChecked),
                                        reinterpret_cast<void*>(static_cast<intptr_t>(
                                            std::string(gender) == "knan" ? kMale : kFemale)));
            }
        }
    }
    return true;
}

void vqClassMgrRegScene::onEnter() {
    CEasyScene::onEnter();
    CLCBase* root = Root();
    const bool teacher = m_nMode == kTeacherMode;
    vqClassMgrHelper::ShowPanel(root->FindByName("xs"), !teacher);
    vqClassMgrHelper::ShowPanel(root->FindByName("laos"), teacher);
    // Chosen here and not in init, since the mode is known by now. SetGender and the focus below
    // work on m_pForm, so it has to be set before them.
    m_pForm = root->FindByName(teacher ? "laos" : "xs");
    SetGender(true);
    if (auto* name = FindChildAs<CLCEdit>(m_pForm, "shuru"))
        name->Focus();
}

// Writes both buttons, so exactly one of a pair is checked. With male false, "knan" compares true
// with false and is cleared, while "knv" compares false with false and is set.
void vqClassMgrRegScene::SetGender(bool male) {
    for (const char* gender : {"knan", "knv"}) {
        if (auto* check = FindChildAs<CLCCheckButton>(m_pForm, gender)) {
            check->SetChecked((std::string(gender) == "knan") == male);
            check->UpdateState();
        }
    }
}

bool vqClassMgrRegScene::OnGenderChecked(int id, void*, void*, void* userData) {
    // A click on the button already checked sets the same gender again, so the pair cannot end up
    // with neither checked.
    if (id == vqEvents::kClicked)
        SetGender(reinterpret_cast<intptr_t>(userData) == kMale);
    return true;
}

bool vqClassMgrRegScene::OnBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqClassMgrRegScene::OnSubmitClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Submit();
    return true;
}

// Expects the key without "@" and the name of an edit in the current form, which gets the focus so
// the user can correct it.
void vqClassMgrRegScene::Refuse(const char* messageKey, const char* edit) {
    const std::string key = std::string("@") + messageKey;
    // This one message is shown without a button; the others get an OK button.
    const bool buttonless = std::string(messageKey) == "class_mgr_input_phone";
    std::vector<vqMsgBoxButton> buttons;
    if (!buttonless)
        buttons.push_back({"@btntxt_ok", vqAnswers::kOk});
    GetDialogServices().ShowMessageBox(GetMsgString(key.c_str(), messageKey), buttons);
    if (auto* field = FindChildAs<CLCEdit>(m_pForm, edit))
        field->Focus();
}

bool vqClassMgrRegScene::CollectName(vqHttpParams& params) {
    const std::string name = TextOf(m_pForm, "shuru");
    if (name.empty()) {
        Refuse("class_mgr_input_username", "shuru");
        return false;
    }
    std::string key;
    if (!CheckNickname(name.c_str(), &key)) {
        // The check may leave the key empty or start it with "@". An empty key falls back to the
        // general message, and a leading "@" is removed because Refuse adds its own: "@msg_x" is
        // passed as "msg_x".
        Refuse(key.empty() ? "msg_invalidnickname" : (key[0] == '@' ? key.c_str() + 1 : key.c_str()),
               "shuru");
        return false;
    }
    params.add("name", name.c_str());
    return true;
}

// May already have added a number when it returns false; that does no harm, since Submit then
// discards the whole parameter set.
bool vqClassMgrRegScene::CollectPhones(vqHttpParams& params) {
    if (m_nMode == kTeacherMode) {
        const std::string phone = TextOf(m_pForm, "fus");
        if (phone.empty() || !IsMobilePhoneNumber(phone.c_str())) {
            Refuse(phone.empty() ? "class_mgr_input_phone" : "class_mgr_error_teacher_phoneno", "fus");
            return false;
        }
        params.add("phone", phone.c_str());
        return true;
    }
    // A pupil needs at least one guardian phone. Blank fields are skipped, but a wrong number
    // refuses the form even when another field holds a good one.
    bool any = false;
    for (const GuardianPhone& guardian : kGuardianPhones) {
        const std::string phone = TextOf(m_pForm, guardian.edit);
        if (phone.empty())
            continue;
        if (!IsMobilePhoneNumber(phone.c_str())) {
            Refuse(guardian.wrongKey, guardian.edit);
            return false;
        }
        params.add(guardian.field, phone.c_str());
        any = true;
    }
    if (!any)
        Refuse("class_mgr_input_phone", "jianf");
    return any;
}

// While the result of the last person is shown the form is spent: the same person would get a second
// account.
void vqClassMgrRegScene::Submit() {
    CLCBase* result = Root()->FindByName("hui");
    // m_pForm is null until the screen has been entered.
    if (!m_pClass || !m_pForm || (result && result->isVisible()))
        return;
    vqHttpParams params;
    // The name is checked first and a failure skips the phones, so one attempt raises one message.
    if (!CollectName(params) || !CollectPhones(params))
        return;
    auto* male = FindChildAs<CLCCheckButton>(m_pForm, "knan");
    // Reading "knan" is enough, as SetGender keeps the pair opposite: checked sends 1, otherwise
    // 2.
    params.add("gender", std::to_string(male && male->checked ? kMale : kFemale).c_str());
    params.add("zone_id", std::to_string(m_pClass->m_nZoneId).c_str());
    const char* path = m_nMode == kTeacherMode ? "/platform/import/importteachertoclass"
                                               : "/platform/import/importstudenttoclass";
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (client && client->PostForm(path, this, httpresponse_selector(vqClassMgrRegScene::OnSubmitReply),
                                   nullptr, true, &params))
        vqClassMgrHelper::ShowWaiting(ccWHITE, ccBLACK);
}

void vqClassMgrRegScene::OnSubmitReply(int status, vqHttpResponse* response, void*) {
    vqClassMgrHelper::HideWaiting();
    GetDialogServices().HideWaitingBox();
    // Starts at -1 so that a result left unset is not taken for 0, the success value.
    int result = -1;
    vqJson* reply = vqClassMgrRecord::ActionReply(status, response, &result);
    if (!reply)
        return;
    // Must come before the test for non-zero, which would otherwise present this code as a plain
    // refusal.
    if (result == kResultSmsDeviceCheck) {
        GetLoginServices().PushSmsDeviceCheck(this, smscheck_selector(vqClassMgrRegScene::OnSmsVerified), 0);
        return;
    }
    if (result != 0) {
        vqClassMgrRecord::ShowRefusal(reply);
        return;
    }
    vqJson* data = reply->getObject("data", false);
    CClassMgrUserInfo member;
    member.ParseJson(data ? data->getObject(m_nMode == kTeacherMode ? "teacher_info" : "student_info", false)
                          : nullptr);
    ShowAccount(member.m_strName.c_str(), member.m_strLoginName);
}

// A passed check runs the whole submission again, reading and checking the fields as they stand
// now. After another event nothing is sent and the form can be submitted by hand.
void vqClassMgrRegScene::OnSmsVerified(int eventId, int) {
    if (eventId == kSmsCheckPassed)
        Submit();
}

void vqClassMgrRegScene::ShowAccount(const char* name, const std::string& loginName) {
    CLCBase* result = Root()->FindByName("hui");
    vqClassMgrHelper::SetChildTextString(vqClassMgrHelper::ShownText(name), result, "_UserNickName");
    std::string text;
    FormatRscString(&text, "@class_mgr_reg_account", vqClassMgrHelper::ShownText(loginName).c_str());
    vqClassMgrHelper::SetChildTextString(text, result, "t2");
    // Shown after both texts are filled in; from here on Submit returns early until the panel is
    // hidden.
    vqClassMgrHelper::ShowPanel(result, true);
}

bool vqClassMgrRegScene::OnNextClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // Hiding the panel makes Submit work again. The gender goes back to male and the fields are
    // emptied, so nothing of the last person is carried into the next account.
    vqClassMgrHelper::ShowPanel(static_cast<CLCBase*>(userData), false);
    SetGender(true);
    // Lists the edits of the pupil and the teacher form together; those not in the current form
    // are skipped by Clear.
    for (const char* edit : {"shuru", "fuq", "muq", "jianf", "fus"})
        Clear(m_pForm, edit);
    return true;
}
