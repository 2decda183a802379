#pragma once

#include "ui/drawing/vqReturnBufServices.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// One return buffer as it was posted, its bytes copied.
struct PostedReturnBuf {
    int type = 0;
    int id = 0;
    int code = 0;
    int value = 0;
    int length = 0;
    bool hasData = false;  // a data pointer was given
    std::string data;      // the `length` bytes given

    // The bytes up to the first zero, as a reader of a C string sees them.
    std::string text() const { return data.substr(0, data.find('\0')); }
    // A text buffer whose length counts its closing zero, as the application's readers expect.
    bool countsItsZero() const { return static_cast<size_t>(length) == text().size() + 1; }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(data.data()); }
};

// The return buffers posted to the application, from any thread: the test reads a copy, or waits (bounded)
// until what it expects has arrived.
class ReturnBufLog {
public:
    void record(int type, int id, int code, int value, int length, const void* data);
    std::vector<PostedReturnBuf> posted() const;
    void clear();
    // True once `arrived` holds for what was posted; false after `within` without it.
    bool waitFor(const std::function<bool(const std::vector<PostedReturnBuf>&)>& arrived,
                 std::chrono::milliseconds within = std::chrono::seconds(30));

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<PostedReturnBuf> posted_;
};

// The application's return buffers recording every one posted to them, beside the fakes of its other
// services that a test gives as Others.
template <class... Others>
class RecordingReturnBufs : public vqReturnBufServices, public Others..., public ReturnBufLog {
public:
    using Others::Others...;
    void PostReturnBuf(int type, int id, int code, int value, int length, const void* data) override {
        record(type, id, code, value, length, data);
    }
};

}  // namespace vqtest
