/*
 * Opens the screen of a single subject and checks its ring value, its card and which sections its
 * list holds, for a teacher and for a parent. The subject record is handed to create as JSON and
 * the server returns an empty trend, so the results rest on that record and on who is looking. A
 * test calls start before open, and open pushes one more scene each time.
 */
#include "features/scores/stats/vqStudentSubjectScene.h"

#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "features/scores/vqScoreQueryTarget.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCDirector;

namespace {

constexpr const char* kPath = "/score/score.ashx";
constexpr const char* kTexts = R"({"RscStrings":{"scorequery_lost_test":"absent"}})";
constexpr int kTeacherRole = 0x10;

class PupilSubject : public vqtest::SignedInScreenFixture {
protected:
    void start(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
        // The handler captures nothing and gives the same reply to each request, so this fixture
        // needs no lock.
        server.on("POST", kPath, [](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(R"({"c":200,"msg":"","v":{"record":[]}})");
        });
    }
    // The parsed record ends with this call while the screen lives on, so create has to take what
    // it needs from it before returning.
    vqStudentSubjectScene* open(const std::string& subject) {
        vqJson record;
        EXPECT_TRUE(record.parse(subject.c_str()));
        vqStudentSubjectScene* screen = vqStudentSubjectScene::create(2001, 6, &record);
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        target.classId = 601;
        screen->target = &target;
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        harness.steps(2, 0);
        return screen;
    }
    static std::string text(CLCBase* panel, const char* name) {
        auto* label = panel ? dynamic_cast<CLCText*>(panel->FindByName(name)) : nullptr;
        return label ? label->GetDisplayText() : "(none)";
    }
    static bool holds(vqStudentSubjectScene* screen, vqStudentSubjectScene::Order order) {
        return vqStatisticSections::Holds(screen->listView(), screen->section(order));
    }

    vqScoreQueryTarget target;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

}  // namespace

// The ring counts the classmates beaten; without a count or a rank it gives way to the notice.
TEST_F(PupilSubject, TheRingCountsTheClassmatesBeaten) {
    start(vqtest::SessionUser::teacher(1001, "Wang").inClass(601, 501));
    // The records of this test carry no prk, so the ring values do not depend on publish bits for
    // this teacher of the class.
    session.findZone(601)->m_nEduRole = kTeacherRole;
    struct Case {
        const char* subject;
        // The value is students minus crk: 30 - 1 gives 29 and 30 - 30 gives 0. A crk or a count
        // of 0 gives -1, which keeps "no value" apart from "nobody beaten".
        int beaten;
        // Type 2 shows the level "A" instead of its score 91, and -1000 shows the text for a
        // missed test.
        const char* card;
    } cases[] = {
        {R"({"id":2,"type":1,"score":91,"crk":1,"students":30})", 29, "91"},
        {R"({"id":2,"type":3,"score":-1000,"crk":30,"students":30})", 0, "absent"},
        {R"({"id":2,"type":2,"level":"A","score":91,"crk":0,"students":30})", -1, "A"},
        {R"({"id":2,"type":1,"score":50,"crk":3,"students":0})", -1, "50"},
    };
    size_t opened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subject);
        vqStudentSubjectScene* screen = open(c.subject);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->ringValue(), c.beaten);
        // The section stays in the list even at -1, because the notice takes the ring's place
        // inside it.
        EXPECT_TRUE(holds(screen, vqStudentSubjectScene::kRing));
        EXPECT_EQ(text(screen->section(vqStudentSubjectScene::kCard), "Label_50_0_4"), c.card);
        // Its trend request is out before the screen goes, or closing it would take the request along.
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kPath).size() > opened; }));
        ++opened;
        // Without the pop the next case would stack its screen on this one; the steps let the
        // change of scene take place.
        CCDirector::sharedDirector()->popScene();
        harness.steps(2, 0);
    }
    // The trend asks for this subject alone.
    ASSERT_EQ(server.requestsTo(kPath).size(), 4u);
    vqJson call;
    call.parse(vq_url_decode(server.requestsTo(kPath)[0].formValue("args")).c_str());
    std::vector<int> subjects;
    // The parameters lie under "v" in the call, and subject_id is a list there even for one
    // subject.
    call.getObject("v", false)->getIntVector("subject_id", &subjects);
    EXPECT_EQ(subjects, std::vector<int>{2});
}

// A parent without the ranks sees the card without rank texts, and neither the trend, its legend nor the
// ring.
TEST_F(PupilSubject, AParentWithoutRanksSeesTheCardAlone) {
    start(vqtest::SessionUser::parent(3001, "Parent"));
    vqtest::RecordingSessionUser relations;
    relations.userRole = 2;
    relations.classFriends = {2001};
    vqtest::ScopedService<vqSessionUserServices> relationsRegistered{relations};
    session.rankListEnabled = true;
    // A prk of 1 sets bit 0 alone, and a parent needs bit 1. Rank and count are both given, so
    // only the viewer's rights can empty the ring.
    vqStudentSubjectScene* screen = open(R"({"id":2,"type":1,"score":91,"crk":1,"students":30,"prk":1})");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(holds(screen, vqStudentSubjectScene::kCard));
    // The label is still on the card and merely hidden; the lookup is used without a null check,
    // so the name has to exist.
    EXPECT_FALSE(screen->section(vqStudentSubjectScene::kCard)->FindByName("Label_50_0_4_5")->isVisible());
    for (auto order :
         {vqStudentSubjectScene::kTrend, vqStudentSubjectScene::kRanks, vqStudentSubjectScene::kRing})
        EXPECT_FALSE(holds(screen, order));
    // With the ranks allowed, 1 of 30 would give 29.
    EXPECT_EQ(screen->ringValue(), -1);
}
