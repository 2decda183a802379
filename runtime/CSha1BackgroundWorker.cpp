/*
 * Hashes a file on a worker thread and reports the hex text through a posted event. Start marks
 * the platform busy, Run stores the digest and posts one result, and OnEvent clears the busy mark
 * before it calls the target.
 */
#include "runtime/CSha1BackgroundWorker.h"

#include "base/vqDigest.h"
#include "runtime/CPlatformInterface.h"

#include <new>

namespace {

constexpr int kDigestReady = 1;

}  // namespace

bool CSha1BackgroundWorker::Start(const std::string& path, cocos2d::CCObject* target,
                                  SEL_vqSha1Digest callback, void* userData) {
    auto* worker = new (std::nothrow) CSha1BackgroundWorker(path, target, callback, userData);
    if (!worker)
        return false;
    // Set before the thread starts, so the matching ClearBusy cannot come first.
    GetPlatformInterface().SetBusy();
    // An auto-release thread object lets itself go once its thread has ended and its results are out.
    if (!worker->CThreadObject::Start(true)) {
        GetPlatformInterface().ClearBusy();
        worker->release();
        return false;
    }
    return true;
}

CSha1BackgroundWorker::CSha1BackgroundWorker(const std::string& path, cocos2d::CCObject* target,
                                             SEL_vqSha1Digest callback, void* userData)
    : m_strPath(path), m_pTarget(target), m_pCallback(callback), m_pUserData(userData) {
    if (m_pTarget)
        m_pTarget->retain();
}

CSha1BackgroundWorker::~CSha1BackgroundWorker() {
    // Run uses the path and digest members, so the thread must end before they are destroyed.
    JoinThread();
    if (m_pTarget)
        m_pTarget->release();
}

void CSha1BackgroundWorker::Run() {
    // 40 hex digits plus the terminating zero.
    char digest[41] = {0};
    // On failure the digest stays empty, which OnEvent turns into null.
    if (vq_sha1_file_hex(m_strPath.c_str(), digest))
        m_strDigest = digest;
    PostResult(kDigestReady, nullptr, nullptr, 0);
}

bool CSha1BackgroundWorker::OnEvent(int id, void*, void*) {
    if (id != kDigestReady)
        return true;
    GetPlatformInterface().ClearBusy();
    cocos2d::CCObject* target = m_pTarget;
    // Cleared so the destructor does not release the target a second time.
    m_pTarget = nullptr;
    // A single reference is the worker's own, so nobody else is left to want the answer.
    if (target && m_pCallback && !target->isSingleReference())
        (target->*m_pCallback)(m_strDigest.empty() ? nullptr : m_strDigest.c_str(), m_pUserData);
    if (target)
        target->release();
    return true;
}
