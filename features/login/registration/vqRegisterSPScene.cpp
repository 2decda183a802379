#include "features/login/registration/vqRegisterSPScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "ui/widgets/vqCodeCountdown.h"
#include "app/public/vqCodeRequests.h"
#include "features/login/signin/vqPasswordForm.h"
#include "features/login/registration/vqRegisterSameNameScene.h"
#include "features/login/registration/vqRegisterSuccessScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/vqTextEntry.h"

#include <algorithm>
#include <utility>

using namespace cocos2d;

namespace {

constexpr int kPasswordAppId = 1012;
constexpr int kPhoneRegistered = 110;
constexpr int kPupilUserType = 1;
// The code server knows the form's code by this operation.
constexpr const char* kCodeOperation = "resetpassword";
constexpr const char* kPhoneCheckPath = "/platform/register/checkphoneexist";
constexpr const char* kSearchPath = "/platform/search/searchuserfromclass";
constexpr const char* kParentListPath = "/platform/relation/getparentlist";
constexpr const char* kRegisterPath = "/platform/register/registerstudentandparent";
constexpr const char* kParentRegisterPath = "/platform/register/registerparent";
constexpr const char* kBindPath = "/platform/relation/bindchild";
constexpr const char* kApplyPath = "/platform/class/applyjoinclass";
constexpr int kOverlayZ = 200;
constexpr int kEditReturnKey = 103;

struct Limited {
    const char* name;
    int maxLength;
};
constexpr Limited kName{"TextField_31", 10};
constexpr Limited kPhone{"TextField_32", 12};
constexpr Limited kPassword{"TextField_33", 15};
constexpr Limited kRepeat{"TextField_34", 15};
constexpr Limited kCode{"TextField_30", 8};

void ShowBox(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk, nullptr, nullptr);
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
}

// A password the login screen could not take again: it cuts every character outside 33..126.
bool HasOnlyLoginCharacters(const std::string& password) {
    for (unsigned char c : password) {
        if (c < 33 || c > 126)
            return false;
    }
    return true;
}

int TickedIndex(const std::vector<ui::CheckBox*>& group) {
    for (size_t i = 0; i < group.size(); ++i) {
        if (group[i]->getSelectedState())
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

vqRegisterSPScene* vqRegisterSPScene::create(int schoolZoneId, int classId, int teacherId, int mode,
                                             const std::string& className) {
    auto* screen = new vqRegisterSPScene(schoolZoneId, classId, teacherId, mode, className);
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqRegisterSPScene::scene(int schoolZoneId, int classId, int teacherId, int mode,
                                  const std::string& className) {
    vqRegisterSPScene* screen = create(schoolZoneId, classId, teacherId, mode, className);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

vqRegisterSPScene::~vqRegisterSPScene() {
    for (vqTextEntry* entry : {m_pName, m_pPhone, m_pPassword, m_pRepeat, m_pCode}) {
        if (entry)
            entry->release();
    }
    if (m_pOverlay)
        m_pOverlay->release();
}

bool vqRegisterSPScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !FindControls()) {
        CCLog("registration: %s lacks its widgets", kLayout);
        return false;
    }
    SetTouchHandler("top", "Button_back", toucheventselector(vqRegisterSPScene::OnReturnClicked));
    SetTouchHandler(nullptr, "Button_67", toucheventselector(vqRegisterSPScene::OnSendCodeClicked));
    SetTouchHandler(nullptr, "Button_68", toucheventselector(vqRegisterSPScene::OnRegisterClicked));
    WireChoices(m_gender);
    WireChoices(m_relation);
    m_pSendCode->setTitleText(GetRscString("@reg_btntext_send_code", "Send code"));
    if (auto* label = dynamic_cast<ui::Label*>(GetWidget(nullptr, "Label_class")))
        label->setText(m_strClassName);
    return true;
}

bool vqRegisterSPScene::FindControls() {
    vqTextEntry** entries[] = {&m_pName, &m_pPhone, &m_pPassword, &m_pRepeat, &m_pCode};
    const Limited limits[] = {kName, kPhone, kPassword, kRepeat, kCode};
    for (size_t i = 0; i < 5; ++i) {
        ui::TextField* field = vqPasswordForm::LimitedField(layoutRoot, limits[i].name, limits[i].maxLength);
        if (!field)
            return false;
        *entries[i] = vqPasswordForm::KeptEntry(field);
        (*entries[i])->SetEventHandler([this](vqTextEntry* entry, int event) { OnEntryEvent(entry, event); });
    }
    // The tab key goes round: name, phone, password, confirmation, code.
    for (size_t i = 0; i < 5; ++i)
        (*entries[i])->SetNext(*entries[(i + 1) % 5]);
    for (const char* name : {"CheckBox_83", "CheckBox_84"})
        m_gender.push_back(dynamic_cast<ui::CheckBox*>(GetWidget(nullptr, name)));
    for (const char* name : {"CheckBox_131", "CheckBox_132", "CheckBox_133"})
        m_relation.push_back(dynamic_cast<ui::CheckBox*>(GetWidget(nullptr, name)));
    m_pSendCode = dynamic_cast<ui::Button*>(GetWidget(nullptr, "Button_67"));
    for (ui::CheckBox* box : m_gender)
        if (!box)
            return false;
    for (ui::CheckBox* box : m_relation)
        if (!box)
            return false;
    return m_pSendCode && GetWidget(nullptr, "Button_68") && GetWidget("top", "Button_back") &&
           GetWidget(nullptr, "Panel1");
}

// One of a group: the tapped box is ticked, the others not.
void vqRegisterSPScene::WireChoices(const std::vector<ui::CheckBox*>& group) {
    for (ui::CheckBox* box : group)
        box->addEventListenerCheckBox(this, checkboxselectedeventselector(vqRegisterSPScene::OnChoiceTapped));
}

// A tap on the ticked box leaves it ticked.
void vqRegisterSPScene::OnChoiceTapped(CCObject* sender, ui::CheckBoxEventType) {
    for (std::vector<ui::CheckBox*>* group : {&m_gender, &m_relation}) {
        if (std::find(group->begin(), group->end(), sender) == group->end())
            continue;
        for (ui::CheckBox* box : *group)
            box->setSelectedState(box == sender);
    }
}

void vqRegisterSPScene::OnEntryEvent(vqTextEntry*, int event) {
    if (event == kEditReturnKey)
        Submit();
}

void vqRegisterSPScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first) {
        OnBackFromSameNameRoad();
        return;
    }
    if (auto* name = dynamic_cast<ui::TextField*>(GetWidget(nullptr, kName.name)))
        name->setPlaceHolder(GetRscString("@reg_input_child_name", ""));
    if (vqApp::GetLoginUserInfo() && vqApp::IsLoggedIn()) {
        // From the settings the parent is the signed-in account.
        m_pPhone->SetText(vqApp::GetLoginName());
        if (auto* phone = dynamic_cast<ui::TextField*>(GetWidget(nullptr, kPhone.name)))
            phone->setTouchEnabled(false);
    }
    // The already-a-parent panel comes back over the form when a parent list names the phone.
    m_pOverlay = GetWidget(nullptr, "Panel1");
    m_pOverlay->retain();
    m_pOverlay->removeFromParent();
    RefreshRuleFile();
}

// The same-name road left a new name or a bound pupil: the registration goes on with it at once.
void vqRegisterSPScene::OnBackFromSameNameRoad() {
    if (std::exchange(m_bNameChanged, false)) {
        if (!m_strNewName.empty())
            m_pName->SetText(std::exchange(m_strNewName, std::string()));
        RegisterPupilAndParent();
    }
    if (std::exchange(m_bPupilBound, false))
        RegisterParentOnly();
}

void vqRegisterSPScene::SetPupilAccount(const std::string& loginName, const std::string& password) {
    m_strPupilLogin = loginName;
    m_strBoundPassword = password;
    m_bPupilBound = true;
}

void vqRegisterSPScene::SetNewName(const std::string& name) {
    m_strNewName = name;
    m_bNameChanged = true;
}

void vqRegisterSPScene::onExit() {
    for (vqTextEntry* entry : {m_pName, m_pPhone, m_pPassword, m_pRepeat, m_pCode})
        entry->Blur();
    CEasyScene::onExit();
}

// Kept for the other screens that read it; the form always has the server check the password.
void vqRegisterSPScene::RefreshRuleFile() {
    CVQHttpClient* client = GetRunningApiClient();
    const std::string url = vqCodeRequests::KeyValueUrl(kPasswordAppId, kRuleKey);
    if (client && client->Request(url.c_str(), this,
                                  httpresponse_selector(vqRegisterSPScene::OnRuleFileReply), nullptr))
        ShowWaiting();
}

void vqRegisterSPScene::OnRuleFileReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    const std::string folder = vqApp::GetShareDir();
    if (!reply || folder.empty())
        return;
    const std::string file = folder + "/" + kRuleFile;
    if (!reply->saveToFile(file.c_str()))
        CCLog("registration: cannot keep %s", kRuleFile);
}

bool vqRegisterSPScene::Post(CVQHttpClient* client, const char* path, vqHttpParams* form,
                             SEL_HttpResponse callback, void* userData) {
    if (!client || !client->PostForm(path, this, callback, userData, true, form))
        return false;
    ShowWaiting();
    return true;
}

void vqRegisterSPScene::OnSendCodeClicked(CCObject*, int type) {
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    const std::string phone = m_pPhone->GetText();
    if (phone.empty()) {
        ShowBox("@msg_mysetup_input_num");
        return;
    }
    if (!IsMobilePhoneNumber(phone.c_str())) {
        ShowBox("@msg_invalidphoneno");
        return;
    }
    if (!m_login.Get())
        return;
    if (vqCodeRequests::SendVeriCode(m_login.Get(), vqApp::GetAppId(), phone, 0, kCodeOperation, this,
                                     httpresponse_selector(vqRegisterSPScene::OnSendCodeReply)))
        ShowWaiting();
}

void vqRegisterSPScene::OnSendCodeReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr))
        vqCodeCountdown::Start(m_pSendCode, "@reg_btntext_send_code");
}

void vqRegisterSPScene::OnRegisterClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        Submit();
}

void vqRegisterSPScene::Submit() {
    if (!CheckInputs() || !CheckRuleAndCode(false))
        return;
    if (TickedIndex(m_relation) < 0) {
        ShowBox("@msg_mysetup_chose_relation");
        return;
    }
    m_bPhoneRegistered = false;
    vqHttpParams form;
    form.add("phone", m_pPhone->GetText().c_str());
    Post(GetRunningApiClient(), kPhoneCheckPath, &form,
         httpresponse_selector(vqRegisterSPScene::OnPhoneCheckReply));
}

// Name, phone, gender and passwords, in this order; the first failure is shown.
bool vqRegisterSPScene::CheckInputs() {
    const std::string name = m_pName->GetText();
    std::string messageKey;
    if (name.empty()) {
        ShowBox("@msg_mysetup_input_name");
        return false;
    }
    if (!CheckNickname(name.c_str(), &messageKey)) {
        ShowBox(messageKey.c_str());
        return false;
    }
    const std::string phone = m_pPhone->GetText();
    if (phone.empty() || !IsMobilePhoneNumber(phone.c_str())) {
        ShowBox(phone.empty() ? "@msg_mysetup_input_num" : "@msg_invalidphoneno");
        return false;
    }
    if (TickedIndex(m_gender) < 0) {
        ShowBox("@msg_reg_select_gender");
        return false;
    }
    return CheckPasswords();
}

// A due rule check is sent and the step waits for its reply, which goes on with the registration or the
// parent alone; then every later step has the password checked once more, and the code is checked.
bool vqRegisterSPScene::CheckRuleAndCode(bool parentOnly) {
    if (m_bRuleDue) {
        m_bRuleForParentOnly = parentOnly;
        if (vqPasswordForm::RequestRuleCheck(GetRunningApiClient(), m_pPassword->GetText(), this,
                                             httpresponse_selector(vqRegisterSPScene::OnPasswordRuleReply)))
            ShowWaiting();
        return false;
    }
    m_bRuleDue = true;
    return CheckCode();
}

bool vqRegisterSPScene::CheckCode() {
    const std::string code = m_pCode->GetText();
    if (code.empty()) {
        ShowBox("@msg_mysetup_input_verify");
        return false;
    }
    if (!IsFourDigitCode(code.c_str())) {
        ShowBox("@msg_invalidconfirmcode");
        return false;
    }
    return true;
}

bool vqRegisterSPScene::CheckPasswords() {
    const std::string password = m_pPassword->GetText();
    if (!vqPasswordForm::CheckTwoPasswords(password, m_pRepeat->GetText(),
                                           vqPasswordForm::EmptyPassword::AskForIt, 0))
        return false;
    if (!HasOnlyLoginCharacters(password)) {
        ShowBox("@msg_reg_password_characters");
        return false;
    }
    return true;
}

void vqRegisterSPScene::OnPasswordRuleReply(int status, vqHttpResponse* response, void*) {
    if (!vqPasswordForm::IsRuleAccepted(status, response))
        return;
    m_bRuleDue = false;
    if (m_bRuleForParentOnly)
        RegisterParentOnly();
    else
        Submit();
}

void vqRegisterSPScene::OnPhoneCheckReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    m_bPhoneRegistered = reply->getInt("result", 0) == kPhoneRegistered;
    SearchSameName();
}

void vqRegisterSPScene::SearchSameName() {
    m_sameName.clear();
    vqHttpParams form;
    form.addInt("zone_id", m_nClassId);
    form.add("name", m_pName->GetText().c_str());
    form.addInt("user_type", kPupilUserType);
    Post(GetRunningApiClient(), kSearchPath, &form,
         httpresponse_selector(vqRegisterSPScene::OnSameNameReply));
}

void vqRegisterSPScene::OnSameNameReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    vqJson* data = reply->getObject("data", false);
    std::vector<vqJsonNode*>* users = data ? data->getArray("users") : nullptr;
    for (size_t i = 0; users && i < users->size(); ++i) {
        if (vqJson* user = (*users)[i]->getObject())
            m_sameName.push_back({user->getInt("id", 0), user->getInt("gender", 0),
                                  user->getString("login_name", ""), user->getString("name", "")});
    }
    if (m_sameName.empty()) {
        RegisterPupilAndParent();
        return;
    }
    m_nRepliesCounted = 0;
    m_bParentMatched = false;
    for (size_t i = 0; i < m_sameName.size(); ++i) {
        vqHttpParams form;
        form.addInt("user_id", m_sameName[i].id);
        // The platform names a parent in full only to the caller who brings that parent's phone.
        form.add("phone", m_pPhone->GetText().c_str());
        Post(GetRunningApiClient(), kParentListPath, &form,
             httpresponse_selector(vqRegisterSPScene::OnParentListReply),
             reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
}

// The outcome waits for the last counted reply, unless a reply names the phone as a parent first.
void vqRegisterSPScene::OnParentListReply(int status, vqHttpResponse* response, void* userData) {
    if (m_bParentMatched)
        return;
    ++m_nRepliesCounted;
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* parents = data ? data->getArray("parents") : nullptr;
    const std::string phone = m_pPhone->GetText();
    const auto pupil = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    for (size_t i = 0; m_bPhoneRegistered && parents && i < parents->size() && pupil < m_sameName.size();
         ++i) {
        vqJson* parent = (*parents)[i]->getObject();
        if (!parent || phone != parent->getString("login_name", ""))
            continue;
        m_bParentMatched = true;
        ShowAlreadyParent(m_sameName[pupil],
                          {parent->getInt("id", 0), parent->getInt("gender", 0),
                           parent->getString("login_name", ""), parent->getString("name", "")});
        return;
    }
    if (!reply || m_nRepliesCounted != m_sameName.size())
        return;
    GetDialogServices().HideWaitingBox();
    if (CCScene* sameName = vqRegisterSameNameScene::scene(this, m_nClassId, m_bPhoneRegistered, m_nMode + 1,
                                                           m_pPhone->GetText()))
        CCDirector::sharedDirector()->pushScene(sameName);
}

// Over the form: the pupil and the parent the phone already is; a tap takes it away, "Button_16" ends
// the road.
void vqRegisterSPScene::ShowAlreadyParent(const vqRegisterUserItem& pupil, const vqRegisterUserItem& parent) {
    GetDialogServices().HideWaitingBox();
    if (!m_pOverlay || m_pOverlay->getParent())
        return;
    for (const auto& [panel, user] :
         {std::pair<const char*, const vqRegisterUserItem*>{"Panel_2", &pupil},
          std::pair<const char*, const vqRegisterUserItem*>{"Panel_3", &parent}}) {
        ui::Widget* card = m_pOverlay->getChildByName("Image_t");
        card = card ? card->getChildByName(panel) : nullptr;
        auto* name = dynamic_cast<ui::Label*>(card ? card->getChildByName("_UserNickName") : nullptr);
        auto* login = dynamic_cast<ui::Label*>(card ? card->getChildByName("_UserNickphone") : nullptr);
        if (name)
            name->setText(user->name);
        if (login)
            login->setText(user->loginName);
    }
    m_pOverlay->setTouchEnabled(true);
    m_pOverlay->addTouchEventListener(this, toucheventselector(vqRegisterSPScene::OnOverlayTapped));
    ui::Widget* card = m_pOverlay->getChildByName("Image_t");
    if (ui::Widget* back = card ? card->getChildByName("Button_16") : nullptr)
        back->addTouchEventListener(this, toucheventselector(vqRegisterSPScene::OnOverlayBackClicked));
    layoutRoot->addChild(m_pOverlay, kOverlayZ);
}

void vqRegisterSPScene::OnOverlayTapped(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        m_pOverlay->removeFromParent();
}

void vqRegisterSPScene::OnOverlayBackClicked(CCObject*, int type) {
    CCDirector* director = CCDirector::sharedDirector();
    if (type == ui::TOUCH_EVENT_ENDED && director->getRunningScene() == getParent())
        director->popToSceneStackLevel(-(1 + m_nMode));
}

void vqRegisterSPScene::RegisterPupilAndParent() {
    vqHttpParams form;
    form.add("name", m_pName->GetText().c_str());
    form.addInt("gender", m_gender[1]->getSelectedState() ? 2 : 1);
    form.add("phone", m_pPhone->GetText().c_str());
    form.addInt("relation", GetRelation());
    form.add("passmd5", vqPasswordForm::Md5Hex(m_pPassword->GetText()).c_str());
    form.add("code", m_pCode->GetText().c_str());
    if (vqCodeRequests::PostForm(GetRunningApiClient(), kRegisterPath, &form, this,
                                 httpresponse_selector(vqRegisterSPScene::OnRegisterReply)))
        ShowWaiting();
}

void vqRegisterSPScene::OnRegisterReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    if (vqJson* child = reply->getObjectPath("data", "child_info", false))
        m_strPupilLogin = child->getString("login_name", "");
    if (vqJson* parent = reply->getObjectPath("data", "parent_info", false))
        m_strParentLogin = parent->getString("login_name", "");
    SignIn(0, m_strPupilLogin);
}

// After a bound pupil: the parent's account alone, named after the pupil and the relation.
void vqRegisterSPScene::RegisterParentOnly() {
    if (!CheckPasswords() || !CheckRuleAndCode(true))
        return;
    const int relation = GetRelation();
    const char* word = relation == 1   ? GetRscString("@labeltxt_common_father", "")
                       : relation == 2 ? GetRscString("@labeltxt_common_mother", "")
                                       : GetRscString("@class_mgr_guardian", "");
    vqHttpParams form;
    form.add("name", (m_pName->GetText() + word).c_str());
    form.addInt("gender", relation == 1 ? 1 : 2);
    form.add("phone", m_pPhone->GetText().c_str());
    form.add("passmd5", vqPasswordForm::Md5Hex(m_pPassword->GetText()).c_str());
    form.add("code", m_pCode->GetText().c_str());
    if (vqCodeRequests::PostForm(GetRunningApiClient(), kParentRegisterPath, &form, this,
                                 httpresponse_selector(vqRegisterSPScene::OnParentRegisterReply)))
        ShowWaiting();
}

void vqRegisterSPScene::OnParentRegisterReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    m_strParentLogin = m_pPhone->GetText();
    SignIn(1, m_strParentLogin);
}

void vqRegisterSPScene::SignIn(int target, const std::string& loginName) {
    m_nSignInTarget = target;
    ShowWaiting();
    if (!m_login.SignIn(loginName, m_pPassword->GetText(), this,
                        httpresponse_selector(vqRegisterSPScene::OnSignInReply)))
        GetDialogServices().HideWaitingBox();
}

// The new account's requests go on a client of this road: the shared client keeps acting as its own user.
void vqRegisterSPScene::OnSignInReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr) || !GetRunningApiClient())
        return;
    const char* session = response->cookies.get("sc1");
    CVQHttpClient* client = m_account.Open(session ? session : "");
    vqHttpParams form;
    if (m_nSignInTarget == 0) {
        form.addInt("zone_id", m_nClassId);
        Post(client, kApplyPath, &form, httpresponse_selector(vqRegisterSPScene::OnApplyReply));
        return;
    }
    form.add("child_loginname", m_strPupilLogin.c_str());
    // The pupil's password is needed for this one request only.
    form.add("child_passmd5",
             vqPasswordForm::Md5Hex(std::exchange(m_strBoundPassword, std::string())).c_str());
    form.addInt("relation", GetRelation());
    if (vqCodeRequests::PostForm(client, kBindPath, &form, this,
                                 httpresponse_selector(vqRegisterSPScene::OnBindReply)))
        ShowWaiting();
}

void vqRegisterSPScene::OnBindReply(int status, vqHttpResponse* response, void*) {
    if (CheckHttpResult(status, response, 0, nullptr, nullptr))
        ShowSuccess(2, false);
}

void vqRegisterSPScene::OnApplyReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply) {
        ShowSuccess(0, false);
        return;
    }
    if (reply->getInt("result", 0) != 0) {
        GetDialogServices().ShowMsgBox(reply->getString("msg", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, this,
                                       msgbox_selector(vqRegisterSPScene::OnApplyRefusalClosed));
        return;
    }
    const bool admitted = reply->getChildInt("data", "auto_admit", 0) == 1;
    if (admitted && vqApp::GetLoginUserInfo() && vqApp::IsLoggedIn())
        GetSessionDataServices().ReadZoneList();
    ShowSuccess(1, admitted);
}

void vqRegisterSPScene::OnApplyRefusalClosed(int eventId, int, void*, void*) {
    if (eventId == vqEvents::kClicked)
        ShowSuccess(0, false);
}

void vqRegisterSPScene::ShowSuccess(int kind, bool admitted) {
    vqRegisterSuccessScene::Outcome outcome;
    outcome.kind = kind;
    outcome.schoolZoneId = kind == 0 ? 0 : m_nSchoolZoneId;
    outcome.className = kind == 0 ? "" : m_strClassName;
    outcome.teacherId = kind == 0 ? 0 : m_nTeacherId;
    outcome.pupilLoginName = m_strPupilLogin;
    outcome.parentLoginName = m_strParentLogin;
    outcome.mode = m_nMode;
    outcome.admitted = admitted;
    outcome.sessionValue = m_account.GetSessionValue();
    if (CCScene* success = vqRegisterSuccessScene::scene(outcome))
        CCDirector::sharedDirector()->replaceScene(success);
}

int vqRegisterSPScene::GetRelation() const {
    const int ticked = TickedIndex(m_relation);
    return ticked < 0 ? 1 : ticked + 1;
}

void vqRegisterSPScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::Pop(this);
}

void vqRegisterSPScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
