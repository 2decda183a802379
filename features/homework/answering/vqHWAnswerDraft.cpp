/*
 * Stores drafts by rewriting one JSON file: Write and Remove load the whole object, change the
 * member of their key and save everything back, while Read only copies items out. Load and Save
 * share the path given at construction, and an empty path turns storing and reading off. Items are
 * cloned on the way in and out, so neither side holds pointers into the other's JSON.
 */
#include "features/homework/answering/vqHWAnswerDraft.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSession.h"
#include "features/homework/answering/vqTopicProgressFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cstdint>
#include <vector>

namespace {

constexpr const char* kList = "list";

// The object elements of the content's list; the others are no content item.
std::vector<vqJson*> Items(vqJson* content) {
    std::vector<vqJson*> items;
    std::vector<vqJsonNode*>* list = content ? content->getArray(kList) : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJsonNode* node = (*list)[i];
        if (node && node->kind == vqJsonNode::kObject)
            items.push_back(node->getObject());
    }
    return items;
}

}  // namespace

std::string vqHWAnswerDraft::PathForUser() {
    const std::string folder = vqApp::GetUserShareDir();
    if (folder.empty())
        return std::string();
    return folder + (folder.back() == '/' ? "" : "/") + "hwanswers.json";
}

std::string vqHWAnswerDraft::SectionKey(const std::string& homeworkId, const std::string& sectionId,
                                        int pupilUid) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return vqTopicProgressFile::KeyFor(homeworkId, pupilUid, user ? user->m_nUserID : 0) + ":" + sectionId;
}

bool vqHWAnswerDraft::Load(vqJson* file) const {
    const int64_t size = vq_file_size(path_.c_str());
    // The size is checked before parsing, so a file above 8 MiB is not read into memory.
    if (size <= 0 || size > kMaxFileBytes || !file->loadFromFile(path_.c_str())) {
        // Cleared so that Write, which ignores the result, starts from an empty object whatever
        // the failed load left.
        file->clear(true);
        return false;
    }
    return true;
}

bool vqHWAnswerDraft::Save(vqJson* file) const {
    // An object without members writes nothing.
    std::string text;
    if (!file->toString(&text) || text.empty())
        text = "{}";
    vq_make_parent_dirs(path_.c_str());
    return vq_write_private_file(path_.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

bool vqHWAnswerDraft::Write(const std::string& key, vqJson* content) const {
    const std::vector<vqJson*> items = Items(content);
    // Decided before the path check: an empty content without a path goes to Remove, which counts
    // that as success.
    if (items.empty())
        return Remove(key);
    if (path_.empty() || key.empty())
        return false;
    vqJson file;
    Load(&file);
    // Dropping the old entry whole leaves no other members of it beside the new list.
    file.remove(key.c_str(), true);
    vqJson* entry = file.getObject(key.c_str(), true);
    entry->setEmptyArray(kList);
    for (vqJson* item : items)
        entry->appendObjectToArray(kList, item->clone(), true);
    return Save(&file);
}

bool vqHWAnswerDraft::Read(const std::string& key, vqJson* out) const {
    vqJson file;
    if (path_.empty() || key.empty() || !Load(&file))
        return false;
    // The items point into file, which ends with this call, hence the clones.
    const std::vector<vqJson*> items = Items(file.getObject(key.c_str(), false));
    for (vqJson* item : items)
        out->appendObjectToArray(kList, item->clone(), true);
    return !items.empty();
}

bool vqHWAnswerDraft::Remove(const std::string& key) const {
    vqJson file;
    // Nothing to delete means no write, so the file is not created just to remove a key.
    if (path_.empty() || !Load(&file) || !file.getObject(key.c_str(), false))
        return true;
    file.remove(key.c_str(), true);
    return Save(&file);
}
