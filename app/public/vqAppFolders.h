#pragma once

// The application's face for features, the data folders. Every header of the face offers free functions
// of namespace vqApp under the names the application object has; without that object (before it is built
// and after it is gone) they answer null, empty, false or 0 and do nothing. Copies of picked files in the
// download folder are made with app/public/vqDownloadDirCopies.h.

#include <string>

namespace vqApp {

// Empty before the folder manager exists.
std::string GetRootDir();
std::string GetShareDir();
std::string GetUserShareDir();
std::string GetUserTmpDir();
// The signed-in login's own folder.
std::string GetLoginUserDir();
std::string GetDownloadDir();
// A unique file name in the login's temporary folder; any thread.
std::string MakeTempFileName(const char* extension);
// The name is free again once its file is gone.
void ReleaseTempFileName(const std::string& path);

}  // namespace vqApp
