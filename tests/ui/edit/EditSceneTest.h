#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakePickPeers.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/ui/ProgramScreenTest.h"
#include "ui/scene/CCommonEditHelper.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/edit/CCommonEditFrameScene.h"
#include "ui/scene/edit/vqEditScenes.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/nodes/vqDownloadImageNodeProvider.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// The application object with its settings document in a real file of the test's home.
class SettingsFileApp : public vqtest::FakePickApp {
public:
    bool SaveSettingsDocument() override {
        FakePickApp::SaveSettingsDocument();
        return !file.empty() && settings.saveToFile(file.c_str());
    }
    std::string MakeTempName(const char* extension) override {
        return temp.empty() ? "" : temp + "/tmp" + std::to_string(++temps) + extension;
    }
    std::string temp;
    int temps = 0;
    // The settings as they are on disk now.
    int StoredInt(const char* section, const char* key) const {
        vqJson stored;
        return stored.loadFromFile(file.c_str()) ? stored.getChildInt(section, key, -1) : -1;
    }
    std::string file;
};

// An edit screen opened through the content editor's table, on the program's own layouts and pictures.
class EditSceneTest : public ProgramScreenTest {
protected:
    void SetUp() override {
        ProgramScreenTest::SetUp();
        app.file = (harness.home().root() / "settings.json").string();
        app.temp = harness.home().root().string();
        UseTextTables(R"({"RscStrings":{"common_input":"Edit ","lc_uploadtype_image":"picture",
            "lc_uploadtype_text":"text","common_edit_image_add":"Add a picture","btntxt_ok":"OK",
            "full_blank":"  ","common_edit_record_start":"Start","common_edit_record_stop":"Stop",
            "common_edit_record_restart":"Again","lc_moveup":"Up","lc_movedown":"Down","btntxt_edit":"Edit",
            "btntxt_delete":"Delete","btntxt_insert":"Insert","btntxt_clip":"Cut","btntxt_paste":"Paste"},
            "MsgStrings":{"msg_cmn_empty":"Nothing to save","invalid_edit_url":"Bad address",
            "invalid_edit_urlname":"No name",
            "error_voicerecord":"No recorder","error_voicerecordsave":"Not saved","error_voicetooshort":"Too short",
            "msg_selectbgmusic_nonote":"Give it a title","msg_selectbgmusic_noimage":"Add a picture",
            "msg_vote_noedit":"This vote is published: only its texts can be corrected.",
            "msg_uploadingrscfail":"Not uploaded","msg_selectbgmusic_del":"Delete the music?",
            "msg_selectbgmusic_clip":"Cut the music?","msg_selectsysimg_del":"Delete the picture?",
            "msg_selectsysimg_clip":"Cut the picture?","msg_cmn_videolink":"The link has not given a video yet"}})");
        RegisterEditScenes();
    }
    void TearDown() override {
        for (int kind = 0; kind <= static_cast<int>(vqEditScreen::SystemImages); ++kind)
            SetEditSceneFunction(static_cast<vqEditScreen>(kind), nullptr);
        CCommonEditHelper::EndCurrent();
        ProgramScreenTest::TearDown();
        records.clear();
    }

    static std::unique_ptr<vqJson> Parse(const char* text) {
        auto json = std::make_unique<vqJson>();
        EXPECT_TRUE(json->parse(text)) << text;
        return json;
    }
    static std::string Text(const vqJson* json) {
        std::string text;
        if (!json)
            return "null";
        json->toString(&text);
        return text;
    }
    // A record the test holds until its end.
    CCommonEditParamInfo* NewRecord() {
        CCommonEditParamInfo* record = CCommonEditParamInfo::create();
        record->retain();
        records.emplace_back(record, [](CCommonEditParamInfo* r) { r->release(); });
        return record;
    }
    // The record of an existing item, or of a new one of the type for a null JSON.
    CCommonEditParamInfo* RecordOf(const char* json, int newType = 0) {
        CCommonEditParamInfo* record = NewRecord();
        if (json)
            record->EditJson(Parse(json).release(), nullptr, true, true);
        else
            record->EditNew(newType, nullptr, true, true);
        return record;
    }
    // Pushes the record's screen and lets it enter; the screen or null.
    template <class Screen>
    Screen* Open(CCommonEditParamInfo* record, vqEditScreen kind) {
        const unsigned before = harness.director().getSceneStackCount();
        if (!PushEditScreen(kind, record))
            return nullptr;
        harness.step();
        EXPECT_EQ(harness.director().getSceneStackCount(), before + 1);
        return dynamic_cast<Screen*>(CEasyScene::GetCurrentScene());
    }
    // A row of buttons holding one item of that id, tapped: a row reports its tap with itself and the
    // item's index.
    static CLCMultiNodeButton* TappedRow(int id) {
        CLCMultiNodeButton* row = CLCMultiNodeButton::create();
        row->AddNode(cocos2d::CCNode::create(), id);
        return row;
    }
    // A tap on an item of the button row or the source menu, as the row reports it.
    static void Tap(CCommonEditFrameScene* screen, int id) {
        screen->OnButtonEvent(CLCMultiNodeButton::kEventTapped, TappedRow(id), nullptr, nullptr);
    }
    // The icons of the screen's open source menu's first row: its item count, or -1.
    static int MenuSources(CCommonEditFrameScene* screen) {
        CBottomListView* menu = screen->GetSourceMenu();
        if (!menu || !menu->items || menu->items->count() == 0)
            return -1;
        auto* row =
            dynamic_cast<CLCMultiNodeButton*>(static_cast<cocos2d::CCNode*>(menu->items->objectAtIndex(0)));
        return row ? row->GetItemCount() : -1;
    }
    // The open message box's text, or "".
    static std::string OpenMessage() {
        const auto boxes = CMsgBox::GetOpenBoxes();
        return boxes.empty() ? "" : boxes.back()->message;
    }
    static void CloseMessages() {
        for (CMsgBox* box : CMsgBox::GetOpenBoxes())
            box->removeFromParent();
    }
    // Frames until the record's screen has gone and ended the edit.
    bool WaitDone(CCommonEditParamInfo* record) {
        return harness.stepUntil([record] { return record->done; });
    }

    SettingsFileApp app;
    vqtest::FakePickPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistration{dialogs};
    vqDownloadImageNodeProvider pictureNodes;
    vqtest::ScopedService<vqDownloadImageNodeServices> pictureNodesRegistration{pictureNodes};
    std::vector<std::shared_ptr<CCommonEditParamInfo>> records;
};
