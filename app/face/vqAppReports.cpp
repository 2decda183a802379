#include "app/public/vqAppReports.h"

#include "app/AppDelegateBase.h"

namespace vqApp {

bool ReportClientAction(const char* action, vqJson* data) {
    AppDelegateBase* app = GetAppDelegateBase();
    return app && app->ReportClientAction(action, data);
}

}  // namespace vqApp
