#pragma once

#include "engine/core/CCObject.h"

#include <deque>
#include <functional>
#include <set>
#include <string>

class vqHttpResponse;

// Passes one permission mask on to everything below a folder, at every depth: each listed entry gets
// the mask, and each folder whose store was accepted is listed in turn. Requests go in tree order with
// at most kMaxOutstanding on the wire; folders deeper than kMaxDepth or listed before are not listed
// again. The walk lives until its last reply (its requests hold it) and reports once at the end.
class CClassSpaceRoleWalk : public cocos2d::CCObject {
public:
    static constexpr int kMaxOutstanding = 4;
    static constexpr int kMaxDepth = 64;
    struct Space {
        int zoneId = 0;
        int role = 0;
    };
    // Called once when nothing is outstanding any more; failed when any store or listing failed.
    using Done = std::function<void(bool failed)>;

    // False when nothing could be sent (no API client); done is not called then.
    static bool Start(const Space& space, int folderId, int mask, Done done);

private:
    struct Step {
        enum Kind { kList, kSetFolder, kSetFile } kind = kList;
        int folderId = 0;  // the listed folder, or the folder that holds the entry
        std::string objId;
        int depth = 0;
    };

    CClassSpaceRoleWalk() = default;
    void Pump();
    bool Send(const Step& step);
    void OnListReply(int status, vqHttpResponse* response, void* userData);
    void OnSetReply(int status, vqHttpResponse* response, void* userData);

    Space m_space;
    int m_nMask = 0;
    Done m_done;
    std::deque<Step> m_queue;
    std::set<int> m_listed;
    int m_nOutstanding = 0;
    bool m_bFailed = false;
    bool m_bDone = false;
    bool m_bStarted = false;
    // Sent steps by request number, so replies find what they answer.
    std::deque<std::pair<intptr_t, Step>> m_sent;
    intptr_t m_nextId = 1;
};
