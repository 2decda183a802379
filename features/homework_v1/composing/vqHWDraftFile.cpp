/*
 * Loads, saves and deletes the draft file of one path. Read hands out clones that the caller owns,
 * while WriteIfChanged and Remove share lastDraft, the text last written through this object. An
 * empty path turns all three into failures without touching the disk.
 */
#include "features/homework_v1/composing/vqHWDraftFile.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

std::string vqHWDraftFile::UserDraftPath() {
    const std::string folder = vqApp::GetUserTmpDir();
    return folder.empty() ? "" : (std::filesystem::path(folder) / "hwtmp.json").string();
}

std::optional<std::vector<std::unique_ptr<vqJson>>> vqHWDraftFile::Read() const {
    if (path.empty() || !vq_file_exists(path.c_str()))
        return std::nullopt;
    if (vq_file_size(path.c_str()) > kMaxBytes) {
        cocos2d::CCLog("homework draft: %s is larger than a draft can be; not read", path.c_str());
        return std::nullopt;
    }
    int64_t size = 0;
    char* text = vq_read_file(path.c_str(), &size, 0, 1, 0, kMaxBytes);
    vqJson draft;
    const bool parsed = text && draft.parse(text);
    // text may be null here, which free accepts.
    std::free(text);
    const std::vector<vqJsonNode*>* items = parsed ? draft.getArray("item_array") : nullptr;
    if (!items)
        return std::nullopt;
    std::vector<std::unique_ptr<vqJson>> read;
    for (const vqJsonNode* node : *items) {
        // The limit counts objects kept, so skipped elements do not use it up.
        if (read.size() == kMaxItems) {
            cocos2d::CCLog("homework draft: only the first %zu of %zu items are read", kMaxItems, items->size());
            break;
        }
        // Cloned because the nodes belong to the local draft, which ends with this call.
        if (node && node->kind == vqJsonNode::kObject && node->value.object)
            read.emplace_back(node->value.object->clone());
    }
    return read;
}

bool vqHWDraftFile::WriteIfChanged(const std::string& text) {
    if (path.empty() || text.empty() || text == lastDraft)
        return false;
    vq_make_parent_dirs(path.c_str());
    if (!vq_write_private_file(path.c_str(), text.data(), static_cast<int64_t>(text.size())))
        return false;
    // Remembered only after a successful write, so a failed one is tried again with the same text.
    lastDraft = text;
    return true;
}

bool vqHWDraftFile::Remove() {
    // Forgotten so that the same text can be written again after the file is gone; otherwise
    // WriteIfChanged would skip it.
    lastDraft.clear();
    return !path.empty() && std::remove(path.c_str()) == 0;
}
