#pragma once

#include "testing/ScopedService.h"
#include "ui/common/vqVideoPlayerServices.h"

#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// The video controls' players as a script: the state of the latest player (opened, playing, position,
// queue, a frame due, seeking, end, error) is set by the test between frames, and every call of every
// player is recorded ("open <url>", "pause", "resume", "seek <s>", "close").
class ScriptedVideoPlayers : public vqVideoPlayerServices {
public:
    struct State {
        bool opened = false;
        bool playing = false;
        bool seeking = false;
        bool atEnd = false;
        bool error = false;
        double position = 0;
        double duration = 0;
        int queued = 100;
        // A picture is due at every fetch while set.
        bool frameDue = true;
        int width = 320;
        int height = 240;
    };

    std::unique_ptr<vqVideoPlayer> CreateVideoPlayer() override {
        ++made;
        return std::make_unique<Player>(*this);
    }
    // Whether the call was made since the last Clear.
    bool Called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }

    State state;
    bool openSucceeds = true;
    int made = 0;
    int live = 0;
    // Pictures handed out.
    int frames = 0;
    std::vector<std::string> calls;

private:
    class Player : public vqVideoPlayer {
    public:
        explicit Player(ScriptedVideoPlayers& script) : s(script) { ++s.live; }
        ~Player() override { --s.live; }
        bool Open(const std::string& url) override {
            s.calls.push_back("open " + url);
            s.state.opened = s.openSucceeds;
            s.state.playing = s.openSucceeds;
            s.state.position = 0;
            s.state.atEnd = s.state.error = s.state.seeking = false;
            return s.openSucceeds;
        }
        void Close() override {
            s.calls.push_back("close");
            s.state.opened = s.state.playing = false;
        }
        double GetPosition() override { return s.state.position; }
        double GetDuration() override { return s.state.duration; }
        void Seek(double seconds) override {
            s.calls.push_back("seek " + std::to_string(static_cast<int>(seconds)));
            s.state.position = seconds;
        }
        void Pause() override {
            s.calls.push_back("pause");
            s.state.playing = false;
        }
        void Resume() override {
            if (!s.state.playing)
                s.calls.push_back("resume");
            s.state.playing = true;
        }
        bool IsOpened() override { return s.state.opened; }
        bool IsPlaying() override { return s.state.playing; }
        bool IsSeeking() override { return s.state.seeking; }
        bool IsAtEnd() override { return s.state.atEnd; }
        bool HasError() override { return s.state.error; }
        int GetQueuedPackets() override { return s.state.queued; }
        bool SetMonoOutput(bool mono) override {
            s.calls.push_back(mono ? "mono on" : "mono off");
            return true;
        }
        bool FetchVideoFrame(vqVideoFrame* frame) override {
            if (!s.state.frameDue || !s.state.opened)
                return false;
            // A grey picture; a changing luma tells the frames apart.
            const int w = s.state.width;
            const int h = s.state.height;
            frame->width = w;
            frame->height = h;
            frame->lineSizes[0] = w;
            frame->lineSizes[1] = frame->lineSizes[2] = w / 2;
            frame->planes[0].assign(static_cast<size_t>(w) * h, static_cast<char>(++s.frames));
            frame->planes[1].assign(static_cast<size_t>(w / 2) * (h / 2), static_cast<char>(128));
            frame->planes[2] = frame->planes[1];
            return true;
        }

    private:
        ScriptedVideoPlayers& s;
    };

    ScopedService<vqVideoPlayerServices> registration_{this};
};

}  // namespace vqtest
