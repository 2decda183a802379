#pragma once

#include "testing/ScopedService.h"
#include "ui/common/vqVideoPlayerServices.h"

#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// The video controls' players as a script: the state of the latest player (opened, playing, position,
// queue, a frame due, seeking, end, error) is set by the test between frames, and every call of every
// player is recorded ("open <url>", "pause", "resume", "seek <s>", "close", "live values <a> <b>",
// "most shown <width> <height> <per second>").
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
        // What the control last asked to read ahead.
        double bufferSeconds = 0;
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
            // A sound file is an accompaniment: a state of its own, its calls marked "music".
            const bool music = url.size() > 4 && url.compare(url.size() - 4, 4, ".mp3") == 0;
            st = music ? &own : &s.state;
            prefix = music ? "music " : "";
            record("open " + url);
            st->opened = s.openSucceeds;
            st->playing = s.openSucceeds;
            st->position = 0;
            st->atEnd = st->error = st->seeking = false;
            if (music)
                st->duration = 30;
            return s.openSucceeds;
        }
        void Close() override {
            record("close");
            st->opened = st->playing = false;
        }
        double GetPosition() override { return st->position; }
        double GetDuration() override { return st->duration; }
        void Seek(double seconds) override {
            record("seek " + std::to_string(static_cast<int>(seconds)));
            st->position = seconds;
        }
        void Pause() override {
            if (st->playing || st == &s.state)
                record("pause");
            st->playing = false;
        }
        void Resume() override {
            if (!st->playing)
                record("resume");
            st->playing = true;
        }
        bool IsOpened() override { return st->opened; }
        bool IsPlaying() override { return st->playing; }
        bool IsSeeking() override { return st->seeking; }
        bool IsAtEnd() override { return st->atEnd; }
        bool HasError() override { return st->error; }
        int GetQueuedPackets() override { return st->queued; }
        bool SetMonoOutput(bool mono) override {
            record(mono ? "mono on" : "mono off");
            return true;
        }
        void SetVolume(float volume) override { record("volume " + std::to_string(static_cast<int>(volume * 100))); }
        bool SetBufferTime(double seconds) override {
            st->bufferSeconds = seconds;
            return true;
        }
        void SetUserValues(int a, int b) override {
            record("live values " + std::to_string(a) + " " + std::to_string(b));
        }
        void SetMostShown(int width, int height, int perSecond) override {
            record("most shown " + std::to_string(width) + " " + std::to_string(height) + " " +
                   std::to_string(perSecond));
        }
        bool FetchVideoFrame(vqVideoFrame* frame) override {
            if (!st->frameDue || !st->opened || st == &own)
                return false;
            // A grey picture; a changing luma tells the frames apart.
            const int w = st->width;
            const int h = st->height;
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
        void record(const std::string& call) { s.calls.push_back(prefix + call); }

        ScriptedVideoPlayers& s;
        State own;
        State* st = &s.state;
        std::string prefix;
    };

    ScopedService<vqVideoPlayerServices> registration_{this};
};

}  // namespace vqtest
