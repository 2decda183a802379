/*
 * Checks the record of watching one lesson: where playback resumes, what leaving stores in the
 * course and how many views it sends. A watch is bound to a course and a lesson index and
 * remembers the fifths it has reported, so a new opening needs a new object. Progress lives in the
 * course, which the cases of a test share.
 */
#include "features/mooc/player/vqMoocLessonWatch.h"
#include "features/mooc/records/CMoocInfo.h"

#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MoocLessonStart, ResumesAtTheStoredShareOfTheDuration) {
    struct Case {
        // A finished lesson, 100, and an unknown duration, 0, both start at 0; otherwise 37% of
        // 300 is 111. In the last case 99 * 2000000000 does not fit 32 bits, so the product has to
        // be formed in a wider type.
        int progress, duration, start;
    } cases[] = {{37, 300, 111}, {100, 300, 0}, {0, 300, 0}, {50, 0, 0}, {99, 2000000000, 1980000000}};
    for (const Case& c : cases)
        EXPECT_EQ(vqMoocLessonWatch::StartPosition(c.progress, c.duration), c.start)
            << c.progress << "% of " << c.duration;
}

class MoocLessonWatch : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001)));
        server.on("POST", "/appframework/play/progress", vqtest::jsonReply(R"({"result":0})"));
        server.on("GET", "/appframework/view", vqtest::jsonReply(R"({"result":0})"));
        course.reset(CMoocInfo::create());
        course->id = 7;
        // Three lessons make the indexes 0 to 2 valid; the tests use 0 and 1.
        course->cnt = 3;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CMoocInfo> course;
};

TEST_F(MoocLessonWatch, LeavingStoresTheFurthestPointReached) {
    vqMoocLessonWatch watch(course.get(), 1);
    struct Step {
        // 150 of 200 is 75%. Going back to 100, or 50%, keeps the 75, and 260 would be 130% but is
        // held at 100.
        int position, duration;
        int stored;
    } steps[] = {{150, 200, 75}, {100, 200, 75}, {260, 200, 100}};
    for (const Step& step : steps) {
        watch.Leave(step.position, step.duration, 0);
        EXPECT_EQ(course->GetLessonProgress(1), step.stored) << step.position << " of " << step.duration;
    }
    EXPECT_EQ(watch.StartPosition(200), 0) << "a finished lesson starts again at the beginning";
}

TEST_F(MoocLessonWatch, EachFullFifthWatchedIsOneViewOncePerOpening) {
    struct Case {
        // The watched value is a percentage, independent of the duration of 200: 59 holds two full
        // fifths of 20, and 19 none. Leaving twice at 59 adds nothing the second time, while 40
        // and then 100 send two views and three more.
        std::vector<int> watchedOnEachExit;
        size_t views;
    } cases[] = {{{59}, 2}, {{100}, 5}, {{19}, 0}, {{59, 59}, 2}, {{40, 100}, 5}};
    // The server's log runs on over all cases, so the expected number is a running total.
    size_t sent = 0;
    for (const Case& c : cases) {
        vqMoocLessonWatch watch(course.get(), 0);
        for (int watched : c.watchedOnEachExit)
            watch.Leave(10, 200, watched);
        sent += c.views;
        ASSERT_TRUE(
            harness.stepUntil([&] { return server.requestsTo("/appframework/view").size() >= sent; }));
        // The wait above ends as soon as enough views came; these steps give a surplus one the
        // time to show up.
        harness.steps(5);
        EXPECT_EQ(server.requestsTo("/appframework/view").size(), sent)
            << "watched " << c.watchedOnEachExit.back();
    }
}

TEST_F(MoocLessonWatch, ADurationOfZeroStoresAndSendsNothing) {
    vqMoocLessonWatch watch(course.get(), 0);
    // A watched share of 100 would send five views with a real duration, so it is the zero that
    // stops both storing and sending.
    watch.Leave(50, 0, 100);
    harness.steps(10);
    EXPECT_TRUE(course->lessonProgress.empty());
    EXPECT_EQ(watch.ReportedFifths(), 0);
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
