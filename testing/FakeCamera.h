#pragma once

// A camera whose pictures the test hands over one by one; a read waits for the next one (or for the
// interrupt). It delivers only the layouts it is given.

#include "os/camera/CameraSource.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>

namespace vqtest {

class FakeCamera : public os::CameraSource {
public:
    // What the test keeps of a camera the capture owns.
    struct Feed {
        std::mutex lock;
        std::condition_variable changed;
        std::deque<os::CameraPicture> pictures;
        bool interrupted = false;
        bool opens = true;
        std::set<os::CameraLayout> layouts{os::CameraLayout::BottomUpBgr32, os::CameraLayout::BottomUpBgr24};
        os::CameraLayout asked{};

        void push(os::CameraPicture picture) {
            std::lock_guard<std::mutex> guard(lock);
            pictures.push_back(std::move(picture));
            changed.notify_all();
        }
    };

    explicit FakeCamera(std::shared_ptr<Feed> feed) : feed_(std::move(feed)) {}

    bool open(int, int, std::string* why) override {
        if (!feed_->opens)
            *why = "the fake camera is closed";
        return feed_->opens;
    }
    bool canDeliver(os::CameraLayout layout) override { return feed_->layouts.count(layout) > 0; }
    bool read(os::CameraLayout layout, os::CameraPicture* picture) override {
        std::unique_lock<std::mutex> guard(feed_->lock);
        feed_->changed.wait(guard, [&] { return feed_->interrupted || !feed_->pictures.empty(); });
        if (feed_->interrupted)
            return false;
        feed_->asked = layout;
        *picture = std::move(feed_->pictures.front());
        feed_->pictures.pop_front();
        return true;
    }
    void interrupt() override {
        std::lock_guard<std::mutex> guard(feed_->lock);
        feed_->interrupted = true;
        feed_->changed.notify_all();
    }

private:
    std::shared_ptr<Feed> feed_;
};

// A bottom-up frame of width x height whose pixel (x, row from the top) has blue x, green row and red
// `red`, at 24 or 32 bits with rows padded to 4 bytes.
inline os::CameraPicture cameraFrame(int width, int height, int bits, uint8_t red) {
    os::CameraPicture picture;
    picture.width = width;
    picture.height = height;
    picture.stride = (width * bits + 31) / 32 * 4;
    picture.pixels.assign(static_cast<size_t>(picture.stride) * height, 0);
    for (int row = 0; row < height; ++row) {
        uint8_t* line = picture.pixels.data() + static_cast<size_t>(height - 1 - row) * picture.stride;
        for (int x = 0; x < width; ++x) {
            line[x * (bits / 8)] = static_cast<uint8_t>(x);
            line[x * (bits / 8) + 1] = static_cast<uint8_t>(row);
            line[x * (bits / 8) + 2] = red;
        }
    }
    return picture;
}

}  // namespace vqtest
