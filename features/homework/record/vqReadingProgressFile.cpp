/*
 * Reads and writes one homework's entry in a JSON file that groups the entries under "weike". Read
 * accepts an entry only when its three members have the right kinds. Write loads the whole
 * document, changes one entry and writes everything back, so the other entries survive. An object
 * holds nothing but the path, and each call opens the file anew.
 */
#include "features/homework/record/vqReadingProgressFile.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cstdint>

namespace {

constexpr const char* kWeike = "weike";

bool ReadInt(vqJson* entry, const char* key, int* out) {
    const vqJsonNode* node = entry->findNode(key, false);
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return false;
    *out = static_cast<int>(node->getNumberAsInt64());
    return true;
}

// Takes integers too, so a progress stored as 50 reads as 50.0 just as 50.0 does.
bool ReadNumber(vqJson* entry, const char* key, double* out) {
    const vqJsonNode* node = entry->findNode(key, false);
    const bool number = node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                                 node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble);
    if (!number)
        return false;
    *out = node->getNumberAsDouble();
    return true;
}

// The object member of parent, made when absent; a member of another kind is replaced.
vqJson* ObjectMember(vqJson* parent, const char* key) {
    const vqJsonNode* node = parent->findNode(key, false);
    if (node && node->kind != vqJsonNode::kObject)
        parent->remove(key, true);
    return parent->getObject(key, true);
}

}  // namespace

std::string vqReadingProgressFile::PathForUser() {
    // Without a folder the path stays empty, which both Read and Write refuse.
    const std::string folder = vqApp::GetUserShareDir();
    return folder.empty() ? std::string() : folder + "/hwnotice.json";
}

bool vqReadingProgressFile::Read(const std::string& homeworkId, Entry* out) const {
    vqJson file;
    if (path_.empty() || !file.loadFromFile(path_.c_str()))
        return false;
    vqJson* weike = file.getObject(kWeike, false);
    vqJson* entry = weike ? weike->getObject(homeworkId.c_str(), false) : nullptr;
    // Filled locally first, so a failure on a later member leaves the caller's entry untouched.
    Entry read;
    if (!entry || !ReadInt(entry, "class_id", &read.classId) || !ReadInt(entry, "user_id", &read.userId) ||
        !ReadNumber(entry, "progress", &read.progress))
        return false;
    *out = read;
    return true;
}

bool vqReadingProgressFile::Write(const std::string& homeworkId, const Entry& entry) const {
    if (path_.empty() || homeworkId.empty())
        return false;
    vqJson file;
    // An absent or unparsable file starts over as an empty document instead of failing the write.
    if (!file.loadFromFile(path_.c_str()))
        file.clear(true);
    vqJson* kept = ObjectMember(ObjectMember(&file, kWeike), homeworkId.c_str());
    kept->setInt("class_id", entry.classId);
    kept->setInt("user_id", entry.userId);
    kept->setDouble("progress", entry.progress);
    std::string text;
    if (!file.toString(&text))
        return false;
    // The folder has to exist before the file can be created in it; success is judged by the write
    // alone.
    vq_make_parent_dirs(path_.c_str());
    return vq_write_private_file(path_.c_str(), text.data(), static_cast<int64_t>(text.size()));
}
