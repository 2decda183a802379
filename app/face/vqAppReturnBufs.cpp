/*
 * Forwards a camera permission request, answering 0 when there is no application.
 */
#include "app/public/vqAppReturnBufs.h"

#include "app/face/vqAppFace.h"

namespace vqApp {

int RequestCameraPermission() {
    return AskApp([](AppDelegateBase& app) { return app.GetBuiltInReturnBufs().RequestCameraPermission(); }, 0);
}

}  // namespace vqApp
