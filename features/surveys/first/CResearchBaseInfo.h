#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CListView;
class vqJson;

// One receiver of a survey as the respondent list holds it; `answers` is the survey's document with this
// receiver's answers marked, made when first shown (owned).
class CResearchUserSubmitInfo : public cocos2d::CCObject {
public:
    CREATE_FUNC(CResearchUserSubmitInfo);
    bool init() { return true; }
    ~CResearchUserSubmitInfo() override;

    int zone = 0;
    int userId = 0;
    bool submitted = false;
    vqJson* answers = nullptr;
};

// One survey of the first design as the inbox and outbox lists hold it, and the shared model of the
// screens opened from it (detail, answering, respondents). Times are UTC seconds; the server sends and
// the cache keeps them as local-time seconds.
class CResearchBaseInfo : public cocos2d::CCObject {
public:
    enum Kind { kInbox = 1, kOutbox = 2 };
    enum State { kToFill = 1, kFilled = 2, kExpired = 3, kRunning = 12, kFinished = 13 };
    static constexpr int kAreaRange = 100;

    CResearchBaseInfo() = default;
    CResearchBaseInfo(const CResearchBaseInfo&) = delete;
    CResearchBaseInfo& operator=(const CResearchBaseInfo&) = delete;
    ~CResearchBaseInfo() override;

    // False when the record has no publish time or no id: it is dropped.
    virtual bool FromJson(vqJson* json);
    // A new object the caller owns.
    virtual vqJson* ToJson() const;
    // The signed-in user's id, 0 when nobody is signed in.
    static int LoginUserId();
    // Removes every mark and fill-in of the detail's questions.
    static void ClearAnswers(vqJson* detail);
    // Marks the answers on the detail's questions ("on" for choices, "fill" for fill-ins).
    static bool MergeAnswers(vqJson* detail, vqJson* answers);
    // The creator line, the title and a spacer, with the record as their user data.
    virtual bool AddRows(CListView* list);
    virtual bool IsActionable() const { return false; }
    // 0 for the same survey (and, for a received one, the same zone).
    virtual int Compare(const CResearchBaseInfo* other) const;
    std::string GetStateText() const;
    cocos2d::ccColor3B GetStateColour() const;
    cocos2d::ccColor3B GetTitleColour() const;
    static constexpr const char* kDetailCacheFile = "researchcache.json";
    // Writes the list screen's detail cache to its file.
    void SaveDetailCache() const;
    // Gives the record's rows their order keys: its place among the list's records.
    void SetRowOrder(CListView* list, int place) const;

    int kind = 0;
    std::string surveyId;
    std::string title;
    int tagOpen = 0;
    int64_t pubTime = 0;
    int64_t expireTime = 0;
    int publisher = 0;
    int state = 0;
    int recvRange = 0;
    vqJson* detailCache = nullptr;  // the list screen's, not owned
    vqJson* detail = nullptr;       // owned by the detail cache
    int sendCount = 0;
    int submitCount = 0;
    bool statsAllowed = false;
    CListView* list = nullptr;
    int zone = 0;
    int selectedUser = 0;
    bool removed = false;
    // Who has answered and who has not, in the list's order (retained); `zone` and `selectedUser` name
    // the respondent shown.
    std::vector<CResearchUserSubmitInfo*> submitters;
    std::vector<CResearchUserSubmitInfo*> nonSubmitters;

protected:
    bool ReadBase(vqJson* json);
    bool IsPast(int64_t time) const;
};

class CResearchInboxInfo : public CResearchBaseInfo {
public:
    CREATE_FUNC(CResearchInboxInfo);
    bool init() { return true; }
    CResearchInboxInfo() { kind = kInbox; }

    bool FromJson(vqJson* json) override;
    vqJson* ToJson() const override;
    bool IsActionable() const override { return state == kToFill; }
    int Compare(const CResearchBaseInfo* other) const override;

    int recvZone = 0;
    int64_t submitTime = 0;
};

class CResearchOutboxInfo : public CResearchBaseInfo {
public:
    CREATE_FUNC(CResearchOutboxInfo);
    bool init() { return true; }
    CResearchOutboxInfo() { kind = kOutbox; }

    bool FromJson(vqJson* json) override;
    vqJson* ToJson() const override;
    bool IsActionable() const override { return state == kRunning || state == kFinished; }

    std::vector<int> receivers;
};
