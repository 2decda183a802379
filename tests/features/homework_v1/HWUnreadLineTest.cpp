/*
 * Tests the line that tells how many pupils have not read a homework, at three levels: the rule
 * for showing it, the reading of the statistics reply, and taps on it in an opened homework. The
 * rule is checked against a fixed time, while the opened homeworks are dated back from vq_now. In
 * the tap tests the line starts with a count from the record; a tap asks the server and puts names
 * in its place, and the next tap brings the count back without a request.
 */
#include "features/homework_v1/pupils/HWUnreadLine.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/records/CRHWInfo.h"
#include "features/homework_v1/views/CHomeWorkStuShow.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Times are in seconds, so a day is 86400.
constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kNow = 1800000000;
constexpr const char* kStats = "/hw2/list_view_hw_stu_stat.ashx";

const char* const kDetail =
    R"({"result":0,"hw_class_array":[{"class_id":7,"cnt_stu":5}],"item_array":[)"
    R"({"item_id":11,"item_type":1,"priority":1,"item_context":"{\"list\":[{\"type\":1,\"text\":\"Read\"}]}"}]})";

// No reference is taken here; a caller that steps the harness has to retain the record, as open
// does.
CRHWInfo* Record(int64_t start, int pupils, int readers) {
    CRHWInfo* record = CRHWInfo::create();
    record->hw_id = "H 7";
    record->class_id = 7;
    record->stu_id = 40;
    record->start_time = start;
    record->cnt_stu = pupils;
    record->cnt_stu_read = readers;
    return record;
}

TEST(HWUnreadLineShown, OnlyWhileSomebodyHasNotReadANewHomework) {
    // With five pupils in each case, the first two starts lie on either side of a week. A start
    // still to come counts as new, and five readers of five leave nobody to show.
    struct Case {
        const char* name;
        int64_t start;
        int readers;
        bool shown;
    } cases[] = {
        {"started six days ago", kNow - 6 * kDay, 3, true},
        {"started eight days ago", kNow - 8 * kDay, 3, false},
        {"starts tomorrow", kNow + kDay, 3, true},
        {"everybody has read it", kNow - kDay, 5, false},
    };
    for (const Case& c : cases) {
        CRHWInfo* record = Record(c.start, 5, c.readers);
        EXPECT_EQ(HWUnreadLine::IsShown(*record, kNow), c.shown) << c.name;
    }
}

TEST(HWUnreadLineShown, UnreadPupilsAreThoseWithoutAReadTimeEachOnce) {
    vqJson reply;
    ASSERT_TRUE(reply.parse(R"({"stu_stat_array":[{"user_id":41,"time_read":0},{"user_id":42,"time_read":100},)"
                            R"({"user_id":0,"time_read":0},{"user_id":43},7,{"user_id":41,"time_read":0},)"
                            R"({"user_id":44,"time_read":"never"},{"user_id":45,"time_read":0}]})"));
    // 41 is listed twice and kept once, 43 has no read time at all and 45 has 0. Left out are 42,
    // who has read it, the id 0, the bare number 7, and 44, whose read time is text.
    EXPECT_EQ(HWUnreadLine::UnreadPupils(&reply), (std::vector<int>{41, 43, 45}));
    // A value that was never parsed holds no array and gives an empty list.
    vqJson none;
    EXPECT_TRUE(HWUnreadLine::UnreadPupils(&none).empty());
}

// A parent of the class opens a homework that three of five pupils have read.
class HWUnreadLineFlow : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/hw2/open_hw.ashx", vqtest::jsonReply(R"({"result":0})"));
        SetGlobalParam("ForceUpdate", &forceUpdate);
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::parent(9)));
        session.addFriend(40, 201);
        runScene();
        names.names[40] = "Ann";
    }
    void TearDown() override {
        RemoveGlobalParam("ForceUpdate");
        // The record is still null if a test ends before open, which the macro allows for.
        CC_SAFE_RELEASE(record);
    }
    CHomeWorkStuShow* open(int64_t start) {
        record = Record(start, 5, 3);
        // The reference keeps the record alive over the frames stepped below, since an autorelease
        // pool is emptied between frames.
        record->retain();
        record->time_read = 10;
        vqJson detail;
        EXPECT_TRUE(detail.parse(kDetail));
        EXPECT_TRUE(record->ParseDetail(&detail, false));
        SetGlobalParam("HomeWorkInfo", record);
        cocos2d::CCScene* scene = CHomeWorkStuShow::scene();
        RemoveGlobalParam("HomeWorkInfo");
        if (scene == nullptr)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(3);
        return static_cast<CHomeWorkStuShow*>(scene->getChildren()->objectAtIndex(0));
    }
    // Finds the line by its widget type alone and gives null if the view has none, which is what
    // the test of an old homework expects.
    static CLCClickText* Line(CHomeWorkStuShow* view) {
        for (int i = 0; i < view->listView->GetCellCount(); ++i)
            if (auto* line = dynamic_cast<CLCClickText*>(view->listView->GetNodeAt(i)))
                return line;
        return nullptr;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    bool forceUpdate = false;
    CRHWInfo* record = nullptr;
};

TEST_F(HWUnreadLineFlow, ATapUnfoldsTheNamesOfWhoHasNotReadAndASecondFoldsThem) {
    // Two of these four end up in the line: the id 0 is nobody and 41 has read it. Only 40 has a
    // name in the fixture, so 46 shows as a number.
    server.on("GET", kStats,
              vqtest::jsonReply(R"({"result":0,"stu_stat_array":[{"user_id":40,"time_read":0},)"
                                R"({"user_id":0,"time_read":0},{"user_id":46,"time_read":0},{"user_id":41,"time_read":5}]})"));
    CHomeWorkStuShow* view = open(vq_now() - kDay);
    ASSERT_NE(view, nullptr);
    CLCClickText* line = Line(view);
    ASSERT_NE(line, nullptr);
    const std::string count = line->text;
    // The record gives the count: five pupils less three readers.
    EXPECT_EQ(count, "2 not read");
    line->event.Fire(2001, line, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return line->text != count; }));
    EXPECT_EQ(line->text, "Ann, 46") << "a name the client lacks shows the id";
    const vqtest::RecordedRequest asked = server.requestsTo(kStats).back();
    EXPECT_EQ(asked.queryValue("hw_id"), "H 7");
    EXPECT_EQ(asked.queryValue("class_id"), "7");
    line->event.Fire(2001, line, nullptr);
    // Folding brings no reply to wait for, so a few steps pass before the request count is
    // checked.
    harness.steps(5);
    EXPECT_EQ(line->text, count);
    EXPECT_EQ(server.requestsTo(kStats).size(), 1u) << "folding asks nothing";
}

TEST_F(HWUnreadLineFlow, OnlyUnknownPupilsLeaveTheLineFolded) {
    server.on("GET", kStats, vqtest::jsonReply(R"({"result":0,"stu_stat_array":[{"user_id":0,"time_read":0}]})"));
    CHomeWorkStuShow* view = open(vq_now() - kDay);
    ASSERT_NE(view, nullptr);
    CLCClickText* line = Line(view);
    ASSERT_NE(line, nullptr);
    const std::string count = line->text;
    line->event.Fire(2001, line, nullptr);
    // The text does not change in this case, so the end of the waiting box has to mark the end of
    // the request.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    harness.steps(5);
    EXPECT_EQ(line->text, count);
    line->event.Fire(2001, line, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kStats).size() == 2; })) << "still folded: asks again";
}

TEST_F(HWUnreadLineFlow, AWeekOldHomeworkShowsNoLine) {
    // Two of five pupils are still unread, as in the tests above, so only the eight days keep the
    // line away.
    CHomeWorkStuShow* view = open(vq_now() - 8 * kDay);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Line(view), nullptr);
}

}  // namespace
