#include "app/counters/vqCounterFile.h"

#include "base/vqFileSystem.h"

#include <map>
#include <utility>
#include <vector>

namespace {

struct HeldSaves {
    bool holding = false;
    // The latest document of each file saved while holding.
    std::map<std::string, std::shared_ptr<vqJson>> documents;
};

HeldSaves& held() {
    static HeldSaves saves;
    return saves;
}

}  // namespace

vqCounterFile::vqCounterFile() : m_pDocument(std::make_shared<vqJson>()) {}

bool vqCounterFile::Load(const std::string& path) {
    m_strPath = path;
    auto waiting = held().documents.find(path);
    if (waiting != held().documents.end()) {
        m_pDocument = waiting->second;
        return true;
    }
    m_pDocument = std::make_shared<vqJson>();
    if (m_pDocument->loadFromFile(path.c_str()))
        return true;
    m_pDocument = std::make_shared<vqJson>();
    if (vq_file_exists(path.c_str()))
        vq_copy_file(path.c_str(), (path + ".bad").c_str());
    return false;
}

void vqCounterFile::Save() {
    if (m_strPath.empty())
        return;
    if (held().holding)
        held().documents[m_strPath] = m_pDocument;
    else
        m_pDocument->saveToFile(m_strPath.c_str());
}

void vqCounterFile::Clear() {
    m_pDocument = std::make_shared<vqJson>();
    Save();
}

void vqCounterFile::HoldSaves() {
    held().holding = true;
}

bool vqCounterFile::AreSavesHeld() {
    return held().holding;
}

void vqCounterFile::WriteHeldSaves() {
    HeldSaves& saves = held();
    saves.holding = false;
    // A save while writing (none is expected) goes straight to its file.
    const std::vector<std::pair<std::string, std::shared_ptr<vqJson>>> documents(saves.documents.begin(),
                                                                                 saves.documents.end());
    saves.documents.clear();
    for (const auto& [path, document] : documents)
        document->saveToFile(path.c_str());
}
