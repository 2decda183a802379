#include "app/public/vqAppFolders.h"

#include "app/AppDelegateBase.h"

namespace vqApp {
namespace {

std::string FolderOf(std::string (AppDelegateBase::*folder)() const) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? (app->*folder)() : std::string();
}

}  // namespace

std::string GetRootDir() {
    return FolderOf(&AppDelegateBase::GetRootDir);
}

std::string GetShareDir() {
    return FolderOf(&AppDelegateBase::GetShareDir);
}

std::string GetUserShareDir() {
    return FolderOf(&AppDelegateBase::GetUserShareDir);
}

std::string GetUserTmpDir() {
    return FolderOf(&AppDelegateBase::GetUserTmpDir);
}

std::string GetDownloadDir() {
    return FolderOf(&AppDelegateBase::GetDownloadDir);
}

std::string MakeTempFileName(const char* extension) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->MakeTempFileName(extension) : std::string();
}

}  // namespace vqApp
