// Requests of the object store come from the network. The input is one request as text: the method, the Host
// header and the target ("/key?query"), a line each, then the body. "$upload" in the target stands for an
// upload begun for key "k" of bucket "fuzz" just before, so that parts, listings and completions are reached.
// Every request must get an answer, never a crash, and nothing kept may pass the limits.
#include "tests/fuzz/FuzzLines.h"
#include "tools/demo-server/oss/ObjectStoreService.h"

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr demo::ObjectStoreService::Limits kLimits{1 << 16, 1 << 12, 1 << 20, 1 << 20, 4, 8};

class Objects : public demo::ObjectStoreObjects {
public:
    std::optional<std::string> load(const std::string& bucket, const std::string& key) override {
        auto found = objects.find(bucket + "/" + key);
        return found == objects.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    bool save(const std::string& bucket, const std::string& key, const std::string& bytes, int64_t) override {
        if (bytes.size() > kLimits.maxObjectBytes)
            std::abort();
        objects[bucket + "/" + key] = bytes;
        return true;
    }
    int64_t bytesBesides(const std::string&, const std::string&, std::optional<int64_t>) override { return 0; }
    std::optional<int64_t> ownerOf(const std::string&, const std::string&) override { return std::nullopt; }

    std::map<std::string, std::string> objects;
};

// Signatures are not asked for: the fuzzer cannot make them, and the calls behind them are what it reaches.
struct Store {
    Store() { service.setSigning(demo::ObjectStoreService::Signing::Optional); }
    Objects objects;
    demo::ObjectStoreFixedKey key{"id", "secret", "token"};
    demo::ObjectStoreService service{objects, key, kLimits, demo::ObjectStoreService::SystemClock()};
};

httplib::Request requestOf(const std::string& method, const std::string& host, const std::string& target) {
    httplib::Request request;
    request.method = method;
    request.set_header("Host", host);
    size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos)
        httplib::detail::parse_query_text(target.substr(question + 1), request.params);
    return request;
}

// The id of a new upload of "fuzz/k".
std::string beginUpload(demo::ObjectStoreService& store) {
    httplib::Response response;
    store.handle(requestOf("POST", "fuzz.oss.localhost", "/k?uploads"), response);
    size_t at = response.body.find("<UploadId>");
    size_t end = response.body.find("</UploadId>");
    return at == std::string::npos || end == std::string::npos ? ""
                                                               : response.body.substr(at + 10, end - at - 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Store fixture;
    demo::ObjectStoreService& store = fixture.service;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    const std::string method = lineAt(text, &at);
    const std::string host = lineAt(text, &at);
    std::string target = lineAt(text, &at);
    const size_t mark = target.find("$upload");
    if (mark != std::string::npos)
        target.replace(mark, 7, beginUpload(store));
    httplib::Request request = requestOf(method, host, target);
    request.body = text.substr(at);
    httplib::Response response;
    store.handle(request, response);
    return 0;
}
