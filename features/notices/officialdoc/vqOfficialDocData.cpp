/*
 * Keeps the state shared by the official-document screens and moves drafts between memory and the
 * signed-in user's file. Every access goes through getInstance, which also ties the store to the
 * current session so that it is emptied when that session ends. Drafts are kept newest first and
 * are addressed by number, so loading repairs duplicate numbers and saving hands out new ones
 * through nextDraftId and lastDraftId. A save writes the whole list again.
 */
#include "features/notices/officialdoc/vqOfficialDocData.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionAttachment.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {

// Equal times compare as equal, which lets the stable sort keep the file's order among them.
bool NewerFirst(const std::shared_ptr<vqOfficialDocInfo>& a, const std::shared_ptr<vqOfficialDocInfo>& b) {
    return a->inTime > b->inTime;
}

std::string DraftPathOfUser() {
    const std::string folder = vqApp::GetUserShareDir();
    return folder.empty() ? std::string() : folder + "/" + vqOfficialDocDraftFile::kFileName;
}

// Empties the store when the session whose screens used it ends: the institution, candidates and drafts
// one login gathered are not the next one's.
struct StoreUsedBySession {
    vqOfficialDocData* store = nullptr;
    ~StoreUsedBySession() {
        if (store)
            store->reset();
    }
};

}  // namespace

vqOfficialDocData* vqOfficialDocData::getInstance() {
    static vqOfficialDocData store;
    vqSessionAttachments* session = GetSessionAttachments();
    // Checked on each call, so the first use in a new session attaches a fresh guard, while later
    // calls find it and add nothing. Without a session the store is returned with no guard
    // attached.
    if (session && !session->Find<StoreUsedBySession>())
        session->Get<StoreUsedBySession>().store = &store;
    return &store;
}

void vqOfficialDocData::reset() {
    *this = vqOfficialDocData();
}

vqOfficialDocDraftFile& vqOfficialDocData::draftFile() {
    // The user may change between visits: the file follows the signed-in user.
    const std::string path = DraftPathOfUser();
    if (path != file_.path())
        file_ = vqOfficialDocDraftFile(path);
    return file_;
}

void vqOfficialDocData::clear() {
    // Numbering starts over; loadDrafts raises this again to the highest number it reads.
    lastDraftId = 0;
    instId = 0;
    membersZoneId = 0;
    groups.clear();
    extraScopes.clear();
    members.clear();
    drafts.clear();
    current.reset();
}

void vqOfficialDocData::insertDraft(std::shared_ptr<vqOfficialDocInfo> draft) {
    // The search gives the first place whose time is older. With times 30, 20 and 10, a new draft
    // of time 20 goes between the old 20 and the 10.
    drafts.insert(std::upper_bound(drafts.begin(), drafts.end(), draft, NewerFirst), std::move(draft));
}

bool vqOfficialDocData::loadDrafts() {
    drafts.clear();
    vqOfficialDocList read;
    const bool readable = draftFile().read(&read);
    // Sorting comes before the duplicate check, so the newest holder of a number keeps it. Numbers
    // 5, 5 and 3 in that order become 5, 6 and 3.
    std::stable_sort(read.begin(), read.end(), NewerFirst);
    // A number held twice would let saving or deleting one draft hit the other: later holders get fresh
    // numbers once every number read is known.
    std::set<int> seen;
    vqOfficialDocList renumber;
    for (std::shared_ptr<vqOfficialDocInfo>& draft : read) {
        if (!seen.insert(draft->docId).second)
            renumber.push_back(draft);
        lastDraftId = std::max(lastDraftId, draft->docId);
        drafts.push_back(std::move(draft));
    }
    for (const std::shared_ptr<vqOfficialDocInfo>& draft : renumber) {
        draft->docId = nextDraftId();
        lastDraftId = std::max(lastDraftId, draft->docId);
    }
    return readable;
}

// Only proposes a number and reserves nothing: the caller must store it in a draft and raise
// lastDraftId, or the next call returns the same one. At the end of the range, drafts 1, 2 and 4
// give 3.
int vqOfficialDocData::nextDraftId() const {
    if (lastDraftId < INT32_MAX)
        return lastDraftId + 1;
    // The counter is at its end: the lowest number above 0 that no draft holds.
    std::set<int> used;
    for (const std::shared_ptr<vqOfficialDocInfo>& draft : drafts)
        used.insert(draft->docId);
    int id = 1;
    while (used.count(id))
        ++id;
    return id;
}

bool vqOfficialDocData::saveDrafts() {
    return draftFile().write(drafts);
}

int vqOfficialDocData::indexOfDraft(int docId) const {
    for (size_t i = 0; i < drafts.size(); ++i) {
        if (drafts[i]->docId == docId)
            return static_cast<int>(i);
    }
    return -1;
}

// A number found among the drafts means the draft is overwritten in place; otherwise a new one is
// made and `current` takes its number, so the next save hits the same draft. The record is changed
// before the file is written, so a failed write leaves the new content in memory.
bool vqOfficialDocData::saveCurrentAsDraft() {
    const int index = indexOfDraft(current.docId);
    std::shared_ptr<vqOfficialDocInfo> draft;
    if (index >= 0) {
        draft = drafts[index];
    } else {
        current.docId = nextDraftId();
        lastDraftId = std::max(lastDraftId, current.docId);
        draft = std::make_shared<vqOfficialDocInfo>();
        // The time is set before the insertion because it decides the place in the list.
        draft->inTime = vq_now();
        insertDraft(draft);
    }
    draft->inTime = vq_now();
    draft->docId = current.docId;
    draft->standAreaId = current.standAreaId;
    draft->scope = current.scope;
    draft->title = current.title;
    draft->cont = current.cont;
    draft->attach = current.attach;
    return saveDrafts();
}

bool vqOfficialDocData::removeDraftAndSave(int docId) {
    const int index = indexOfDraft(docId);
    // A document never saved as a draft has nothing to remove; that counts as success and the file
    // is not written.
    if (index < 0)
        return true;
    drafts.erase(drafts.begin() + index);
    return saveDrafts();
}

bool vqOfficialDocData::deleteCurrentDraft() {
    return removeDraftAndSave(current.docId);
}

bool vqOfficialDocData::deleteDraft(int docId) {
    return removeDraftAndSave(docId);
}

// The result counts the signed-in user although `members` leaves that user out: a zone of 5 with
// the user in it fills 4 entries and returns 5. A zone not found or not loaded returns 0 with
// `members` empty.
int vqOfficialDocData::loadMembers() {
    members.clear();
    CGroupInfo* zone = GetSessionDataServices().FindZone(membersZoneId);
    if (!zone || !zone->MembersLoaded())
        return 0;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int self = user ? user->m_nUserID : 0;
    for (const CGroupUserInfo* member : zone->Members()) {
        if (member->m_nUserId == self)
            continue;
        vqOfficialDocScope entry;
        entry.scopeId = member->m_nUserId;
        entry.scopeMode = vqOfficialDocScope::kUser;
        entry.name = member->GetDisplayName();
        members.push_back(std::move(entry));
    }
    return static_cast<int>(zone->Members().size());
}

// A bureau turns all five flags on. A group is known, checked and counted under isBureauOrGroup
// but may not send, and a kind outside the range turns all five off.
void vqOfficialDocData::setInstitutionKind(int kind) {
    const bool known = kind >= vqOfficialDocScope::kBureau && kind <= vqOfficialDocScope::kGroup;
    isBureau = kind == vqOfficialDocScope::kBureau;
    canSend = isBureau;
    instKnown = known;
    isBureauOrGroup = isBureau || kind == vqOfficialDocScope::kGroup;
    instChecked = known;
}
