#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

class CDownloadTask;

// Files fetched together before something is built of them: one download per reference, and one answer
// once every download has reported, at once when none could start. A download that could not start counts
// as failed; after Cancel nothing is answered.
class vqDownloadBatch : public cocos2d::CCObject {
public:
    using Done = std::function<void(bool allFetched)>;

    static vqDownloadBatch* create();
    ~vqDownloadBatch() override;

    void Start(const std::vector<std::string>& references, Done done);
    void Cancel();
    size_t GetPendingCount() const { return m_tasks.size(); }

protected:
    vqDownloadBatch() = default;

private:
    bool OnTaskEvent(int state, void* p1, void* p2, void* userData);
    void Forget(CDownloadTask* task);
    void Answer();

    std::vector<CDownloadTask*> m_tasks;  // retained while they run
    Done m_done;
    bool m_bAllFetched = true;
    bool m_bStarting = false;
};
