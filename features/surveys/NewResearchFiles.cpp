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

bool NewResearchFiles::Load(const std::string& path, vqJson* json) {
    json->clear(true);
    if (path.empty() || !vq_file_exists(path.c_str()))
        return false;
    const int64_t size = vq_file_size(path.c_str());
    if (size < 0 || size > kMaxBytes) {
        cocos2d::CCLog("surveys: %s is too large to read", path.c_str());
        return false;
    }
    int64_t read = 0;
    char* data = vq_read_file(path.c_str(), &read, 0, 1, 0, size);
    if (!data)
        return false;
    const bool parsed = json->parse(data);
    std::free(data);
    if (!parsed)
        cocos2d::CCLog("surveys: %s does not parse; it counts as empty", path.c_str());
    return parsed;
}

bool NewResearchFiles::Save(const std::string& path, const vqJson& json) {
    if (path.empty())
        return false;
    std::string text;
    if (!json.toString(&text))
        text = "{}";
    return vq_write_private_file(path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}
