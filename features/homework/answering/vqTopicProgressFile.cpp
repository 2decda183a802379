/*
 * Keeps answer entries by key in one JSON file, loading it afresh in each Read, Write or Remove
 * and holding nothing but the path between calls. A change touches a single entry, then Save
 * writes the whole document back. An empty path from PathForUser makes Read and Write return
 * false, while Remove returns true without writing.
 */
#include "features/homework/answering/vqTopicProgressFile.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cstdint>
#include <memory>

namespace {

constexpr int kNotKnown = 2;

bool IsInt(const vqJsonNode* node) {
    return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64);
}

// The kind is checked before converting, so a missing member or one stored as a string gives the
// fallback.
int IntOr(vqJson* object, const char* key, int fallback) {
    const vqJsonNode* node = object->findNode(key, false);
    return IsInt(node) ? static_cast<int>(node->getNumberAsInt64()) : fallback;
}

std::string StringOr(vqJson* object, const char* key) {
    const vqJsonNode* node = object->findNode(key, false);
    return node && node->kind == vqJsonNode::kString ? std::string(object->getString(key, ""))
                                                     : std::string();
}

// Any state but "not answered" and "not known" counts as answered.
int NormalState(int state) {
    // For example 0 and 2 stay as they are, while 1, 7 and -1 all become 1.
    return state == 0 || state == kNotKnown ? state : 1;
}

bool Save(vqJson& file, const std::string& path) {
    std::string text;
    if (!file.toString(&text))
        text = "{}";
    vq_make_parent_dirs(path.c_str());
    return vq_write_private_file(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace

std::string vqTopicProgressFile::PathForUser() {
    const std::string folder = vqApp::GetUserShareDir();
    return folder.empty() ? std::string() : folder + "/topic.json";
}

std::string vqTopicProgressFile::KeyFor(const std::string& homeworkId, int studentUid, int signedInUid) {
    // With user 4 signed in, homework "55" gives "55" for pupil 0 or 4 and "55_9" for pupil 9.
    if (studentUid == 0 || studentUid == signedInUid)
        return homeworkId;
    return homeworkId + "_" + std::to_string(studentUid);
}

bool vqTopicProgressFile::Read(const std::string& key, int itemCount, Progress* out) const {
    vqJson file;
    if (path_.empty() || key.empty() || !file.loadFromFile(path_.c_str()))
        return false;
    vqJson* entry = file.getObject(key.c_str(), false);
    if (!entry)
        return false;
    std::vector<vqJsonNode*>* topics = entry->getArray("topics");
    // Topics are matched to items by position, so 5 stored topics cannot be laid over 6 items.
    if (!topics || static_cast<int>(topics->size()) != itemCount) {
        file.remove(key.c_str(), true);
        Save(file, path_);
        return false;
    }
    Progress read;
    read.index = IntOr(entry, "index", 0);
    // With 5 items the valid indexes are 0 to 4; a stored 5 or -1 restarts at the first question.
    if (read.index < 0 || read.index >= itemCount)
        read.index = 0;
    for (vqJsonNode* node : *topics) {
        Topic topic;
        if (vqJson* element = node ? node->getObject() : nullptr) {
            topic.answer = StringOr(element, "answer");
            topic.state = NormalState(IntOr(element, "state", 0));
            topic.itemId = IntOr(element, "item_id", 0);
        }
        // An element that is not an object still adds a default topic, keeping later ones at their
        // positions.
        read.topics.push_back(std::move(topic));
    }
    *out = std::move(read);
    return true;
}

bool vqTopicProgressFile::Write(const std::string& key, const Progress& progress) const {
    if (path_.empty() || key.empty())
        return false;
    vqJson file;
    if (!file.loadFromFile(path_.c_str()))
        file.clear(true);
    // Removing the old entry first keeps its members from surviving in the new one.
    file.remove(key.c_str(), true);
    vqJson* entry = file.getObject(key.c_str(), true);
    entry->setInt("index", progress.index);
    entry->setEmptyArray("topics");
    for (const Topic& topic : progress.topics) {
        auto element = std::make_unique<vqJson>();
        element->setStdString("answer", topic.answer);
        element->setInt("state", topic.state);
        // Leaving out a 0 loses nothing, since Read falls back to 0 for an absent item_id.
        if (topic.itemId != 0)
            element->setInt("item_id", topic.itemId);
        entry->appendObjectToArray("topics", element.release(), true);
    }
    return Save(file, path_);
}

bool vqTopicProgressFile::Remove(const std::string& key) const {
    vqJson file;
    // No file or no entry already is the wanted result, so nothing is written.
    if (path_.empty() || !file.loadFromFile(path_.c_str()) || !file.getObject(key.c_str(), false))
        return true;
    file.remove(key.c_str(), true);
    return Save(file, path_);
}
