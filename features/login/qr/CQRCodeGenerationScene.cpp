#include "features/login/qr/CQRCodeGenerationScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/login/qr/CQRRegistrationInfo.h"
#include "features/login/qr/CQRSelectionRegionScene.h"
#include "features/login/vqSideScene.h"
#include "features/login/teacher/vqTeacherRoad.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCCalendarNode.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCQRImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>

using namespace cocos2d;

namespace {

constexpr const char* kFirstCodePath = "/rest/authorizcode/getAuthorizCode.ashx";
constexpr const char* kRenewPath = "/rest/authorizcode/refAuthorizCode.ashx";
constexpr const char* kTrialPath = "/rest/userinfo/trialapply.ashx";
constexpr const char* kScanArea = "Panel_ scan";
constexpr int kCodeZ = 100;
constexpr int kNoCodeResult = 101;
constexpr int64_t kDay = 24 * 3600;
enum ButtonKind { kBack = 1, kRegion, kTime, kRenewRegistration, kReset, kRenewLogin };

// The user the run's record and the last login code belong to; another sign-in starts both afresh.
int g_nRecordUser = 0;
int g_nLoginCodeUser = 0;

int SignedInUser() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

CLCText* TextIn(CLCBase* panel, const char* name) {
    return dynamic_cast<CLCText*>(panel ? panel->FindByName(name) : nullptr);
}

void* Kind(ButtonKind kind) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(kind));
}

// Midnight of the next calendar day.
int64_t Tomorrow(int64_t now) {
    return vq_day_start(vq_day_start(now) + kDay + kDay / 2);
}

void ShowFailure(const std::string& text) {
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
}

}  // namespace

CQRCodeGenerationScene::~CQRCodeGenerationScene() {
    CloseCalendar();
}

CQRRegistrationInfo* CQRCodeGenerationScene::SetRegistrationInfo(const CQRRegistrationInfo* record) {
    CQRRegistrationInfo& own = CQRRegistrationInfo::Instance();
    if (record && record != &own)
        own = *record;
    return &own;
}

bool CQRCodeGenerationScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // A record of someone else's codes is not this user's.
    if (g_nRecordUser != SignedInUser()) {
        g_nRecordUser = SignedInUser();
        const CQRRegistrationInfo fresh;
        SetRegistrationInfo(&fresh);
    }
    m_pRegisterTab = CLCBase::AsControl(FindControl("CheckBox_6"));
    m_pLoginTab = CLCBase::AsControl(FindControl("CheckBox_7"));
    m_pRegisterPanel = CLCBase::AsControl(FindControl("Panel_12"));
    m_pLoginPanel = CLCBase::AsControl(FindControl("Panel_13"));
    CLCText* place = dynamic_cast<CLCText*>(FindControl("Label_12"));
    if (!m_pRegisterTab || !m_pLoginTab || !m_pRegisterPanel || !m_pLoginPanel || !place ||
        !TextIn(m_pRegisterPanel, "Label_teme") || !TextIn(m_pLoginPanel, "Label_teme") ||
        !TextIn(m_pLoginPanel, "Label_28") || !TextIn(m_pLoginPanel, "Label_30") ||
        !dynamic_cast<CLCText*>(FindControl("Label_5")) ||
        !vqTeacherRoad::BindButtons(this, kLayout, {{"Button_return", kBack}},
                                    event_selector(CQRCodeGenerationScene::OnButton)) ||
        !(m_pRegisterCode = PlaceCode(m_pRegisterPanel)) || !(m_pLoginCode = PlaceCode(m_pLoginPanel))) {
        CCLog("registration codes: %s lacks its widgets", kLayout);
        return false;
    }
    const struct {
        CLCBase* panel;
        const char* name;
        ButtonKind kind;
    } buttons[] = {{m_pRegisterPanel, "Button_compile", kRegion},
                   {m_pRegisterPanel, "Button_set_time", kTime},
                   {m_pRegisterPanel, "Button_15", kRenewRegistration},
                   {m_pRegisterPanel, "Button_16", kReset},
                   {m_pLoginPanel, "Button_15", kRenewLogin}};
    for (const auto& wanted : buttons) {
        CLCBase* button = wanted.panel->FindByName(wanted.name);
        if (!button) {
            CCLog("registration codes: %s lacks %s", kLayout, wanted.name);
            return false;
        }
        button->event.SetHandler(this, event_selector(CQRCodeGenerationScene::OnButton), Kind(wanted.kind));
    }
    for (CLCBase* tab : {m_pRegisterTab, m_pLoginTab}) {
        if (auto* box = dynamic_cast<CLCCheckButton*>(tab))
            box->manualCheck = true;
        tab->event.SetHandler(this, event_selector(CQRCodeGenerationScene::OnTab), nullptr);
    }
    TextIn(m_pRegisterPanel, "Label_teme")->SetText("");
    place->SetOverflowEllipsis(true, "..");
    m_strFirstPlaceText = place->text;
    SwitchTab(true);
    return true;
}

CLCQRImage* CQRCodeGenerationScene::PlaceCode(CLCBase* panel) {
    CLCBase* area = panel->FindByName(kScanArea);
    CLCQRImage* code = area ? CLCQRImage::create() : nullptr;
    if (!code)
        return nullptr;
    code->setContentSize(area->getContentSize());
    code->setAnchorPoint(area->getAnchorPoint());
    code->setPosition(area->getPosition());
    panel->addChild(code, kCodeZ);
    return code;
}

// Back from the selection screens, the code invites to the place they left in the record.
void CQRCodeGenerationScene::onEnter() {
    CEasyScene::onEnter();
    const CQRRegistrationInfo& record = CQRRegistrationInfo::Instance();
    const std::string place = record.PlaceText();
    if (!place.empty())
        dynamic_cast<CLCText*>(FindControl("Label_12"))->SetText(place.c_str());
    if (record.authorizCode != 0)
        m_pRegisterCode->SetText(record.RegistrationLink().c_str());
}

void CQRCodeGenerationScene::SwitchTab(bool registration) {
    static_cast<CLCCheckButton*>(m_pRegisterTab)->SetChecked(registration);
    static_cast<CLCCheckButton*>(m_pLoginTab)->SetChecked(!registration);
    m_pRegisterPanel->setVisible(registration);
    m_pRegisterPanel->setTouchEnabled(registration);
    m_pLoginPanel->setVisible(!registration);
    m_pLoginPanel->setTouchEnabled(!registration);
    dynamic_cast<CLCText*>(FindControl("Label_5"))
        ->SetText(GetRscString(
            registration ? "@qrcodegeneration_title_register" : "@qrcodegeneration_title_login", ""));
    if (registration) {
        RequestAuthCode(false);
        return;
    }
    if (SignedInUser() != g_nLoginCodeUser) {
        g_nLoginCodeUser = SignedInUser();
        RequestLoginAccount();
    }
}

void CQRCodeGenerationScene::RequestAuthCode(bool renew) {
    vqHttpParams form;
    if (renew)
        form.addInt("addhh", CQRRegistrationInfo::Instance().validityHours);
    CVQHttpClient* client = GetRunningApiClient();
    if (client && client->PostForm(renew ? kRenewPath : kFirstCodePath, this,
                                   httpresponse_selector(CQRCodeGenerationScene::OnAuthCodeReply), nullptr,
                                   true, &form))
        vqTeacherRoad::ShowWaiting();
}

// "result" 101: no codes for this user; the screen closes after the message.
void CQRCodeGenerationScene::OnAuthCodeReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    const int result = reply->getInt("result", -1);
    const std::string message = reply->getString("msg", "");
    if (result == kNoCodeResult) {
        GetDialogServices().ShowMsgBox(message.c_str(), nullptr, kMsgBoxOk, this,
                                       msgbox_selector(CQRCodeGenerationScene::OnClosingBox));
        return;
    }
    vqJson* data = reply->getObject("data", false);
    const int code = data ? data->getInt("authoriz_code", 0) : 0;
    if (result != 0 || code <= 0) {
        ShowFailure(result != 0 ? message : GetMsgString("@error_unknown", ""));
        return;
    }
    CQRRegistrationInfo& record = CQRRegistrationInfo::Instance();
    record.authorizCode = code;
    const int64_t valid = vq_parse_json_date(data->getString("valid_time", ""));
    if (valid > 0) {
        ShowValidity(m_pRegisterPanel, valid, valid < vq_now());
    } else {
        TextIn(m_pRegisterPanel, "Label_teme")->SetTextColor(ccc3(0, 0, 0));
        TextIn(m_pRegisterPanel, "Label_teme")->SetText("");
    }
    m_pRegisterCode->SetText(record.RegistrationLink().c_str());
}

void CQRCodeGenerationScene::ShowValidity(CLCBase* panel, int64_t time, bool expired) {
    const int date = vq_date_number(&time);
    std::string text;
    FormatRscString(&text, "@qrcodegeneration_invalid_data", date / 10000, date / 100 % 100, date % 100);
    CLCText* label = TextIn(panel, "Label_teme");
    label->SetTextColor(expired ? ccc3(kExpiredColour[0], kExpiredColour[1], kExpiredColour[2])
                                : ccc3(0, 0, 0));
    label->SetText(text.c_str());
}

void CQRCodeGenerationScene::RequestLoginAccount() {
    vqHttpParams form;
    CVQHttpClient* client = GetRunningApiClient();
    if (client &&
        client->PostForm(kTrialPath, this, httpresponse_selector(CQRCodeGenerationScene::OnLoginAccountReply),
                         nullptr, true, &form))
        vqTeacherRoad::ShowWaiting();
}

// The account's name and password go into the link each encoded on its own, and nowhere else.
void CQRCodeGenerationScene::OnLoginAccountReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!reply)
        return;
    const std::string name = data ? data->getString("lg", "") : "";
    const std::string password = data ? data->getString("pwd", "") : "";
    if (name.empty() || password.empty()) {
        ShowFailure(GetMsgString("@error_unknown", ""));
        return;
    }
    TextIn(m_pLoginPanel, "Label_28")->SetText(name.c_str());
    TextIn(m_pLoginPanel, "Label_30")->SetText(password.c_str());
    ShowValidity(m_pLoginPanel, Tomorrow(vq_now()), false);
    const std::string link =
        "vqshell://login?user=" + vq_url_encode_component(name) + "&pwd=" + vq_url_encode_component(password);
    m_pLoginCode->SetText(link.c_str());
}

void CQRCodeGenerationScene::ShowExpiryCalendar() {
    CloseCalendar();
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    const CCPoint scales = GetScreenStateServices().GetDesignScales();
    m_pShade = CLCLayout::create();
    m_pShade->InitWithSize(size, CCPointZero, ccc3(0, 0, 0));
    m_pShade->setOpacity(120);
    m_pCalendar = CLCCalendarNode::create();
    m_pCalendar->titleBarColor = ccc3(0, 167, 144);
    m_pCalendar->titleTextColor = ccc3(255, 255, 255);
    m_pCalendar->dayColor = ccc3(0, 0, 0);
    m_pCalendar->weekdayColor = ccc3(82, 82, 82);
    m_pCalendar->markColor = ccc3(kExpiredColour[0], kExpiredColour[1], kExpiredColour[2]);
    m_pCalendar->selectedDayColor = ccc3(255, 255, 255);
    m_pCalendar->topMargin = 72 * scales.y;
    m_pCalendar->leftMargin = 60 * scales.x;
    m_pCalendar->rightMargin = 60 * scales.x;
    m_pCalendar->bottomMargin = 72 * scales.y;
    m_pCalendar->dayFontSize = 60 * scales.y;
    m_pCalendar->titleBarHeight = 152 * scales.y;
    m_pCalendar->titleFontSize = 72 * scales.y;
    const int64_t tomorrow = Tomorrow(vq_now());
    const int date = vq_date_number(&tomorrow);
    m_pCalendar->selectedYear = date / 10000;
    m_pCalendar->selectedMonth = date / 100 % 100;
    m_pCalendar->selectedDay = date % 100;
    const CCSize calendar(1100 * scales.y, 1260 * scales.y);
    m_pCalendar->Init(calendar,
                      CCPoint((size.width - calendar.width) / 2, (size.height - calendar.height) / 2),
                      ccc3(255, 255, 255));
    m_pCalendar->event.SetHandler(this, event_selector(CQRCodeGenerationScene::OnCalendarEvent), nullptr);
    addChild(m_pShade, 300);
    addChild(m_pCalendar, 301);
}

void CQRCodeGenerationScene::CloseCalendar() {
    if (m_pCalendar)
        m_pCalendar->removeFromParent();
    if (m_pShade)
        m_pShade->removeFromParent();
    m_pCalendar = nullptr;
    m_pShade = nullptr;
}

bool CQRCodeGenerationScene::OnCalendarEvent(int id, void* p1, void*, void*) {
    if (id == CLCCalendarNode::kEventDay)
        OnExpiryPicked(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
    else if (id == CLCCalendarNode::kEventTouchOutside)
        CloseCalendar();
    return true;
}

// Today or a past day would make a code that is already over.
void CQRCodeGenerationScene::OnExpiryPicked(int day) {
    if (!m_pCalendar)
        return;
    const int64_t expiry =
        vq_date_number_to_time(m_pCalendar->shownYear * 10000 + m_pCalendar->shownMonth * 100 + day);
    const int64_t now = vq_now();
    if (expiry <= now) {
        std::string text = GetRscString("@qr_selectdatemsg", "");
        if (!text.empty() && text[0] == '@')
            text = GetMsgString(text.c_str(), "");
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, 0, nullptr, nullptr);
        const int64_t tomorrow = Tomorrow(now);
        const int date = vq_date_number(&tomorrow);
        m_pCalendar->selectedYear = date / 10000;
        m_pCalendar->selectedMonth = date / 100 % 100;
        m_pCalendar->selectedDay = date % 100;
        m_pCalendar->ShowMonth(m_pCalendar->shownYear, m_pCalendar->shownMonth);
        return;
    }
    CQRRegistrationInfo::Instance().validityHours = CQRRegistrationInfo::HoursUntil(expiry, now);
    RequestAuthCode(true);
    CloseCalendar();
}

void CQRCodeGenerationScene::OnReset() {
    dynamic_cast<CLCText*>(FindControl("Label_12"))->SetText(m_strFirstPlaceText.c_str());
    const CQRRegistrationInfo fresh;
    SetRegistrationInfo(&fresh);
    RequestAuthCode(true);
}

bool CQRCodeGenerationScene::OnTab(int id, void* p1, void*, void*) {
    if (id == CLCCheckButton::kEventClicked)
        SwitchTab(p1 != m_pLoginTab);
    return true;
}

bool CQRCodeGenerationScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    switch (vqTeacherRoad::KindOf(userData)) {
        case kBack:
            Close();
            break;
        case kRegion:
            CQRSelectionRegionScene::Open();
            break;
        case kTime:
            ShowExpiryCalendar();
            break;
        case kRenewRegistration:
            RequestAuthCode(true);
            break;
        case kReset:
            OnReset();
            break;
        case kRenewLogin:
            RequestLoginAccount();
            break;
        default:
            break;
    }
    return true;
}

void CQRCodeGenerationScene::OnClosingBox(int, int, void*, void*) {
    Close();
}

void CQRCodeGenerationScene::Close() {
    vqSideScene::Pop(this);
}

void CQRCodeGenerationScene::OnBackClicked(CCObject*, int) {
    Close();
}
