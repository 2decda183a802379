#pragma once

#include "tools/demo-server/oss/ObjectStoreService.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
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

// A loopback object store in memory on bucket-style host names ("<bucket>.oss.test"), which clients map to
// 127.0.0.1: the store's calls as the demo platform's store answers them, for the test keys. A chosen part
// can be failed once.
class FakeObjectStore {
public:
    using Counts = demo::ObjectStoreService::Counts;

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
    // From holdWrites() on, every write waits at the store until releaseWrites() (or the store's end), so a
    // test can act while an upload is on its way; waitForHeldWrites waits (bounded) until that many have
    // come.
    void holdWrites();
    bool waitForHeldWrites(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void releaseWrites();
    // Requests without a valid signature are taken too (for the curl comparison of the benchmark).
    void acceptUnsigned() { service_.setSigning(demo::ObjectStoreService::Signing::Optional); }
    Counts counts() const { return service_.counts(); }

private:
    class Objects : public demo::ObjectStoreObjects {
    public:
        std::optional<std::string> load(const std::string& bucket, const std::string& key) override;
        bool save(const std::string& bucket, const std::string& key, const std::string& bytes, int64_t) override;
        int64_t bytesBesides(const std::string&, const std::string&, std::optional<int64_t>) override { return 0; }
        std::optional<int64_t> ownerOf(const std::string&, const std::string&) override { return std::nullopt; }

        std::mutex mutex;
        std::map<std::string, std::string> objects;  // "<bucket>/<key>" -> bytes
    };

    bool failsPart(const httplib::Request& request);
    void waitIfHeld(const httplib::Request& request);

    mutable Objects objects_;  // read by object() too
    demo::ObjectStoreFixedKey key_;
    demo::ObjectStoreService service_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    int port_ = 0;
    std::mutex failingMutex_;
    std::set<int> failingParts_;
    std::mutex holdMutex_;
    std::condition_variable holdChanged_;
    bool holding_ = false;
    std::size_t heldWrites_ = 0;
};

}  // namespace vqtest
