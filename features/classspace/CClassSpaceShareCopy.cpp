/*
 * Copies entries into a folder of the target zone through a chain of requests. A file takes one
 * request; a folder is first created, then its source is listed, and the entries found are copied
 * into the new folder in the same way. Each sent request is recorded under its own number, and its
 * reply takes that record back, sends what follows and ends in Settle, which reports once nothing
 * is outstanding.
 */
#include "features/classspace/CClassSpaceShareCopy.h"

#include "base/vqJson.h"
#include "features/classspace/vqClassSpaceRequests.h"
#include "runtime/vqReplyChecks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// A new folder's id as the service names it in "msg": a positive decimal number, else 0.
int NewFolderId(vqJson* reply) {
    const std::string text = reply->getString("msg", "");
    // Ten digits at most keep atoll from overflowing. "2147483648" passes this test but is above
    // 0x7fffffff, so the range check turns it into 0.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const long long id = std::atoll(text.c_str());
    return id > 0 && id <= 0x7fffffff ? static_cast<int>(id) : 0;
}

}  // namespace

CClassSpaceShareCopy* CClassSpaceShareCopy::create() {
    auto* copy = new CClassSpaceShareCopy();
    copy->autorelease();
    return copy;
}

// Returns true only while requests are outstanding. On false, as for an empty list, done is
// dropped without a call. If a later send fails, the earlier ones still run and done receives
// false.
bool CClassSpaceShareCopy::StartCopy(const Source& source, int targetZone, int targetFolder,
                                     const std::vector<CClassSpaceFileInfo>& entries, Done done) {
    if (IsRunning())
        return false;
    m_source = source;
    m_nTargetZone = targetZone;
    m_done = std::move(done);
    m_bContinue = true;
    m_bFailed = false;
    m_folderMap.clear();
    m_copied.clear();
    m_sent.clear();
    for (const CClassSpaceFileInfo& entry : entries) {
        if (!m_bContinue)
            break;
        Copy(entry, targetFolder, 1);
    }
    if (IsRunning())
        return true;
    m_done = nullptr;
    return false;
}

void CClassSpaceShareCopy::Copy(const CClassSpaceFileInfo& entry, int targetFolder, int depth) {
    // The reply gets a number and not a pointer into m_sent, whose items move as it grows and
    // shrinks.
    const intptr_t id = m_nextId++;
    void* data = reinterpret_cast<void*>(id);
    if (entry.IsFolder()) {
        // A listing that names a folder again (a loop) copies it once only.
        if (!m_copied.insert(entry.folder_id).second)
            return;
        Track(vqClassSpaceRequests::AddFolder(
                  {this, httpresponse_selector(CClassSpaceShareCopy::OnAddFolderReply), data}, m_nTargetZone,
                  targetFolder, entry.res_name),
              entry.folder_id, depth, id);
    } else if (entry.IsFile()) {
        Track(vqClassSpaceRequests::AddResource(
                  {this, httpresponse_selector(CClassSpaceShareCopy::OnAddRscReply), data}, m_nTargetZone,
                  targetFolder, entry.res_id, entry.res_name),
              0, depth, id);
    }
}

void CClassSpaceShareCopy::Track(bool sent, int sourceFolder, int depth, intptr_t id) {
    // A failed send gets no record, as no reply will come for it, and stops further sending.
    if (!sent) {
        m_bFailed = true;
        m_bContinue = false;
        return;
    }
    ++m_nOutstanding;
    m_sent.push_back({id, sourceFolder, depth});
}

bool CClassSpaceShareCopy::Take(void* userData, Sent* sent) {
    const auto id = reinterpret_cast<intptr_t>(userData);
    auto found = std::find_if(m_sent.begin(), m_sent.end(), [id](const Sent& item) { return item.id == id; });
    // An unknown number, such as a second reply to one request, is ignored and does not lower the
    // count.
    if (found == m_sent.end())
        return false;
    *sent = *found;
    m_sent.erase(found);
    --m_nOutstanding;
    return true;
}

int CClassSpaceShareCopy::FindCopiedFolder(int sourceFolder) const {
    for (const auto& [source, made] : m_folderMap) {
        if (source == sourceFolder)
            return made;
    }
    // Zero is free to mean "not found" because NewFolderId yields only positive ids for the map.
    return 0;
}

void CClassSpaceShareCopy::OnAddFolderReply(int status, vqHttpResponse* response, void* userData) {
    Sent sent;
    if (!Take(userData, &sent))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    const int made = reply ? NewFolderId(reply) : 0;
    if (made == 0) {
        // Its contents would land in the target's root: nothing more is sent.
        m_bFailed = true;
        m_bContinue = false;
    } else if (m_bContinue) {
        // Recorded before the listing is requested, since that reply looks up its parent folder
        // here.
        m_folderMap.emplace_back(sent.sourceFolder, made);
        const intptr_t id = m_nextId++;
        Track(vqClassSpaceRequests::ListFolder(
                  {this, httpresponse_selector(CClassSpaceShareCopy::OnFolderListReply),
                   reinterpret_cast<void*>(id)},
                  m_source.zoneId, nullptr, m_source.role, sent.sourceFolder),
              sent.sourceFolder, sent.depth, id);
    }
    // Comes after the next request is counted: the count goes from 1 to 0 in Take and back to 1 in
    // Track, so the copy does not end between the two steps.
    Settle();
}

void CClassSpaceShareCopy::OnFolderListReply(int status, vqHttpResponse* response, void* userData) {
    Sent sent;
    if (!Take(userData, &sent))
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    const int parent = FindCopiedFolder(sent.sourceFolder);
    if (!reply || parent == 0) {
        m_bFailed = true;
    } else {
        for (const CClassSpaceFileInfo& entry : CClassSpaceListing::Parse(reply, "")) {
            if (!m_bContinue)
                break;
            // Entries the source role may not view are left out without counting as a failure.
            if (!CClassSpaceRoleMask::Permits(m_source.zoneKind, entry.oprate_role, m_source.role,
                                              CClassSpaceRoleMask::kView))
                continue;
            // The chosen entries have depth 1. In a folder at kMaxDepth, subfolders are skipped
            // and the result becomes a failure, but files are still copied.
            if (entry.IsFolder() && sent.depth >= kMaxDepth) {
                m_bFailed = true;
                continue;
            }
            Copy(entry, parent, sent.depth + 1);
        }
    }
    Settle();
}

void CClassSpaceShareCopy::OnAddRscReply(int status, vqHttpResponse* response, void* userData) {
    Sent sent;
    if (!Take(userData, &sent))
        return;
    // One lost file makes the result a failure, yet the rest goes on.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0))
        m_bFailed = true;
    Settle();
}

void CClassSpaceShareCopy::Settle() {
    if (m_nOutstanding > 0)
        return;
    // Moved out and cleared before the call, so done runs once and a new callback set during it is
    // not wiped afterwards.
    Done done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(!m_bFailed);
}
