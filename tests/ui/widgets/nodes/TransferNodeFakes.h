#pragma once

#include "engine/core/CCImage.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqSceneServices.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/widgets/nodes/vqTransferNodeServices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vqtest {

// A plain grey picture of that size saved at path (the format by its extension); false when it cannot be.
inline bool WriteTestPicture(const std::string& path, int width, int height) {
    // Four bytes per pixel, all set to 150, alpha included. The cast comes first so that the
    // product is computed in size_t rather than int.
    cocos2d::image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 150);
    cocos2d::CCImage picture;
    return picture.initWithPixels(pixels, false) && picture.saveToFile(path.c_str());
}

// A transfer the test drives: Start reports running and nothing more; Report sends any state.
class ScriptedTask : public CBackgroundTask {
public:
    // The task is autoreleased, so whoever needs it beyond the current pool must retain it.
    static ScriptedTask* create() {
        auto* task = new ScriptedTask();
        task->autorelease();
        return task;
    }
    // The state is already kRunning when this returns.
    bool Start() override {
        ++starts;
        SetState(kRunning);
        return true;
    }
    // Counts the request and leaves the state alone; a test that wants a cancelled state sends it
    // with Report.
    bool Cancel() override {
        ++cancels;
        return true;
    }
    // Progress is stored before the state is set, so code that reacts to the state change reads
    // the new value.
    void Report(int state, int progress) {
        m_nProgress = progress;
        SetState(state);
    }
    int starts = 0;
    int cancels = 0;
};

// The application object as the nodes see it: references "image:<id>" live in a cache folder, links run,
// and the key-value store answers from a table (or holds the answer until the test gives it).
class NodeApp : public FakeScreenApp, public vqResourcePlaceServices, public vqAppDispatchServices {
public:
    // With level 2, "image:12" becomes the URL baseUrl + "/image_12" and the file cacheDir +
    // "image_12_2"; level 0 adds no suffix. The URL is the same for each level. Empty references,
    // absolute paths and an unset cacheDir are refused.
    bool LocateDownload(const std::string& reference, const std::string&, int level, vqDownloadPlace* place) override {
        if (reference.empty() || reference[0] == '/' || cacheDir.empty())
            return false;
        std::string name = reference;
        // Separators are replaced so that the reference becomes one flat file name instead of a
        // path with folders.
        for (char& c : name)
            if (c == ':' || c == '/')
                c = '_';
        place->url = baseUrl + "/" + name;
        place->localPath = cacheDir + name + (level > 0 ? "_" + std::to_string(level) : "");
        return true;
    }
    std::string GetUserTmpDir() override { return tmpDir; }
    bool RunMessageUri(const std::string& uri) override {
        uris.push_back(uri);
        return true;
    }
    // Holds one question at a time. The target is retained so that it outlives the wait, and
    // Answer gives that reference back; data is kept as a bare pointer.
    bool GetServerValue(const char* key, cocos2d::CCObject* target, SEL_ServerValue answer, void* data) override {
        keys.push_back(key);
        target->retain();
        pendingTarget = target;
        pendingAnswer = answer;
        pendingData = data;
        return true;
    }
    // Answers the last question as the store would.
    void Answer(int result, const char* value) {
        // Needs a stored question. The field is cleared before the callback runs, so a callback
        // that asks again stores its new target without it being wiped afterwards; the release
        // goes through the local copy.
        cocos2d::CCObject* target = pendingTarget;
        pendingTarget = nullptr;
        (target->*pendingAnswer)(result, pendingData, value);
        target->release();
    }
    // "imfile:<name>" lies in the upload folder, its reduced copies in the cache as <stem>_<level><ext>.
    bool LocateUpload(const std::string& reference, const std::string&, int level, vqUploadPlace* place) override {
        // The last dot splits the name: "imfile:a.b.png" at level 2 gives cacheDir +
        // "up/a.b_2.png", and a name without a dot just gets "_2". At level 0 the cache path is
        // the uploaded file itself. Success says nothing about whether the file exists.
        if (reference.rfind("imfile:", 0) != 0 || uploadDir.empty())
            return false;
        // 7 is the length of "imfile:".
        const std::string name = reference.substr(7);
        place->localPath = uploadDir + name;
        const size_t dot = name.rfind('.');
        const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
        place->cachePath = level == 0 ? place->localPath : cacheDir + "up/" + stem + "_" + std::to_string(level) + ext;
        return true;
    }
    std::string baseUrl = "http://127.0.0.1";
    std::string tmpDir;  // partial downloads go to its "cachefile/"
    std::string cacheDir;
    std::string uploadDir;
    std::vector<std::string> uris;
    std::vector<std::string> keys;
    cocos2d::CCObject* pendingTarget = nullptr;
    SEL_ServerValue pendingAnswer = nullptr;
    void* pendingData = nullptr;

private:
    // FakeScreenApp registers only its own interfaces.
    ScopedAppServices ownServices_{this};
};

// The platform's save dialog and openers.
class NodePlatform : public RecordingPlatform {
public:
    NodePlatform() { mediaPlaying = true; }
    // The result follows from the two preset strings: a savePath gives 1, a saveError alone gives
    // -1, and both empty give 0.
    int SaveFileAs(const std::string& source, const std::string& name, std::string* error,
                   std::string* path) override {
        saveSources.push_back(source);
        saveNames.push_back(name);
        *error = saveError;
        *path = savePath;
        return savePath.empty() ? (saveError.empty() ? 0 : -1) : 1;
    }
    // Notes the owner, then lets the base class handle the call.
    bool PlayMedia(cocos2d::CCNode* owner, const std::string& url, float start, float end,
                   const std::string& accompaniment, float volume) override {
        mediaOwner = owner;
        return RecordingPlatform::PlayMedia(owner, url, start, end, accompaniment, volume);
    }
    bool IsMediaOpen(const char*) override { return mediaOpen; }
    bool HasMediaError() override { return mediaError; }
    std::vector<std::string> saveSources;
    std::string saveError;
    cocos2d::CCNode* mediaOwner = nullptr;
    bool mediaOpen = true;
    bool mediaError = false;
    // Declared last, so it is built after the fields above and destroyed before them.
    ScopedService<CPlatformInterface> registration{this};
};

// Keeps what nodes ask to have shown. Nodes are retained on arrival and released in the
// destructor, so the pointers in shown stay valid for the test even after a node leaves its scene.
class RecordingViewers : public vqTransferNodeServices {
public:
    bool ShowImageNodeInViewer(cocos2d::CCNode* node) override {
        node->retain();
        shown.push_back(node);
        return true;
    }
    bool ShowDocumentPreview(cocos2d::CCObject*, const std::string& reference, const std::string& name) override {
        previews.push_back(reference + " " + name);
        return true;
    }
    ~RecordingViewers() override {
        for (auto* node : shown)
            node->release();
    }
    std::vector<cocos2d::CCNode*> shown;
    std::vector<std::string> previews;
    ScopedService<vqTransferNodeServices> registration{this};
};

// Adds nothing to RecordingDialogs but its registration as the dialog service.
class DialogsFor : public RecordingDialogs {
public:
    ScopedService<vqDialogServices> registration{this};
};

}  // namespace vqtest
