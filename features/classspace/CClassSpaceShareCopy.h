#pragma once

#include "engine/core/CCObject.h"
#include "features/classspace/CClassSpaceFileInfo.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

class vqHttpResponse;

// Copies chosen files and folders of one class space into a folder of another on the server, folder by
// folder: each folder is made in the target, then its source is listed and its contents copied below the
// new folder; files are registered by their resource id. It counts every request on the wire and ends
// once, when none is left. One copy at a time; a failed folder creation stops all further sending.
class CClassSpaceShareCopy : public cocos2d::CCObject {
public:
    static constexpr int kMaxDepth = 64;
    struct Source {
        int zoneId = 0;
        int zoneKind = 0;
        int role = 0;
    };
    // Called once at the end: succeeded when every creation and registration was accepted.
    using Done = std::function<void(bool succeeded)>;

    static CClassSpaceShareCopy* create();

    // False while a copy runs, or when nothing could be sent.
    bool StartCopy(const Source& source, int targetZone, int targetFolder,
                   const std::vector<CClassSpaceFileInfo>& entries, Done done);
    bool IsRunning() const { return m_nOutstanding > 0; }
    // The folder made in the target for a source folder; 0 for one not made (and for the target's root).
    int FindCopiedFolder(int sourceFolder) const;
    // Forgets the listener (its screen went); the copy still runs to its end.
    void Detach() { m_done = nullptr; }

private:
    struct Sent {
        intptr_t id;
        int sourceFolder;
        int depth;
    };

    CClassSpaceShareCopy() = default;
    void Copy(const CClassSpaceFileInfo& entry, int targetFolder, int depth);
    void Track(bool sent, int sourceFolder, int depth, intptr_t id);
    bool Take(void* userData, Sent* sent);
    void Settle();
    void OnAddFolderReply(int status, vqHttpResponse* response, void* userData);
    void OnFolderListReply(int status, vqHttpResponse* response, void* userData);
    void OnAddRscReply(int status, vqHttpResponse* response, void* userData);

    Source m_source;
    int m_nTargetZone = 0;
    Done m_done;
    int m_nOutstanding = 0;
    bool m_bContinue = false;
    bool m_bFailed = false;
    std::vector<std::pair<int, int>> m_folderMap;
    std::set<int> m_copied;  // source folders whose creation was sent
    std::vector<Sent> m_sent;
    intptr_t m_nextId = 1;
};
