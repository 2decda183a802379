#pragma once

#include <string>

namespace vqtest {

// The data folder of the tests' own application object (vqtest::TestAppBase).
inline constexpr const char* kTestAppDataFolder = "vqtest";

// The share settings document of an application data folder, relative to a TempHome's root: pass it to
// TempHome::writeFile, or join it to root() for the full path.
inline std::string ShareSettingsPath(const std::string& dataFolder = kTestAppDataFolder) {
    return "quillan/" + dataFolder + "/share/ShareSettings.json";
}

}  // namespace vqtest
