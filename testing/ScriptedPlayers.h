/*
 * Stands in for the media services with video players that play nothing. CreateVideo makes a
 * Player, and its Open ties it to the State kept under that path in states, which the player and
 * the test then share: the test sets position, end or error there and the player answers from it.
 * Until Open, a player has no state and reports zero, false or empty values. Players hold a
 * reference to this object, so it has to outlive them.
 */
#pragma once

#include "platform/win/vqMediaToolsServices.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// Players whose state the test sets; each reports to the shared list what is asked of it.
class ScriptedPlayers : public vqMediaToolsServices {
public:
    struct State {
        std::string path;
        bool opened = false;
        bool paused = false;
        bool error = false;
        bool closed = false;
        int closes = 0;
        bool atEnd = false;
        // The picture the player hands out once set (width 0: none yet).
        vqVideoFrame frame;
        double duration = 0;
        double position = 0;
    };
    class Player : public ff::FFVideo {
    public:
        explicit Player(ScriptedPlayers& owner) : owner_(owner) {}
        bool Open(const std::string& path) override {
            // operator[] makes a fresh State for a new path and returns the existing one
            // otherwise, so values set before the opening, or left by an earlier player of that
            // path, still apply. Map entries don't move, so the pointer stays valid as other paths
            // are added.
            state_ = &owner_.states[path];
            state_->path = path;
            owner_.events.push_back("open " + std::filesystem::path(path).filename().string());
            return state_->opened = true;
        }
        void Close() override {
            if (state_) {
                state_->closed = true;
                // opened stays true here; a closing shows only in closed and closes.
                ++state_->closes;
            }
        }
        double GetPosition() override { return state_ ? state_->position : 0; }
        double GetDuration() override { return state_ ? state_->duration : 0; }
        void Seek(double) override {}
        void Pause() override {
            if (state_)
                state_->paused = true;
        }
        void Resume() override {
            if (state_)
                state_->paused = false;
        }
        void SetVolume(float) override {}
        float GetVolume() override { return 1; }
        std::string GetUrl() override { return state_ ? state_->path : ""; }
        bool IsOpened() override { return state_ && state_->opened; }
        // IsOpened also rules out a null state_, so it has to come first.
        bool IsPlaying() override { return IsOpened() && !state_->paused; }
        bool IsPaused() override { return state_ && state_->paused; }
        bool IsSeeking() override { return false; }
        bool IsAtEnd() override { return state_ && state_->atEnd; }
        bool FetchVideoFrame(vqVideoFrame* frame) override {
            if (!state_ || state_->frame.width == 0)
                return false;
            *frame = state_->frame;
            return true;
        }
        bool HasError() override { return state_ && state_->error; }

    private:
        ScriptedPlayers& owner_;
        State* state_ = nullptr;
    };

    std::unique_ptr<ff::FFVideo> CreateVideo() override { return std::make_unique<Player>(*this); }
    // The state of the player opened on the clip with that file name.
    State* clip(const std::string& file) {
        // Paths are compared by file name alone, in map order: with a/x.mp4 and b/x.mp4 both
        // opened, "x.mp4" gives the state of a/x.mp4.
        for (auto& [path, state] : states)
            if (std::filesystem::path(path).filename() == file)
                return &state;
        return nullptr;
    }

    std::map<std::string, State> states;
    std::vector<std::string> events;
};

}  // namespace vqtest
