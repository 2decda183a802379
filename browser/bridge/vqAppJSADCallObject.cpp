#include "browser/bridge/vqAppJSADCallObject.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "ui/scene/vqAdServices.h"

#include <cstdio>
#include <memory>

namespace {

// Sends a text to the page's callback while its web view is open.
void toPage(int64_t browserId, const std::string& callback, vqJson* answer) {
    vqWebViewManager* manager = GetWebViewManager();
    vqWebViewContext* context = manager ? manager->FindContext(browserId) : nullptr;
    if (context) {
        context->GetAppJsCallObject()->ReturnResult(callback, answer);
    }
}

// "<zone>_<index>" as the page received it; false for anything else.
bool readSlotName(const std::string& name, unsigned* zoneId, unsigned* index) {
    int used = 0;
    return !name.empty() && std::sscanf(name.c_str(), "%u_%u%n", zoneId, index, &used) == 2 &&
           static_cast<size_t>(used) == name.size() && name[0] != '-' && name.find("_-") == std::string::npos;
}

// The run's own answer code, or -1 when the ad view answered the page itself.
int run(vqJson& request, int64_t browserId, const std::string& callback) {
    vqAdServices& ads = GetAdServices();
    const int method = request.getInt("method", 0);
    if (method == vqAppJSADCallObject::kCreate) {
        const int appId = request.getInt("appid", -1), subId = request.getInt("subid", -1);
        const int page = request.getInt("page", -1), index = request.getInt("index", -1);
        if (appId < 0 || subId < 0 || page < 0 || index < 0) {
            return 1;
        }
        auto answer = [browserId, callback](const std::string& text) {
            std::unique_ptr<vqJson> parsed(new vqJson());
            if (parsed->parse(text.c_str())) {
                toPage(browserId, callback, parsed.get());
            }
        };
        switch (ads.BindPageAdSlot(appId, subId, page, index, browserId, answer)) {
            case vqAdServices::PageSlot::None:
                return 2;
            case vqAdServices::PageSlot::NotForPages:
                return 1;
            case vqAdServices::PageSlot::Bound:
                return -1;
        }
    }
    unsigned zoneId = 0, index = 0;
    if ((method != vqAppJSADCallObject::kClose && method != vqAppJSADCallObject::kReport) ||
        !readSlotName(request.getString("object", ""), &zoneId, &index)) {
        return 1;
    }
    const bool done = method == vqAppJSADCallObject::kClose
                          ? ads.ClosePageAdSlot(zoneId, index, browserId)
                          : ads.ReportPageAdSlot(zoneId, index, browserId, request.getString("adid", ""),
                                                 request.getInt("type", 0));
    return done ? 0 : 1;
}

}  // namespace

vqAppJSADCallObject* vqAppJSADCallObject::create(const vqJson* request) {
    auto* call = new vqAppJSADCallObject(request);
    call->autorelease();
    return call;
}

vqAppJSADCallObject::vqAppJSADCallObject(const vqJson* request) {
    if (request) {
        request->toString(&m_strRequest);
    }
}

bool vqAppJSADCallObject::Run() {
    vqJson request;
    if (m_strRequest.empty() || !request.parse(m_strRequest.c_str())) {
        return true;
    }
    const int64_t browserId = request.getInt64("webID", 0);
    const std::string callback = request.getString("callback", "");
    const int code = run(request, browserId, callback);
    if (code < 0) {
        return true;
    }
    static const char* const kMessages[] = {"success", "invalid params!", "no adslot!"};
    std::unique_ptr<vqJson> answer(new vqJson());
    answer->setInt("code", code);
    answer->setString("msg", kMessages[code]);
    toPage(browserId, callback, answer.get());
    return true;
}
