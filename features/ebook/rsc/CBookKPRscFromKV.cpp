/*
 * Loads and saves one chapter's list as a single JSON text with a member for each resource type.
 * OnLoaded reads the text through ParseContent and puts picks made during the wait back behind it;
 * Save sends the whole list, written by ToJson. Saving needs a good load first. One save is in
 * flight at a time: later calls set a flag, and OnSaved compares edit serials to decide whether to
 * send again.
 */
#include "features/ebook/rsc/CBookKPRscFromKV.h"

#include <vector>

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/ebook/book/vqEbookApi.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

namespace {

// Gives 0 when nobody is signed in.
int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The reply's object when its status is 200 and its result (or code) is 0.
vqJson* GoodReply(int status, vqHttpResponse* response) {
    return CheckHttpResult(status, response, 0, nullptr, nullptr, false);
}

}  // namespace

CBookKPRscFromKV* CBookKPRscFromKV::create() {
    auto* list = new CBookKPRscFromKV();
    list->autorelease();
    return list;
}

CBookKPRscFromKV::CBookKPRscFromKV() {
    origin = kOwnList;
    owner = SignedInUserId();
}

bool CBookKPRscFromKV::CopyFrom(const CBookKPRsc* other) {
    if (!CBookKPRsc::CopyFrom(other))
        return false;
    owner = other->owner;
    origin = other->origin;
    // The right to save goes along with the copy: a copy of a list whose load failed refuses Save
    // as well.
    if (const auto* own = dynamic_cast<const CBookKPRscFromKV*>(other))
        m_bLoadSucceeded = own->m_bLoadSucceeded;
    return true;
}

int CBookKPRscFromKV::GetSourceCode() const {
    switch (recordType) {
        case kSelection:
            return 4;
        case kFavourites:
            return 5;
        default:
            return 2;
    }
}

// Comes before Load, which sends these three values. An owner id of 0 stands for the signed-in
// user.
bool CBookKPRscFromKV::SetKPId(uint64_t chapterId, int type, int ownerId) {
    id = chapterId;
    recordType = type;
    owner = ownerId ? ownerId : SignedInUserId();
    return true;
}

bool CBookKPRscFromKV::Load() {
    if (requested)
        return false;
    vqJson body;
    body.setInt("user_id", owner);
    body.setInt64("index_id", static_cast<int64_t>(id));
    body.setInt("rec_type", recordType);
    CVQHttpClient* client = EbookApiClient();
    // A request that could not be sent still reports kLoaded, from inside this call. It does not
    // set m_bLoadSucceeded, so a list that has not loaded before stays closed to Save.
    if (!client ||
        !client->RequestJsonBody("/ebook/get_beike", this, httpresponse_selector(CBookKPRscFromKV::OnLoaded),
                                 nullptr, true, &body)) {
        loaded = true;
        Fire(kLoaded, this, nullptr);
        return false;
    }
    requested = true;
    return true;
}

void CBookKPRscFromKV::OnLoaded(int status, vqHttpResponse* response, void*) {
    vqJson* reply = GoodReply(status, response);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data) {
        const char* text = data->getString("content", "");
        vqJson content;
        // An empty list is a list too; a text that does not read is a failed load.
        if (!*text || content.parse(text)) {
            // What the user picked while the list was on its way stays picked, after what the list holds.
            std::vector<CBookKPRscGroup*> picked;
            if (changed)
                for (CBookKPRscGroup* group : GetGroups()) {
                    // Clear releases the list's own reference, so without this one the picked
                    // groups could be gone before they are merged.
                    group->retain();
                    picked.push_back(group);
                }
            Clear();
            // Fills the groups from the text and resets the changed flag, which is why the picks
            // are merged and marked after it. If the server holds A and B and the user picked C
            // meanwhile, the list becomes A, B, C.
            ParseContent(content);
            for (CBookKPRscGroup* group : picked) {
                for (CBookRscBase* rsc : group->GetResources())
                    FindGroup(group->GetType(), true)->AddUnique(rsc);
                group->release();
            }
            // Marks the merged picks as unsaved again, since the stored list does not yet hold
            // them.
            if (!picked.empty())
                Touch();
            m_bLoadSucceeded = true;
        }
    }
    requested = false;
    loaded = true;
    // Fired after a failed load too. The groups are then as they were, since Clear runs only once
    // the text has been read.
    Fire(kLoaded, this, nullptr);
}

void CBookKPRscFromKV::AddMember(vqJson& content, const char* word, int type) {
    vqJson* member = content.getObject(word, false);
    std::vector<vqJsonNode*>* list = member ? member->getArray("list") : nullptr;
    // A list over the limit is left out whole, not cut to length.
    if (list && list->size() <= kMaxElements)
        AddElements(list, type, false);
}

bool CBookKPRscFromKV::ParseContent(vqJson& content) {
    // A missing or zero kpid keeps the id set by SetKPId.
    if (const int64_t chapter = content.getInt64("kpid", 0))
        id = static_cast<uint64_t>(chapter);
    // Types count from 1 and the words from 0, so type 1 reads the member named by word 0.
    for (int type = 1; type <= CBookKPRscGroup::kTypes; ++type)
        AddMember(content, GetRscTypeWord(type - 1), type);
    if (content.findNode("weike", false)) {
        // The legacy member holds videos: read as the video group after the "video" member.
        if (vqJsonNode* video = content.findNode("video", false))
            video->setKey("video1");
        // The "video" member has already been read and moved out of the way, so the lookup by that
        // name now finds the legacy one. FindGroup returns the same video group: "video" with a
        // and "weike" with b give a, b. The renaming changes the caller's parsed object.
        content.findNode("weike", false)->setKey("video");
        AddMember(content, "video", CBookKPRscGroup::kVideo);
    }
    loaded = true;
    changed = false;
    return true;
}

// Writes a member for each group that has a type word, with an empty array when the group holds no
// resource; a group without a word is left out.
bool CBookKPRscFromKV::ToJson(vqJson& out) const {
    out.setInt64("kpid", static_cast<int64_t>(id));
    for (const CBookKPRscGroup* group : GetGroups()) {
        const char* word = GetRscTypeWord(group->GetType() - 1);
        if (!word)
            continue;
        vqJson* member = out.getObject(word, true);
        member->setEmptyArray("list");
        for (const CBookRscBase* rsc : group->GetResources()) {
            auto* element = new vqJson();
            rsc->ToJson(*element, true);
            member->appendObjectToArray("list", element, true);
        }
    }
    return true;
}

// True means that the save was taken on, not that it succeeded; the outcome comes with OnSaved.
bool CBookKPRscFromKV::Save(bool interactive) {
    // Without a good load the list may lack what the server holds, and sending it would store that
    // gap.
    if (!m_bLoadSucceeded)
        return false;
    // Stays set until OnSaved takes it, so an interactive call that joins a background save in
    // flight gets that save's outcome reported as interactive.
    m_bInteractive = m_bInteractive || interactive;
    if (m_bSaving) {
        // Sent after the reply to the save in flight, with the list as it is then.
        m_bSaveWaiting = true;
        return true;
    }
    SendSave();
    return true;
}

void CBookKPRscFromKV::SendSave() {
    vqJson content;
    ToJson(content);
    std::string text;
    content.toString(&text);
    vqJson body;
    body.setInt64("index_id", static_cast<int64_t>(id));
    body.setInt("rec_type", recordType);
    body.setStdString("content", text);
    CVQHttpClient* client = EbookApiClient();
    // Noted along with the text being sent. If 5 is noted and an edit moves the serial to 6,
    // OnSaved sees the difference and leaves the list marked as changed.
    m_nSavedSerial = GetEditSerial();
    if (!client ||
        !client->RequestJsonBody("/ebook/add_beike", this, httpresponse_selector(CBookKPRscFromKV::OnSaved),
                                 nullptr, true, &body)) {
        // Nothing is in flight, so m_bSaving stays false and the next Save sends anew; the changed
        // flag is not touched, and the time of change starts over.
        changeTime = vq_now();
        return;
    }
    m_bSaving = true;
    if (m_bInteractive)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255),
                                                         cocos2d::ccc3(0, 0, 0));
}

void CBookKPRscFromKV::OnSaved(int status, vqHttpResponse* response, void*) {
    // Cleared first, because SendSave may start the next request further down.
    m_bSaving = false;
    const bool interactive = m_bInteractive;
    // Taken and cleared before the resend is decided, so a later background save does not inherit
    // it; a resend gets it back explicitly.
    m_bInteractive = false;
    if (interactive)
        GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, interactive);
    if (reply) {
        // An edit made while the save was on its way is still unsaved.
        if (GetEditSerial() == m_nSavedSerial)
            changed = false;
    } else {
        // Kept changed, so that the book's next flush tries again.
        changeTime = vq_now();
    }
    // Any number of calls made during the flight lead to one resend at most. With serial 7 sent
    // and an edit to 8 the list goes out again; without an edit it does so only if the first save
    // failed.
    if (m_bSaveWaiting) {
        m_bSaveWaiting = false;
        // A save asked for while this one flew, of the list this one saved, would only send it again.
        if (!reply || GetEditSerial() != m_nSavedSerial) {
            m_bInteractive = interactive;
            SendSave();
        }
    }
    // Comes after the resend, so a handler that calls Save finds m_bSaving up to date. A failure
    // is reported just to an interactive save; a background one leaves the list marked as changed.
    if (reply)
        Fire(kSaved, this, nullptr);
    else if (interactive)
        Fire(kSaveFailed, this, nullptr);
}
