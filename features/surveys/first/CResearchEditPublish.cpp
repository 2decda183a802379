// The survey editor's leaving, checks and publishing: the draft of the questions, the checks in order,
// the uploads of the local attachments and the publish request.
#include "features/surveys/first/CResearchEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqReceiverZones.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Widget.h"
#include "features/surveys/NewResearchFiles.h"
#include "features/surveys/first/CRSHBase.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSelectRecvObject.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};
constexpr ccColor3B kFailGround = {250, 250, 250};
constexpr ccColor3B kFailText = {0, 0, 0};
constexpr int kOkButton = 1000;
constexpr int kZonesRange = 2;
// Range 6 goes out as 100; the other ranges are sent unchanged.
constexpr int kAreasRange = 6;
constexpr int kAreasSent = 100;

// A missing control or index counts as not selected, so callers may ask for an item without
// checking that it exists.
bool Selected(CLCSwitchs* control, int index) {
    return control && control->GetItem(index) && control->GetItem(index)->selected;
}

bool AnySelected(CLCSwitchs* control) {
    for (int i = 0; control && i < control->GetItemCount(); ++i) {
        if (Selected(control, i))
            return true;
    }
    return false;
}

}  // namespace

void CResearchEdit::OnBackButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // Only typed text and questions count as work worth asking about; changed receivers, roles or
    // period are dropped without a prompt.
    if (titleEdit->IsEmpty() && detailEdit->IsEmpty() && questions.empty()) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    ShowTouchClearMsgBox(GetMsgString("@msg_abortresearch"), CTouchClearMsg::kOk | CTouchClearMsg::kCancel,
                         this, event_selector(CResearchEdit::OnAbortConfirmed), kWhite, kTeal);
}

// The questions stay for the next editor; with none saved an older draft stays as it was.
bool CResearchEdit::OnAbortConfirmed(int id, void*, void*, void*) {
    if (id != kOkButton)
        return true;
    // Only the questions go into the draft, not the title or description. An editor started from a
    // template writes to the same file, so its questions replace the earlier draft.
    vqJson draft;
    draft.setEmptyArray("list");
    bool saved = false;
    for (CRSHBase* question : questions) {
        auto* record = new vqJson();
        // A record the question cannot fill is deleted here and left out; a filled one is handed
        // over to the draft and must not be deleted in this loop.
        if (!question->SaveToJson(record)) {
            delete record;
            continue;
        }
        draft.appendObjectToArray("list", record, true);
        saved = true;
    }
    // A failed write is only logged, and the editor closes all the same.
    if (saved && !NewResearchFiles::Save(DraftPath(), draft))
        CCLog("surveys: the draft could not be written to %s", DraftPath().c_str());
    CCDirector::sharedDirector()->popScene();
    return true;
}

// The selector's ids are users under the kUsers range and zones under any other, so they must be
// read through this method or ChosenUsers. With kUsers, ids 7 and 8 and extra user 9, the zones
// are empty and the users are 7, 8, 9.
std::vector<int> CResearchEdit::ChosenZones() const {
    return receivers->range == CLCSelectRecvObject::kUsers ? std::vector<int>() : receivers->selectedIds;
}

std::vector<int> CResearchEdit::ChosenUsers() const {
    std::vector<int> users = receivers->extraUsers;
    if (receivers->range == CLCSelectRecvObject::kUsers)
        users.insert(users.begin(), receivers->selectedIds.begin(), receivers->selectedIds.end());
    return users;
}

// Stops at the first failure, so the order of the tests decides which message the user sees. Zones
// or single users are enough as receivers, and a course is required only while the course list is
// shown.
const char* CResearchEdit::CheckForm() {
    if (ChosenZones().empty() && ChosenUsers().empty())
        return "@error_noreceiver";
    if (!AnySelected(roleSwitch))
        return "@error_emptyrange";
    if (InList(courseList) && !AnySelected(courseList))
        return "@error_emptycourse";
    if (titleEdit->IsEmpty() || detailEdit->IsEmpty())
        return "@error_rsh_emptydetail";
    if (questions.empty())
        return "@error_rsh_noproblem";
    for (CRSHBase* question : questions) {
        if (question->IsIncomplete())
            return "@msg_research_noquestion";
    }
    return nullptr;
}

void CResearchEdit::ShowMessage(const char* key) {
    ShowTouchClearMsg(GetMsgString(key), kWhite, kTeal, nullptr, nullptr);
}

void CResearchEdit::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    if (const char* problem = CheckForm()) {
        ShowMessage(problem);
        return;
    }
    // Every send starts with a fresh set of tasks. The old set is cancelled first, so that a retry
    // after a failure does not run beside it.
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    // The object is born with one reference, which the editor owns without a retain; the next send
    // or the destructor releases it.
    uploads = new CUploadFiles();
    detailEdit->AddUploadFiles(uploads);
    for (CRSHBase* question : questions)
        question->AddUploads(uploads);
    if (uploads->Tasks().empty()) {
        Publish();
        return;
    }
    // The state handler is attached before the start, so that no result can arrive unheard. From
    // here on OnUploadState decides whether the survey is published.
    uploads->SetWaitingBox(this, uploadbox_selector(CResearchEdit::OnUploadState), nullptr, true);
    uploads->StartAll();
}

// Only a finished batch goes on to Publish. After a cancel or a failure the form stays open as it
// was, and the user can press send again.
void CResearchEdit::OnUploadState(int state, void*) {
    if (state == vqUploadWaitingBox::kCancelled && uploads) {
        uploads->CancelAll();
    } else if (state == vqUploadWaitingBox::kFailed) {
        GetDialogServices().HideWaitingBox();
        ShowTouchClearMsgBox(GetMsgString("@msg_uploadingrscfail"), CTouchClearMsg::kOk, nullptr, nullptr,
                             kFailText, kFailGround);
    } else if (state == vqUploadWaitingBox::kFinished) {
        GetDialogServices().HideWaitingBox();
        Publish();
    }
}

// Joins the values of the ticked items into one mask. Staff roles take part only while
// OnReceiversChanged has them in the switch.
int CResearchEdit::RoleBits() const {
    int bits = 0;
    for (int i = 0; i < roleSwitch->GetItemCount(); ++i) {
        if (Selected(roleSwitch, i))
            bits |= roleSwitch->GetItemValue(i);
    }
    return bits;
}

// Class receivers go by the roles; an id of 0 is sent as -1.
std::vector<int> CResearchEdit::ReceiverZones() const {
    std::vector<int> sent = ChosenZones();
    // Only range 2 is rewritten by the student and parent ticks. For other ranges the zones pass
    // through, so {0, 12} is sent as {-1, 12}.
    if (receivers->range == kZonesRange)
        sent = ClassReceiverZones(sent, Selected(roleSwitch, 1), Selected(roleSwitch, 2));
    std::replace(sent.begin(), sent.end(), 0, -1);
    return sent;
}

// Stores the choices that the next editor starts with. Staff roles are not kept. A survey sent to
// single users only leaves the earlier range and zones in place, since there are no zones to
// replace them.
void CResearchEdit::Remember() {
    vqSettingsDocumentServices& app = GetSettingsDocumentServices();
    vqJson* settings = app.GetUserSettingsDocument();
    vqJson* research = settings ? settings->getObject("research", true) : nullptr;
    if (!research)
        return;
    research->setInt("teacher", Selected(roleSwitch, 0) ? 1 : 0);
    research->setInt("student", Selected(roleSwitch, 1) ? 1 : 0);
    research->setInt("parent", Selected(roleSwitch, 2) ? 1 : 0);
    const std::vector<int> zones = ChosenZones();
    if (!zones.empty()) {
        research->setInt("recv_range", receivers->range);
        research->remove("zonelist", true);
        // The zones are stored as chosen, not as ReceiverZones would send them, because
        // AddReceivers feeds them straight back to the selector. The old list is removed first so
        // that the new one replaces it.
        research->addIntVector("zonelist", &zones);
    }
    app.SaveUserSettingsDocument();
}

bool CResearchEdit::Publish() {
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!client)
        return false;
    vqHttpParams form;
    form.addInt("tag_filter", RoleBits());
    // Runs before the request goes out, so the choices are kept even when publishing fails.
    Remember();
    if (Selected(familySwitch, 0))
        form.addInt("family", 1);
    if (Selected(familySwitch, 1))
        form.addInt("unique_dev", 1);
    form.add("title", titleEdit->GetText() ? titleEdit->GetText() : "");
    form.add("content", detailEdit->GetContent() ? detailEdit->GetContent() : "");
    form.addInt64("start", vq_add_local_offset(periodControl->begin));
    form.addInt64("expire", vq_add_local_offset(periodControl->end));
    // Range and zones are sent together or not at all; a survey for single users carries only
    // "touser".
    if (!ChosenZones().empty()) {
        form.addInt("recv_range", receivers->range == kAreasRange ? kAreasSent : receivers->range);
        form.addIntList("to", ReceiverZones());
    }
    const std::vector<int> users = ChosenUsers();
    if (!users.empty())
        form.addIntList("touser", users);
    const int visibility = viewResultSwitch->GetSelectedIndex();
    // The selected index 0 to 2 becomes 1 to 3. A negative index, with nothing selected, is raised
    // to 0 and sent as 1.
    form.addInt("tag_open", 1 + std::max(0, visibility));
    // The array is joined by hand from each question's own JSON text. A length above 1 means
    // something already follows the bracket, so the comma goes in only between records, and a
    // skipped question leaves no stray one.
    std::string detail = "[";
    for (CRSHBase* question : questions) {
        vqJson record;
        std::string text;
        if (!question->SaveToJson(&record) || !record.toString(&text))
            continue;
        detail += (detail.size() > 1 ? "," : "") + text;
    }
    form.add("detail", (detail + "]").c_str());
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, ccc3(0, 0, 0));
    if (!client->PostForm(kPublishPath, this, httpresponse_selector(CResearchEdit::OnPublishReply), nullptr,
                          true, &form)) {
        // The box is normally hidden by OnPublishReply; when the request could not be started, it
        // has to be taken down here.
        GetDialogServices().HideWaitingBox();
        return false;
    }
    return true;
}

void CResearchEdit::OnPublishReply(int status, vqHttpResponse* response, void*) {
    // Comes before the result is checked, so the box goes away on failure too. A failed reply
    // leaves the editor open with its content, ready for another send.
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    *forceUpdate = 1;
    // Without the message (no text to show) the editor still closes.
    if (!ShowTouchClearMsg(GetMsgString("@msg_research_sendsuccessed"), kWhite, kTeal, this,
                           event_selector(CResearchEdit::OnPublishDone)))
        OnPublishDone(0, nullptr, nullptr, nullptr);
}

// Reached only after a successful publish, which is why the draft can be deleted here. If no draft
// file exists, the failed removal is ignored.
bool CResearchEdit::OnPublishDone(int, void*, void*, void*) {
    std::remove(DraftPath().c_str());
    CCDirector::sharedDirector()->popScene();
    return true;
}
