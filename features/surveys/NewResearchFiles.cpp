/*
 * Keeps survey data as JSON text in files of the user's folder. PathOf gives an empty path when
 * there is no such folder, and both reading and saving answer false to it, so callers can pass the
 * path on unchecked. Load builds on ReadText, and Save writes the whole text anew.
 */
#include "features/surveys/NewResearchFiles.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"

#include <cstdlib>

std::string NewResearchFiles::PathOf(const char* name) {
    const std::string folder = vqApp::GetUserShareDir();
    return folder.empty() ? std::string() : folder + name;
}

bool NewResearchFiles::ReadText(const std::string& path, long long maxBytes, std::string* text) {
    text->clear();
    if (path.empty() || !vq_file_exists(path.c_str()))
        return false;
    const int64_t size = vq_file_size(path.c_str());
    if (size < 0 || size > maxBytes) {
        cocos2d::CCLog("surveys: %s is too large to read", path.c_str());
        return false;
    }
    // An empty file is a successful read with empty text; Load, which needs JSON, still answers
    // false for it.
    if (size == 0)
        return true;
    int64_t read = 0;
    char* data = vq_read_file(path.c_str(), &read, 0, 1, 0, size);
    if (!data)
        return false;
    text->assign(data, static_cast<size_t>(read));
    // The buffer returned by the read belongs to the caller and is freed once copied.
    std::free(data);
    return true;
}

bool NewResearchFiles::Load(const std::string& path, vqJson* json) {
    json->clear(true);
    std::string text;
    if (!ReadText(path, kMaxBytes, &text) || text.empty())
        return false;
    const bool parsed = json->parse(text.c_str());
    if (!parsed)
        cocos2d::CCLog("surveys: %s does not parse; it counts as empty", path.c_str());
    return parsed;
}

bool NewResearchFiles::Save(const std::string& path, const vqJson& json) {
    if (path.empty())
        return false;
    std::string text;
    // Without any text the file gets an empty object, which still parses.
    if (!json.toString(&text))
        text = "{}";
    return vq_write_private_file(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}
