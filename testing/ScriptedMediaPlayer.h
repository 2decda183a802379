#pragma once

#include "runtime/CPlatformInterface.h"
#include "testing/ScopedService.h"

#include <string>
#include <vector>

namespace vqtest {

// The platform's single media player as a script: one owner at a time, and a state (playing, paused,
// position, end, error) that the test sets between frames. It records what its owners ask of it, and
// answers the open-file dialog with the files the test queued (cancelled when none is left).
class ScriptedMediaPlayer : public CPlatformInterface {
public:
    bool PlayMedia(cocos2d::CCNode* newOwner, const std::string& newUrl, float start, float,
                   const std::string& accompaniment, float accompanimentVolume) override {
        played.push_back(newUrl);
        starts.push_back(start);
        accompaniments.push_back(accompaniment + " " + std::to_string(static_cast<int>(accompanimentVolume * 100)));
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
    bool StopVoiceRecord(std::string*) override {
        ++recordStops;
        return false;
    }
    int GetMediaDuration(const std::string& path) override {
        durationAsked.push_back(path);
        return fileDurationMs;
    }
    bool ShowOpenFileDialog(const char* folderKey, const std::string& extensions,
                            std::string* path) override {
        openDialogs.push_back(std::string(folderKey ? folderKey : "") + " " + extensions);
        if (pickedFiles.empty())
            return false;
        *path = pickedFiles.front();
        pickedFiles.erase(pickedFiles.begin());
        return true;
    }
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
        starts.clear();
        accompaniments.clear();
        volumes.clear();
        recordStops = 0;
        durationAsked.clear();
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
    int fileDurationMs = 0;  // what GetMediaDuration answers
    std::vector<std::string> pickedFiles;  // the open-file dialog's next answers
    std::vector<std::string> openDialogs;  // "<folder key> <extensions>" of each
    std::vector<std::string> played;
    std::vector<float> starts;                // seconds
    std::vector<std::string> accompaniments;  // "path percent" of each PlayMedia
    std::vector<float> volumes;
    int recordStops = 0;
    std::vector<std::string> durationAsked;
    std::vector<int> seeks;
    int stops = 0;

private:
    ScopedService<CPlatformInterface> registration_{this};
};

}  // namespace vqtest
