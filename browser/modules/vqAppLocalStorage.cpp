/*
 * Keeps each app's values by rebuilding its whole JSON file on a save. Save loads the old object
 * through Read, copies the other members across as text, appends the new one and hands the result
 * to an atomic write. Load goes through the same Read and picks out one member. Nothing is cached
 * between calls, so each call starts from the file on disk.
 */
#include "browser/modules/vqAppLocalStorage.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "os/AtomicFile.h"
#include "runtime/vqAppFolderServices.h"

#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr mode_t kUserOnly = 0600;

}  // namespace

vqAppLocalStorage vqAppLocalStorage::ForSignedInUser() {
    std::string folder = GetAppFolderServices().GetUserDataDir();
    // PathOf joins folder and file name as they stand, so the slash is added here. An empty folder
    // stays empty, which Save and Load refuse; with a slash it would name the root directory.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return vqAppLocalStorage(folder);
}

std::string vqAppLocalStorage::PathOf(uint32_t appId) const {
    return m_strFolder + "local_" + std::to_string(appId) + ".json";
}

// A file larger than any this class writes is not read at all: it cannot be ours.
bool vqAppLocalStorage::Read(const std::string& path, vqJson* object) const {
    const int64_t size = vq_file_size(path.c_str());
    // The limit matches Save's: exactly kMaxFileBytes passes in both places.
    if (size <= 0 || static_cast<uint64_t>(size) > kMaxFileBytes)
        return false;
    int64_t length = 0;
    char* text = vq_read_file(path.c_str(), &length, 0, 1, 0, 0);
    if (!text)
        return false;
    const char* start = text;
    while (*start == ' ' || *start == '\t' || *start == '\r' || *start == '\n')
        ++start;
    const bool parsed = *start == '{' && object->parse(start);
    std::free(text);
    return parsed;
}

vqAppLocalStorage::Saved vqAppLocalStorage::Save(uint32_t appId, const std::string& key,
                                                 const std::string& value) const {
    if (m_strFolder.empty())
        return Saved::Failed;
    const std::string path = PathOf(appId);
    vqJson stored;
    const bool readable = Read(path, &stored);
    // The rename replaces an earlier ".bad" file, and its failure does not stop the save.
    if (!readable && vq_file_exists(path.c_str())) {
        std::error_code ignored;
        std::filesystem::rename(path, path + ".bad", ignored);
    }
    std::string text = "{";
    for (int index = 0; readable; ++index) {
        const vqJsonNode* node = stored.getNodeAt(index);
        if (!node)
            break;
        const std::string member = node->toString();
        // Names are compared without regard to case: saving "b" as 3 over {"a":1,"B":2} drops "B"
        // and gives {"a":1,"b":3}.
        if (member.empty() || strcasecmp(node->key ? node->key : "", key.c_str()) == 0)
            continue;
        if (text.size() > 1)
            text += ',';
        vqJsonNode::appendQuotedText(&text, node->key ? node->key : "");
        text += ':' + member;
    }
    if (!value.empty()) {
        if (text.size() > 1)
            text += ',';
        vqJsonNode::appendQuotedText(&text, key.c_str());
        // The value goes in unquoted, so it must be complete JSON text.
        text += ':' + value;
    }
    text += '}';
    if (text.size() > kMaxFileBytes)
        return Saved::TooLarge;
    vq_make_dirs(m_strFolder.c_str());
    return os::AtomicFile::write(path, text, kUserOnly, os::AtomicFile::Replace::Always, nullptr) ==
                   os::AtomicFile::Result::Written
               ? Saved::Yes
               : Saved::Failed;
}

bool vqAppLocalStorage::Load(uint32_t appId, const std::string& key, std::string* value) const {
    vqJson stored;
    if (m_strFolder.empty() || !Read(PathOf(appId), &stored))
        return false;
    const vqJsonNode* node = stored.findNode(key.c_str(), false);
    *value = node ? node->toString() : std::string();
    return true;
}
