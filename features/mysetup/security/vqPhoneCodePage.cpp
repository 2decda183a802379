#include "features/mysetup/security/vqPhoneCodePage.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqCodeRequests.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "features/mysetup/security/vqParentPhones.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr const char* kCodeOp = "resetpassword";

void setText(CLCBase* root, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(root, name))
        label->SetText(text.c_str());
}

void showWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

}  // namespace

vqPhoneCodePage::~vqPhoneCodePage() {
    unschedule(schedule_selector(vqPhoneCodePage::onCountdownTick));
    if (m_pParentPhones) {
        m_pParentPhones->Detach();
        m_pParentPhones->release();
    }
    CC_SAFE_RELEASE(m_pHeaderTemplate);
    CC_SAFE_RELEASE(m_pRowTemplate);
    // The client's release lets go of the reference taken when it was made.
    if (m_pLoginClient)
        vqApp::ReleaseHttpClient(m_pLoginClient);
}

bool vqPhoneCodePage::InitPage(const char* layout) {
    if (!vqApp::GetLoginUserInfo() || !CEasyScene::init() || !LoadLayoutAsControls(layout) || !BindBack("Button_3"))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_27"));
    if (!m_pList || !m_pList->listView)
        return false;
    m_pHeaderTemplate = takeTemplate("Panel_31");
    m_pRowTemplate = takeTemplate("Panel_23");
    CLCBase* passwordTemplate = takeTemplate("Panel_21");
    CLCBase* codeTemplate = takeTemplate("Panel_22");
    m_pPasswordPanel = addPanel(passwordTemplate, kPasswordOrder, 0);
    CLCBase* codePanel = addPanel(codeTemplate, kCodeOrder, 0);
    CC_SAFE_RELEASE(passwordTemplate);
    CC_SAFE_RELEASE(codeTemplate);
    if (!m_pPasswordPanel || !codePanel || !m_pRowTemplate)
        return false;
    m_pPhoneToggle = FindChildAs<CLCCheckButton>(m_pPasswordPanel, "Button_35");
    m_pCode = FindChildAs<CLCEdit>(codePanel, "TextField_7");
    m_pSend = FindChildAs<CLCButton>(codePanel, "Button_12_0");
    auto* submit = FindChildAs<CLCButton>(codePanel, "Button_40_0_0_1");
    if (!m_pPhoneToggle || !m_pCode || !m_pSend || !submit)
        return false;
    m_countdown.Attach(m_pSend, codePanel->FindByName("Label_send"));
    setText(m_pPasswordPanel, "zzz_0_1", "");
    m_pCode->SetMaxTextCount(kMostCodeChars);
    m_pSend->SetText("");
    m_pSend->event.SetHandler(this, event_selector(vqPhoneCodePage::onSendCodeClicked), nullptr);
    submit->event.SetHandler(this, event_selector(vqPhoneCodePage::onSubmitClicked), nullptr);
    SortList();
    return true;
}

// A template leaves the list; its copies are what the user sees.
CLCBase* vqPhoneCodePage::takeTemplate(const char* name) {
    CLCBase* panel = m_pList->FindRow(name);
    if (!panel)
        return nullptr;
    panel->retain();
    panel->removeFromParent();
    panel->setVisible(false);
    panel->setTouchEnabled(false);
    return panel;
}

CLCBase* vqPhoneCodePage::addPanel(CLCBase* panelTemplate, int order, int subOrder) {
    CLCBase* panel = panelTemplate ? CLCBase::Clone(panelTemplate) : nullptr;
    if (!panel)
        return nullptr;
    panel->setVisible(true);
    panel->setTouchEnabled(true);
    panel->SetLayoutOrder(order, subOrder, 0);
    m_pList->AddItem(panel, -1);
    return panel;
}

CLCBase* vqPhoneCodePage::AddHeader() {
    return addPanel(m_pHeaderTemplate, kHeaderOrder, 0);
}

CLCEdit* vqPhoneCodePage::FindEdit(const char* name) const {
    return FindChildAs<CLCEdit>(m_pPasswordPanel, name);
}

void vqPhoneCodePage::AddEdit(CLCEdit* edit) {
    if (!edit)
        return;
    edit->event.SetHandler(this, event_selector(vqPhoneCodePage::onEditEvent),
                           reinterpret_cast<void*>(static_cast<intptr_t>(m_edits.size())));
    m_edits.push_back(edit);
}

std::string vqPhoneCodePage::Typed(CLCEdit* edit) {
    return edit && edit->GetText() ? edit->GetText() : "";
}

void vqPhoneCodePage::Refuse(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

void vqPhoneCodePage::SortList() {
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->listView->Reload();
    m_pList->listView->ScrollToBeginning(false);
}

void vqPhoneCodePage::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    startPhoneBlock();
    OnFirstEnter();
    SortList();
}

// A pupil's code goes to a parent; everyone else's to the own login name when it is a mobile number.
void vqPhoneCodePage::startPhoneBlock() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user)
        return;
    if (user->m_nUserRole != kPupilRole) {
        hidePhoneToggle();
        if (IsMobilePhoneNumber(user->m_strLoginName.c_str()))
            choosePhone(user->m_strLoginName);
        else
            blockWith("@msg_mysetup_usename_not_phoneno");
        return;
    }
    std::vector<vqParentPhones::Parent> parents = vqParentPhones::ParentsOfUser();
    if (parents.empty()) {
        hidePhoneToggle();
        blockWith("@msg_mysetup_no_parent");
        return;
    }
    m_pParentPhones = vqParentPhones::create(std::move(parents), [this] { onParentPhones(); });
    m_pParentPhones->retain();
    m_pParentPhones->Start();
}

void vqPhoneCodePage::onParentPhones() {
    const auto& phones = m_pParentPhones->GetPhones();
    if (phones.empty()) {
        blockWith("@msg_mysetup_p_usename_not_phoneno");
        return;
    }
    if (phones.size() == 1)
        hidePhoneToggle();
    else
        m_pPhoneToggle->event.SetHandler(this, event_selector(vqPhoneCodePage::onPhoneListToggled), nullptr);
    choosePhone(phones.front().number);
}

void vqPhoneCodePage::choosePhone(const std::string& number) {
    m_strPhone = number;
    setText(m_pPasswordPanel, "zzz_0_1", number);
    for (CLCBase* row : m_phoneRows)
        if (auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_30")) {
            box->SetChecked(FindChildAs<CLCText>(row, "zzz_0_1_0") &&
                            FindChildAs<CLCText>(row, "zzz_0_1_0")->text == number);
            box->UpdateState();
        }
}

void vqPhoneCodePage::hidePhoneToggle() {
    m_pPhoneToggle->setVisible(false);
    m_pPhoneToggle->setTouchEnabled(false);
}

// Without a phone for the code the page has nothing to offer: closing the box closes it.
void vqPhoneCodePage::blockWith(const char* text) {
    GetDialogServices().ShowMessageBoxFor(text, {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqPhoneCodePage::onBlockingBoxClosed));
}

void vqPhoneCodePage::onBlockingBoxClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

bool vqPhoneCodePage::onPhoneListToggled(int id, void*, void*, void*) {
    if (id != CLCCheckButton::kEventClicked || !m_pParentPhones)
        return false;
    for (CLCBase* row : m_phoneRows)
        m_pList->listView->RemoveNode(row);
    m_phoneRows.clear();
    if (m_pPhoneToggle->checked) {
        const auto& phones = m_pParentPhones->GetPhones();
        for (size_t i = 0; i < phones.size(); ++i) {
            CLCBase* row = addPanel(m_pRowTemplate, kPhoneRowOrder, static_cast<int>(i));
            if (!row)
                continue;
            std::string who;
            FormatRscString(&who, "@mysetup_who_phoneno", phones[i].name.c_str());
            setText(row, "zzz_0_0", who);
            setText(row, "zzz_0_1_0", phones[i].number);
            row->AddTouchNode(row, this, touchnode_selector(vqPhoneCodePage::onPhoneRowTouched), false);
            m_phoneRows.push_back(row);
        }
        choosePhone(m_strPhone);
    }
    SortList();
    return true;
}

void vqPhoneCodePage::onPhoneRowTouched(CCNode* node, int phase) {
    auto row = std::find(m_phoneRows.begin(), m_phoneRows.end(), node);
    if (phase != kTouchNodeTapped || row == m_phoneRows.end() || !m_pParentPhones)
        return;
    const auto index = static_cast<size_t>((*row)->layoutSubOrder);
    if (index < m_pParentPhones->GetPhones().size())
        choosePhone(m_pParentPhones->GetPhones()[index].number);
}

bool vqPhoneCodePage::onSendCodeClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (m_bSending || m_countdown.SecondsLeft() > 0 || m_strPhone.empty())
        return true;
    if (!m_pLoginClient && (m_pLoginClient = vqApp::CreateLoginHttpClient()))
        m_pLoginClient->retain();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!m_pLoginClient || !user)
        return true;
    const std::string child = user->m_nUserRole == kPupilRole ? user->m_strLoginName : "";
    if (vqCodeRequests::SendVeriCode(m_pLoginClient, vqApp::GetAppId(), m_strPhone, 1, kCodeOp, this,
                                     httpresponse_selector(vqPhoneCodePage::onSendCodeReply), 0, child)) {
        m_bSending = true;
        showWaiting();
    }
    return true;
}

void vqPhoneCodePage::onSendCodeReply(int status, vqHttpResponse* response, void*) {
    m_bSending = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    GetDialogServices().HideWaitingBox();
    m_countdown.Start();
    schedule(schedule_selector(vqPhoneCodePage::onCountdownTick), 1.0f, vqCodeCountdown::kSeconds - 1, 0);
}

void vqPhoneCodePage::onCountdownTick(float) {
    if (!m_countdown.Tick())
        unschedule(schedule_selector(vqPhoneCodePage::onCountdownTick));
}

void vqPhoneCodePage::stopCountdown() {
    unschedule(schedule_selector(vqPhoneCodePage::onCountdownTick));
    m_countdown.Stop();
}

bool vqPhoneCodePage::onSubmitClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (!m_bBusy)
        Submit();
    return true;
}

// Tab moves to the next edit, Enter submits as the button does.
bool vqPhoneCodePage::onEditEvent(int id, void*, void*, void* userData) {
    if (id == CRichEdit::kEventEnter) {
        if (!m_bBusy)
            Submit();
        return true;
    }
    if (id != CRichEdit::kEventTab || m_edits.empty())
        return false;
    const auto at = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    m_edits[(at + 1) % m_edits.size()]->Focus();
    return true;
}

bool vqPhoneCodePage::PostSubmission(const char* path, vqHttpParams* params) {
    CVQHttpClient* api = vqApp::GetApiClient();
    if (!api || !vqCodeRequests::PostForm(api, path, params, this, httpresponse_selector(vqPhoneCodePage::onSubmitReply)))
        return false;
    m_bBusy = true;
    showWaiting();
    return true;
}

void vqPhoneCodePage::onSubmitReply(int status, vqHttpResponse* response, void*) {
    m_bBusy = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    GetDialogServices().HideWaitingBox();
    // The success box stands until it is closed: nothing more is sent from the page.
    m_bBusy = true;
    stopCountdown();
    OnSubmitted();
}
