/*
 * Checks the class subject screen with 25 generated pupils: paging, sorting by the tabs, the band
 * count for the subject, and opening a pupil. Scores() builds the reply so that a pupil's name,
 * score and rank all follow from one index, which lets the expected order be worked out by hand.
 * The fixture's server answers by method name, and names() reads the order back from the rows'
 * labels. The first test's steps build on each other, since each tap on a tab starts from the
 * order and direction left by the one before.
 */
#include "features/scores/stats/vqClassSubjectScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/stats/vqBandPie.h"
#include "features/scores/stats/vqStudentStatisticScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCDirector;

namespace {

constexpr const char* kPath = "/score/score.ashx";
// More than one page but no more than two, so that one ShowNextPage() brings in all the rest.
constexpr int kPupils = 25;

// Pupil i scores 50 + i in subject 2, ranked from the top; pupil 7 is absent and pupil 9 has no subject 2.
std::string Scores() {
    // Builds the class reply. Pupil 24, for example, has id 2025, score 74 and rank 1, while pupil
    // 0 has score 50 and rank 25.
    std::string records;
    for (int i = 0; i < kPupils; ++i) {
        // An absent pupil is sent as the score -1000, which sorts below all real scores. Pupil 7
        // still carries a rank, 25 - 7 = 18.
        const std::string score = i == 7 ? "-1000" : std::to_string(50 + i);
        // Pupil 9 does have a score, but in subject 3, so the row must exist and yet sort as one
        // without a value.
        const std::string subject = i == 9 ? R"({"subject_id":3,"exam_score":70})"
                                           : R"({"subject_id":2,"exam_score":)" + score +
                                                 R"(,"class_ranking":)" + std::to_string(kPupils - i) + "}";
        records += std::string(i ? "," : "") + R"({"info":{"student_id":)" + std::to_string(2001 + i) +
                   R"(,"student_name":"P)" + std::to_string(i) + R"("},"score":[)" + subject + "]}";
    }
    // Two broken records follow the real ones, the first without "info" and the second without
    // "score". Both must be dropped, which is why exactly 25 rows are expected.
    return R"({"c":200,"msg":"","v":{"record":[)" + records + R"(,{"score":[]},{"info":{"student_id":1}}]}})";
}

class ClassSubject : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(1001, "Wang").inClass(601, 501)));
        // The lambda captures nothing and its replies are constant, so this fixture needs no lock.
        server.on("POST", kPath, [](const vqtest::RecordedRequest& request) {
            vqJson call;
            call.parse(vq_url_decode(request.formValue("args")).c_str());
            const std::string method = call.getString("m", "");
            if (method == "getclassexamscore")
                return vqtest::jsonReply(Scores());
            if (method == "GetSaveRecord")
                return vqtest::jsonReply(R"({"c":200,"msg":"","v":{"record":""}})");
            return vqtest::jsonReply(
                R"j({"c":200,"msg":"","v":{"result":[{"period":"(0-60)","count":3}]}})j");
        });
    }
    // Reads the names in the order the rows are shown; a row without the label gives "?" and keeps
    // its place, so the indexes still match.
    std::vector<std::string> names(vqClassSubjectScene* screen) {
        std::vector<std::string> found;
        for (CLCBase* row : screen->rows()) {
            auto* label = dynamic_cast<CLCText*>(row->FindByName("Label_50"));
            found.push_back(label ? label->GetDisplayText() : "?");
        }
        return found;
    }
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

}  // namespace

// A page of rows at a time; replies without "info" or scores are left out; the tabs sort what is shown,
// pupils without the subject last; the active tab tapped twice restores the direction; a row opens the pupil.
TEST_F(ClassSubject, PagesSortsAndOpensPupils) {
    // The value 74 matches the best generated score, that of pupil 24 (50 + 24).
    vqJson subject;
    subject.parse(R"({"id":2,"name":"Math","chs":74,"cas":62,"ghs":80,"gas":60})");
    vqClassSubjectScene* screen = vqClassSubjectScene::create(601, 6, &subject);
    ASSERT_NE(screen, nullptr);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->rows().empty(); }));
    const size_t firstPage = screen->rows().size();
    EXPECT_LT(firstPage, static_cast<size_t>(kPupils));
    screen->ShowNextPage();
    EXPECT_EQ(screen->rows().size(), static_cast<size_t>(kPupils));
    // P0 has the lowest score of the pupils present, so finding it first shows that the rows start
    // in the order of the reply: sorting either way would put P24 or P7 here.
    EXPECT_EQ(names(screen)[0], "P0");

    // The active score tab tapped turns to the lowest first, the absent pupil leading.
    tap(screen->sortTab(1));
    EXPECT_EQ(names(screen)[0], "P7");
    // P9 stays last in both directions, as a missing score is not treated as a low one.
    EXPECT_EQ(names(screen)[kPupils - 1], "P9");
    tap(screen->sortTab(1));
    std::vector<std::string> order = names(screen);
    EXPECT_EQ(order[0], "P24");
    // Index 23: highest first, the absent pupil's -1000 comes after the real scores but still
    // before P9, who has none.
    EXPECT_EQ(order[kPupils - 2], "P7");
    EXPECT_EQ(order[kPupils - 1], "P9");
    tap(screen->sortTab(2));
    // The second tab starts with ranks 1 and 2, which belong to P24 and P23.
    EXPECT_EQ(names(screen)[0], "P24");
    EXPECT_EQ(names(screen)[1], "P23");

    // The subject's bands come from its high scores, counted for that subject.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->bandPie()->settings() != nullptr; }));
    bool subjectCount = false;
    for (const vqtest::RecordedRequest& request : server.requestsTo(kPath)) {
        vqJson call;
        call.parse(vq_url_decode(request.formValue("args")).c_str());
        // getString() returns a C string, so one side is made a std::string; comparing it with the
        // literal directly would compare addresses.
        if (std::string(call.getString("m", "")) == "getclasssubjectscorecount")
            subjectCount = call.getChildInt("v", "subject_id", 0) == 2;
    }
    EXPECT_TRUE(subjectCount);

    tap(screen->rows()[0]);
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* running = CCDirector::sharedDirector()->getRunningScene();
        return running && running->getChildren() && running->getChildren()->count() &&
               dynamic_cast<vqStudentStatisticScene*>(running->getChildren()->objectAtIndex(0));
    }));
}

// Without a class or an exam no pupils are asked for.
TEST_F(ClassSubject, WithoutAClassOrExamNothingIsAsked) {
    vqJson subject;
    subject.parse(R"({"id":2,"name":"Math","chs":74})");
    // Each pass leaves out one of the two ids, so either missing id must be enough to stop the
    // request.
    for (auto [classId, examId] : {std::pair{0, 6}, std::pair{601, 0}}) {
        vqClassSubjectScene* screen = vqClassSubjectScene::create(classId, examId, &subject);
        ASSERT_NE(screen, nullptr);
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        harness.steps(10);
        // Popped so that the second case does not run on top of the first screen.
        CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    for (const vqtest::RecordedRequest& request : server.requestsTo(kPath)) {
        vqJson call;
        call.parse(vq_url_decode(request.formValue("args")).c_str());
        // Only the request for the pupils is ruled out; other calls the screen may make are not
        // judged here.
        EXPECT_STRNE(call.getString("m", ""), "getclassexamscore");
    }
}
