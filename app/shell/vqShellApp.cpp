#include "app/public/vqShellApp.h"

#include "app/AppDelegateBase.h"
#include "app/shell/vqAppDownloads.h"

namespace vqApp {

vqShellApp* GetShellApp() {
    return dynamic_cast<vqShellApp*>(GetAppDelegateBase());
}

std::string GetAppDownloadPath(const std::string& target) {
    return vqAppDownloads::LocalPathOf(target);
}

}  // namespace vqApp
