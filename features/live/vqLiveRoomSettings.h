#pragma once

#include <string>

namespace vqLiveVideoV2 {

// Whether bullet comments fly over the room's video in the window and in full screen, kept in
// "livebarragesetting.json" of the user's share folder. A file that is missing or does not parse gives the
// defaults (window off, full screen on); members the room does not know are kept.
class vqLiveRoomSettings {
public:
    static constexpr const char* kFileName = "livebarragesetting.json";

    // The file of the logged-in user.
    static std::string DefaultPath();

    void load(const std::string& path);
    // Written through a temporary file; false when it could not be written (the flags in memory stay).
    bool save() const;

    bool showBarrage = false;
    bool showFullScreenBarrage = true;

private:
    std::string m_path;
    std::string m_others;
};

}  // namespace vqLiveVideoV2
