/*
 * Drives homework records through publishing, saving drafts, submitting answers and reporting
 * reading progress, against a loopback service and object store. A record checks its own state,
 * sends its files and then its form, and tells the outcome to its handler as a pair: 1000 for a
 * publish, 1001 for a draft and 1002 for a submit, with 1 for success and 0 for failure. The tests
 * compare these pairs, the dialogs shown and the requests the server received. Replies come in
 * only while the harness steps, so a test must step or wait before it looks at a result.
 */
#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/record/vqReadingProgressFile.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqUploadWaitingBox.h"
#include "app/start/CDirMng.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/image/ImageCodec.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHomeworkService.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeObjectStore.h"
#include "testing/RecordingHomeworkEvents.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingAnswerEditor.h"
#include "testing/ScopedStorageKeys.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqDateObject.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using vqtest::FakeHomeworkService;

// Ten in the morning of the pinned day, which is where the start_time expected of a publish form
// comes from.
int64_t Now() {
    return vqtest::PinnedLocalTime::kTodayStart + 10 * 3600;
}

// Signs a teacher in and gives the tests a record builder, the fake service and a handler that
// notes events. Requests pile up on the server over a whole test, so the counts asked for are
// totals and not what the last call added.
class HomeworkServer : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // Each message names its key, so that a test reads which one showed.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(1001),
                                              R"({"RscStrings":{"hw_msg_answertype":"hw_msg_answertype",)"
                                              R"("hw_api_msg_recvgroup":"hw_api_msg_recvgroup",)"
                                              R"("hw_txt_content_empty":"hw_txt_content_empty",)"
                                              R"("hw_draft_msg_success":"hw_draft_msg_success",)"
                                              R"("hw_answer_msg_fail":"hw_answer_msg_fail",)"
                                              R"("hw_topic_msg_fail":"hw_topic_msg_fail",)"
                                              R"("hw_draft_msg_fail":"hw_draft_msg_fail"},)"
                                              R"("MsgStrings":{"msg_uploadingrscfail":"Upload failed"}})"));
        ASSERT_TRUE(CDirMng::Get()->SetUserId(1001));
    }
    // A notice of one line (the editor's markup) for classes 12 and 15, as the editor leaves it.
    vqHomework* notice(const char* text = "<type=\"text\",size=11,bold=0>Read page 5") {
        vqHomework* record = vqHomework::create(vqHomework::kNotice);
        // The test keeps its own reference, because a created object is otherwise let go when the
        // engine drains its pool on a later step. TearDown gives back one reference for each entry
        // of held, so a record must be retained once for each time it is pushed.
        record->retain();
        held.push_back(record);
        record->SetName("Reading");
        record->getFirstItem()->SetQuestionText(text);
        record->receivers = {12, 15};
        record->recvRange = 1;
        // The handler is a plain pointer to the fixture's recorder, which is a member and so
        // outlives the records released in TearDown.
        record->SetHandler(&done, event_selector(vqtest::RecordingHomeworkEvents::OnEvent), nullptr);
        return record;
    }
    // The server seeing a request does not mean the record has had its reply. Stepping until the
    // waiting box is gone covers the second half; count is the total since the test began.
    bool waitForRequests(size_t count) {
        return server.waitForRequests(count) && harness.stepUntil([&] { return !dialogs.waitingShown; });
    }
    std::vector<vqtest::RecordedRequest> to(const char* path) const { return homework.requestsTo(path); }
    // The student comes back without a reference of the test's own, so a test that needs it across
    // steps has to retain it.
    vqStudentInfo* student(int uid, int classId) {
        vqStudentInfo* info = vqStudentInfo::create();
        info->uid = uid;
        info->classId = classId;
        return info;
    }
    void TearDown() override {
        for (vqHomework* record : held)
            record->release();
    }

    vqtest::PinnedLocalTime pinned{&Now};
    vqtest::FakeHttpServer server;
    // Takes the server by reference and therefore stands after it: members are built from top to
    // bottom and destroyed the other way round.
    FakeHomeworkService homework{server};
    vqtest::TestAppBase app;
    // The controls register their files with the application's batches, as in the program.
    vqUploadBatchProvider uploadBatches;
    // Registers the provider declared just above for the life of the fixture; the registration
    // goes before the provider does.
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{uploadBatches};
    vqtest::RecordingHomeworkEvents done;
    // Holds one reference for each record pushed, given back in TearDown.
    std::vector<vqHomework*> held;
};

TEST_F(HomeworkServer, PublishFormFieldByField) {
    struct Case {
        const char* name;
        bool editing;
        bool publishAsNew;
        int recvRange;
        const char* path;
        // The whole list in the order of the form: a field that is missing, added or moved fails
        // the comparison.
        std::vector<std::string> fields;
        // The field that carries the receivers, which follows recvRange: 1 puts them under grade
        // and 2 under To.
        const char* receiversField;
    };
    // An edit in place goes to the edit path and names the record in hw_id. Published as new it
    // goes to the publish path without hw_id, yet still carries edittag, since that follows
    // editing alone.
    const Case cases[] = {
        {"new homework", false, false, 1, FakeHomeworkService::kPublish,
         {"subject", "bv", "hw_name", "hw_type", "tag_share", "tag_behf", "tag_comment", "check_score_max",
          "recv_range", "hw_submit_type", "hwstate", "redflower_tag", "city", "grade", "jitem_array", "start_time",
          "expire_hours"},
         "grade"},
        {"editing", true, false, 2, FakeHomeworkService::kEdit,
         {"subject", "bv", "hw_id", "hw_name", "hw_type", "tag_share", "tag_behf", "tag_comment", "check_score_max",
          "recv_range", "hw_submit_type", "hwstate", "redflower_tag", "edittag", "city", "To", "jitem_array",
          "start_time", "expire_hours"},
         "To"},
        {"editing, published as new", true, true, 1, FakeHomeworkService::kPublish,
         {"subject", "bv", "hw_name", "hw_type", "tag_share", "tag_behf", "tag_comment", "check_score_max",
          "recv_range", "hw_submit_type", "hwstate", "redflower_tag", "edittag", "city", "grade", "jitem_array",
          "start_time", "expire_hours"},
         "grade"},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqHomework* record = notice();
        // The id is set even for the new homework, so that the end of the test can tell a record
        // that took the service's id from one that kept 88.
        record->id = "88";
        record->editing = c.editing;
        record->publishAsNew = c.publishAsNew;
        record->recvRange = c.recvRange;
        record->editTag = 2;
        record->subject = 3;
        record->bv = 0;
        record->city = 440100;
        record->publish(vqHomework::kPublishState);
        // The total grows by one with each case, which makes the last request the one this case
        // sent.
        ASSERT_TRUE(waitForRequests(++sent));
        const vqtest::RecordedRequest request = server.requests().back();
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(FakeHomeworkService::fieldNames(request), c.fields);
        EXPECT_EQ(request.formValue(c.receiversField), "[12,15]");
        // The test never sets a top score, so this is the value a form carries when nobody chose
        // one.
        EXPECT_EQ(request.formValue("check_score_max"), "5");
        EXPECT_EQ(request.formValue("hwstate"), "200");
        EXPECT_EQ(request.formValue("start_time"), "2023-03-28 10:00:00");
        // Despite its name the field holds a point in time and not a number of hours: here eight
        // o'clock on the day after the pinned one.
        EXPECT_EQ(request.formValue("expire_hours"), "2023-03-29 08:00:00");
        auto items = std::make_unique<vqJson>();
        // The field is a bare array, so it is wrapped as member "a" of an object to be read with
        // getArray.
        ASSERT_TRUE(items->parse(("{\"a\":" + request.formValue("jitem_array") + "}").c_str()));
        ASSERT_EQ(items->getArray("a")->size(), 1u);
        // The fallback of -1 tells a missing priority from the expected 0.
        EXPECT_EQ(items->getArray("a")->front()->getObject()->getInt("priority", -1), 0);
    }
    EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>(3, {1000, 1})));
    EXPECT_EQ(held[0]->getId(), "7001") << "a new homework takes the id the service gave";
    EXPECT_EQ(held[1]->getId(), "88") << "an edited one keeps its own";
}

// Three refusals, each with its own message. They differ in whether the handler hears of them, and
// a draft is held to fewer rules than a publish.
TEST_F(HomeworkServer, PublishRefusesWhatTheServiceCouldNotTake) {
    vqHomework* noAnswerType = notice();
    // Asking for online answers without saying of which kind is refused even for a draft, hence
    // the event 1001.
    noAnswerType->tagBehf |= vqHomework::kBehaviourOnlineSubmit;
    noAnswerType->submitType = 0;
    noAnswerType->publish(vqHomework::kDraftState);
    vqHomework* noReceivers = notice();
    noReceivers->receivers.clear();
    noReceivers->publish(vqHomework::kPublishState);
    vqHomework* noContent = notice("");
    noContent->publish(vqHomework::kPublishState);
    // Gives a request sent by mistake the time to reach the server before the check that none did.
    harness.steps(2);
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"hw_msg_answertype", "hw_api_msg_recvgroup",
                                                            "hw_txt_content_empty"}));
    // Three calls but two events: the draft without an answer type and the publish without
    // receivers report failure, while the empty publish reports nothing.
    EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>{{1001, 0}, {1000, 0}}))
        << "publishing nothing shows its message and tells nobody";
    EXPECT_TRUE(server.requests().empty());

    // The record just refused as a publish is accepted as a draft, so the refusal left it usable.
    noContent->publish(vqHomework::kDraftState);
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(server.requests().back().formValue("jitem_array"), "[]") << "a draft may be empty";
    EXPECT_EQ(done.events.back(), (std::pair<int, int>{1001, 1}));
}

// A document picked for the homework and gone from this computer before the post: the teacher hears why
// and the editor hears the publish or draft ended, with nothing sent.
TEST_F(HomeworkServer, APublishWhoseFilesAreGoneTellsWhyAndSendsNothing) {
    struct Case {
        int hwState;
        const char* message;
        // What the handler must hear for this state: the code of the action with 0 for failure.
        std::pair<int, int> event;
    };
    const Case cases[] = {
        {vqHomework::kPublishState, "hw_topic_msg_fail", {1000, 0}},
        {vqHomework::kDraftState, "hw_draft_msg_fail", {1001, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        vqHomework* record = notice();
        vqJson content;
        ASSERT_TRUE(content.parse(
            R"({"list":[{"type":51,"doclist":[{"rsc":"/gone/plan.pdf","name":"plan.pdf","draft":true}]}]})"));
        {
            // Content is read as the user's own while this scope is open. It closes before the
            // publish, so only the setting of the content falls under it.
            CLCContentOriginScope own(vqContentOrigin::Own);
            record->getFirstItem()->SetContentJson(vqTopicObject::kQuestion, &content);
        }
        // Each case compares the complete list, so the event of the case before has to go first.
        done.events.clear();
        record->publish(c.hwState);
        // There is no step between the publish and these checks: a missing file is told inside the
        // publish call itself, not by a later reply.
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ(dialogs.boxTexts().back(), c.message);
        EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>{c.event}));
    }
    // Only now is a stray request given time to arrive, once for both cases.
    harness.steps(2);
    EXPECT_TRUE(server.requests().empty());
}

// A draft that is edited and saved again ends only after the teacher has closed the success box,
// so the reply alone must not raise the event.
TEST_F(HomeworkServer, ADraftSavedAgainIsDoneWhenItsBoxCloses) {
    vqHomework* draft = notice();
    draft->id = "88";
    draft->editing = true;
    draft->publish(vqHomework::kDraftState);
    ASSERT_TRUE(waitForRequests(1));
    harness.step();
    // The reply is in and the box is up, yet the handler has heard nothing.
    EXPECT_TRUE(done.events.empty());
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"hw_draft_msg_success"});
    dialogs.press(vqAnswers::kOk);
    EXPECT_TRUE(done.events.empty()) << "only the box's close answer ends it";
    dialogs.press(vqAnswers::kCancel);
    EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>{{1001, 1}}));

    // The record is still being edited, so its publish goes to the edit path too. A result other
    // than 0 is a failure even though the HTTP request went through.
    homework.setReply(FakeHomeworkService::kEdit, vqtest::jsonReply(R"({"result":7,"msg":"Locked"})"));
    draft->publish(vqHomework::kPublishState);
    ASSERT_TRUE(waitForRequests(2));
    // The event is raised when the reply is handled, which can be later than the moment the server
    // counted the request.
    ASSERT_TRUE(harness.stepUntil([&] { return done.events.size() == 2; }));
    EXPECT_EQ(done.events.back(), (std::pair<int, int>{1000, 0}));
}

TEST_F(HomeworkServer, SubmitPostsTheStudentsAnswers) {
    vqHomework* record = vqHomework::create(vqHomework::kMultiMedia);
    record->retain();
    held.push_back(record);
    record->id = "9001";
    record->SetHandler(&done, event_selector(vqtest::RecordingHomeworkEvents::OnEvent), nullptr);
    auto* editor = vqtest::RecordingAnswerEditor::create();
    // The editor hands over its items as raw JSON text, which the record wraps into the
    // answer_body seen below.
    editor->items = R"([{"type":10,"text":"My house"}])";
    record->getFirstItem()->SetAnswerEditor(editor);

    // No student, no uid or no class: each is refused through the return value alone. The single
    // event expected after the good submit shows that these three raised none.
    EXPECT_FALSE(record->submit(nullptr));
    EXPECT_FALSE(record->submit(student(0, 601)));
    EXPECT_FALSE(record->submit(student(2001, 0)));
    {
        vqStudentInfo* pupil = student(2001, 601);
        // Keeps the student alive until the explicit release below, which lets the test decide
        // when it goes.
        pupil->retain();
        ASSERT_TRUE(record->submit(pupil));
        // The screen that gave the student may go before the reply.
        pupil->uid = 9;
        pupil->release();
    }
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(harness.stepUntil([&] { return !done.events.empty(); }));
    const vqtest::RecordedRequest request = server.requests().back();
    EXPECT_EQ(request.path, FakeHomeworkService::kSubmit);
    EXPECT_EQ(FakeHomeworkService::fieldNames(request), (std::vector<std::string>{"hwid", "classid", "uid", "answers"}));
    // Still 2001 although the student was changed to 9 right after the call: submit takes what it
    // needs before it returns.
    EXPECT_EQ(request.formValue("uid"), "2001");
    // The answer_body is a JSON text inside the JSON, so its quotes are escaped. A homework
    // without sub-homeworks gives its own id, 9001, as subid, and its first item has item_id 0.
    EXPECT_EQ(request.formValue("answers"),
              R"([{"subid":9001,"answer_items":[{"item_id":0,"answer_body":"{\"list\":[{\"type\":10,\"text\":\"My house\"}]}"}]}])");
    EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>{{1002, 1}}));

    homework.setReply(FakeHomeworkService::kSubmit, vqtest::jsonReply(R"({"result":3,"msg":"Closed"})"));
    // submit returns true because the answers were sent; that the service turned them down is
    // known only from the event and the message.
    ASSERT_TRUE(record->submit(student(2001, 601)));
    ASSERT_TRUE(harness.stepUntil([&] { return done.events.size() == 2; }));
    EXPECT_EQ(done.events.back(), (std::pair<int, int>{1002, 0}));
    EXPECT_EQ(dialogs.boxTexts().back(), "hw_answer_msg_fail");
}

// Both submits are accepted, return true and then end in failure through the handler, unlike a
// submit without a student, which returns false.
TEST_F(HomeworkServer, AnAnswerNotWrittenWholeOrAFlipClassWithoutAnswersSendsNothing) {
    vqHomework* record = vqHomework::create(vqHomework::kRecord);
    record->retain();
    held.push_back(record);
    record->SetHandler(&done, event_selector(vqtest::RecordingHomeworkEvents::OnEvent), nullptr);
    auto* editor = vqtest::RecordingAnswerEditor::create();
    // Not a complete JSON array, so no answer can be built from it.
    editor->items = "[broken";
    record->getFirstItem()->SetAnswerEditor(editor);
    ASSERT_TRUE(record->submit(student(2001, 601)));

    vqHomework* flip = vqHomework::create(vqHomework::kFlipClass);
    flip->retain();
    held.push_back(flip);
    flip->SetHandler(&done, event_selector(vqtest::RecordingHomeworkEvents::OnEvent), nullptr);
    // create returns the base type; the cast holds because kFlipClass makes this class. The item
    // added has no answer editor, so the flip class has nothing to hand in.
    static_cast<vqHomeworkFlipClass*>(flip)->addSubItem(vqFlipClassItem::create(vqFlipClassItem::kWeikeItem));
    ASSERT_TRUE(flip->submit(student(2001, 601)));
    harness.steps(3);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>{{1002, 0}, {1002, 0}}));
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"hw_answer_msg_fail", "hw_answer_msg_fail"}));
}

// Without a student the report uses the entry kept in the user's progress file: class, pupil and
// watched share, stored under the homework's id. The steps go from nothing to report, through a
// good and a failed report, to a share too small to send.
TEST_F(HomeworkServer, ReadingProgressIsReportedAndKeptForTheNextReportWithoutAStudent) {
    vqHomework* lesson = vqHomework::create(vqHomework::kWeike);
    lesson->retain();
    held.push_back(lesson);
    const std::string file = vqReadingProgressFile::PathForUser();
    ASSERT_FALSE(file.empty());
    lesson->reportReadingProgress(nullptr);
    // The id holds characters that mean something in a query, so the request below shows whether
    // it is escaped: "a&b=1" must arrive as a%26b%3D1.
    lesson->id = "a&b=1";
    lesson->reportReadingProgress(nullptr);
    harness.steps(2);
    EXPECT_TRUE(server.requests().empty()) << "no id, then nothing kept";
    // Asking for a report that cannot be made must not create the file either.
    EXPECT_FALSE(std::filesystem::exists(file));

    // The entry is class 601, pupil 2001 and a share of 12.345, which goes out with two decimals
    // as 12.34.
    ASSERT_TRUE(vqReadingProgressFile(file).Write("a&b=1", {601, 2001, 12.345}));
    lesson->reportReadingProgress(nullptr);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests().back().path, FakeHomeworkService::kReadingProgress);
    EXPECT_EQ(server.requests().back().query, "hwid=a%26b%3D1&classid=601&uid=2001&process=12.34");

    // From here on the service fails, so the entry written next must survive its own report.
    homework.setReply(FakeHomeworkService::kReadingProgress, vqtest::jsonReply("", 500));
    ASSERT_TRUE(vqReadingProgressFile(file).Write("a&b=1", {601, 2001, 7.5}));
    lesson->reportReadingProgress(nullptr);
    ASSERT_TRUE(server.waitForRequests(2));
    vqReadingProgressFile::Entry kept;
    ASSERT_TRUE(harness.stepUntil([&] {
        // 7.5 has an exact binary form, so comparing with == is sound as long as the file keeps
        // the value unrounded.
        return vqReadingProgressFile(file).Read("a&b=1", &kept) && kept.progress == 7.5;
    })) << "a failed report keeps what it sent";

    // With two decimals 0.004 becomes 0.00, which is not worth a request.
    ASSERT_TRUE(vqReadingProgressFile(file).Write("a&b=1", {601, 2001, 0.004}));
    lesson->reportReadingProgress(nullptr);
    harness.steps(2);
    EXPECT_EQ(server.requests().size(), 2u) << "a share without hundredths sends nothing";

    vqHomework* notice = vqHomework::create(vqHomework::kNotice);
    notice->id = "a&b=1";
    notice->reportReadingProgress(nullptr);
    harness.steps(2);
    EXPECT_EQ(server.requests().size(), 2u) << "only micro-lessons report";
}

// The object store and the session's keys are made from the same three values, so uploads are
// accepted until a test changes the secret.
constexpr const char* kStoreId = "hw-key";
constexpr const char* kStoreSecret = "hw-secret";
constexpr const char* kStoreToken = "hw-token";

// A teacher's picture goes to a loopback object store through the real upload cache and batch, behind the
// upload waiting box.
class HomeworkUploads : public HomeworkServer {
protected:
    void SetUp() override {
        // The base has to come first, since it starts the application whose background thread is
        // replaced below.
        ASSERT_NO_FATAL_FAILURE(HomeworkServer::SetUp());
        session.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        // The thread already running has to go before one with the test's upload cache can be
        // made.
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        std::string key;
        // Asks the reference where its picture belongs and lets the store resolve that place to
        // itself, so the upload ends up on the loopback store.
        uploads->SetTransport("", store.resolveList({CResourceRef(kPicture).GetStorageLocation(&key, 0)}));
        // The thread takes over the cache, and uploads is empty afterwards.
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads)));
    }
    void TearDown() override {
        // The records are released first, while the background thread they may still have uploads
        // on exists.
        HomeworkServer::TearDown();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // A notice showing the picture the teacher took: the content names its reference, whose copy waits in
    // the picture cache.
    vqHomework* noticeWithPicture() {
        // The file has to be in the cache before a publish looks for it.
        takePicture();
        vqHomework* record = notice();
        vqJson content;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(content.parse(R"({"list":[{"type":23,"image":"image:board.jpg","w":800,"h":600}]})"));
        record->getFirstItem()->SetContentJson(vqTopicObject::kQuestion, &content);
        return record;
    }
    // A grey JPEG picture in the picture cache under its reference, as the camera leaves one.
    void takePicture() {
        const std::string path = CResourceRef(kPicture).GetCachePath(0);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        cocos2d::image::Pixels pixels;
        pixels.width = 80;
        pixels.height = 60;
        // Four bytes for each pixel, 80 * 60 * 4 = 19200, all with the same value.
        pixels.rgba.assign(80 * 60 * 4, 0x60);
        std::vector<std::uint8_t> encoded;
        ASSERT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, encoded));
        // The encoded bytes are kept, so that a test can compare them with what the store
        // received.
        picture.assign(encoded.begin(), encoded.end());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before anyone reads it.
        std::ofstream(path, std::ios::binary) << picture;
    }
    // Looks under the same location that the reference gives for uploading; the result is empty if
    // nothing was stored there.
    std::optional<std::string> stored() {
        std::string key;
        const std::string bucket = CResourceRef(kPicture).GetStorageLocation(&key, 0);
        return store.object(bucket, key);
    }
    // Finds the message that a tap clears among the running scene's direct children and gives the
    // text of the first one. Without a scene, children or such a message the answer is an empty
    // string, which the tests read as no message shown.
    std::string touchMessage() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box->GetText();
        }
        return "";
    }

    static constexpr const char* kPicture = "image:board.jpg";
    std::string picture;
    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys session;
};

// The publish form goes only once the media are stored: it names the stored picture and no file of this
// computer. A failed or cancelled upload sends nothing and tells the caller the publish ended.
TEST_F(HomeworkUploads, APublishWithMediaPostsItsFormAfterTheUploads) {
    struct Case {
        const char* name;
        const char* secret;
        bool cancel;
        bool published;
        const char* message;
    };
    // The refused upload comes last, so that its message cannot be found by the cases that expect
    // none.
    const Case cases[] = {
        {"cancelled", kStoreSecret, true, false, ""},
        {"stored", kStoreSecret, false, true, ""},
        {"refused by the store", "spoiled", false, false, "Upload failed"},
    };
    size_t published = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        done.events.clear();
        // A secret that differs from the store's makes it refuse the upload; the right one is set
        // again for each case that needs it.
        session.setSecret(c.secret);
        vqHomework* record = noticeWithPicture();
        record->publish(vqHomework::kPublishState);
        ASSERT_FALSE(dialogs.boxes.empty());
        // The texts installed by the fixture have no entry for this key, so the box shows the key
        // behind an "@".
        EXPECT_EQ(dialogs.boxes.back().text, "@msg_uploadingrsc") << "the upload box shows first";
        if (c.cancel)
            dialogs.press(vqUploadWaitingBox::kCancelButton);
        ASSERT_TRUE(harness.stepUntil([&] { return !done.events.empty(); }));
        EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>{{1000, c.published ? 1 : 0}}));
        EXPECT_EQ(touchMessage(), c.message);
        published += c.published ? 1 : 0;
        // Counts the publish forms since the test began: 0 after the cancelled case, then 1, and
        // still 1 after the refused one.
        EXPECT_EQ(to(FakeHomeworkService::kPublish).size(), published);
    }
    EXPECT_EQ(stored(), std::optional<std::string>(picture));
    const std::string items = to(FakeHomeworkService::kPublish).back().formValue("jitem_array");
    EXPECT_NE(items.find("image:board.jpg"), std::string::npos) << items;
    // The path of the cached copy lies under the harness's home, so finding that root in the form
    // would mean a local path was sent.
    EXPECT_EQ(items.find(harness.home().root().string()), std::string::npos) << "no path of this computer";
}

// A submit whose answer files fail to upload tells the answering screen it ended and shows why.
TEST_F(HomeworkUploads, ASubmitWhoseFilesFailToUploadEndsWithFailure) {
    // The store will refuse the picture, so the submit gets as far as its upload and no further.
    session.setSecret("spoiled");
    vqHomework* record = vqHomework::create(vqHomework::kMultiMedia);
    record->retain();
    held.push_back(record);
    record->id = "9001";
    record->SetHandler(&done, event_selector(vqtest::RecordingHomeworkEvents::OnEvent), nullptr);
    takePicture();
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, -1);
    // The scene holds the list from here on, which keeps it alive while the harness steps.
    cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
    // A real editor is needed here, since the recording one gives only text and has no files to
    // upload.
    vqContentEditor* editor = vqContentEditor::create(list, 100, 20);
    {
        CLCContentOriginScope own(vqContentOrigin::Own);
        vqJson picture;
        ASSERT_TRUE(picture.parse(R"({"type":23,"image":"image:board.jpg","w":800,"h":600})"));
        editor->AddContent(&picture);
    }
    record->getFirstItem()->SetAnswerEditor(editor);
    // Accepted, because the upload fails only later; the handler then gets the failure.
    ASSERT_TRUE(record->submit(student(2001, 601)));
    ASSERT_TRUE(harness.stepUntil([&] { return !done.events.empty(); }));
    EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>{{1002, 0}}));
    EXPECT_EQ(touchMessage(), "Upload failed");
    EXPECT_TRUE(to(FakeHomeworkService::kSubmit).empty());
}

// The micro-lesson's watched share is read from the video of its preview even after the preview's list is
// gone.
TEST_F(HomeworkServer, TheWatchedShareOutlivesThePreviewsList) {
    vqHomework* lesson = vqHomework::create(vqHomework::kWeike);
    lesson->retain();
    held.push_back(lesson);
    lesson->id = "9002";
    vqJson content;
    ASSERT_TRUE(
        content.parse(R"({"list":[{"type":30,"rsc":"video:lesson.mp4","w":640,"h":360,"d":100000}]})"));
    lesson->getFirstItem()->SetContentJson(vqTopicObject::kQuestion, &content);
    {
        // The test's own reference decides when the list goes: the release below ends it before
        // the report is made.
        CLCListView* list = CLCListView::create();
        list->retain();
        list->InitList(1, 1, "page", {0, 0}, {1000, 1600});
        ASSERT_TRUE(lesson->buildPreview(list, 1, 1000));
        ASSERT_NE(lesson->GetProgressVideo(), nullptr);
        // Marks the seconds 0 to 24, that is 25 of them. The length of 100000 in "d" counts as 100
        // seconds, so the share is 25 / 100, reported as 25.00.
        for (int second = 0; second < 25; ++second)
            lesson->GetProgressVideo()->MarkWatched(static_cast<float>(second));
        list->release();
    }
    harness.step();
    // The class and the pupil come from the student given here, so no kept entry is needed, and
    // the share is read from the video.
    lesson->reportReadingProgress(student(2001, 601));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests().back().query, "hwid=9002&classid=601&uid=2001&process=25.00");
}

}  // namespace
