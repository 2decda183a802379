/*
 * Runs the voice, voice picture and background music controls against a scripted media player,
 * recorded time bars and a fake place for resources, so playback is judged by the calls that reach
 * the player. A control is mostly read from JSON, added to the fixture's scene and built there
 * before a test acts on it. One player serves the controls of a test and knows a single owner,
 * which is how they take playback from one another. After a change to the player, a test advances
 * a frame before it reads the control's state. Fetches never end by themselves here: a test puts
 * the file in the cache folder, or leaves it out, and then fires the task's done event.
 */
#include "ui/widgets/content/CLCVoice.h"

#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "engine/core/ui/Button.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqJobCache.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeResourcePlaces.h"
#include "testing/RecordingInsertScreen.h"
#include "testing/RecordingTimeBars.h"
#include "testing/ScriptedMediaPlayer.h"
#include "tests/ui/UiTestScene.h"
#include "ui/common/vqCurrentMedia.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqInsertTargetScene.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The bar's events as the control fires them on it.
class BarEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        // Ids below 1009 are dropped, so the lists that the playback steps compare hold only the
        // higher-numbered events, in the order they were fired.
        if (id >= 1009)
            ids.push_back(id);
        return false;
    }
    std::vector<int> ids;
};

// A download cache that takes every transfer and never finishes one: fetches stay running.
class HoldingCache : public vqJobCache {
public:
    void SetOwner(CBackgroundThread*) override {}
    // Nothing is queued or run for the task that was taken, so a test must end the fetch itself by
    // calling Fire on the voice's downloadTask.
    bool Add(CBackgroundTask*, int, void*) override { return true; }
};

// The background thread of the transfers for one test.
class ScopedTransfers {
public:
    // An instance is a local of the test body, so the thread is destroyed before TearDown empties
    // the scene; a voice still on the scene then outlives it.
    ScopedTransfers() { EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<HoldingCache>(), nullptr)); }
    ~ScopedTransfers() { CBackgroundThread::DestroyBackgroundThread(); }
};

// A text that does not parse fails the test without stopping it, and the caller still gets an
// object. The caller owns the JSON; in Voice() it dies on return, so a control must not depend on
// it after being read.
std::unique_ptr<vqJson> Parse(const char* text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text)) << text;
    return json;
}

class VoiceTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The edit menu test compares its button titles with these texts word for word, so a
        // change here has to be made there too.
        UseTextTables(R"({"RscStrings":{"lc_voice_record":"Record","lc_voice_mp3":"MP3","lc_voice_takephoto":"Photo",
            "lc_voice_pickphoto":"Pictures","lc_voice_delimage":"Remove picture","lc_delete_self":"Delete",
            "cancel":"Cancel","lc_topbutton_setup":"Set up"},
            "MsgStrings":{"rsc_download_failed":"The download failed.","mp3_getduration_fail":"Unreadable MP3"}})");
        app.urlBase = "https://files.test/";
        app.cacheDir = harness.home().root().string();
        const std::filesystem::path res = harness.home().root() / "res";
        for (const char* picture : {"images/selectbutton1.png", "images/selectbutton2.png", "images/button1.png",
                                    "images/button2.png", "images/bigrecord.png"}) {
            std::filesystem::create_directories((res / picture).parent_path());
            // copy_file throws if the target is already there, so a name listed twice, or one the
            // home folder already holds, would end the set-up. The source waiting.png must be in
            // place before this loop.
            std::filesystem::copy_file(res / "images/waiting.png", res / picture);
        }
    }
    void TearDown() override {
        // The controls go while the fakes still exist: a voice that owns the player stops it when
        // it dies, and the fixture's members are destroyed only after TearDown.
        scene->removeAllChildren();
        UiSceneTest::TearDown();
    }
    // The width to lay out in is 800. If the JSON is refused or gives another kind of control, the
    // result is null and the test merely records a failure, so the caller would go on with a null
    // pointer.
    CLCVoice* Voice(const char* json = R"({"type":22,"rsc":"voice/a.mp3","d":10600})") {
        auto item = Parse(json);
        auto* voice = dynamic_cast<CLCVoice*>(CLCBase::CreateFromJson(item.get(), 800));
        EXPECT_NE(voice, nullptr) << json;
        return voice;
    }
    // Build runs with the voice already under its parent, then one frame passes before the test
    // acts on it. The scene holds the voice from here on, so the returned pointer is only
    // borrowed.
    CLCVoice* Shown(CLCVoice* voice) {
        scene->addChild(voice);
        EXPECT_TRUE(voice->Build());
        harness.step();
        return voice;
    }
    // Gives null when the voice has no time bar, as happens for a clip of length 0, so callers
    // need a voice with a length.
    vqtest::RecordingTimeBar* Bar(CLCVoice* voice) {
        return dynamic_cast<vqtest::RecordingTimeBar*>(voice->progressBar);
    }
    // Looks only at the scene's direct children, in child order, and returns the first of type T
    // or null. Something of that type nested deeper is not found, and an older one hides a newer
    // one.
    template <class T>
    T* ShownOnScene() const {
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i)
            if (auto* found = dynamic_cast<T*>(static_cast<cocos2d::CCObject*>(scene->getChildren()->objectAtIndex(i))))
                return found;
        return nullptr;
    }

    // Where references lie: the cached copy in the test's folder, the server address beside it.
    vqtest::FakeResourcePlaces app;
    // Its lists and counters run on through a test until Reset is called, so an expected count
    // covers everything since the start or the last Reset.
    vqtest::ScriptedMediaPlayer player;
    vqtest::RecordingTimeBars bars;
};

TEST_F(VoiceTest, ReadsAndWritesItsContentKeys) {
    struct Case {
        const char* json;
        bool accepted;
        bool bar;           // built with a time bar
        const char* saved;  // SaveToJson without key; "" for nothing written
    };
    // What the rows pin down: "startpos" is read but not written back, a picture of width 0
    // refuses the whole voice, and a "bg" that is no object is ignored. A valid "bg" is written
    // with its missing note and length filled in as "" and 0. A voice whose path is absolute, or
    // that has no path, is accepted and gets a bar, yet writes nothing.
    const Case cases[] = {
        {R"({"type":22,"rsc":"voice/a.mp3","d":10600,"record":1,"startpos":3})", true, true,
         R"({"type":22,"rsc":"voice/a.mp3","d":10600,"record":1})"},
        {R"({"type":22,"rsc":"voice/a.mp3","d":0})", true, false, R"({"type":22,"rsc":"voice/a.mp3","d":0})"},
        {R"({"type":22,"rsc":"voice/a.mp3","d":2000,"image":"p/x.png","w":40,"h":30})", true, true,
         R"({"type":22,"rsc":"voice/a.mp3","d":2000,"image":"p/x.png","w":40,"h":30})"},
        {R"({"type":22,"rsc":"voice/a.mp3","d":2000,"image":"p/x.png","w":0,"h":30})", false, false, nullptr},
        {R"({"type":22,"rsc":"voice/a.mp3","d":2000,"bg":"not an object"})", true, true,
         R"({"type":22,"rsc":"voice/a.mp3","d":2000})"},
        {R"({"type":22,"rsc":"voice/a.mp3","d":2000,"bg":{"type":31,"rsc":"music/b.mp3","vr":30}})", true, true,
         R"({"type":22,"rsc":"voice/a.mp3","d":2000,"bg":{"type":31,"note":"","rsc":"music/b.mp3","d":0,"vr":30}})"},
        {R"({"type":22,"rsc":"/home/other/a.mp3","d":2000})", true, true, ""},
        {R"({"type":22,"d":2000})", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CLCVoice* voice = CLCVoice::create();
        auto item = Parse(c.json);
        ASSERT_EQ(voice->InitFromJson(item.get(), 800), c.accepted);
        if (!c.accepted)
            continue;
        scene->addChild(voice);
        voice->Build();
        EXPECT_EQ(voice->progressBar != nullptr, c.bar);
        vqJson saved;
        // Saving reports success even for the rows that write nothing; the empty text is what
        // tells them apart.
        EXPECT_TRUE(voice->SaveToJson(&saved, nullptr));
        std::string text;
        saved.toString(&text);
        EXPECT_EQ(text, c.saved);
        voice->removeFromParent();
    }
}

// A voice, a voice picture and a video copy as controls of their own kind with the source's layout and
// no clip of their own; background music does not copy.
TEST_F(VoiceTest, MediaControlsCopyAsEmptyControlsOfTheirKind) {
    const struct {
        const char* json;
        bool copies;
    } cases[] = {
        {R"({"type":22,"rsc":"voice/a.mp3","d":2000,"gap":12})", true},
        {R"({"type":23,"rsc":"voice/a.mp3","d":2000,"image":"p/x.png","w":40,"h":30,"gap":12})", true},
        {R"({"type":30,"rsc":"v.mp4","url":"https://v.test/v.mp4","w":40,"h":30,"d":9000,"gap":12})", true},
        {R"({"type":31,"rsc":"m.mp3","d":2000,"gap":12})", false},
    };
    for (const auto& c : cases) {
        vqJson item;
        ASSERT_TRUE(item.parse(c.json)) << c.json;
        // The width 300 and the gap 12 in the JSON are what the copy has to repeat, while IsEmpty
        // below shows that the clip did not come along.
        CLCBase* source = CLCBase::CreateFromJson(&item, 300);
        ASSERT_NE(source, nullptr) << c.json;
        CLCBase* copy = CLCBase::Clone(source);
        ASSERT_EQ(copy != nullptr, c.copies) << c.json;
        if (!copy)
            continue;
        // typeid compares the exact classes. A voice picture is also a CLCVoice, so a cast to that
        // type would not notice a copy that had become a plain voice.
        EXPECT_EQ(typeid(*copy), typeid(*source)) << c.json;
        EXPECT_EQ(copy->typeCode, source->typeCode) << c.json;
        EXPECT_FLOAT_EQ(copy->gap, source->gap) << c.json;
        EXPECT_FLOAT_EQ(copy->layoutWidth, 300) << c.json;
        EXPECT_TRUE(copy->IsEmpty()) << c.json;
    }
}

TEST_F(VoiceTest, CountsTheSecondsListenedWithinTheClip) {
    struct Case {
        float duration;
        std::vector<float> marks;
        int bytes;
        float percent;
    };
    // Listening is counted in whole seconds: a clip of 10.6 has 10 of them, which fit in 2 bytes
    // at one bit a second. Marks 0 to 4 give 5 of 10, so 50. Marks 0.5 and 0.9 fall in the same
    // second and 9.99 in the last, so 2 of 10, or 20. Marks before the start or past the end count
    // for nothing. A clip under one second has no bytes and yields 0 rather than a division by
    // zero.
    const Case cases[] = {
        {10.6f, {0, 1, 2, 3, 4}, 2, 50},
        {10.6f, {0.5f, 0.9f, 9.99f}, 2, 20},
        {10.6f, {-1, 12, 200}, 2, 0},
        {0.5f, {0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        CLCVoice* voice = CLCVoice::create();
        voice->duration = c.duration;
        for (float second : c.marks)
            voice->MarkListened(second);
        EXPECT_EQ(voice->listenedSize, c.bytes);
        EXPECT_FLOAT_EQ(voice->GetListenedPercent(), c.percent);
    }
    CLCVoice* voice = CLCVoice::create();
    // At length 8 only second 2 is marked. After the length grows to 20, second 15 joins it, and 2
    // of 20 gives the expected 10; losing the first mark would give 5.
    voice->duration = 8;
    voice->MarkListened(2);
    voice->duration = 20;
    voice->MarkListened(15);
    EXPECT_FLOAT_EQ(voice->GetListenedPercent(), 10) << "a longer clip keeps the earlier marks";
    // The length stays 20, so it is the new path and not a new length that clears the marks here.
    voice->SetVoice(20, "voice/other.mp3");
    EXPECT_FLOAT_EQ(voice->GetListenedPercent(), 0) << "a new clip starts unheard";
}

TEST_F(VoiceTest, FollowsThePlayerThroughPauseResumeTakeOverErrorAndEnd) {
    CLCVoice* voice = Shown(Voice());
    // The cached copy has to be there before the first tap, or the voice would play the server
    // address instead of this file.
    harness.home().writeFile("a.mp3", "ID3");
    BarEvents events;
    Bar(voice)->event.SetHandler(&events, event_selector(BarEvents::OnEvent), nullptr);
    advanceMs(33);
    // Whatever the bar fired while it was shown and the first frame ran is dropped, so the steps
    // see only their own events.
    events.ids.clear();
    // The bar state is 1001 while the clip plays and 1000 when it is paused or stopped. A fresh
    // start fires none of the recorded events, whereas a resume fires kEventPlaying.
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
        int barState;
        std::vector<int> fired;
    };
    cocos2d::CCNode* other = cocos2d::CCNode::create();
    // The order matters: a step starts from the state the one before left. TogglePlay therefore
    // means play, pause or resume depending on where it stands in the list.
    const Step steps[] = {
        {"play", [&] { voice->TogglePlay(); }, CLCVoice::kPlaying, 1001, {}},
        {"pause", [&] { voice->TogglePlay(); }, CLCVoice::kPaused, 1000, {CLCVoice::kEventPaused}},
        {"resume", [&] { voice->TogglePlay(); }, CLCVoice::kPlaying, 1001, {CLCVoice::kEventPlaying}},
        {"another owner", [&] { player.TakeOver(other); }, CLCVoice::kStopped, 1000, {CLCVoice::kEventStopped}},
        {"play again", [&] { voice->TogglePlay(); }, CLCVoice::kPlaying, 1001, {}},
        {"error", [&] { player.error = true; }, CLCVoice::kStopped, 1000, {CLCVoice::kEventStopped}},
        {"play at end", [&] { voice->TogglePlay(); }, CLCVoice::kPlaying, 1001, {}},
        {"end", [&] { player.atEnd = true; }, CLCVoice::kStopped, 1000, {CLCVoice::kEventStopped}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        events.ids.clear();
        step.act();
        // The position is set after the action and before the frame, so the frame finds the clip
        // at 3000 ms; that is where the furthest position of 3 seconds below comes from.
        player.position = 3000;
        advanceMs(33);
        EXPECT_EQ(voice->playState, step.state);
        EXPECT_EQ(Bar(voice)->GetPlayState(), step.barState);
        EXPECT_EQ(events.ids, step.fired);
    }
    // Three starts reached the player, "play", "play again" and "play at end"; the resume
    // continues the clip without playing the file anew.
    EXPECT_EQ(player.played, std::vector<std::string>(3, (harness.home().root() / "a.mp3").string()));
    int videoStops = 0;
    // The address of the counter serves as the key of the running media, and the callback is what
    // a starting voice has to call. It captures a local by reference, which is why it is cleared
    // again below.
    vqSetCurrentMedia(&videoStops, [&] { ++videoStops; });
    voice->TogglePlay();
    EXPECT_EQ(videoStops, 1) << "a voice that starts stops the content's playing video";
    vqClearCurrentMedia(&videoStops);
    // The take-over by another owner adds no stop, as the player is then no longer the voice's to
    // stop.
    EXPECT_EQ(player.stops, 2) << "an error and the end stop the player";
    // Four new starts: three from the steps and the one after the video was registered. The resume
    // is not among them.
    EXPECT_EQ(player.recordStops, 4) << "every new playback ends a running recording";
    EXPECT_FLOAT_EQ(voice->furthestPos, 3);
    EXPECT_GT(voice->GetListenedPercent(), 0);
}

TEST_F(VoiceTest, StreamsAMissingCopyOrFetchesItFirstAndNeverFetchesTwice) {
    ScopedTransfers transfers;
    CLCVoice* voice = Shown(Voice(R"({"type":22,"rsc":"voice/a.mp3","d":2000,"startpos":1,
        "bg":{"type":31,"rsc":"music/b.mp3","vr":30}})"));
    voice->TogglePlay();
    // No cached file exists, so the voice plays from the server address, starting at its
    // "startpos" of 1. The music under it is resolved to its address in the same way and recorded
    // together with its number 30.
    ASSERT_EQ(player.played, std::vector<std::string>{"https://files.test/voice/a.mp3"});
    EXPECT_EQ(player.starts, std::vector<float>{1});
    EXPECT_EQ(player.accompaniments, std::vector<std::string>{"https://files.test/music/b.mp3 30"});
    // Clears the streamed start, so that an empty list after the next tap proves that this tap
    // played nothing.
    player.Reset();

    voice->allowStreaming = false;
    voice->TogglePlay();
    EXPECT_TRUE(player.played.empty()) << "a missing copy is fetched before it plays";
    CDownloadTask* fetch = voice->downloadTask;
    ASSERT_NE(fetch, nullptr);
    EXPECT_NE(GetCurrentWaitingBox(), nullptr);

    // The transfer is reported as done although no file was written. The voice must then drop the
    // task, close the waiting box and show a message instead of starting another fetch.
    fetch->Fire(CBackgroundTask::kDone, nullptr, fetch);
    EXPECT_TRUE(player.played.empty());
    EXPECT_EQ(voice->downloadTask, nullptr) << "a fetch that left no file is not tried again";
    EXPECT_EQ(GetCurrentWaitingBox(), nullptr);
    EXPECT_NE(ShownOnScene<CTouchClearMsg>(), nullptr);

    voice->TogglePlay();
    // The task is read from the voice again, because the voice let go of the earlier one when it
    // ended.
    fetch = voice->downloadTask;
    ASSERT_NE(fetch, nullptr) << "a tap fetches again";
    // The held transfer writes nothing itself, so the file must be in place before the done event;
    // the voice looks for it then and plays the local copy.
    harness.home().writeFile("a.mp3", "ID3");
    fetch->Fire(CBackgroundTask::kDone, nullptr, fetch);
    EXPECT_EQ(player.played, std::vector<std::string>{(harness.home().root() / "a.mp3").string()});
}

TEST_F(VoiceTest, AVoiceGoneWhileFetchingTakesItsWaitingBoxAlong) {
    ScopedTransfers transfers;
    CLCVoice* voice = Shown(Voice());
    voice->allowStreaming = false;
    voice->TogglePlay();
    ASSERT_NE(voice->downloadTask, nullptr);
    ASSERT_NE(GetCurrentWaitingBox(), nullptr);
    // The scene's hold on the voice may be the last one, so the pointer is not used after this.
    // The frame that follows comes before the look at the waiting box.
    voice->removeFromParent();
    harness.step();
    EXPECT_EQ(GetCurrentWaitingBox(), nullptr);
}

TEST_F(VoiceTest, APickedMp3TakesItsLengthFromThePlayerOrChangesNothing) {
    CLCVoice* voice = Shown(Voice(R"({"type":22,"rsc":"voice/a.mp3","d":2000,"record":1})"));
    // Until fileDurationMs is set the player gives no usable length, so the pick is refused: path
    // and recorded flag stay as they were and a message appears.
    voice->InsertDocument("docs/song.mp3", "song.mp3");
    EXPECT_EQ(voice->voicePath, "voice/a.mp3");
    EXPECT_TRUE(voice->recorded);
    EXPECT_NE(ShownOnScene<CTouchClearMsg>(), nullptr);
    // The length is asked of the cached copy, song.mp3 in the home folder, not of the reference
    // docs/song.mp3. The scripted player answers without the file being there.
    EXPECT_EQ(player.durationAsked, std::vector<std::string>{(harness.home().root() / "song.mp3").string()});

    // The player reports milliseconds and the voice keeps seconds, so 95500 becomes 95.5. The
    // accepted pick also clears the recorded flag.
    player.fileDurationMs = 95500;
    voice->InsertDocument("docs/song.mp3", "song.mp3");
    EXPECT_EQ(voice->voicePath, "docs/song.mp3");
    EXPECT_FLOAT_EQ(voice->duration, 95.5f);
    EXPECT_FALSE(voice->recorded);
}

TEST_F(VoiceTest, ItsDeathStopsThePlayerOnlyWhileItOwnsIt) {
    CLCVoice* voice = Shown(Voice());
    voice->TogglePlay();
    ASSERT_EQ(player.owner, voice);
    voice->removeFromParent();
    harness.step();
    EXPECT_EQ(player.stops, 1);

    player.Reset();
    voice = Shown(Voice());
    voice->TogglePlay();
    // With the scene as the new owner, the dying voice must leave the player alone, or it would
    // cut off someone else's playback.
    player.TakeOver(scene);
    voice->removeFromParent();
    harness.step();
    EXPECT_EQ(player.stops, 0);
}

TEST_F(VoiceTest, TheEditMenuRecordsPicksAndRemovesThePicture) {
    vqtest::RecordingInsertScreen* screen = vqtest::RecordingInsertScreen::create();
    screen->fetchStarts = false;
    scene->addChild(screen);
    CLCVoice* voice = CLCVoice::create();
    // These settings decide what the menu offers and which action it sends: recordMode 2 comes
    // back in recordOptions, and altPickers turns the photo entry into TakePhotoAlt.
    voice->editable = true;
    voice->canDelete = true;
    voice->recordMode = 2;
    voice->altPickers = true;
    ASSERT_TRUE(voice->Setup("voice/a.mp3", 3, "p/x.png", 40, 30, 800));
    // The voice hangs below the insert screen, which receives its actions, while the menu opens
    // directly on the scene, where ShownOnScene can find it.
    screen->addChild(voice);
    auto open = [&] {
        voice->OnDefaultClick();
        return ShownOnScene<CButtonSelectView>();
    };
    CButtonSelectView* menu = open();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> titles;
    for (int i = 0; i < menu->GetButtonCount(); ++i)
        titles.push_back(menu->GetButton(i)->getTitleText());
    EXPECT_EQ(titles, (std::vector<std::string>{"Record", "MP3", "Photo", "Pictures", "Remove picture", "Delete",
                                                "Cancel"}));
    // Opening the menu is enough to make the voice the screen's delegate; no entry has been tapped
    // yet.
    EXPECT_EQ(screen->delegate, static_cast<CInsertObjectDelegate*>(voice));
    // Finds the entry by its title and taps its middle in world coordinates. A failed ASSERT or
    // FAIL leaves only this lambda, so the test itself carries on after it.
    auto tap = [&](const std::string& title) {
        CButtonSelectView* shown = ShownOnScene<CButtonSelectView>();
        ASSERT_NE(shown, nullptr);
        for (int i = 0; i < shown->GetButtonCount(); ++i) {
            if (shown->GetButton(i)->getTitleText() == title) {
                cocos2d::CCNode* button = shown->GetButton(i);
                harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(button->getContentSize().width / 2,
                                                                         button->getContentSize().height / 2)));
                // These frames let the tap take effect and the menu go away. A menu still on the
                // scene would be found first by the next open().
                advanceMs(20);
                advanceMs(20);
                return;
            }
        }
        FAIL() << "no entry " << title;
    };
    tap("Record");
    open();
    tap("Photo");
    using Action = vqInsertTargetScene::Action;
    EXPECT_EQ(screen->actions, (std::vector<Action>{Action::RecordVoice, Action::TakePhotoAlt}));
    EXPECT_EQ(screen->recordOptions, std::vector<int>{2});
    open();
    tap("Remove picture");
    EXPECT_TRUE(voice->imagePath.empty());
    menu = open();
    EXPECT_EQ(menu->GetButtonCount(), 6) << "no picture, nothing to remove";
}

TEST_F(VoiceTest, AVoicePictureKeepsAVoiceOnlyWithALengthAndNeedsItsPictureToBeRead) {
    struct Case {
        const char* json;
        bool accepted;
        const char* saved;  // "" for nothing written
    };
    // With length 0 the voice is left out on saving and the picture and its url stay, whereas a
    // plain voice keeps its path with a length of 0. A missing picture, or one of height 0, yields
    // no control at all.
    const Case cases[] = {
        {R"({"type":23,"image":"p/x.png","w":40,"h":30,"rsc":"voice/a.mp3","d":0,"url":"https://site.test/a"})", true,
         R"({"type":23,"image":"p/x.png","url":"https://site.test/a","w":40,"h":30})"},
        {R"({"type":23,"image":"p/x.png","w":40,"h":30,"rsc":"voice/a.mp3","d":5000})", true,
         R"({"type":23,"image":"p/x.png","w":40,"h":30,"rsc":"voice/a.mp3","d":5000})"},
        {R"({"type":23,"rsc":"voice/a.mp3","d":5000})", false, nullptr},
        {R"({"type":23,"image":"p/x.png","w":40,"h":0})", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto item = Parse(c.json);
        CLCBase* control = CLCBase::CreateFromJson(item.get(), 800);
        ASSERT_EQ(control != nullptr, c.accepted);
        if (!control)
            continue;
        auto* image = dynamic_cast<CLCVoiceImage*>(control);
        ASSERT_NE(image, nullptr);
        vqJson saved;
        EXPECT_TRUE(image->SaveToJson(&saved, nullptr));
        std::string text;
        saved.toString(&text);
        EXPECT_EQ(text, c.saved);
    }
}

TEST_F(VoiceTest, AVoicePictureShowsItsPausedClipAsStoppedAndPlaysWithoutAccompaniment) {
    CLCVoiceImage* image = CLCVoiceImage::create();
    ASSERT_TRUE(image->Setup("voice/a.mp3", 5, nullptr, nullptr, 0, 0, 800) == false)
        << "a read-only voice picture needs its picture";
    // The same control is set up again; being editable is the one thing that changes the refusal
    // above into acceptance.
    image->editable = true;
    ASSERT_TRUE(image->Setup("voice/a.mp3", 5, nullptr, nullptr, 0, 0, 800));
    scene->addChild(image);
    ASSERT_TRUE(image->Build());
    harness.step();
    image->TogglePlay();
    EXPECT_EQ(player.played, std::vector<std::string>{"https://files.test/voice/a.mp3"});
    // The recorded text is an address, a space and a number. An empty address with -100 is how
    // playing without accompaniment reaches the player.
    EXPECT_EQ(player.accompaniments, std::vector<std::string>{" -100"});
    EXPECT_EQ(player.starts, std::vector<float>{0});
    advanceMs(33);
    EXPECT_EQ(image->playState, CLCVoice::kPlaying);
    image->TogglePlay();
    advanceMs(33);
    // A plain voice would be kPaused after this second tap; the voice picture reports kStopped.
    EXPECT_EQ(image->playState, CLCVoice::kStopped);
    EXPECT_EQ(Bar(image)->GetPlayState(), 1000) << "the bar offers play while the clip is paused";
    EXPECT_EQ(image->listenedSize, 0);
}

TEST_F(VoiceTest, MusicAndVoiceHandThePlayerOverAndTheOneLeftDropsToStopped) {
    harness.home().writeFile("a.mp3", "ID3");
    CLCVoice* voice = Shown(Voice());
    auto item = Parse(R"({"type":31,"note":"Spring","rsc":"music/spring.mp3","d":60000})");
    auto* music = dynamic_cast<CLCBGMusic*>(CLCBase::CreateFromJson(item.get(), 800));
    ASSERT_NE(music, nullptr);
    // Keeps the music from starting by itself, so its first playback comes from the tap below.
    music->autoPlay = false;
    scene->addChild(music);
    harness.step();

    music->TogglePlay();
    // No frame runs between the two taps, so the music learns of its loss only in the frame that
    // follows.
    voice->TogglePlay();
    advanceMs(33);
    EXPECT_EQ(player.owner, voice);
    EXPECT_FALSE(music->playing) << "the music noticed the voice took the player";
    EXPECT_EQ(voice->playState, CLCVoice::kPlaying);

    music->TogglePlay();
    advanceMs(33);
    EXPECT_EQ(player.owner, music);
    EXPECT_TRUE(music->playing);
    EXPECT_EQ(voice->playState, CLCVoice::kStopped);
    EXPECT_EQ(player.stops, 0) << "neither stopped the player the other took";
}

TEST_F(VoiceTest, APictureFitsTheWidthButNeitherDoublesNorOutgrowsItsList) {
    vqtest::FakeDownloadImageNodes pictures;
    struct Case {
        int width, height;
        float listHeight;  // 0: not in a list
        cocos2d::CCSize box;
    };
    // The scale is the smallest of three: 800 divided by the width, 2, and the list's height
    // divided by the picture's. So 400 wide doubles to 800, and 200 wide stops at 400 although
    // four times would fit. A 1000 by 2000 picture shrinks to a quarter in a list 500 high, and to
    // 0.8 without a list.
    const Case cases[] = {
        {400, 300, 0, {800, 600}},
        {200, 100, 0, {400, 200}},
        {1000, 2000, 500, {250, 500}},
        {1000, 2000, 0, {800, 1600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CLCVoice* voice = CLCVoice::create();
        // Without side gaps the picture has the full 800 to fit into, which the expected boxes
        // count on.
        voice->lrBorderGap = 0;
        ASSERT_TRUE(voice->Setup("voice/a.mp3", 3, "p/x.png", c.width, c.height, 800));
        CListView* list = nullptr;
        if (c.listHeight > 0) {
            list = CListView::create();
            list->setContentSize(cocos2d::CCSize(800, c.listHeight));
            scene->addChild(list);
            // The voice must be in the list before Build, since the list's height limits the
            // picture made there.
            list->addChild(voice);
        } else {
            scene->addChild(voice);
        }
        ASSERT_TRUE(voice->Build());
        ASSERT_FALSE(pictures.made.empty());
        // The made pictures pile up over the cases, so the last one belongs to the voice just
        // built.
        EXPECT_EQ(pictures.made.back()->getContentSize(), c.box);
        voice->removeFromParent();
        if (list)
            list->removeFromParent();
    }
}

}  // namespace
