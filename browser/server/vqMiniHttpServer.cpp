/*
 * Runs the local web listener on its own thread and passes each request to the handler,
 * translating between the listener's request and reply types and the handler's. A process-wide
 * slot admits one instance to the listening loop; each pass of that loop builds a fresh listener,
 * binds it, publishes port and token through setBound and serves until a stop or restart is asked
 * for. A separate probe thread can request the server's own address and asks for a restart when
 * the answer is not 200.
 */
#include "browser/server/vqMiniHttpServer.h"

#include "base/vqHttpConnect.h"
#include "base/vqHttpRequest.h"
#include "engine/core/CCCommon.h"

#include <sys/random.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

std::atomic<vqMiniHttpServer*> vqMiniHttpServer::s_current{nullptr};
// Outlives the instance, so a later one first tries the port an earlier one reached; 0 means no
// search has succeeded yet.
std::atomic<int> vqMiniHttpServer::s_lastPort{0};

namespace {

constexpr size_t kMaxBodyBytes = 1024 * 1024;
// A request's head arrives whole within this, and a connection that stalls for as long is closed.
constexpr int kHeadSeconds = 5;
constexpr int64_t kChunkBytes = 64 * 1024;
constexpr int kServeCheckMs = 1000;

// 128 random bits as hex; "" when the system gives none.
std::string newToken() {
    unsigned char bytes[16];
    size_t filled = 0;
    // getrandom may hand out fewer bytes than asked, so each round goes on behind those already
    // filled.
    while (filled < sizeof bytes) {
        const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got <= 0) {
            return std::string();
        }
        filled += static_cast<size_t>(got);
    }
    std::string token;
    // Room for two hex digits and the terminating zero; byte 10 becomes "0a", and 16 bytes make 32
    // characters.
    char hex[3];
    for (unsigned char byte : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        token += hex;
    }
    return token;
}

vqMiniHttpRequest requestOf(const vqBoundedHttpServer::Request& req) {
    vqMiniHttpRequest request;
    request.method = req.method;
    request.target = req.target;
    request.host = req.header("Host");
    request.origin = req.header("Origin");
    request.cookie = req.header("Cookie");
    request.body = req.body;
    return request;
}

vqBoundedHttpServer::Reply replyOf(vqMiniHttpReply reply) {
    vqBoundedHttpServer::Reply out;
    out.status = reply.status;
    out.contentType = std::move(reply.contentType);
    out.headers = std::move(reply.headers);
    // One request per connection: nothing idles on a listener that may be opened again any moment.
    out.headers.emplace_back("Connection", "close");
    // Without a file the body goes out from memory; with one, the body member is not looked at.
    if (!reply.file) {
        out.body = std::move(reply.body);
        return out;
    }
    // The listener cuts a file to the asked range and reads only that part of it.
    std::shared_ptr<vqMiniHttpFile> file = std::move(reply.file);
    out.streamSize = file->size();
    // The lambda holds its own share of the file, which keeps it alive after this function has
    // returned. A call that asks for 200000 bytes reads at most 65536.
    out.stream = [file](int64_t offset, size_t length, char* bytes) {
        return file->read(offset, std::min<int64_t>(static_cast<int64_t>(length), kChunkBytes), bytes);
    };
    return out;
}

vqBoundedHttpServer::Limits listenerLimits() {
    vqBoundedHttpServer::Limits limits;
    limits.headMs = kHeadSeconds * 1000;
    limits.idleSeconds = kHeadSeconds;
    limits.bodyBytes = kMaxBodyBytes;
    return limits;
}

}  // namespace

vqMiniHttpServer::vqMiniHttpServer(std::string host) : m_host(std::move(host)) {}

vqMiniHttpServer::~vqMiniHttpServer() {
    // The probe thread uses this object, so it has to end before the members go.
    if (m_probe.joinable()) {
        m_probe.join();
    }
    JoinThread();
    vqMiniHttpServer* self = this;
    // Clears the slot only if it still names this instance; another owner's entry stays untouched.
    s_current.compare_exchange_strong(self, nullptr);
}

bool vqMiniHttpServer::StartWithRoot(const vqLocalServerPlaces& places) {
    m_handler.SetPlaces(places);
    return Start(false);
}

int vqMiniHttpServer::GetPort(int waitMs) const {
    std::unique_lock<std::mutex> lock(m_boundLock);
    // The predicate is tested before the first sleep and after each wake, so a bound port returns
    // at once and a spurious wake does not end the wait.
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
    // The flag is set before the wake, so the woken loop already sees it.
    m_restartRequested = true;
    WakeThread();
}

void vqMiniHttpServer::CheckOnline() {
    if (IsRunning()) {
        Start(false);
    }
    const std::string base = GetBaseUrl();
    // The order matters: without a bound port the check returns before m_probing is set, which no
    // probe would then clear.
    if (base.empty() || m_probing.exchange(true)) {
        return;
    }
    // A finished probe's thread object stays joinable until it is joined, and assigning to a
    // joinable std::thread ends the program.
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
    // Cleared last, so whoever sees IsChecking turn false finds any restart already requested.
    m_probing = false;
}

// Changes token and port under the lock that GetPort waits with, so a waiter about to sleep cannot
// miss the change. Port 0 says that no listener is bound.
void vqMiniHttpServer::setBound(int port, const std::string& token) {
    {
        std::lock_guard<std::mutex> lock(m_boundLock);
        m_token = token;
        m_port = port;
    }
    m_handler.SetAddress(m_host, port, token);
    m_boundChanged.notify_all();
}

bool vqMiniHttpServer::bindListener(vqBoundedHttpServer& server) {
    const int last = s_lastPort.load();
    if (last != 0 && server.bind(m_host, last)) {
        // A restart of this instance finds its own port and keeps the token, so URLs already
        // handed out stay valid. An instance whose m_port differs, such as a new one still at 0,
        // gets a new token.
        if (last != m_port.load()) {
            setBound(last, newToken());
        }
        return true;
    }
    // A first search, or the old port is gone: whoever holds it now must not receive the token.
    int port = 0;
    for (int candidate = kFirstPort; candidate < kFirstPort + kPortCount && port == 0; ++candidate) {
        if (server.bind(m_host, candidate)) {
            port = candidate;
        }
    }
    // Binding port 0 lets the system choose a free one, so the number has to be asked from the
    // listener afterwards.
    if (port == 0 && server.bind(m_host, 0)) {
        port = server.port();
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
        // A failed exchange writes the current owner into this variable, so it must be null again
        // on each pass.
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
        // Cleared before the new listener opens: a restart requested from here on ends the coming
        // round instead of being lost.
        m_restartRequested = false;
        vqBoundedHttpServer server(listenerLimits(), [this](const vqBoundedHttpServer::Request& req) {
            // Paused: requests wait, as if the listener were not looked at.
            while (IsPauseRequested() && !IsStopRequested() && !m_restartRequested.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return replyOf(m_handler.Handle(requestOf(req)));
        });
        if (!bindListener(server)) {
            WaitForWork(100);
            continue;
        }
        serveUntilRestart(server);
    }
    // Only the port is withdrawn; GetToken still gives the last token. The slot is freed
    // afterwards, so the next instance starts listening once this one no longer reports a port.
    setBound(0, GetToken());
    vqMiniHttpServer* self = this;
    s_current.compare_exchange_strong(self, nullptr);
}

void vqMiniHttpServer::serveUntilRestart(vqBoundedHttpServer& server) {
    // A failed start goes back to Run, which builds a new listener; the wait keeps that loop from
    // spinning.
    if (!server.start()) {
        WaitForWork(100);
        return;
    }
    ++m_listens;
    // A stop, a restart and a pause request each wake the wait; the bound only limits a missed wake.
    while (!IsStopRequested() && !m_restartRequested.load()) {
        CheckPause();
        WaitForWork(kServeCheckMs);
    }
    server.stop();
}
