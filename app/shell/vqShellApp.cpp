#include "app/public/vqShellApp.h"

#include "app/AppDelegateBase.h"
#include "app/shell/vqAppDownloads.h"
#include "runtime/vqTextTables.h"

namespace vqApp {

vqShellApp* GetShellApp() {
    return dynamic_cast<vqShellApp*>(GetAppDelegateBase());
}

std::string GetAppDownloadPath(const std::string& target) {
    return vqAppDownloads::LocalPathOf(target);
}

std::string GetAppDownloadName(const std::string& target) {
    const std::string path = target.substr(0, target.find_first_of("?#"));
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A bare host ("https://host") has no file name.
    return path.find("://") != std::string::npos && slash != std::string::npos && slash < path.find("://") + 3
               ? std::string()
               : name;
}

std::string DownloadSavedText(const std::string& target) {
    const std::string name = GetAppDownloadName(target);
    if (name.empty())
        return GetMsgString("@msg_download_kept", "");
    std::string text;
    FormatMsgString(&text, "@msg_download_saved", name.c_str());
    return text;
}

}  // namespace vqApp
