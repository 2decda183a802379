/*
 * Runs the object store's HTTP server on a thread of its own and passes every GET, PUT and POST to
 * the service, which works on the database through the objects and keys held here. start makes the
 * tables, binds the port and then launches the thread; stop ends the loop and joins it.
 */
#include "tools/demo-server/DemoOssServer.h"

#include <httplib.h>

#include <algorithm>

namespace demo {
namespace {

// Besides the largest body, room for a completion's list of parts.
constexpr size_t kListRoom = 1u << 20;

}  // namespace

DemoOssServer::DemoOssServer(DemoDatabase& db, ObjectStoreService::Limits limits, ObjectStoreService::Clock now)
    : db_(db),
      objects_(db),
      keys_(db, now),
      service_(objects_, keys_, limits, now),
      http_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        service_.handle(request, response);
    };
    http_->Get(".*", handler);
    http_->Put(".*", handler);
    http_->Post(".*", handler);
    // Objects and parts both arrive as request bodies, so the larger of the two limits sets the
    // cap.
    http_->set_payload_max_length(std::max(limits.maxObjectBytes, limits.maxPartBytes) + kListRoom);
}

// Destroying a thread that is still joinable would end the process.
DemoOssServer::~DemoOssServer() {
    stop();
}

std::string DemoOssServer::endpoint() const {
    return "http://oss.localhost:" + std::to_string(port_);
}

bool DemoOssServer::start(int port, std::string* error) {
    if (!objects_.createTable() || !DemoOssKeys::CreateTable(db_)) {
        *error = "cannot make the object store's tables";
        return false;
    }
    // Binding happens on the calling thread, so a port in use is reported by start itself.
    port_ = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                      : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        *error = "the object store cannot listen on 127.0.0.1:" + std::to_string(port);
        port_ = 0;
        return false;
    }
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    // httplib's stop does nothing before its loop runs: the loop is running when start returns.
    while (!http_->is_running())
        std::this_thread::yield();
    return true;
}

void DemoOssServer::stop() {
    // Makes stop harmless before start and when called twice.
    if (!listener_.joinable())
        return;
    http_->stop();
    listener_.join();
}

}  // namespace demo
