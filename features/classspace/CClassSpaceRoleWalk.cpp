/*
 * Spreads a permission mask through a folder tree by sending list and set-role requests and
 * reacting to their replies. Pump drains a queue of steps through Send; each reply handler takes
 * its step back out of the sent list, queues what follows from it and calls Pump again. A failure
 * marks the final result as failed but does not stop the remaining steps.
 */
#include "features/classspace/CClassSpaceRoleWalk.h"

#include "base/vqJson.h"
#include "features/classspace/CClassSpaceFileInfo.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>

bool CClassSpaceRoleWalk::Start(const Space& space, int folderId, int mask, Done done) {
    auto* walk = new CClassSpaceRoleWalk();
    walk->autorelease();
    walk->m_space = space;
    walk->m_nMask = mask;
    walk->m_done = std::move(done);
    Step root;
    root.folderId = folderId;
    walk->m_queue.push_back(root);
    // The start folder counts as listed from the outset, so meeting it again further down cannot
    // start a second listing.
    walk->m_listed.insert(folderId);
    // Replies reach only a target someone else holds: the walk holds itself until it ends.
    walk->retain();
    walk->Pump();
    walk->m_bStarted = true;
    return !walk->m_bDone;
}

void CClassSpaceRoleWalk::Pump() {
    // A step that cannot be sent takes no slot, so the loop moves on to the next one. It leaves
    // with nothing outstanding only when the queue is empty too, which is why the test below means
    // the end of the walk.
    while (m_nOutstanding < kMaxOutstanding && !m_queue.empty()) {
        const Step step = m_queue.front();
        m_queue.pop_front();
        if (Send(step))
            ++m_nOutstanding;
        else
            m_bFailed = true;
    }
    if (m_nOutstanding == 0 && !m_bDone) {
        m_bDone = true;
        // Nothing sent at all: the caller hears it from Start.
        if (m_done && m_bStarted)
            m_done(m_bFailed);
        // Gives up the reference Start took, but only when the pool drains, so the object outlives
        // the handler that is still running on it.
        autorelease();
    }
}

bool CClassSpaceRoleWalk::Send(const Step& step) {
    const intptr_t id = m_nextId++;
    // The request carries only the number as user data; the step waits here under it. After a
    // refused send this entry is still the newest, so pop_back removes the right one.
    m_sent.emplace_back(id, step);
    void* data = reinterpret_cast<void*>(id);
    bool sent = false;
    if (step.kind == Step::kList) {
        sent = vqClassSpaceRequests::ListFolder(
            {this, httpresponse_selector(CClassSpaceRoleWalk::OnListReply), data}, m_space.zoneId, nullptr,
            m_space.role, step.folderId);
    } else {
        sent = vqClassSpaceRequests::SetRole(
            {this, httpresponse_selector(CClassSpaceRoleWalk::OnSetReply), data}, m_space.zoneId,
            step.folderId, m_nMask, step.objId, step.kind == Step::kSetFolder ? 1 : 2);
    }
    if (!sent)
        m_sent.pop_back();
    return sent;
}

namespace {

// An unknown number gives false, and the handlers then return before touching m_nOutstanding, so a
// request frees its slot once at most.
template <class Sent>
bool TakeSent(Sent& sent, intptr_t id, typename Sent::value_type::second_type* step) {
    auto found = std::find_if(sent.begin(), sent.end(), [id](const auto& item) { return item.first == id; });
    if (found == sent.end())
        return false;
    *step = found->second;
    sent.erase(found);
    return true;
}

}  // namespace

void CClassSpaceRoleWalk::OnListReply(int status, vqHttpResponse* response, void* userData) {
    Step listed;
    if (!TakeSent(m_sent, reinterpret_cast<intptr_t>(userData), &listed))
        return;
    --m_nOutstanding;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    if (!reply) {
        m_bFailed = true;
    } else {
        // The children go first, so the walk keeps to tree order.
        std::deque<Step> children;
        for (const CClassSpaceFileInfo& entry : CClassSpaceListing::Parse(reply, "")) {
            Step child;
            child.folderId = listed.folderId;
            child.depth = listed.depth + 1;
            if (entry.IsFolder()) {
                child.kind = Step::kSetFolder;
                child.objId = std::to_string(entry.folder_id);
            } else if (entry.IsFile()) {
                child.kind = Step::kSetFile;
                child.objId = entry.res_id;
            } else {
                continue;
            }
            children.push_back(child);
        }
        // With B waiting and a1, a2 just listed, the queue becomes a1, a2, B.
        m_queue.insert(m_queue.begin(), children.begin(), children.end());
    }
    Pump();
}

void CClassSpaceRoleWalk::OnSetReply(int status, vqHttpResponse* response, void* userData) {
    Step stored;
    if (!TakeSent(m_sent, reinterpret_cast<intptr_t>(userData), &stored))
        return;
    --m_nOutstanding;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0)) {
        // A folder whose store was refused is not descended into.
        m_bFailed = true;
    } else if (stored.kind == Step::kSetFolder) {
        const int folderId = std::atoi(stored.objId.c_str());
        // The depth test comes first: a folder at depth 64 has its mask stored but is neither
        // listed nor marked as listed, and the walk reports failure. A folder already listed is
        // skipped without counting as a failure.
        if (stored.depth >= kMaxDepth || !m_listed.insert(folderId).second) {
            m_bFailed = m_bFailed || stored.depth >= kMaxDepth;
        } else {
            Step list;
            list.folderId = folderId;
            list.depth = stored.depth;
            m_queue.push_front(list);
        }
    }
    Pump();
}
