/*
 * Walks the tree of a folder by asking for one listing per folder and answering each reply with
 * listings of its subfolders and queued files. The transfer manager holds the folder's record and
 * counts the open listings, so each one begun must be ended there once, whether it succeeds, fails
 * or is refused. Listings wait in a list under a number that travels as the request's user data.
 */
#include "features/classspace/CClassSpaceFolderDownloader.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>

CClassSpaceFolderDownloader* CClassSpaceFolderDownloader::create() {
    auto* downloader = new CClassSpaceFolderDownloader();
    downloader->autorelease();
    return downloader;
}

// Folders need the view bit, or a user who manages the class; files need the download bit, and
// managing the class does not help them.
bool CClassSpaceFolderDownloader::MayTake(const CClassSpaceFileInfo& entry, const Space& space) {
    if (entry.IsFolder())
        return space.managesClass || CClassSpaceRoleMask::Permits(space.zoneKind, entry.oprate_role,
                                                                  space.role, CClassSpaceRoleMask::kView);
    return CClassSpaceRoleMask::Permits(space.zoneKind, entry.oprate_role, space.role,
                                        CClassSpaceRoleMask::kDownload);
}

bool CClassSpaceFolderDownloader::Start(const CClassSpaceFileInfo& folder, const Space& space) {
    CClassSpaceManagement* manager = CClassSpaceManagement::Current();
    if (!manager || !folder.IsFolder())
        return false;
    // A new start of the same folder lists its tree anew; other folders keep their jobs.
    const int rootId = folder.folder_id;
    m_jobs.erase(std::remove_if(m_jobs.begin(), m_jobs.end(),
                                [rootId](const CClassSpaceFolderJob& job) { return job.rootId == rootId; }),
                 m_jobs.end());
    CClassSpaceFolderJob root;
    root.rootId = rootId;
    root.folderId = rootId;
    root.name = folder.res_name;
    root.path = folder.path;
    m_jobs.push_back(root);
    CClassSpaceFolderDownloadInfo record;
    record.zoneId = space.zoneId;
    record.folderId = rootId;
    record.fileName = folder.res_name;
    record.fileDir = folder.path;
    // The record must be there before the listing starts, because BeginFolderListing and
    // EndFolderListing look it up by zone and folder id. Adding it also resets its count of open
    // listings.
    manager->AddFolderDownload(record);
    return List(root, space);
}

bool CClassSpaceFolderDownloader::List(const CClassSpaceFolderJob& job, const Space& space) {
    CClassSpaceManagement* manager = CClassSpaceManagement::Current();
    if (!manager)
        return false;
    // The number, not a pointer, goes with the request: the vector moves its elements as it grows,
    // and a reply whose number is unknown is ignored.
    const intptr_t id = m_nextId++;
    m_listings.push_back({id, space, job});
    manager->BeginFolderListing(space.zoneId, job.rootId);
    if (vqClassSpaceRequests::ListFolder(
            {this, httpresponse_selector(CClassSpaceFolderDownloader::OnFolderTreeReply),
             reinterpret_cast<void*>(id)},
            space.zoneId, nullptr, space.role, job.folderId))
        return true;
    m_listings.pop_back();
    manager->EndFolderListing(space.zoneId, job.rootId, false);
    return false;
}

void CClassSpaceFolderDownloader::OnFolderTreeReply(int status, vqHttpResponse* response, void* userData) {
    const auto id = reinterpret_cast<intptr_t>(userData);
    auto found = std::find_if(m_listings.begin(), m_listings.end(),
                              [id](const Listing& listing) { return listing.id == id; });
    if (found == m_listings.end())
        return;
    // Copied before the erase, because the entry is gone afterwards and the listings of subfolders
    // add to the same vector.
    const Listing listing = *found;
    m_listings.erase(found);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    CClassSpaceManagement* manager = CClassSpaceManagement::Current();
    if (!manager)
        return;
    const int zoneId = listing.space.zoneId;
    const int rootId = listing.job.rootId;
    if (!reply) {
        manager->EndFolderListing(zoneId, rootId, false);
        return;
    }
    CClassSpaceFileInfo listed;
    listed.path = listing.job.path;
    listed.res_name = listing.job.name;
    const std::string below = listed.ChildPath();
    bool sawFile = false;
    for (const CClassSpaceFileInfo& entry : CClassSpaceListing::Parse(reply, below)) {
        if (!MayTake(entry, listing.space))
            continue;
        if (entry.IsFolder()) {
            // The root has depth 0, so folders down to depth 63 are listed and one below that is
            // skipped.
            if (listing.job.depth + 1 >= kMaxDepth)
                continue;
            CClassSpaceFolderJob child;
            child.rootId = rootId;
            child.parentId = listing.job.folderId;
            child.folderId = entry.folder_id;
            child.name = entry.res_name;
            child.path = below;
            child.depth = listing.job.depth + 1;
            m_jobs.push_back(child);
            // Subfolder listings begin before this one ends, which keeps the count of open
            // listings from reaching 0 between two levels.
            List(child, listing.space);
            continue;
        }
        sawFile = true;
        CClassSpaceDownloadInfo file;
        file.zoneId = zoneId;
        file.folderId = entry.folder_id;
        file.fileId = entry.res_id;
        file.fileName = entry.res_name;
        file.fileDir = below;
        file.folderTaskId = rootId;
        // Queued as paused; the folder's own walk starts the files one at a time. The root id ties
        // the file to the folder record, however deep it lies.
        manager->StartDownload(file, false);
    }
    if (sawFile) {
        for (CClassSpaceFolderJob& job : m_jobs) {
            if (job.rootId == rootId && job.folderId == listing.job.folderId)
                job.noFiles = false;
        }
    }
    manager->EndFolderListing(zoneId, rootId, true);
}
