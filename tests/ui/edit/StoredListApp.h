#pragma once

#include "engine/core/ui/Button.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqResourcePlaceServices.h"
#include "testing/ScopedAppServices.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/edit/vqStoredListPage.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/base/vqUploadBatchServices.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A user with the power to edit the stored lists.
class StoreEditor : public vqSessionUserServices {
public:
    int GetFirstPowerZone(int appId) override { return appId == 11 ? 0 : -1; }
};

// The key-value store and the download cache as the picker sees them: reads are answered when the test
// says, and platform pictures have a cached copy once the test put one there.
class StoreApp : public SettingsFileApp, public vqResourcePlaceServices {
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
    // Writes are kept, and answered as told.
    bool PutServerValue(const char* key, const char* value, cocos2d::CCObject* target, SEL_ServerValue answer,
                        void* data) override {
        written.emplace_back(key, value);
        pendingTarget = target;
        pendingAnswer = answer;
        pendingData = data;
        target->retain();
        return true;
    }
    std::vector<std::pair<std::string, std::string>> written;
    std::vector<std::string> asked;
    std::map<std::string, std::string> cached;
    cocos2d::CCObject* pendingTarget = nullptr;
    SEL_ServerValue pendingAnswer = nullptr;
    void* pendingData = nullptr;

private:
    // FakeScreenApp registers only its own interfaces.
    vqtest::ScopedAppServices ownServices_{this};
};


// The upload batch: the files it was given, started under its box, reporting as the test says; the box
// holds its target while the batch runs.
class StoreUploads : public vqUploadBatchServices {
public:
    struct Batch : cocos2d::CCObject {
        std::vector<std::string> files;
        cocos2d::CCObject* target = nullptr;
        SEL_vqUploadStep step = nullptr;
    };
    bool AddFile(cocos2d::CCObject* batch, const std::string& path, int, int, int width, int height) override {
        if (path == refused)
            return false;
        static_cast<Batch*>(batch)->files.push_back(path + " " + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    cocos2d::CCObject* CreateBatch() override {
        return new Batch();
    }
    int GetFileCount(cocos2d::CCObject* batch) override {
        return static_cast<int>(static_cast<Batch*>(batch)->files.size());
    }
    bool StartWithWaitingBox(cocos2d::CCObject* batch, cocos2d::CCObject* target, SEL_vqUploadStep step) override {
        auto* running = static_cast<Batch*>(batch);
        running->retain();
        target->retain();
        running->target = target;
        running->step = step;
        started = running;
        return true;
    }
    void CancelBatch(cocos2d::CCObject*) override {}
    // The started batch reports its end and lets go.
    void Report(int step) {
        Batch* batch = started;
        started = nullptr;
        cocos2d::CCObject* target = batch->target;
        const SEL_vqUploadStep callback = batch->step;
        (target->*callback)(step, nullptr);
        target->release();
        batch->release();
    }
    Batch* started = nullptr;  // held until it reports
    std::string refused;       // a file the batch cannot take
};

// The editor's pop-ups over a stored-list picker.
struct StoreEditing {
    static constexpr int kEnded = cocos2d::ui::TOUCH_EVENT_ENDED;

    template <class Popup>
    static Popup* Shown() {
        Popup* found = nullptr;
        cocos2d::CCArray* children = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* popup = dynamic_cast<Popup*>(children->objectAtIndex(i)))
                found = popup;
        return found;
    }
    // The long press's menu closes without a choice.
    static void CloseMenu() {
        if (CLabelSelect* menu = Shown<CLabelSelect>()) {
            menu->Fire(CNodeSelect::kCancelled, nullptr, nullptr);
            menu->removeFromParent();
        }
    }
    // The open question is answered; false when none is open.
    static bool Answer(bool ok) {
        CTouchClearMsg* box = Shown<CTouchClearMsg>();
        if (!box)
            return false;
        box->OnButton(box->GetButton(ok ? CTouchClearMsg::kOk : CTouchClearMsg::kCancel), kEnded);
        return true;
    }
    // The editor's action on an item, a question answered with OK.
    static void Run(vqStoredListPage* page, vqStoredListPage::Action action, cocos2d::CCNode* item) {
        page->RunAction(action, item);
        if (action == vqStoredListPage::Action::Delete || action == vqStoredListPage::Action::Cut) {
            EXPECT_TRUE(Answer(true));
        }
    }
};
