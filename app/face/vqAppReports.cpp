/*
 * Forwards a client action to the application's report service, answering false when there is no
 * application.
 */
#include "app/public/vqAppReports.h"

#include "app/face/vqAppFace.h"

namespace vqApp {

bool ReportClientAction(const char* action, vqJson* data) {
    return AskApp(
        [&](AppDelegateBase& app) { return app.GetClientReports().ReportClientAction(action, data); }, false);
}

}  // namespace vqApp
