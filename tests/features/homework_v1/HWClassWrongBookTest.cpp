/*
 * Opens the class's list of wrong answers against a fake server and checks which class and user it
 * asks for, how it orders the pupils and how their chart bars are worked out. A test signs in
 * first, since that creates the scene, and then calls show, which builds the view, adds it to the
 * scene and steps until loading has ended. What the server answers is the fixture's reply string,
 * read when the request arrives, so a test may replace it before show.
 */
#include "features/homework_v1/wrongbook/CHWClsUserWrongListView.h"
#include "features/homework_v1/wrongbook/CHWClsWrongInfo.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kClassItems = "/hw2/list_hw_class_item.ashx";

class HWClassWrongBook : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", kClassItems, [this](const vqtest::RecordedRequest&) {
            // The handler and the test that replaces the reply both take this lock, as the request
            // may be served while the test goes on.
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(reply);
        });
    }
    void signIn(const vqtest::SessionUser& user) {
        // A failure here leaves only this helper, with scene still null. Callers therefore wrap
        // signIn in the same macro, so that the test stops as well.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user));
        scene = runScene();
    }
    // The context is set before Init. Without one, the view has to find the class itself from the
    // signed-in user and the stored setting.
    CHWClsUserWrongListView* show(const CHWWrongExtraInfo* context = nullptr) {
        CHWClsUserWrongListView* book = CHWClsUserWrongListView::create();
        if (context)
            book->SetExtraInfo(*context);
        EXPECT_TRUE(book->Init(cocos2d::CCSize(1080, 1600)));
        scene->addChild(book);
        // A few frames come first, because a load that has not begun would look the same as one
        // that has ended.
        harness.steps(3);
        EXPECT_TRUE(harness.stepUntil([&] { return !book->load.IsLoading(); }));
        return book;
    }
    std::vector<vqtest::RecordedRequest> requests() { return server.requestsTo(kClassItems); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    cocos2d::CCScene* scene = nullptr;
    std::mutex mutex;
    std::string reply = R"({"result":0,"list_item":[]})";
};

TEST_F(HWClassWrongBook, TheChartBarsCompareMasteryRightRateAndVolume) {
    // In the first row 5 mastered of 10 is 50, 6 right of the 8 judged is 75, and 10 answered
    // against a maximum of 10 is 100. In the second the volume is 2 of 8, which is 25. With
    // nothing judged right or wrong there is no chart, and a negative count is taken as 0, so -3
    // and 4 give a right rate of 0 and a volume of 4 of 4.
    struct Case {
        const char* counts;
        int64_t maxAnswered;
        bool chart;
        float mastered, right, volume;
    } cases[] = {
        {R"("right_num":6,"wrong_num":2,"indeterminate_num":2,"master2":5)", 10, true, 50, 75, 100},
        {R"("right_num":1,"wrong_num":1,"master2":0)", 8, true, 0, 50, 25},
        {R"("right_num":0,"wrong_num":0,"indeterminate_num":7)", 7, false, 0, 0, 0},
        {R"("right_num":-3,"wrong_num":4,"indeterminate_num":0)", 4, true, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        vqJson json;
        ASSERT_TRUE(json.parse((std::string(R"({"user_id":5,)") + c.counts + "}").c_str()));
        CHWClsWrongInfo* pupil = CHWClsWrongInfo::create();
        ASSERT_TRUE(pupil->ParseJson(&json));
        // No expected bar is -1, so a bar left unwritten shows up as a failure.
        float percents[3] = {-1, -1, -1};
        ASSERT_EQ(pupil->ChartPercents(c.maxAnswered, percents), c.chart);
        if (!c.chart)
            continue;
        EXPECT_FLOAT_EQ(percents[0], c.mastered);
        EXPECT_FLOAT_EQ(percents[1], c.right);
        EXPECT_FLOAT_EQ(percents[2], c.volume);
    }
}

TEST_F(HWClassWrongBook, OpenedFromTheTeachersViewTheClassAndUserComeFromTheContext) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7)));
    // The signed-in teacher is 7, yet the request must name user 1002 and class 601 from this
    // context.
    const CHWWrongExtraInfo context(601, 5, "Class 1", false, 1002);
    CHWClsUserWrongListView* book = show(&context);
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].queryValue("user_id"), "1002");
    EXPECT_EQ(requests()[0].queryValue("class_id"), "601");
    EXPECT_EQ(requests()[0].queryValue("page_index"), "1");
    EXPECT_EQ(requests()[0].queryValue("page_size"), "20");
    ASSERT_NE(book->classBar, nullptr);
    // A class given by the context is fixed, so the bar shows its name but cannot be tapped.
    EXPECT_EQ(book->classBar->GetItem(0)->clickable, 0);
    EXPECT_EQ(book->classBar->GetItem(0)->text, "Class 1");
}

TEST_F(HWClassWrongBook, TheStoredClassIsKeptWhileStillTheUsersElseTheFirstAndNoClassAsksNothing) {
    vqtest::SessionUser teacher = vqtest::SessionUser::teacher(7);
    teacher.inClass(21).inClass(22);
    ASSERT_NO_FATAL_FAILURE(signIn(teacher));
    // 22 is still one of the teacher's classes and is kept; 99 is not, so the first class, 21, is
    // asked for instead.
    struct Case {
        int stored;
        const char* asked;
    } cases[] = {{22, "22"}, {99, "21"}};
    for (const Case& c : cases) {
        vqApp::GetUserSettings()->getObject("hwcwrong", true)->setInt("class", c.stored);
        // The server's record grows over the rounds, so each round compares with the count at its
        // start.
        const size_t before = requests().size();
        CHWClsUserWrongListView* book = show();
        ASSERT_EQ(requests().size(), before + 1) << c.stored;
        EXPECT_EQ(requests().back().queryValue("class_id"), c.asked);
        EXPECT_EQ(requests().back().queryValue("user_id"), "7");
        // With two classes there is something to choose, so the bar can be tapped.
        EXPECT_EQ(book->classBar->GetItem(0)->clickable, 1);
        book->removeFromParent();
    }
}

TEST_F(HWClassWrongBook, ATeacherWithoutAClassGetsAnEmptyBookAndNoRequest) {
    ASSERT_NO_FATAL_FAILURE(signIn(vqtest::SessionUser::teacher(7)));
    CHWClsUserWrongListView* book = show();
    // Gives a request that should not happen time to show itself.
    harness.steps(10);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(book->GetRecords()->count(), 0u);
}

TEST_F(HWClassWrongBook, PupilsAreSortedByAnsweredCountAndElementsWithoutAPupilAreSkipped) {
    vqtest::SessionUser teacher = vqtest::SessionUser::teacher(7);
    teacher.inClass(21);
    ASSERT_NO_FATAL_FAILURE(signIn(teacher));
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The text "x" and the object without a user_id are skipped, which leaves three of five
        // elements. Pupil 2 answered 3 + 4 = 7, pupil 3 answered 2, as undecided answers count
        // too, and pupil 1 answered 1.
        reply = R"({"result":0,"list_item":[{"user_id":1,"right_num":1},"x",{"right_num":50},)"
                R"({"user_id":2,"right_num":3,"wrong_num":4},{"user_id":3,"indeterminate_num":2}]})";
    }
    CHWClsUserWrongListView* book = show();
    ASSERT_EQ(book->GetRecords()->count(), 3u);
    std::vector<int> order;
    for (unsigned i = 0; i < book->GetRecords()->count(); ++i)
        order.push_back(static_cast<CHWClsWrongInfo*>(book->GetRecords()->objectAtIndex(i))->pupilId);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    // The skipped element's 50 must not raise this maximum, which the volume bars are measured
    // against.
    EXPECT_EQ(book->maxAnswered, 7);
    EXPECT_EQ(book->classBar->GetItem(0)->clickable, 0);
}

}  // namespace
