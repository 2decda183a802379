/*
 * Answers folder paths and temporary file names from the application object. Without one the
 * result is an empty string, so callers should test for that before appending a file name, or the
 * path would point somewhere else.
 */
#include "app/public/vqAppFolders.h"

#include "app/face/vqAppFace.h"

namespace vqApp {

std::string GetRootDir() {
    return AskApp([](AppDelegateBase& app) { return app.GetRootDir(); }, std::string());
}

std::string GetShareDir() {
    return AskApp([](AppDelegateBase& app) { return app.GetShareDir(); }, std::string());
}

std::string GetUserShareDir() {
    return AskApp([](AppDelegateBase& app) { return app.GetUserShareDir(); }, std::string());
}

std::string GetUserTmpDir() {
    return AskApp([](AppDelegateBase& app) { return app.GetUserTmpDir(); }, std::string());
}

std::string GetLoginUserDir() {
    return AskApp([](AppDelegateBase& app) { return app.GetLoginUserDir(); }, std::string());
}

std::string GetDownloadDir() {
    return AskApp([](AppDelegateBase& app) { return app.GetDownloadDir(); }, std::string());
}

std::string MakeTempFileName(const char* extension) {
    return AskApp([&](AppDelegateBase& app) { return app.MakeTempFileName(extension); }, std::string());
}

// Hands a name obtained from MakeTempFileName back to the application; without an application
// nothing happens.
void ReleaseTempFileName(const std::string& path) {
    TellApp([&](AppDelegateBase& app) { app.ReleaseTempFileName(path); });
}

}  // namespace vqApp
