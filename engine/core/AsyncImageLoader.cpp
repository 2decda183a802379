/*
 * Moves each picture through two queues: load() fills the request queue, the worker reads and
 * decodes one request at a time in order, and the result waits in the inbox until a posted task
 * delivers it. Each queue has its own mutex and no code here holds both at once. Posted tasks
 * share ownership of the inbox, so it can outlive the loader.
 */
#include "engine/core/AsyncImageLoader.h"

#include <algorithm>
#include <new>

namespace cocos2d {
namespace {

constexpr std::size_t kMaxPictureBytes = 256u * 1024u * 1024u;

}  // namespace

AsyncImageLoader::AsyncImageLoader(Poster post, Delivery deliver)
    : post_(std::move(post)), inbox_(std::make_shared<Inbox>()) {
    inbox_->deliver = std::move(deliver);
    // Started last, once the delivery function is in place.
    worker_ = std::thread([this] { run(); });
}

AsyncImageLoader::~AsyncImageLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        requests_.clear();
    }
    wake_.notify_all();
    // Waits for a picture in progress, whose result is still posted, so the poster must work until
    // here. The inbox is emptied only after the join, because the worker could otherwise add to it
    // again.
    worker_.join();
    std::lock_guard lock(inbox_->mutex);
    inbox_->deliver = nullptr;
    inbox_->results.clear();
}

std::uint64_t AsyncImageLoader::load(const std::string& fullPath, FileAccess& access) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        requests_.push_back({id, fullPath, &access});
    }
    wake_.notify_one();
    return id;
}

void AsyncImageLoader::cancel(std::uint64_t id) {
    {
        std::lock_guard lock(mutex_);
        // A request still waiting never produces a result.
        if (std::erase_if(requests_, [id](const Request& r) { return r.id == id; }) > 0) return;
    }
    // Not in the queue: the id is noted in the inbox, where deliverAll drops a result that carries
    // it and then forgets the id.
    std::lock_guard lock(inbox_->mutex);
    inbox_->cancelled.push_back(id);
}

void AsyncImageLoader::run() {
    while (true) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            if (stopping_) return;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        Result result;
        result.id = request.id;
        result.path = request.path;
        try {
            std::vector<std::uint8_t> bytes;
            // A failed read or decode still produces a result, with ok false, so the requester
            // hears of it.
            if (request.access->readAll(request.path, kMaxPictureBytes, bytes)) {
                result.ok = image::decode(bytes.data(), bytes.size(), result.pixels);
                result.hasAlpha = image::sniffFormat(bytes.data(), bytes.size()) != image::Format::Jpeg;
            }
        } catch (const std::bad_alloc&) {
            // A picture too large for the memory left fails alone; the loader goes on.
            result.ok = false;
            result.pixels = {};
        }
        {
            // Stored before the task is posted, so the task finds it.
            std::lock_guard lock(inbox_->mutex);
            inbox_->results.push_back(std::move(result));
        }
        post_([inbox = inbox_] { deliverAll(inbox); });
    }
}

void AsyncImageLoader::deliverAll(const std::shared_ptr<Inbox>& inbox) {
    std::deque<Result> ready;
    {
        std::lock_guard lock(inbox->mutex);
        // Takes everything waiting: if three pictures finish before the first task runs, that task
        // handles all three and the other two find nothing.
        ready.swap(inbox->results);
        std::erase_if(ready, [&](const Result& r) {
            auto it = std::find(inbox->cancelled.begin(), inbox->cancelled.end(), r.id);
            if (it == inbox->cancelled.end()) return false;
            inbox->cancelled.erase(it);
            return true;
        });
    }
    for (Result& result : ready) {
        // A delivery may end the loader (the program shuts down in a callback): look again each time.
        Delivery deliver;
        {
            // Copied out so that the call below runs without the lock: a callback that destroys
            // the loader or cancels a request takes this same mutex.
            std::lock_guard lock(inbox->mutex);
            deliver = inbox->deliver;
        }
        if (!deliver) return;
        deliver(result);
    }
}

}  // namespace cocos2d
