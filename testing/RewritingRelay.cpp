#include "testing/RewritingRelay.h"

#include <httplib.h>

#include <strings.h>

namespace vqtest {
namespace {

// Headers the relay sets itself, or that would ask the server for a body the relay cannot read.
bool PassedOn(const std::string& name) {
    for (const char* own : {"Host", "Content-Length", "Transfer-Encoding", "Connection", "Accept-Encoding",
                            "Content-Encoding", "Keep-Alive", "Expect"}) {
        if (strcasecmp(name.c_str(), own) == 0)
            return false;
    }
    return true;
}

}  // namespace

RewritingRelay::RewritingRelay(int targetPort)
    : targetPort_(targetPort), server_(std::make_unique<httplib::Server>()) {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        relay(request, response);
    };
    // Every answer ends its connection: stop() then waits for no client that keeps one open.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ > 0)
        listener_ = std::thread([this] { server_->listen_after_bind(); });
    else
        port_ = 0;
}

RewritingRelay::~RewritingRelay() {
    server_->stop();
    if (listener_.joinable())
        listener_.join();
}

std::string RewritingRelay::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void RewritingRelay::rewrite(const std::string& path, Rewrite rewrite) {
    std::lock_guard<std::mutex> lock(mutex_);
    rewrites_[path] = std::move(rewrite);
}

int RewritingRelay::rewritten(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second;
}

void RewritingRelay::relay(const httplib::Request& request, httplib::Response& response) {
    httplib::Client upstream("127.0.0.1", targetPort_);
    upstream.set_read_timeout(10, 0);
    httplib::Request forwarded;
    forwarded.method = request.method;
    forwarded.path = request.target;
    forwarded.body = request.body;
    for (const auto& [name, value] : request.headers) {
        if (PassedOn(name))
            forwarded.headers.emplace(name, value);
    }
    httplib::Result answer = upstream.send(forwarded);
    if (!answer) {
        response.status = 502;
        return;
    }
    Rewrite rewriting;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = rewrites_.find(request.path);
        if (found != rewrites_.end()) {
            rewriting = found->second;
            ++counts_[request.path];
        }
    }
    const std::string body = rewriting ? rewriting(answer->body) : answer->body;
    response.status = answer->status;
    for (const auto& [name, value] : answer->headers) {
        if (PassedOn(name) && strcasecmp(name.c_str(), "Content-Type") != 0)
            response.headers.emplace(name, value);
    }
    response.set_content(body, answer->get_header_value("Content-Type").c_str());
}

}  // namespace vqtest
