#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vqtest {

// A loopback object store: HEAD, PUT and the multipart calls (initiate, upload part, list parts,
// complete) on bucket-style host names ("<bucket>.oss.test"), which clients map to 127.0.0.1. Every
// request must carry a valid "OSS <id>:<signature>" for the test secret and the security token; others are
// refused with 403 SignatureDoesNotMatch or InvalidAccessKeyId. A chosen part can be failed once.
class FakeObjectStore {
public:
    struct Counts {
        int heads = 0;
        int puts = 0;
        int initiates = 0;
        int parts = 0;
        int lists = 0;
        int completes = 0;
        int refused = 0;
        std::vector<size_t> partSizes;  // of every part stored, in arrival order
    };

    FakeObjectStore(std::string keyId, std::string secret, std::string token);
    ~FakeObjectStore();
    FakeObjectStore(const FakeObjectStore&) = delete;
    FakeObjectStore& operator=(const FakeObjectStore&) = delete;

    std::string endpoint() const;  // "http://oss.test:<port>"
    // CURLOPT_RESOLVE entries sending the buckets' host names here.
    std::vector<std::string> resolveList(const std::vector<std::string>& buckets) const;

    std::optional<std::string> object(const std::string& bucket, const std::string& key) const;
    void storeObject(const std::string& bucket, const std::string& key, const std::string& bytes);
    // The next upload of this part number is answered 500.
    void failPartOnce(int number);
    // Requests without a valid signature are taken too (for the curl comparison of the benchmark).
    void acceptUnsigned() { signed_ = false; }
    Counts counts() const;

private:
    struct Upload {
        std::string bucket;
        std::string key;
        std::map<int, std::string> parts;
    };

    void handle(const httplib::Request& request, httplib::Response& response);
    bool authorised(const httplib::Request& request, const std::string& bucket, const std::string& key,
                    httplib::Response& response);
    void multipart(const httplib::Request& request, httplib::Response& response, const std::string& bucket,
                   const std::string& key);

    std::string keyId_;
    std::string secret_;
    std::string token_;
    bool signed_ = true;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> objects_;  // "<bucket>/<key>" -> bytes
    std::map<std::string, Upload> uploads_;
    std::set<int> failingParts_;
    int nextUpload_ = 1;
    Counts counts_;
};

}  // namespace vqtest
