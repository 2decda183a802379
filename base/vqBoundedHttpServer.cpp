#include "base/vqBoundedHttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Cuts every connection whose request head has not arrived by its deadline. MHD's own timeout only counts
// silence, which a client sending a byte now and then never reaches.
class HeadDeadlines {
public:
    explicit HeadDeadlines(int headMs) : m_head(headMs), m_thread([this] { run(); }) {}
    ~HeadDeadlines() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void opened(MHD_Connection* connection, int fd) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_waiting[connection] = Entry{fd, Clock::now() + m_head, true};
    }
    void headArrived(MHD_Connection* connection) { wait(connection, false); }
    // A kept-alive connection gets a new deadline for its next head.
    void requestEnded(MHD_Connection* connection) { wait(connection, true); }
    // MHD closes the descriptor only after this returns: a cut under the lock never reaches a reused one.
    void closed(MHD_Connection* connection) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_waiting.erase(connection);
    }

private:
    struct Entry {
        int fd;
        Clock::time_point deadline;
        bool waiting;
    };

    void wait(MHD_Connection* connection, bool waiting) {
        std::lock_guard<std::mutex> lock(m_lock);
        auto found = m_waiting.find(connection);
        if (found == m_waiting.end())
            return;
        found->second.waiting = waiting;
        found->second.deadline = Clock::now() + m_head;
    }

    void run() {
        const auto period = std::max(std::chrono::milliseconds(10), m_head / 4);
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_stopping) {
            m_wake.wait_for(lock, period);
            const Clock::time_point now = Clock::now();
            for (auto& [connection, entry] : m_waiting) {
                if (entry.waiting && now >= entry.deadline) {
                    ::shutdown(entry.fd, SHUT_RDWR);
                    entry.waiting = false;
                }
            }
        }
    }

    const std::chrono::milliseconds m_head;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::map<MHD_Connection*, Entry> m_waiting;
    bool m_stopping = false;
    std::thread m_thread;
};

// One request as it arrives: its target from the request line, then its head and body.
struct Exchange {
    vqBoundedHttpServer::Request request;
    bool headRead = false;
    bool bodyTooLarge = false;
};

bool isDigits(const std::string& text) {
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

enum class RangeFit { Whole, Part, Beyond };

// The one range of a "bytes=" header against a body of that size, first and last inclusive. A header that
// asks for several ranges or is not understood gets the whole body, as the protocol allows.
RangeFit fitRange(const std::string& header, int64_t size, int64_t* first, int64_t* last) {
    constexpr const char* kUnit = "bytes=";
    if (header.rfind(kUnit, 0) != 0 || header.find(',') != std::string::npos)
        return RangeFit::Whole;
    const std::string spec = header.substr(std::strlen(kUnit));
    const size_t dash = spec.find('-');
    if (dash == std::string::npos)
        return RangeFit::Whole;
    const std::string from = spec.substr(0, dash);
    const std::string to = spec.substr(dash + 1);
    if (from.empty()) {
        if (!isDigits(to))
            return RangeFit::Whole;
        const int64_t count = std::stoll(to);
        if (count == 0 || size == 0)
            return RangeFit::Beyond;
        *first = std::max<int64_t>(0, size - count);
        *last = size - 1;
        return RangeFit::Part;
    }
    if (!isDigits(from) || (!to.empty() && !isDigits(to)))
        return RangeFit::Whole;
    *first = std::stoll(from);
    *last = to.empty() ? size - 1 : std::min<int64_t>(std::stoll(to), size - 1);
    if (*first >= size)
        return RangeFit::Beyond;
    return *last < *first ? RangeFit::Whole : RangeFit::Part;
}

struct StreamPart {
    std::function<int64_t(int64_t, size_t, char*)> read;
    int64_t offset;
};

ssize_t readStream(void* cls, uint64_t position, char* out, size_t most) {
    auto* part = static_cast<StreamPart*>(cls);
    const int64_t got = part->read(part->offset + static_cast<int64_t>(position), most, out);
    return got > 0 ? static_cast<ssize_t>(got) : MHD_CONTENT_READER_END_WITH_ERROR;
}

void freeStream(void* cls) {
    delete static_cast<StreamPart*>(cls);
}

MHD_Response* bufferResponse(const std::string& bytes) {
    return MHD_create_response_from_buffer(bytes.size(), const_cast<char*>(bytes.data()), MHD_RESPMEM_MUST_COPY);
}

MHD_Result queue(MHD_Connection* connection, int status, MHD_Response* response) {
    if (!response)
        return MHD_NO;
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(status), response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result refuse(MHD_Connection* connection, int status, const std::string& text) {
    MHD_Response* response = bufferResponse(text);
    if (response)
        MHD_add_response_header(response, "Content-Type", "text/plain");
    return queue(connection, status, response);
}

MHD_Result answer(MHD_Connection* connection, const vqBoundedHttpServer::Request& request,
                  vqBoundedHttpServer::Reply& reply) {
    const int64_t size = reply.stream ? reply.streamSize : static_cast<int64_t>(reply.body.size());
    int64_t first = 0;
    int64_t last = size - 1;
    int status = reply.status;
    std::string contentRange;
    const std::string range = request.header("Range");
    if (status == 200 && !range.empty()) {
        const RangeFit fit = fitRange(range, size, &first, &last);
        if (fit == RangeFit::Beyond) {
            MHD_Response* response = bufferResponse("Range Not Satisfiable");
            if (response)
                MHD_add_response_header(response, "Content-Range", ("bytes */" + std::to_string(size)).c_str());
            return queue(connection, 416, response);
        }
        if (fit == RangeFit::Part) {
            status = 206;
            contentRange = "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size);
        } else {
            first = 0;
            last = size - 1;
        }
    }
    const uint64_t length = static_cast<uint64_t>(last - first + 1);
    MHD_Response* response =
        reply.stream ? MHD_create_response_from_callback(length, 64 * 1024, readStream,
                                                         new StreamPart{std::move(reply.stream), first}, freeStream)
                     : bufferResponse(reply.body.substr(static_cast<size_t>(first), static_cast<size_t>(length)));
    if (!response)
        return MHD_NO;
    if (!reply.contentType.empty())
        MHD_add_response_header(response, "Content-Type", reply.contentType.c_str());
    if (!contentRange.empty())
        MHD_add_response_header(response, "Content-Range", contentRange.c_str());
    for (const auto& [name, value] : reply.headers)
        MHD_add_response_header(response, name.c_str(), value.c_str());
    return queue(connection, status, response);
}

std::string remoteAddressOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    char text[INET_ADDRSTRLEN] = "";
    if (info && info->client_addr && info->client_addr->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_addr, text, sizeof text);
    return text;
}

MHD_Result collectHeader(void* cls, MHD_ValueKind, const char* name, const char* value) {
    static_cast<vqBoundedHttpServer::NameValues*>(cls)->emplace_back(name, value ? value : "");
    return MHD_YES;
}

}  // namespace

class vqBoundedHttpServer::Impl {
public:
    Impl(const Limits& limits, const Handler& handler) : m_limits(limits), m_handler(handler), m_deadlines(limits.headMs) {}
    ~Impl() {
        if (m_daemon)
            MHD_stop_daemon(m_daemon);
    }

    bool start(int socket) {
        m_daemon = MHD_start_daemon(
            MHD_USE_AUTO_INTERNAL_THREAD, 0, nullptr, nullptr, &Impl::onRequest, this,
            MHD_OPTION_LISTEN_SOCKET, socket,
            MHD_OPTION_THREAD_POOL_SIZE, m_limits.threads,
            MHD_OPTION_CONNECTION_LIMIT, m_limits.connections,
            MHD_OPTION_PER_IP_CONNECTION_LIMIT, m_limits.connectionsPerAddress,
            MHD_OPTION_CONNECTION_TIMEOUT, m_limits.idleSeconds,
            // The head has to fit in a connection's memory, which bounds what a client can make it hold.
            MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(2 * m_limits.headBytes + 16 * 1024),
            MHD_OPTION_URI_LOG_CALLBACK, &Impl::onTarget, this,
            MHD_OPTION_NOTIFY_COMPLETED, &Impl::onCompleted, this,
            MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, this,
            MHD_OPTION_END);
        return m_daemon != nullptr;
    }

private:
    static void* onTarget(void*, const char* target, MHD_Connection*) {
        auto* exchange = new Exchange;
        exchange->request.target = target ? target : "";
        return exchange;
    }

    static void onCompleted(void* cls, MHD_Connection* connection, void** context, MHD_RequestTerminationCode) {
        static_cast<Impl*>(cls)->m_deadlines.requestEnded(connection);
        delete static_cast<Exchange*>(*context);
        *context = nullptr;
    }

    static void onConnection(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
        HeadDeadlines& deadlines = static_cast<Impl*>(cls)->m_deadlines;
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            deadlines.closed(connection);
            return;
        }
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (info)
            deadlines.opened(connection, info->connect_fd);
    }

    static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* path, const char* method,
                                const char*, const char* data, size_t* size, void** context) {
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange)
            return MHD_NO;
        return static_cast<Impl*>(cls)->serve(connection, *exchange, path, method, data, size);
    }

    MHD_Result serve(MHD_Connection* connection, Exchange& exchange, const char* path, const char* method,
                     const char* data, size_t* size) {
        Request& request = exchange.request;
        if (!exchange.headRead) {
            exchange.headRead = true;
            m_deadlines.headArrived(connection);
            request.method = method;
            request.path = path;
            request.remoteAddress = remoteAddressOf(connection);
            MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &request.headers);
            if (!headFits(request))
                return refuse(connection, 431, "Request Header Fields Too Large");
            const std::string length = request.header("Content-Length");
            if (isDigits(length) && std::stoull(length) > m_limits.bodyBytes)
                return refuse(connection, 413, "Payload Too Large");
            return MHD_YES;
        }
        if (*size > 0) {
            if (request.body.size() + *size > m_limits.bodyBytes)
                exchange.bodyTooLarge = true;
            else
                request.body.append(data, *size);
            *size = 0;
            return MHD_YES;
        }
        if (exchange.bodyTooLarge)
            return refuse(connection, 413, "Payload Too Large");
        Reply reply = m_handler(request);
        return answer(connection, request, reply);
    }

    bool headFits(const Request& request) const {
        size_t bytes = request.method.size() + request.target.size();
        for (const auto& [name, value] : request.headers)
            bytes += name.size() + value.size() + 4;
        return request.headers.size() <= m_limits.headLines && bytes <= m_limits.headBytes;
    }

    const Limits m_limits;
    const Handler m_handler;
    HeadDeadlines m_deadlines;
    MHD_Daemon* m_daemon = nullptr;
};

std::string vqBoundedHttpServer::Request::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (::strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    }
    return std::string();
}

vqBoundedHttpServer::vqBoundedHttpServer(Limits limits, Handler handler)
    : limits_(limits), handler_(std::move(handler)) {}

vqBoundedHttpServer::~vqBoundedHttpServer() {
    stop();
}

bool vqBoundedHttpServer::bind(const std::string& host, int port) {
    closeSocket();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (host == "localhost")
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    else if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
        return false;
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int yes = 1;
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket_, SOMAXCONN) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closeSocket();
        return false;
    }
    port_ = ntohs(address.sin_port);
    return true;
}

bool vqBoundedHttpServer::start() {
    if (socket_ < 0 || impl_)
        return false;
    auto impl = std::make_unique<Impl>(limits_, handler_);
    if (!impl->start(socket_))
        return false;
    impl_ = std::move(impl);
    return true;
}

void vqBoundedHttpServer::stop() {
    if (impl_) {
        impl_.reset();
        // The daemon closed the listening socket it was given.
        socket_ = -1;
        port_ = 0;
    }
    closeSocket();
}

void vqBoundedHttpServer::closeSocket() {
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
    port_ = 0;
}
