/*
 * Loads and stores the draft list as one versioned JSON object. A read that meets a file it cannot
 * use sets a flag, and the next write acts on that flag by moving the file to the backup name
 * first. The flag lives in the object, so the same object has to read before it writes.
 */
#include "features/notices/officialdoc/vqOfficialDocDraftFile.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"

namespace {

constexpr int kVersion = 1;

}  // namespace

bool vqOfficialDocDraftFile::read(vqOfficialDocList* drafts) {
    drafts->clear();
    keepAside_ = false;
    if (path_.empty() || !vq_file_exists(path_.c_str()))
        return true;
    vqJson file;
    const bool parsed = file.loadFromFile(path_.c_str());
    const vqJsonNode* version = parsed ? file.findNode("ver", false) : nullptr;
    const bool whole = version && (version->kind == vqJsonNode::kInt || version->kind == vqJsonNode::kInt64);
    if (!whole || version->getNumberAsInt64() != kVersion) {
        keepAside_ = true;
        return !parsed;
    }
    const vqJsonNode* list = file.findNode("list", false);
    if (!list || list->kind != vqJsonNode::kArray || !list->elements)
        return true;
    for (const vqJsonNode* element : *list->elements) {
        // Entries that are not objects are skipped; the rest keep their file order.
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!item)
            continue;
        auto draft = std::make_shared<vqOfficialDocInfo>();
        draft->listKind = vqOfficialDocInfo::kDraft;
        draft->fromDraftJson(*item);
        drafts->push_back(std::move(draft));
    }
    return true;
}

bool vqOfficialDocDraftFile::write(const vqOfficialDocList& drafts) {
    if (path_.empty())
        return false;
    if (keepAside_) {
        const std::string backup = path_ + kBackupSuffix;
        // An older backup is removed first, so one set-aside file is kept at a time. If the rename
        // fails nothing is written and the flag stays set, so the next write tries again.
        vq_remove(backup.c_str());
        if (!vq_rename(path_.c_str(), backup.c_str()))
            return false;
        keepAside_ = false;
    }
    vqJson file;
    file.setInt("ver", kVersion);
    file.setEmptyArray("list");
    for (const std::shared_ptr<vqOfficialDocInfo>& draft : drafts) {
        auto* item = new vqJson();
        draft->toDraftJson(*item);
        file.appendObjectToArray("list", item, true);
    }
    std::string text;
    file.toString(&text);
    vq_make_parent_dirs(path_.c_str());
    return vq_write_private_file(path_.c_str(), text.data(), static_cast<int64_t>(text.size()));
}
