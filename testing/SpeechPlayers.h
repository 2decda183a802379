#pragma once

#include "platform/win/ff/FFVideo.h"
#include "platform/win/vqMediaToolsServices.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// How each player the synthesizer opens behaves, in the order they are opened.
enum class Playback { Ends, Fails, PlaysOn, DoesNotOpen };

// The media tools' player for the synthesis thread: every opened file is checked as a WAVE file and
// recorded; what the player then reports comes from the script. Safe from any thread.
class SpeechPlayers : public vqMediaToolsServices {
public:
    struct Opened {
        bool wave16kMono = false;
        uint32_t dataBytes = 0;
    };

    std::unique_ptr<ff::FFVideo> CreateVideo() override { return std::make_unique<Player>(*this); }

    void script(std::vector<Playback> behaviours) {
        std::lock_guard<std::mutex> hold(lock_);
        script_.assign(behaviours.begin(), behaviours.end());
    }
    std::vector<Opened> opened() {
        std::lock_guard<std::mutex> hold(lock_);
        return opened_;
    }
    int closes() {
        std::lock_guard<std::mutex> hold(lock_);
        return closes_;
    }
    bool waitForOpened(size_t count) {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::seconds(30), [&] { return opened_.size() >= count; });
    }

private:
    class Player : public ff::FFVideo {
    public:
        explicit Player(SpeechPlayers& owner) : owner_(owner) {}
        bool Open(const std::string& url) override {
            behaviour_ = owner_.open(url);
            return behaviour_ != Playback::DoesNotOpen;
        }
        void Close() override {
            std::lock_guard<std::mutex> hold(owner_.lock_);
            ++owner_.closes_;
        }
        bool IsAtEnd() override { return behaviour_ == Playback::Ends; }
        bool HasError() override { return behaviour_ == Playback::Fails; }
        double GetPosition() override { return 0; }
        double GetDuration() override { return 0; }
        void Seek(double) override {}
        void Pause() override {}
        void Resume() override {}
        void SetVolume(float) override {}
        float GetVolume() override { return 1; }
        std::string GetUrl() override { return std::string(); }
        bool IsOpened() override { return true; }
        bool IsPlaying() override { return true; }
        bool IsPaused() override { return false; }
        bool IsSeeking() override { return false; }

    private:
        SpeechPlayers& owner_;
        Playback behaviour_ = Playback::Ends;
    };

    Playback open(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Opened seen;
        if (bytes.size() >= 44) {
            auto word = [&](size_t at) {
                uint32_t value = 0;
                std::memcpy(&value, bytes.data() + at, 4);
                return value;
            };
            auto half = [&](size_t at) {
                uint16_t value = 0;
                std::memcpy(&value, bytes.data() + at, 2);
                return value;
            };
            seen.dataBytes = word(40);
            seen.wave16kMono = bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0 &&
                               half(20) == 1 && half(22) == 1 && word(24) == 16000 && half(34) == 16 &&
                               word(4) == bytes.size() - 8 && seen.dataBytes == bytes.size() - 44;
        }
        std::lock_guard<std::mutex> hold(lock_);
        opened_.push_back(seen);
        changed_.notify_all();
        if (script_.empty())
            return Playback::Ends;
        const Playback next = script_.front();
        script_.pop_front();
        return next;
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Playback> script_;
    std::vector<Opened> opened_;
    int closes_ = 0;
};

}  // namespace vqtest
