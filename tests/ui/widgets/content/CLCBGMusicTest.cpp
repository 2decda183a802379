/*
 * Drives the background music control of a content page against a scripted player, a fake settings
 * document and a temporary home folder. Music builds a control from JSON, Shown puts it in the
 * scene, and the tests then move the player's state and let frames pass, because the control
 * notices the end, an error or another owner on a later frame. What it did is read from the
 * player's records and from the events it sent. Flags that shape the control, such as autoPlay or
 * showProgress, are set between Music and Shown.
 */
#include "ui/widgets/content/CLCBGMusic.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqSceneServices.h"
#include "testing/FakeResourcePlaces.h"
#include "testing/FakeSettingsDocuments.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedMediaPlayer.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CAdjustVolumeRate.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCPoint;

namespace {

// The music picker: records which control was published to it while it was made.
class Picker : public vqSceneServices {
public:
    // The parameter has to be read during this call: the control takes it away again once the
    // picker has been made, so a later look would find null.
    bool OpenMusicPicker() override {
        published.push_back(GetGlobalParam("BGMusic"));
        return true;
    }
    std::vector<void*> published;
    // Declared after the list, so it is destroyed before it, and the service is never registered
    // while the list is already gone.
    vqtest::ScopedService<vqSceneServices> registration{this};
};

// Stands in for the upload batch and keeps just the path of each file handed over, in order.
class Uploads : public vqUploadBatchServices {
public:
    bool AddFile(cocos2d::CCObject*, const std::string& path, int, int, int, int) override {
        files.push_back(path);
        return true;
    }
    std::vector<std::string> files;
    vqtest::ScopedService<vqUploadBatchServices> registration{this};
};

// Plays the screen that owns the control: it logs event ids with their values and can claim a tap
// for itself.
class Events : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void* p2, void*) {
        // Build notices are neither logged nor handled, which keeps the expected id lists down to
        // the events that a test is about.
        if (id == CLCBase::kEventBuilt)
            return false;
        ids.push_back(id);
        // The second argument carries a small number packed into a pointer, such as 25 for a
        // volume rate, so it is converted back and not dereferenced.
        values.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
        // True tells the control that the screen has dealt with the touch, and its own toggle then
        // doesn't run.
        return handle1005 && id == CLCBase::kEventItemTouch;
    }
    std::vector<int> ids;
    std::vector<int> values;
    bool handle1005 = false;
};

// A parse failure is reported but the object is still returned, so callers needn't check for null.
std::unique_ptr<vqJson> Parse(const char* text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text)) << text;
    return json;
}

// The fakes are members, so they outlive TearDown, in which the last controls are removed and may
// still call the player.
class BGMusicTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The pictures are written as real files of 48 by 48 into the test's surroundings, so that
        // the icons, buttons and checkboxes have something to load.
        for (const char* picture : {"images/multicontent/bgmicon.png", "images/multicontent/bgmdrag.png",
                                    "images/ico/go.png", "images/ico/delete.png", "images/ico/arrow.png",
                                    "images/checkbox/press4.png", "images/checkbox/empty.png"})
            SavePicture(picture, 48, 48);
        UseTextTables(R"({"RscStrings":{"common_bgm_hints_ld":"Add music","common_bgm_hints_vr":"Volume",
            "common_bgm_hints_svr":"Second","common_bgm_auto":"Play by itself","common_bgm_noauto":"Do not play by itself"}})");
        // A reference such as "music/spring.mp3" is appended to this base to give the remote
        // address. The cache folder is the home root, so a test can place a cached copy with
        // writeFile.
        places.urlBase = "https://files.test/";
        places.cacheDir = harness.home().root().string();
    }
    void TearDown() override {
        // A control that owns the player stops it when it dies, so the scene is emptied while the
        // base fixture is still set up.
        scene->removeAllChildren();
        UiSceneTest::TearDown();
    }
    // Returns a control that isn't in the scene yet, or null after a reported failure. The handler
    // is attached after creation, so events sent while the JSON is read aren't logged. The default
    // track has d = 60000, in the same unit as the player's position.
    CLCBGMusic* Music(const char* json = R"({"type":31,"note":"Spring","rsc":"music/spring.mp3","d":60000,"vr":40})",
                      bool editable = false) {
        auto item = Parse(json);
        auto* music = dynamic_cast<CLCBGMusic*>(CLCBase::CreateFromJson(item.get(), 800));
        EXPECT_NE(music, nullptr);
        if (!music)
            return nullptr;
        music->editable = editable;
        music->event.SetHandler(&events, event_selector(Events::OnEvent), nullptr);
        return music;
    }
    // Entering the scene is what may start auto-play, so any flag that should prevent it has to be
    // set before this call.
    CLCBGMusic* Shown(CLCBGMusic* music) {
        scene->addChild(music);
        harness.step();
        return music;
    }
    // Touches a point of the content body, then lets two short frames pass, so the effect of the
    // tap is in place when the caller looks.
    void TapContent(CLCBGMusic* music) {
        harness.tap(music->contentNode->convertToWorldSpace(CCPoint(300, 20)));
        advanceMs(20);
        advanceMs(20);
    }

    // The application's side: its settings document, and where references of the music server lie.
    vqtest::FakeSettingsDocuments app;
    vqtest::FakeResourcePlaces places;
    vqtest::ScriptedMediaPlayer player;
    Events events;
};

TEST_F(BGMusicTest, ReadsAndWritesItsContentKeys) {
    struct Case {
        const char* json;
        bool accepted;
        const char* saved;  // SaveToJson into the key "m"; "": only the key's empty object
    };
    // The saved texts show the defaults and limits: a missing vr becomes 100, 500 is cut to 100
    // and a svr of -3 is raised to 0. A svr of 100 is the default and isn't written, while note, d
    // and vr are written even when the input lacks them. References that are absolute or climb
    // with ".." are refused.
    const Case cases[] = {
        {R"({"type":31,"note":"Spring","rsc":"music/a.mp3","d":60000,"vr":40,"svr":100})", true,
         R"({"m":{"type":31,"note":"Spring","rsc":"music/a.mp3","d":60000,"vr":40}})"},
        {R"({"type":31,"rsc":"music/a.mp3","svr":70})", true,
         R"({"m":{"type":31,"note":"","rsc":"music/a.mp3","d":0,"vr":100,"svr":70}})"},
        {R"({"type":31,"rsc":"music/a.mp3","vr":500,"svr":-3})", true,
         R"({"m":{"type":31,"note":"","rsc":"music/a.mp3","d":0,"vr":100,"svr":0}})"},
        {R"({"type":31,"rsc":"music/a.mp3","image":"pics/c.png","w":300,"h":200})", true,
         R"({"m":{"type":31,"note":"","rsc":"music/a.mp3","d":0,"vr":100,"image":"pics/c.png","w":300,"h":200}})"},
        {R"({"type":31,"rsc":"music/a.mp3","image":"pics/c.png","w":0,"h":200})", false, nullptr},
        {R"({"type":31,"note":"Nothing"})", false, ""},
        {R"({"type":31,"rsc":"/home/someone/secret.mp3"})", false, ""},
        {R"({"type":31,"rsc":"music/../../x.mp3"})", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Made directly and not through CreateFromJson, which returns null for a refused item;
        // here the refused control is still needed, to see what it saves.
        CLCBGMusic* music = CLCBGMusic::create();
        auto item = Parse(c.json);
        EXPECT_EQ(music->InitFromJson(item.get(), 800), c.accepted);
        // A null entry checks the refusal alone. The picture with width 0 is such a case.
        if (!c.saved)
            continue;
        vqJson saved;
        EXPECT_TRUE(music->SaveToJson(&saved, "m"));
        if (!*c.saved) {
            ASSERT_NE(saved.getObject("m", false), nullptr);
            // Saving an empty control succeeds and creates the key, but the object under it has no
            // first member.
            EXPECT_EQ(saved.getObject("m", false)->getNodeAt(0), nullptr);
            continue;
        }
        // The expected text goes through the same parser and writer as the result, so spacing
        // can't make the two differ.
        auto expected = Parse(c.saved);
        std::string got, want;
        ASSERT_TRUE(saved.toString(&got));
        ASSERT_TRUE(expected->toString(&want));
        EXPECT_EQ(got, want);
    }
}

TEST_F(BGMusicTest, OnlyOwnLocalMusicIsUploadedAndMarkedLocal) {
    Uploads uploads;
    const char* json = R"({"type":31,"rsc":"/home/me/song.mp3","local":1})";
    auto item = Parse(json);
    EXPECT_EQ(CLCBase::CreateFromJson(item.get(), 800), nullptr) << "another user's local path is refused";

    CLCBGMusic* own = nullptr;
    {
        // The local path is accepted because the item is created inside this scope. The scope has
        // ended by the time the control is saved and uploaded below, so those steps must work
        // without it.
        CLCContentOriginScope origin(vqContentOrigin::Own);
        own = Music(json);
    }
    ASSERT_NE(own, nullptr);
    vqJson form;
    EXPECT_TRUE(own->SaveToJsonForUpload(&form, "m"));
    EXPECT_EQ(form.getChildInt("m", "local", 0), 1);
    EXPECT_TRUE(own->AddUploadFiles(nullptr));
    EXPECT_EQ(uploads.files, std::vector<std::string>{"/home/me/song.mp3"});
    EXPECT_EQ(own->GetPlayUrl(), "/home/me/song.mp3");

    // Music that already lies on the server is saved without the local mark. AddUploadFiles still
    // reports success, but the list stays at the one file from above.
    CLCBGMusic* remote = Music();
    vqJson plain;
    EXPECT_TRUE(remote->SaveToJsonForUpload(&plain, "m"));
    EXPECT_EQ(plain.getChildInt("m", "local", 0), 0);
    EXPECT_TRUE(remote->AddUploadFiles(nullptr));
    EXPECT_EQ(uploads.files.size(), 1u);
}

TEST_F(BGMusicTest, PlaysTheCachedCopyOrTheRemoteAddressAtItsVolume) {
    CLCBGMusic* music = Music();
    // Without this the control would start on entering the scene, and the tap would pause it and
    // not begin it.
    music->autoPlay = false;
    Shown(music);
    TapContent(music);
    ASSERT_EQ(player.played, std::vector<std::string>{"https://files.test/music/spring.mp3"});
    EXPECT_EQ(player.owner, music);
    // The rate is a percentage and the player takes a fraction: 40 / 100 = 0.4.
    EXPECT_EQ(player.volumes, std::vector<float>{0.4f});
    EXPECT_TRUE(music->playing);

    // The cached copy is looked up by the last part of the reference, so "music/spring.mp3" is
    // found as "spring.mp3" and now wins over the remote address.
    harness.home().writeFile("spring.mp3", "ID3");
    EXPECT_EQ(music->GetPlayUrl(), (harness.home().root() / "spring.mp3").string());
}

TEST_F(BGMusicTest, FollowsThePlayerThroughEndLoopTakeOverAndError) {
    enum class Then { End, EndUnplayed, TakenOver, Error };
    // The counts include the first TogglePlay, so a loop shows as two plays and no stop. When
    // another owner has taken the player, the control gives up its playing state without stopping
    // it, since the stop would hit the other's music.
    struct Case {
        const char* name;
        bool loop;
        Then then;
        bool playingAfter;
        int playsAfter;  // PlayMedia calls in all
        int stopsAfter;  // StopMedia calls in all
    };
    const Case cases[] = {
        {"end, loop", true, Then::End, true, 2, 0},
        {"end, no loop", false, Then::End, false, 1, 1},
        {"end before any sound, loop", true, Then::EndUnplayed, false, 1, 1},
        {"another owner", true, Then::TakenOver, false, 1, 0},
        {"player error", true, Then::Error, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is shared by all cases, so its counts and flags are cleared before each one.
        player.Reset();
        CLCBGMusic* music = Music();
        music->autoPlay = false;
        music->loop = c.loop;
        Shown(music);
        music->TogglePlay();
        ASSERT_EQ(player.owner, music);
        // A frame with a position above zero is how the control learns that something was really
        // heard. The unplayed case skips it, and the end that follows then stops the music in
        // spite of loop, so a track that yields no sound isn't started over and over.
        if (c.then != Then::EndUnplayed) {
            player.position = 1500;
            advanceMs(33);
        }
        cocos2d::CCNode* other = cocos2d::CCNode::create();
        switch (c.then) {
            case Then::End:
            case Then::EndUnplayed: player.atEnd = true; break;
            case Then::TakenOver: player.TakeOver(other); break;
            case Then::Error: player.error = true; break;
        }
        // Nothing calls the control when the player changes; this frame is where it looks.
        advanceMs(33);
        EXPECT_EQ(music->playing, c.playingAfter);
        EXPECT_EQ(static_cast<int>(player.played.size()), c.playsAfter);
        EXPECT_EQ(player.stops, c.stopsAfter);
        if (c.then == Then::TakenOver) {
            EXPECT_EQ(player.owner, other) << "the new owner keeps the player";
        }
        music->removeFromParent();
        harness.step();
    }
}

TEST_F(BGMusicTest, ATapPausesAndResumesItsOwnMusicAndTakesThePlayerFromAnother) {
    // With auto-play off, neither control grabs the player on entering, and the toggles below
    // decide who owns it.
    app.settings.setChildInt("setting", "noautoplay", 1);
    CLCBGMusic* first = Shown(Music());
    CLCBGMusic* second = Shown(Music());
    first->TogglePlay();
    ASSERT_EQ(player.owner, first);
    harness.step(0.016f);
    // Six seconds of a twelve-second turn are 180 degrees. The short frame before adds at most
    // 0.016 / 12 * 360, about 0.5, which the tolerance of 1 covers.
    harness.step(6.0f);
    EXPECT_NEAR(first->icon->getRotation(), 180, 1) << "a turn every 12 s";

    first->TogglePlay();
    EXPECT_TRUE(player.paused);
    // Pausing keeps the track loaded. Resuming is then a matter of the paused flag and needs no
    // new start.
    EXPECT_EQ(player.played.size(), 1u);
    const float restingAt = first->icon->getRotation();
    harness.step(3.0f);
    EXPECT_FLOAT_EQ(first->icon->getRotation(), restingAt) << "the icon stands while paused";
    first->TogglePlay();
    EXPECT_FALSE(player.paused);

    second->TogglePlay();
    EXPECT_EQ(player.owner, second);
    advanceMs(33);
    EXPECT_FALSE(first->playing) << "the first noticed at its next frame";
    EXPECT_TRUE(second->playing);
}

TEST_F(BGMusicTest, StartsByItselfUnlessTheSettingsSayNoAndTheNotifyMenuRewritesThem) {
    Shown(Music());
    EXPECT_EQ(player.played.size(), 1u) << "auto-play on the first enter";
    scene->removeAllChildren();
    player.Reset();

    // The setting is in place before the control enters the scene, and the control takes it over
    // into its own autoPlay flag.
    app.settings.setChildInt("setting", "noautoplay", 1);
    CLCBGMusic* music = Shown(Music());
    EXPECT_TRUE(player.played.empty());
    EXPECT_FALSE(music->autoPlay);

    // The notification is passed in directly, as if the content node had reported a tap on itself.
    music->OnNotify(music->contentNode, kTouchNodeTapped);
    CLabelSelect* menu = nullptr;
    // The menu is added to the scene and not to the control, so it is searched for among the
    // scene's children.
    for (unsigned i = 0; i < scene->getChildrenCount() && !menu; ++i)
        menu = dynamic_cast<CLabelSelect*>(static_cast<cocos2d::CCObject*>(scene->getChildren()->objectAtIndex(i)));
    ASSERT_NE(menu, nullptr);
    // The menu has a single row, which offers the opposite of the present state: auto-play is off,
    // so it reads "Play by itself".
    ASSERT_EQ(menu->GetNodeCount(), 1);
    ASSERT_EQ(menu->GetNode(0)->getChildrenCount(), 1u);
    auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(
        static_cast<cocos2d::CCObject*>(menu->GetNode(0)->getChildren()->objectAtIndex(0)));
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "Play by itself");
    harness.tap(menu->GetNode(0)->convertToWorldSpace(CCPoint(5, 5)));
    advanceMs(20);
    advanceMs(20);
    EXPECT_TRUE(music->autoPlay);
    // The fallback of -1 tells a stored 0 from a key that was removed. One save shows that the
    // change was also written out.
    EXPECT_EQ(app.settings.getChildInt("setting", "noautoplay", -1), 0);
    EXPECT_EQ(app.saves, 1);
}

TEST_F(BGMusicTest, ItsDeathStopsThePlayerOnlyWhileItOwnsIt) {
    CLCBGMusic* music = Shown(Music());
    ASSERT_EQ(player.owner, music);
    music->removeFromParent();
    // The frame lets the release of the removed control complete, so its destructor has run before
    // the stops are counted.
    harness.step();
    EXPECT_EQ(player.stops, 1);
    EXPECT_EQ(player.owner, nullptr);

    player.Reset();
    music = Shown(Music());
    // From here the scene owns the player, and the dying control has to leave it alone: no stop,
    // and the owner unchanged.
    player.TakeOver(scene);
    music->removeFromParent();
    harness.step();
    EXPECT_EQ(player.stops, 0);
    EXPECT_EQ(player.owner, scene);
}

TEST_F(BGMusicTest, EditingSetsTheRatesDeletesTheMusicAndOpensThePicker) {
    // Lives for the whole test, so the tap further down finds a picker service to call.
    Picker picker;
    CLCBGMusic* music = Music(R"({"type":31,"note":"Spring","rsc":"music/spring.mp3","vr":40})", true);
    music->showSecondRate = true;
    Shown(music);
    ASSERT_NE(music->rateSlider, nullptr);
    ASSERT_NE(music->secondSlider, nullptr);
    EXPECT_TRUE(player.played.empty()) << "an editor never starts by itself";

    // Started by hand, because the volume can be checked at the player only while this control
    // owns it.
    music->TogglePlay();
    const CCPoint track = music->rateSlider->track->convertToWorldSpace(CCPoint(0, 2));
    // The knob goes to a quarter of the track, which gives a rate of 25 and a player volume of
    // 0.25. The second slider goes to the start of its track and gives 0.
    music->rateSlider->MoveKnobTo(CCPoint(track.x + music->rateSlider->track->getContentSize().width / 4, track.y));
    music->secondSlider->MoveKnobTo(music->secondSlider->track->convertToWorldSpace(CCPoint(0, 2)));
    EXPECT_EQ(music->volumeRate, 25);
    EXPECT_EQ(music->secondRate, 0);
    EXPECT_EQ(player.volumes.back(), 0.25f);
    // The rebuild was sent before the sliders moved; each slider then adds one event. That is why
    // the value 25 stands at index 1.
    EXPECT_EQ(events.ids, (std::vector<int>{CLCBGMusic::kEventRebuilt, CLCBGMusic::kEventRateChanged,
                                            CLCBGMusic::kEventSecondRateChanged}));
    EXPECT_EQ(events.values[1], 25);

    const cocos2d::CCSize body = music->contentNode->getContentSize();
    // While editing, a tap on the body, here at its middle and 4 below the upper edge, opens the
    // picker and doesn't toggle the music.
    harness.tap(music->contentNode->convertToWorldSpace(CCPoint(body.width / 2, body.height - 4)));
    advanceMs(20);
    advanceMs(20);
    EXPECT_EQ(picker.published, std::vector<void*>{music});
    EXPECT_EQ(GetGlobalParam("BGMusic"), nullptr) << "published only while the picker is made";

    // New music just marks the control as needing a refresh. The nodes on screen stay as they are
    // until Build is called below.
    music->SetMusic("Summer", "music/summer.mp3", 30, -1, nullptr, 0, 0);
    EXPECT_EQ(music->volumeRate, 25) << "a negative rate keeps the current one";
    EXPECT_TRUE(music->needsRefresh);

    // From here the explicit Build and the deletion together may log one rebuild event and no
    // more.
    events.ids.clear();
    ASSERT_TRUE(music->Build());
    harness.step();
    // Fetched after Build, since a node taken earlier may no longer belong to the control.
    cocos2d::CCNode* rebuilt = music->contentNode;
    cocos2d::CCNode* remove = nullptr;
    for (unsigned i = 0; i < rebuilt->getChildrenCount(); ++i) {
        auto* child = static_cast<cocos2d::CCNode*>(rebuilt->getChildren()->objectAtIndex(i));
        // The delete button is recognised by its place in the right half of the body; if several
        // children lie there, the last one counts.
        if (child->getPositionX() > rebuilt->getContentSize().width / 2)
            remove = child;
    }
    ASSERT_NE(remove, nullptr);
    harness.tap(remove->convertToWorldSpace(CCPoint(5, 5)));
    advanceMs(20);
    advanceMs(20);
    EXPECT_TRUE(music->IsEmpty());
    EXPECT_EQ(music->rateSlider, nullptr) << "an empty control offers no volume";
    EXPECT_EQ(events.ids, std::vector<int>{CLCBGMusic::kEventRebuilt});
    EXPECT_EQ(player.owner, nullptr) << "the deleted music stops";
}

TEST_F(BGMusicTest, KeepsItsPositionAcrossAnExitAndSeeksThereOncePlayingAgain) {
    CLCBGMusic* music = Shown(Music());
    // Removing the control from the scene drops the scene's reference, so this one keeps it alive
    // until the release at the end. Without it the control would die on leaving, and its death
    // would stop the player.
    music->retain();
    music->keepPositionOnExit = true;
    music->autoClearOnExit = false;
    ASSERT_EQ(player.owner, music);
    player.position = 42000;
    music->removeFromParent();
    EXPECT_EQ(music->resumePosition, 42000);
    EXPECT_EQ(player.stops, 0) << "leaving the screen leaves the player playing";

    // A new start begins at zero, so the control has to seek by itself to get back to 42000.
    player.position = 0;
    scene->addChild(music);
    harness.step();
    EXPECT_EQ(player.played.size(), 2u);
    // The seek isn't part of the start but comes on a later frame, once the control sees the
    // player playing. The stored position is then cleared, so it is used once.
    advanceMs(33);
    EXPECT_EQ(player.seeks, std::vector<int>{42000});
    EXPECT_EQ(music->resumePosition, 0);
    music->release();
}

TEST_F(BGMusicTest, AReaderSeesTheProgressAndAScreenMayTakeTheTap) {
    CLCBGMusic* music = Music();
    music->autoPlay = false;
    music->showProgress = true;
    Shown(music);
    ASSERT_NE(music->progressFill, nullptr);
    music->TogglePlay();
    // 15000 of the track's 60000 is a quarter, so the fill must be a quarter as wide as its track.
    player.position = 15000;
    advanceMs(33);
    ASSERT_NE(music->progressFill, nullptr);
    EXPECT_FLOAT_EQ(music->progressFill->getContentSize().width, music->progressTrack->getContentSize().width / 4);

    // The music is playing at this point, so a toggle that ran in spite of the screen's answer
    // would show up as a paused player.
    events.handle1005 = true;
    TapContent(music);
    EXPECT_FALSE(player.paused) << "a screen that takes the tap keeps the toggle from running";
    EXPECT_EQ(events.ids.back(), CLCBase::kEventItemTouch);
}

}  // namespace
