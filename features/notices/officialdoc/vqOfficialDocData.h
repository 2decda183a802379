#pragma once

#include "features/notices/officialdoc/vqOfficialDocDraftFile.h"
#include "features/notices/officialdoc/vqOfficialDocInfo.h"

#include <cstdint>
#include <string>
#include <vector>

// What every official-document screen shares: the document being composed, the receiver candidates, the
// user's own institution and the local drafts (newest first). Created on first use and kept for the
// process; the main scene fills it and clears it when it goes, and it is emptied whole when a session that
// used it ends. UI thread only.
class vqOfficialDocData {
public:
    static vqOfficialDocData* getInstance();

    // Empties the candidates, drafts and ids; the institution flags keep the last reply's values.
    void clear();
    // Everything back to the empty store a login starts with.
    void reset();
    // Reads the drafts of the signed-in user; false for a file of another version.
    bool loadDrafts();
    bool saveDrafts();
    // Saves `current` into its draft (a new one when it has none); false when the file was not written.
    bool saveCurrentAsDraft();
    bool deleteCurrentDraft();
    bool deleteDraft(int docId);
    // Fills `members` with the zone `membersZoneId` but the signed-in user; returns the zone's member count.
    int loadMembers();
    // Index in `drafts` of the draft with that number, -1 when there is none.
    int indexOfDraft(int docId) const;
    // Sets the five institution flags from the kind of the own institution (1 to 3; another reads as an
    // institution not known).
    void setInstitutionKind(int kind);
    bool hasCandidates() const { return !bureaus.empty() || !groups.empty() || !schools.empty(); }

    vqOfficialDocInfo current;
    std::vector<vqOfficialDocScope> bureaus;
    std::vector<vqOfficialDocScope> groups;
    std::vector<vqOfficialDocScope> schools;
    std::vector<vqOfficialDocScope> extraScopes;
    std::vector<vqOfficialDocScope> members;
    vqOfficialDocList drafts;
    bool isBureau = false;
    bool isBureauOrGroup = false;
    int32_t instId = 0;
    int32_t membersZoneId = 0;
    int32_t provinceId = 0;
    int32_t cityId = 0;
    int32_t countyId = 0;
    bool instChecked = false;
    bool canSend = false;
    bool instKnown = false;
    int32_t lastDraftId = 0;

private:
    vqOfficialDocData() = default;
    vqOfficialDocDraftFile& draftFile();
    void insertDraft(std::shared_ptr<vqOfficialDocInfo> draft);
    int nextDraftId() const;
    bool removeDraftAndSave(int docId);

    vqOfficialDocDraftFile file_{""};
};
