/*
 * Gives picker tests a scene, a fake application object and an HTTP client connected to a loopback
 * server in the test process. SetUp points the application at a share folder and starts the
 * client; TearDown empties the scene before it stops the client. The helpers find menus and
 * notices by searching the scene's direct children by type, so a widget nested deeper is not
 * found. Choosing an entry calls the picker's own callback instead of sending a touch.
 */
#pragma once

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/CVQHttpClient.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kppicker {

constexpr const char* kSection = "kpscreen";

// The application object as the pickers see it: a share folder, a settings document saved there, and the
// API server's client.
class KpApp : public vqtest::FakeScreenApp {
public:
    CVQHttpClient* GetApiClient() override { return client; }
    vqJson* GetSettingsDocument() override { return &settings; }
    // The path is built from the current shareDir on each save, so the document follows a change
    // of folder.
    bool SaveSettingsDocument() override { return settings.saveToFile((shareDir + "/ShareSettings.json").c_str()); }
    vqJson settings;
    CVQHttpClient* client = nullptr;
};

// A scene, a share folder, the session user, the dialogs and a loopback server for the pickers.
class KpFixture : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        app.shareDir = (harness.home().root() / "share").string();
        std::filesystem::create_directories(app.shareDir);
        app.client = CVQHttpClient::create();
        // The fixture's own reference, dropped by the release in TearDown, keeps the client alive
        // while the tests step frames.
        app.client->retain();
        ASSERT_TRUE(app.client->Start("127.0.0.1", nullptr, api.port(), 1));
    }
    void TearDown() override {
        // The pickers leave first, and one frame runs without them, before the client they use is
        // stopped.
        scene->removeAllChildren();
        harness.step();
        app.client->CancelRequestsOf(nullptr);
        app.client->Stop();
        // The workers must have ended before the release below, which may free the client they run
        // for.
        app.client->WaitForWorkers();
        app.client->release();
        UiSceneTest::TearDown();
    }
    // A share folder of its own: the catalogue is the process's, read again only for another folder.
    void UseNewShareFolder() {
        // The counter rises before it is used, so the folders are share1, share2 and so on, never
        // the plain "share" of SetUp.
        app.shareDir = (harness.home().root() / ("share" + std::to_string(++folders))).string();
        std::filesystem::create_directories(app.shareDir);
    }
    void Remember(const char* key, int value) { app.settings.setChildInt(kSection, key, value); }
    template <class T>
    T* Shown() {
        // The first match in child order wins; null means that no direct child has the type.
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i)
            if (auto* node = dynamic_cast<T*>(scene->getChildren()->objectAtIndex(i)))
                return node;
        return nullptr;
    }
    std::vector<std::string> MenuTexts() {
        std::vector<std::string> texts;
        // No menu and an empty menu both give an empty list. The cast is unchecked: an entry's
        // first child has to be its text label.
        if (CLabelSelect* menu = Shown<CLabelSelect>())
            for (int i = 0; i < menu->GetNodeCount(); ++i)
                texts.push_back(
                    static_cast<cocos2d::CCLabelTTF*>(menu->GetNode(i)->getChildren()->objectAtIndex(0))->getString());
        return texts;
    }
    void CloseMenu() {
        if (CLabelSelect* menu = Shown<CLabelSelect>())
            menu->removeFromParent();
        harness.step();
    }
    std::string Notice() {
        CTouchClearMsg* box = Shown<CTouchClearMsg>();
        // The text is copied before the box is removed, since the removal may free the box.
        std::string text = box ? box->GetText() : "";
        if (box)
            box->removeFromParent();
        return text;
    }
    // Chooses the menu's entry of that value as a tap on it would.
    void Choose(CLCSelectKPBase* picker, int level, int value) {
        CLabelSelect* menu = Shown<CLabelSelect>();
        ASSERT_NE(menu, nullptr);
        // An entry carries its value as an integer stored in the user data pointer, so it is cast
        // back and not dereferenced.
        for (int i = 0; i < menu->GetNodeCount(); ++i)
            if (static_cast<int>(reinterpret_cast<intptr_t>(menu->GetNode(i)->getUserData())) == value) {
                cocos2d::CCNode* entry = menu->GetNode(i);
                // Removing the menu may drop the last other hold on its entries; this one keeps
                // the chosen entry alive through the callback.
                entry->retain();
                menu->removeFromParent();
                picker->OnLevelSelected(CNodeSelect::kChosen, menu, entry,
                                        reinterpret_cast<void*>(static_cast<intptr_t>(level)));
                entry->release();
                return;
            }
        ADD_FAILURE() << "no entry " << value;
    }
    bool WaitForRequests(size_t count) {
        return harness.stepUntil([&] { return api.requests().size() >= count; });
    }

    KpApp app;
    vqtest::RecordingDialogs dialogs;
    // Declared after dialogs, so it is destroyed first and the registration ends while the
    // recorder still exists.
    vqtest::ScopedService<vqDialogServices> dialogsRegistration{&dialogs};
    vqtest::RecordingSessionUser user;
    vqtest::FakeHttpServer api;
    int folders = 0;
};

}  // namespace kppicker
