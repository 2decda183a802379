/*
 * Remembers which articles were read, in a file in the user's folder and in memory for the
 * session. m_ids keeps the ids oldest first for saving and trimming, while m_read holds the same
 * ids for quick lookup, so both must change together. ForSession loads the file when it first
 * creates the list, and markRead writes the whole file again after each new id.
 */
#include "features/news/public/vqNewsReadList.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqSessionAttachment.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kMember = "readnewslist";

}  // namespace

vqNewsReadList* vqNewsReadList::ForSession() {
    vqSessionAttachments* session = GetSessionAttachments();
    if (!session)
        return nullptr;
    if (vqNewsReadList* loaded = session->Find<vqNewsReadList>())
        return loaded;
    // Reached only when the session has no list yet. With an empty folder nothing is loaded and
    // m_path stays empty, so Save returns false and the ids live in memory only.
    const std::string folder = vqApp::GetUserShareDir();
    vqNewsReadList& list = session->Get<vqNewsReadList>();
    if (!folder.empty())
        list.Load(folder + kFileName);
    return &list;
}

void vqNewsReadList::Load(const std::string& path) {
    m_path = path;
    m_ids.clear();
    m_read.clear();
    if (!vq_file_exists(path.c_str())) {
        Save();
        return;
    }
    const int64_t size = vq_file_size(path.c_str());
    // An empty file counts as an empty list and is not kept as a bad one.
    if (size == 0)
        return;
    int64_t read = 0;
    // A negative or too large size skips the reading and leaves text null, which then takes the
    // same way as text that does not parse. The buffer is released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> text(
        size >= 0 && size <= kLargestFileBytes ? vq_read_file(path.c_str(), &read, 0, 1, 0, kLargestFileBytes)
                                               : nullptr,
        &std::free);
    vqJson document;
    if (!text || !document.parse(text.get())) {
        // The copy has to come before Save, which overwrites the unreadable file with an empty
        // list.
        vq_copy_file(path.c_str(), (path + ".bad").c_str());
        Save();
        return;
    }
    if (std::vector<vqJsonNode*>* ids = document.getArray(kMember))
        for (vqJsonNode* node : *ids)
            if (node->kind == vqJsonNode::kString && node->text && *node->text &&
                m_read.insert(node->text).second)
                m_ids.emplace_back(node->text);
    // Trims in memory only; the shorter list reaches the file with the next Save.
    ForgetOldest();
}

bool vqNewsReadList::isRead(const std::string& id) const {
    return !id.empty() && m_read.count(id) != 0;
}

void vqNewsReadList::markRead(const std::string& id) {
    // The insert is also the test for a known id, which neither moves to the newest place nor
    // causes a write.
    if (id.empty() || !m_read.insert(id).second)
        return;
    m_ids.push_back(id);
    ForgetOldest();
    Save();
}

void vqNewsReadList::ForgetOldest() {
    if (m_ids.size() <= kLargestIds)
        return;
    const auto oldest = m_ids.begin() + static_cast<std::ptrdiff_t>(m_ids.size() - kLargestIds);
    // The set is cleared first because the loop reads the ids from m_ids. With three ids over the
    // limit, the first three leave both containers.
    for (auto it = m_ids.begin(); it != oldest; ++it)
        m_read.erase(*it);
    m_ids.erase(m_ids.begin(), oldest);
}

bool vqNewsReadList::Save() const {
    if (m_path.empty())
        return false;
    vqJson document;
    document.setEmptyArray(kMember);
    std::vector<const char*> ids;
    ids.reserve(m_ids.size());
    for (const std::string& id : m_ids)
        ids.push_back(id.c_str());
    // An empty list keeps the empty array, so the member is there in either case. Otherwise the
    // array is replaced by one of texts, whose pointers stay valid because m_ids is not changed
    // meanwhile.
    if (!ids.empty()) {
        document.remove(kMember, true);
        document.addStringVector(kMember, &ids);
    }
    std::string text;
    document.toString(&text);
    return vq_write_private_file(m_path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}
