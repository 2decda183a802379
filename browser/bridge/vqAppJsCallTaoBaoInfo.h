#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class vqAppJsCallObject;
struct vqReturnRecord;

// A page's shop calls that the platform answers later: each waits for the return buffer of kind 6002
// with its own request id and answers its callback with the buffer's text. One per worker, made on the
// first shop call; the worker outlives it.
class vqAppJsCallTaoBaoInfo : public cocos2d::CCObject {
public:
    static constexpr int kShopResult = 6002;

    static vqAppJsCallTaoBaoInfo* create(vqAppJsCallObject* worker);
    void AddPendingCall(int requestId, const std::string& callbackId);
    // True when a pending call took the buffer.
    bool OnReturnBuf(const vqReturnRecord& buf);
    size_t GetPendingCount() const { return m_pending.size(); }

private:
    explicit vqAppJsCallTaoBaoInfo(vqAppJsCallObject* worker) : m_pWorker(worker) {}

    struct PendingCall {
        int requestId;
        std::string callbackId;
    };
    vqAppJsCallObject* m_pWorker;
    std::vector<PendingCall> m_pending;
};
