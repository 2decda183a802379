#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vqtest {

// A loopback HTTP relay in front of another loopback server (the demo platform): every request goes on as
// it came and every reply comes back, except that the replies of the paths the test names are rewritten on
// the way, as a faulty or hostile server in between would.
class RewritingRelay {
public:
    // The reply's body as it came; returns the body the client gets.
    using Rewrite = std::function<std::string(const std::string& body)>;

    explicit RewritingRelay(int targetPort);
    ~RewritingRelay();
    RewritingRelay(const RewritingRelay&) = delete;
    RewritingRelay& operator=(const RewritingRelay&) = delete;

    bool started() const { return port_ > 0; }
    // "http://127.0.0.1:<port>".
    std::string baseUrl() const;
    // Replies of the path (without its query) are rewritten from now on.
    void rewrite(const std::string& path, Rewrite rewrite);
    // How many replies of the path were rewritten.
    int rewritten(const std::string& path) const;

private:
    void relay(const httplib::Request& request, httplib::Response& response);

    const int targetPort_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Rewrite> rewrites_;
    std::map<std::string, int> counts_;
};

}  // namespace vqtest
