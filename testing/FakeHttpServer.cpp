/*
 * Runs a scriptable HTTP or HTTPS server on 127.0.0.1. Each request is copied into a record,
 * stored, matched to a reply by exact method and path, and then answered with that reply's delays,
 * holds, compression or cut-off. Request handling runs on httplib's threads, so one mutex guards
 * the routes, the records and the release flag, and one condition variable wakes both tests
 * waiting for requests and replies being held. Releasing the holds has to come before stopping, or
 * a held reply would keep the server from ending.
 */
#include "testing/FakeHttpServer.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "testing/TestCertificates.h"

namespace vqtest {
namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts keep bytes above 127 from reaching tolower as negative values, which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first match wins when a name is repeated. A missing name gives an empty string, the same as
// a present but empty value; hasHeader() tells the two apart for headers.
std::string valueOf(const NameValues& values, const std::string& name, bool ignoreCase) {
    for (const auto& [key, value] : values) {
        if (ignoreCase ? equalsIgnoreCase(key, name) : key == name) {
            return value;
        }
    }
    return {};
}

std::string percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            // Form encoding writes a space as '+', so "a%2Bb+c" becomes "a+b c". A '%' without two
            // hex digits after it, as in "100%", is kept as it stands; the digit check also keeps
            // stoi from throwing.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// "a=1&b=2" split on '&' and '=' first, then each part decoded, so encoded separators stay inside values.
NameValues parsePairs(const std::string& text) {
    NameValues pairs;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string item = text.substr(start, end - start);
        // Empty items, as from "a=1&&b=2" or a trailing '&', give no pair. Repeated names are all
        // kept, in the order sent.
        if (!item.empty()) {
            std::size_t eq = item.find('=');
            std::string name = item.substr(0, eq);
            std::string value = eq == std::string::npos ? std::string() : item.substr(eq + 1);
            pairs.emplace_back(percentDecode(name), percentDecode(value));
        }
        start = end + 1;
    }
    return pairs;
}

NameValues parseCookies(const std::string& header) {
    NameValues cookies;
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find(';', start);
        if (end == std::string::npos) {
            end = header.size();
        }
        std::string item = header.substr(start, end - start);
        // Browsers and clients write "a=1; b=2", so the second item starts with a space. An item
        // of spaces alone is erased whole and then skipped. Values are kept raw, without
        // percent-decoding.
        item.erase(0, item.find_first_not_of(' '));
        std::size_t eq = item.find('=');
        if (!item.empty()) {
            cookies.emplace_back(item.substr(0, eq), eq == std::string::npos ? "" : item.substr(eq + 1));
        }
        start = end + 1;
    }
    return cookies;
}

std::string gzipCompress(const std::string& data) {
    z_stream stream{};
    // 15 is the largest window; adding 16 asks zlib for a gzip header and trailer instead of its
    // own format.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
    // the stream; the buffer is then cut to the bytes written.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Freed before the result is checked, so the throw below does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("deflate failed");
    }
    return out;
}

RecordedRequest toRecord(const httplib::Request& req) {
    RecordedRequest record;
    record.method = req.method;
    record.path = req.path;
    std::size_t question = req.target.find('?');
    if (question != std::string::npos) {
        record.query = req.target.substr(question + 1);
        record.queryParams = parsePairs(record.query);
    }
    for (const auto& [name, value] : req.headers) {
        // httplib adds the peer's address as a pseudo header; it was never on the wire.
        if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT") {
            record.headers.emplace_back(name, value);
        }
    }
    record.cookies = parseCookies(req.get_header_value("Cookie"));
    record.body = req.body;
    // A prefix match, so a type followed by "; charset=utf-8" is parsed too. For other types the
    // form stays empty and only the raw body is recorded.
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        record.form = parsePairs(req.body);
    }
    return record;
}

std::filesystem::path makeTlsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vqtls-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string holds the real folder name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a folder for test certificates");
    }
    return pattern;
}

std::unique_ptr<httplib::Server> makeServer(FakeHttpServer::Scheme scheme, const std::filesystem::path& tlsFolder) {
    if (scheme == FakeHttpServer::Scheme::Http) {
        return std::make_unique<httplib::Server>();
    }
    // SSLServer loads both files in its constructor, so the certificates object need not outlive
    // this function.
    TestCertificates certificates(tlsFolder);
    return std::make_unique<httplib::SSLServer>(certificates.certFile().c_str(), certificates.keyFile().c_str());
}

}  // namespace

std::string RecordedRequest::header(const std::string& name) const { return valueOf(headers, name, true); }

bool RecordedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& pair) { return equalsIgnoreCase(pair.first, name); });
}

std::string RecordedRequest::cookie(const std::string& name) const { return valueOf(cookies, name, false); }
std::string RecordedRequest::formValue(const std::string& name) const { return valueOf(form, name, false); }
std::string RecordedRequest::queryValue(const std::string& name) const {
    return valueOf(queryParams, name, false);
}

FakeHttpServer::FakeHttpServer(Scheme scheme)
    : tlsFolder_(scheme == Scheme::Https ? makeTlsFolder() : std::filesystem::path()),
      server_(makeServer(scheme, tlsFolder_)),
      scheme_(scheme) {
    if (!server_->is_valid()) {
        throw std::runtime_error("fake HTTP server could not be set up");
    }
    // Bounds how long stop() waits for a client that keeps its connection open.
    server_->set_keep_alive_timeout(1);
    // Every path goes to one handler instead of httplib's own routing, so requests to paths
    // without a reply are recorded as well and routes can be changed while the server runs.
    // httplib sends HEAD requests through the GET handler.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Patch(".*", handler);
    server_->Delete(".*", handler);
    server_->Options(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("fake HTTP server could not bind to 127.0.0.1");
    }
    // The socket already listens; connections made before the accept loop starts wait in the backlog.
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // httplib's stop() does nothing until the accept loop runs, so a stop right after start would leave the
    // loop running for ever; wait for it to start (a start-up handshake, bounded).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
}

FakeHttpServer::~FakeHttpServer() {
    // The server has to be finished before its folder and the members its handlers use go away.
    // The error code keeps a failed removal from throwing out of the destructor.
    stop();
    if (!tlsFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(tlsFolder_, ignored);
    }
}

std::string FakeHttpServer::baseUrl() const {
    return std::string(scheme_ == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::filesystem::path FakeHttpServer::caFile() const { return tlsFolder_ / "ca.pem"; }

void FakeHttpServer::on(const std::string& method, const std::string& path, CannedReply reply) {
    on(method, path, [reply](const RecordedRequest&) { return reply; });
}

void FakeHttpServer::on(const std::string& method, const std::string& path, ReplyHandler handler) {
    std::lock_guard lock(mutex_);
    // A second reply for the same method and path replaces the first; requests already past the
    // lookup still use the old one.
    routes_[{method, path}] = std::move(handler);
}

std::vector<RecordedRequest> FakeHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> FakeHttpServer::requestsTo(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& request : requests_) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

bool FakeHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // Counts all requests since the start, not just new ones, so it returns true at once if enough
    // have already come. A timeout returns false.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void FakeHttpServer::release() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a waiter cannot miss the wake-up between testing the flag
        // and going to sleep. The flag is not cleared again here, so later replies are no longer
        // held or delayed either.
        released_ = true;
    }
    changed_.notify_all();
}

void FakeHttpServer::stop() {
    // Handlers blocked in a hold must wake first, otherwise the join below would wait for them for
    // ever. A second call, as from the destructor after an explicit stop, finds nothing left to
    // join.
    release();
    if (server_) {
        server_->stop();
    }
    if (listener_.joinable()) {
        listener_.join();
    }
}

void FakeHttpServer::record(const RecordedRequest& request) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    changed_.notify_all();
}

CannedReply FakeHttpServer::replyFor(const RecordedRequest& request) {
    // Copied under the lock and called outside it, so a handler may call on() or requests() on
    // this server, and a slow one does not block other requests.
    ReplyHandler handler;
    {
        std::lock_guard lock(mutex_);
        // HEAD is answered by the GET route, as a real server does.
        std::string method = request.method == "HEAD" ? "GET" : request.method;
        auto it = routes_.find({method, request.path});
        if (it != routes_.end()) {
            handler = it->second;
        }
    }
    if (!handler) {
        CannedReply notFound;
        notFound.status = 404;
        notFound.body = "not found";
        return notFound;
    }
    return handler(request);
}

void FakeHttpServer::waitBeforeReply(const CannedReply& reply) {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex, so other requests are served meanwhile. A release also cuts a
    // delay short, and a reply with both settings serves its delay first.
    if (reply.delay.count() > 0) {
        changed_.wait_for(lock, reply.delay, [&] { return released_; });
    }
    if (reply.holdUntilReleased) {
        changed_.wait(lock, [&] { return released_; });
    }
}

void FakeHttpServer::handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest request = toRecord(req);
    // Recorded before any wait, so a test can use waitForRequests() to learn that a held request
    // has arrived and then release it.
    record(request);
    CannedReply reply = replyFor(request);
    // A hold stands for a transfer the server keeps back. A HEAD answered by the same route asks only for
    // the headers, which a client reads before it asks for the body (lengths, validators): holding it
    // too would keep that GET from ever being asked while the test waits for it.
    if (request.method == "HEAD")
        reply.holdUntilReleased = false;
    waitBeforeReply(reply);

    // A plain 200 is left to httplib, which turns it into 206 (or 416) for ranged requests.
    if (reply.status != 200) {
        res.status = reply.status;
    }
    for (const auto& [name, value] : reply.headers) {
        res.set_header(name, value);
    }
    // httplib calls the providers below after this function has returned, so they share ownership
    // of the body. With gzip, the byte limits further down count compressed bytes.
    auto body = std::make_shared<std::string>(reply.gzip ? gzipCompress(reply.body) : reply.body);
    if (reply.gzip) {
        res.set_header("Content-Encoding", "gzip");
    }
    // An empty body ends here, so chunking and the byte limits have no effect on it.
    if (body->empty()) {
        res.set_content("", reply.contentType);
        return;
    }
    if (reply.chunked) {
        res.set_chunked_content_provider(reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
            // A body of 150000 bytes goes out as 65536, 65536 and 18928 bytes; the next call finds
            // the offset at the end and closes the stream. The drop and hold limits are not used
            // for chunked replies.
            constexpr std::size_t kChunk = 64 * 1024;
            if (offset < body->size()) {
                sink.write(body->data() + offset, std::min(kChunk, body->size() - offset));
            } else {
                sink.done();
            }
            return true;
        });
        return;
    }
    // A sized provider keeps httplib from compressing the body on its own, serves ranges from it and lets a
    // reply stop short to simulate a dropped connection.
    std::size_t limit = reply.dropAfterBytes.value_or(body->size());
    // The hold point never lies beyond the drop point. With neither set, both equal the body size
    // and the reply runs straight through.
    std::size_t hold = std::min(limit, reply.holdAfterBytes.value_or(limit));
    res.set_content_provider(body->size(), reply.contentType,
                             [this, body, limit, hold](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 if (offset >= limit) {
                                     return false;
                                 }
                                 // For 1000 bytes with a hold at 200 and a drop at 600, the first
                                 // call sends 200 bytes, the second waits here for the release and
                                 // then sends 400. A hold at 0 waits before the first body byte.
                                 if (offset >= hold) {
                                     std::unique_lock lock(mutex_);
                                     changed_.wait(lock, [&] { return released_; });
                                 }
                                 std::size_t end = offset < hold ? hold : limit;
                                 std::size_t count = std::min(length, end - offset);
                                 sink.write(body->data() + offset, count);
                                 // False makes httplib break off the connection. In that example
                                 // 200 < 600 lets the reply go on, but at 600 it ends although the
                                 // headers promised 1000 bytes; a full body ends with true.
                                 return offset + count < limit || limit == body->size();
                             });
}

}  // namespace vqtest
