/*
 * Posting threads append to one locked list and wake the waiters, which test their condition again
 * over everything posted since the last clear.
 */
#include "testing/RecordingReturnBufs.h"

namespace vqtest {

void ReturnBufLog::record(int type, int id, int code, int value, int length, const void* data) {
    PostedReturnBuf buf{type, id, code, value, length, data != nullptr, std::string()};
    // A non-null pointer with length 0 leaves the text empty although hasData is true.
    if (data && length > 0)
        buf.data.assign(static_cast<const char*>(data), static_cast<size_t>(length));
    {
        std::lock_guard<std::mutex> hold(lock_);
        posted_.push_back(std::move(buf));
    }
    changed_.notify_all();
}

std::vector<PostedReturnBuf> ReturnBufLog::posted() const {
    std::lock_guard<std::mutex> hold(lock_);
    return posted_;
}

void ReturnBufLog::clear() {
    std::lock_guard<std::mutex> hold(lock_);
    posted_.clear();
}

bool ReturnBufLog::waitFor(const std::function<bool(const std::vector<PostedReturnBuf>&)>& arrived,
                           std::chrono::milliseconds within) {
    std::unique_lock<std::mutex> hold(lock_);
    // The condition runs with the lock held, so it must not call posted() or clear(), which take
    // the same non-recursive mutex.
    return changed_.wait_for(hold, within, [&] { return arrived(posted_); });
}

}  // namespace vqtest
