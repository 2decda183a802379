#include "features/login/signin/vqSupplement3tpScene.h"

#include "base/vqDigest.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "app/public/vqCodeRequests.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/vqTextEntry.h"

using namespace cocos2d;

namespace {

constexpr const char* kRegisterPath = "/api/register.ashx";
constexpr const char* kRegisterOp = "register";
constexpr int kCheckPhoneNo = 2;
constexpr int kMaxPhoneLength = 15;
constexpr int kMaxCodeLength = 6;

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void ShowFailure(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

std::string Md5Hex(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

const char* RoleKey(int role) {
    switch (role) {
        case 1:
            return "@labeltxt_common_student";
        case 2:
            return "@labeltxt_common_parent";
        case 3:
            return "@labeltxt_common_teacher";
        default:
            return "@labeltxt_common_manager";
    }
}

// The reply's JSON whatever its result; failures of the transfer or the parse are shown.
vqJson* ParsedReply(int status, vqHttpResponse* response) {
    return ParseHttpJson(status, response, 0, 0, 0, true);
}

vqTextEntry* KeptEntry(ui::TextField* field, int maxLength) {
    field->setMaxLength(maxLength);
    field->setMaxLengthEnabled(true);
    vqTextEntry* entry = vqTextEntry::create(field);
    if (entry)
        entry->retain();
    return entry;
}

}  // namespace

vqSupplement3tpScene* vqSupplement3tpScene::create(CVQHttpClient::vqLoginParam* record) {
    if (!record || !record->client)
        return nullptr;
    auto* screen = new vqSupplement3tpScene(record);
    if (!screen->initScreen()) {
        // The record stays the caller's.
        screen->m_pRecord = nullptr;
        screen->release();
        return nullptr;
    }
    screen->m_pClient = record->client;
    screen->m_pClient->retain();
    screen->autorelease();
    return screen;
}

CCScene* vqSupplement3tpScene::scene(CVQHttpClient::vqLoginParam* record) {
    vqSupplement3tpScene* screen = create(record);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

vqSupplement3tpScene::~vqSupplement3tpScene() {
    for (vqTextEntry* entry : {m_pPhone, m_pCode}) {
        if (entry)
            entry->release();
    }
    delete m_pRecord;
    if (m_pClient) {
        m_pClient->CancelRequestsOf(this);
        m_pClient->release();
    }
}

bool vqSupplement3tpScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !FindWidgets()) {
        CCLog("supplement: cannot load %s", kLayout);
        return false;
    }
    m_strGetCodeTitle = m_pGetCode->getTitleText();
    // The boxes only show the choice: their rows take the touches.
    m_pMale->setTouchEnabled(false);
    m_pFemale->setTouchEnabled(false);
    SetGender(1);
    return true;
}

bool vqSupplement3tpScene::FindWidgets() {
    m_pGenderRow = GetWidget(nullptr, "gender");
    m_pPhoneRow = GetWidget(nullptr, "iphone_ok");
    m_pMale = dynamic_cast<ui::CheckBox*>(GetWidgetIn("gender", nullptr, "man_1"));
    m_pFemale = dynamic_cast<ui::CheckBox*>(GetWidgetIn("gender", nullptr, "woman_1"));
    m_pGetCode = dynamic_cast<ui::Button*>(GetWidgetIn("iphone_ok", nullptr, "button_code"));
    auto* phone = dynamic_cast<ui::TextField*>(GetWidgetIn("iphone_ok", nullptr, "iphone"));
    auto* code = dynamic_cast<ui::TextField*>(GetWidgetIn("iphone_ok", nullptr, "code"));
    ui::Widget* male = GetWidgetIn("gender", nullptr, "man");
    ui::Widget* female = GetWidgetIn("gender", nullptr, "woman");
    ui::Widget* ok = GetWidgetIn("iphone_ok", nullptr, "ok");
    ui::Widget* back = GetWidgetIn("tap", nullptr, "return");
    if (!m_pGenderRow || !m_pPhoneRow || !m_pMale || !m_pFemale || !m_pGetCode || !phone || !code || !male ||
        !female || !ok || !back || !GetWidget(nullptr, "_UserNickName") || !GetWidget(nullptr, "user") ||
        !GetWidget(nullptr, "identity"))
        return false;
    for (ui::Widget* widget : {male, female, back})
        widget->setTouchEnabled(true);
    male->addTouchEventListener(this, toucheventselector(vqSupplement3tpScene::OnMaleTouched));
    female->addTouchEventListener(this, toucheventselector(vqSupplement3tpScene::OnFemaleTouched));
    ok->addTouchEventListener(this, toucheventselector(vqSupplement3tpScene::OnOkClicked));
    m_pGetCode->addTouchEventListener(this, toucheventselector(vqSupplement3tpScene::OnGetCodeClicked));
    back->addTouchEventListener(this, toucheventselector(vqSupplement3tpScene::OnReturnClicked));
    m_pPhone = KeptEntry(phone, kMaxPhoneLength);
    m_pCode = KeptEntry(code, kMaxCodeLength);
    m_pPhone->SetNext(m_pCode);
    m_pCode->SetNext(m_pPhone);
    for (vqTextEntry* entry : {m_pPhone, m_pCode}) {
        entry->SetEventHandler([this](vqTextEntry*, int event) {
            if (event == vqTextEntry::kReturnKey)
                OnOkClicked(nullptr, ui::TOUCH_EVENT_ENDED);
        });
    }
    return true;
}

void vqSupplement3tpScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        ShowRecord();
}

void vqSupplement3tpScene::ShowRecord() {
    auto setText = [this](const char* name, const std::string& text) {
        if (auto* label = dynamic_cast<ui::Label*>(GetWidget(nullptr, name)))
            label->setText(text);
    };
    setText("_UserNickName", m_pRecord->realName);
    // The provider list of external accounts is not kept here: the welcome names no provider.
    std::string welcome;
    FormatMsgString(&welcome, "@msg_loginusernotexist_welcome", "");
    setText("user", welcome);
    setText("identity", GetRscString(RoleKey(m_pRecord->userRole), ""));
    if (IsBindOnly()) {
        m_pGenderRow->setVisible(false);
        m_pPhoneRow->setPositionY(m_pPhoneRow->getPositionY() + m_pGenderRow->getSize().height);
    }
}

void vqSupplement3tpScene::onExit() {
    for (vqTextEntry* entry : {m_pPhone, m_pCode})
        entry->Blur();
    CEasyScene::onExit();
}

void vqSupplement3tpScene::SetGender(int gender) {
    m_nGender = gender;
    m_pMale->setSelectedState(gender == 1);
    m_pFemale->setSelectedState(gender == 2);
}

void vqSupplement3tpScene::OnMaleTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        SetGender(1);
}

void vqSupplement3tpScene::OnFemaleTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        SetGender(2);
}

bool vqSupplement3tpScene::ValidatePhone() {
    if (IsMobilePhoneNumber(CutAtUnprintable(m_pPhone->GetText()).c_str(), &m_strPhoneDigits))
        return true;
    ShowFailure("@msg_invalidphoneno");
    return false;
}

bool vqSupplement3tpScene::ValidateCode() {
    m_strCode = CutAtUnprintable(m_pCode->GetText());
    if (!m_strCode.empty())
        return true;
    ShowFailure("@msg_invalidconfirmcode");
    return false;
}

void vqSupplement3tpScene::OnGetCodeClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || m_nCountdown > 0 || !ValidatePhone())
        return;
    if (vqCodeRequests::SendVeriCode(m_pClient, m_pRecord->appId, m_strPhoneDigits, kCheckPhoneNo,
                                     kRegisterOp, this,
                                     httpresponse_selector(vqSupplement3tpScene::OnCodeReply)))
        ShowWaiting();
}

void vqSupplement3tpScene::OnCodeReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParsedReply(status, response);
    if (!reply || reply->getInt("result", -1) != 0)
        return;
    m_nCountdown = kCountdownSeconds;
    m_pGetCode->setBright(false);
    m_pGetCode->setTouchEnabled(false);
    std::string title;
    m_pGetCode->setTitleText(FormatRscString(&title, "@reg_seconds2retry", m_nCountdown));
    schedule(schedule_selector(vqSupplement3tpScene::OnCountdownTick), 1.0f, kCountdownSeconds, 0);
}

void vqSupplement3tpScene::OnCountdownTick(float) {
    if (--m_nCountdown > 0) {
        std::string title;
        m_pGetCode->setTitleText(FormatRscString(&title, "@reg_seconds2retry", m_nCountdown));
        return;
    }
    m_nCountdown = 0;
    unschedule(schedule_selector(vqSupplement3tpScene::OnCountdownTick));
    m_pGetCode->setTitleText(m_strGetCodeTitle);
    m_pGetCode->setBright(true);
    m_pGetCode->setTouchEnabled(true);
}

void vqSupplement3tpScene::OnOkClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED || !m_pRecord || !ValidatePhone() || !ValidateCode())
        return;
    if (!IsBindOnly()) {
        Register();
        return;
    }
    if (m_pClient->BindExternalLogin(*m_pRecord, m_strPhoneDigits.c_str(), m_strCode.c_str(), this,
                                     httpresponse_selector(vqSupplement3tpScene::OnBindReply)))
        ShowWaiting();
}

void vqSupplement3tpScene::Register() {
    vqHttpParams form;
    form.addInt("user_role", m_pRecord->userRole);
    form.add("login_name", m_strPhoneDigits.c_str());
    form.add("uname", m_pRecord->realName.c_str());
    form.addInt("grade", 0);
    form.addInt("gender", m_nGender);
    form.add("vericode", m_strCode.c_str());
    form.add("tpid", m_pRecord->externalId.c_str());
    form.add("tpln", m_pRecord->loginName.c_str());
    form.add("password", Md5Hex(m_pRecord->password).c_str());
    if (vqCodeRequests::PostForm(m_pClient, kRegisterPath, &form, this,
                                 httpresponse_selector(vqSupplement3tpScene::OnRegisterReply)))
        ShowWaiting();
}

void vqSupplement3tpScene::OnBindReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParsedReply(status, response);
    if (!reply || reply->getInt("result", -1) != 0 || !m_pRecord)
        return;
    CVQHttpClient::vqLoginParam* record = m_pRecord;
    m_pRecord = nullptr;
    retain();
    Leave();
    // The caller of the first login takes this reply as its login reply.
    CVQHttpClient::AnswerLoginCaller(record, status, response);
    release();
}

void vqSupplement3tpScene::OnRegisterReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParsedReply(status, response);
    if (!reply || reply->getInt("result", -1) != 0 || !m_pRecord)
        return;
    std::unique_ptr<CVQHttpClient::vqLoginParam> record(m_pRecord);
    m_pRecord = nullptr;
    // The new account signs in with the phone; its reply goes straight to the caller of the first login.
    m_pClient->Login(m_strPhoneDigits.c_str(), record->authCode.c_str(), nullptr, nullptr,
                     record->password.c_str(), record->externalId.c_str(), nullptr, record->appId,
                     record->appVersion, record->target, record->callback, 0, record->tag, nullptr, nullptr);
    retain();
    Leave();
    release();
}

void vqSupplement3tpScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Leave();
}

void vqSupplement3tpScene::OnBackClicked(CCObject*, int) {
    Leave();
}

void vqSupplement3tpScene::Leave() {
    unschedule(schedule_selector(vqSupplement3tpScene::OnCountdownTick));
    vqSideScene::Pop(this);
}
