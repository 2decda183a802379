#include "features/login/wipe/vqClearAllDataThread.h"

#include "base/vqFileSystem.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

constexpr int kWiped = 0;
constexpr int kFailed = 1;

std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

bool vqClearAllDataThread::IsWipeableRoot(const std::string& root) {
    const std::string folder = WithoutTrailingSeparators(root);
    if (folder.empty() || folder == "/")
        return false;
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    std::error_code failed;
    const std::filesystem::path real = std::filesystem::canonical(folder, failed);
    if (failed || real == "/")
        return false;
    const char* home = std::getenv("HOME");
    if (home && *home) {
        const std::filesystem::path realHome = std::filesystem::weakly_canonical(home, failed);
        if (!failed && real == realHome)
            return false;
    }
    return true;
}

bool vqClearAllDataThread::Start(const std::string& root, cocos2d::CCObject* target,
                                 SEL_vqDataWiped callback) {
    if (!IsWipeableRoot(root))
        return false;
    auto* worker = new (std::nothrow) vqClearAllDataThread(WithoutTrailingSeparators(root), target, callback);
    if (!worker)
        return false;
    // An auto-release thread object lets itself go once its thread has ended and its results are out.
    if (!worker->CThreadObject::Start(true)) {
        worker->release();
        return false;
    }
    return true;
}

vqClearAllDataThread::vqClearAllDataThread(std::string root, cocos2d::CCObject* target,
                                           SEL_vqDataWiped callback)
    : m_strRoot(std::move(root)), m_pTarget(target), m_pCallback(callback) {
    if (m_pTarget)
        m_pTarget->retain();
}

vqClearAllDataThread::~vqClearAllDataThread() {
    JoinThread();
    if (m_pTarget)
        m_pTarget->release();
}

void vqClearAllDataThread::Run() {
    const bool removed = vq_remove_dir(m_strRoot.c_str());
    const bool made = vq_mkdir(m_strRoot.c_str()) == 0;
    PostResult(removed && made ? kWiped : kFailed, nullptr, nullptr, 0);
}

bool vqClearAllDataThread::OnEvent(int id, void*, void*) {
    cocos2d::CCObject* target = m_pTarget;
    m_pTarget = nullptr;
    if (target && m_pCallback && !target->isSingleReference())
        (target->*m_pCallback)(id == kWiped);
    if (target)
        target->release();
    return true;
}
