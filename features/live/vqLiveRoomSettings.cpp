/*
 * Loads and saves the two bullet comment switches in a JSON file. load() remembers the path and
 * the whole document, and save() writes the switches back into that document, so keys it does not
 * know survive. save() therefore needs an earlier load() with a path.
 */
#include "features/live/vqLiveRoomSettings.h"

#include "app/public/vqAppFolders.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"

#include <cstdlib>

namespace vqLiveVideoV2 {
namespace {

constexpr const char* kWindowKey = "IsShowBarrage";
constexpr const char* kFullScreenKey = "IsShowFullScreenBarrage";
// A settings file larger than this is not ours.
constexpr int64_t kMaxFileBytes = 64 * 1024;

}  // namespace

std::string vqLiveRoomSettings::DefaultPath() {
    std::string folder = vqApp::GetUserShareDir();
    if (folder.empty())
        return "";
    if (folder.back() != '/')
        folder += '/';
    return folder + kFileName;
}

void vqLiveRoomSettings::load(const std::string& path) {
    m_path = path;
    m_others.clear();
    // Defaults are set before reading, so a missing, oversized or broken file leaves them in
    // force.
    showBarrage = false;
    showFullScreenBarrage = true;
    int64_t size = 0;
    // One byte more than the limit is requested, so that a larger file fails the size check
    // instead of passing as a cut one.
    char* text = path.empty() ? nullptr : vq_read_file(path.c_str(), &size, 0, 1, 0, kMaxFileBytes + 1);
    vqJson document;
    const bool parsed = text && size <= kMaxFileBytes && document.parse(text);
    std::free(text);
    if (!parsed)
        return;
    showBarrage = document.getBool(kWindowKey, false);
    showFullScreenBarrage = document.getBool(kFullScreenKey, true);
    document.toString(&m_others);
}

bool vqLiveRoomSettings::save() const {
    if (m_path.empty())
        return false;
    vqJson document;
    if (!m_others.empty())
        document.parse(m_others.c_str());
    document.setBool(kWindowKey, showBarrage);
    document.setBool(kFullScreenKey, showFullScreenBarrage);
    std::string text;
    document.toString(&text);
    return vq_write_file(m_path.c_str(), text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace vqLiveVideoV2
