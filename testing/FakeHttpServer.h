#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vqtest {

using NameValues = std::vector<std::pair<std::string, std::string>>;

// One request as the fake server saw it.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::string query;       // the raw text after '?', still encoded
    NameValues queryParams;  // decoded, in order
    NameValues headers;      // repeated names keep their arrival order
    NameValues cookies;      // from the Cookie header, in order
    NameValues form;         // decoded fields of an url-encoded body, in order
    std::string body;        // the raw body

    // First value of a header (names compare case-insensitively); empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    std::string cookie(const std::string& name) const;
    std::string formValue(const std::string& name) const;
    std::string queryValue(const std::string& name) const;
};

// What the fake server answers.
struct CannedReply {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    NameValues headers;
    bool gzip = false;                           // send the body gzip-compressed with Content-Encoding: gzip
    bool chunked = false;                        // send the body in chunks, without a Content-Length
    std::optional<std::size_t> dropAfterBytes;   // close the connection after this many body bytes
    std::optional<std::size_t> holdAfterBytes;   // send this many body bytes, the rest after release()
    std::chrono::milliseconds delay{0};          // the server waits this long before answering
    bool holdUntilReleased = false;              // the server waits until release() (or stop()); a HEAD
                                                 // answered by the route is not held
};

using ReplyHandler = std::function<CannedReply(const RecordedRequest&)>;

// A reply with a JSON body.
inline CannedReply jsonReply(const std::string& body, int status = 200) {
    CannedReply reply;
    reply.status = status;
    reply.contentType = "application/json";
    reply.body = body;
    return reply;
}

// A loopback HTTP/1.1 server for tests: listens on 127.0.0.1 with a port from the system, routes by
// method and path to canned replies or handlers, and records every request. Unrouted requests get 404.
// Ranged GETs of canned bodies are answered with 206 and the requested part.
class FakeHttpServer {
public:
    enum class Scheme { Http, Https };

    explicit FakeHttpServer(Scheme scheme = Scheme::Http);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https); in Https mode use "https://localhost:<port>" to check host names.
    std::string baseUrl() const;
    // The PEM file of the CA that signed the server certificate (Https only).
    std::filesystem::path caFile() const;

    void on(const std::string& method, const std::string& path, CannedReply reply);
    void on(const std::string& method, const std::string& path, ReplyHandler handler);

    std::vector<RecordedRequest> requests() const;
    // The requests to one path, in their order.
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    // Waits (bounded) until at least `count` requests have been recorded.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Lets every reply that is holding until released go out.
    void release();
    // Stops listening and closes every connection; later requests fail to connect.
    void stop();

private:
    void handle(const httplib::Request& req, httplib::Response& res);
    CannedReply replyFor(const RecordedRequest& request);
    void waitBeforeReply(const CannedReply& reply);
    void record(const RecordedRequest& request);

    std::filesystem::path tlsFolder_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    int port_ = 0;
    Scheme scheme_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::pair<std::string, std::string>, ReplyHandler> routes_;
    std::vector<RecordedRequest> requests_;
    bool released_ = false;
};

}  // namespace vqtest
