// Events that web pages raise for the application object.

#include "app/AppDelegateBase.h"
#include "app/public/vqSessionDataServices.h"

#include "base/vqJson.h"

namespace {

constexpr const char* kTaskCenterEvent = "_taskcenter_event";
constexpr int kTaskCenterRefresh = 1;

std::string SuccessAnswer() {
    vqJson answer;
    answer.setString("msg", "success");
    std::string text;
    answer.toString(&text);
    return text;
}

}  // namespace

void AppDelegateBase::AddWebPageEventListener(const char* eventName, vqPageEventListener listener) {
    GetWebViewServices().ListenToPageEvent(eventName, std::move(listener));
}

void AppDelegateBase::ListenToTaskCenter() {
    // The web views outlive this object: the listener finds the application object when the event comes.
    AddWebPageEventListener(kTaskCenterEvent, [](int64_t browserId, vqJson* data) {
        AppDelegateBase* app = GetAppDelegateBase();
        return app ? app->OnTaskCenterEvent(browserId, data) : SuccessAnswer();
    });
}

std::string AppDelegateBase::OnTaskCenterEvent(int64_t /*browserId*/, vqJson* data) {
    if (data && data->getInt("type", 0) == kTaskCenterRefresh)
        GetSessionDataServices().RequestTaskMessages();
    return SuccessAnswer();
}
