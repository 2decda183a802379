// The advert show and click reports and the push callback, stored for tests to read back. Adverts are
// reported before a sign-in too (the launch advert): these routes are public and file a report under the
// session's user when there is one, else under 0.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cctype>

namespace demo {
namespace {

bool isNumber(const std::string& text) {
    if (text.empty() || text.size() > 10)
        return false;
    for (size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return text != "-";
}

DemoReply store(const DemoRequest& request, DemoContext& context, const char* kind,
                const std::string& fields) {
    context.db.run("INSERT INTO ad_reports(user_id, kind, fields) VALUES(?, ?, ?)",
                   {context.sessions.userOf(request.cookie("sc1")), std::string(kind), fields});
    return OkReply();
}

std::string formAsJson(const DemoRequest& request) {
    vqJson fields;
    for (const auto& [name, value] : request.form)
        fields.setStdString(name.c_str(), value);
    std::string text;
    fields.toString(&text);
    return text;
}

// "zoneid", "providerid", "devicetype" (numbers), "ad_id", "param" (a JSON object).
DemoReply adRecord(const DemoRequest& request, DemoContext& context) {
    for (const char* field : {"zoneid", "providerid", "devicetype"}) {
        if (!isNumber(request.param(field)))
            return ErrorReply(kResultBadRequest, std::string(field) + " is not a number.");
    }
    vqJson param;
    if (!param.parse(request.param("param").c_str()) ||
        (param.getNodeAt(0) && param.getNodeAt(0)->kind == vqJsonNode::kArray))
        return ErrorReply(kResultBadRequest, "param is not a JSON object.");
    return store(request, context, "record", formAsJson(request));
}

// "action" ("view" or "click"), "pid", "zoneid", "devicetype" (numbers), "ad_id".
DemoReply adAction(const DemoRequest& request, DemoContext& context) {
    const std::string action = request.param("action");
    if (action != "view" && action != "click")
        return ErrorReply(kResultBadRequest, "action is view or click.");
    for (const char* field : {"pid", "zoneid", "devicetype"}) {
        if (!isNumber(request.param(field)))
            return ErrorReply(kResultBadRequest, std::string(field) + " is not a number.");
    }
    return store(request, context, "action", formAsJson(request));
}

// The push service's data, as a JSON object body.
DemoReply pushCallback(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!body.parse(request.body.c_str()) || !body.getNodeAt(0) ||
        body.getNodeAt(0)->kind == vqJsonNode::kArray)
        return ErrorReply(kResultBadRequest, "The body is not a JSON object.");
    std::string text;
    body.toString(&text);
    return store(request, context, "push", text);
}

}  // namespace

void AddAdRoutes(DemoRouter& router) {
    router.add("POST", "/ad/ad4/api/ADRecord", DemoAccess::Public, adRecord);
    router.add("POST", "/ad/ad2/api/ADRecord", DemoAccess::Public, adAction);
    router.add("POST", "/ad/adpush/Push/PushCallBack", DemoAccess::Public, pushCallback);
}

}  // namespace demo
