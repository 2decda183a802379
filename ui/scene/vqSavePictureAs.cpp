#include "ui/scene/vqSavePictureAs.h"

#include "engine/core/CCImage.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqDialogServices.h"

#include <filesystem>
#include <system_error>

namespace {

bool writeJpeg(cocos2d::CCImage* picture, const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::filesystem::remove(path, error);
    if (!picture->saveToFile(path.c_str(), true))
        return false;
    return std::filesystem::file_size(path, error) > 0 && !error;
}

}  // namespace

void vqSavePictureAs(cocos2d::CCImage* picture, const std::string& fileName, const char* savedKey,
                     const char* failedKey) {
    vqDialogServices& dialogs = GetDialogServices();
    const std::string folder = GetAppFolderServices().GetUserTmpDir();
    const std::string path = (std::filesystem::path(folder) / fileName).string();
    if (!picture || folder.empty() || !writeJpeg(picture, path)) {
        dialogs.ShowMsgBox(failedKey, nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    std::string message;
    const int saved = GetPlatformInterface().SaveImageAs(path, &message);
    if (saved == 0)
        return;
    if (saved == -1 && !message.empty())
        dialogs.ShowMsgBox(message.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
    else if (saved == -1)
        dialogs.ShowMsgBox(failedKey, nullptr, kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
    else
        dialogs.ShowMsgBox(savedKey, nullptr, kMsgBoxOk | kMsgBoxSuccessIcon, nullptr, nullptr);
}
