/*
 * Runs the management side of an institution's page: the menu, the confirmed tag changes and the
 * way into the editor. ManageMenuItems decides what the user may do, ShowManageMenu displays it,
 * and OnManageMenuResult turns the picked index back into an action. Audit, audit failure and
 * deletion go through a confirmation and a server request, with the action and the new tag waiting
 * in m_pendingAction and m_pendingTag meanwhile. The record changes only once the reply has passed
 * its check.
 */
#include "features/training/detail/CTrainingShow.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CNewCommonTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kMenuColour = {3, 157, 149};

}  // namespace

// The list serves as both the menu's content and the table that decodes a pick, so its order
// matters. For a user who can manage but lacks the app power, index 2 means kDelete. For one with
// only the power and a waiting record, index 0 is kAudit and index 1 is kAuditFail.
std::vector<std::pair<const char*, int>> CTrainingShow::ManageMenuItems(const CTrainingInfo& record) {
    std::vector<std::pair<const char*, int>> items;
    if (record.CanManage())
        items = {{"@mooc_s_edit", kEdit}, {"@tr_s_clone", kClone}, {"@mooc_s_delete", kDelete}, {"@tr_s_mng", kMng}};
    if (GetSessionDataServices().HasAppPower(CTrainingInfo::kAppId, record.county, -1)) {
        if (record.tag & (CTrainingInfo::kTagWaiting | CTrainingInfo::kTagAuditFailed))
            items.push_back({"@mooc_s_audit", kAudit});
        items.push_back({"@mooc_s_auditfail", kAuditFail});
    }
    return items;
}

// Each action clears a group of state bits and sets its own, while bits outside the mask carry
// over. For kAudit, a tag of 0x42 loses 0x02, keeps 0x40 and gains kTagPublic. An unknown action
// leaves the tag as it is.
int CTrainingShow::TagAfter(int action, int tag) {
    switch (action) {
    case kAudit:
        return (tag & ~0x32) | CTrainingInfo::kTagPublic;
    case kAuditFail:
        return (tag & ~0x1F) | CTrainingInfo::kTagAuditFailed;
    case kDelete:
        return (tag & ~0x2F) | CTrainingInfo::kTagDeleted;
    default:
        return tag;
    }
}

void CTrainingShow::ShowManageMenu(CCNode* anchor) {
    const auto items = ManageMenuItems(*m_record.get());
    // A user without any permitted action gets no menu at all, not an empty one.
    CLabelSelect* menu = items.empty() ? nullptr : CLabelSelect::create();
    if (!menu)
        return;
    for (const auto& [text, value] : items)
        menu->AddLabel(GetRscString(text), value);
    menu->SetHandlerRetained(this, event_selector(CTrainingShow::OnManageMenuResult), menu);
    menu->Show(anchor ? anchor : GetNewTitleBar(), kMenuColour, 255);
}

bool CTrainingShow::OnManageMenuResult(int id, void* p1, void*, void*) {
    if (id != CNodeSelect::kChosen || !p1)
        return true;
    const int index = static_cast<CLabelSelect*>(p1)->GetSelectedIndex();
    // The menu gives back a position, not an action. Building the list again from the same record
    // gives that position its meaning, which holds while the tag and the user's rights are those
    // the menu was opened with.
    const auto items = ManageMenuItems(*m_record.get());
    if (index >= 0 && static_cast<size_t>(index) < items.size())
        OnManagePicked(items[static_cast<size_t>(index)].second);
    return true;
}

// The three actions that change the tag ask first. The others only open another screen and start
// at once.
void CTrainingShow::OnManagePicked(int value) {
    switch (value) {
    case kAudit:
    case kAuditFail:
    case kDelete:
        ConfirmManageAction(value, TagAfter(value, m_record->tag));
        break;
    case kEdit:
        OpenEditor(false);
        break;
    case kClone:
        OpenEditor(true);
        break;
    case kMng:
        GetShellServices().RunURIFrom(("vqshell://vqapp?appid=" + std::to_string(kManageApp) +
                                       "&_reactParam=/id/" + std::to_string(m_record->id))
                                          .c_str(),
                                      vqUriOrigin::Program);
        break;
    default:
        break;
    }
}

void CTrainingShow::ConfirmManageAction(int action, int tag) {
    const char* text = action == kAudit ? "@mooc_s_audit" : action == kAuditFail ? "@mooc_s_auditfail"
                       : action == kDelete ? "@mooc_s_del" : nullptr;
    if (!text)
        return;
    // Both values are stored before the box is shown, because OnManageConfirm reads them to build
    // the request.
    m_pendingAction = action;
    m_pendingTag = tag;
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(CTrainingShow::OnManageConfirm));
}

void CTrainingShow::OnManageConfirm(int, int buttonId, void*, void*) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (buttonId != 1000 || !client)
        return;
    vqJson body;
    // A field whose value is 0 is left out of the body instead of being sent as 0.
    if (m_record->id != 0)
        body.setInt("unit_id", m_record->id);
    if (m_pendingTag != 0)
        body.setInt("tag", m_pendingTag);
    if (m_pendingAction != 0)
        body.setInt("action", m_pendingAction);
    // The waiting box appears only when the request has started, since it is the reply handler
    // that takes it away again.
    if (client->RequestJsonBody("/around/update_tag", this, httpresponse_selector(CTrainingShow::OnUpdateTagReply),
                                nullptr, true, &body))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CTrainingShow::OnUpdateTagReply(int status, vqHttpResponse* response, void*) {
    // The box is hidden before the status is checked, so a failed request does not leave it on the
    // screen.
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    m_record->tag = m_pendingTag;
    ++m_record->changeCounter;
    if (m_pendingTag & CTrainingInfo::kTagDeleted) {
        // This replaces the step just made, so a deleted record ends with a counter of -1 whatever
        // it was before.
        m_record->changeCounter = -1;
        ShowMessageAndClose("@tr_delete_successed", kMsgBoxOk);
    }
}

// Editing hands over the page's own record. Cloning hands over a copy with id 0, and CTrainingEdit
// does not keep a given record with that id as its source.
void CTrainingShow::OpenEditor(bool copy) {
    vqTrainingScreens& screens = vqTrainingScreens::Get();
    CCRetained<CTrainingInfo> edited{m_record.get()};
    if (copy) {
        edited.reset(CTrainingInfo::create());
        edited->Copy(*m_record.get());
        edited->id = 0;
    }
    CCScene* editor = screens.editorScene ? screens.editorScene(edited.get(), &m_types) : nullptr;
    if (!editor) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString(copy ? "@tr_s_clone" : "@mooc_s_edit"));
        return;
    }
    CCDirector::sharedDirector()->pushScene(editor);
}
