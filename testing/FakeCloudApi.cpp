/*
 * Answers signed API calls over HTTP on 127.0.0.1. Both routes reduce a request to its method, its
 * host without the port and a sorted map of decoded pairs, and Answer turns these into a JSON
 * reply. The routes run on httplib's threads while the test calls the accessors from its own, so
 * handlers, accepted parameters, the refusal count and the cookie flag share one mutex. The
 * constructor returns once the server accepts connections or ten seconds have passed; the
 * destructor stops the server before it joins the listener.
 */
#include "testing/FakeCloudApi.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <cstdlib>

namespace vqtest {
namespace {

std::string errorReply(const std::string& code) {
    return R"({"Error":{"Code":")" + code + R"(","Message":"refused by the fake"},"RequestId":"r"})";
}

std::string decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Splits before decoding, so an encoded '&' or '=' stays inside its value: "a=1%262&b" gives a =
// "1&2" and b = "". A repeated name keeps its last value, and the map's order by name is what the
// signature text relies on.
FakeCloudApi::Params pairsOf(const std::string& text) {
    FakeCloudApi::Params params;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const size_t eq = item.find('=');
        if (!item.empty())
            params[decode(item.substr(0, eq))] = eq == std::string::npos ? "" : decode(item.substr(eq + 1));
        start = end + 1;
    }
    return params;
}

}  // namespace

FakeCloudApi::FakeCloudApi(std::string secretId, std::string secretKey)
    : secretId_(std::move(secretId)), secretKey_(std::move(secretKey)), server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_timeout(1);
    auto hostOf = [](const httplib::Request& req) {
        const std::string host = req.get_header_value("Host");
        return host.substr(0, host.find(':'));
    };
    auto note = [this](const httplib::Request& req) {
        std::lock_guard<std::mutex> hold(lock_);
        sawCookie_ = sawCookie_ || req.has_header("Cookie");
    };
    server_->Get("/", [this, hostOf, note](const httplib::Request& req, httplib::Response& res) {
        note(req);
        const size_t query = req.target.find('?');
        res.set_content(Answer("GET", hostOf(req), pairsOf(query == std::string::npos ? "" : req.target.substr(query + 1))),
                        "application/json");
    });
    // A reader route: the library's size cap on url-encoded forms does not apply to it.
    server_->Post("/", [this, hostOf, note](const httplib::Request& req, httplib::Response& res,
                                            const httplib::ContentReader& reader) {
        note(req);
        std::string body;
        reader([&](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        res.set_content(Answer("POST", hostOf(req), pairsOf(body)), "application/json");
    });
    // Binding comes before the thread starts, so the port is already known when baseUrl() is first
    // called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // httplib's stop() takes effect only once the accept loop runs, so an early destructor call
    // could otherwise wait in join() without end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

FakeCloudApi::~FakeCloudApi() {
    server_->stop();
    if (listener_.joinable())
        listener_.join();
}

std::string FakeCloudApi::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void FakeCloudApi::onAction(const std::string& action, Handler handler) {
    std::lock_guard<std::mutex> hold(lock_);
    handlers_[action] = std::move(handler);
}

std::vector<FakeCloudApi::Params> FakeCloudApi::accepted() const {
    std::lock_guard<std::mutex> hold(lock_);
    return accepted_;
}

int FakeCloudApi::refused() const {
    std::lock_guard<std::mutex> hold(lock_);
    return refused_;
}

bool FakeCloudApi::sawCookie() const {
    std::lock_guard<std::mutex> hold(lock_);
    return sawCookie_;
}

std::string FakeCloudApi::Hmac(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    // A SHA-1 digest of 20 bytes becomes 28 Base64 characters and a closing NUL, well within 64.
    // The size returned by EVP_EncodeBlock leaves out that NUL.
    unsigned char encoded[64] = {0};
    const int size = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<char*>(encoded), static_cast<size_t>(size));
}

std::string FakeCloudApi::Answer(const std::string& method, const std::string& host, const Params& given) {
    Params params = given;
    std::string text = method + host + "/?";
    bool first = true;
    for (const auto& [name, value] : params) {
        if (name == "Signature")
            continue;
        text += (first ? "" : "&") + name + "=" + value;
        first = false;
    }
    // Looking up a missing name with [] inserts it empty, so these lookups work on a copy and come
    // after the signed text is built. A missing or non-numeric nonce reads as 0 and fails the
    // range check.
    const int nonce = std::atoi(params["Nonce"].c_str());
    Handler handler;
    {
        std::lock_guard<std::mutex> hold(lock_);
        const bool good = params["SecretId"] == secretId_ && nonce >= 1 && nonce <= 100000 &&
                          !params["Timestamp"].empty() && params["Signature"] == Hmac(secretKey_, text);
        if (!good) {
            ++refused_;
            return R"({"Response":)" + errorReply("AuthFailure.SignatureFailure") + "}";
        }
        // Recorded before the handler lookup, so a well-signed request with an unknown action
        // counts as accepted although it gets an error reply.
        accepted_.push_back(params);
        auto found = handlers_.find(params["Action"]);
        if (found != handlers_.end())
            handler = found->second;
    }
    // The handler runs from a copy after the lock is released, so it may itself call onAction() or
    // accepted() without a deadlock.
    return R"({"Response":)" + (handler ? handler(params) : errorReply("InvalidAction")) + "}";
}

}  // namespace vqtest
