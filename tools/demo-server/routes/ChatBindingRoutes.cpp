// The binding of a platform account to the outside messaging service's official account: the
// subscription page's link with a fresh scene number, the binding of the page's answer and unbinding.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace demo {
namespace {

constexpr const char* kPagePath = "/thirdparty/weixin/vqzo/subscribe";
// The service's open ids are short tokens.
constexpr size_t kMaxOpenIdBytes = 128;

int64_t freshScene() {
    std::random_device random;
    return std::uniform_int_distribution<int64_t>(1, std::numeric_limits<int32_t>::max())(random);
}

// A new offer replaces the user's last one, so only the page opened last can bind.
DemoReply subscriptionLink(const DemoRequest&, DemoContext& context) {
    const int64_t scene = freshScene();
    context.db.run("INSERT OR REPLACE INTO wechat_offers (user_id, scene) VALUES (?, ?)",
                   {context.userId, scene});
    vqJson body;
    body.setStdString("data", context.baseUrl + kPagePath + "?scene=" + std::to_string(scene));
    return JsonReply(body);
}

// Form fields "oid" and "scene": the scene of the user's open offer, taken once.
DemoReply bind(const DemoRequest& request, DemoContext& context) {
    const std::string openId = request.param("oid");
    const int64_t scene =
        BoundedNumber(request.param("scene"), 0, std::numeric_limits<int32_t>::max()).value_or(-1);
    if (openId.empty() || openId.size() > kMaxOpenIdBytes || scene < 0)
        return ErrorReply(kResultBadRequest, "oid or scene is not valid.");
    const std::string offered =
        context.db.selectOne("SELECT scene FROM wechat_offers WHERE user_id = ?", {context.userId});
    if (offered != std::to_string(scene))
        return ErrorReply(kResultNotAllowed, "This subscription page has expired. Open it again.");
    context.db.run("DELETE FROM wechat_offers WHERE user_id = ?", {context.userId});
    context.db.run("INSERT OR REPLACE INTO wechat_bindings (user_id, open_id) VALUES (?, ?)",
                   {context.userId, openId});
    return OkReply();
}

DemoReply unbind(const DemoRequest&, DemoContext& context) {
    context.db.run("DELETE FROM wechat_bindings WHERE user_id = ?", {context.userId});
    return OkReply();
}

// The page the link opens: what the real service's page would ask the user to do.
DemoReply subscriptionPage(const DemoRequest&, DemoContext&) {
    DemoReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body =
        "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Follow the school</title></head>"
        "<body style=\"font-family:sans-serif;margin:40px;color:#333\"><h1>Follow the school</h1>"
        "<p>Scan the code with the messaging app to get the school's notices there.</p></body></html>\n";
    return reply;
}

}  // namespace

void AddChatBindingRoutes(DemoRouter& router) {
    router.add("GET", "/thirdparty/weixin/vqzo/qrcode", DemoAccess::Session, subscriptionLink);
    router.add("POST", "/thirdparty/weixin/vqzo/binding", DemoAccess::Session, bind);
    router.add("GET", "/thirdparty/weixin/vqzo/unbind", DemoAccess::Session, unbind);
    router.add("GET", kPagePath, DemoAccess::Public, subscriptionPage);
}

}  // namespace demo
