#include "ui/scene/edit/CCommonEditVideoScene.h"

#include "tests/ui/edit/EditSceneTest.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/scene/CInputVideoLink.h"
#include "ui/common/YUVSprite.h"
#include "ui/scene/vqRscServices.h"
#include "testing/ScriptedVideoPlayers.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Video = CCommonEditVideoScene;

const char* const kLocal = R"({"type":30,"rsc":"abc.mp4","w":640,"h":360,"d":12000,"note":"sports day"})";
const char* const kLibrary = R"({"type":30,"rsc":"v/1.mp4","w":640,"h":360,"d":60000,"fromrsc":1})";
// A picked file of this computer under a picked MP3.
const char* const kWithMusic = R"({"type":30,"rsc":"abc.mp4","local":"/videos/abc.mp4","state":200,"w":640,"h":360,"d":12000,
    "bg":{"type":31,"note":"Song","rsc":"/music/song.mp3","d":9000,"vr":50,"svr":80,"local":1}})";
const char* const kLink = R"({"type":30,"rsc":"video_link","url":"https://v.test/1","w":640,"h":360,"d":30000})";

// The teaching-resource library: counts its openings; the test answers for the user.
struct Library : vqRscServices {
    cocos2d::CCLayer* CreateNewRscScene() override {
        ++opened;
        return cocos2d::CCLayer::create();
    }
    const char* RscTypeName(int kind) override { return kind == 512 ? "weike" : nullptr; }
    int opened = 0;
};

class VideoEdit : public EditSceneTest {
protected:
    Video* OpenVideo(CCommonEditParamInfo* record) { return Open<Video>(record, vqEditScreen::Video); }
    // The user chose a micro-lesson whose content is that JSON text.
    static void Choose(const char* content) {
        auto* chosen = new vqSelectedRsc();
        chosen->content = content;
        chosen->details = "{}";
        chosen->kinds = 512;
        SetGlobalParam("SelectedRsc", chosen);
    }

    // The music the user picked, as the music picker hands it to the page's music control.
    static void PickMusic(CLCBGMusic* control, const char* path) {
        auto picked = Parse(R"({"type":31,"note":"New","d":5000,"local":1})");
        picked->setString("rsc", path);
        CLCContentOriginScope own(vqContentOrigin::Own);
        control->InitFromJson(picked.get(), 0);
    }

    Library library;
    vqtest::ScopedService<vqRscServices> libraryRegistration{library};
    vqtest::ScriptedVideoPlayers players;
};

// "Choose again" reopens the kind of source the video came from.
TEST_F(VideoEdit, ChoosingAgainReopensTheVideosKindOfSource) {
    struct Case {
        const char* input;
        const char* platformCall;
        int libraryOpenings;
        bool linkBox;
    };
    for (const Case& c : {Case{kLocal, "video", 0, false}, Case{kLibrary, nullptr, 1, false},
                          Case{kLink, nullptr, 0, true}}) {
        SCOPED_TRACE(c.input);
        platform.calls.clear();
        library.opened = 0;
        Video* screen = OpenVideo(RecordOf(c.input));
        ASSERT_NE(screen, nullptr);
        Tap(screen, Video::kChooseVideo);
        harness.step();
        EXPECT_EQ(platform.calls, c.platformCall ? std::vector<std::string>{c.platformCall}
                                                 : std::vector<std::string>{});
        EXPECT_EQ(library.opened, c.libraryOpenings);
        EXPECT_EQ(screen->GetLinkBox() != nullptr, c.linkBox);
        if (CInputVideoLink* box = screen->GetLinkBox())
            box->Fire(CInputVideoLink::kCancelled, nullptr, nullptr);
        harness.director().popToRootScene();
        harness.steps(2);
    }
}

// A link the pick flow prepared shows at once; a link that has given no video yet is not saved.
TEST_F(VideoEdit, ALinkShowsAtOnceAndIsSavedOnlyOnceItGaveAVideo) {
    for (int milliseconds : {0, 30000}) {
        SCOPED_TRACE(milliseconds);
        CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kVideo);
        std::string link = kLink;
        link.replace(link.find("30000"), 5, std::to_string(milliseconds));
        record->SetResult(Parse(link.c_str()).release());
        Video* screen = OpenVideo(record);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->IsLink());
        EXPECT_EQ(screen->GetVideo()->url, "https://v.test/1");
        Tap(screen, Video::kSave);
        harness.step();
        if (milliseconds == 0) {
            EXPECT_EQ(OpenMessage(), "The link has not given a video yet");
            EXPECT_FALSE(record->done);
            CloseMessages();
            harness.director().popToRootScene();
            harness.steps(2);
            continue;
        }
        ASSERT_TRUE(WaitDone(record));
        ASSERT_NE(record->resultJson, nullptr);
        EXPECT_STREQ(record->resultJson->getString("url", ""), "https://v.test/1");
        EXPECT_STREQ(record->resultJson->getString("rsc", ""), "video_link");
    }
}

// Another link entered over a link is shown in its place, though a link has no size until it gave a video.
TEST_F(VideoEdit, AnotherLinkEnteredIsShown) {
    CCommonEditParamInfo* record = RecordOf(kLink);
    Video* screen = OpenVideo(record);
    ASSERT_NE(screen, nullptr);
    Tap(screen, Video::kChooseVideo);
    harness.step();
    CInputVideoLink* box = screen->GetLinkBox();
    ASSERT_NE(box, nullptr);
    box->Fire(CInputVideoLink::kEntered, box, const_cast<char*>("https://v.test/2"));
    harness.step();
    EXPECT_TRUE(screen->IsLink());
    EXPECT_EQ(screen->GetVideo()->url, "https://v.test/2");
    EXPECT_NE(screen->GetVideo()->contentNode, nullptr) << "the video is on the page again";
}

// A library answer whose micro-lesson has no "video" object takes the micro-lesson itself, and the saved
// item keeps the library's mark; a local file picked later takes the mark off.
TEST_F(VideoEdit, TheLibraryMarkFollowsWhereTheVideoCameFrom) {
    CCommonEditParamInfo* record = RecordOf(kLocal);
    Video* screen = OpenVideo(record);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsFromLibrary());
    ASSERT_TRUE(screen->PickLibraryVideo());
    harness.step();
    Choose(R"({"weike":{"rsc":"v/2.mp4","w":320,"h":180,"d":9000}})");
    harness.director().popScene();
    harness.steps(2);
    ASSERT_EQ(CEasyScene::GetCurrentScene(), screen);
    EXPECT_EQ(screen->GetVideo()->rsc, "v/2.mp4");
    EXPECT_TRUE(screen->IsFromLibrary());
    EXPECT_EQ(screen->GetNoteEdit()->GetText(), std::string("sports day")) << "the page was not made again";
    Tap(screen, Video::kSave);
    ASSERT_TRUE(WaitDone(record));
    ASSERT_NE(record->resultJson, nullptr);
    EXPECT_EQ(record->resultJson->getInt("fromrsc", 0), 1);

    screen = OpenVideo(RecordOf(kLibrary));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsFromLibrary());
    const std::string file = (harness.home().root() / "mine.mp4").string();
    std::ofstream(file) << "not really a video";
    screen->OnReturnVideoFile(file.c_str());
    EXPECT_FALSE(screen->IsFromLibrary());
    // The file is named by its digest, made on a worker under the waiting box: the test ends after it, since
    // a worker still hashing when the program ends reads the digest library as it is torn down.
    EXPECT_NE(GetCurrentWaitingBox(), nullptr);
    EXPECT_TRUE(harness.stepUntil([] { return GetCurrentWaitingBox() == nullptr; }));
}

TEST_F(VideoEdit, SavingWithoutAVideoWarnsAndStays) {
    CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kVideo);
    Video* screen = OpenVideo(record);
    ASSERT_NE(screen, nullptr);
    Tap(screen, Video::kSave);
    harness.step();
    EXPECT_EQ(OpenMessage(), "Nothing to save");
    EXPECT_FALSE(record->done);
    CloseMessages();
}

// The video's own frame is offered as the cover only while one is on screen.
TEST_F(VideoEdit, TheFrameIsACoverSourceOnlyWhileOneIsShown) {
    Video* screen = OpenVideo(RecordOf(kLocal));
    ASSERT_NE(screen, nullptr);
    Tap(screen, Video::kChooseCover);
    ASSERT_NE(screen->GetSourceMenu(), nullptr);
    EXPECT_EQ(MenuSources(screen), 3);
    // A frame comes on screen.
    const unsigned char luma[4] = {16, 16, 16, 16}, chroma[1] = {128};
    const unsigned char* const planes[3] = {luma, chroma, chroma};
    const int lines[3] = {2, 1, 1};
    screen->GetVideo()->frameSprite = YUVSprite::create(2, 2, planes, lines);
    screen->GetVideo()->frameSprite->retain();
    Tap(screen, Video::kChooseCover);
    EXPECT_EQ(MenuSources(screen), 4);
}

// The music's volume and the video's own sound change what plays at once; muting the video leaves the
// music playing, and the item keeps both volumes.
TEST_F(VideoEdit, BothVolumesReachThePlayersAtOnceAndAreSaved) {
    CCommonEditParamInfo* record = RecordOf(kWithMusic);
    Video* screen = OpenVideo(record);
    ASSERT_NE(screen, nullptr);
    CLCBGMusic* music = screen->GetMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->note, "Song");
    EXPECT_TRUE(music->showSecondRate);
    EXPECT_EQ(music->secondRate, 80);
    screen->GetVideo()->TogglePlay();
    ASSERT_TRUE(players.Called("music open /music/song.mp3"));
    players.calls.clear();
    const struct {
        int event;
        intptr_t value;
        const char* call;
    } changes[] = {{CLCBGMusic::kEventRateChanged, 30, "music volume 30"},
                   {CLCBGMusic::kEventSecondRateChanged, 0, "volume 0"},
                   {CLCBGMusic::kEventRateChanged, 250, "music volume 100"}};
    for (const auto& change : changes)
        EXPECT_TRUE(screen->OnMusicEvent(change.event, music, reinterpret_cast<void*>(change.value), nullptr));
    EXPECT_EQ(players.calls, (std::vector<std::string>{"music volume 30", "volume 0", "music volume 100"}));
    Tap(screen, Video::kSave);
    ASSERT_TRUE(WaitDone(record));
    ASSERT_NE(record->resultJson, nullptr);
    vqJson* bg = record->resultJson->getObject("bg", false);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getInt("vr", -1), 100);
    EXPECT_EQ(bg->getInt("svr", -1), 0);
}

// Other music stops the video and becomes its accompaniment, still marked as a file to upload; no music
// drops it; the record's no-music flag shows no music control.
TEST_F(VideoEdit, TheMusicControlSetsTheVideosAccompaniment) {
    const struct {
        const char* name;
        int flags;
        const char* picked;  // null: the music is removed
    } cases[] = {{"another MP3", 0, "/music/other.mp3"}, {"removed", 0, nullptr},
                 {"no music", CCommonEditParamInfo::kFlagNoMusic, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCommonEditParamInfo* record = RecordOf(kWithMusic);
        record->flags = c.flags;
        Video* screen = OpenVideo(record);
        ASSERT_NE(screen, nullptr);
        CLCBGMusic* music = screen->GetMusic();
        if (c.flags & CCommonEditParamInfo::kFlagNoMusic) {
            EXPECT_EQ(music, nullptr);
            harness.director().popToRootScene();
            harness.steps(2);
            continue;
        }
        ASSERT_NE(music, nullptr);
        screen->GetVideo()->TogglePlay();
        if (c.picked)
            PickMusic(music, c.picked);
        else
            music->ResetBeforeInit();
        players.calls.clear();
        screen->OnMusicEvent(CLCBGMusic::kEventRebuilt, music, nullptr, nullptr);
        EXPECT_TRUE(players.Called("close")) << "the video stopped";
        EXPECT_FALSE(CLCVideo::IsListed(screen->GetVideo()));
        Tap(screen, Video::kSave);
        ASSERT_TRUE(WaitDone(record));
        ASSERT_NE(record->resultJson, nullptr);
        vqJson* bg = record->resultJson->getObject("bg", false);
        if (!c.picked) {
            EXPECT_EQ(bg, nullptr);
            continue;
        }
        ASSERT_NE(bg, nullptr);
        EXPECT_STREQ(bg->getString("rsc", ""), c.picked);
        EXPECT_EQ(bg->getInt("local", 0), 1);
    }
}

}  // namespace
