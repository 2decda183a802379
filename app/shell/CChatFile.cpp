#include "app/shell/CChatFile.h"

#include "app/shell/CChatRecClient.h"
#include "base/vqByteBuffer.h"
#include "base/vqFileSystem.h"
#include "engine/core/CCCommon.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBufferStep = 10240;

}  // namespace

CChatFile::~CChatFile() {
    Flush();
    for (std::vector<CChatRecClient*>& group : m_groups)
        for (CChatRecClient* record : group)
            record->release();
}

void CChatFile::SetPaths(const std::string& path, const std::string& oldPath) {
    CAutoLock hold(*this);
    m_strPath = path;
    m_strOldPath = oldPath;
}

size_t CChatFile::AddGroup() {
    CAutoLock hold(*this);
    m_groups.emplace_back();
    return m_groups.size() - 1;
}

bool CChatFile::AddRecord(size_t group, CChatRecClient* record) {
    CAutoLock hold(*this);
    if (!record || group >= m_groups.size())
        return false;
    record->retain();
    m_groups[group].push_back(record);
    m_bChanged = true;
    return true;
}

void CChatFile::Reset() {
    if (m_nCount == 0)
        return;
    m_nCount = 0;
    m_bChanged = true;
}

void CChatFile::DecreaseBy(int n) {
    m_nCount = std::max(0, m_nCount - n);
    m_bChanged = true;
}

void CChatFile::IncreaseBy(int n) {
    m_nCount += n;
    m_bChanged = true;
}

// The records are collected under the lock; sorting and writing happen outside it, the records staying
// alive through their own references.
bool CChatFile::Flush() {
    if (!m_bChanged)
        return true;
    std::vector<CChatRecClient*> records;
    std::string path;
    std::string oldPath;
    {
        CAutoLock hold(*this);
        for (const std::vector<CChatRecClient*>& group : m_groups)
            for (CChatRecClient* record : group) {
                record->retain();
                records.push_back(record);
            }
        path = m_strPath;
        oldPath = m_strOldPath;
    }
    std::stable_sort(records.begin(), records.end(), [](const CChatRecClient* a, const CChatRecClient* b) {
        return a->m_nSequence < b->m_nSequence;
    });
    vqByteBuffer buffer(kBufferStep);
    const unsigned char version[4] = {kVersion, 0, 0, 0};
    bool written = buffer.append(version, sizeof(version));
    for (CChatRecClient* record : records) {
        written = written && record->Write(buffer);
        record->release();
    }
    if (!written)
        return false;
    int size = 0;
    const char* data = buffer.peek(&size);
    if (path.empty() || !vq_write_file(path.c_str(), data, size)) {
        cocos2d::CCLog("can not create file: %s", path.c_str());
        return false;
    }
    if (!oldPath.empty())
        std::remove(oldPath.c_str());
    m_bChanged = false;
    return true;
}
