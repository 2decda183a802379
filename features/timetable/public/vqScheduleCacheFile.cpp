/*
 * Keeps a JSON document on disk by loading it whole, setting a member and saving it again. The
 * writers ignore what Load returns: after a failed load the document is an empty object, and the
 * new member becomes its first. ReadCurrentIndex does look at the result, since it then has
 * nothing to read.
 */
#include "features/timetable/public/vqScheduleCacheFile.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"

#include <utility>

vqScheduleCacheFile::vqScheduleCacheFile() {
    const std::string folder = vqApp::GetUserShareDir();
    if (!folder.empty())
        m_path = folder + kFileName;
}

vqScheduleCacheFile::vqScheduleCacheFile(std::string path) : m_path(std::move(path)) {}

// The separator keeps pairs apart: class 1 with user 23 gives "1_23", class 12 with user 3 gives
// "12_3".
std::string vqScheduleCacheFile::ReplyKey(int classId, int userId) {
    return std::to_string(classId) + "_" + std::to_string(userId);
}

bool vqScheduleCacheFile::Load(vqJson* out) const {
    out->clear(true);
    if (m_path.empty() || !vq_file_exists(m_path.c_str()))
        return false;
    const long long size = vq_file_size(m_path.c_str());
    // A top-level array or value reads as one member without a key.
    if (size >= 0 && size <= kMaxFileBytes && out->loadFromFile(m_path.c_str()) && !out->findNode("", false))
        return true;
    // Kept for a look at what broke it; the cache itself starts over.
    out->clear(true);
    // Once the file is moved away, the next Load stops at the existence check instead of parsing
    // the same content again.
    vq_rename(m_path.c_str(), (m_path + ".bad").c_str());
    return false;
}

bool vqScheduleCacheFile::Save(vqJson& document) const {
    if (m_path.empty())
        return false;
    vq_make_parent_dirs(m_path.c_str());
    return document.saveToFile(m_path.c_str());
}

bool vqScheduleCacheFile::StoreMember(const std::string& key, const vqJson& value) const {
    vqJson document;
    Load(&document);
    document.setObject(key.c_str(), value.clone(), true);
    return Save(document);
}

bool vqScheduleCacheFile::StoreReply(int classId, int userId, const vqJson& reply) const {
    // The reply is const, so the two members are removed from a copy.
    vqJson* kept = reply.clone();
    kept->remove("result", true);
    kept->remove("msg", true);
    vqJson document;
    Load(&document);
    document.setObject(ReplyKey(classId, userId).c_str(), kept, true);
    return Save(document);
}

int vqScheduleCacheFile::ReadCurrentIndex() const {
    vqJson document;
    if (!Load(&document))
        return -1;
    const vqJsonNode* node = document.findNode(kCurrentKey, false);
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return -1;
    // The range is checked in 64 bits before narrowing: 2147483648 gives -1 instead of wrapping to
    // a negative int.
    const int64_t index = node->value.i64;
    return index >= 0 && index <= 0x7fffffff ? static_cast<int>(index) : -1;
}

bool vqScheduleCacheFile::WriteCurrentIndex(int index) const {
    vqJson document;
    Load(&document);
    document.setInt(kCurrentKey, index);
    return Save(document);
}
