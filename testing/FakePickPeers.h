#pragma once

#include "base/vqJson.h"
#include "runtime/CPlatformInterface.h"
#include "testing/FakeScreenApp.h"
#include "testing/FakeScreenPeers.h"
#include "testing/ScopedAppServices.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vqtest {

// The application object's side of a pick: results that arrive under a request id, the scanned texts it
// takes itself, the links it opens, its settings document and its copying into the upload folder (each
// copy named "up/" and the source's file name, or refused for sources listed in refusedCopies).
class FakePickApp : public FakeScreenApp, public vqReturnBufServices, public vqAppDispatchServices {
public:
    bool TakeReturnRecord(int id, vqReturnRecord* out) override {
        ++takes;
        auto found = arrived.find(id);
        if (found == arrived.end())
            return false;
        *out = found->second;
        arrived.erase(found);
        return true;
    }
    bool HandleScanText(const char* text, int length) override {
        handled.emplace_back(text, static_cast<size_t>(length));
        return takesScans;
    }
    bool OpenScannedText(const char* text) override {
        opened.emplace_back(text ? text : "(null)");
        return true;
    }
    vqJson* GetSettingsDocument() override { return &settings; }
    bool SaveSettingsDocument() override {
        ++settingsSaves;
        return true;
    }
    bool DupFileToDownloadDir(const std::string& source, std::string* outName, int*, const char* kind,
                              bool) override {
        copies.push_back(source + ">" + (kind ? kind : ""));
        for (const std::string& refused : refusedCopies)
            if (refused == source)
                return false;
        *outName = "up/" + source.substr(source.find_last_of("/\\") + 1);
        return true;
    }
    // Names in tempDir ("tmp" and a number, then the extension); none without a folder.
    std::string MakeTempName(const char* extension) override {
        if (tempDir.empty())
            return std::string();
        return tempDir + "/tmp" + std::to_string(++tempNames) + (extension ? extension : "");
    }
    int GetImageLimit() override { return imageLimit; }
    // A result with data (a zero byte of its own ends the text form), or without when data is null.
    void Arrive(int type, int id, int code, const char* data) {
        Arrive(type, id, code, data ? std::string(data) : std::string(), data != nullptr);
    }
    void Arrive(int type, int id, int code, const std::string& data, bool hasData = true) {
        vqReturnRecord& record = arrived[id];
        record.type = type;
        record.id = id;
        record.code = code;
        record.hasData = hasData;
        record.data = data;
    }

    std::map<int, vqReturnRecord> arrived;
    std::vector<std::string> handled, opened, copies, refusedCopies;
    vqJson settings;
    std::string tempDir;
    int tempNames = 0;
    int imageLimit = 1920;
    bool takesScans = false;
    int takes = 0;
    int settingsSaves = 0;

private:
    // FakeScreenApp registers only its own interfaces.
    ScopedAppServices ownServices_{this};
};

// The platform's pickers and recorder as a test scripts them: each pick records its call and answers
// the id set for it; a permission is granted unless refused.
class FakePickPlatform : public FakeScreenPeers {
public:
    void RequestPermission(const char* name, std::function<void(bool)> answer) override {
        permissions.emplace_back(name);
        answer(grantsPermissions);
    }
    int OpenCamera() override { return Answer("camera"); }
    int PickImages(int maxCount, int) override { return Answer("pictures " + std::to_string(maxCount)); }
    int PickVideo() override { return Answer("video"); }
    int PickMp3(int maxCount) override { return Answer("mp3 " + std::to_string(maxCount)); }
    int PickDocuments(int maxCount, const std::string& extensions) override {
        return Answer("documents " + std::to_string(maxCount) + " " + extensions);
    }
    int StartScreenSnapshot(float ratio, bool owned) override {
        return Answer("screen " + std::to_string(ratio).substr(0, 6) + (owned ? " owned" : ""));
    }
    void* GetSystemPickedImages() override { return pictureListBuffer; }
    bool FreePlatformObject(void* object) override {
        freed.push_back(object);
        return true;
    }
    bool StartVoiceRecord(int channels, int rate, int bits, bool, int, void (*)(void*, int, const void*, int),
                          void*) override {
        calls.push_back("record " + std::to_string(channels) + " " + std::to_string(rate) + " " +
                        std::to_string(bits));
        recording = recorderStarts;
        return recorderStarts;
    }
    bool GetVoiceRecordLevel(float* time, int* level) override {
        *time = recordSeconds;
        *level = recordLevel;
        return recording;
    }
    bool StopVoiceRecord(std::string* result) override {
        calls.push_back("stop");
        recording = false;
        if (!stopSucceeds)
            return false;
        *result = recordedFile;
        return true;
    }
    // The media player only as far as who plays and the accompaniment's volume.
    bool IsMediaOwner(cocos2d::CCNode* node) override { return node && node == mediaOwner; }
    void SetAccompanimentVolume(float volume) override { accompanimentVolumes.push_back(volume); }
    int GetMediaDuration(const std::string&) override { return mediaDuration; }
    bool CancelVoiceRecord() override {
        calls.push_back("cancel");
        recording = false;
        return true;
    }

    std::vector<std::string> permissions, calls;
    std::vector<void*> freed;
    bool grantsPermissions = true;
    int answer = 0;
    void* pictureListBuffer = nullptr;
    bool recorderStarts = true, recording = false, stopSucceeds = true;
    float recordSeconds = 0;
    int recordLevel = 0;
    std::string recordedFile = "/rec/voice.wav";
    cocos2d::CCNode* mediaOwner = nullptr;
    std::vector<float> accompanimentVolumes;
    int mediaDuration = 0;  // ms

private:
    int Answer(const std::string& call) {
        calls.push_back(call);
        return answer;
    }
};

}  // namespace vqtest
