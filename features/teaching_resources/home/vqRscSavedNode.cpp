/*
 * Stores a path of five ids in one section of the user's settings and reads it back. Both
 * directions get their keys from KeyOf, which needs the ids above a level to name it, so Read and
 * Write walk from the course downwards and stop at the first gap. Write leaves a -1 at that gap,
 * which is where a later Read ends.
 */
#include "features/teaching_resources/home/vqRscSavedNode.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <cstdint>

namespace {

constexpr const char* kLevelWords[] = {"courseid", "version", "volume", "chapter", "section"};

// The key of a level: the ids of the levels above, then the level's word.
std::string KeyOf(int level, const vqRscSavedNode::Ids& ids) {
    if (level == 0)
        return kLevelWords[0];
    std::string key;
    for (int above = 0; above < level; ++above)
        key += std::to_string(ids[static_cast<size_t>(above)]) + ".";
    return key + kLevelWords[level];
}

// Only a positive whole number is an id; anything else is no node.
int IdOf(vqJson* section, const std::string& key) {
    vqJsonNode* node = section->findNode(key.c_str(), false);
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64))
        return -1;
    const int64_t id = node->getNumberAsInt64();
    // The range test comes before the cast, so 0, a negative number or one above INT32_MAX turns
    // into -1 instead of a cut-off id.
    return id > 0 && id <= INT32_MAX ? static_cast<int>(id) : -1;
}

}  // namespace

vqRscSavedNode::Ids vqRscSavedNode::Read(const std::string& section) {
    Ids ids;
    ids.fill(-1);
    vqJson* settings = section.empty() ? nullptr : vqApp::GetUserSettings();
    vqJson* saved = settings ? settings->getObject(section.c_str(), false) : nullptr;
    // ids is both the result and the source of the next key: a level must be stored before the key
    // of the level below is built.
    for (int level = 0; saved && level < kLevels; ++level) {
        const int id = IdOf(saved, KeyOf(level, ids));
        if (id < 0)
            break;
        ids[static_cast<size_t>(level)] = id;
    }
    return ids;
}

bool vqRscSavedNode::Write(const std::string& section, const Ids& ids) {
    vqJson* settings = section.empty() ? nullptr : vqApp::GetUserSettings();
    if (!settings)
        return false;
    // For {12, 3, -1, -1, -1} this writes courseid 12, 12.version 3 and 12.3.volume -1, then
    // stops. The -1 overwrites a volume saved earlier; keys below that volume stay in the
    // settings, but Read no longer reaches them.
    for (int level = 0; level < kLevels && (level == 0 || ids[static_cast<size_t>(level - 1)] != -1); ++level)
        settings->setChildInt(section.c_str(), KeyOf(level, ids).c_str(), ids[static_cast<size_t>(level)]);
    return vqApp::SaveUserSettings();
}
