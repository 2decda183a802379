/*
 * Reads and writes the draft list as one JSON text and carries along the members that the writing
 * screen does not know. load parses the file, hands out copies of the drafts and remembers each
 * entry's text by its id. save writes the given drafts and uses Merge to fill in what the
 * remembered text has beyond them. Load before saving, as only entries from the latest load can be
 * completed this way.
 */
#include "features/live/vqLiveDraftFile.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/live/vqLiveJsonReads.h"

#include <string>
#include <vector>

namespace vqLiveVideoV2 {
namespace {

// Merging stops this deep; deeper members are kept as the save wrote them.
constexpr int kMaxMergeDepth = 32;

void Merge(vqJson* into, vqJson* from, int depth);

// Elements are paired by position, which makes sense only for equal lengths; otherwise the array
// of `into` stays as it is. Pairs that are not both objects also keep the value of `into`.
void MergeArrays(std::vector<vqJsonNode*>* into, std::vector<vqJsonNode*>* from, int depth) {
    if (!into || !from || into->size() != from->size())
        return;
    for (size_t i = 0; i < into->size(); ++i) {
        vqJsonNode* mine = (*into)[i];
        vqJsonNode* theirs = (*from)[i];
        if (mine && theirs && mine->kind == vqJsonNode::kObject && theirs->kind == vqJsonNode::kObject)
            Merge(mine->getObject(), theirs->getObject(), depth);
    }
}

// Members of `from` that `into` lacks move over; `from` is a copy read for this and may be taken apart.
void Merge(vqJson* into, vqJson* from, int depth) {
    if (!into || !from || depth > kMaxMergeDepth)
        return;
    // The index moves on only past members that stay. Once one is taken out, the next has slid
    // into its place.
    for (int index = 0; vqJsonNode* member = from->getNodeAt(index);) {
        vqJsonNode* mine = into->findNode(member->key, false);
        if (!mine) {
            // The node is handed to `into` right after, so the removal must not delete it.
            from->removeAt(index, false);
            into->putNode(member);
            continue;
        }
        // For plain values, or when the kinds differ, the value of `into` wins.
        if (mine->kind == vqJsonNode::kObject && member->kind == vqJsonNode::kObject)
            Merge(mine->getObject(), member->getObject(), depth + 1);
        else if (mine->kind == vqJsonNode::kArray && member->kind == vqJsonNode::kArray)
            MergeArrays(mine->getArray(), member->getArray(), depth + 1);
        ++index;
    }
}

}  // namespace

// {"a":1} merged with {"a":2,"b":3} gives {"a":1,"b":3}.
std::string MergeMissingMembers(const std::string& into, const std::string& from) {
    vqJson mine;
    vqJson theirs;
    if (!mine.parse(into.c_str()) || !theirs.parse(from.c_str()))
        return into;
    Merge(&mine, &theirs, 0);
    std::string merged;
    return mine.toString(&merged) ? merged : into;
}

std::string vqLiveDraftFile::DefaultPath() {
    const std::string folder = vqApp::GetUserShareDir();
    if (folder.empty())
        return "";
    return folder + (folder.back() == '/' ? "" : "/") + kFileName;
}

// Moves the unreadable file aside, so that the next save does not write over it.
void vqLiveDraftFile::keepBroken() const {
    const std::string broken = m_path + ".bad";
    vq_rename(m_path.c_str(), broken.c_str());
}

std::vector<std::unique_ptr<vqJson>> vqLiveDraftFile::load(bool* otherVersion) {
    std::vector<std::unique_ptr<vqJson>> drafts;
    if (otherVersion)
        *otherVersion = false;
    // Entries of an earlier load are forgotten even when this one finds no file.
    m_read.clear();
    if (m_path.empty() || !vq_file_exists(m_path.c_str()))
        return drafts;
    if (vq_file_size(m_path.c_str()) > kMaxBytes) {
        keepBroken();
        return drafts;
    }
    int64_t size = 0;
    char* data = vq_read_file(m_path.c_str(), &size, 0, 1, 0, kMaxBytes);
    vqJson file;
    const bool parsed = data && file.parse(data);
    std::free(data);
    if (!parsed) {
        keepBroken();
        return drafts;
    }
    // A file of another version stays where it is. save does not check for it, so the caller has
    // to decide by otherVersion whether to write.
    if (file.getInt("ver", 0) != kVersion) {
        if (otherVersion)
            *otherVersion = true;
        return drafts;
    }
    for (vqJson* entry : LiveObjects(&file, "list")) {
        entry->toString(&m_read[LiveString(entry, "id")]);
        // The entries belong to `file`, which ends with this function, so the caller gets clones.
        drafts.emplace_back(entry->clone());
    }
    return drafts;
}

bool vqLiveDraftFile::save(const std::vector<const vqJson*>& drafts) {
    if (m_path.empty())
        return false;
    // Without drafts the file holds only its version.
    std::string text = "{\"ver\":" + std::to_string(kVersion) + (drafts.empty() ? "" : ",\"list\":[");
    bool first = true;
    for (const vqJson* draft : drafts) {
        std::string entry;
        draft->toString(&entry);
        // A draft that was not in the file is written as it is. For one that was, a member left
        // out comes back from the old text; to clear it, write it with an empty value.
        auto read = m_read.find(LiveString(const_cast<vqJson*>(draft), "id"));
        if (read != m_read.end())
            entry = MergeMissingMembers(entry, read->second);
        text += (first ? "" : ",") + entry;
        first = false;
    }
    text += drafts.empty() ? "}" : "]}";
    vq_make_parent_dirs(m_path.c_str());
    return vq_write_private_file(m_path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

// Values other than 1 and 2 count as missing. A draft with "app_id" alone gives 1; with "end_t" as
// well, or with neither, it gives 2.
int LiveDraftDesign(vqJson* draft) {
    const int design = draft->getInt(kLiveDraftDesignKey, 0);
    if (design == 1 || design == 2)
        return design;
    const bool firstForm = draft->findNode("app_id", false) && !draft->findNode("end_t", false);
    return firstForm ? 1 : 2;
}

}  // namespace vqLiveVideoV2
