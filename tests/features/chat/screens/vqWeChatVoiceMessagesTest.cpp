/*
 * Exercises what a conversation composes from recorded voice and from picked pictures, documents
 * and videos. Touches on the talk button or direct calls to the screen's return methods start the
 * work, while a fake platform, scripted players and a fake clock supply the results frame by
 * frame. The outcome is read from the JSON bodies in the session's record list, from toasts and
 * boxes, and from the frames the server received. The attachment fixture builds on the voice one,
 * so its tests also begin in an open conversation in voice mode.
 */
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "app/public/CResourceRef.h"
#include "engine/core/CCImage.h"
#include "testing/ScriptedPlayers.h"
#include "engine/gl/OffscreenContext.h"
#include "engine/gl/GlRenderer.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/screens/CDownloadVideoNode.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "features/chat/screens/vqWeChatVoiceRecorder.h"
#include "testing/FakePickPeers.h"
#include "testing/FakeResourcePlaces.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "ui/common/vqUiClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

namespace {

using chattest::ChatScreenFixture;
constexpr int kTeacher = 7;
constexpr const char* kTexts =
    R"({"MsgStrings":{"error_voicetooshort":"too short","error_voicecanceled":"cancelled",
    "error_voicerecord":"no microphone","error_voicerecordsave":"not saved","video_limitsize":"under %d MB"}})";

// Shared by the tests of this program and not reset between them, so time runs on from one test to
// the next and never backwards. Tests should rely on differences, not on the start value.
int64_t g_nowMs = 9'000'000;
int64_t fakeNow() {
    return g_nowMs;
}

// The conversation with the teacher in voice mode, the platform's recorder scripted by the test.
class VoiceMessages : public ChatScreenFixture {
protected:
    // The clock and the recorded file are in place before the conversation opens, so the screen
    // sees no other time. The file stream is a temporary that closes at the end of its statement,
    // which leaves the file complete on disk.
    void SetUp() override {
        ChatScreenFixture::SetUp();
        installTextTables(kTexts);
        SetUiNowMsSource(fakeNow);
        std::ofstream(recording) << "recorded voice";
        platform.recordedFile = recording;
        ASSERT_TRUE(vqChatEntry::OpenChatWithUser(kTeacher));
        harness.step();
        screen = runningScreen<vqWeChatDetailScene>();
        ASSERT_NE(screen, nullptr);
        screen->setVoiceMode(true);
        talk = named("check_speak");
        ASSERT_TRUE(talk->isVisible());
    }
    void TearDown() override {
        // The time source is a plain function set from outside the fixture, so it is taken back
        // here and later tests don't inherit this clock.
        SetUiNowMsSource(nullptr);
        ChatScreenFixture::TearDown();
    }
    // Worked out afresh on each call, in world space, so it stays right if the button has moved.
    cocos2d::CCPoint centre() {
        return talk->convertToWorldSpace(
            cocos2d::CCPoint(talk->getContentSize().width / 2, talk->getContentSize().height / 2));
    }
    // Frames of 1/30 s, the clock following.
    void run(float seconds) {
        // The clock moves before the step, so the frame already sees the new time. run(0.5f) gives
        // about 15 frames of 33 ms, roughly half a second on the fake clock.
        for (float t = 0; t < seconds; t += 1.0f / 30) {
            g_nowMs += 33;
            harness.step(1.0f / 30);
        }
    }
    // The voice bodies composed in the conversation.
    std::vector<std::string> voiceBodies() {
        std::vector<std::string> bodies;
        // The record list may not exist until something has been composed. That case gives an
        // empty result, not a failure.
        if (vqIMRecordList* list = screen->session()->recordListIfMade())
            for (vqIMRecordItemInfo* record : list->records())
                if (record->body().find("\"voice\"") != std::string::npos)
                    bodies.push_back(record->body());
        return bodies;
    }
    // Bodies that really went out to the server, as against voiceBodies, which shows what is
    // composed locally. Comparing the two tells a waiting message from a sent one.
    std::vector<std::string> speakFrames() {
        std::vector<std::string> bodies;
        for (const auto& frame : server.framesNamed("Chat.Speak"))
            bodies.push_back(frame.body);
        return bodies;
    }

    // Uses the harness of the base class, which is constructed before the members declared here.
    std::string recording = (harness.home().dataRoot() / "voice.amr").string();
    vqtest::FakePickPlatform platform;
    vqWeChatDetailScene* screen = nullptr;
    cocos2d::CCNode* talk = nullptr;
};

TEST_F(VoiceMessages, HoldingAndReleasingRecordsAndComposesTheVoice) {
    harness.touchBegin(centre());
    // Recording starts after the button has been held for some frames, not on the touch itself, so
    // a test must run before it checks isRecording.
    run(0.1f);
    ASSERT_TRUE(screen->voiceRecorder()->isRecording());
    EXPECT_EQ(platform.permissions, (std::vector<std::string>{"record_audio"}));
    EXPECT_EQ(platform.calls.front(), "record 1 8000 16");
    EXPECT_NE(screen->voiceRecorder()->indicator()->getParent(), nullptr);
    platform.recordLevel = 5000;
    // The fake's length is in seconds and the message's in milliseconds: 2.5 here becomes a
    // Duration of 2500 below.
    platform.recordSeconds = 2.5f;
    run(0.2f);
    EXPECT_EQ(screen->voiceRecorder()->level(), 3);
    harness.touchEnd(centre());
    // The release is finished in later frames, so the body is looked for after these have run.
    run(0.5f);
    EXPECT_FALSE(screen->voiceRecorder()->isRecording());
    EXPECT_EQ(screen->voiceRecorder()->indicator()->getParent(), nullptr);
    const std::vector<std::string> bodies = voiceBodies();
    ASSERT_EQ(bodies.size(), 1u);
    vqJson body;
    ASSERT_TRUE(body.parse(bodies[0].c_str()));
    EXPECT_EQ(body.getInt("Duration", 0), 2500);
    EXPECT_STRNE(body.getString("Name", ""), "");
    EXPECT_EQ(std::string(body.getString("Name", "")).find('/'), std::string::npos)
        << "a cache name, no path";
    EXPECT_TRUE(speakFrames().empty()) << "the voice waits for its file to be stored";
}

TEST_F(VoiceMessages, ShortRecordingsAreRefusedAndASlideOffCancels) {
    struct Case {
        float seconds;
        bool outside;
        const char* toast;
    };
    // The second recording lasts 3 seconds, long enough to be accepted, so the slide 400 above the
    // centre is the one reason left for refusing it. The first is released on the button and fails
    // on its 0.5 seconds.
    for (const Case& c : {Case{0.5f, false, "too short"}, Case{3.0f, true, "cancelled"}}) {
        // Counted for each case so that exactly one new toast is required, and one left by the
        // case before can't pass for it.
        const size_t before = dialogs.toastTexts().size();
        harness.touchBegin(centre());
        run(0.1f);
        ASSERT_TRUE(screen->voiceRecorder()->isRecording());
        platform.recordSeconds = c.seconds;
        run(0.1f);
        const cocos2d::CCPoint at = c.outside ? cocos2d::CCPoint(centre().x, centre().y + 400) : centre();
        if (c.outside)
            harness.touchMove(at);
        harness.touchEnd(at);
        run(0.5f);
        EXPECT_FALSE(screen->voiceRecorder()->isRecording());
        ASSERT_EQ(dialogs.toastTexts().size(), before + 1) << c.toast;
        EXPECT_EQ(dialogs.toastTexts().back(), c.toast);
    }
    EXPECT_TRUE(voiceBodies().empty());
}

TEST_F(VoiceMessages, AQuickTapRecordsNothing) {
    // No frame runs between the press and the release, so the hold never lasts long enough to
    // reach the platform's recorder.
    harness.touchBegin(centre());
    harness.touchEnd(centre());
    run(0.3f);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_FALSE(screen->voiceRecorder()->isRecording());
}

TEST_F(VoiceMessages, SixtySecondsSendWithoutARelease) {
    harness.touchBegin(centre());
    run(0.1f);
    ASSERT_TRUE(screen->voiceRecorder()->isRecording());
    std::vector<std::string> countdown;
    for (int second = 1; second <= 60; ++second) {
        // The length of the recording comes from the platform and not from the frames, so sixty
        // seconds pass here in about six seconds of frames.
        platform.recordSeconds = static_cast<float>(second);
        run(0.1f);
        cocos2d::CCLabelTTF* label = screen->voiceRecorder()->countdown();
        // The label counts while it is attached to a parent. A text equal to the last one noted is
        // skipped, so a number that stays up for two rounds appears once in the list.
        if (label->getParent() && (countdown.empty() || countdown.back() != label->getString()))
            countdown.push_back(label->getString());
    }
    run(0.5f);
    EXPECT_EQ(countdown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    ASSERT_EQ(voiceBodies().size(), 1u);
    EXPECT_NE(voiceBodies()[0].find("\"Duration\":60000"), std::string::npos) << voiceBodies()[0];
    // The finger has been down all along. Its late release must not compose a second message.
    harness.touchEnd(centre());
    run(0.5f);
    EXPECT_EQ(voiceBodies().size(), 1u);
}

TEST_F(VoiceMessages, ARecorderThatCannotStartOrSaveSaysSo) {
    platform.recorderStarts = false;
    harness.touchBegin(centre());
    run(0.1f);
    harness.touchEnd(centre());
    run(0.5f);
    ASSERT_FALSE(dialogs.toastTexts().empty());
    EXPECT_EQ(dialogs.toastTexts().back(), "no microphone");
    // The second half lets recording start but makes the stop fail. The length is set to 3 seconds
    // so that the refusal for short recordings doesn't come first and hide the saving error.
    platform.recorderStarts = true;
    platform.stopSucceeds = false;
    harness.touchBegin(centre());
    run(0.1f);
    platform.recordSeconds = 3;
    run(0.1f);
    harness.touchEnd(centre());
    run(0.5f);
    EXPECT_EQ(dialogs.toastTexts().back(), "not saved");
    EXPECT_TRUE(voiceBodies().empty());
}

}  // namespace

namespace {

// Picked pictures, files and videos, handed to the conversation as the screen base hands them on.
class Attachments : public VoiceMessages {
protected:
    // Searches the raw text for the type written without spaces around the colon, so it depends on
    // how the bodies are serialised. The order is that of the record list.
    std::vector<std::string> bodiesOfType(const char* type) {
        std::vector<std::string> bodies;
        if (vqIMRecordList* list = screen->session()->recordListIfMade())
            for (vqIMRecordItemInfo* record : list->records())
                if (record->body().find(std::string("\"Type\":\"") + type + "\"") != std::string::npos)
                    bodies.push_back(record->body());
        return bodies;
    }
    // Growing the file by resize_file sets its length without writing that many bytes, so a 5 GiB
    // video costs next to no time, and little disk where the file system keeps holes. Opening the
    // stream first creates the file or empties an earlier one of the same name.
    std::string sparseFile(const char* name, int64_t size) {
        const std::string path = (harness.home().dataRoot() / name).string();
        std::ofstream(path).close();
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
        return path;
    }
    vqtest::FakeResourcePlaces places;
};

TEST_F(Attachments, PicturesAndFilesBecomeTheirBodiesNamingCachedCopies) {
    // A picture comes back as a name of the cache, a document as a copy in the upload folder.
    places.cacheDir = harness.home().dataRoot().string();
    std::ofstream(places.cacheDir + "/photo.jpg") << "jpeg bytes";
    screen->OnReturnFile("photo.jpg", 640, 480);
    const std::string document = (harness.home().dataRoot() / "upload-copy.bin").string();
    std::ofstream(document) << "plan";
    screen->OnReturnDocument(document.c_str(), "Term plan.docx");
    struct Case {
        const char* field;
        std::string value;
    };
    // Documents travel under the image type as well. The two are told apart by action, which is
    // absent for the picture, hence the default of -1, and 2 for the document.
    const std::vector<std::string> bodies = bodiesOfType("image");
    ASSERT_EQ(bodies.size(), 2u);
    vqJson photo, file;
    ASSERT_TRUE(photo.parse(bodies[0].c_str()));
    ASSERT_TRUE(file.parse(bodies[1].c_str()));
    EXPECT_EQ(photo.getInt("Width", 0), 640);
    EXPECT_EQ(photo.getInt("Height", 0), 480);
    EXPECT_EQ(photo.getInt("action", -1), -1);
    EXPECT_EQ(file.getInt("action", 0), 2);
    EXPECT_STREQ(file.getString("title", ""), "Term plan.docx") << "the card keeps the file's own name";
    for (vqJson* body : {&photo, &file}) {
        const std::string name = body->getString("Name", "");
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find('/'), std::string::npos) << "the message names the cached copy, never a path";
    }
    EXPECT_TRUE(speakFrames().empty()) << "nothing goes out before its file is stored";
}

// A picked video is opened from its copy in the store; its first picture becomes a JPEG cover in the
// store and the message names both, with the picture's size and the video's length. A video that still
// fails after one reopen, or ends without a picture, sends nothing.
TEST_F(Attachments, AVideoGoesOutWithItsFirstPictureAsCover) {
    const cocos2d::CCSize window = cocos2d::CCDirector::sharedDirector()->getWinSize();
    std::string error;
    // This test installs a real renderer on an offscreen framebuffer of the window's size. It is
    // removed in the last line, before the context, a local object, is destroyed.
    std::unique_ptr<engine::gl::OffscreenContext> context = engine::gl::OffscreenContext::create(
        static_cast<int>(window.width), static_cast<int>(window.height), &error);
    ASSERT_TRUE(context) << error;
    harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
    vqtest::ScriptedPlayers players;
    vqtest::ScopedService<vqMediaToolsServices> playersRegistered{players};
    vqVideoFrame picture;
    picture.width = 16;
    picture.height = 8;
    // The first plane has a byte for each pixel, 16 by 8. The other two are halved both ways, 8 by
    // 4, and the line sizes of 16, 8 and 8 match them.
    picture.planes[0].assign(16 * 8, '\x80');
    picture.planes[1].assign(8 * 4, '\x80');
    picture.planes[2].assign(8 * 4, '\x80');
    picture.lineSizes[0] = 16;
    picture.lineSizes[1] = picture.lineSizes[2] = 8;
    struct Case {
        const char* file;
        bool broken;
        // The one good video comes last, so the last event and the single message at the end must
        // belong to it.
        bool endsEmpty;
    } cases[] = {{"broken.mp4", true, false}, {"empty.mp4", false, true}, {"lesson.mp4", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (harness.home().dataRoot() / c.file).string();
        std::ofstream(path) << "video of " << c.file;
        const size_t opened = players.events.size();
        screen->OnReturnVideoFile(path.c_str());
        ASSERT_EQ(players.events.size(), opened + 1) << "the copy in the store is opened";
        // Cutting five characters removes the word \"open\" and its space, leaving the name under
        // which the player keeps the clip.
        vqtest::ScriptedPlayers::State* state = players.clip(players.events.back().substr(5));
        ASSERT_NE(state, nullptr);
        // The clip's behaviour is set right after it opens and before any frame is pumped, so the
        // screen first polls it in the state the case wants.
        state->duration = 2.5;
        state->error = c.broken;
        state->atEnd = c.endsEmpty;
        if (!c.broken && !c.endsEmpty)
            state->frame = picture;
        // A broken video is closed twice, once for the first try and once for the reopen. The
        // others are opened and closed once.
        ASSERT_TRUE(pump([&] { return state->closes >= (c.broken ? 2 : 1); }));
    }
    // The message's bubble fetches its cover: the test ends once that is over.
    ASSERT_TRUE(pump([&] {
        std::vector<CDownloadVideoNode*> videos = ChatScreenFixture::bubbles<CDownloadVideoNode>(screen);
        return !videos.empty() && videos.back()->coverNode()->GetLastState() >= 2;
    }));
    // The first event is the opening of the broken video, so counting its equals gives the first
    // try plus the reopen, 2 in all.
    EXPECT_EQ(std::count(players.events.begin(), players.events.end(), players.events[0]), 2)
        << "a broken video is opened once more";
    // A video goes out as a message of type text, with its details in the ext object.
    const std::vector<std::string> bodies = bodiesOfType("text");
    ASSERT_EQ(bodies.size(), 1u);
    vqJson body;
    ASSERT_TRUE(body.parse(bodies[0].c_str()));
    vqJson* ext = body.getObject("ext", false);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->getInt("type", 0), 2);
    EXPECT_EQ(ext->getInt("width", 0), 16);
    EXPECT_EQ(ext->getInt("height", 0), 8);
    EXPECT_FLOAT_EQ(ext->getFloat("duration", 0), 2.5f);
    // The message must name the very copy that the player opened, not the path that was picked.
    EXPECT_EQ(players.events.back(), std::string("open ") + ext->getString("video", ""));
    cocos2d::CCImage cover;
    // Resolves the preview name to its local file and decodes it as JPEG, which proves that the
    // cover exists in the store and has the frame's 16 by 8.
    ASSERT_TRUE(
        cover.initWithImageFile(CResourceRef("imfile", ext->getString("preview", "")).GetLocalPath().c_str(),
                                cocos2d::CCImage::kFmtJpg));
    EXPECT_EQ(cover.getWidth(), 16);
    EXPECT_EQ(cover.getHeight(), 8);
    harness.director().setRenderer(nullptr);
}

// An accepted video is copied into the store (so the flow below takes a small one); the limit itself:
TEST(VideoSizeLimit, OneByteBelow1536MiBIsTheLargestVideoSent) {
    struct Case {
        // Sizes need 64 bits: 5 shifted left by 30 is 5368709120. Cut to 32 bits it would become
        // 1073741824, which lies below the limit and would be let through.
        int64_t size;
        bool allowed;
    } cases[] = {{0, false},
                 {1, true},
                 {vqWeChatDetailScene::kMaxVideoBytes - 1, true},
                 {vqWeChatDetailScene::kMaxVideoBytes, false},
                 {int64_t{5} << 30, false}};
    // The limit itself is already refused, and so is an empty file, so the allowed range runs from
    // 1 to kMaxVideoBytes - 1.
    for (const Case& c : cases)
        EXPECT_EQ(vqWeChatDetailScene::IsVideoSizeAllowed(c.size), c.allowed) << c.size;
}

TEST_F(Attachments, VideosFromTheLimitUpAreRefusedBeforeAnyCopy) {
    struct Case {
        int64_t size;
        bool refused;
    };
    for (const Case& c :
         {Case{1024, false}, Case{vqWeChatDetailScene::kMaxVideoBytes, true}, Case{int64_t{5} << 30, true}}) {
        // The two refused sizes show the same text, so the last box alone can't tell a new refusal
        // from the earlier one. A refusal counts when the number of boxes has grown as well.
        const size_t boxes = dialogs.boxTexts().size();
        screen->OnReturnVideoFile(sparseFile("clip.mp4", c.size).c_str());
        const std::vector<std::string> shown = dialogs.boxTexts();
        const bool limit = shown.size() > boxes && shown.back() == "under 1536 MB";
        EXPECT_EQ(limit, c.refused) << c.size;
    }
}

}  // namespace
