/*
 * Registers a static handler for one web page event and has the session data services request the
 * task messages when the event asks for a refresh.
 */
#include "app/services/vqTaskCenterEvent.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/vqWebViewServices.h"

namespace {

constexpr const char* kTaskCenterEvent = "_taskcenter_event";
constexpr int kTaskCenterRefresh = 1;

std::string successAnswer() {
    vqJson answer;
    answer.setString("msg", "success");
    std::string text;
    answer.toString(&text);
    return text;
}

}  // namespace

void vqTaskCenterEvent::Listen() {
    GetWebViewServices().ListenToPageEvent(kTaskCenterEvent, &vqTaskCenterEvent::OnEvent);
}

std::string vqTaskCenterEvent::OnEvent(int64_t /*browserId*/, vqJson* data) {
    // Null data or a missing type counts as 0, which requests nothing.
    if (data && data->getInt("type", 0) == kTaskCenterRefresh)
        GetSessionDataServices().RequestTaskMessages();
    return successAnswer();
}
