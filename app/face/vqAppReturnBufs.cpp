#include "app/public/vqAppReturnBufs.h"

#include "app/AppDelegateBase.h"

namespace vqApp {

int RequestCameraPermission() {
    AppDelegateBase* app = GetAppDelegateBase();
    return app ? app->RequestCameraPermission() : 0;
}

}  // namespace vqApp
