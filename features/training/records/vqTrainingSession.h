#pragma once

#include "engine/core/CCRetained.h"

class CDraftMngTraining;
class CTrainingInfo;

// What the training directory keeps for one login: the record cache through which every list and screen
// shares one record per institution, the user's roles in the directory and whether the device position
// has come. All of it goes with the session, so nothing of one user's lists reaches the next.
class vqTrainingSession {
public:
    static constexpr int kRoleCreator = 1;
    static constexpr int kRoleSeller = 2;
    static constexpr int kRoleOwner = 4;
    // The cache holds at most this many records; the oldest go first.
    static constexpr size_t kMaxCachedRecords = 20000;

    // The signed-in session's; null while nobody is signed in.
    static vqTrainingSession* Current();

    vqTrainingSession();
    ~vqTrainingSession();

    CTrainingInfo* FindCachedInfo(int id) const;
    void AddToCache(CTrainingInfo* info);
    size_t CacheSize() const { return m_cache.size(); }
    void ClearCache();

    int roles = 0;
    bool rolesKnown = false;
    bool positionReceived = false;
    // The institution drafts of the editor opened last (held while their list is shown).
    cocos2d::CCRetained<CDraftMngTraining> drafts;

private:
    cocos2d::CCRetainedList<CTrainingInfo> m_cache;
};
