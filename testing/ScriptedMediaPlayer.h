#pragma once

#include "runtime/CPlatformInterface.h"
#include "testing/ScopedService.h"

#include <string>
#include <vector>

namespace vqtest {

// The platform's single media player as a script: one owner at a time, and a state (playing, paused,
// position, end, error) that the test sets between frames. It records what its owners ask of it.
class ScriptedMediaPlayer : public CPlatformInterface {
public:
    bool PlayMedia(cocos2d::CCNode* newOwner, const std::string& newUrl, float, float, const std::string&,
                   float) override {
        played.push_back(newUrl);
        if (!playSucceeds)
            return false;
        owner = newOwner;
        url = newUrl;
        paused = atEnd = error = false;
        position = 0;
        return true;
    }
    bool IsMediaOwner(cocos2d::CCNode* node) override { return node && node == owner; }
    cocos2d::CCNode* GetMediaOwner() override { return owner; }
    void SetMediaVolume(float volume) override { volumes.push_back(volume); }
    bool IsMediaOpen(const char* asked) override { return owner && asked && url == asked; }
    bool HasMediaError() override { return error; }
    bool IsMediaAtEnd() override { return atEnd; }
    bool IsMediaPlaying(const char* asked) override { return IsMediaOpen(asked) && !paused && !atEnd; }
    bool IsMediaPaused() override { return owner && paused; }
    int GetMediaPosition(bool*) override { return position; }
    void SeekMedia(int ms) override {
        seeks.push_back(ms);
        position = ms;
    }
    void ToggleMediaPause() override { paused = !paused; }
    void StopMedia() override {
        ++stops;
        owner = nullptr;
        url.clear();
    }
    // A fresh player for the next case of a table.
    void Reset() {
        playSucceeds = true;
        owner = nullptr;
        url.clear();
        paused = atEnd = error = false;
        position = 0;
        played.clear();
        volumes.clear();
        seeks.clear();
        stops = 0;
    }
    // Another object takes the player, as a second control or a video would.
    void TakeOver(cocos2d::CCNode* other) {
        owner = other;
        url = "other";
    }

    bool playSucceeds = true;
    cocos2d::CCNode* owner = nullptr;
    std::string url;
    bool paused = false;
    bool atEnd = false;
    bool error = false;
    int position = 0;  // ms
    std::vector<std::string> played;
    std::vector<float> volumes;
    std::vector<int> seeks;
    int stops = 0;

private:
    ScopedService<CPlatformInterface> registration_{this};
};

}  // namespace vqtest
