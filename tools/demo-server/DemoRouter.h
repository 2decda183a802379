#pragma once

#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoHttp.h"
#include "tools/demo-server/DemoSessions.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class vqJson;

namespace demo {

// What the platform pushes to signed-in clients: an IM frame (its name and JSON body) for users.
using DemoPusher =
    std::function<void(const std::set<int64_t>& users, const std::string& name, const std::string& body)>;

// What every route may read: the server's own address, the database, the sessions.
struct DemoContext {
    DemoDatabase& db;
    DemoSessions& sessions;
    // "http://127.0.0.1:<port>": what the replies name as the platform's servers.
    const std::string& baseUrl;
    // The signed-in user of a session route and its token; 0 and "" on public routes.
    int64_t userId = 0;
    std::string token;
    // The school of a board route's class board.
    int64_t boardSchoolId = 0;
    // Hands a frame to the signed-in clients of the users at once; null where the router runs without the
    // IM server.
    const DemoPusher* push = nullptr;
};

using DemoHandler = std::function<DemoReply(const DemoRequest&, DemoContext&)>;
// A method of a remote-call path: reads the call's "v" and fills the reply's "c", "msg" and "v".
using DemoRemoteHandler = std::function<void(vqJson& args, vqJson& reply, DemoContext&)>;

// Public routes answer anyone; session routes need the "sc1" cookie of a live session and get the
// platform's not-logged-in reply without one; board routes need the session of a class board's device
// account.
enum class DemoAccess { Public, Session, Board };

// The route table: method and path to a handler, or method and a path prefix for the routes that carry an
// id in their path. Bounds every request before a handler sees it.
class DemoRouter {
public:
    static constexpr size_t kMaxBody = 16u << 20;
    // The largest a route takes, a notice's body of 200,000 bytes, fits.
    static constexpr size_t kMaxField = 256u << 10;

    DemoRouter(DemoDatabase& db, DemoSessions& sessions, std::string baseUrl);

    void add(const std::string& method, const std::string& path, DemoAccess access, DemoHandler handler);
    // Paths that start with prefix (the longest matching prefix wins).
    void addPrefix(const std::string& method, const std::string& prefix, DemoAccess access,
                   DemoHandler handler);
    // A method of a remote-call path, for signed-in sessions: the POST's form field "args" holds
    // {"m","rid","v"} encoded twice, "m" picks the method and the reply echoes "rid".
    void addRemoteCall(const std::string& path, const std::string& method, DemoRemoteHandler handler);
    DemoReply handle(const DemoRequest& request);
    void setBaseUrl(std::string baseUrl) { baseUrl_ = std::move(baseUrl); }
    void setPusher(DemoPusher pusher) { pusher_ = std::move(pusher); }
    DemoDatabase& database() { return db_; }

private:
    struct Route {
        DemoAccess access = DemoAccess::Public;
        DemoHandler handler;
    };
    const Route* find(const std::string& method, const std::string& path) const;

    DemoDatabase& db_;
    DemoSessions& sessions_;
    std::string baseUrl_;
    DemoPusher pusher_;
    std::map<std::pair<std::string, std::string>, Route> routes_;
    std::vector<std::pair<std::pair<std::string, std::string>, Route>> prefixes_;
    std::map<std::string, std::map<std::string, DemoRemoteHandler>> remoteCalls_;
};

}  // namespace demo
