#pragma once

#include "engine/core/CCObject.h"
#include "features/classspace/CClassSpaceFileInfo.h"

#include <string>
#include <vector>

class CClassSpaceManagement;
class vqHttpResponse;

// One folder of a folder download being listed: the folder, its parent and where it lies locally.
struct CClassSpaceFolderJob {
    int rootId = 0;
    int parentId = -1;
    int folderId = 0;
    std::string name;
    std::string path;
    bool noFiles = true;
    int depth = 0;
};

// Lists a folder download's tree level by level and queues its files with the transfer manager, which
// runs them one after the other. Jobs are kept per root, so a second folder download leaves the first
// one's listings their jobs; each listing keeps the zone, role and mask rules of the download that sent
// it. Trees deeper than kMaxDepth folders are cut (a folder listed as its own child loops otherwise).
class CClassSpaceFolderDownloader : public cocos2d::CCObject {
public:
    static constexpr int kMaxDepth = 64;
    struct Space {
        int zoneId = 0;
        int zoneKind = 0;
        int role = 0;
        bool managesClass = false;
    };

    static CClassSpaceFolderDownloader* create();

    // Starts downloading the folder entry (listed at entry.path) of the space.
    bool Start(const CClassSpaceFileInfo& folder, const Space& space);
    const std::vector<CClassSpaceFolderJob>& Jobs() const { return m_jobs; }

private:
    struct Listing {
        intptr_t id;
        Space space;
        CClassSpaceFolderJob job;
    };

    bool List(const CClassSpaceFolderJob& job, const Space& space);
    void OnFolderTreeReply(int status, vqHttpResponse* response, void* userData);
    // Whether the folder download may take the entry: what the rows and the download button would offer.
    static bool MayTake(const CClassSpaceFileInfo& entry, const Space& space);

    std::vector<CClassSpaceFolderJob> m_jobs;
    std::vector<Listing> m_listings;
    intptr_t m_nextId = 1;
};
