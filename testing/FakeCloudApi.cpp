#include "testing/FakeCloudApi.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdlib>

namespace vqtest {
namespace {

std::string errorReply(const std::string& code) {
    return R"({"Response":{"Error":{"Code":")" + code + R"(","Message":"refused by the fake"},"RequestId":"r"}})";
}

}  // namespace

FakeCloudApi::FakeCloudApi(FakeHttpServer& server, std::string secretId, std::string secretKey)
    : secretId_(std::move(secretId)), secretKey_(std::move(secretKey)) {
    for (const char* method : {"GET", "POST"})
        server.on(method, "/", [this](const RecordedRequest& request) { return Answer(request); });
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

std::string FakeCloudApi::Hmac(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    unsigned char encoded[64] = {0};
    const int size = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<char*>(encoded), static_cast<size_t>(size));
}

CannedReply FakeCloudApi::Answer(const RecordedRequest& request) {
    Params params;
    for (const auto& [name, value] : request.method == "GET" ? request.queryParams : request.form)
        params[name] = value;
    std::string text = request.method + request.header("Host").substr(0, request.header("Host").find(':')) + "/?";
    bool first = true;
    for (const auto& [name, value] : params) {
        if (name == "Signature")
            continue;
        text += (first ? "" : "&") + name + "=" + value;
        first = false;
    }
    const int nonce = params.count("Nonce") ? std::atoi(params["Nonce"].c_str()) : 0;
    Handler handler;
    {
        std::lock_guard<std::mutex> hold(lock_);
        const bool good = params["SecretId"] == secretId_ && nonce >= 1 && nonce <= 100000 &&
                          !params["Timestamp"].empty() && params["Signature"] == Hmac(secretKey_, text);
        if (!good) {
            ++refused_;
            return CannedReply{200, "application/json", errorReply("AuthFailure.SignatureFailure")};
        }
        accepted_.push_back(params);
        auto found = handlers_.find(params["Action"]);
        if (found != handlers_.end())
            handler = found->second;
    }
    if (!handler)
        return CannedReply{200, "application/json", errorReply("InvalidAction")};
    return CannedReply{200, "application/json", R"({"Response":)" + handler(params) + "}"};
}

}  // namespace vqtest
