#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace vqtest {

// The cloud API on a loopback server of its own: every request on "/" (GET query or POST form, of any
// size) must carry the test secret id, a nonce of 1..100000 and a signature that this fake recomputes
// itself (HMAC-SHA1 of method, host, "/?" and the sorted raw pairs, with the test secret key). A bad one
// is answered with the API's error object; a good one by the handler of its "Action".
class FakeCloudApi {
public:
    using Params = std::map<std::string, std::string>;
    // The "Response" object as JSON text.
    using Handler = std::function<std::string(const Params& params)>;

    FakeCloudApi(std::string secretId, std::string secretKey);
    ~FakeCloudApi();
    FakeCloudApi(const FakeCloudApi&) = delete;
    FakeCloudApi& operator=(const FakeCloudApi&) = delete;

    std::string baseUrl() const;
    void onAction(const std::string& action, Handler handler);
    // The parameters of every request that passed the checks, in order.
    std::vector<Params> accepted() const;
    int refused() const;
    // Whether any request carried a Cookie header.
    bool sawCookie() const;

    static std::string Hmac(const std::string& key, const std::string& text);

private:
    std::string Answer(const std::string& method, const std::string& host, const Params& params);

    std::string secretId_;
    std::string secretKey_;
    mutable std::mutex lock_;
    std::map<std::string, Handler> handlers_;
    std::vector<Params> accepted_;
    int refused_ = 0;
    bool sawCookie_ = false;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread listener_;
};

}  // namespace vqtest
