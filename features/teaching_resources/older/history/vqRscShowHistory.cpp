/*
 * Opens a resource's past in a table screen and rolls the resource back. Both the stored revisions
 * and the audit log end up as an array that PushTable hands to the history screen through global
 * parameters, with the mode telling them apart. A rollback runs as steps of vqRscSaveChain: the
 * present state is written out as a revision, the older fields are sent under the present template
 * id, and success copies the older record into the current one. As answers come later, the records
 * they need are retained until then.
 */
#include "features/teaching_resources/older/history/vqRscShowHistory.h"

#include "app/public/CUploadFiles.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscSaveChain.h"
#include "features/teaching_resources/older/history/CRscAuditHistroyInfo.h"
#include "features/teaching_resources/older/history/CRscHistroyInfo.h"
#include "features/teaching_resources/older/history/vqRscRevisionLoader.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"

#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kMessageText = {255, 255, 255};
constexpr ccColor3B kMessageGround = {3, 157, 149};
constexpr const char* kPathFields[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};
constexpr int kAuditMode = 1;

void ShowMessage(const std::string& text) {
    ShowTouchClearMsg(text.c_str(), kMessageText, kMessageGround, nullptr, nullptr);
}

// The table over the entries, made while the parameters it reads are set.
void PushTable(CRscInfo* record, CCArray* entries, int mode) {
    SetGlobalParam("RscInfo", record);
    SetGlobalParam("HistroyList", entries);
    // Mode 0, the revision table, leaves RscHistroyType unset; the audit log passes kAuditMode.
    if (mode != 0)
        SetGlobalParam("RscHistroyType", GlobalParamInt(mode));
    const bool opened = PushOlderRscScreen(vqOlderRscScreens::Get().history);
    // The list and the mode are taken away once the screen is made, so they do not leak into a
    // later opening. RscInfo stays set after the call.
    for (const char* name : {"HistroyList", "RscHistroyType"})
        RemoveGlobalParam(name);
    SetGlobalParam("RscInfo", record);
    if (!opened)
        ShowMessage(GetRscString("@rsc_viewer_not_ready", ""));
}

// The current state as a revision, its note saying what the rollback went back to.
std::pair<std::string, std::string> RollbackRevision(CRscInfo* older, CRscInfo* current) {
    // The key comes from the current record's count and the note from the older one's. Going from
    // revision 7 back to 3 stores the present state under "rsc_his_<id>_7" with a note naming 3;
    // going back to 0 uses the wording for the first version.
    vqJson state;
    current->WriteJson(state);
    std::string note;
    if (older->cnt_revise != 0)
        FormatRscString(&note, "@rsc_show_rollback_note", std::to_string(older->cnt_revise).c_str());
    else
        note = GetRscString("@rsc_show_rollback_note_first", "");
    state.setStdString("revise_note", note);
    std::string value;
    state.toString(&value);
    return {CRscHistroyInfo::KeyOf(current->template_id, current->cnt_revise), value};
}

std::string FillRollbackForm(CRscInfo* older, CRscInfo* current, vqHttpParams* form) {
    const int levels[] = {older->course, older->book_version, older->node_vol, older->node_unit,
                          older->node_section};
    for (size_t i = 0; i < std::size(levels); ++i) {
        // A negative level is left out of the form altogether, while 0 is sent as a value.
        if (levels[i] >= 0)
            form->addInt(kPathFields[i], levels[i]);
    }
    form->addInt("template_type", older->template_type);
    form->addInt("template_sub_type", older->template_sub_type);
    form->add("title", older->title.c_str());
    form->addInt("tag_open", older->tag_open);
    form->add("summary", older->summary.c_str());
    form->add("content", (older->content_full.empty() ? older->content : older->content_full).c_str());
    form->addInt("node_id", older->node_id);
    // The fields are the older version's, but the id is the current record's, so the existing
    // resource is changed and no second one is made.
    return "/rest/hwtemplate/modifytemplate.ashx?template_id=" + std::to_string(current->template_id);
}

void TakeRolledBack(CRscInfo* older, CRscInfo* current) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // A rollback counts as a new revision: current at 7 with older at 3 leaves both at 8. The
    // count and the user must be set before WriteJson, because the current record is filled from
    // that JSON.
    older->cnt_revise = current->cnt_revise + 1;
    older->revise_user_id = user ? static_cast<int>(user->m_nUserID) : 0;
    vqJson state;
    older->WriteJson(state);
    current->ReadJson(state, current->show_auditor);
    current->changed = true;
    // The parameter holds the address of a byte belonging to whoever set it; when present, the
    // byte is raised to ask for a refresh.
    if (auto* flag = static_cast<unsigned char*>(GetGlobalParam("ForceUpdateSelf")))
        *flag = 1;
    std::string text;
    FormatMsgString(&text, "@rsc_modify_success", GetRscString("@rsc_show_rscname", ""));
    ShowMessage(text);
}

// Ties one retain and one release of both records to an object's life. Copying is barred because a
// copy would release them a second time without having retained them.
struct HeldVersions {
    HeldVersions(CRscInfo* olderVersion, CRscInfo* currentVersion)
        : older(olderVersion), current(currentVersion) {
        older->retain();
        current->retain();
    }
    ~HeldVersions() {
        older->release();
        current->release();
    }
    HeldVersions(const HeldVersions&) = delete;
    HeldVersions& operator=(const HeldVersions&) = delete;
    CRscInfo* older;
    CRscInfo* current;
};

}  // namespace

vqRscShowHistory* vqRscShowHistory::create() {
    auto* history = new vqRscShowHistory();
    history->autorelease();
    return history;
}

vqRscShowHistory::~vqRscShowHistory() {
    // Requests are cancelled first, so no reply can reach this object while it is being taken
    // down.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(auditRecord);
}

void vqRscShowHistory::OpenHistory(CRscInfo* record) {
    // Stored revisions run from 0 to cnt_revise - 1, so a count of 0 means there is no past to
    // load.
    if (record->cnt_revise <= 0)
        return;
    // Shown before the loader starts, since its answer may come inside Start and hides the box
    // again.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kMessageText, ccc3(0, 0, 0));
    // The loader's answer may come after the viewer went: it holds what it reaches.
    record->retain();
    // The lambda captures the plain record pointer and not this object. Its release pairs with the
    // retain above and relies on the loader calling back exactly once.
    vqRscRevisionLoader::create(record->template_id, record->cnt_revise,
                                [record](const std::vector<CRscHistroyInfo*>& loaded) {
                                    GetDialogServices().HideWaitingBox();
                                    CCArray* entries = CCArray::create();
                                    for (CRscHistroyInfo* revision : loaded)
                                        entries->addObject(revision);
                                    PushTable(record, entries, 0);
                                    record->release();
                                })
        ->Start();
}

void vqRscShowHistory::RequestAuditLog(CRscInfo* record) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const std::string url =
        "/rest/hwtemplate/auditlog.ashx?template_id=" + std::to_string(record->template_id);
    // When the request cannot be sent, nothing has changed yet: no box is shown and the record
    // held before stays.
    if (!client || !client->Request(url.c_str(), this,
                                    httpresponse_selector(vqRscShowHistory::OnAuditLogReply), nullptr))
        return;
    CC_SAFE_RELEASE(auditRecord);
    auditRecord = record;
    auditRecord->retain();
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kMessageText, ccc3(0, 0, 0));
}

void vqRscShowHistory::OnAuditLogReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    // The member's reference moves to this local and is released at the end. Clearing the member
    // keeps the destructor from releasing the same record again.
    CRscInfo* record = auditRecord;
    auditRecord = nullptr;
    CCArray* entries = CCArray::create();
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // A missing "data" array ends the loop at once, and elements that are null or not objects are
    // skipped. The cap counts entries taken, not elements looked at.
    for (size_t i = 0; data && i < data->size() && entries->count() < kMaxAuditEntries; ++i) {
        if (vqJson* entry = (*data)[i] ? (*data)[i]->getObject() : nullptr)
            entries->addObject(CRscAuditHistroyInfo::create(entry));
    }
    // An answered but empty log gets a message, and a log with entries gets the table. Without a
    // reply nothing is opened here.
    if (reply && record && entries->count() == 0)
        ShowMessage(GetRscString("@rsc_audithistroy_empty", ""));
    else if (record && entries->count() != 0)
        PushTable(record, entries, kAuditMode);
    CC_SAFE_RELEASE(record);
}

void vqRscShowHistory::Rollback(CRscInfo* older, CRscInfo* current, CCObject* screen) {
    // The steps hold both records until the chain that runs them goes.
    auto held = std::make_shared<HeldVersions>(older, current);
    vqRscSaveChain::Steps steps;
    steps.resourceIds = [] { return std::vector<std::string>(); };
    // This step reads the current record as it stands, so it must run before the saved step, which
    // overwrites that record.
    steps.revision = [held] { return RollbackRevision(held->older, held->current); };
    steps.save = [held](vqHttpParams* form) { return FillRollbackForm(held->older, held->current, form); };
    steps.saved = [held](vqJson*) { TakeRolledBack(held->older, held->current); };
    // A rollback brings no new files, so the chain is given a fresh CUploadFiles and an empty list
    // of resource ids.
    vqRscSaveChain::create(std::move(steps), screen)->Start(new CUploadFiles());
}
