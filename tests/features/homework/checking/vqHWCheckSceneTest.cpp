/*
 * Feeds the check scene canned homework, flower and reminder replies and compares the rows it
 * builds, the requests it sends and the dialogs it raises. The fixture's info, queryGifts and
 * sendGifts hold those replies, so each is set before the step that makes the scene ask for it:
 * info and queryGifts before opening, sendGifts before the confirming press. Tests then read the
 * scene's row objects through RowsOf and Uids, and keep using the same rows after a reply has
 * marked pupils in them. Recorded calls and dialogs pile up during a test, so loops clear them or
 * count on from the round before.
 */
#include "tests/features/homework/checking/CheckSceneFixture.h"

#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/student/vqHWLayoutCache.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingComments.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/scene/vqLayoutVariant.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using hwcheck::Row;
using S = vqHWCheckScene;

// Adds nothing to the shared fixture; TEST_F takes the suite name of these tests from this class.
class CheckScene : public hwcheck::CheckSceneFixture {};

// Seven pupils, two of whom read (2002 late); 2003 and 2004 submitted.
std::string Status(const std::string& more = "") {
    // The argument lands inside the hwstu object and has to start with a comma. Text that a caller
    // appends to the result lands beside hwstu instead, as the correct and progress bands below
    // do.
    return R"(,"hwstu":{"stuArray":[2001,2002,2003,2004,2005,2006,2007],"readArray":[2002,2003,2004],)"
           R"("ReadNotSubmit":[2002],"submitArray":[2003,2004],"overduereadArray":[2002],)"
           R"("overduesubmitArray":[2004])" +
           more + "}";
}

TEST_F(CheckScene, WithoutClassIdOrHomeworkOrWithABadLinkNothingOpens) {
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(S::create(nullptr, hwcheck::kSchool, hwcheck::kMe), nullptr);
    // The row is good except for its class id, so the zero alone must be what refuses it. The bare
    // row below is the reverse: it has a class but no homework.
    vqHWItem* row = MakeClassRow(3, 40, 0, 0);
    row->classId = 0;
    EXPECT_EQ(S::create(row, hwcheck::kSchool, hwcheck::kMe), nullptr);
    vqHWItem* bare = vqHWItem::create(4, nullptr);
    bare->classId = hwcheck::kClass;
    EXPECT_EQ(S::create(bare, hwcheck::kSchool, hwcheck::kMe), nullptr);
    // The ids are empty, hold a space, hold a path step, or hold a separator that would add a
    // second classid to a query. Each must be refused before a scene exists.
    for (const char* id : {"", "a b", "../x", "1&classid=2"})
        EXPECT_EQ(S::createWithHomeworkId(id, 0, hwcheck::kClass, 0), nullptr) << id;
    // The id is good and the class is 0. The next line repeats the call with a class and succeeds,
    // so the refusal is down to the class.
    EXPECT_EQ(S::createWithHomeworkId("hw-7", 0, 0, 0), nullptr);
    EXPECT_NE(S::createWithHomeworkId("hw-7", 0, hwcheck::kClass, 0), nullptr);
}

TEST_F(CheckScene, RowsFollowTheHomeworksKind) {
    ASSERT_NO_FATAL_FAILURE(start());
    // A section of a flipped class with one item.
    auto Section = [](int type, const char* id) {
        // A section of type 5 is given a question of type 4; the other types take an item of type
        // 1.
        return R"({"item_type":)" + std::to_string(type) + R"(,"subhwid":")" + id +
               R"(","item_name":"Part )" + id + R"(","hwitem":[)" + Item(type == 5 ? 4 : 1, 70 + type) + "]}";
    };
    struct Case {
        const char* name;
        int hwType;
        std::string main;
        std::string items;
        std::string data;
        std::vector<Row> expected;
    };
    // Every band keeps its leading 9 row, even an empty one. In the online case 100 holds 2003 and
    // gives 9, 2 and 10 at 9; 80 is empty and gives a lone 9 at 11; 60 holds 2004 and gives the
    // three again at 13; 59 is empty and gives a lone 9 at 15.
    const std::string bands = R"(,"correct":{"100":[2003],"80":[],"60":[2004],"59":[]})";
    // The third number of a row never falls down the list, and rows that belong together share it.
    // In the flipped class s0 leaves no trace, and s1, s2 and s3 give the 15 rows whose second
    // numbers run 15, 14, 13. The whole list is compared, so a new, lost or moved row in the scene
    // means editing these tables.
    const Case cases[] = {
        {"pictures, read group with flowers",
         3,
         "",
         Item(1, 10),
         Status(),
         {{1, 7, 0},
          {4, 0, 2},
          {9, 1, 3},
          {10, 1, 3},
          {0, 0, 4},
          {9, 2, 5},
          {2, 2, 5},
          {10, 2, 5},
          {0, 0, 6},
          {17, 0, 2000},
          {1, 8, 2001},
          {12, 0, 2002},
          {16, 0, 9999}}},
        {"online questions submitted online, past the deadline, with comments",
         5,
         R"(,"tag_behf":10,"expire_time":1000)",
         Item(5, 10, 1, 2) + "," + Item(5, 11),
         Status() + bands,
         {{1, 7, 0},    {9, 1, 2},     {10, 1, 2},   {0, 0, 3},  {9, 3, 4},     {10, 3, 4},   {0, 0, 5},
          {9, 4, 6},    {2, 4, 6},     {10, 4, 6},   {1, 11, 7}, {11, 0, 7},    {1, 10, 8},   {9, 5, 9},
          {2, 5, 9},    {10, 5, 9},    {0, 0, 10},   {9, 5, 11}, {0, 0, 12},    {9, 5, 13},   {2, 5, 13},
          {10, 5, 13},  {0, 0, 14},    {9, 5, 15},   {0, 0, 16}, {17, 0, 2000}, {1, 8, 2001}, {12, 0, 2002},
          {1, 9, 3000}, {14, 0, 3001}, {16, 0, 9999}}},
        {"micro-lesson, progress bands",
         2,
         "",
         Item(1, 10),
         Status() + R"(,"progress":{"80":[2003],"60":[],"59":[2004]})",
         {{1, 7, 0},  {4, 0, 2},     {9, 1, 3},    {10, 1, 3},    {0, 0, 4},    {9, 2, 5},
          {2, 2, 5},  {10, 2, 5},    {0, 0, 6},    {1, 6, 7},     {9, 6, 8},    {2, 6, 8},
          {10, 6, 8}, {0, 0, 9},     {9, 6, 10},   {0, 0, 11},    {9, 6, 12},   {10, 6, 12},
          {0, 0, 13}, {17, 0, 2000}, {1, 8, 2001}, {12, 0, 2002}, {16, 0, 9999}}},
        {"flipped class: a first introduction skipped, a run of content, a micro-lesson, online questions",
         6,
         "",
         "",
         R"(,"filp_array":[)" + Section(500, "s0") + "," + Section(500, "s1") + "," + Section(2, "s2") + "," +
             Section(5, "s3") + "]" + Status(),
         {{1, 7, 0},      {4, 0, 2},     {9, 1, 3},     {10, 1, 3},     {0, 0, 4},
          {9, 2, 5},      {2, 2, 5},     {10, 2, 5},    {0, 0, 6},      {17, 0, 2000},
          {5, 0, 2001},   {6, 0, 2002},  {0, 0, 2003},  {17, 0, 2004},  {7, 0, 2005},
          {15, 15, 2006}, {0, 0, 2007},  {17, 0, 2008}, {7, 0, 2009},   {15, 14, 2010},
          {0, 0, 2011},   {17, 0, 2012}, {7, 0, 2013},  {15, 13, 2014}, {16, 0, 9999}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info = Info(c.hwType, c.main, c.items, c.data);
        vqHWCheckScene* check = Open(c.hwType);
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(Rows(check), c.expected);
        // The check is popped before the next case replaces info, so each round starts from the
        // same scene as the first.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// The check reads the homework of its row only: a reply about another homework builds nothing and says the
// homework could not be opened; one that names none is the row's.
TEST_F(CheckScene, AReplyNamingAnotherHomeworkBuildsNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        const char* name;
        std::string from;  // the reply's "hw_id" member
        std::string to;
        bool builds;
    };
    // The member includes its trailing comma, so replacing it with nothing still leaves valid
    // JSON.
    const std::string named = std::string(R"("hw_id":")") + hwcheck::kHomeworkId + R"(",)";
    const Case cases[] = {
        {"the row's homework", named, named, true},
        {"another homework", named, R"("hw_id":"hw-8",)", false},
        {"no homework named", named, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info = Info(3, "", Item(1, 10), Status());
        // Info has to write the member exactly as named spells it. Otherwise find gives npos, and
        // replace throws out_of_range.
        info.replace(info.find(c.from), c.from.size(), c.to);
        // Dialogs of an earlier case would end the wait below at once and spoil the comparison of
        // texts, so the record is emptied.
        dialogs.boxes.clear();
        cocos2d::CCScene* scene =
            vqHWCheckScene::scene(MakeClassRow(3, 40, 0, 0), hwcheck::kSchool, hwcheck::kMe);
        ASSERT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        vqHWCheckScene* check = Find(scene);
        ASSERT_NE(check, nullptr);
        // A refused reply never brings rows, so the wait ends on either rows or a dialog. Waiting
        // for rows alone would run out in the second case.
        ASSERT_TRUE(harness.stepUntil([&] { return !check->GetRows().empty() || !dialogs.boxes.empty(); }));
        harness.steps(2);
        EXPECT_EQ(check->GetHomework() != nullptr, c.builds);
        EXPECT_EQ(check->GetRows().empty(), !c.builds);
        EXPECT_EQ(dialogs.boxTexts(),
                  c.builds ? std::vector<std::string>{} : std::vector<std::string>{"@hw_msg_open_fail"});
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(CheckScene, StudentsFillSixSlotsAndOnlyLateReadersShowTheMark) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The lists are untidy on purpose: 2001 stands twice among the pupils, 2007 twice among the
    // readers, and -3 is no pupil. What should remain is 8 pupils, 2001 to 2008, of whom 7 have
    // read.
    info =
        Info(3, "", Item(1, 10),
             R"(,"read_top5":[2001,2002,2003,2004,2005,2006,2007],"hwstu":{"stuArray":[2001,2002,2003,2004,)"
             R"(2005,2006,2007,2008,2001,-3],"readArray":[2001,2002,2003,2004,2005,2006,2007,2007],)"
             R"("overduereadArray":[2002,2008]})");
    vqHWCheckScene* check = Open(3);
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(check->GetSlotsPerRow(), 6);
    const auto readers = RowsOf(check, S::kReaders, -1);
    // The strip of first readers is one row that carries all 7 uids; the six slots limit the pupil
    // rows only. The 7 readers below break into a row of 6 and a row of 1.
    ASSERT_EQ(readers.size(), 1u);
    EXPECT_EQ(Uids(readers[0]).size(), 7u);
    const auto read = RowsOf(check, S::kStudentRow, S::kReadGroup);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(Uids(read[0]), (std::vector<int>{2001, 2002, 2003, 2004, 2005, 2006}));
    EXPECT_EQ(Uids(read[1]), (std::vector<int>{2007}));
    EXPECT_EQ(Uids(read[0], S::kLate), (std::vector<int>{2002}));
    const auto notRead = RowsOf(check, S::kStudentRow, S::kNotReadGroup);
    ASSERT_EQ(notRead.size(), 1u);
    EXPECT_EQ(Uids(notRead[0]), (std::vector<int>{2008}));
    // 2008 is listed as a late reader but has not read, so the late mark must not show in this
    // group.
    EXPECT_TRUE(Uids(notRead[0], S::kLate).empty());
    const auto header = RowsOf(check, S::kGroupHeader, S::kNotReadGroup);
    ASSERT_EQ(header.size(), 1u);
    // 8 distinct pupils less 7 readers leave 1. 1 of 8 is 12.5, and the header carries 12.
    // Counting the repeated 2001 or the -3 would change both numbers.
    EXPECT_EQ(header[0]->count, 1);
    EXPECT_FLOAT_EQ(header[0]->percent, 12);  // 1 of 8, whole percent
}

TEST_F(CheckScene, CountsOfTheClassRowOnlyRise) {
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        int students, read, submitted;
        const char* status;
        int expectedRead, expectedSubmitted;
        bool changed;
    };
    // The reply's distinct valid ids are counted, held to the class size, and taken only if
    // higher. 5,6,6,7 counts 3 and lifts 1 to 3; three ids in a class of 2 give 2; two ids leave
    // 10 alone; -1, 0 and a string count as nobody, so 1 stays.
    const Case cases[] = {
        {40, 1, 0, R"("readArray":[5,6,6,7],"submitArray":[5])", 3, 1, true},
        {2, 1, 0, R"("readArray":[5,6,7],"submitArray":[5,6,7])", 2, 2, true},
        {40, 10, 4, R"("readArray":[5,6],"submitArray":[5])", 10, 4, false},
        {40, 1, 0, R"("readArray":[-1,0,"x"])", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The reply carries no stuArray, so the class size that caps the counts can come only from
        // the row given to Open.
        info = Info(3, "", Item(1, 10), std::string(R"(,"hwstu":{)") + c.status + "}");
        vqHWCheckScene* check = Open(3, c.students, c.read, c.submitted);
        ASSERT_NE(check, nullptr);
        // The default of -1 keeps a missing count from passing as the 0 that some cases expect.
        EXPECT_EQ(ClassEntry()->getInt("cnt_read", -1), c.expectedRead);
        EXPECT_EQ(ClassEntry()->getInt("cnt_submit", -1), c.expectedSubmitted);
        // The flag must stay false when neither count rose, so a reply with lower numbers does not
        // pass for an update.
        EXPECT_EQ(classRow->changed, c.changed);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(CheckScene, RewardingTheReadGroupMarksAllButTheFailedAndTheReadersStrip) {
    ASSERT_NO_FATAL_FAILURE(start());
    info = Info(
        3, "", Item(1, 10),
        R"(,"read_top5":[2002,2003],"hwstu":{"stuArray":[2001,2002,2003,2004],"readArray":[2002,2003,2004]})");
    vqHWCheckScene* check = Open(3, 4, 1, 0);
    // The row starts with 1 read while the reply names 3 readers; the last lines of the test rely
    // on that gap.
    ASSERT_NE(check, nullptr);
    // Nobody had a flower: the query's empty answer marks nobody.
    ASSERT_TRUE(waitFor(S::kGiftPath, 1));
    const auto queries = Calls("query_stu_gifts");
    ASSERT_EQ(queries.size(), 1u);
    // The query asks about the three readers only. 2001 is in the class but has not read, and must
    // not be in the list.
    EXPECT_NE(queries[0].find(R"("stuIds":"2002,2003,2004")"), std::string::npos) << queries[0];
    EXPECT_NE(queries[0].find(R"("reasonid":1)"), std::string::npos);
    // The request is seen before its answer has been handled, so a few more frames pass before the
    // marks are checked.
    harness.steps(3);
    const auto read = RowsOf(check, S::kStudentRow, S::kReadGroup);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(Uids(read[0], S::kRewarded).empty());

    // A success may still name pupils who got nothing: v2 lists 2004 as failed. The reply is set
    // here, before the confirming press sends the request.
    sendGifts = R"({"c":200,"msg":"2004 has left the class","v":{"v1":true,"v2":[2004]}})";
    const auto bars = RowsOf(check, S::kRewardBar, S::kReadGroup);
    ASSERT_EQ(bars.size(), 1u);
    check->OnRedFlowerClicked(bars[0]);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@hw_txt_redflower_group_confirm");
    dialogs.press(vqAnswers::kOk);
    // The request leaves only after the dialog has been confirmed, and it names the whole group,
    // since nobody in it is marked yet.
    ASSERT_TRUE(harness.stepUntil([&] { return Calls("send_gifts").size() == 1; }));
    const std::string send = Calls("send_gifts")[0];
    EXPECT_NE(send.find(R"("v2":[2002,2003,2004])"), std::string::npos) << send;
    EXPECT_NE(send.find(R"("reason":"\"Sums\"for reading")"), std::string::npos) << send;
    EXPECT_NE(send.find(R"("subkey":"vqshell://hwnotice?id=hw-7")"), std::string::npos) << send;
    EXPECT_NE(send.find(R"("src_user":1001)"), std::string::npos) << send;
    ASSERT_TRUE(settle());
    // Of the 3 asked for, 2004 failed, so 2002 and 2003 are marked. They also stand in the strip
    // of first readers, a separate row that has to be marked along with the group.
    EXPECT_EQ(Uids(read[0], S::kRewarded), (std::vector<int>{2002, 2003}));
    EXPECT_EQ(Uids(RowsOf(check, S::kReaders, -1)[0], S::kRewarded), (std::vector<int>{2002, 2003}));
    EXPECT_EQ(dialogs.boxes.back().text, "2004 has left the class");

    // Back at the teacher's list: the row shows the counts the reply corrected.
    EXPECT_EQ(ClassEntry()->getInt("cnt_read", 0), 3);
    EXPECT_TRUE(classRow->changed);
}

TEST_F(CheckScene, FlowerRepliesThatFailOrOfferNothingMarkNobody) {
    ASSERT_NO_FATAL_FAILURE(start());
    info = Info(3, "", Item(1, 10), R"(,"hwstu":{"stuArray":[2001,2002],"readArray":[2001,2002]})");
    // Four replies in order: an error code, a refusal in v1, a v that is a list and not an object,
    // and a success whose failed list is a string. The first three must mark nobody; the fourth
    // counts as a full success.
    const char* replies[] = {R"({"c":500,"msg":"down","v":{"v2":[]}})",
                             R"({"c":200,"v":{"v1":false,"v2":[]}})", R"({"c":200,"v":[1,2]})",
                             R"({"c":200,"v":{"v1":true,"v2":"x"},"msg":""})"};
    vqHWCheckScene* check = Open(3, 2, 0, 0);
    ASSERT_NE(check, nullptr);
    const auto read = RowsOf(check, S::kStudentRow, S::kReadGroup);
    const auto bar = RowsOf(check, S::kRewardBar, S::kReadGroup);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(bar.size(), 1u);
    // The bound leaves out the last reply, which is handled after the loop. Since nobody gets
    // marked in here, the same bar can be pressed again each round.
    for (size_t i = 0; i + 1 < std::size(replies); ++i) {
        SCOPED_TRACE(replies[i]);
        sendGifts = replies[i];
        check->OnRedFlowerClicked(bar[0]);
        dialogs.press(vqAnswers::kOk);
        // Calls are never cleared, so round i waits for i + 1 of them in total.
        ASSERT_TRUE(harness.stepUntil([&] { return Calls("send_gifts").size() == i + 1; }));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(Uids(read[0], S::kRewarded).empty());
    }
    // A success whose failed list is no list marks everyone; a second press finds nobody left.
    sendGifts = replies[3];
    check->OnRedFlowerClicked(bar[0]);
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return Calls("send_gifts").size() == 4; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(Uids(read[0], S::kRewarded), (std::vector<int>{2001, 2002}));
    check->OnRedFlowerClicked(bar[0]);
    EXPECT_EQ(dialogs.boxes.back().text, "@hw_txt_redflower_alarm");
    // Some frames pass before the count is read again, so that a request sent by mistake would
    // have time to show up. The total stays at 4.
    harness.steps(2);
    EXPECT_EQ(Calls("send_gifts").size(), 4u);
}

TEST_F(CheckScene, AGiftQueryMarksOnlyThoseItListsAsRewarded) {
    ASSERT_NO_FATAL_FAILURE(start());
    // 2001 has a true result, 2002 a false one, and 2003 comes as a string id with no result. Only
    // the first may be marked. The answer is set before Open because opening the scene sends the
    // query.
    queryGifts =
        R"({"c":200,"v":[{"stuid":2001,"result":true},{"stuid":2002,"result":false},{"stuid":"2003"}]})";
    info = Info(3, "", Item(1, 10), R"(,"hwstu":{"stuArray":[2001,2002,2003],"readArray":[2001,2002,2003]})");
    vqHWCheckScene* check = Open(3, 3, 0, 0);
    ASSERT_NE(check, nullptr);
    const auto read = RowsOf(check, S::kStudentRow, S::kReadGroup);
    ASSERT_EQ(read.size(), 1u);
    // Waiting for the first mark and then comparing the whole list also catches a pupil marked
    // wrongly by the same answer.
    ASSERT_TRUE(harness.stepUntil([&] { return !Uids(read[0], S::kRewarded).empty(); }));
    EXPECT_EQ(Uids(read[0], S::kRewarded), (std::vector<int>{2001}));
}

TEST_F(CheckScene, TheSmsReminderPostsTheClassAndHomeworkAsJson) {
    ASSERT_NO_FATAL_FAILURE(start());
    info = Info(3, "", Item(1, 10), Status());
    vqHWCheckScene* check = Open(3);
    ASSERT_NE(check, nullptr);
    check->OnSmsRemindClicked();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@hw_txt_remind_confirm");
    dialogs.press(vqAnswers::kCancel);
    harness.steps(2);
    // Cancelling must send nothing. Checking this before the second press also means that the
    // single request awaited below belongs to the confirmed one.
    EXPECT_TRUE(requestsTo(S::kSmsPath).empty());
    check->OnSmsRemindClicked();
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitFor(S::kSmsPath, 1));
    vqJson body;
    ASSERT_TRUE(body.parse(requestsTo(S::kSmsPath)[0].body.c_str()));
    // Both reads default to a value that cannot match, so a missing member fails just as a wrong
    // one does.
    EXPECT_EQ(body.getInt("classid", 0), hwcheck::kClass);
    EXPECT_EQ(std::string(body.getString("hw_id", "")), "hw-7");
    // The dialog that reports the sending comes after the request has been answered, hence the
    // wait before the last box is read.
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs.boxes.back().text, "@hw_txt_sms_send");
}

// The comment block comes only with the homework's comment option and app 1146's comment configuration; it
// is keyed by homework and class, takes the configured lengths and stands below the list, which shrinks by
// its bar.
TEST_F(CheckScene, TheCommentBlockFollowsTheOptionAndTheConfiguration) {
    vqtest::RecordingComments comments;
    // Declared after the recorder and therefore destroyed before it, so the registration does not
    // outlive the object it points to.
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    ASSERT_NO_FATAL_FAILURE(start());
    struct Case {
        const char* name;
        int tagBehf;
        bool configured;
        bool block;
    } cases[] = {
        {"option and configuration", 2, true, true},
        {"option without configuration", 2, false, false},
        {"configuration without option", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comments.blocks.clear();
        // The session outlives a case, so the configuration is dropped each time; otherwise the
        // second case would still see the first one's.
        session.commentConfig.reset();
        if (c.configured) {
            session.commentConfig = std::make_unique<vqJson>();
            ASSERT_TRUE(session.commentConfig->parse(
                R"({"config":{"v1":5,"v2":300},"method":[{"method":"GetComments","url":"http://c/x"}]})"));
        }
        info = Info(3, R"(,"tag_behf":)" + std::to_string(c.tagBehf), Item(1, 10), Status());
        vqHWCheckScene* check = Open(3);
        ASSERT_NE(check, nullptr);
        // The scene asks for the block while it opens, so the count is final once Open returns.
        // The two cases that lack one condition must not ask at all.
        ASSERT_EQ(comments.blocks.size(), c.block ? 1u : 0u);
        if (c.block) {
            const vqCommentBlockSettings& block = comments.blocks[0];
            EXPECT_EQ(block.appId, 1146);
            // The key joins the homework id and the class id with an underscore, so two classes
            // given the same homework do not share comments. The lengths below come from v1 (5)
            // and v2 (300), and the one configured method gives one action.
            EXPECT_EQ(block.contentId, "hw-7_601");
            EXPECT_EQ(block.featureMask, 4);
            EXPECT_EQ(block.layoutType, 2);
            EXPECT_EQ(block.minLength, 5);
            EXPECT_EQ(block.maxLength, 300);
            EXPECT_EQ(block.actions.size(), 1u);
            EXPECT_EQ(block.authorId, hwcheck::kMe);
            EXPECT_GE(check->GetList()->getPositionY(), vqtest::RecordingComments::kBarHeight)
                << "the list stands above the comment bar";
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(CheckScene, FoldingAHeaderHidesItsBarAndStudents) {
    ASSERT_NO_FATAL_FAILURE(start());
    info = Info(3, "", Item(1, 10), Status());
    vqHWCheckScene* check = Open(3);
    ASSERT_NE(check, nullptr);
    // The header starts unfolded. The tap goes straight to the handler, so no cell has to be on
    // screen.
    vqHWCheckItem* header = RowsOf(check, S::kGroupHeader, S::kReadGroup)[0];
    EXPECT_FALSE(header->flag3);
    check->OnGroupFoldTapped(header);
    EXPECT_TRUE(header->flag3);
    for (vqHWCheckItem* row : check->GetRows()) {
        // Rows of one group share the header's order, and that is how the bar and the pupils are
        // found. Folding removes no row from the list; it sets flag3 on them, so unfolding has
        // nothing to rebuild.
        if (row->order == header->order && row->group > 0) {
            EXPECT_TRUE(row->flag3) << row->kind;
        }
    }
}

TEST_F(CheckScene, ALayoutWithoutATemplateOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The shipped layout is read from the source tree named by VQ_SOURCE_DIR, or from the working
    // directory if that is unset.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/res/" + S::kLayout);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string stripped = text;
    const size_t at = stripped.find("\"Panel_119\"");
    // This also catches a layout that could not be read, since its text would be empty and hold no
    // such name.
    ASSERT_NE(at, std::string::npos);
    // The name and its quotes make 11 characters, and so does the replacement. The file stays
    // valid and differs in one widget's name, so the scene's lookup of that template is all that
    // fails.
    stripped.replace(at, 11, "\"Panel_11x\"");
    const std::string path = harness.home().writeFile("zy_xiangqing.json", stripped).string();
    // A reference to the cache slot itself, so assigning to it swaps the layout that the scene
    // will use. The shipped widget is kept aside to be put back.
    cocos2d::ui::Widget*& cached = GetCachedLayoutWidget(kHWDetailLayout);
    cocos2d::ui::Widget* shipped = cached;
    cached = LoadLayoutWidget(path.c_str());
    ASSERT_NE(cached, nullptr);
    // EXPECT and not ASSERT, so a failure here still goes on to the line that restores the cache;
    // other users of the slot would otherwise get the altered layout.
    EXPECT_EQ(S::create(MakeClassRow(3, 40, 0, 0), hwcheck::kSchool, hwcheck::kMe), nullptr);
    cached = shipped;
}

}  // namespace
