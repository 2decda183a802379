#pragma once

#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CAreaInfo;
class vqHttpResponse;
class vqJson;

// The national tree of administrative areas, built from "arealist.json" in the shared folder and
// refreshed from the server when the user's policy names another version; a stale file serves while the
// new one is fetched. Look-ups by id are binary searches. After a failed or unusable reply the list is not
// asked for again before a back-off (60 s, doubling to 10 min). Main thread only.
class vqAreaList : public cocos2d::CCObject {
public:
    // areaVersion: the version the user's policy names, 0 without one.
    vqAreaList(std::shared_ptr<const vqSessionStoreHost> host, std::function<int()> areaVersion);
    ~vqAreaList() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();

    // True when the tree is built (now or before).
    bool LoadAreaList(bool checkVersion);
    void OnAreaListReply(int status, vqHttpResponse* response, void* userData);
    // 0 the nation; null for a negative or unknown id, or while no tree can be built.
    CAreaInfo* GetArea(int areaId);
    // Drops the tree so the next look-up builds it from the file on disk.
    void ReleaseTree();
    bool IsRequesting() const { return m_bRequesting; }

private:
    std::string AreaFile() const;
    bool Request();
    void Build(vqJson* list);
    void NoteFailedReply();

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    std::function<int()> m_areaVersion;
    CAreaInfo* m_pRoot;               // retained
    std::vector<CAreaInfo*> m_index;  // retained, ascending ids
    std::vector<int> m_indexIds;      // the ids of m_index, searched without touching the areas
    bool m_bRequesting = false;
    int64_t m_nRetryAt = 0;
    int64_t m_nRetryDelay = 0;
};
