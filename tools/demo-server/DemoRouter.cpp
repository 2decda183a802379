#include "tools/demo-server/DemoRouter.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "tools/demo-server/DemoReplies.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace demo {
namespace {

// The first field over the limit, or null.
const std::string* overLongField(const DemoRequest& request) {
    for (const NameValues* values : {&request.query, &request.form, &request.cookies}) {
        for (const auto& [name, value] : *values) {
            if (name.size() > DemoRouter::kMaxField || value.size() > DemoRouter::kMaxField)
                return &name;
        }
    }
    return nullptr;
}

// The remote calls' statuses where no method answers.
constexpr int kRemoteBadCall = 400;
constexpr int kRemoteNoMethod = 404;

DemoReply remoteReply(vqJson& reply) {
    DemoReply out;
    reply.toString(&out.body);
    return out;
}

DemoReply dispatchRemoteCall(const std::map<std::string, DemoRemoteHandler>& methods,
                             const DemoRequest& request, DemoContext& context) {
    vqJson call;
    vqJson reply;
    if (!call.parse(vq_url_decode(request.param("args")).c_str())) {
        reply.setInt("c", kRemoteBadCall);
        reply.setString("msg", "the call's \"args\" are not a JSON object");
        return remoteReply(reply);
    }
    reply.setString("rid", call.getString("rid", ""));
    auto method = methods.find(call.getString("m", ""));
    if (method == methods.end()) {
        reply.setInt("c", kRemoteNoMethod);
        reply.setString("msg", "no such method");
        return remoteReply(reply);
    }
    vqJson* args = call.getObject("v", true);
    method->second(*args, reply, context);
    return remoteReply(reply);
}

}  // namespace

void DemoRouter::addRemoteCall(const std::string& path, const std::string& method,
                               DemoRemoteHandler handler) {
    auto& methods = remoteCalls_[path];
    if (methods.empty()) {
        add("POST", path, DemoAccess::Session, [&methods](const DemoRequest& request, DemoContext& context) {
            return dispatchRemoteCall(methods, request, context);
        });
    }
    if (!methods.emplace(method, std::move(handler)).second) {
        std::fprintf(stderr, "demo server: %s %s is routed twice\n", path.c_str(), method.c_str());
        std::abort();
    }
}

DemoRouter::DemoRouter(DemoDatabase& db, DemoSessions& sessions, std::string baseUrl)
    : db_(db), sessions_(sessions), baseUrl_(std::move(baseUrl)) {}

void DemoRouter::add(const std::string& method, const std::string& path, DemoAccess access,
                     DemoHandler handler) {
    // Two route files serving one path would silently lose one of them.
    if (!routes_.emplace(std::make_pair(method, path), Route{access, std::move(handler)}).second) {
        std::fprintf(stderr, "demo server: %s %s is routed twice\n", method.c_str(), path.c_str());
        std::abort();
    }
}

void DemoRouter::addPrefix(const std::string& method, const std::string& prefix, DemoAccess access,
                           DemoHandler handler) {
    prefixes_.push_back({{method, prefix}, Route{access, std::move(handler)}});
    // Longest first, so that a deeper prefix wins over its parent.
    std::stable_sort(prefixes_.begin(), prefixes_.end(), [](const auto& a, const auto& b) {
        return a.first.second.size() > b.first.second.size();
    });
}

const DemoRouter::Route* DemoRouter::find(const std::string& method, const std::string& path) const {
    auto exact = routes_.find({method, path});
    if (exact != routes_.end())
        return &exact->second;
    for (const auto& [key, route] : prefixes_) {
        if (key.first == method && path.size() > key.second.size() &&
            path.compare(0, key.second.size(), key.second) == 0)
            return &route;
    }
    return nullptr;
}

DemoReply DemoRouter::handle(const DemoRequest& request) {
    if (request.body.size() > kMaxBody)
        return ErrorReply(kResultBadRequest, "the request body is larger than 16 MiB", 413);
    if (const std::string* field = overLongField(request))
        return ErrorReply(kResultBadRequest,
                          "the field \"" + field->substr(0, 64) + "\" is longer than 256 KiB");
    const Route* route = find(request.method, request.path);
    if (!route)
        return ErrorReply(kResultNotFound,
                          "no such service: " + request.method + " " + request.path.substr(0, 256), 404);
    DemoContext context{db_, sessions_, baseUrl_};
    if (pusher_)
        context.push = &pusher_;
    if (route->access != DemoAccess::Public) {
        context.token = request.cookie("sc1");
        context.userId = sessions_.userOf(context.token);
        if (context.userId == 0)
            return ErrorReply(kResultNotLoggedIn, "You are not signed in, or your session has ended.");
    }
    if (route->access == DemoAccess::Board) {
        context.boardSchoolId = DemoDatabase::toInt(
            db_.selectOne("SELECT school_id FROM device_accounts WHERE user_id = ?", {context.userId}, "0"));
        if (context.boardSchoolId == 0)
            return ErrorReply(kResultNotAllowed, "Only a class board's own session may ask this.");
    }
    return route->handler(request, context);
}

}  // namespace demo
