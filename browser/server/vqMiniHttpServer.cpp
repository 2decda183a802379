#include "browser/server/vqMiniHttpServer.h"

#include "base/vqHttpConnect.h"
#include "base/vqHttpRequest.h"
#include "engine/core/CCCommon.h"

#include <httplib.h>
#include <sys/random.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <thread>

std::atomic<vqMiniHttpServer*> vqMiniHttpServer::s_current{nullptr};
std::atomic<int> vqMiniHttpServer::s_lastPort{0};

namespace {

constexpr size_t kMaxBodyBytes = 1024 * 1024;
constexpr int kMaxConnections = 16;
constexpr time_t kReadTimeoutSeconds = 5;
constexpr int64_t kChunkBytes = 64 * 1024;

// 128 random bits as hex; "" when the system gives none.
std::string newToken() {
    unsigned char bytes[16];
    size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got <= 0) {
            return std::string();
        }
        filled += static_cast<size_t>(got);
    }
    std::string token;
    char hex[3];
    for (unsigned char byte : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        token += hex;
    }
    return token;
}

vqMiniHttpRequest requestOf(const httplib::Request& req) {
    vqMiniHttpRequest request;
    request.method = req.method;
    request.target = req.target;
    request.host = req.get_header_value("Host");
    request.origin = req.get_header_value("Origin");
    request.cookie = req.get_header_value("Cookie");
    request.body = req.body;
    return request;
}

// Whether some asked range holds a byte of a file of that size (httplib leaves that to the reply).
bool anyRangeFits(const httplib::Ranges& ranges, int64_t size) {
    for (const auto& [first, last] : ranges) {
        const bool suffix = first < 0;
        if ((suffix && last > 0) || (!suffix && first < size && (last < 0 || last >= first))) {
            return true;
        }
    }
    return ranges.empty();
}

void sendReply(const vqMiniHttpReply& reply, const httplib::Request& req, httplib::Response& res) {
    for (const auto& [name, value] : reply.headers) {
        res.set_header(name, value);
    }
    if (!reply.file) {
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
        return;
    }
    // A sized provider lets httplib answer byte ranges (206, 416) from the file.
    std::shared_ptr<vqMiniHttpFile> file = reply.file;
    if (!anyRangeFits(req.ranges, file->size())) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(file->size()));
        res.set_content("Range Not Satisfiable", "text/plain");
        return;
    }
    if (file->size() == 0) {
        res.set_content("", reply.contentType);
        return;
    }
    res.set_content_provider(static_cast<size_t>(file->size()), reply.contentType,
                             [file](size_t offset, size_t length, httplib::DataSink& sink) {
                                 std::string buffer(static_cast<size_t>(std::min<int64_t>(length, kChunkBytes)), '\0');
                                 const int64_t got = file->read(static_cast<int64_t>(offset),
                                                                static_cast<int64_t>(buffer.size()), buffer.data());
                                 return got > 0 && sink.write(buffer.data(), static_cast<size_t>(got));
                             });
}

}  // namespace

vqMiniHttpServer::vqMiniHttpServer(std::string host) : m_host(std::move(host)) {}

vqMiniHttpServer::~vqMiniHttpServer() {
    if (m_probe.joinable()) {
        m_probe.join();
    }
    JoinThread();
    vqMiniHttpServer* self = this;
    s_current.compare_exchange_strong(self, nullptr);
}

bool vqMiniHttpServer::StartWithRoot(const vqLocalServerPlaces& places) {
    m_handler.SetPlaces(places);
    return Start(false);
}

int vqMiniHttpServer::GetPort(int waitMs) const {
    std::unique_lock<std::mutex> lock(m_boundLock);
    m_boundChanged.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_port.load() > 0; });
    return m_port.load();
}

std::string vqMiniHttpServer::GetToken() const {
    std::lock_guard<std::mutex> lock(m_boundLock);
    return m_token;
}

std::string vqMiniHttpServer::GetBaseUrl() const {
    const int port = m_port.load();
    return port > 0 ? "http://" + m_host + ":" + std::to_string(port) : std::string();
}

void vqMiniHttpServer::RequestRestart() {
    m_restartRequested = true;
    WakeThread();
}

void vqMiniHttpServer::CheckOnline() {
    if (IsRunning()) {
        Start(false);
    }
    const std::string base = GetBaseUrl();
    if (base.empty() || m_probing.exchange(true)) {
        return;
    }
    if (m_probe.joinable()) {
        m_probe.join();
    }
    m_probe = std::thread(&vqMiniHttpServer::probe, this,
                          base + "/checkOnline?" + vqMiniHttpHandler::kTokenParam + "=" + GetToken());
}

void vqMiniHttpServer::probe(const std::string& url) {
    vqHttpConnect connection;
    connection.timeout = 2;
    vqHttpRequest request;
    if (!request.setUrl(url.c_str()) || !connection.sendReq(&request) || connection.status != 200) {
        cocos2d::CCLog("********************************need init http server ................................");
        RequestRestart();
    }
    m_probing = false;
}

void vqMiniHttpServer::setBound(int port, const std::string& token) {
    {
        std::lock_guard<std::mutex> lock(m_boundLock);
        m_token = token;
        m_port = port;
    }
    m_handler.SetAddress(m_host, port, token);
    m_boundChanged.notify_all();
}

bool vqMiniHttpServer::bindListener(httplib::Server& server) {
    const int last = s_lastPort.load();
    if (last != 0 && server.bind_to_port(m_host, last)) {
        if (last != m_port.load()) {
            setBound(last, newToken());
        }
        return true;
    }
    // A first search, or the old port is gone: whoever holds it now must not receive the token.
    int port = 0;
    for (int candidate = kFirstPort; candidate < kFirstPort + kPortCount && port == 0; ++candidate) {
        if (server.bind_to_port(m_host, candidate)) {
            port = candidate;
        }
    }
    if (port == 0) {
        port = server.bind_to_any_port(m_host);
    }
    if (port <= 0) {
        setBound(0, std::string());
        return false;
    }
    s_lastPort = port;
    setBound(port, newToken());
    return true;
}

void vqMiniHttpServer::Run() {
    while (!IsStopRequested()) {
        vqMiniHttpServer* none = nullptr;
        if (s_current.compare_exchange_strong(none, this)) {
            break;
        }
        CheckPause();
        WaitForWork(100);
    }
    while (!IsStopRequested()) {
        if (CheckPause()) {
            WaitForWork(100);
            continue;
        }
        m_restartRequested = false;
        httplib::Server server;
        // Only the address may be reused: a second listener on the same port would share the requests.
        server.set_socket_options([](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        if (!bindListener(server)) {
            WaitForWork(100);
            continue;
        }
        serveUntilRestart(server);
    }
    setBound(0, GetToken());
    vqMiniHttpServer* self = this;
    s_current.compare_exchange_strong(self, nullptr);
}

void vqMiniHttpServer::serveUntilRestart(httplib::Server& server) {
    server.set_read_timeout(kReadTimeoutSeconds, 0);
    server.set_write_timeout(kReadTimeoutSeconds, 0);
    server.set_payload_max_length(kMaxBodyBytes);
    server.set_keep_alive_max_count(1);
    server.new_task_queue = [] { return new httplib::ThreadPool(kMaxConnections); };
    auto answer = [this](const httplib::Request& req, httplib::Response& res) {
        // Paused: requests wait, as if the listener were not looked at.
        while (IsPauseRequested() && !IsStopRequested() && !m_restartRequested.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        sendReply(m_handler.Handle(requestOf(req)), req, res);
    };
    // Requests with a body are routed after it is read; all others, and over-long paths, at once.
    server.set_pre_routing_handler([answer](const httplib::Request& req, httplib::Response& res) {
        const bool withBody = req.method == "POST" || req.method == "PUT" || req.method == "PATCH";
        if (withBody && req.path.size() <= vqMiniHttpHandler::kMaxPathBytes) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        answer(req, res);
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Post("[\\s\\S]*", answer);
    server.Put("[\\s\\S]*", answer);
    server.Patch("[\\s\\S]*", answer);

    std::atomic<bool> ended{false};
    std::thread listener([&server, &ended] {
        server.listen_after_bind();
        ended = true;
    });
    // stop() does nothing before the accept loop runs; the socket already queues connections meanwhile.
    while (!server.is_running() && !ended.load()) {
        std::this_thread::yield();
    }
    ++m_listens;
    while (!IsStopRequested() && !m_restartRequested.load() && !ended.load()) {
        CheckPause();
        WaitForWork(10);
    }
    server.stop();
    listener.join();
}
