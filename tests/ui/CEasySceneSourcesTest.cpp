#include "ui/scene/CEasyScene.h"

#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "testing/FakePickPeers.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEnded = cocos2d::ui::TOUCH_EVENT_ENDED;

// Every delivery as one line.
class DeliveryScreen : public CEasyScene {
public:
    CREATE_FUNC(DeliveryScreen);
    void OnReturnFile(const char* path, int w, int h) override {
        log.push_back("file " + std::string(path) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    void OnPickFinished() override {
        log.push_back("finished");
        CEasyScene::OnPickFinished();
    }
    void OnReturnVideoFile(const char* path) override { log.push_back("video " + std::string(path)); }
    void OnReturnVoiceFile(float seconds, const char* path) override {
        log.push_back("voice " + std::to_string(static_cast<int>(seconds * 10)) + " " + path);
    }
    void OnReturnDocument(const char* path, const char* name) override {
        log.push_back("document " + std::string(path) + " " + name);
    }
    void OnReturnDocumentsDone() override { log.push_back("documents done"); }
    std::vector<std::string> log;
};

class RecordingDelegate : public CInsertObjectDelegate {
public:
    void InsertImage(const char* path, int w, int h) override {
        log.push_back("delegate file " + std::string(path) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    void InsertImagesDone() override { log.push_back("delegate finished"); }
    void InsertVoice(float seconds, const char* path) override {
        log.push_back("delegate voice " + std::to_string(static_cast<int>(seconds * 10)) + " " + path);
    }
    void InsertDocument(const char* path, const char* name) override {
        log.push_back("delegate document " + std::string(path) + " " + name);
    }
    void InsertDocumentsDone() override { log.push_back("delegate documents done"); }
    void InsertVideo(const char* path) override { log.push_back("delegate video " + std::string(path)); }
    void OnAction() override { log.push_back("delegate action"); }
    float GetClipRatio() override { return ratio; }
    std::vector<std::string>& log;
    float ratio = 0;
    explicit RecordingDelegate(std::vector<std::string>& into, int capabilities) : log(into) { caps = capabilities; }
};

class ScreenSources : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"takephoto":"takephoto","pickphoto":"pickphoto",
            "copyfromscreen":"copyfromscreen","takephotocut":"takephotocut","pickphotocut":"pickphotocut",
            "voicerecord":"voicerecord","pickvideo":"pickvideo","docfile":"docfile","sharelink":"sharelink",
            "cancel":"cancel","btntxt_finish":"Finish","btntxt_cancel":"Cancel"},
            "MsgStrings":{"clicktorecordvoice":"Tap to record","clicktostoprecord":"Recording",
            "error_voicerecord":"No recorder","error_voicerecordsave":"Not saved"}})");
        cocos2d::CCScene* own = cocos2d::CCScene::create();
        screen = DeliveryScreen::create();
        own->addChild(screen);
        harness.director().pushScene(own);
        harness.step();
    }
    void Polls(int count) {
        for (int i = 0; i < count; ++i)
            harness.step(CEasyScene::kPickPollSeconds);
    }
    CButtonSelectView* Menu() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* menu = dynamic_cast<CButtonSelectView*>(children->objectAtIndex(i)))
                return menu;
        return nullptr;
    }
    CTouchClearMsg* TopBox() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        CTouchClearMsg* found = nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                found = box;
        return found;
    }
    std::vector<std::string> Toasts() const { return dialogs.toastTexts(); }

    vqtest::FakePickApp app;
    vqtest::FakePickPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistration{dialogs};
    DeliveryScreen* screen = nullptr;
};

TEST_F(ScreenSources, TheAddContentMenuOffersTheFlaggedSourcesInOrderAfterTheEditorLetGo) {
    struct Case {
        int flags;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {0, {"cancel"}},
        {CEasyScene::kDefaultPickFlags,
         {"takephoto", "pickphoto", "copyfromscreen", "voicerecord", "docfile", "sharelink", "cancel"}},
        {0x3FF,
         {"takephoto", "pickphoto", "copyfromscreen", "takephotocut", "pickphotocut", "copyfromscreen",
          "voicerecord", "pickvideo", "docfile", "sharelink", "cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        screen->pickFlags = c.flags;
        screen->screenCopyAsked = true;
        screen->OnAddContentClicked(nullptr, cocos2d::ui::TOUCH_EVENT_BEGAN);
        screen->OnAddContentClicked(nullptr, kEnded);
        harness.step(0.05f);
        EXPECT_EQ(Menu(), nullptr) << "not before 0.1 s";
        harness.step(0.06f);
        CButtonSelectView* menu = Menu();
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> shown;
        for (int i = 0; i < menu->GetButtonCount(); ++i)
            shown.emplace_back(menu->GetButton(i)->getTitleText());
        EXPECT_EQ(shown, c.buttons);
        EXPECT_FALSE(screen->screenCopyAsked);
        menu->removeFromParent();
    }
}

TEST_F(ScreenSources, TheCropRuleTakesTheDelegatesCapsOrThePickFlagsThenTheSetting) {
    struct Case {
        int caps;  // -1: no delegate
        int pickFlags;
        int clipImage;  // -1: absent
        bool crops;
    };
    const Case cases[] = {
        {-1, CEasyScene::kDefaultPickFlags, -1, false},
        {-1, CEasyScene::kDefaultPickFlags, 0, false},
        {-1, CEasyScene::kDefaultPickFlags, 1, true},
        {-1, 0x1000, 1, false},
        {0x1000, CEasyScene::kDefaultPickFlags, 1, false},
        {0x1, 0x1000, 1, true},
        {0x1, CEasyScene::kDefaultPickFlags, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.caps << " " << c.pickFlags << " " << c.clipImage);
        app.settings.remove("ClipImage", true);
        if (c.clipImage >= 0)
            app.settings.setInt("ClipImage", c.clipImage);
        screen->pickFlags = c.pickFlags;
        std::vector<std::string> log;
        RecordingDelegate delegate(log, c.caps);
        screen->SetInsertDelegate(c.caps >= 0 ? &delegate : nullptr);
        EXPECT_EQ(screen->NeedClip(), c.crops);
        screen->SetInsertDelegate(nullptr);
    }
}

TEST_F(ScreenSources, EachSourceAsksItsPermissionThenThePlatformAndAwaitsOrExplainsItsAnswer) {
    using Source = std::function<void(CEasyScene*)>;
    struct Case {
        const char* name;
        Source source;
        int answer;
        std::vector<std::string> permissions;
        std::vector<std::string> calls;
        std::vector<std::string> toasts;
        bool awaited;
        bool crops;
    };
    auto tap = [](void (CEasyScene::*op)(cocos2d::CCObject*, int)) {
        return [op](CEasyScene* s) { (s->*op)(nullptr, kEnded); };
    };
    const Case cases[] = {
        {"photo", tap(&CEasyScene::OnTakePhotoClicked), 4, {"camera"}, {"camera"}, {}, true, false},
        {"photo cut", tap(&CEasyScene::OnTakePhotoAltClicked), 4, {"camera"}, {"camera"}, {}, true, true},
        {"photo refused by the system", tap(&CEasyScene::OnTakePhotoClicked), -2, {"camera"}, {"camera"},
         {"@error_takephotoneedprovilege"}, false, false},
        {"no camera", tap(&CEasyScene::OnTakePhotoClicked), -1, {"camera"}, {"camera"},
         {"@error_unsupporttakephoto"}, false, false},
        {"photo cancelled", tap(&CEasyScene::OnTakePhotoClicked), 0, {"camera"}, {"camera"}, {}, false, false},
        {"album", tap(&CEasyScene::OnInsertImageClicked), 3, {"write_external_storage"}, {"pictures 1"}, {}, true,
         false},
        {"album fails", tap(&CEasyScene::OnInsertImageClicked), -1, {"write_external_storage"}, {"pictures 1"},
         {"@error_pickphoto"}, false, false},
        {"album cut", tap(&CEasyScene::OnPickFileStorageClicked), 3, {"write_external_storage"}, {"pictures 1"},
         {}, true, true},
        {"video file", tap(&CEasyScene::OnPickLocalVideoClicked), 5, {"write_external_storage"}, {"video"}, {},
         true, false},
        {"video file fails", tap(&CEasyScene::OnPickImageStorageClicked2), -1, {"write_external_storage"},
         {"video"}, {"@error_pickvideo"}, false, false},
        {"video capture", tap(&CEasyScene::OnRecordVideoClicked), 5, {"video"}, {}, {"@error_unsupporttakevideo"},
         false, false},
        {"mp3 asks no permission", tap(&CEasyScene::OnPickMp3Clicked), 6, {}, {"mp3 1"}, {}, true, false},
        {"mp3 fails quietly", tap(&CEasyScene::OnPickMp3Clicked), -1, {}, {"mp3 1"}, {}, false, false},
        {"documents by the filter", tap(&CEasyScene::OnPickAnyFileClicked), 7, {}, {"documents 1 .pdf"}, {}, true,
         false},
        {"screen copy", tap(&CEasyScene::OnPickImageClicked), 8, {}, {"screen 0.0000 owned"}, {}, true, false},
        {"screen copy refused", tap(&CEasyScene::OnPickImageForwarder), 0, {}, {"screen 0.0000 owned"}, {}, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.permissions.clear();
        platform.calls.clear();
        dialogs.toasts.clear();
        platform.answer = c.answer;
        screen->fileFilter = ".pdf";
        screen->clipRequired = false;
        c.source(screen);
        EXPECT_EQ(platform.permissions, c.permissions);
        EXPECT_EQ(platform.calls, c.calls);
        EXPECT_EQ(Toasts(), c.toasts);
        EXPECT_EQ(screen->GetPendingRequestId(), c.awaited ? c.answer : 0);
        EXPECT_EQ(screen->clipRequired, c.crops);
        if (c.awaited) {
            app.Arrive(31, c.answer, 0, nullptr);
            Polls(1);
        }
    }
}

TEST_F(ScreenSources, ARefusedPermissionAsksThePlatformNothing) {
    platform.grantsPermissions = false;
    platform.answer = 4;
    for (auto op : {&CEasyScene::OnTakePhotoClicked, &CEasyScene::OnInsertImageClicked,
                    &CEasyScene::OnPickLocalVideoClicked, &CEasyScene::OnRecordVoiceClicked})
        (screen->*op)(nullptr, kEnded);
    if (CTouchClearMsg* prompt = TopBox())
        prompt->Fire(1, nullptr, nullptr);
    EXPECT_EQ(platform.permissions.size(), 4u);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_FALSE(screen->IsRecording());
}

TEST_F(ScreenSources, TheDelegatesCropRatioReachesTheScreenCopy) {
    std::vector<std::string> log;
    RecordingDelegate delegate(log, CInsertObjectDelegate::kCapClipRatio);
    delegate.ratio = 1.7777778f;
    screen->SetInsertDelegate(&delegate);
    platform.answer = 2;
    screen->OnPickImageClicked(nullptr, kEnded);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"screen 1.7777 owned"});
    EXPECT_TRUE(screen->screenCopyAsked);
    delegate.caps = 0;
    EXPECT_FLOAT_EQ(screen->GetClipAspectRatio(), 0) << "without the capability the ratio is free";
}

TEST_F(ScreenSources, WithoutMultiPictureSelectionTheAlbumTakesOnePicture) {
    int buffer = 0;
    platform.pictureListBuffer = &buffer;
    platform.answer = 3;
    screen->SetPickMode(9);
    app.settings.setInt("MultiImageSelect", 0);
    screen->OnInsertImageClicked(nullptr, kEnded);
    EXPECT_EQ(screen->pickCount, 1);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"pictures 1"}) << "the platform's own picker";
}

TEST_F(ScreenSources, ResultsGoToTheDelegateWithTheCapabilityElseToTheScreen) {
    struct Case {
        int kind;
        const char* data;
        int caps;  // -1: no delegate
        std::vector<std::string> log;
    };
    const std::string list = std::string("/d/a.pdf") + '\0' + "b.doc" + '\0' + "C:\\d\\c.txt" + '\0' + '\0';
    const Case cases[] = {
        {7, "/v/a.mp4", -1, {"video /v/a.mp4"}},
        {13, "/v/a.mp4", CInsertObjectDelegate::kCapVideo, {"delegate video /v/a.mp4"}},
        {7, "/v/a.mp4", CInsertObjectDelegate::kDefaultCaps, {"video /v/a.mp4"}},
        {5, "/d/plan.pdf", -1, {"document up/plan.pdf plan.pdf", "documents done"}},
        {5, "/d/plan.pdf", CInsertObjectDelegate::kCapDocument,
         {"delegate document up/plan.pdf plan.pdf", "delegate documents done"}},
        {5, "plan.pdf", -1, {}},
        {12, list.c_str(), -1, {"document up/a.pdf a.pdf", "document up/c.txt c.txt", "documents done"}},
        {12, list.c_str(), CInsertObjectDelegate::kCapDocument,
         {"delegate document up/a.pdf a.pdf", "delegate document up/c.txt c.txt", "delegate documents done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.caps);
        screen->log.clear();
        std::vector<std::string> log;
        auto delegate = std::make_unique<RecordingDelegate>(screen->log, c.caps);
        screen->SetInsertDelegate(c.caps >= 0 ? delegate.get() : nullptr);
        ASSERT_TRUE(screen->WaitForPickResult(3));
        const std::string data = c.kind == 12 ? list : c.data;
        app.Arrive(c.kind, 3, 0, data);
        Polls(1);
        harness.step(0.11f);
        for (int frame = 0; frame < 4; ++frame)
            harness.step(0.016f);
        EXPECT_EQ(screen->log, c.log);
    }
}

TEST_F(ScreenSources, ADocumentListIsDeliveredOneFilePerFrameThenTheEnd) {
    const std::string list = std::string("/d/a.pdf") + '\0' + "/d/b.pdf" + '\0' + "/d/c.pdf";
    ASSERT_TRUE(screen->WaitForPickResult(3));
    app.Arrive(12, 3, 0, list);
    Polls(1);
    std::vector<size_t> sizes;
    for (int frame = 0; frame < 4; ++frame) {
        harness.step(0.016f);
        sizes.push_back(screen->log.size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 4, 4})) << "a list without its final entry still ends";
    EXPECT_EQ(screen->log.back(), "documents done");
}

TEST_F(ScreenSources, ADocumentThatCannotBeCopiedIsNotDelivered) {
    app.refusedCopies = {"/d/a.pdf"};
    ASSERT_TRUE(screen->WaitForPickResult(3));
    app.Arrive(5, 3, 0, "/d/a.pdf");
    Polls(2);
    EXPECT_TRUE(screen->log.empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"@error_pickfile"});
    EXPECT_TRUE(app.arrived.empty());
}

TEST_F(ScreenSources, ADelegateThatWentAwayIsNeverCalled) {
    std::vector<std::string> log;
    auto delegate = std::make_unique<RecordingDelegate>(log, CInsertObjectDelegate::kCapVideo);
    screen->SetInsertDelegate(delegate.get());
    delegate.reset();
    EXPECT_EQ(screen->GetInsertDelegate(), nullptr);
    ASSERT_TRUE(screen->WaitForPickResult(3));
    app.Arrive(7, 3, 0, "/v/a.mp4");
    Polls(1);
    EXPECT_EQ(screen->log, std::vector<std::string>{"video /v/a.mp4"});
    EXPECT_TRUE(log.empty());
}

TEST_F(ScreenSources, TheRecorderLevelIsMappedToSixSteps) {
    const std::pair<int, int> cases[] = {{12000, 6}, {10000, 6}, {5000, 3}, {1666, 0}, {0, 0}, {-5, 0}};
    for (const auto& [level, step] : cases)
        EXPECT_EQ(CEasyScene::MapRecordLevel(level), step) << level;
}

class ScreenRecording : public ScreenSources {
protected:
    // Taps record, closes the prompt and lets the recording box come up.
    void StartRecording() {
        screen->OnRecordVoiceClicked(nullptr, kEnded);
        CTouchClearMsg* prompt = TopBox();
        ASSERT_NE(prompt, nullptr);
        prompt->Fire(1, nullptr, nullptr);
        advanceMs(120);
    }
};

TEST_F(ScreenRecording, ARecordingIsDeliveredOnlyWhenLongEnoughAndNotCancelled) {
    struct Case {
        float seconds;
        int button;
        int caps;
        bool stops;
        std::vector<std::string> log;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {5.0f, 1000, -1, true, {"voice 50 up/voice.wav"}, {}},
        {6.5f, 1000, CInsertObjectDelegate::kCapVoice, true, {"delegate voice 65 up/voice.wav"}, {}},
        {4.9f, 1000, -1, true, {}, {"@error_voicetooshort"}},
        {60.0f, 1001, -1, true, {}, {}},
        {8.0f, 1000, -2, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " " << c.button << " " << c.caps);
        screen->log.clear();
        dialogs.toasts.clear();
        platform.calls.clear();
        platform.stopSucceeds = c.caps != -2;
        std::vector<std::string> log;
        RecordingDelegate delegate(screen->log, c.caps);
        screen->SetInsertDelegate(c.caps >= 0 ? &delegate : nullptr);
        StartRecording();
        ASSERT_TRUE(screen->IsRecording());
        ASSERT_NE(screen->GetRecordingBox(), nullptr);
        platform.recordSeconds = c.seconds;
        advanceMs(60);
        screen->GetRecordingBox()->Fire(c.button, nullptr, nullptr);
        EXPECT_FALSE(screen->IsRecording());
        EXPECT_EQ(platform.calls.front(), "record 1 8000 16");
        EXPECT_EQ(platform.calls.back(), c.button == 1001 ? "cancel" : "stop");
        EXPECT_EQ(screen->log, c.log);
        EXPECT_EQ(Toasts(), c.toasts);
        if (c.caps == -2) {
            ASSERT_NE(TopBox(), nullptr);
            EXPECT_STREQ(TopBox()->GetText(), "Not saved");
        }
        while (CTouchClearMsg* box = TopBox())
            box->removeFromParent();
    }
}

TEST_F(ScreenRecording, TheBoxShowsTheWholeSecondsPolledEvery50Ms) {
    StartRecording();
    std::vector<std::string> texts;
    for (float seconds : {0.4f, 1.2f, 1.9f, 3.0f}) {
        platform.recordSeconds = seconds;
        platform.recordLevel = 5000;
        advanceMs(60);
        texts.push_back(screen->GetRecordingBox()->GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Recording    ", "Recording 1", "Recording 1", "Recording 3"}));
    EXPECT_EQ(screen->GetRecordLevel(), 3);
    platform.recordLevel = 12000;
    advanceMs(20);
    EXPECT_EQ(screen->GetRecordLevel(), 3) << "not polled again within 50 ms";
    advanceMs(40);
    EXPECT_EQ(screen->GetRecordLevel(), 6);
}

TEST_F(ScreenRecording, ARecorderThatCannotStartIsExplained) {
    platform.recorderStarts = false;
    StartRecording();
    EXPECT_FALSE(screen->IsRecording());
    ASSERT_NE(TopBox(), nullptr);
    EXPECT_STREQ(TopBox()->GetText(), "No recorder");
}

TEST_F(ScreenRecording, LeavingOrDestroyingTheScreenDiscardsTheRecording) {
    StartRecording();
    ASSERT_TRUE(screen->IsRecording());
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    EXPECT_FALSE(screen->IsRecording());
    EXPECT_EQ(platform.calls.back(), "cancel");
    EXPECT_TRUE(screen->log.empty());

    harness.director().popScene();
    harness.step();
    platform.calls.clear();
    StartRecording();
    ASSERT_TRUE(screen->IsRecording());
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(platform.calls.back(), "cancel");
    EXPECT_FALSE(platform.recording);
}

}  // namespace
