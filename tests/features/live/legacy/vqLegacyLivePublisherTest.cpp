/*
 * Follows a lesson from its preview to the publish request and to what the user sees afterwards.
 * The fixture fills the hub's working record, opens the preview over a plain scene and taps the
 * release button; the tests then look at the upload batch, the form sent, the message boxes and
 * the scene landed on. Uploading comes before the request, so the number of started batches tells
 * whether a tap got past the checks. Tests that loop go back to the plain scene after each round.
 * The last test needs no scene and checks the cleaning of introduction texts alone.
 */
#include "features/live/legacy/vqLegacyLivePublisher.h"
#include "features/live/legacy/vqLegacyLivePublishForm.h"

#include "app/start/vqCommandLine.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveDetailScene.h"
#include "features/live/legacy/vqLiveHomeScene.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/vqLiveSMSCheck.h"
#include "tests/features/live/PublishFixture.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int64_t kTomorrow = 2000000000;  // 2033: ahead of the local clock
// 2001: a start that has long passed.
constexpr int64_t kYesterday = 1000000000;
// A text followed by a video that has both a key and a path on this computer; the key must be sent
// and the path must not.
constexpr const char* kVideoIntroduction =
    R"({"list":[{"type":10,"text":"Hello"},{"type":30,"rsc":"v/clip","local":"/home/li/clip.mp4"}]})";

// The first design's preview of a lesson being made, over a plain scene.
class LegacyLivePublish : public live_test::PublishFixture<live_test::LegacyLiveFixture> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PublishFixture::SetUp());
        hub = new vqLiveData();
        runScene();
        // The answer has words of its own so that the course test can tell them from the design's
        // message.
        answer("newlive", R"({"c":200,"v":{"v1":true,"v2":"Server words"}})");
        answer("newmeeting", R"({"c":200,"v":{"v1":true,"v2":""}})");
        // Both lists are answered as empty, for the home scene that opens after publishing.
        for (const char* list : {"mylivelist", "usermeetinglist"})
            answer(list, R"({"c":200,"v":{"v1":[]}})");
    }
    void TearDown() override {
        // The preview was given the hub, so the scenes are popped and stepped away before the hub
        // is released.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
        // The switch is set by a free function and not held by the fixture, so left on it would
        // reach the tests that follow.
        vqSetSuperEditor(false);
        hub->release();
        PublishFixture::TearDown();
    }
    // A course (or a meeting) that passes this design's checks, kept as a draft when asked.
    vqLiveItemInfo* lesson(int type = vqLiveItemInfo::kCourse, bool draft = true) {
        // This is the hub's one working record, reset on each call. A pointer from an earlier call
        // sees the new lesson, so a test should finish with one before it asks for the next.
        vqLiveItemInfo* record = &hub->workingRecord;
        *record = vqLiveItemInfo();
        record->liveType = type;
        record->name = "Tides";
        record->beginT = kTomorrow;
        record->scope = R"({"rec_range":[{"rec_type":4,"rec_list":[12]}]})";
        record->livePrice = 250;
        record->teacherName = "Li";
        record->headImg = "/tmp/li.png";
        record->img = "/tmp/cover.png";
        record->grade = {7, 8};
        record->subject = 2;
        record->recRole = {1, 3};
        record->owner = live_test::kUserId;
        record->subTag = 5;
        record->isDraft = draft;
        // saveDraft gives a draft its id. A lesson that is not a draft gets a fixed one, as if the
        // server already had it.
        if (draft)
            EXPECT_TRUE(hub->saveDraft(record));
        else
            record->id = "L77";
        return record;
    }
    // The assertions here only leave this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The step lets the pushed scene take over before its
    // bar is looked for.
    void open(vqLiveItemInfo* record) {
        cocos2d::CCScene* scene = vqLiveDetailScene::scene(hub, record, vqLiveDetailScene::kPreview);
        ASSERT_NE(nullptr, scene);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        ASSERT_NE(nullptr, bar());
    }
    // The "att_value" of the form's "att_tag" entry of that type; empty when none.
    static std::string attachment(vqJson* form, int type) {
        std::vector<vqJsonNode*>* tags = form->getArray("att_tag");
        // A form without the array gives the empty text, and entries that are not objects are
        // passed over.
        for (size_t i = 0; tags && i < tags->size(); ++i)
            if (vqJson* tag = (*tags)[i]->getObject(); tag && tag->getInt("att_type", 0) == type)
                return tag->getString("att_value", "");
        return "";
    }

    vqLiveData* hub = nullptr;
};

// The introductions' files of this computer go up only when the user made the text: in his draft, or in
// the editor; a published lesson's text from the server names none that is honoured.
TEST_F(LegacyLivePublish, OnlyTheUsersOwnIntroductionsUploadTheirFiles) {
    // The picture's rsc is itself a path on this computer, so the text alone would name a file to
    // upload.
    constexpr const char* kPicture =
        R"({"list":[{"type":21,"imagelist":[{"rsc":"/home/li/board.png","w":4,"h":4}]}]})";
    const struct {
        bool draft;
        bool localContent;
        bool uploaded;
    } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    // Either flag is enough for the upload: a draft, or a published lesson whose text was made in
    // the editor. With neither, the path came from the server and the file must stay out of the
    // batch.
    for (const auto& c : cases) {
        const size_t runs = batches.started.size();
        vqLiveItemInfo* record = lesson(vqLiveItemInfo::kCourse, c.draft);
        record->detail = kPicture;
        record->localContent = c.localContent;
        ASSERT_NO_FATAL_FAILURE(open(record));
        release();
        // One batch starts even when the picture is left out, so the last one is this round's and
        // its file list can be compared.
        ASSERT_EQ(runs + 1, batches.started.size());
        const std::vector<std::string>& files = batches.started.back().batch->files;
        EXPECT_EQ(c.uploaded, std::find(files.begin(), files.end(), "/home/li/board.png") != files.end())
            << c.draft << c.localContent;
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
}

// A course draft: only its local files are uploaded, its document registered, and "newlive" carries this
// design's form; the draft goes, the design's own words are shown and the user lands on his courses.
TEST_F(LegacyLivePublish, ACourseGoesOutWithThisDesignsFormAndLandsOnTheCreatedCourses) {
    vqLiveItemInfo* record = lesson();
    record->detail = kVideoIntroduction;
    record->teacherDetail = kVideoIntroduction;
    // The first attachment is a file of this computer, the second a key the server already has;
    // only the first needs uploading.
    record->attach = {{"/tmp/plan.pdf", "plan.pdf", true}, {"k/server-key", "old.pdf", false}};
    // lesson() stored the draft before the introductions and attachments were set, so it is saved
    // again with them.
    ASSERT_TRUE(hub->saveDraft(record));
    // A copy, because the record is the hub's working one and the id is needed after publishing to
    // see that the draft is gone.
    const std::string id = record->id;
    ASSERT_NO_FATAL_FAILURE(open(record));
    release();
    ASSERT_NO_FATAL_FAILURE(expectTheLocalFilesSentAndBothDocumentsRegistered("newlive"));

    std::unique_ptr<vqJson> form = publishedForm();
    EXPECT_FALSE(form->getObject("basic_tag", true)->findNode("id", false)) << "a new lesson has no id";
    EXPECT_FALSE(form->getObject("basic_tag", true)->findNode("end_t", false));
    EXPECT_EQ(250, form->getInt("live_price", 0));
    EXPECT_EQ(live_test::kUserId, form->getInt("liver", 0));
    std::vector<int> roles;
    form->getIntVector("rec_role", &roles);
    EXPECT_EQ((std::vector<int>{1, 3}), roles);
    // Members that this design's form must leave out altogether; an empty value would fail here
    // too.
    for (const char* member :
         {"is_review", "is_rec", "rec_url", "review_price", "aides", "liver_bak", "sub_live"})
        EXPECT_FALSE(form->findNode(member, false)) << member;
    vqJson* channel = form->getObject("additionalContext", false);
    ASSERT_NE(nullptr, channel);
    EXPECT_EQ(1068, channel->getInt("channelAppid", 0));
    EXPECT_EQ(5, channel->getInt("subtag", 0));
    // Both introductions began as the same text but lose the path in different ways: in entry 2
    // the member is gone, in entry 3 it stays as an empty string. Reading it with a default gives
    // "" for both, so findNode tells them apart.
    const struct {
        int type;
        bool localKept;
    } introductions[] = {{2, false}, {3, true}};
    for (const auto& c : introductions) {
        std::unique_ptr<vqJson> content = live_test::Json(attachment(form.get(), c.type));
        std::vector<vqJsonNode*>* items = content->getArray("list");
        ASSERT_TRUE(items && items->size() == 2) << c.type;
        vqJson* video = (*items)[1]->getObject();
        EXPECT_EQ(std::string("v/clip"), video->getString("rsc", "")) << c.type;
        EXPECT_EQ(c.localKept, video->findNode("local", false) != nullptr) << c.type;
        EXPECT_EQ(std::string(""), video->getString("local", "")) << "no path of this computer";
    }
    EXPECT_NE("", attachment(form.get(), 4)) << "the courseware";

    // The box appears only after the reply has been handled, so the scene is stepped until there
    // is one.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ("@msg_livevideo_new_success", dialogs.boxes.back().text) << "never the server's words";
    for (const vqLiveItemInfo* draft : hub->drafts())
        EXPECT_NE(id, draft->id);
    EXPECT_TRUE(hub->listDirty);
    // The landing is looked for only after the box has been answered.
    dialogs.press(1000);
    vqLiveHomeScene* home = landedHome<vqLiveHomeScene>();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(3, home->mode()) << "the courses the user created";
}

// A meeting's author proves his number through this design's panel unless he holds the global lobby
// power; the meeting goes without the course's members and channel.
TEST_F(LegacyLivePublish, AMeetingAsksForThePhoneCheckUnlessTheUserHoldsTheLobbyPower) {
    // Without the power comes first. The request count below depends on this order, since the
    // calls of both rounds add up.
    for (const bool lobbyPower : {false, true}) {
        SCOPED_TRACE(lobbyPower);
        session.globalLobbyPower = lobbyPower;
        const size_t before = batches.started.size();
        ASSERT_NO_FATAL_FAILURE(open(lesson(vqLiveItemInfo::kMeeting)));
        release();
        EXPECT_EQ(lobbyPower, phonePanel() == nullptr);
        if (!lobbyPower) {
            // While the panel is up another tap must start nothing; only the panel's accepted
            // event lets the lesson go on.
            release();
            EXPECT_EQ(before, batches.started.size()) << "a second tap went past the check";
            phonePanel()->event.Fire(vqLiveVideoV2::vqLiveSMSCheck::kAccepted, nullptr, nullptr);
        }
        ASSERT_EQ(before + 1, batches.started.size());
        batches.Report(3);
        // One "newmeeting" is expected after the first round and two after the second.
        ASSERT_TRUE(waitForMethod("newmeeting", lobbyPower ? 2 : 1));
        std::unique_ptr<vqJson> form = publishedForm();
        for (const char* member :
             {"teacher_name", "subject", "grade", "liver", "live_price", "additionalContext"})
            EXPECT_FALSE(form->findNode(member, false)) << member;
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
}

// Publishing is allowed before the start; after it only with "-super-editor" for a lesson not on air.
TEST_F(LegacyLivePublish, TheTimeCheckLetsTheSuperEditorPublishALessonNotOnAir) {
    // The first two rows differ only in the start, the next two add the switch, and the last puts
    // the lesson on air. State 2 is refused even with the switch, while 1 and 3 pass.
    const struct {
        int64_t begin;
        bool superEditor;
        int liveState;
        bool allowed;
    } cases[] = {
        {kTomorrow, false, 1, true}, {kYesterday, false, 1, false}, {kYesterday, true, 1, true},
        {kYesterday, true, 3, true}, {kYesterday, true, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.begin << " " << c.superEditor << " " << c.liveState);
        vqSetSuperEditor(c.superEditor);
        vqLiveItemInfo* record = lesson();
        // Changed after lesson() saved the draft; the preview is opened on this record, so it sees
        // the new start.
        record->beginT = c.begin;
        record->liveState = c.liveState;
        ASSERT_NO_FATAL_FAILURE(open(record));
        // Counted and cleared after the preview has opened, so that only the tap's own effects are
        // compared.
        const size_t before = batches.started.size();
        dialogs.boxes.clear();
        release();
        EXPECT_EQ(c.allowed, batches.started.size() > before);
        // The refusal must appear exactly when no batch starts; the check for an empty list comes
        // first because back() needs an element.
        EXPECT_EQ(!c.allowed,
                  !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_livevideo_timetoolow_detail");
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
}

// The preview's draft button passes the checks, saves the draft with the cover the preview shows, says so
// with OK only and stays; a lesson on the server has no draft button.
TEST_F(LegacyLivePublish, TheDraftButtonSavesWithTheShownCoverAndThePreviewStays) {
    // Not a draft, so it has a server id and the draft button must be missing.
    ASSERT_NO_FATAL_FAILURE(open(lesson(vqLiveItemInfo::kCourse, false)));
    EXPECT_EQ(nullptr, button("Button_draft"));
    EXPECT_EQ(nullptr, named("Button_delete")) << "nothing to delete in a preview";
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.steps(2);

    vqLiveItemInfo* record = lesson();
    // The missing cover makes the preview show a default one, and the missing teacher name makes
    // the first save fail.
    record->img.clear();
    record->teacherName.clear();
    ASSERT_NO_FATAL_FAILURE(open(record));
    click(button("Button_draft"));
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_livevideo_noteachername", dialogs.boxes.back().text);
    // The shown cover is copied into the record only once the checks have passed, so a refusal
    // must not leave it there.
    EXPECT_TRUE(record->img.empty()) << "a refused draft is left as it was";

    record->teacherName = "Li";
    click(button("Button_draft"));
    EXPECT_EQ("@msg_livevideo_savecourse_draft_success", dialogs.boxes.back().text);
    EXPECT_EQ(1u, dialogs.boxes.back().buttons.size());
    EXPECT_FALSE(record->img.empty()) << "the default cover";
    // lesson() had already saved this record, so the button must replace that draft and not add a
    // second.
    ASSERT_EQ(1u, hub->drafts().size());
    EXPECT_EQ(record->img, hub->drafts()[0]->img);
    EXPECT_NE(nullptr, bar()) << "the preview stays";
}

// Introductions of any shape go out without a local path of a video, or as they were when they are not
// content.
TEST(LegacyLivePublishForm, IntroductionVideosLoseTheirLocalPathWhateverTheContent) {
    // With keepEmpty a video ends up with an empty local member even if it had none. Only videos
    // are touched: the text item keeps its "/x", and the 7, the null and the "s" in the list pass
    // through. A list that is an object, or text that is not JSON, comes back as it was.
    const struct {
        const char* content;
        bool keepEmpty;
        const char* sent;
    } cases[] = {
        {R"({"list":[{"type":30,"rsc":"v/1","local":"/home/li/a.mp4"}]})", false,
         R"({"list":[{"type":30,"rsc":"v/1"}]})"},
        {R"({"list":[{"type":30,"rsc":"v/1","local":"/home/li/a.mp4"}]})", true,
         R"({"list":[{"type":30,"rsc":"v/1","local":""}]})"},
        {R"({"list":[{"type":30,"rsc":"v/1"}]})", true, R"({"list":[{"type":30,"rsc":"v/1","local":""}]})"},
        {R"({"list":[{"type":10,"text":"a","local":"/x"},7,null,"s"]})", false,
         R"({"list":[{"type":10,"text":"a","local":"/x"},7,null,"s"]})"},
        {R"({"list":{"type":30}})", false, R"({"list":{"type":30}})"},
        {"not content", false, "not content"},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        const std::string sent = LegacyContentWithoutLocalPaths(c.content, c.keepEmpty);
        // Expected texts that do not begin with a brace are not JSON, so they are compared letter
        // for letter.
        if (std::string(c.sent).rfind("{", 0) != 0) {
            EXPECT_EQ(c.sent, sent) << c.content;
            continue;
        }
        std::string expected;
        // The expected text goes through the same JSON writer as the result, so differences in how
        // it is laid out do not count.
        live_test::Json(c.sent)->toString(&expected);
        EXPECT_EQ(expected, sent) << c.content;
    }
}

}  // namespace
