#include "app/counters/vqCounterFile.h"

#include "base/vqFileSystem.h"

vqCounterFile::vqCounterFile() : m_pDocument(std::make_unique<vqJson>()) {}

bool vqCounterFile::Load(const std::string& path) {
    m_strPath = path;
    m_pDocument = std::make_unique<vqJson>();
    if (m_pDocument->loadFromFile(path.c_str()))
        return true;
    m_pDocument = std::make_unique<vqJson>();
    if (vq_file_exists(path.c_str()))
        vq_copy_file(path.c_str(), (path + ".bad").c_str());
    return false;
}

void vqCounterFile::Save() {
    if (!m_strPath.empty())
        m_pDocument->saveToFile(m_strPath.c_str());
}

void vqCounterFile::Clear() {
    m_pDocument = std::make_unique<vqJson>();
    Save();
}
