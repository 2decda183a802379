#include "tools/demo-server/DemoServer.h"

#include "tools/demo-server/routes/DemoRoutes.h"

#include <httplib.h>

#include <utility>

namespace demo {
namespace {

constexpr size_t kKeepAliveRequests = 100000;

DemoRequest toDemoRequest(const httplib::Request& in) {
    DemoRequest out;
    out.method = in.method;
    out.path = in.path;
    size_t question = in.target.find('?');
    if (question != std::string::npos)
        out.query = ParseUrlEncoded(in.target.substr(question + 1));
    out.body = in.body;
    if (in.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
        out.form = ParseUrlEncoded(in.body);
    out.cookies = ParseCookieHeader(in.get_header_value("Cookie"));
    out.remoteAddress = in.remote_addr;
    return out;
}

}  // namespace

DemoServer::DemoServer(DemoDatabase& db, Options options)
    : options_(std::move(options)),
      sessions_(db, options_.sessionSeconds, options_.clock),
      router_(db, sessions_, ""),
      im_(sessions_),
      oss_(db, options_.ossLimits, options_.clock),
      http_(std::make_unique<httplib::Server>()) {
    AddDemoRoutes(router_);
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
    auto serve = [this](const httplib::Request& in, httplib::Response& out) {
        DemoReply reply = router_.handle(toDemoRequest(in));
        // A plain 200 is left unset: httplib then answers a ranged request with 206 and the part.
        if (reply.status != 200)
            out.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            out.set_header(name.c_str(), value);
        out.set_content(std::move(reply.body), reply.contentType.c_str());
    };
    http_->Get(".*", serve);
    http_->Post(".*", serve);
    http_->Put(".*", serve);
    http_->Delete(".*", serve);
    http_->set_payload_max_length(DemoRouter::kMaxBody);
    // Head and body go out as two writes: without this each reply on a kept-alive connection waits for the
    // peer's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_max_count(kKeepAliveRequests);
    port_ = options_.port == 0 ? http_->bind_to_any_port("127.0.0.1")
                               : (http_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        *error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port);
        port_ = 0;
        return false;
    }
    router_.setBaseUrl(baseUrl());
    if (!im_.start(options_.imPort, error) || !oss_.start(options_.ossPort, error))
        return false;
    // Signed-in users are told where to upload at each login.
    router_.database().run("UPDATE login_settings SET value = ? WHERE key = 'servers.oss.upload'",
                           {oss_.endpoint()});
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    // httplib's stop does nothing before its loop runs, which would leave a stop right after this start
    // joining a listener that never ends: the loop is running when start returns.
    while (!http_->is_running())
        std::this_thread::yield();
    return true;
}

void DemoServer::stop() {
    im_.stop();
    oss_.stop();
    if (!listener_.joinable())
        return;
    http_->stop();
    listener_.join();
}

}  // namespace demo
