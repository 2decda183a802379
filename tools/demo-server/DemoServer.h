#pragma once

#include "base/vqBoundedHttpServer.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoOssServer.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/im/DemoImServer.h"
#include "tools/demo-server/liveroom/DemoLiveRoomServer.h"
#include "tools/demo-server/liveroom/DemoLiveRoomTickets.h"

#include <cstdint>
#include <string>

namespace demo {

// The demo platform's HTTP server: every route of routes/ over one database, on loopback only, behind a
// listener that bounds every request's head in size and time and each client address's connections. Serves
// from start until stop (or destruction).
class DemoServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;    // 0: a free port
        int imPort = 0;  // the IM server's; 0: a free port
        int ossPort = 0;  // the object store's; 0: a free port
        int liveRoomPort = 0;  // the live rooms' chat server's central side; 0: a free port
        DemoLiveRoomServer::Limits liveRoomLimits;
        ObjectStoreService::Limits ossLimits = DemoOssServer::kLimits;
        int64_t sessionSeconds = 12 * 3600;
        DemoSessions::Clock clock = DemoSessions::SystemClock();
        vqBoundedHttpServer::Limits httpLimits = kHttpLimits;
    };
    static const vqBoundedHttpServer::Limits kHttpLimits;

    DemoServer(DemoDatabase& db, Options options);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // Binds and starts listening; false with the reason otherwise (an address beyond loopback is refused).
    bool start(std::string* error);
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>": the scheme is named, so the client speaks plain http to it.
    std::string baseUrl() const;
    // "127.0.0.1:<port>" of the IM server.
    std::string imAddress() const;
    // "http://oss.localhost:<port>" of the object store.
    std::string ossEndpoint() const { return oss_.endpoint(); }
    DemoRouter& router() { return router_; }
    DemoSessions& sessions() { return sessions_; }
    DemoImServer& im() { return im_; }
    DemoLiveRoomServer& liveRooms() { return liveRooms_; }
    DemoLiveRoomTickets& liveRoomTickets() { return liveRoomTickets_; }

    static bool IsLoopback(const std::string& host);

private:
    Options options_;
    DemoSessions sessions_;
    DemoRouter router_;
    DemoImServer im_;
    DemoLiveRoomTickets liveRoomTickets_;
    DemoLiveRoomServer liveRooms_;
    DemoOssServer oss_;
    vqBoundedHttpServer http_;
    int port_ = 0;
};

}  // namespace demo
