#pragma once

#include "engine/core/FileAccess.h"
#include "engine/core/image/ImageCodec.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace cocos2d {

// Decodes picture files on one worker thread. Results come back on the UI thread: the worker
// hands them to `post`, which must run the given task there (the director's cross-thread queue).
// The worker touches no engine object.
class AsyncImageLoader {
public:
    struct Result {
        std::uint64_t id = 0;
        std::string path;
        bool ok = false;
        bool hasAlpha = true;
        image::Pixels pixels;
    };
    using Task = std::function<void()>;
    using Poster = std::function<void(Task)>;
    using Delivery = std::function<void(Result&)>;

    AsyncImageLoader(Poster post, Delivery deliver);
    ~AsyncImageLoader();
    AsyncImageLoader(const AsyncImageLoader&) = delete;
    AsyncImageLoader& operator=(const AsyncImageLoader&) = delete;

    // The access object must stay installed until the result is delivered.
    std::uint64_t load(const std::string& fullPath, FileAccess& access);
    // A request that has not started is dropped; a running one is decoded but not delivered.
    // Destroying the loader drops everything not yet delivered.
    void cancel(std::uint64_t id);

private:
    struct Request {
        std::uint64_t id;
        std::string path;
        FileAccess* access;
    };
    // Shared with posted tasks, which may run after the loader is gone.
    struct Inbox {
        std::mutex mutex;
        std::deque<Result> results;
        Delivery deliver;
        std::vector<std::uint64_t> cancelled;
    };

    void run();
    static void deliverAll(const std::shared_ptr<Inbox>& inbox);

    Poster post_;
    std::shared_ptr<Inbox> inbox_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool stopping_ = false;
    std::uint64_t nextId_ = 1;
    std::thread worker_;
};

}  // namespace cocos2d
