#include "ui/scene/CCommonEditParamInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakePickPeers.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/scene/CCommonEditHelper.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/CInputVideoLink.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/scene/vqNoGapSwitch.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEnded = cocos2d::ui::TOUCH_EVENT_ENDED;

std::string Text(const vqJson* json) {
    std::string text;
    if (json)
        json->toString(&text);
    return json ? text : "null";
}

std::unique_ptr<vqJson> Parse(const char* text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text));
    return json;
}

// Every edit screen a flow opens, with the record it saw.
struct OpenedScreens {
    static std::vector<std::string>& names() {
        static std::vector<std::string> list;
        return list;
    }
    static CCommonEditParamInfo*& record() {
        static CCommonEditParamInfo* seen = nullptr;
        return seen;
    }
    template <const char* Name>
    static cocos2d::CCScene* Make() {
        names().push_back(Name);
        record() = static_cast<CCommonEditParamInfo*>(GetGlobalParam(CCommonEditParamInfo::kParamName));
        return cocos2d::CCScene::create();
    }
};
constexpr char kText[] = "text", kImage[] = "image", kImageList[] = "imagelist", kAudio[] = "audio",
               kRecord[] = "record", kVideo[] = "video", kDocuments[] = "documents", kVote[] = "vote",
               kGapLine[] = "gapline";

class EditFramework : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        cocos2d::CCScene* own = cocos2d::CCScene::create();
        screen = CEasyScene::create();
        own->addChild(screen);
        harness.director().pushScene(own);
        harness.step();
        OpenedScreens::names().clear();
        const std::pair<vqEditScreen, vqEditSceneFunction> screens[] = {
            {vqEditScreen::Text, &OpenedScreens::Make<kText>},
            {vqEditScreen::Image, &OpenedScreens::Make<kImage>},
            {vqEditScreen::ImageList, &OpenedScreens::Make<kImageList>},
            {vqEditScreen::Audio, &OpenedScreens::Make<kAudio>},
            {vqEditScreen::Record, &OpenedScreens::Make<kRecord>},
            {vqEditScreen::Video, &OpenedScreens::Make<kVideo>},
            {vqEditScreen::Documents, &OpenedScreens::Make<kDocuments>},
            {vqEditScreen::Vote, &OpenedScreens::Make<kVote>},
            {vqEditScreen::GapLine, &OpenedScreens::Make<kGapLine>},
        };
        for (const auto& [kind, function] : screens)
            SetEditSceneFunction(kind, function);
    }
    void TearDown() override {
        CCommonEditHelper::EndCurrent();
        for (int kind = 0; kind <= static_cast<int>(vqEditScreen::SystemImages); ++kind)
            SetEditSceneFunction(static_cast<vqEditScreen>(kind), nullptr);
        UiSceneTest::TearDown();
    }
    CCommonEditParamInfo* NewRecord() {
        CCommonEditParamInfo* record = CCommonEditParamInfo::create();
        record->retain();
        records.emplace_back(record, [](CCommonEditParamInfo* r) { r->release(); });
        return record;
    }

    vqtest::FakePickApp app;
    vqtest::FakePickPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistration{dialogs};
    CEasyScene* screen = nullptr;
    std::vector<std::shared_ptr<CCommonEditParamInfo>> records;
};

TEST_F(EditFramework, EachTypeOpensItsScreenOrPickOrNothing) {
    struct Case {
        int type;  // -1: a JSON without "type"
        bool existing;
        bool opens;
        std::vector<std::string> screens;
        std::vector<std::string> calls;
        bool menu;
    };
    const Case cases[] = {
        {10, false, true, {"text"}, {}, false},
        {10, true, true, {"text"}, {}, false},
        {21, false, false, {}, {}, false},
        {21, true, true, {"imagelist"}, {}, false},
        {22, false, true, {}, {}, true},
        {22, true, true, {"audio"}, {}, false},
        {23, false, true, {}, {}, true},
        {23, true, true, {"image"}, {}, false},
        {30, false, true, {}, {"video"}, false},
        {30, true, true, {"video"}, {}, false},
        {51, false, true, {}, {"documents 16 "}, false},
        {51, true, true, {"documents"}, {}, false},
        {53, false, true, {"vote"}, {}, false},
        {55, true, true, {"gapline"}, {}, false},
        {24, false, false, {}, {}, false},
        {-1, true, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.existing ? " existing" : " new"));
        OpenedScreens::names().clear();
        platform.calls.clear();
        CCommonEditParamInfo* record = NewRecord();
        const bool editable =
            c.existing ? record->EditJson(c.type < 0 ? new vqJson() : Parse(("{\"type\":" + std::to_string(c.type) + "}").c_str()).release(), nullptr, true, true)
                       : record->EditNew(c.type, nullptr, true, true);
        EXPECT_EQ(editable, c.type != 24 && c.type >= 0);
        EXPECT_EQ(record->OpenEditor(), c.opens);
        EXPECT_EQ(OpenedScreens::names(), c.screens);
        EXPECT_EQ(platform.calls, c.calls);
        CCommonEditHelper* flow = CCommonEditHelper::GetCurrent();
        EXPECT_EQ(flow && flow->GetMenu() != nullptr, c.menu);
        if (!c.screens.empty()) {
            EXPECT_EQ(OpenedScreens::record(), record);
        }
        EXPECT_EQ(GetGlobalParam(CCommonEditParamInfo::kParamName), nullptr);
        EXPECT_EQ(record->resultJson, nullptr);
        CCommonEditHelper::EndCurrent();
        while (harness.director().getRunningScene() != screen->getParent()) {
            harness.director().popScene();
            harness.step();
        }
    }
}

TEST_F(EditFramework, APickedResultIsBuiltByType) {
    struct Case {
        const char* name;
        int type;
        std::function<void(CCommonEditParamInfo*)> pick;
        const char* result;
    };
    const Case cases[] = {
        {"audio", 22, [](auto* r) { r->audio.SetAudio(3.25f, "up/a.mp3"); }, R"({"type":22,"rsc":"up/a.mp3","d":3250})"},
        {"recorded audio", 22,
         [](auto* r) {
             r->audio.SetAudio(6, "up/a.wav");
             r->audio.recorded = true;
         },
         R"({"type":22,"rsc":"up/a.wav","d":6000,"record":1})"},
        {"audio without duration", 22, [](auto* r) { r->audio.SetAudio(0, "up/a.mp3"); }, "null"},
        {"one image", 23, [](auto* r) { r->image.AddImage("up/p.jpg", 40, 30); },
         R"({"type":23,"image":"up/p.jpg","w":40,"h":30})"},
        {"image without size", 23, [](auto* r) { r->image.AddImage("up/p.jpg", 0, 30); }, "null"},
        {"two images", 23,
         [](auto* r) {
             r->image.AddImage("up/p.jpg", 40, 30);
             r->image.AddImage("up/q.jpg", 10, 20);
         },
         R"({"type":21,"imagelist":[{"rsc":"up/p.jpg","w":40,"h":30},{"rsc":"up/q.jpg","w":10,"h":20}]})"},
        {"video", 30, [](auto* r) { r->video.path = "up/v.mp4"; }, R"({"type":30,"local":"up/v.mp4"})"},
        {"documents", 51,
         [](auto* r) {
             r->doc.AddDoc("up/a.pdf", "a.pdf", 1);
             r->doc.AddDoc("rsc/b.pdf", "b.pdf", 0);
         },
         R"({"type":51,"doclist":[{"rsc":"up/a.pdf","name":"a.pdf","draft":true},{"rsc":"rsc/b.pdf","name":"b.pdf","draft":false}]})"},
        {"no documents", 51, [](auto*) {}, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCommonEditParamInfo* record = NewRecord();
        record->EditNew(c.type, nullptr, true, false);
        c.pick(record);
        EXPECT_TRUE(record->BuildResultFromPicked());
        EXPECT_EQ(Text(record->resultJson), c.result);
    }
    CCommonEditParamInfo* text = NewRecord();
    text->EditNew(10, nullptr, true, false);
    EXPECT_FALSE(text->BuildResultFromPicked());
}

TEST_F(EditFramework, TheImageSourcesFollowTheRecordAndOneSourceActsAtOnce) {
    struct Case {
        int sources;
        int flags;
        bool editAfterPick;
        std::vector<std::string> calls;
        bool menu;
        int menuItems;
    };
    const Case cases[] = {
        {0x1, 0, false, {"pictures 1"}, false, 0},
        {0x1 | 0x8, 0, false, {"pictures 9"}, false, 0},
        {0x1, 0, true, {"pictures 9"}, false, 0},
        {0x2, 0, true, {"camera"}, false, 0},
        {0x4, 0, true, {"screen 0.0000 owned"}, false, 0},
        {0x7, 0x8, true, {}, true, 4},
        {0x3, 0, true, {}, true, 2},
    };
    platform.answer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sources << " " << c.flags << " " << c.editAfterPick);
        platform.calls.clear();
        CCommonEditParamInfo* record = NewRecord();
        record->EditNew(23, nullptr, true, c.editAfterPick);
        record->image.sources = c.sources;
        record->flags = c.flags;
        ASSERT_TRUE(record->OpenEditor());
        EXPECT_EQ(platform.calls, c.calls);
        CCommonEditHelper* flow = CCommonEditHelper::GetCurrent();
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(flow->GetMenu() != nullptr, c.menu);
        if (!c.menu) {
            EXPECT_EQ(screen->GetInsertDelegate(), static_cast<CInsertObjectDelegate*>(flow));
        }
        CCommonEditHelper::EndCurrent();
        EXPECT_TRUE(record->done) << "a flow ended unfinished ends without a result";
        harness.step();
        EXPECT_EQ(screen->GetInsertDelegate(), nullptr) << "the screen forgets a flow that went";
    }
}

// A real tap on the menu's second icon runs the second source: the row reports the icon's index, and the
// flow turns it into the source's id.
TEST_F(EditFramework, ATappedMenuIconRunsItsOwnSource) {
    for (const char* icon : {"images/multicontent/photo.png", "images/multicontent/pickphoto.png",
                             "images/multicontent/capture.png", "images/ico/delete.png"})
        SavePicture(icon, 80, 80);
    CCommonEditParamInfo* record = NewRecord();
    record->EditNew(23, nullptr, true, true);
    ASSERT_TRUE(record->OpenEditor());
    CCommonEditHelper* flow = CCommonEditHelper::GetCurrent();
    ASSERT_NE(flow, nullptr);
    CBottomListView* menu = flow->GetMenu();
    ASSERT_NE(menu, nullptr);
    harness.steps(20);
    auto* row = dynamic_cast<CLCMultiNodeButton*>(static_cast<cocos2d::CCNode*>(menu->items->objectAtIndex(0)));
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->GetItemCount(), 2);
    cocos2d::CCNode* album = row->GetItem(1);
    platform.calls.clear();
    harness.tap(album->convertToWorldSpace(
        cocos2d::CCPoint(album->getContentSize().width / 2, album->getContentSize().height / 2)));
    harness.steps(3);
    EXPECT_EQ(flow->GetMenu(), nullptr);
    ASSERT_FALSE(platform.calls.empty());
    EXPECT_EQ(platform.calls.back().rfind("pictures", 0), 0u) << platform.calls.back();
}

TEST_F(EditFramework, AVideoFlowWithAtMostOneSourcePicksALocalVideo) {
    for (int flags : {0, 0x40, 0x40 | 0x1, 0x10 | 0x40}) {
        SCOPED_TRACE(flags);
        platform.calls.clear();
        CCommonEditParamInfo* record = NewRecord();
        record->EditNew(30, nullptr, true, true);
        record->flags = flags;
        ASSERT_TRUE(record->OpenEditor());
        EXPECT_EQ(platform.calls, std::vector<std::string>{"video"});
    }
    CCommonEditParamInfo* record = NewRecord();
    record->EditNew(30, nullptr, true, true);
    record->flags = 0x10;
    ASSERT_TRUE(record->OpenEditor());
    ASSERT_NE(CCommonEditHelper::GetCurrent()->GetMenu(), nullptr);
}

TEST_F(EditFramework, PickedMaterialOpensTheEditScreenOrBuildsTheResult) {
    struct Case {
        int type;
        bool editAfterPick;
        std::function<void(CInsertObjectDelegate*)> deliver;
        std::vector<std::string> screens;
        const char* result;
        bool done;
    };
    const Case cases[] = {
        {23, true,
         [](auto* d) {
             d->InsertImage("up/p.jpg", 4, 3);
             d->InsertImagesDone();
         },
         {"imagelist"}, "null", false},
        {23, false,
         [](auto* d) {
             d->InsertImage("up/p.jpg", 4, 3);
             d->InsertImage("up/q.jpg", 5, 6);
             d->InsertImagesDone();
         },
         {}, R"({"type":21,"imagelist":[{"rsc":"up/p.jpg","w":4,"h":3},{"rsc":"up/q.jpg","w":5,"h":6}]})", true},
        {23, true, [](auto* d) { d->InsertImagesDone(); }, {}, "null", true},
        {30, true, [](auto* d) { d->InsertVideo("up/v.mp4"); }, {"video"}, "null", false},
        {30, false, [](auto* d) { d->InsertVideo("up/v.mp4"); }, {}, R"({"type":30,"local":"up/v.mp4"})", true},
        {51, true,
         [](auto* d) {
             d->InsertDocument("up/a.pdf", "a.pdf");
             d->InsertDocumentsDone();
         },
         {"documents"}, "null", false},
        {51, false,
         [](auto* d) {
             d->InsertDocument("up/a.pdf", "a.pdf");
             d->InsertDocumentsDone();
         },
         {}, R"({"type":51,"doclist":[{"rsc":"up/a.pdf","name":"a.pdf","draft":true}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.editAfterPick);
        OpenedScreens::names().clear();
        CCommonEditParamInfo* record = NewRecord();
        record->EditNew(c.type, nullptr, true, c.editAfterPick);
        record->image.sources = 0x1;
        ASSERT_TRUE(record->OpenEditor());
        c.deliver(CCommonEditHelper::GetCurrent());
        EXPECT_EQ(OpenedScreens::names(), c.screens);
        EXPECT_EQ(Text(record->resultJson), c.result);
        EXPECT_EQ(record->done, c.done);
        CCommonEditHelper::EndCurrent();
        while (harness.director().getRunningScene() != screen->getParent()) {
            harness.director().popScene();
            harness.step();
        }
    }
}

TEST_F(EditFramework, AnMp3PickTakesTheFilesDurationAndAnEmptyPickEndsTheFlow) {
    struct DurationPlatform : vqtest::FakePickPlatform {
        int GetMediaDuration(const std::string& path) override {
            asked.push_back(path);
            return 4200;
        }
        std::vector<std::string> asked;
    };
    DurationPlatform durations;
    for (bool withFile : {true, false}) {
        SCOPED_TRACE(withFile);
        CCommonEditParamInfo* record = NewRecord();
        record->EditNew(22, nullptr, true, false);
        record->audio.sources = CCommonEditParamExtraInfoAudio::kSourceMp3;
        ASSERT_TRUE(record->OpenEditor());
        CInsertObjectDelegate* flow = CCommonEditHelper::GetCurrent();
        if (withFile)
            flow->InsertDocument("up/song.mp3", "song.mp3");
        flow->InsertDocumentsDone();
        EXPECT_TRUE(record->done);
        EXPECT_EQ(Text(record->resultJson), withFile ? R"({"type":22,"rsc":"up/song.mp3","d":4200})" : "null");
    }
    EXPECT_EQ(durations.asked, std::vector<std::string>{"up/song.mp3"});
}

TEST_F(EditFramework, TheLinkBoxTakesOnlyLinksTheClientCanOpen) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"HTTPS://video.test/a", true}, {"http://v.test/", true},  {"vqstudent://lesson", true},
        {"ftp://files.test/a", false},  {"video.test/a", false},  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CInputVideoLink::IsAcceptedLink(c.text), c.accepted) << c.text;
}

TEST_F(EditFramework, AConfirmedLinkOpensTheVideoScreenWithTheLinkResult) {
    CCommonEditParamInfo* record = NewRecord();
    record->EditNew(30, nullptr, true, false);
    record->flags = 0x10;
    ASSERT_TRUE(record->OpenEditor());
    CCommonEditHelper* flow = CCommonEditHelper::GetCurrent();
    ASSERT_TRUE(flow->OnSourceChosen(CCommonEditHelper::kVideoLink));
    EXPECT_EQ(flow->GetMenu(), nullptr);
    ASSERT_NE(flow->GetLinkBox(), nullptr);
    flow->GetLinkBox()->Fire(CInputVideoLink::kCancelled, nullptr, nullptr);
    EXPECT_TRUE(OpenedScreens::names().empty());
    char link[] = "https://v.test/a";
    flow->GetLinkBox()->Fire(CInputVideoLink::kEntered, flow->GetLinkBox(), link);
    EXPECT_EQ(OpenedScreens::names(), std::vector<std::string>{"video"});
    EXPECT_EQ(Text(record->resultJson), R"({"type":30,"url":"https://v.test/a","rsc":"video_link","state":200,"ext":1})");
}

TEST_F(EditFramework, GivingUpInTheMenuOrStartingAnotherFlowEndsTheFlowWithoutAResult) {
    CCommonEditParamInfo* first = NewRecord();
    first->EditNew(23, nullptr, true, true);
    ASSERT_TRUE(first->OpenEditor());
    ASSERT_NE(CCommonEditHelper::GetCurrent()->GetMenu(), nullptr);
    CCommonEditHelper::GetCurrent()->OnSourceChosen(CCommonEditHelper::kGiveUp);
    EXPECT_TRUE(first->done);
    EXPECT_EQ(CCommonEditHelper::GetCurrent(), nullptr);

    CCommonEditParamInfo* second = NewRecord();
    second->EditNew(23, nullptr, true, true);
    ASSERT_TRUE(second->OpenEditor());
    CCommonEditParamInfo* third = NewRecord();
    third->EditNew(51, nullptr, true, true);
    ASSERT_TRUE(third->OpenEditor());
    EXPECT_TRUE(second->done);
    EXPECT_EQ(second->resultJson, nullptr);
    EXPECT_FALSE(third->done);
}

// The teaching-resource library: records what it was opened with; the test answers for the user.
struct FakeLibrary : vqRscServices {
    cocos2d::CCLayer* CreateNewRscScene() override {
        opened.push_back(reinterpret_cast<intptr_t>(GetGlobalParam("SelectRsc")) * 100000 +
                         reinterpret_cast<intptr_t>(GetGlobalParam("RscLimitType")));
        return cocos2d::CCLayer::create();
    }
    const char* RscTypeName(int kind) override {
        return kind == 4 || kind == 512 ? "weike" : kind == 128 ? "yuxi" : kind == 2048 ? "kejian" : nullptr;
    }
    std::vector<intptr_t> opened;
};

void ChooseInLibrary(const char* content, const char* details, int kinds) {
    auto* chosen = new vqSelectedRsc();
    chosen->content = content;
    chosen->details = details;
    chosen->kinds = kinds;
    SetGlobalParam("SelectedRsc", chosen);
}

TEST_F(EditFramework, ALibraryVideoBecomesTheItemWithoutLocalPathsAndEveryOtherAnswerEndsTheFlow) {
    FakeLibrary library;
    vqtest::ScopedService<vqRscServices> libraryRegistration{library};
    struct Case {
        const char* name;
        const char* content;
        const char* details;
        const char* result;
    };
    const Case cases[] = {
        {"a micro-lesson's video", R"({"weike":{"video":{"rsc":"v/1.mp4","local":"/tmp/1.mp4","bg":{"rsc":"m/1.mp3","local":"/tmp/m.mp3"}}}})",
         "{}", R"({"rsc":"v/1.mp4","bg":{"rsc":"m/1.mp3"},"fromrsc":1})"},
        {"a micro-lesson without a video object", R"({"weike":{"rsc":"v/2.mp4"}})", "{}", R"({"rsc":"v/2.mp4","fromrsc":1})"},
        {"a video in the details", "{}", R"({"video":{"rsc":"v/3.mp4"}})", R"({"rsc":"v/3.mp4","fromrsc":1})"},
        {"no video", "{}", R"({"other":{}})", "null"},
        {"texts that do not parse", "{oops", "[1", "null"},
        {"a video naming a local file", R"({"weike":{"video":{"rsc":"/home/pupil/secret.mp4"}}})", "{}", "null"},
        {"a preview naming a local file", R"({"weike":{"video":{"rsc":"v/4.mp4","preview":"../../x.jpg"}}})", "{}", "null"},
        {"cancelled", nullptr, nullptr, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCommonEditParamInfo* record = NewRecord();
        record->EditNew(30, nullptr, true, false);
        record->flags = CCommonEditParamInfo::kFlagLibrary;
        ASSERT_TRUE(record->OpenEditor());
        CCommonEditHelper::GetCurrent()->OnSourceChosen(CCommonEditHelper::kLibraryVideo);
        ASSERT_EQ(library.opened.back(), 100000 + 0x200) << "one micro-lesson video";
        if (c.content)
            ChooseInLibrary(c.content, c.details, 4);
        else
            SetGlobalParam("SelectRscCanceled", reinterpret_cast<void*>(1));
        harness.step(0.5f);
        EXPECT_FALSE(record->done) << "the first check comes after a second";
        ASSERT_TRUE(harness.stepUntil([&] { return record->done; }));
        EXPECT_EQ(Text(record->resultJson), c.result);
        EXPECT_EQ(CCommonEditHelper::GetCurrent(), nullptr);
        EXPECT_EQ(GetGlobalParam("SelectedRsc"), nullptr);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(EditFramework, LibraryDocumentsAreTakenByKindAndNeverAsFilesOfThisComputer) {
    FakeLibrary library;
    vqtest::ScopedService<vqRscServices> libraryRegistration{library};
    const std::string plan = R"({"list":[{"type":51,"doclist":[{"rsc":"d/plan.doc","name":"Plan.doc"}]},{"type":10}]})";
    std::string itemArray = R"({"yuxi":{"item_array":[{"item_context":")";
    for (char c : plan)
        itemArray += c == '"' ? std::string("\\\"") : std::string(1, c);
    itemArray += R"("},{"item_context":"{oops"}]}})";
    const std::string kinds = R"({"yuxi":{"type":51,"doclist":[{"rsc":"d/a.pdf","name":"a.pdf"}]},)"
                              R"("kejian":{"type":51,"doclist":[{"rsc":"d/b.ppt","name":"b.ppt"},{"rsc":"","name":"none"},)"
                              R"({"rsc":"/etc/passwd","name":"passwd"}]},"weike":{"type":51,"doclist":[{"rsc":"d/w","name":"w"}]}})";
    struct Case {
        const char* name;
        std::string content;
        int kinds;
        const char* result;
    };
    const Case cases[] = {
        {"the one kind that lists its items", itemArray, 128,
         R"({"type":51,"doclist":[{"rsc":"d/plan.doc","name":"Plan.doc","draft":false}]})"},
        {"two kinds", kinds, 128 | 2048,
         R"({"type":51,"doclist":[{"rsc":"d/a.pdf","name":"a.pdf","draft":false},{"rsc":"d/b.ppt","name":"b.ppt","draft":false}]})"},
        {"a record without documents", R"({"yuxi":{"item_array":7}})", 128, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCommonEditParamInfo* record = NewRecord();
        record->EditNew(51, nullptr, true, false);
        record->flags = CCommonEditParamInfo::kFlagLibrary;
        record->doc.rscTypes = 2224;
        ASSERT_TRUE(record->OpenEditor());
        CCommonEditHelper::GetCurrent()->OnSourceChosen(CCommonEditHelper::kLibraryDocuments);
        ASSERT_EQ(library.opened.back(), 100000 + 2224);
        ChooseInLibrary(c.content.c_str(), "{}", c.kinds);
        ASSERT_TRUE(harness.stepUntil([&] { return record->done; }));
        EXPECT_EQ(Text(record->resultJson), c.result);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(EditFramework, WithoutALibraryItsSourceEndsTheFlowAndANewFlowStopsTheCheck) {
    CCommonEditParamInfo* alone = NewRecord();
    alone->EditNew(30, nullptr, true, false);
    alone->flags = CCommonEditParamInfo::kFlagLibrary;
    ASSERT_TRUE(alone->OpenEditor());
    CCommonEditHelper::GetCurrent()->OnSourceChosen(CCommonEditHelper::kLibraryVideo);
    EXPECT_TRUE(alone->done);

    FakeLibrary library;
    vqtest::ScopedService<vqRscServices> libraryRegistration{library};
    CCommonEditParamInfo* first = NewRecord();
    first->EditNew(30, nullptr, true, false);
    first->flags = CCommonEditParamInfo::kFlagLibrary;
    ASSERT_TRUE(first->OpenEditor());
    CCommonEditHelper::GetCurrent()->OnSourceChosen(CCommonEditHelper::kLibraryVideo);
    CCommonEditParamInfo* second = NewRecord();
    second->EditNew(23, nullptr, true, true);
    ASSERT_TRUE(second->OpenEditor());
    EXPECT_TRUE(first->done);
    ChooseInLibrary(R"({"weike":{"rsc":"v/late.mp4"}})", "{}", 4);
    harness.steps(90);
    EXPECT_EQ(first->resultJson, nullptr) << "the ended flow took no late answer";
    EXPECT_FALSE(second->done);
    auto* late = static_cast<vqSelectedRsc*>(GetGlobalParam("SelectedRsc"));
    RemoveGlobalParam("SelectedRsc");
    late->release();
    harness.director().popScene();
    harness.step();
}

TEST_F(EditFramework, TheNoGapChoiceMarksTheItemOnlyWhenOnAndIsRemembered) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        CLCSwitchs* noGap = CreateNoGapSwitch(on, 0);
        ASSERT_EQ(noGap->GetItemCount(), 1);
        vqJson item;
        item.setInt("type", 23);
        SaveNoGapChoice(noGap, &item);
        EXPECT_EQ(Text(&item), on ? R"({"type":23,"nogap":1})" : R"({"type":23})");
        EXPECT_EQ(app.settings.getChildInt("setting", "nogap", -1), on ? 1 : 0);
    }
    EXPECT_EQ(app.settingsSaves, 2);
}

}  // namespace
