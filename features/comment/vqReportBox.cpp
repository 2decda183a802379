/*
 * Shows a report pop-up on an owner node, keeps one reason chosen at a time and posts the report
 * as a form. ShowReportPopup loads the layout, lets FindControls fill the control pointers and
 * resets the choice; taps and typing then update the reason and text that Submit checks. A reply
 * that passes the check leads from OnReply through a confirmation box to ClosePopup. The control
 * pointers refer into the pop-up's tree, so use them only while m_pPopup is set.
 */
#include "features/comment/vqReportBox.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/vqBackKeyLayer.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

using namespace cocos2d;

namespace {

// The complaint service files every report under the platform's own application.
constexpr int kComplaintAppId = 201;
// Lower values get a touch first: the controls (-30) come before the dialog (-20), and the dialog
// before the dim panel (-10).
constexpr int kPanelPriority = -10;
constexpr int kDialogPriority = -20;
constexpr int kControlPriority = -30;

struct ReasonBox {
    const char* name;
    int value;
};
// The position here is the index into m_pReasons, while the value is what the report sends. The
// two differ: index 0 carries value 1, and index 5 carries value 0, the typed reason.
constexpr ReasonBox kReasons[vqReportBox::kReasonCount] = {
    {"CheckBox_radio_1", 1}, {"CheckBox_radio_2", 2}, {"CheckBox_radio_3_2", 3},
    {"CheckBox_radio_4", 4}, {"CheckBox_radio_5", 5}, {"CheckBox_radio_6", vqReportBox::kTypedReason},
};

}  // namespace

vqReportBox::~vqReportBox() {
    // Requests are posted with this object as their target, so they are cancelled before it goes
    // away.
    if (CVQHttpClient* client = GetRunningApiClient())
        client->CancelRequestsOf(this);
    ClosePopup();
}

// A null owner leaves an open pop-up as it is; with an owner the old pop-up is closed first, even
// if loading the new one then fails.
bool vqReportBox::ShowReportPopup(CCNode* owner, int type, int userId, int /*unused*/) {
    if (!owner)
        return false;
    ClosePopup();
    vqScreenStateServices& app = GetScreenStateServices();
    // The two calls bracket this one load, so the switch does not stay on for layouts loaded
    // later.
    app.SetLayoutVariantsOff(true);
    ui::Widget* tree = LoadLayoutWidget(kLayout);
    app.SetLayoutVariantsOff(false);
    m_pPopup = tree ? CLCBase::AsControl(vqWidgetControls::CreateFromWidget(tree, CCPointZero)) : nullptr;
    if (!m_pPopup || !FindControls()) {
        CCLog("report: %s lacks its widgets", kLayout);
        // No reference has been taken yet, so the pointer is only dropped; ClosePopup would
        // release one too many.
        m_pPopup = nullptr;
        return false;
    }
    // This reference keeps the pop-up valid for ClosePopup even if the owner drops its children
    // first.
    m_pPopup->retain();
    owner->addChild(m_pPopup);
    // The pop-up is part of the owner's screen: the back key cancels it instead of leaving the screen.
    if (vqBackKeyLayer* back = vqBackKeyLayer::create([this] { ClosePopup(); }))
        m_pPopup->addChild(back);
    m_nType = type;
    m_nUserId = userId;
    m_pOwner = owner;
    m_nUserIdType = 1;
    m_bHasText = false;
    m_strTypedText.clear();
    SetUpButton(m_pConfirm, event_selector(vqReportBox::OnConfirm));
    SetUpButton(m_pCancel, event_selector(vqReportBox::OnCancel));
    for (int i = 0; i < kReasonCount; ++i) {
        SetUpButton(m_pReasons[i], event_selector(vqReportBox::OnReasonTapped));
        m_pReasons[i]->SetChecked(i == 0);
    }
    // Must name the box checked in the loop above, because SelectReason finds the box to uncheck
    // through m_nReason.
    m_nReason = kReasons[0].value;
    SetEditable(false);
    m_pEdit->event.SetHandler(this, event_selector(vqReportBox::OnTextEvent), nullptr);
    return true;
}

// The content stays set for later pop-ups too, since ShowReportPopup does not reset it.
void vqReportBox::SetReportedContent(int appId, const std::string& contentId, int authorId) {
    m_bNamesContent = true;
    m_nContentAppId = appId;
    m_strContentId = contentId;
    m_nAuthorId = authorId;
}

bool vqReportBox::FindControls() {
    auto find = [this](const char* name) {
        return CLCBase::AsControl(vqWidgetControls::FindControl(m_pPopup, name));
    };
    CLCBase* panel = find("Panel_21");
    CLCBase* dialog = find("image_14");
    m_pConfirm = find("Button_determine");
    m_pCancel = find("Button_39");
    m_pEdit = dynamic_cast<CLCEdit*>(find("TextField_22"));
    // The inner editor is required as well, because SetEditable uses it without a check.
    bool found = panel && dialog && m_pConfirm && m_pCancel && m_pEdit && m_pEdit->GetEditor();
    for (int i = 0; i < kReasonCount; ++i) {
        m_pReasons[i] = dynamic_cast<CLCCheckButton*>(find(kReasons[i].name));
        found = found && m_pReasons[i];
    }
    if (!found)
        return false;
    // The dim panel swallows every touch the dialog leaves.
    panel->EnsureTouchPriority(kPanelPriority);
    dialog->EnsureTouchPriority(kDialogPriority);
    return true;
}

void vqReportBox::SetUpButton(CLCBase* button, SEL_EventHandler handler) {
    button->EnsureTouchPriority(kControlPriority);
    button->event.SetHandler(this, handler, nullptr);
}

void vqReportBox::SetEditable(bool editable) {
    m_pEdit->editable = editable;
    m_pEdit->inputEnabled = editable;
    CRichEdit* editor = m_pEdit->GetEditor();
    editor->editable = editable;
    editor->setTouchEnabled(editable);
}

void vqReportBox::ClosePopup() {
    if (!m_pPopup)
        return;
    // The box's own reference keeps the node alive through the removal and is given up only
    // afterwards.
    m_pPopup->removeFromParentAndCleanup(true);
    m_pPopup->release();
    m_pPopup = nullptr;
    m_pOwner = nullptr;
}

// The tapped box is recognised by comparing data1 with the stored pointers.
bool vqReportBox::OnReasonTapped(int id, void* data1, void*, void*) {
    if (id != CLCCheckButton::kEventClicked)
        return true;
    for (int i = 0; i < kReasonCount; ++i) {
        if (m_pReasons[i] != data1)
            continue;
        SetEditable(kReasons[i].value == kTypedReason);
        SelectReason(m_pReasons[i], kReasons[i].value);
    }
    return true;
}

void vqReportBox::SelectReason(CLCCheckButton* box, int value) {
    // Checked before the early return, so a second tap on the chosen box cannot leave it
    // unchecked. Going from reason 1 to 3 unchecks CheckBox_radio_1 below and stores 3.
    box->SetChecked(true);
    if (value == m_nReason)
        return;
    for (int i = 0; i < kReasonCount; ++i) {
        if (kReasons[i].value == m_nReason)
            m_pReasons[i]->SetChecked(false);
    }
    // Leaving the typed reason discards its text, so coming back to it needs new input before
    // Submit accepts it.
    if (m_nReason == kTypedReason) {
        m_pEdit->SetText(nullptr);
        m_strTypedText.clear();
        m_bHasText = false;
    }
    m_nReason = value;
}

bool vqReportBox::OnTextEvent(int id, void*, void*, void*) {
    if (id == CLCEdit::kEventChanged) {
        m_strTypedText = m_pEdit->GetText();
        m_bHasText = !m_strTypedText.empty();
    }
    return true;
}

bool vqReportBox::OnConfirm(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        Submit();
    return true;
}

bool vqReportBox::OnCancel(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        ClosePopup();
    return true;
}

void vqReportBox::Submit() {
    vqDialogServices& dialogs = GetDialogServices();
    // Only the typed reason needs text; the pop-up stays open so the user can still enter it.
    if (m_nReason == kTypedReason && !m_bHasText) {
        dialogs.CloseCurrentPopup();
        dialogs.ShowMessageBox("@error_emptyreportcontent", {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    vqJson report;
    report.setInt("report_content_type", m_nReason);
    report.setString("report_content", m_pEdit->GetText());
    report.setInt("report_userid_type", m_nUserIdType);
    if (m_bNamesContent) {
        report.setInt("app_id", m_nContentAppId);
        report.setStdString("content_id", m_strContentId);
        report.setInt("author_id", m_nAuthorId);
    }
    vqHttpParams form;
    // This is the complaint service's application; the content's own app_id travels inside obj_id.
    form.addInt("app_id", kComplaintAppId);
    form.addJson("obj_id", &report);
    form.addInt("user_id", m_nUserId);
    form.addInt("type", m_nType);
    CVQHttpClient* client = GetRunningApiClient();
    // Shown before posting, so both the failure branch and OnReply have a waiting box to hide.
    dialogs.ShowWaitingBoxOnRunningScene("", ccc3(255, 255, 255), ccc3(0, 0, 0));
    // Without a client the report went nowhere: the connection error, never the confirmation.
    if (!client || !client->PostForm(kPath, this, httpresponse_selector(vqReportBox::OnReply), nullptr, true, &form)) {
        dialogs.HideWaitingBox();
        ShowHttpError(0, nullptr, nullptr, nullptr, false);
    }
}

void vqReportBox::OnReply(int status, vqHttpResponse* response, void*) {
    // The confirmation only follows a report the service took; the check shows any failure.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    GetDialogServices().HideWaitingBox();
    GetDialogServices().ShowMessageBoxFor("@msg_chat_complain", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqReportBox::OnConfirmationClosed));
}

void vqReportBox::OnConfirmationClosed(int, int, void*, void*) {
    ClosePopup();
}
