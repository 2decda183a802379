#pragma once

#include "app/public/CRscMasterInfo.h"
#include "engine/core/CCObject.h"

#include <functional>
#include <vector>

class vqJson;

// The parts of the teaching resources the logged-in user is master of. A logout empties them with their
// default. Main thread only.
class vqRscMasters : public cocos2d::CCObject {
public:
    // firstLobbyZone: the user's first area of the lobby power, -1 without one; userId: the logged-in user.
    vqRscMasters(std::function<int()> firstLobbyZone, std::function<int()> userId);
    ~vqRscMasters() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();

    // Replaces the records with those of "data" that name a user.
    static bool ParseRscMasters(vqJson* json, std::vector<CRscMasterInfo>* masters);
    // Also marks the list loaded when it read.
    bool ParseRscMasters(vqJson* json) {
        m_bDefaultAdded = false;
        return m_bLoaded = ParseRscMasters(json, &m_masters);
    }
    bool IsLoaded() const { return m_bLoaded; }
    // A user with the lobby power everywhere is master of everything.
    bool EnsureDefaultRscMaster();
    // -1 counts as 0; the section takes no part.
    bool IsRscMaster(int course, int version, int volume, int chapter, int section) const;

private:
    std::function<int()> m_firstLobbyZone;
    std::function<int()> m_userId;
    std::vector<CRscMasterInfo> m_masters;
    bool m_bDefaultAdded = false;
    bool m_bLoaded = false;
};
