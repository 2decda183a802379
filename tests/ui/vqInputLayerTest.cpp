/*
 * Drives a chat input bar in a simulated window and compares what it does with what its owner and
 * the fakes hear. Taps, typed text and recorder time go in; results are read from the widgets,
 * from the events and records an Owner collects, and from the call lists of the fake platform and
 * app. InputBar puts a screen into a running scene and hangs each opened bar on it, Talking adds
 * pressing and releasing the talk button, and Gifts adds a loopback server that answers the gift
 * list. The bar works over frames, so a check often needs the harness stepped first, and the voice
 * tests must move recorder time, clock and frames together.
 */
#include "ui/scene/vqInputLayer.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "testing/EngineHarness.h"
#include "runtime/CVQHttpClient.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakePickPeers.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/ScopedSourceResources.h"
#include "runtime/vqTextTables.h"
#include "tests/ui/UiTestClock.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// What the owner hears: each event id, and the record it carried as text.
class Owner : public CCObject {
public:
    bool OnEvent(int id, void* p1, void*, void*) {
        ids.push_back(id);
        // The event id decides what p1 is: a JSON record for the ids from kEventText to
        // kEventGift, but a plain C string for kEventShareLink, which lies in the same range.
        // Other ids leave no record, so records and ids do not share indexes. The text is copied
        // during the call, so a test can read it after the sender's data is gone.
        if (id >= vqInputLayer::kEventText && id <= vqInputLayer::kEventGift && id != vqInputLayer::kEventShareLink) {
            std::string text;
            static_cast<vqJson*>(p1)->toString(&text);
            records.push_back(text);
        } else if (id == vqInputLayer::kEventShareLink) {
            records.push_back(static_cast<const char*>(p1));
        }
        return true;
    }
    int count(int id) const {
        int n = 0;
        for (int seen : ids)
            n += seen == id;
        return n;
    }
    std::vector<int> ids;
    std::vector<std::string> records;
};

// Takes the middle in the node's own coordinates and converts it to the window's, so it follows
// whatever panel the node sits on. The point holds for this moment only: a panel still moving
// gives another one a frame later.
CCPoint CentreOf(CCNode* node) {
    const CCSize size = node->getContentSize();
    return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
}

class InputBar : public ::testing::Test {
protected:
    // The tables go to a global, which takes over the document. The fixture's destructor sets it
    // back to null, so one test's texts do not reach the next.
    static void UseTextTables(const char* json) {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(json);
        vqSetTextTables(std::move(tables));
    }
    InputBar() {
        CCScene* scene = CCScene::create();
        screen = CEasyScene::create();
        scene->addChild(screen);
        harness.director().runWithScene(scene);
        // runWithScene only queues the scene; this frame makes it the running one, so that bars
        // added later really enter the stage.
        harness.step();
    }
    ~InputBar() override {
        vqSetTextTables(nullptr);
        // Pairs with the retain in open. The body of the destructor runs before the members go, so
        // the engine harness still exists when the last references are dropped.
        for (vqInputLayer* layer : held)
            layer->release();
    }
    // Reports a failed creation without ending the test and returns null, which is why the callers
    // assert on the result. Bars opened earlier stay on the screen until a test removes them.
    vqInputLayer* open(int flags, bool second = false) {
        vqInputLayer* layer = second ? vqInputLayer::createWithSecondLayout(flags) : vqInputLayer::create(flags);
        EXPECT_NE(nullptr, layer);
        if (!layer)
            return nullptr;
        // This reference keeps the bar alive after removeFromParent, so a test can still ask it,
        // for example, whether it is recording.
        layer->retain();
        held.push_back(layer);
        // The handler is set before the bar joins the screen, so events sent while it enters are
        // heard too.
        layer->event.SetHandler(&owner, event_selector(Owner::OnEvent), nullptr);
        screen->addChild(layer);
        harness.step();
        return layer;
    }
    void tap(CCNode* node) {
        // Past the buttons' guard against double clicks.
        clock.advance(1000);
        harness.tap(CentreOf(node));
        harness.steps(2);
    }
    // Inserts straight into the editor, with no keyboard involved, and adds to the text already
    // there. The frame afterwards lets the bar react to the new text.
    void type(vqInputLayer* layer, const char* text) {
        layer->GetTextField()->GetEditor()->InsertText(text);
        harness.step();
    }
    // Steps by the level checks' interval with the recorder at that time.
    void recordUntil(float seconds) {
        // Continues from the recorder's present time, so successive calls with rising values walk
        // through one recording. Because it moves in steps of 0.05, it may stop up to one step
        // past the target: asked for 3.0, it can end near 3.05. Checks on the time have to allow
        // for that.
        while (platform.recordSeconds < seconds) {
            platform.recordSeconds += 0.05f;
            clock.advance(vqInputLayer::kLevelCheckMs);
            harness.step(0.05f);
        }
    }
    std::vector<CTouchClearMsg*> touchClearMessages() {
        std::vector<CTouchClearMsg*> shown;
        CCArray* children = harness.director().getRunningScene()->getChildren();
        // These messages are looked for among the direct children of the running scene, not below
        // the screen. A node without children may return a null array, hence the test in the loop
        // condition.
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* message = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                shown.push_back(message);
        }
        return shown;
    }

    // Members are built in this order and destroyed in reverse. The dialogs must come before the
    // registration that refers to them, and the harness before anything that needs a running
    // engine.
    vqtest::ScopedSourceResources resources;
    vqtest::EngineHarness harness{CCSize(1080, 1920), 160};
    UiTestClock clock;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::FakePickApp app;
    vqtest::FakePickPlatform platform;
    CEasyScene* screen = nullptr;
    Owner owner;
    std::vector<vqInputLayer*> held;
};

// kShareLinkHint is left out on purpose of this set; a test that wants it adds it itself.
constexpr int kAllFlags = vqInputLayer::kVoice | vqInputLayer::kEmoticons | vqInputLayer::kPicture |
                          vqInputLayer::kPhotograph | vqInputLayer::kAttachment | vqInputLayer::kScreenshot |
                          vqInputLayer::kGifts;

TEST_F(InputBar, BothLayoutsCarryEveryWidgetOfEveryFeature) {
    for (bool second : {false, true}) {
        vqInputLayer* layer = open(kAllFlags | vqInputLayer::kShareLinkHint, second);
        ASSERT_NE(nullptr, layer) << second;
        EXPECT_NE(nullptr, layer->GetVoiceToggle());
        EXPECT_NE(nullptr, layer->GetEmoticonToggle());
        EXPECT_NE(nullptr, layer->GetAddToggle());
        for (int item = 1; item <= 5; ++item)
            EXPECT_NE(nullptr, layer->GetItemButton(item)) << item;
        EXPECT_NE(nullptr, layer->GetIndicator());
        // With no panel open, the bar occupies just the height of its row.
        EXPECT_EQ(layer->GetOccupiedSize().height, layer->GetBarRow()->getContentSize().height);
        layer->removeFromParent();
    }
}

// Each bar lacking one toggle is compared with the full bar. Only the edge of the field next to
// the missing toggle may move; the opposite edge must stay exactly where it was.
TEST_F(InputBar, TheFieldTakesThePlaceOfTheTogglesThatAreOff) {
    vqInputLayer* full = open(kAllFlags);
    ASSERT_NE(nullptr, full);
    const CCRect field = full->GetTextField()->boundingBox();
    const CCRect voice = full->GetVoiceToggle()->boundingBox();
    const CCRect emoticons = full->GetEmoticonToggle()->boundingBox();

    vqInputLayer* noVoice = open(kAllFlags & ~vqInputLayer::kVoice);
    ASSERT_NE(nullptr, noVoice);
    const CCRect left = noVoice->GetTextField()->boundingBox();
    EXPECT_LT(left.getMinX(), voice.getMaxX()) << "the field reaches over the voice toggle's place";
    EXPECT_EQ(field.getMaxX(), left.getMaxX());

    vqInputLayer* noEmoticons = open(kAllFlags & ~vqInputLayer::kEmoticons);
    ASSERT_NE(nullptr, noEmoticons);
    const CCRect right = noEmoticons->GetTextField()->boundingBox();
    EXPECT_GT(right.getMaxX(), emoticons.getMinX()) << "the field reaches over the emoticon toggle's place";
    EXPECT_EQ(field.getMinX(), right.getMinX());
    EXPECT_EQ(nullptr, noEmoticons->GetEmoticonPanel());
}

TEST_F(InputBar, TypedTextIsSentTrimmedAndBlankTextOnlyClearsTheField) {
    vqInputLayer* layer = open(kAllFlags);
    ASSERT_NE(nullptr, layer);
    EXPECT_TRUE(layer->GetAddToggle()->isVisible());
    EXPECT_FALSE(layer->GetSendButton()->isVisible()) << "with \"+\" the send button waits for text";

    // The buttons swap as soon as the field holds any character, even a blank one. Whether there
    // is something to send is decided only at the tap.
    type(layer, " \t\r\n ");
    ASSERT_TRUE(layer->GetSendButton()->isVisible());
    EXPECT_FALSE(layer->GetAddToggle()->isVisible());
    tap(layer->GetSendButton());
    EXPECT_EQ(0, owner.count(vqInputLayer::kEventText));
    EXPECT_STREQ("", layer->GetTextField()->GetText()) << "the blanks are cleared";
    EXPECT_TRUE(layer->GetAddToggle()->isVisible());

    type(layer, "  hello class \n");
    tap(layer->GetSendButton());
    ASSERT_EQ(1, owner.count(vqInputLayer::kEventText));
    // Blanks go from both ends only: "  hello class \n" becomes "hello class" with its inner space
    // kept.
    EXPECT_EQ(R"({"Type":"text","Text":"hello class"})", owner.records.back());
    EXPECT_STREQ("", layer->GetTextField()->GetText());
}

// Without a "+" there is no button to swap places with, so the send button stays visible and its
// disabled state shows whether there is text.
TEST_F(InputBar, OnlyEmoticonsLeavesTheSendButtonAlwaysShownAndGreyedWhileEmpty) {
    vqInputLayer* layer = open(vqInputLayer::kEmoticons);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(nullptr, layer->GetAddToggle());
    EXPECT_EQ(nullptr, layer->GetVoiceToggle());
    EXPECT_TRUE(layer->GetSendButton()->isVisible());
    EXPECT_TRUE(layer->GetSendButton()->IsDisabled());
    type(layer, "hi");
    EXPECT_TRUE(layer->GetSendButton()->isVisible());
    EXPECT_FALSE(layer->GetSendButton()->IsDisabled());
}

TEST_F(InputBar, TheBarGrowsWithItsLinesToTwiceTheFieldAndTellsEachChange) {
    vqInputLayer* layer = open(kAllFlags);
    ASSERT_NE(nullptr, layer);
    const float base = layer->GetTextField()->getContentSize().height;
    const float row = layer->GetBarRow()->getContentSize().height;
    type(layer, "one\ntwo");
    const float twoLines = layer->GetTextField()->getContentSize().height;
    EXPECT_GT(twoLines, base);
    // The row grows by exactly what the field gains, so the space around the field stays the same.
    EXPECT_EQ(layer->GetBarRow()->getContentSize().height, row + twoLines - base);
    const int changes = owner.count(vqInputLayer::kEventLayoutChanged);
    EXPECT_GE(changes, 1);
    // This adds to the two lines already there, making eight, which is more than the field may
    // show. The field stops at 2 * base, so the row stops at row + base: a base of 100 would allow
    // 100 more and no further.
    type(layer, "\nthree\nfour\nfive\nsix\nseven\neight");
    EXPECT_EQ(2 * base, layer->GetTextField()->getContentSize().height) << "never more than twice";
    EXPECT_EQ(layer->GetBarRow()->getContentSize().height, row + base);
    EXPECT_GT(owner.count(vqInputLayer::kEventLayoutChanged), changes);
    layer->ClearText();
    EXPECT_EQ(base, layer->GetTextField()->getContentSize().height);
    EXPECT_EQ(row, layer->GetBarRow()->getContentSize().height);
}

TEST_F(InputBar, PanelsShutEachOtherAndTheBarMovesInSlowlyAndBackAtOnce) {
    vqInputLayer* layer = open(kAllFlags);
    ASSERT_NE(nullptr, layer);
    const CCPoint closed = layer->GetClosedPosition();
    EXPECT_LT(closed.y, 0) << "the panels wait below the window";

    tap(layer->GetEmoticonToggle());
    EXPECT_EQ(vqInputLayer::Panel::Emoticons, layer->GetOpenPanel());
    EXPECT_TRUE(layer->GetEmoticonPanel()->isVisible());
    // The occupied height counts the whole panel from the start of the move, not the part that has
    // already come into view.
    EXPECT_EQ(layer->GetOccupiedSize().height, layer->GetInputPanel()->getContentSize().height);
    EXPECT_GT(layer->GetInputPanel()->getPositionY(), closed.y);
    // A tap runs only a few frames, so the panel must be caught somewhere between its closed
    // position and 0.
    EXPECT_LT(layer->GetInputPanel()->getPositionY(), 0) << "still on its way";
    harness.advance(vqInputLayer::kPanelMoveSeconds);
    EXPECT_EQ(0, layer->GetInputPanel()->getPositionY());

    tap(layer->GetAddToggle());
    EXPECT_EQ(vqInputLayer::Panel::Add, layer->GetOpenPanel());
    EXPECT_FALSE(layer->GetEmoticonPanel()->isVisible());
    // Opening another panel must also reset the toggle of the one it shuts; otherwise the next tap
    // on that toggle would start from the wrong state.
    EXPECT_FALSE(layer->GetEmoticonToggle()->checked);
    EXPECT_TRUE(layer->GetAddPanel()->isVisible());
    // The gift item sits on the add panel, and a tap aims at where the node is now. The move is
    // run to its end so that the button rests inside the window.
    harness.advance(vqInputLayer::kPanelMoveSeconds);

    tap(layer->GetItemButton(vqInputLayer::kGiftItem));
    EXPECT_EQ(vqInputLayer::Panel::Gifts, layer->GetOpenPanel());
    EXPECT_FALSE(layer->GetAddPanel()->isVisible());
    EXPECT_TRUE(layer->GetGiftPanel()->isVisible());

    tap(layer->GetEmoticonToggle());
    EXPECT_FALSE(layer->GetGiftPanel()->isVisible()) << "emoticons shut the gifts";
    // A second tap on the same toggle closes its panel. No move time is run before the position is
    // compared, since closing is not animated.
    tap(layer->GetEmoticonToggle());
    EXPECT_EQ(vqInputLayer::Panel::None, layer->GetOpenPanel());
    EXPECT_EQ(closed.y, layer->GetInputPanel()->getPositionY()) << "back at once";
    EXPECT_EQ(layer->GetOccupiedSize().height, layer->GetBarRow()->getContentSize().height);
}

TEST_F(InputBar, APastedAddressIsSharedOnOkAndTypedOnCancel) {
    vqInputLayer* layer = open(kAllFlags);
    ASSERT_NE(nullptr, layer);
    char address[] = "https://school.test/page";
    // 1000 is the OK button and 1001 is Cancel. The first pass must send the share event and the
    // second must put the address into the field, so after both there is one event and one copy of
    // the text.
    for (int answer : {1000, 1001}) {
        layer->GetTextField()->OnEditorEvent(CLCEdit::kEventPasteAddress, address, nullptr);
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ("@msg_share_issharelink", dialogs.boxes.back().text);
        dialogs.press(answer);
    }
    ASSERT_EQ(1, owner.count(vqInputLayer::kEventShareLink));
    EXPECT_EQ(address, owner.records.back());
    EXPECT_STREQ(address, layer->GetTextField()->GetText());
    const size_t boxes = dialogs.boxes.size();
    layer->GetTextField()->OnEditorEvent(CLCEdit::kEventPastePicture, nullptr, nullptr);
    EXPECT_EQ(boxes, dialogs.boxes.size()) << "a pasted picture does nothing";
}

TEST_F(InputBar, ThePickersOfTheScreenHandTheirPicturesAndFilesToTheOwner) {
    vqInputLayer* layer = open(kAllFlags);
    ASSERT_NE(nullptr, layer);
    tap(layer->GetAddToggle());
    layer->InsertImage("up/a.jpg", 640, 480);
    EXPECT_EQ(vqInputLayer::Panel::None, layer->GetOpenPanel()) << "a handed picture closes the panels";
    layer->InsertDocument("up/notes.pdf", "notes.pdf");
    ASSERT_EQ(2u, owner.records.size());
    vqJson image, file;
    ASSERT_TRUE(image.parse(owner.records[0].c_str()));
    ASSERT_TRUE(file.parse(owner.records[1].c_str()));
    EXPECT_STREQ("image", image.getString("Type", ""));
    EXPECT_STREQ("up/a.jpg", image.getString("Name", ""));
    EXPECT_EQ(640, image.getInt("Width", 0));
    EXPECT_EQ(480, image.getInt("Height", 0));
    EXPECT_GT(image.getInt64("TimeSend", 0), 0);
    // A document travels under the type "image" as well; the action value 2 and the title are what
    // set it apart from a picture.
    EXPECT_STREQ("image", file.getString("Type", ""));
    EXPECT_EQ(2, file.getInt("action", 0));
    EXPECT_STREQ("notes.pdf", file.getString("title", ""));
}

}  // namespace

TEST_F(InputBar, ThePictureItemOpensTheScreensPickerForOnePicture) {
    vqInputLayer* layer = open(kAllFlags);
    ASSERT_NE(nullptr, layer);
    tap(layer->GetAddToggle());
    tap(layer->GetItemButton(1));
    // One tap leaves these traces: the storage permission is asked for, the picker is called for
    // one picture, and the app's selection setting is written and saved once.
    EXPECT_EQ(std::vector<std::string>{"write_external_storage"}, platform.permissions);
    EXPECT_EQ(std::vector<std::string>{"pictures 1"}, platform.calls);
    EXPECT_EQ(1, app.settings.getInt("MultiImageSelect", 0));
    EXPECT_EQ(1, app.settingsSaves);
}

TEST_F(InputBar, AnAttachmentPickedThroughTheScreenReachesTheOwnerAsItsCopy) {
    vqInputLayer* layer = open(kAllFlags);
    ASSERT_NE(nullptr, layer);
    // Has to be set before the tap, because the picker is called during it. The same 7 is handed
    // to Arrive below, which ties the arriving file to this request.
    platform.answer = 7;
    tap(layer->GetAddToggle());
    tap(layer->GetItemButton(4));
    ASSERT_EQ(1u, platform.calls.size());
    // rfind with position 0 finds the word only at the very start, so this tests the prefix and
    // leaves the rest of the call open.
    EXPECT_EQ(0u, platform.calls[0].rfind("documents", 0)) << platform.calls[0];
    app.Arrive(5, 7, 0, "/home/pupil/notes.pdf");
    // The screen polls for picked files, so the wait must be longer than one poll interval.
    harness.advance(CEasyScene::kPickPollSeconds + 0.2f);
    ASSERT_EQ(1, owner.count(vqInputLayer::kEventFile));
    vqJson file;
    ASSERT_TRUE(file.parse(owner.records.back().c_str()));
    // Name holds the path of the uploaded copy, while title keeps the bare file name, without the
    // folder it was picked from.
    EXPECT_STREQ("up/notes.pdf", file.getString("Name", ""));
    EXPECT_STREQ("notes.pdf", file.getString("title", ""));
    EXPECT_EQ(2, file.getInt("action", 0));
    EXPECT_EQ(vqInputLayer::Panel::None, layer->GetOpenPanel());
}

// Adds the steps of a voice message to the input bar fixture: switch to voice mode, press, let
// time pass, release. The finger stays down between press and releaseAt, so a test that skips the
// release has to lift it before pressing again.
class Talking : public InputBar {
protected:
    vqInputLayer* openInVoiceMode() {
        vqInputLayer* layer = open(kAllFlags);
        if (!layer)
            return nullptr;
        tap(layer->GetVoiceToggle());
        EXPECT_FALSE(layer->IsTextMode());
        EXPECT_TRUE(layer->GetTalkButton()->isVisible());
        return layer;
    }
    void press(vqInputLayer* layer) {
        harness.touchBegin(CentreOf(layer->GetTalkButton()));
        // A press becomes a recording only after the start delay. The first step uses that delay
        // up and the next one lets its effects settle.
        harness.step(vqInputLayer::kStartDelaySeconds);
        harness.step();
    }
    void releaseAt(CCPoint point) {
        harness.touchEnd(point);
        harness.step();
    }
    // Picks the recorder's calls out of a list that also takes the pickers' calls. "record" is
    // matched as a prefix because its parameters follow it in the same string.
    std::vector<std::string> recorderCalls() const {
        std::vector<std::string> calls;
        for (const std::string& call : platform.calls)
            if (call.rfind("record", 0) == 0 || call == "stop" || call == "cancel")
                calls.push_back(call);
        return calls;
    }
};

TEST_F(Talking, AReleaseRightAfterThePressRecordsNothing) {
    vqInputLayer* layer = openInVoiceMode();
    ASSERT_NE(nullptr, layer);
    harness.touchBegin(CentreOf(layer->GetTalkButton()));
    // No frame runs between press and release, so the start delay cannot run out. The second that
    // follows shows that no delayed start comes after all, although the owner is still told of the
    // start and the end.
    harness.touchEnd(CentreOf(layer->GetTalkButton()));
    harness.advance(1.0f);
    EXPECT_TRUE(platform.permissions.empty());
    EXPECT_TRUE(recorderCalls().empty());
    EXPECT_EQ(1, owner.count(vqInputLayer::kEventTalkStarted));
    EXPECT_EQ(1, owner.count(vqInputLayer::kEventTalkEnded));
    EXPECT_EQ(0, owner.count(vqInputLayer::kEventVoice));
}

TEST_F(Talking, AReleaseSendsLongEnoughRecordingsAfterAPauseAndSlidingOffCancels) {
    // Inside the button a release stops the recorder, outside it cancels it. A half second
    // recording is therefore stopped like a good one and turned down only afterwards, with a toast
    // and no record.
    const struct {
        float seconds;
        bool outside;
        const char* toast;
        std::vector<std::string> calls;
        int duration;  // of the voice record sent, 0 for none
    } cases[] = {
        {3.0f, false, nullptr, {"record 1 8000 16", "stop"}, 3000},
        {0.5f, false, "@error_voicetooshort", {"record 1 8000 16", "stop"}, 0},
        {3.0f, true, "@error_voicecanceled", {"record 1 8000 16", "cancel"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.outside ? " outside" : " inside"));
        // The fakes and the owner live through all the cases, so what the previous one left is
        // cleared first; otherwise the comparisons of whole lists would fail.
        platform.calls.clear();
        platform.permissions.clear();
        platform.recordSeconds = 0;
        dialogs.toasts.clear();
        owner.records.clear();
        vqInputLayer* layer = openInVoiceMode();
        ASSERT_NE(nullptr, layer);
        press(layer);
        EXPECT_EQ(std::vector<std::string>{"record_audio"}, platform.permissions);
        ASSERT_TRUE(layer->IsRecording());
        EXPECT_NE(nullptr, layer->GetIndicator()->getParent()) << "the indicator shows while recording";
        recordUntil(c.seconds);
        // The talk button is near the bottom edge and y grows upwards, so a point at height 1500
        // of 1920 is well off it.
        releaseAt(c.outside ? CCPoint(540, 1500) : CentreOf(layer->GetTalkButton()));
        if (!c.outside) {
            EXPECT_TRUE(owner.records.empty()) << "the recording goes on a moment after the release";
        }
        // The small extra carries the time past the finish delay, so the check does not land
        // exactly on its edge.
        harness.advance(vqInputLayer::kFinishDelaySeconds + 0.05f);
        EXPECT_FALSE(layer->IsRecording());
        EXPECT_EQ(nullptr, layer->GetIndicator()->getParent());
        EXPECT_EQ(c.calls, recorderCalls());
        EXPECT_EQ(c.toast ? 1u : 0u, dialogs.toasts.size());
        if (c.toast && !dialogs.toasts.empty()) {
            EXPECT_EQ(c.toast, dialogs.toasts.back().text);
        }
        if (c.duration) {
            ASSERT_EQ(1u, owner.records.size());
            vqJson voice;
            ASSERT_TRUE(voice.parse(owner.records.back().c_str()));
            EXPECT_STREQ("voice", voice.getString("Type", ""));
            EXPECT_STREQ("up/voice.wav", voice.getString("Name", ""));
            // The recorder's time moves in steps of 50 ms and may overshoot by one, so 3000 can
            // arrive as 3050. A tolerance of 60 covers one step but not two.
            EXPECT_NEAR(c.duration, voice.getInt("Duration", 0), 60);
            // The recording is copied from the recorder's path into the app's "imfile" place, and
            // the record above names the uploaded copy.
            EXPECT_EQ(std::vector<std::string>{"/rec/voice.wav>imfile"}, app.copies);
        } else {
            EXPECT_TRUE(owner.records.empty());
        }
        app.copies.clear();
        layer->removeFromParent();
        harness.step();
    }
}

TEST_F(Talking, TheLastTenSecondsCountDownAndAMinuteSendsTheRecording) {
    vqInputLayer* layer = openInVoiceMode();
    ASSERT_NE(nullptr, layer);
    press(layer);
    ASSERT_TRUE(layer->IsRecording());
    // The countdown shows what is left of 60 seconds. At 49.9 it is not on the stage yet, at 50 it
    // appears with 60 - 50 = 10, and at 59 it reads 1.
    recordUntil(49.9f);
    EXPECT_EQ(nullptr, layer->GetCountdown()->getParent());
    recordUntil(50.0f);
    ASSERT_NE(nullptr, layer->GetCountdown()->getParent());
    EXPECT_STREQ("10", layer->GetCountdown()->getString());
    recordUntil(59.0f);
    EXPECT_STREQ("1", layer->GetCountdown()->getString());
    recordUntil(60.0f);
    // Reaching the minute goes through the same finish delay as a release, so the voice event is
    // due only after it.
    harness.advance(vqInputLayer::kFinishDelaySeconds + 0.05f);
    EXPECT_FALSE(layer->IsRecording()) << "a minute ends the recording though the button is held";
    ASSERT_EQ(1, owner.count(vqInputLayer::kEventVoice));
    EXPECT_EQ(nullptr, layer->GetCountdown()->getParent());
    releaseAt(CentreOf(layer->GetTalkButton()));
    harness.advance(1.0f);
    EXPECT_EQ(1, owner.count(vqInputLayer::kEventVoice)) << "the late release sends nothing more";
}

TEST_F(Talking, LeavingTheScreenOrFailingRecordersNeverLeaveTheMicrophoneOpen) {
    UseTextTables(R"({"RscStrings": {}, "MsgStrings": {"error_voicerecord": "no microphone",
                      "error_voicerecordsave": "not saved"}})");
    vqInputLayer* layer = openInVoiceMode();
    ASSERT_NE(nullptr, layer);
    press(layer);
    ASSERT_TRUE(layer->IsRecording());
    // Leaves while the finger is still down. The recorder must be cancelled rather than stopped,
    // as nobody is left to send the recording.
    layer->removeFromParent();
    harness.step();
    EXPECT_FALSE(layer->IsRecording());
    EXPECT_EQ((std::vector<std::string>{"record 1 8000 16", "cancel"}), recorderCalls());
    // Lifts the finger that the removed bar never saw released, so the next press begins a new
    // touch.
    harness.touchEnd(CCPoint(540, 100));
    harness.steps(2);

    platform.calls.clear();
    platform.recorderStarts = false;
    layer = openInVoiceMode();
    ASSERT_NE(nullptr, layer);
    press(layer);
    EXPECT_FALSE(layer->IsRecording());
    ASSERT_EQ(1u, touchClearMessages().size()) << "the refusal of the recorder is shown";
    CTouchClearMsg* refusal = touchClearMessages().front();
    // Taken away so that the single message counted at the end can only be the one about saving.
    refusal->removeFromParent();

    platform.recorderStarts = true;
    platform.stopSucceeds = false;
    // The refused press still holds the button. After this release the same bar must be able to
    // record, so a refusal may not leave it stuck.
    harness.touchEnd(CentreOf(layer->GetTalkButton()));
    harness.steps(2);
    press(layer);
    ASSERT_TRUE(layer->IsRecording());
    recordUntil(2.0f);
    releaseAt(CentreOf(layer->GetTalkButton()));
    harness.advance(vqInputLayer::kFinishDelaySeconds + 0.05f);
    // When the recorder cannot save on stop, there is no file to send: the owner hears no voice
    // event and the user gets a message instead.
    EXPECT_EQ(0, owner.count(vqInputLayer::kEventVoice));
    EXPECT_EQ(1u, touchClearMessages().size()) << "an unsaved recording is reported";
}

// The expected levels agree with the whole part of the square root, times 6, divided by 100 in
// integers and capped at 5. 288 has root 16, and 96 / 100 is 0; 289 has root 17, and 102 / 100 is
// 1. 10000 would give 6 and is cut to 5. Negative amplitudes count as silence.
TEST(InputBarLevels, TheAmplitudeGivesLevelsUpToFive) {
    const struct {
        int amplitude;
        int level;
    } cases[] = {{-5, 0}, {0, 0}, {288, 0}, {289, 1}, {2500, 3}, {4900, 4}, {9999, 5}, {10000, 5}, {32767, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(c.level, vqInputLayer::LevelOfAmplitude(c.amplitude)) << c.amplitude;
}

// Hands out an HTTP client that it only borrows. The pointer is null until the fixture sets it,
// and the fixture holds the reference.
class GiftApp : public vqtest::FakePickApp {
public:
    CVQHttpClient* GetApiClient() override { return client; }
    CVQHttpClient* client = nullptr;
};

// The gift list comes from the loopback API server.
class Gifts : public InputBar {
protected:
    Gifts() {
        client = CVQHttpClient::create();
        client->retain();
        // The server is a member and so already exists when this body runs; its port is known by
        // now.
        EXPECT_TRUE(client->Start("127.0.0.1", nullptr, api.port(), 1));
        gifts.client = client;
    }
    ~Gifts() override {
        // The bars leave first, so none of them starts or awaits a request while the client shuts
        // down. The client is then cancelled, stopped and waited for before its reference is
        // dropped, and the server, being a member, goes only after that.
        screen->removeAllChildren();
        harness.step();
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
    }
    // Call it before openWithGifts, since the bar asks for the list when it opens.
    void serve(int status, const std::string& body) {
        vqtest::CannedReply reply;
        reply.status = status;
        reply.contentType = "application/json";
        reply.body = body;
        api.on("POST", vqInputLayer::kGiftListPath, reply);
    }
    vqInputLayer* openWithGifts() {
        vqInputLayer* layer = open(vqInputLayer::kPicture | vqInputLayer::kGifts);
        // asked is the number of requests made by earlier bars. For a second bar it is 1, so the
        // wait ends when the server has seen 2, and an old request cannot be taken for the new
        // one.
        EXPECT_TRUE(harness.stepUntil([&] { return api.requests().size() > asked; }));
        ++asked;
        // The reply is handed over on a frame after it came.
        harness.steps(10);
        return layer;
    }
    // Walks the tree depth first and takes every node with user data for a tile. The result
    // follows the order of the children, which lets a test pick a gift by its index.
    static void findTiles(CCNode* node, std::vector<CCNode*>* tiles) {
        if (node->getUserData())
            tiles->push_back(node);
        CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            findTiles(static_cast<CCNode*>(children->objectAtIndex(i)), tiles);
    }

    vqtest::FakeHttpServer api;
    size_t asked = 0;
    GiftApp gifts;
    CVQHttpClient* client = nullptr;
};

// The second row is a string instead of an object, to show that a bad row is skipped without
// spoiling its neighbours.
constexpr const char* kGiftList = R"({"result":0,"data":[
    {"gift_id":3,"gift_name":"Rose","gift_price":5,"gift_img":"","gift_gif":"rose.gif","display":"full"},
    "not a gift",
    {"gift_id":8,"gift_name":"Star","gift_price":20,"gift_img":"","gift_gif":"star.gif","display":"corner"},
    {"gift_id":9,"gift_name":"Cake","gift_price":1,"gift_img":"","gift_gif":"cake.gif","display":"full"}]})";

TEST_F(Gifts, ATappedGiftGoesToTheOwnerAndTheListAnswersLookUps) {
    serve(200, kGiftList);
    vqInputLayer* layer = openWithGifts();
    ASSERT_NE(nullptr, layer);
    ASSERT_TRUE(harness.stepUntil([&] { return layer->FindGift(8) != nullptr; }));
    EXPECT_STREQ("Star", layer->FindGift(8)->getString("gift_name", ""));
    EXPECT_EQ(nullptr, layer->FindGift(4));
    const std::vector<vqtest::RecordedRequest> requests = api.requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(vqInputLayer::kGiftListPath, requests[0].path);

    tap(layer->GetAddToggle());
    tap(layer->GetItemButton(vqInputLayer::kGiftItem));
    harness.advance(vqInputLayer::kPanelMoveSeconds);
    std::vector<CCNode*> tiles;
    findTiles(layer->GetGiftPanel(), &tiles);
    ASSERT_EQ(3u, tiles.size()) << "the row that is not a gift makes no tile";
    // With the bad row skipped, index 1 is the gift with id 8, whose fields are compared below.
    tap(tiles[1]);
    EXPECT_EQ(vqInputLayer::Panel::None, layer->GetOpenPanel());
    ASSERT_EQ(1, owner.count(vqInputLayer::kEventGift)) << "a hidden panel's tiles take no taps";
    vqJson gift;
    ASSERT_TRUE(gift.parse(owner.records.back().c_str()));
    EXPECT_STREQ("gift", gift.getString("Type", ""));
    EXPECT_STREQ("Star", gift.getString("Name", ""));
    EXPECT_EQ(8, gift.getInt("ID", 0));
    EXPECT_STREQ("star.gif", gift.getString("Gif", ""));
    EXPECT_STREQ("corner", gift.getString("Display", ""));
    EXPECT_GT(gift.getInt64("TimeSend", 0), 0);
}

TEST_F(Gifts, AFailedOrRefusedListShowsNoGiftsAndNoMessage) {
    // The refusals are a bad status with a good body, a result other than 0, data that is not an
    // array, and a body that is not JSON. The one accepted row uses "code" in place of "result"
    // and shows that the same short gift row can be listed at all.
    const struct {
        int status;
        const char* body;
        bool listed;
    } cases[] = {
        {500, kGiftList, false},
        {200, R"({"result":3,"data":[{"gift_id":3}]})", false},
        {200, R"({"code":0,"data":[{"gift_id":3}]})", true},
        {200, R"({"result":0,"data":{"gift_id":3}})", false},
        {200, "not json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        serve(c.status, c.body);
        vqInputLayer* layer = openWithGifts();
        ASSERT_NE(nullptr, layer);
        if (c.listed)
            EXPECT_TRUE(harness.stepUntil([&] { return layer->FindGift(3) != nullptr; }));
        else
            EXPECT_EQ(nullptr, layer->FindGift(3));
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_TRUE(dialogs.toasts.empty());
        layer->removeFromParent();
        harness.step();
    }
}
