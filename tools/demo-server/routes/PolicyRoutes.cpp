// The signed-in user's app and organisation powers, policies and business-module roles, and the shared
// area list and agreements. Each is a seeded document answered as it is stored: one of the user's own
// (owner: the user id) or else the one for everyone (owner 0).

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoDocuments.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <string>

namespace demo {
namespace {

DemoReply document(DemoContext& context, const char* name) {
    vqJson body;
    LoadUserDocument(context, name, &body);
    return JsonReply(body);
}

// "ver": the version the client holds. An unchanged version is answered with the version alone, which
// tells the client to keep what it has.
DemoReply powers(const DemoRequest& request, DemoContext& context, const char* name) {
    vqJson body;
    if (!LoadUserDocument(context, name, &body))
        body.setInt("ver", 0);
    const int version = body.getInt("ver", 0);
    if (request.has("ver") && std::strtol(request.param("ver").c_str(), nullptr, 10) == version) {
        vqJson unchanged;
        unchanged.setInt("ver", version);
        return JsonReply(unchanged);
    }
    return JsonReply(body);
}

// "uid" must be the signed-in user.
DemoReply userPolicy(const DemoRequest& request, DemoContext& context) {
    if (std::strtoll(request.param("uid").c_str(), nullptr, 10) != context.userId)
        return ErrorReply(kResultNotAllowed, "This is not your policy.");
    return document(context, "user_policy");
}

// "type" and "vsion" (the version the client holds); the text comes whatever the client holds.
DemoReply agreement(const DemoRequest& request, DemoContext& context) {
    DbRows rows =
        context.db.select("SELECT type, name, content, version FROM agreements WHERE type = ?",
                          {static_cast<int64_t>(std::strtol(request.param("type").c_str(), nullptr, 10))});
    if (rows.empty())
        return ErrorReply(kResultNotFound, "No agreement of this type.");
    vqJson body;
    vqJson* data = body.getObject("data", true);
    data->setInt64("stype", DemoDatabase::toInt(rows[0][0]));
    data->setStdString("stype_name", rows[0][1]);
    data->setStdString("strcontent", WithBaseUrl(rows[0][2], context.baseUrl));
    data->setInt64("sversion", DemoDatabase::toInt(rows[0][3]));
    return JsonReply(body);
}

}  // namespace

void AddPolicyRoutes(DemoRouter& router) {
    router.add("GET", "/rest/app_power/power.ashx", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return powers(request, context, "app_powers");
               });
    router.add("GET", "/platform/userpower/getuserpowerlist", DemoAccess::Session,
               [](const DemoRequest& request, DemoContext& context) {
                   return powers(request, context, "organize_powers");
               });
    router.add("GET", "/rest/policy/metapolicy.ashx", DemoAccess::Session,
               [](const DemoRequest&, DemoContext& context) { return document(context, "meta_policy"); });
    router.add("GET", "/rest/policy/getuserpolicy.ashx", DemoAccess::Session, userPolicy);
    router.add("GET", "/rest/bizmod/modelist.ashx", DemoAccess::Session,
               [](const DemoRequest&, DemoContext& context) { return document(context, "biz_modules"); });
    router.add("GET", "/rest/bizmod/userrole.ashx", DemoAccess::Session,
               [](const DemoRequest&, DemoContext& context) { return document(context, "biz_roles"); });
    // The teacher registration asks for the areas with a form post.
    for (const char* method : {"GET", "POST"})
        router.add(method, "/rest/area/areainfo.ashx", DemoAccess::Session,
                   [](const DemoRequest&, DemoContext& context) { return document(context, "area_list"); });
    router.add("GET", "/rest/zonesign/getProtocolInfo.ashx", DemoAccess::Public, agreement);
}

}  // namespace demo
