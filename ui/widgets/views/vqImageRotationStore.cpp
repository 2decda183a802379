#include "ui/widgets/views/vqImageRotationStore.h"

#include "base/vqJson.h"
#include "runtime/vqAppFolderServices.h"

namespace {

constexpr char kStoreFile[] = "imagedir.json";

int CountMembers(const vqJson& json) {
    int count = 0;
    while (json.getNodeAt(count))
        ++count;
    return count;
}

}  // namespace

vqImageRotationStore& vqImageRotationStore::Shared() {
    static vqImageRotationStore store;
    return store;
}

vqImageRotationStore::vqImageRotationStore() = default;
vqImageRotationStore::~vqImageRotationStore() = default;

vqJson* vqImageRotationStore::Document() {
    const std::string folder = GetAppFolderServices().GetShareDir();
    const std::string file = folder.empty() ? std::string() : folder + "/" + kStoreFile;
    if (m_pDocument && file == m_strFile)
        return m_pDocument.get();
    m_strFile = file;
    m_pDocument = std::make_unique<vqJson>();
    if (!file.empty() && !m_pDocument->loadFromFile(file.c_str()))
        m_pDocument->clear(true);
    return m_pDocument.get();
}

int vqImageRotationStore::Get(const std::string& name) {
    const int rotation = Document()->getInt(name.c_str(), 0);
    // Only quarter turns are shown; anything else a damaged file holds counts as none.
    return rotation == 90 || rotation == 180 || rotation == 270 ? rotation : 0;
}

void vqImageRotationStore::Set(const std::string& name, int rotation) {
    vqJson* document = Document();
    document->remove(name.c_str(), true);
    if (rotation != 0)
        document->setInt(name.c_str(), rotation);
}

bool vqImageRotationStore::Save() {
    vqJson* document = Document();
    if (m_strFile.empty())
        return false;
    if (int count = CountMembers(*document); count > kMaxMembers) {
        for (; count > kKeptMembers; --count)
            document->removeAt(0, true);
    }
    return document->saveToFile(m_strFile.c_str());
}
