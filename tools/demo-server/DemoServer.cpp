#include "tools/demo-server/DemoServer.h"

#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <utility>

namespace demo {
namespace {

DemoRequest toDemoRequest(const vqBoundedHttpServer::Request& in) {
    DemoRequest out;
    out.method = in.method;
    out.path = in.path;
    size_t question = in.target.find('?');
    if (question != std::string::npos)
        out.query = ParseUrlEncoded(in.target.substr(question + 1));
    out.body = in.body;
    if (in.header("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
        out.form = ParseUrlEncoded(in.body);
    out.cookies = ParseCookieHeader(in.header("Cookie"));
    out.remoteAddress = in.remoteAddress;
    return out;
}

// The HTTP layer hands over the path decoded as C text, so an encoded NUL would cut it short unseen.
bool pathHoldsNul(const vqBoundedHttpServer::Request& in) {
    return in.target.substr(0, in.target.find('?')).find("%00") != std::string::npos;
}

vqBoundedHttpServer::Limits httpLimits() {
    vqBoundedHttpServer::Limits limits;
    // The router answers a larger body with its own reply; what any route takes is its own limit.
    limits.bodyBytes = DemoRouter::kMaxBody + 1;
    // On loopback every client shares one address: the client, its web views and a few more clients.
    limits.connectionsPerAddress = 256;
    limits.threads = 8;
    return limits;
}

}  // namespace

const vqBoundedHttpServer::Limits DemoServer::kHttpLimits = httpLimits();

DemoServer::DemoServer(DemoDatabase& db, Options options)
    : options_(std::move(options)),
      sessions_(db, options_.sessionSeconds, options_.clock),
      router_(db, sessions_, ""),
      im_(sessions_, db),
      liveRoomTickets_(db, sessions_),
      liveRooms_(db, liveRoomTickets_, options_.liveRoomLimits, options_.clock),
      oss_(db, options_.ossLimits, options_.clock),
      http_(options_.httpLimits, [this](const vqBoundedHttpServer::Request& in) {
          DemoReply reply = pathHoldsNul(in) ? ErrorReply(kResultBadRequest, "The path holds a NUL.", 400)
                                             : router_.handle(toDemoRequest(in));
          vqBoundedHttpServer::Reply out;
          out.status = reply.status;
          out.contentType = std::move(reply.contentType);
          out.body = std::move(reply.body);
          out.headers = std::move(reply.headers);
          return out;
      }) {
    AddDemoRoutes(router_);
    router_.setPusher([this](const std::set<int64_t>& users, const std::string& name, const std::string& body) {
        im_.push(users, name, body);
    });
}

DemoServer::~DemoServer() {
    stop();
}

bool DemoServer::IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost";
}

std::string DemoServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string DemoServer::imAddress() const {
    return "127.0.0.1:" + std::to_string(im_.port());
}

bool DemoServer::start(std::string* error) {
    if (!IsLoopback(options_.host)) {
        *error = "the demo platform listens on 127.0.0.1 only, not on " + options_.host;
        return false;
    }
    if (!http_.bind("127.0.0.1", options_.port)) {
        *error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
        return false;
    }
    port_ = http_.port();
    router_.setBaseUrl(baseUrl());
    if (!im_.start(options_.imPort, error) || !oss_.start(options_.ossPort, error) ||
        !liveRooms_.start(options_.liveRoomPort, error))
        return false;
    // The lessons on air name the chat server in their details.
    router_.database().run("INSERT OR REPLACE INTO meta(key, value) VALUES('live_chat_port', ?)",
                           {std::to_string(liveRooms_.port())});
    // Signed-in users are told where to upload at each login.
    router_.database().run("UPDATE login_settings SET value = ? WHERE key = 'servers.oss.upload'",
                           {oss_.endpoint()});
    if (!http_.start()) {
        *error = "cannot serve on 127.0.0.1:" + std::to_string(port_);
        return false;
    }
    return true;
}

void DemoServer::stop() {
    im_.stop();
    liveRooms_.stop();
    oss_.stop();
    http_.stop();
}

}  // namespace demo
