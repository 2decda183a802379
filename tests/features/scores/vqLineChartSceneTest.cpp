/*
 * Checks the rank trend chart: the request built from the filter, the points drawn from the reply,
 * the copying of late lists, and the handling of overtaken replies. The fixture's server ignores
 * the method and hands out queued replies in order of arrival, so a test fills the queue before it
 * opens the screen or changes the filter. The source target and its filter belong to the fixture
 * and are passed in by pointer, which lets a test change the source while the screen is running.
 */
#include "features/scores/stats/vqLineChartScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "features/scores/vqSelector.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/vqChart.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

using cocos2d::CCDirector;

namespace {

constexpr const char* kPath = "/score/score.ashx";

// Builds a reply with the given number of identical rankings and exam ids from 1 up; 0 gives an
// empty list. Tests tell replies apart by their length alone.
std::string Records(int count) {
    std::string records;
    for (int i = 0; i < count; ++i)
        records +=
            std::string(i ? "," : "") + R"({"exam_id":)" + std::to_string(i + 1) +
            R"(,"class_ranking":1,"class_students_count":40,"grade_ranking":10,"grade_students_count":40,)"
            R"("publish_order":1})";
    return R"({"c":200,"msg":"","v":{"record":[)" + records + "]}}";
}

class RankTrend : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::pupil(2001, "Ada").inClass(601, 501)));
        server.on("POST", kPath, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            // With nothing queued the reply is a valid one without records, so a test that does
            // not care about the chart can leave the queue empty.
            vqtest::CannedReply reply = vqtest::jsonReply(replies.empty() ? Records(0) : replies.front());
            if (!replies.empty())
                replies.erase(replies.begin());
            // Applies to this one reply and is then reset, so the request after it is answered at
            // once and can overtake it.
            reply.holdUntilReleased = holdNext;
            holdNext = false;
            return reply;
        });
        source.studentId = 2001;
        source.classId = 601;
        // February 30 is no real day, but it has the form of a date. The test expects it to be
        // sent unchanged, so it must not be corrected or dropped on the way.
        filter.parse(R"({"pid":"uid#2001","date":4,"begin":"2023-02-30","end":"2023-07-31"})");
        // The target merely points at the filter, which is declared before it and so is destroyed
        // after it.
        source.filter = &filter;
    }
    vqLineChartScene* open() {
        vqLineChartScene* screen = vqLineChartScene::create(&source);
        EXPECT_NE(screen, nullptr);
        if (screen) {
            CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
            harness.steps(2, 0);
        }
        return screen;
    }
    // Returns a copy of the parameters of the request at that position. The index is not checked,
    // so wait for the request before asking.
    std::unique_ptr<vqJson> params(size_t index) {
        vqJson call;
        call.parse(vq_url_decode(server.requestsTo(kPath)[index].formValue("args")).c_str());
        vqJson* found = call.getObject("v", false);
        return std::unique_ptr<vqJson>(found ? found->clone() : new vqJson());
    }
    // Waits for the record count and also for the waiting sign to go. The array is null until
    // records exist, so that is tested first.
    bool drawn(vqLineChartScene* screen, size_t records) {
        return harness.stepUntil([&] {
            std::vector<vqJsonNode*>* found = screen->records()->getArray("records");
            return found && found->size() == records && !dialogs.waitingShown;
        });
    }

    // Guards the queue and the hold flag while the handler takes a reply from them.
    std::mutex mutex;
    std::vector<std::string> replies;
    bool holdNext = false;
    vqJson filter;
    vqScoreQueryTarget source;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

}  // namespace

// The filter's dates go as written when they read as a date; no subjects and kinds are sent when none are
// chosen; one record of rank 1 is one point at the top over the x range 0 to 1.
TEST_F(RankTrend, AsksWithTheFilterAndDrawsOnePoint) {
    replies = {Records(1)};
    vqLineChartScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(drawn(screen, 1));
    std::unique_ptr<vqJson> sent = params(0);
    EXPECT_EQ(sent->getInt("student_id", 0), 2001);
    EXPECT_STREQ(sent->getString("date_begin", ""), "2023-02-30");
    // Looks for the key itself, because an empty list under "subject_id" would not be the same as
    // leaving it out.
    EXPECT_FALSE(sent->findNode("subject_id", false));
    EXPECT_FALSE(sent->findNode("exam_type_id", false));
    ASSERT_EQ(screen->trend().classPoints.size(), 1u);
    EXPECT_FLOAT_EQ(screen->trend().classPoints[0].x, 0.0f);
    // Rank 1 of 40 is the best possible place and maps to 1.0, the top of the chart.
    EXPECT_FLOAT_EQ(screen->trend().classPoints[0].y, 1.0f);
}

// The lists of the source target are copied once they arrive, and the per-frame check stops.
TEST_F(RankTrend, TheListsAreCopiedOnceTheyArrive) {
    vqLineChartScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Several frames pass without lists, to show that the check goes on and does not give up after
    // the first look.
    harness.steps(3);
    EXPECT_TRUE(screen->IsSyncingLists());
    EXPECT_EQ(screen->target()->subjectList, nullptr);
    vqJson subjects;
    subjects.parse(R"({"record":[{"subject_id":2,"subject_name":"Maths"}]})");
    vqJson kinds;
    kinds.parse(R"({"record":[{"exam_type_id":1,"exam_type_name":"Final"}]})");
    // The lists are set on the source, not on the screen's own target, so they can reach the
    // screen only through its per-frame check.
    source.subjectList = &subjects;
    source.examTypeList = &kinds;
    harness.steps(2);
    EXPECT_FALSE(screen->IsSyncingLists());
    ASSERT_NE(screen->target()->subjectList, nullptr);
    // A different address proves a copy, so the screen does not depend on how long the source
    // keeps its lists.
    EXPECT_NE(screen->target()->subjectList, &subjects);
    // Both lists are locals that end with this test, while the source lives on in the fixture, so
    // its pointers are cleared first.
    source.subjectList = nullptr;
    source.examTypeList = nullptr;
}

// After two quick filter changes the late reply of the earlier one is not drawn under the current filter.
TEST_F(RankTrend, ALateReplyOfAnEarlierFilterIsNotDrawn) {
    // Three different lengths, so the record count shows which of the replies was drawn.
    replies = {Records(1), Records(5), Records(3)};
    vqLineChartScene* screen = open();
    ASSERT_TRUE(drawn(screen, 1));
    holdNext = true;
    screen->filterBar()->event.Fire(vqSelector::kFilterChanged, nullptr, nullptr);
    // The second request must have reached the server before the next change, so that it is the
    // one that takes the five records and the hold.
    ASSERT_TRUE(server.waitForRequests(2));
    screen->filterBar()->event.Fire(vqSelector::kFilterChanged, nullptr, nullptr);
    // The third request is answered while the second is still held, which puts the replies in the
    // wrong order.
    ASSERT_TRUE(drawn(screen, 3));
    server.release();
    harness.steps(20);
    // Had the late reply been used, there would be 5 records here; the points are checked too,
    // since they are derived from the records.
    EXPECT_EQ(screen->records()->getArray("records")->size(), 3u);
    EXPECT_EQ(screen->trend().classPoints.size(), 3u);
}
