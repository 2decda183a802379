#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

class CDownloadTask;
class vqAppJsCallObject;

// A resource a page asked for as a local URL or as inline data: downloads it and answers the page once.
// Holds itself until then; the worker detaches it when it goes, and the answer is then dropped. UI thread.
class vqAppJsResourceDownloadInfo : public cocos2d::CCObject {
public:
    // Largest file answered as inline data.
    static constexpr int64_t kMaxDataBytes = 1048576;

    // level: the reduced size level of a picture (0 the full size); urlAnswer false answers the data.
    static vqAppJsResourceDownloadInfo* Start(vqAppJsCallObject* worker, CDownloadTask* task,
                                              const std::string& resource, int level, bool urlAnswer,
                                              const std::string& callback);
    ~vqAppJsResourceDownloadInfo() override;
    void DetachWorker() { m_pWorker = nullptr; }

private:
    vqAppJsResourceDownloadInfo(vqAppJsCallObject* worker, CDownloadTask* task, std::string resource, int level,
                                bool urlAnswer, std::string callback);
    bool OnTaskEvent(int type, void* value, void* task, void* userData);
    void Answer(int type);

    vqAppJsCallObject* m_pWorker;  // not held
    CDownloadTask* m_pTask;        // one reference held
    std::string m_strResource;
    int m_nLevel;
    bool m_bUrlAnswer;
    std::string m_strCallback;
    bool m_bAnswered = false;
};
