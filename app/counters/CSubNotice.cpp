#include "app/counters/CSubNotice.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"

#include <memory>

namespace {

std::string fileIn(const std::string& folder) {
    return folder.empty() ? std::string() : folder + "subnotice.json";
}

}  // namespace

CSubNotice::CSubNotice(int id, std::string name, int count, std::function<std::string()> userFolder)
    : m_nId(id), m_strName(std::move(name)), m_nCount(count), m_userFolder(std::move(userFolder)) {}

void CSubNotice::Increase() {
    ++m_nCount;
    Store();
}

// Every notice a list shows has a counter, mostly at 0: opening one must not rewrite the file.
void CSubNotice::Reset() {
    if (m_nCount == 0)
        return;
    m_nCount = 0;
    Store();
}

void CSubNotice::Store() const {
    const std::string file = fileIn(m_userFolder());
    if (file.empty())
        return;
    auto document = std::make_unique<vqJson>();
    if (!document->loadFromFile(file.c_str()))
        document = std::make_unique<vqJson>();
    const std::string id = std::to_string(m_nId);
    if (m_nCount != 0) {
        document->getObject(id.c_str(), true)->setInt(m_strName.c_str(), m_nCount);
    } else if (vqJson* counters = document->getObject(id.c_str(), false)) {
        counters->remove(m_strName.c_str(), true);
    }
    vq_make_parent_dirs(file.c_str());
    document->saveToFile(file.c_str());
}

int CSubNotice::StoredCount(const std::string& userFolder, int id, const std::string& name) {
    const std::string file = fileIn(userFolder);
    auto document = std::make_unique<vqJson>();
    if (file.empty() || !document->loadFromFile(file.c_str()))
        return 0;
    return document->getChildInt(std::to_string(id).c_str(), name.c_str(), 0);
}
