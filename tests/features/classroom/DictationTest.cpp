/*
 * Tests dictation from the list logic up to the whole screen. CDictationRun moves words between a
 * remaining and a done list, CDictationWordNode splits text into characters, and CDictationScene
 * ties the run to playback, waiting, options and phone messages. The scene tests replace two
 * inputs: Player decides when a recording has ended, and g_ms supplies the time. A test therefore
 * changes one of them and then steps the harness, since the screen reacts during a frame.
 */
#include "features/classroom/dictation/CDictationRun.h"
#include "features/classroom/dictation/CDictationScene.h"
#include "features/classroom/dictation/CDictationSelectWords.h"
#include "features/classroom/dictation/CDictationWord.h"
#include "features/classroom/dictation/CDictationWordNode.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingTeachToolMenu.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using cocos2d::CCArray;
using cocos2d::CCDirector;

// Shared by the scene tests and not put back between them, so a test notes the value at its start
// point and compares the difference.
std::atomic<int64_t> g_ms{100000};
int64_t testMs() {
    return g_ms.load();
}

CCArray* makeWords(int count) {
    CCArray* words = CCArray::create();
    for (int i = 0; i < count; ++i)
        words->addObject(
            CDictationWord::create("w" + std::to_string(i), "dict-" + std::to_string(i) + ".mp3", 1));
    return words;
}

std::vector<std::string> texts(CCArray* words) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < words->count(); ++i)
        out.push_back(static_cast<CDictationWord*>(words->objectAtIndex(i))->words);
    return out;
}

TEST(DictationRun, RandomNextTakesTheFirstNumberModuloTheWordsLeftAndMovesItBack) {
    CDictationRun run(makeWords(3));
    run.Start([] { return 0u; });
    // Replaces whatever Start drew from its generator, so the picks below can be worked out by
    // hand.
    run.SetRandomNumbers({7, 3});
    // Order 2 is random: 7 modulo the 3 words left is 1, which takes w1. The used 7 goes to the
    // end, turning {7, 3} into {3, 7}.
    ASSERT_TRUE(run.Next(2));
    EXPECT_EQ(texts(run.Done()), (std::vector<std::string>{"w1"}));
    EXPECT_EQ(run.RandomNumbers(), (std::vector<uint32_t>{3, 7}));
    // Order 1 takes the first word left, w0, whatever the random numbers are.
    ASSERT_TRUE(run.Next(1));
    EXPECT_EQ(texts(run.Done()), (std::vector<std::string>{"w1", "w0"}));
}

TEST(DictationRun, PreviousBringsBackOnlyWordsOfThisRun) {
    CCArray* words = makeWords(4);
    CDictationRun run(words);
    // Editing the selection does not by itself change the run. ResetToSelection then rebuilds the
    // remaining words from it, as w0, w1, w2.
    run.Selected()->removeObjectAtIndex(3);
    run.ResetToSelection();
    run.Start([] { return 0u; });
    ASSERT_FALSE(run.Previous()) << "nothing before the first word";
    ASSERT_TRUE(run.Next(1));
    ASSERT_TRUE(run.Next(1));
    // Takes w1 off the end of the done list and puts it back at the front of the remaining ones,
    // so the next word in order is w1 again.
    ASSERT_TRUE(run.Previous());
    EXPECT_EQ(texts(run.Done()), (std::vector<std::string>{"w0"}));
    EXPECT_EQ(texts(run.Remaining()), (std::vector<std::string>{"w1", "w2"})) << "w3 was left out";
}

TEST(DictationWordNode, EnglishWordsAreOneLabelOtherWordsGridCells) {
    struct Case {
        std::string text;
        bool plain;
        size_t characters;
    };
    // T恤 counts as plain although its second character is Chinese, so one such character is not
    // enough to need grid cells. The last two are broken UTF-8: a character cut off after two of
    // its three bytes is dropped and the one before it kept, while 0xFF cannot begin a character,
    // so splitting stops there and the good character after it is not reached.
    const Case cases[] = {
        {"apple", true, 5},       {"学习", false, 2},   {"T恤", true, 2},
        {"学\xE4\xB9", false, 1}, {"\xFF学", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDictationWordNode::IsPlain(c.text), c.plain) << c.text;
        EXPECT_EQ(CDictationWordNode::Characters(c.text).size(), c.characters) << c.text;
    }
}

// The media player owns playback from a play until the test ends it.
struct Player : vqtest::RecordingPlatform {
    bool PlayMedia(cocos2d::CCNode* node, const std::string& url, float a, float b, const std::string& c,
                   float d) override {
        owner = node;
        return RecordingPlatform::PlayMedia(node, url, a, b, c, d);
    }
    // The check of node matters when nothing is playing: owner is null then, and a null node would
    // otherwise count as the owner.
    bool IsMediaOwner(cocos2d::CCNode* node) override { return node && node == owner; }
    void StopMedia() override {
        owner = nullptr;
        RecordingPlatform::StopMedia();
    }
    // Used for comparing only; the player neither keeps the node alive nor calls it.
    cocos2d::CCNode* owner = nullptr;
};

class DictationSceneTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        SetUiSteadyMsSource(&testMs);
        ASSERT_NO_FATAL_FAILURE(launch(app, "{}"));
        signIn(app, vqtest::SessionUser::teacher(1001));
        // The screen's texts are fixed here so that tests can compare them exactly, such as "2
        // words" from the first format.
        installTextTables(R"({"RscStrings":{"dictation_total":"%d words","dictation_sequ":"In order",
            "dictation_rand":"Random","dictation_times1":"Once","dictation_times2":"%d times",
            "dictation_sec0":"When I say","dictation_sec":"After %d s"}})");
        runScene();
    }
    void TearDown() override {
        // The dictation screen is closed while the test clock is still in place, so its last frame
        // does not see the time jump to another source.
        CCDirector::sharedDirector()->popToRootScene();
        harness.step();
        SetUiSteadyMsSource(nullptr);
    }
    // Writes the options to the user settings first, because the screen takes them from there when
    // it opens. The numbers are the stored values: order 1 is in order and 2 is random, times is
    // plays per word, and duration is the wait in seconds, with 0 for no automatic wait.
    CDictationScene* Open(int words, bool remote, int order = 1, int times = 1, int duration = 5) {
        vqJson* settings = vqApp::GetUserSettings();
        settings->setChildInt("dictation", "order", order);
        settings->setChildInt("dictation", "times", times);
        settings->setChildInt("dictation", "duration", duration);
        vqJson resource;
        std::string list;
        for (int i = 0; i < words; ++i)
            list += (i ? "," : "") + std::string(R"({"words":"w)") + std::to_string(i) +
                    R"(","voice":"dict-)" + std::to_string(i) + R"(.mp3","d":1000})";
        // One record with empty words is added to every list, so Open(2, ...) passes three records
        // and the screen must count two.
        EXPECT_TRUE(resource.parse((R"({"list":[)" + list + R"(,{"words":"","voice":"x.mp3"}]})").c_str()));
        EXPECT_TRUE(CDictationScene::Open(resource, remote));
        harness.step();
        return CDictationScene::Current();
    }
    // Frames with the clock moving on, until the condition holds.
    bool Until(const std::function<bool()>& condition) {
        // At most 2000 frames of 100 ms, which is 200 seconds on the test clock. The condition is
        // called before each frame and may act as well as test: several callers clear the player's
        // owner in it to end playback at once.
        for (int i = 0; i < 2000; ++i) {
            if (condition())
                return true;
            g_ms += 100;
            harness.step();
        }
        return condition();
    }
    // Clears the owner directly, so the screen finds on the next frame that it no longer owns the
    // player and takes the recording as ended. The clock does not move here.
    void EndPlayback() {
        platform.owner = nullptr;
        harness.step();
    }
    std::vector<std::string> DoneWords(CDictationScene* screen) { return texts(screen->Run().Done()); }
    // The option pop-up over the running scene, or null.
    static CLabelSelect* ShownOptions() {
        cocos2d::CCArray* children = CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            if (auto* menu = dynamic_cast<CLabelSelect*>(children->objectAtIndex(i)))
                return menu;
        }
        return nullptr;
    }

    // Declared before its registration, so it is destroyed after it and the service does not point
    // to a dead player. The app, declared last, goes first.
    Player platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqtest::TestAppBase app;
};

TEST_F(DictationSceneTest, EachWordPlaysItsTimesThenTheWaitMovesOnAndTheLastWordFinishes) {
    CDictationScene* screen = Open(2, false, 1, 2, 5);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->ShownText(), "2 words") << "the empty record is left out";
    ASSERT_TRUE(screen->DoAction(CDictationScene::kStart));
    harness.step();
    EXPECT_EQ(DoneWords(screen), (std::vector<std::string>{"w0"}));
    EXPECT_EQ(platform.played.size(), 1u);
    EXPECT_EQ(screen->ShownText(), "1 / 2");
    EndPlayback();
    EXPECT_EQ(platform.played.size(), 2u) << "played a second time";
    EndPlayback();
    // The second play has just ended and the clock has not moved since, so the wait for the next
    // word is measured from here.
    const int64_t ended = g_ms;
    ASSERT_TRUE(Until([&] { return screen->Run().Done()->count() == 2; }));
    // The clock moves 100 ms a frame, so passing 5000 means at least 5100.
    EXPECT_GT(g_ms - ended, 5000);
    // Playback is ended before every frame, so w1 runs through both its plays and the run
    // finishes. Two words with two plays each make the 4 plays checked below.
    ASSERT_TRUE(Until([&] {
        platform.owner = nullptr;
        return screen->Run().GetState() == CDictationRun::kFinished;
    }));
    EXPECT_EQ(platform.played.size(), 4u);
    EXPECT_EQ(screen->ShownText(), "");
}

TEST_F(DictationSceneTest, EveryButtonShownInTheBarDoesSomething) {
    CDictationScene* screen = Open(2, false);
    ASSERT_NE(screen, nullptr);
    for (const bool started : {false, true}) {
        if (started) {
            ASSERT_TRUE(screen->DoAction(CDictationScene::kStart));
        }
        harness.step();
        // Fetched again in each round, so the check holds for the bar as it is before the start
        // and while running.
        CLCMultiNodeButton* bar = screen->GetButtons();
        int shown = 0;
        for (int i = 0; i < bar->GetItemCount(); ++i) {
            if (!bar->GetItem(i)->isVisible())
                continue;
            ++shown;
            EXPECT_NE(bar->GetItemValue(i), 0)
                << "a blank button at " << i << (started ? " while running" : "");
        }
        // Guards against a bar with nothing visible, for which the loop above would check nothing.
        EXPECT_GE(shown, 3);
    }
}

TEST_F(DictationSceneTest, DurationZeroWaitsForTheTeacher) {
    CDictationScene* screen = Open(2, false, 1, 1, 0);
    ASSERT_TRUE(screen->DoAction(CDictationScene::kStart));
    EndPlayback();
    // 100 frames of one second each, far longer than any wait the other tests use. The run must
    // stay on w0 and not finish.
    for (int i = 0; i < 100; ++i) {
        g_ms += 1000;
        harness.step();
    }
    EXPECT_EQ(DoneWords(screen), (std::vector<std::string>{"w0"}));
    EXPECT_EQ(screen->Run().GetState(), CDictationRun::kRunning);
}

TEST_F(DictationSceneTest, ARecordingThatDoesNotPlayStillWaitsItsTime) {
    CDictationScene* screen = Open(2, false, 1, 1, 5);
    ASSERT_TRUE(screen->DoAction(CDictationScene::kStart));
    // The player never takes the recording: the play counts, and the wait runs from it.
    const int64_t started = g_ms;
    // The owner is cleared before each frame, starting with the first, so the screen does not find
    // itself playing when it looks. The second word must still take more than 5 seconds to come.
    ASSERT_TRUE(Until([&] {
        platform.owner = nullptr;
        return screen->Run().Done()->count() == 2;
    }));
    EXPECT_GT(g_ms - started, 5000);
}

TEST_F(DictationSceneTest, ThePhoneDrivesARemoteDictation) {
    CDictationScene* screen = Open(3, true, 1, 1, 5);
    ASSERT_NE(screen, nullptr);
    struct Step {
        const char* message;
        std::vector<std::string> done;
        CDictationRun::State state;
    };
    // The start (action 2) brings its own word list: zz is not in the resource and is left out,
    // and w2 comes before w0 as the phone sent them. Action 1 is next, and the third one finds no
    // word left and changes nothing. Action 0 goes back to w2, action 5 sets the options, the
    // unknown 77 is ignored, and action 3 finishes the run.
    const Step steps[] = {
        {R"({"action":2,"list":[{"words":"w2","voice":"v"},{"words":"zz","voice":"v"},{"words":"w0","voice":"v"}],
            "random":[5]})",
         {},
         CDictationRun::kRunning},
        {R"({"action":1})", {"w2"}, CDictationRun::kRunning},
        {R"({"action":1})", {"w2", "w0"}, CDictationRun::kRunning},
        {R"({"action":1})", {"w2", "w0"}, CDictationRun::kRunning},
        {R"({"action":0})", {"w2"}, CDictationRun::kRunning},
        {R"({"action":5,"order":2,"times":9,"duration":-4})", {"w2"}, CDictationRun::kRunning},
        {R"({"action":77})", {"w2"}, CDictationRun::kRunning},
        {R"({"action":3})", {"w2"}, CDictationRun::kFinished},
    };
    for (const Step& step : steps) {
        vqJson message;
        ASSERT_TRUE(message.parse(step.message));
        screen->OnPhoneMessage(message);
        // The clock stands still and no playback is ended in this test, so the run moves only by
        // the messages.
        harness.step();
        EXPECT_EQ(DoneWords(screen), step.done) << step.message;
        EXPECT_EQ(screen->Run().GetState(), step.state) << step.message;
    }
    // The third next adds no play, because there was no word left to take.
    EXPECT_EQ(platform.played.size(), 3u) << "the phone's two nexts and its previous played; start did not";
    EXPECT_EQ(screen->Options().order, 2);
    // The phone's values are brought into range, 9 times to 5 and -4 seconds to 0, and the
    // corrected number is also what the settings keep.
    EXPECT_EQ(screen->Options().times, 5);
    EXPECT_EQ(screen->Options().duration, 0);
    EXPECT_EQ(vqApp::GetUserSettings()->getChildInt("dictation", "times", 0), 5);
}

TEST_F(DictationSceneTest, APhoneStartWithoutWordsRunsEmpty) {
    CDictationScene* screen = Open(3, true);
    vqJson message;
    ASSERT_TRUE(message.parse(R"({"action":2})"));
    screen->OnPhoneMessage(message);
    harness.step();
    // A start without a list does not fall back on the three words of the resource, and an empty
    // run is running, not finished.
    EXPECT_EQ(screen->Run().GetState(), CDictationRun::kRunning);
    EXPECT_EQ(screen->ShownText(), "0 / 0");
    EXPECT_TRUE(platform.played.empty());
}

TEST_F(DictationSceneTest, BackFromChoosingFiveOfTwentyShowsFive) {
    CDictationScene* screen = Open(20, false);
    ASSERT_TRUE(screen->DoAction(CDictationScene::kSelectWords));
    harness.step();
    auto* select =
        static_cast<CDictationSelectWords*>(CCDirector::sharedDirector()->getRunningScene()->getUserData());
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->GetSwitches(), nullptr);
    // As the teacher's OK writes it: the first five words.
    CCArray* selected = screen->Run().Selected();
    while (selected->count() > 5)
        selected->removeLastObject();
    CCDirector::sharedDirector()->popScene();
    // The pop takes effect in a later frame. Once the dictation scene runs again, it must count
    // the selection anew and not keep the 20 it opened with.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return CCDirector::sharedDirector()->getRunningScene() == screen->getParent(); }));
    EXPECT_EQ(screen->ShownText(), "5 words");
}

TEST_F(DictationSceneTest, TheOptionPopUpOffersEachRowsChoicesAndKeepsTheChosenOne) {
    struct Case {
        int row;
        int labels;
        int chosen;
        const char* key;
        int value;
    };
    // The value kept is not the label's position: in the first two rows position 1 gives order 2
    // and position 2 gives 3 times, while in the last row position 3 gives 20 seconds.
    const Case cases[] = {{0, 2, 1, "order", 2}, {1, 5, 2, "times", 3}, {2, 6, 3, "duration", 20}};
    CDictationScene* screen = Open(3, false, 1, 1, 5);
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Copied before the tap, so it can be compared with the row's text after the choice.
        const std::string before = screen->GetOptionList()->GetItemText(c.row);
        // The list passes the row number itself in the pointer argument; it does not point to
        // anything.
        ASSERT_TRUE(screen->OnOptionTap(CLCClickList::kEventRowTapped, screen->GetOptionList(),
                                        reinterpret_cast<void*>(intptr_t{c.row}), nullptr));
        harness.step();
        CLabelSelect* menu = ShownOptions();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->GetNodeCount(), c.labels);
        tap(menu->GetNode(c.chosen));
        harness.step();
        EXPECT_EQ(vqApp::GetUserSettings()->getChildInt("dictation", c.key, -1), c.value);
        EXPECT_NE(before, screen->GetOptionList()->GetItemText(c.row)) << "the row shows the new choice";
    }
    // The three choices were made one after another on the same screen, so this also shows that a
    // later one does not undo an earlier one.
    EXPECT_EQ(screen->Options().order, 2);
    EXPECT_EQ(screen->Options().times, 3);
    EXPECT_EQ(screen->Options().duration, 20);
}

TEST_F(DictationSceneTest, AChoiceWithoutItsTextIsLeftOutAndTheOthersKeepTheirValues) {
    // Installed before the screen opens, with the text for a wait in seconds but none for waiting
    // on the teacher.
    installTextTables(R"({"RscStrings":{"dictation_sec":"After %d s"}})");
    CDictationScene* screen = Open(3, false, 1, 1, 5);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->OnOptionTap(CLCClickList::kEventRowTapped, screen->GetOptionList(),
                                    reinterpret_cast<void*>(intptr_t{2}), nullptr));
    harness.step();
    CLabelSelect* menu = ShownOptions();
    ASSERT_NE(menu, nullptr);
    // One less than the usual six. The first label is now five seconds, so a value looked up by
    // the label's position in the full list would give 0.
    ASSERT_EQ(menu->GetNodeCount(), 5) << "no text for waiting on the teacher";
    tap(menu->GetNode(0));
    harness.step();
    EXPECT_EQ(screen->Options().duration, 5) << "the first label shown is five seconds";
}

TEST_F(DictationSceneTest, AfterTheLastWordATappedWordIsHeardAgain) {
    CDictationScene* screen = Open(2, false, 1, 1, 5);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->DoAction(CDictationScene::kStart));
    ASSERT_TRUE(Until([&] {
        platform.owner = nullptr;
        return screen->Run().GetState() == CDictationRun::kFinished;
    }));
    // Noted after the run has finished, so the one play added by the tap stands out.
    const size_t plays = platform.played.size();
    // Item 0 of the word list is itself a click list, holding the done words in order, so its row
    // 1 is w1 with the voice dict-1.mp3.
    auto* done = dynamic_cast<CLCClickList*>(screen->GetWordList()->GetItemAt(0));
    ASSERT_NE(done, nullptr) << "the done words are listed";
    ASSERT_TRUE(screen->OnWordTap(CLCClickList::kEventRowTapped, done, reinterpret_cast<void*>(intptr_t{1}),
                                  nullptr));
    ASSERT_EQ(platform.played.size(), plays + 1);
    EXPECT_NE(platform.played.back().find("dict-1.mp3"), std::string::npos) << platform.played.back();
}

TEST_F(DictationSceneTest, OverTheTeachingToolMenuTheMouseToolIsTakenAndTheWindowKept) {
    for (bool withMenu : {false, true}) {
        SCOPED_TRACE(withMenu);
        // Made before the screen opens, since the screen picks its window policy and the mouse
        // tool according to whether a menu is there.
        auto menu = withMenu ? std::make_unique<vqtest::RecordingTeachToolMenu>() : nullptr;
        CDictationScene* screen = Open(2, false);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->windowPolicy, withMenu ? CCommonScene::kKeepWindow : CCommonScene::kFirstWindow);
        // Without a menu there is no counter to read, so 1 is compared with itself and only the
        // window policy counts.
        EXPECT_EQ(menu ? menu->mouseToolSelections : 1, 1);
        // Closes the screen before the menu is destroyed at the end of the round, and leaves the
        // root scene for the next one.
        CCDirector::sharedDirector()->popToRootScene();
        harness.step();
    }
}

}  // namespace
