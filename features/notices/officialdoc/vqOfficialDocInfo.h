#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One receiver of a document, or one receiver candidate.
struct vqOfficialDocScope {
    // Receiver kinds; institutions are the kinds below kUser.
    static constexpr int kBureau = 1;
    static constexpr int kSchool = 2;
    static constexpr int kGroup = 3;
    static constexpr int kUser = 4;

    int32_t scopeId = 0;
    // Above 0: signed by the institution, or read by the user.
    int32_t signer = 0;
    // Filled for candidates only; drafts and server documents name receivers by id.
    std::string name;
    int32_t scopeMode = 0;

    bool isInstitution() const { return scopeMode != kUser; }
};

// One official document: a received or sent one from the server, a local draft, or the one being
// composed. Copies are deep, which the screens rely on to snapshot a record.
class vqOfficialDocInfo {
public:
    static constexpr int kReceived = 0;
    static constexpr int kSent = 1;
    static constexpr int kDraft = 2;
    // relType of a document that was passed on to readers ("rel_type" 2 on the server).
    static constexpr int kTransferred = 3;

    vqOfficialDocInfo() = default;
    vqOfficialDocInfo(const vqOfficialDocInfo&) = default;
    vqOfficialDocInfo& operator=(const vqOfficialDocInfo&) = default;
    virtual ~vqOfficialDocInfo() = default;

    // The defaults of a new document; the sender kind stays.
    void reset();
    // One object of the draft file.
    bool toDraftJson(vqJson& out) const;
    bool fromDraftJson(vqJson& in);
    // One element of the server's document lists; false for an element without a usable document id,
    // which the lists skip.
    bool fromServerJson(vqJson& in);
    // Institution signs, respectively user reads: the total of all receivers is returned.
    int countInstitutionSigns(int& done, int& notDone) const;
    int countUserReads(int& done, int& notDone) const;
    // Ids of the institution (true) or user (false) receivers in receiver order, joined by ",".
    std::string joinScopeIds(bool institutions) const;
    std::vector<int> scopeIds(bool institutions) const;

    int32_t listKind = kDraft;
    int64_t inTime = 0;
    int32_t boxId = -1;
    int32_t docId = -1;
    int32_t standAreaId = -1;
    int32_t refDocId = -1;
    int32_t signer = 0;
    int32_t scopeMode = 0;
    int32_t relType = 0;
    std::string prefix;
    std::string title;
    std::string tag;
    // JSON texts: {"list":[content items]} and {"list":[document-list items]}.
    std::string cont;
    std::string attach;
    std::vector<vqOfficialDocScope> scope;

private:
    void readDocumentFields(vqJson& in);
    void readContent(const char* text);
    int countReceivers(bool institutions, int& done, int& notDone) const;
};
