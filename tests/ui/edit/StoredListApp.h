#pragma once

#include "tests/ui/edit/EditSceneTest.h"

#include <map>
#include <string>
#include <vector>

// The key-value store and the download cache as the picker sees them: reads are answered when the test
// says, and platform pictures have a cached copy once the test put one there.
class StoreApp : public SettingsFileApp {
public:
    bool GetServerValue(const char* key, cocos2d::CCObject* target, SEL_ServerValue answer, void* data) override {
        asked.push_back(key);
        pendingTarget = target;
        pendingAnswer = answer;
        pendingData = data;
        target->retain();
        return true;
    }
    void Answer(int result, const char* text) {
        cocos2d::CCObject* target = pendingTarget;
        pendingTarget = nullptr;
        (target->*pendingAnswer)(result, pendingData, text);
        target->release();
    }
    bool LocateDownload(const std::string& reference, const std::string&, int, vqDownloadPlace* place) override {
        if (reference.rfind("https://", 0) != 0)
            return false;
        place->url = reference;
        auto found = cached.find(reference);
        place->localPath = found == cached.end() ? "/nonexistent/" + reference.substr(8) : found->second;
        return true;
    }
    std::vector<std::string> asked;
    std::map<std::string, std::string> cached;
    cocos2d::CCObject* pendingTarget = nullptr;
    SEL_ServerValue pendingAnswer = nullptr;
    void* pendingData = nullptr;
};

