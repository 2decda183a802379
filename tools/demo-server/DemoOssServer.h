#pragma once

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoOssKeys.h"
#include "tools/demo-server/DemoOssObjects.h"
#include "tools/demo-server/oss/ObjectStoreService.h"

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace demo {

// The demo platform's object store: bucket-style host names under "oss.localhost", which resolve to
// loopback without DNS, on a port of its own. Requests are signed with the storage keys the platform hands
// to each session; objects are kept in the demo's database, each user's within a quota.
class DemoOssServer {
public:
    // Room for a camera's video in one object and a few of them for each user, while no user can fill the
    // disk or hold the memory of others' open uploads.
    static constexpr ObjectStoreService::Limits kLimits{64u << 20, 8u << 20, int64_t{1} << 30, int64_t{192} << 20,
                                                        4, 16};

    DemoOssServer(DemoDatabase& db, ObjectStoreService::Limits limits, ObjectStoreService::Clock now);
    ~DemoOssServer();
    DemoOssServer(const DemoOssServer&) = delete;
    DemoOssServer& operator=(const DemoOssServer&) = delete;

    // On loopback, at the port (0: a free one); false with the reason otherwise.
    bool start(int port, std::string* error);
    void stop();
    int port() const { return port_; }
    // "http://oss.localhost:<port>", as the login settings name the store.
    std::string endpoint() const;

private:
    DemoDatabase& db_;
    DemoOssObjects objects_;
    DemoOssKeys keys_;
    ObjectStoreService service_;
    std::unique_ptr<httplib::Server> http_;
    std::thread listener_;
    int port_ = 0;
};

}  // namespace demo
