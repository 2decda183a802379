/*
 * Puts an HTTP front on the demo platform's object store service, with the objects held in a map.
 * A request first waits if writes are held, then may be failed as a chosen part, and otherwise
 * goes to the service, which loads and saves through Objects. Requests run on the HTTP server's
 * threads while the test calls in from its own, so the objects, the failing parts and the hold
 * each have their own mutex.
 */
#include "testing/FakeObjectStore.h"

#include <httplib.h>

#include <cstdlib>
#include <limits>
#include <utility>

namespace vqtest {

namespace {

// Room for the benchmark's largest file; the test's store never fills.
constexpr demo::ObjectStoreService::Limits kLimits{256u << 20, 256u << 20, std::numeric_limits<int64_t>::max(),
                                                   std::numeric_limits<int64_t>::max(), 1000, 1000};

}  // namespace

// Returns a copy made under the lock, so a later save can't change bytes the caller is still
// reading.
std::optional<std::string> FakeObjectStore::Objects::load(const std::string& bucket, const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = objects.find(bucket + "/" + key);
    return found == objects.end() ? std::nullopt : std::optional<std::string>(found->second);
}

bool FakeObjectStore::Objects::save(const std::string& bucket, const std::string& key, const std::string& bytes,
                                    int64_t) {
    std::lock_guard<std::mutex> lock(mutex);
    objects[bucket + "/" + key] = bytes;
    return true;
}

FakeObjectStore::FakeObjectStore(std::string keyId, std::string secret, std::string token)
    : key_(std::move(keyId), std::move(secret), std::move(token)),
      service_(objects_, key_, kLimits, demo::ObjectStoreService::SystemClock()),
      server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        waitIfHeld(request);
        if (!failsPart(request))
            return service_.handle(request, response);
        response.status = 500;
        response.set_content("<Error><Code>InternalError</Code></Error>", "application/xml");
    };
    server_->Get(".*", handler);
    server_->Put(".*", handler);
    server_->Post(".*", handler);
    server_->set_payload_max_length(kLimits.maxObjectBytes);
    // Binding comes before the thread starts, so the port is known and fixed once the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits until the server really runs, because a stop() that came before then would not end the
    // listening and the destructor's join would hang.
    while (!server_->is_running())
        std::this_thread::yield();
}

FakeObjectStore::~FakeObjectStore() {
    // Must come before stop() and join(): a held request blocks its server thread until holding_
    // is false, and the listener can't finish while it waits.
    releaseWrites();
    server_->stop();
    listener_.join();
}

std::string FakeObjectStore::endpoint() const {
    return "http://oss.test:" + std::to_string(port_);
}

std::vector<std::string> FakeObjectStore::resolveList(const std::vector<std::string>& buckets) const {
    std::vector<std::string> entries;
    for (const std::string& bucket : buckets)
        entries.push_back(bucket + ".oss.test:" + std::to_string(port_) + ":127.0.0.1");
    return entries;
}

std::optional<std::string> FakeObjectStore::object(const std::string& bucket, const std::string& key) const {
    return objects_.load(bucket, key);
}

void FakeObjectStore::storeObject(const std::string& bucket, const std::string& key, const std::string& bytes) {
    objects_.save(bucket, key, bytes, 0);
}

void FakeObjectStore::failPartOnce(int number) {
    std::lock_guard<std::mutex> lock(failingMutex_);
    failingParts_.insert(number);
}

// An upload of a part chosen to fail is answered 500 and kept nowhere.
bool FakeObjectStore::failsPart(const httplib::Request& request) {
    if (request.method != "PUT" || !request.has_param("uploadId"))
        return false;
    std::lock_guard<std::mutex> lock(failingMutex_);
    // erase() returns 1 only if the number was in the set and removes it in the same step, so a
    // retry of the part succeeds. The number counts for any upload, whichever object or bucket
    // comes first.
    return failingParts_.erase(std::atoi(request.get_param_value("partNumber").c_str())) != 0;
}

void FakeObjectStore::holdWrites() {
    std::lock_guard<std::mutex> lock(holdMutex_);
    holding_ = true;
}

bool FakeObjectStore::waitForHeldWrites(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(holdMutex_);
    // heldWrites_ is a running total that a release does not reset, so a second hold in the same
    // test must count the earlier writes too.
    return holdChanged_.wait_for(lock, timeout, [&] { return heldWrites_ >= count; });
}

void FakeObjectStore::releaseWrites() {
    std::lock_guard<std::mutex> lock(holdMutex_);
    holding_ = false;
    holdChanged_.notify_all();
}

void FakeObjectStore::waitIfHeld(const httplib::Request& request) {
    // Reads pass even during a hold, so a test can look at the store meanwhile. Every other routed
    // request counts as a write, including the POST that starts a multipart upload.
    if (request.method == "GET" || request.method == "HEAD")
        return;
    std::unique_lock<std::mutex> lock(holdMutex_);
    if (!holding_)
        return;
    ++heldWrites_;
    // One condition variable serves both sides: this wakes a test in waitForHeldWrites(), and
    // releaseWrites() wakes the requests waiting below.
    holdChanged_.notify_all();
    holdChanged_.wait(lock, [&] { return !holding_; });
}

}  // namespace vqtest
