/*
 * Runs the lesson centre scene against a fake HTTP server and checks what it asks for and shows.
 * The fixture signs a user in, registers canned replies and opens the scene; derived fixtures
 * change the user, the school or the masters reply through virtual hooks. A page sends its request
 * when it is first shown, so the tests visit the pages in order and match the recorded requests by
 * position. Global parameters carry state between the centre and other screens. Replies take
 * several frames to arrive, so the checks first step the harness until a condition holds.
 */
#include "features/teaching_resources/older/lesson/CBeiKeCenter.h"

#include "app/public/CSchoolInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscCenterView.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
constexpr int kSchool = 880;
constexpr const char* kTexts =
    R"({"RscStrings":{"beike_title":"Lesson preparation","beike_title_special":"Packs of %s",
    "beike_type_self":"Mine","beike_type_school":"School","beike_type_done":"All"}})";
// One pack, so a page that has loaded holds exactly one record, which Loaded() tests for. Its type
// 131120 is 0x20000 + 32 + 16; the 0x20000 part is the 131072 that the pages send as
// template_type.
constexpr const char* kPacks =
    R"({"result":0,"total":1,"data":[{"template_id":41,"template_type":131120,"author":7001,"title":"P"}]})";

class LessonCentre : public vqtest::SignedInScreenFixture {
protected:
    // The session only borrows the school, so its pointer is cleared before the fixture gives up
    // the reference it got from new.
    ~LessonCentre() override {
        session.school = nullptr;
        school->release();
    }
    // The hooks are called here and not in a constructor, since only a finished object reaches the
    // overrides of the derived fixtures.
    void SetUp() override {
        school->m_nZoneId = kSchool;
        session.school = withSchool() ? school : nullptr;
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user(), kTexts));
        server.on("GET", "/rest/hwtemplate/rescourse/findbyuser.ashx", mastersReply());
        server.on("POST", "/rest/hwtemplate/gettemplate.ashx", vqtest::JsonReply(kPacks));
    }
    virtual vqtest::SessionUser user() { return vqtest::SessionUser::teacher(kMe); }
    virtual bool withSchool() { return true; }
    virtual vqtest::CannedReply mastersReply() { return vqtest::JsonReply(R"({"result":0,"data":[]})"); }

    // The centre as app 1069 opens it, its shown page loaded.
    CBeiKeCenter* open() {
        cocos2d::CCScene* scene = CBeiKeCenter::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        auto* centre = static_cast<CBeiKeCenter*>(scene->getChildren()->objectAtIndex(0));
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // A timeout is recorded as a failure but the centre is still returned, so callers need to
        // test only for null.
        EXPECT_TRUE(harness.stepUntil([&] { return Loaded(centre, 1); }));
        return centre;
    }
    // The pages made so far have loaded and at least `count` pages exist.
    static bool Loaded(CBeiKeCenter* centre, size_t count) {
        // Counting first matters: an empty list would otherwise pass the loop as loaded. A page
        // whose load failed has stopped loading but holds no record, so it does not count as
        // loaded either.
        const std::vector<CRscCenterView*> views = centre->Views();
        if (views.size() < count)
            return false;
        for (CRscCenterView* view : views) {
            if (view->loading || view->RecordCount() != 1)
                return false;
        }
        return true;
    }
    // Every page shown once, so that each has asked for its packs.
    void visitAllPages(CBeiKeCenter* centre) {
        // Page 0 was already shown by open(). Waiting for each page before choosing the next keeps
        // the requests in page order, so the tests can pair request i with page i. With a single
        // page the loop does nothing.
        for (int page = 1; page < centre->GetPageCount(); ++page) {
            centre->SelectPage(page);
            ASSERT_TRUE(harness.stepUntil([&] { return Loaded(centre, static_cast<size_t>(page) + 1); }));
        }
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    // Declared after names, so it is built when names exists and goes away before it.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingOlderScreens screens;
    CSchoolInfo* school = new CSchoolInfo(nullptr);
};

TEST_F(LessonCentre, EachPageAsksForPacksOfItsOwnScope) {
    CBeiKeCenter* centre = open();
    ASSERT_NE(centre, nullptr);
    ASSERT_EQ(centre->GetPageCount(), 3);
    ASSERT_NO_FATAL_FAILURE(visitAllPages(centre));
    const std::vector<vqtest::RecordedRequest> asked = server.requestsTo("/rest/hwtemplate/gettemplate.ashx");
    ASSERT_EQ(asked.size(), 3u);
    // Row i belongs to page i: the own page sends the user's id, the school page sends 880 taken
    // from m_nZoneId, and the last page sends neither, which leaves both scopes open.
    struct Case {
        const char* page;
        std::string userId;
        std::string schoolId;
    } cases[] = {{"own", "7001", ""}, {"school", "", std::to_string(kSchool)}, {"everyone's", "", ""}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].page);
        const vqtest::RecordedRequest& sent = asked[i];
        EXPECT_EQ(sent.formValue("template_type"), "131072");
        EXPECT_EQ(sent.formValue("order"), "1");
        EXPECT_EQ(sent.formValue("tag_open"), "-1");
        EXPECT_EQ(sent.formValue("type"), "1");
        EXPECT_EQ(sent.formValue("user_id"), cases[i].userId);
        EXPECT_EQ(sent.formValue("school_id"), cases[i].schoolId);
    }
    EXPECT_TRUE(centre->Views()[0]->useMode);
    EXPECT_FALSE(centre->Views()[1]->useMode);
    EXPECT_NE(centre->GetNodePicker(), nullptr);
}

TEST_F(LessonCentre, SendOpensThePackEditorAndASavedPackReloadsEveryPage) {
    CBeiKeCenter* centre = open();
    ASSERT_NE(centre, nullptr);
    ASSERT_NO_FATAL_FAILURE(visitAllPages(centre));
    tap("send");
    ASSERT_TRUE(harness.stepUntil([] { return vqtest::RecordingOlderScreens::top() != nullptr; }));
    EXPECT_EQ(vqtest::RecordingOlderScreens::top()->name, "packEditor");
    EXPECT_EQ(vqtest::RecordingOlderScreens::top()->param("RscInfo"), nullptr) << "a new pack";
    // The centre publishes a flag for the editor to raise. The test plays the editor by setting it
    // to 1 before the screen is popped, so that the centre reloads on its return.
    auto* flag = static_cast<unsigned char*>(GetGlobalParam("ForceUpdate"));
    ASSERT_NE(flag, nullptr);
    *flag = 1;
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    int notLoaded = 0;
    for (CRscCenterView* view : centre->Views())
        notLoaded += view->loaded ? 0 : 1;
    // The page visited last is on show and keeps its loaded mark, so two of the three are
    // unmarked. The 4 requests below are the three first loads plus one reload of the shown page.
    EXPECT_EQ(notLoaded, 2) << "the hidden pages wait to reload until shown";
    ASSERT_TRUE(harness.stepUntil(
        [&] { return server.requestsTo("/rest/hwtemplate/gettemplate.ashx").size() == 4u; }));
}

// The packs of one user: a single page titled with the user's name, whose "more" opens the user's page.
TEST_F(LessonCentre, ASpecialUserGetsOnePageOfTheirPacksAndTheirPersonPage) {
    constexpr int kColleague = 7005;
    names.NameArrived(kColleague, false, "Wu");
    SetGlobalParam("special_user_id", GlobalParamInt(kColleague));
    CBeiKeCenter* centre = open();
    // Removed once the centre is built, so the id does not reach later tests through the global
    // table.
    RemoveGlobalParam("special_user_id");
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->GetPageCount(), 1);
    std::string title;
    centre->GetTitleText(&title);
    EXPECT_EQ(title, "Packs of Wu");
    const std::vector<vqtest::RecordedRequest> asked = server.requestsTo("/rest/hwtemplate/gettemplate.ashx");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].formValue("user_id"), std::to_string(kColleague));
    EXPECT_EQ(GetGlobalParam("ForceUpdate"), nullptr) << "no new pack from another's list";
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
    centre->OnMoreButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(people.opened, std::vector<int>{-kColleague}) << "not a friend";
}

// The node picker is lent to the page shown. A first load that fails leaves it on that page, so the
// user can change the node or pull the list to load again; a page left before its failure leaves it
// where the user is.
TEST_F(LessonCentre, AFailedFirstLoadStillShowsTheNodePickerOnThePageShown) {
    struct Case {
        const char* what;
        int failingPage;
        int shownWhenItFails;
    } cases[] = {
        {"the page opened with", 0, 0}, {"a page chosen later", 1, 1}, {"a page left at once", 1, 0}};
    const std::string path = "/rest/hwtemplate/gettemplate.ashx";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
        std::atomic<bool> failing{c.failingPage == 0};
        server.on("POST", path, [&failing](const vqtest::RecordedRequest&) {
            return failing ? vqtest::jsonReply("down", 503) : vqtest::JsonReply(kPacks);
        });
        // open() does not fit here: it waits for a page holding one record, which a failed page
        // does not reach.
        cocos2d::CCScene* scene = CBeiKeCenter::scene();
        ASSERT_NE(scene, nullptr);
        auto* centre = static_cast<CBeiKeCenter*>(scene->getChildren()->objectAtIndex(0));
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        auto answered = [&](size_t pages, size_t asked) {
            return harness.stepUntil([&] {
                const std::vector<CRscCenterView*> views = centre->Views();
                return views.size() >= pages && server.requestsTo(path).size() >= asked &&
                       !views[pages - 1]->loading;
            });
        };
        ASSERT_TRUE(answered(1, 1));
        if (c.failingPage == 1) {
            failing = true;
            centre->SelectPage(1);
            // No frame is stepped between the two selections, so page 1 is left while its request
            // is still open and its failure arrives with page 0 on show.
            if (c.shownWhenItFails == 0)
                centre->SelectPage(0);
            ASSERT_TRUE(answered(2, 2));
        }
        CRscCenterView* failed = centre->Views()[static_cast<size_t>(c.failingPage)];
        CRscCenterView* shown = centre->Views()[static_cast<size_t>(c.shownWhenItFails)];
        EXPECT_EQ(failed->RecordCount(), 0);
        CLCBase* picker = CLCBase::AsControl(centre->GetNodePicker());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->GetOwnerListView(), shown);
        if (c.shownWhenItFails != c.failingPage)
            continue;
        failing = false;
        const size_t before = server.requestsTo(path).size();
        failed->Fire(CListView::kShowPrev, nullptr, nullptr);
        // The request count is compared with the one taken before the pull, since loading alone
        // could read false before the reload has begun.
        ASSERT_TRUE(
            harness.stepUntil([&] { return server.requestsTo(path).size() > before && !failed->loading; }));
        EXPECT_EQ(failed->RecordCount(), 1);
        EXPECT_EQ(picker->GetOwnerListView(), failed);
    }
}

class LessonCentreOfAPupil : public LessonCentre {
protected:
    vqtest::SessionUser user() override { return vqtest::SessionUser::pupil(kMe); }
};

TEST_F(LessonCentreOfAPupil, PupilsGetNoScreen) {
    // Called directly, because open() records a failure when the scene is null.
    EXPECT_EQ(CBeiKeCenter::scene(), nullptr);
}

class LessonCentreWithoutSchool : public LessonCentre {
protected:
    bool withSchool() override { return false; }
};

// With no school to name, the second page sends a request with neither id, the same as the last
// page does.
TEST_F(LessonCentreWithoutSchool, TheSchoolPageListsPacksWithoutASchool) {
    CBeiKeCenter* centre = open();
    ASSERT_NE(centre, nullptr);
    ASSERT_NO_FATAL_FAILURE(visitAllPages(centre));
    const std::vector<vqtest::RecordedRequest> asked = server.requestsTo("/rest/hwtemplate/gettemplate.ashx");
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].formValue("school_id"), "");
    EXPECT_EQ(asked[1].formValue("user_id"), "");
}

class LessonCentreWhoseMastersFail : public LessonCentre {
protected:
    vqtest::CannedReply mastersReply() override { return vqtest::jsonReply("down", 503); }
};

// Just the masters request fails; packs are still answered, so open() can wait for its loaded page
// as usual. Either a box or a toast is enough for the message.
TEST_F(LessonCentreWhoseMastersFail, AFailedMastersReplyStillBuildsThePages) {
    CBeiKeCenter* centre = open();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->GetPageCount(), 3);
    EXPECT_FALSE(dialogs.boxTexts().empty() && dialogs.toastTexts().empty()) << "the failure is told";
}

}  // namespace
