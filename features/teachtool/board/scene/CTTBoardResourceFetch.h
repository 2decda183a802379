#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class CDownloadTask;
class vqJson;

// The pictures a whiteboard file names in "rsclist", fetched before its boards are read: one download per
// distinct reference, and one answer once every download has reported, at once when none could start. A
// download that could not start counts as failed; after Cancel nothing is answered.
class CTTBoardResourceFetch : public cocos2d::CCObject {
public:
    // A file from elsewhere names at most this many references; the rest are left out.
    static constexpr size_t kMaxReferences = 1000;
    using Done = std::function<void(bool allFetched)>;

    static CTTBoardResourceFetch* create();
    ~CTTBoardResourceFetch() override;

    // The distinct references of the file's "rsclist" that hold as references from outside.
    static std::vector<std::string> References(vqJson* file);
    void Start(const std::vector<std::string>& references, Done done);
    void Cancel();
    size_t GetPendingCount() const { return m_tasks.size(); }

private:
    CTTBoardResourceFetch() = default;
    bool OnTaskEvent(int state, void* p1, void* p2, void* userData);
    void Forget(CDownloadTask* task);
    void Answer();

    std::vector<CDownloadTask*> m_tasks;  // retained while they run
    Done m_done;
    bool m_bAllFetched = true;
    bool m_bStarting = false;
};
