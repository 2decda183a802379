/*
 * Runs the older resource centre as a user meets it: the scene is pushed, its first page loads
 * from a fake server, and then buttons, menus and returns from other screens are played through.
 * The centre talks to those screens through global parameters, so the tests set or read these
 * around each push and pop. Scene changes and replies need frames to arrive, which is why steps or
 * waits follow them. Derived fixtures change just the signed-in user or the masters reply and
 * reuse the rest.
 */
#include "features/teaching_resources/older/CRscCenterScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/CRscCenterView.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
constexpr const char* kTexts =
    R"({"RscStrings":{"rsc_title":"Resource centre","rsc_new_normal":"Lesson resource","rsc_new_weike":"Micro-lecture","rsc_new_luke":"Recorded lesson"},"MsgStrings":{"rsc_next_end":"That was the last one"}})";

// Builds a successful reply whose total equals the number of ids. The comma goes before each entry
// but the first, so {1, 2} gives two objects with one comma between them.
std::string PageOf(const std::vector<int>& ids) {
    std::string data;
    for (int id : ids)
        data += std::string(data.empty() ? "" : ",") + R"({"template_id":)" + std::to_string(id) +
                R"(,"template_type":16,"author":7002,"title":"R)" + std::to_string(id) + "\"}";
    return R"({"result":0,"total":)" + std::to_string(ids.size()) + R"(,"data":[)" + data + "]}";
}

class OlderCentreScreen : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // user() is virtual and called from SetUp rather than a constructor, so a derived
        // fixture's choice of user is in effect here.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user(), kTexts));
        server.on("GET", "/rest/hwtemplate/rescourse/findbyuser.ashx",
                  vqtest::JsonReply(R"({"result":0,"data":[]})"));
        server.on("POST", "/rest/hwtemplate/gettemplate.ashx", vqtest::JsonReply(PageOf({1, 2, 3})));
        server.on("GET", "/rest/hwtemplate/problem.ashx", vqtest::JsonReply(R"({"result":0,"msg":"{}"})"));
    }
    virtual vqtest::SessionUser user() { return vqtest::SessionUser::teacher(kMe); }

    // The centre as app 1062 opens it, its first page shown.
    CRscCenterScene* open() {
        // On any failure the expectation is recorded and null returned, so a test has to stop on
        // null before using the centre.
        cocos2d::CCScene* scene = CRscCenterScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        auto* centre = static_cast<CRscCenterScene*>(scene->getChildren()->objectAtIndex(0));
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // The three records are those of the canned page. Waiting for loading to end as well keeps
        // a test from acting while the reply is still being worked in.
        const bool shown = harness.stepUntil([&] {
            return centre->CurrentView() && centre->CurrentView()->RecordCount() == 3 &&
                   !centre->CurrentView()->loading;
        });
        EXPECT_TRUE(shown);
        return shown ? centre : nullptr;
    }
    // Back from a viewer that left the parameter.
    void returnWith(const char* name, int value) {
        // The centre is covered by an empty scene first and the parameter is set while it is away,
        // so it is already there when the pop brings the centre back. The steps let each scene
        // change take effect.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam(name, GlobalParamInt(value));
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    // Declared after the names it registers, so it is destroyed before them and the registration
    // never outlives the object.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingOlderScreens screens;
};

TEST_F(OlderCentreScreen, TheFirstEntryReadsTheMastersThenShowsThePageWithItsHeader) {
    CRscCenterScene* centre = open();
    ASSERT_NE(centre, nullptr);
    const std::vector<vqtest::RecordedRequest> sent = server.requests();
    // Guards the two index accesses below; the masters must be asked for before the page, so
    // positions 0 and 1 matter.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "/rest/hwtemplate/rescourse/findbyuser.ashx");
    EXPECT_EQ(sent[0].queryValue("user_id"), "7001");
    EXPECT_EQ(sent[1].path, "/rest/hwtemplate/gettemplate.ashx");
    EXPECT_EQ(sent[1].formValue("order"), "0");
    EXPECT_EQ(sent[1].formValue("tag_open"), "3");
    EXPECT_NE(std::find(centre->buttonOrder.begin(), centre->buttonOrder.end(), CCommonScene::kSend),
              centre->buttonOrder.end());
    // Type, sort, scope and list kind each have one entry in the bar.
    EXPECT_EQ(centre->CurrentView()->filterBar->GetItemCount(), 4);
}

// The viewer's "next" opens the following record, at the last one says so; after a deletion the record
// now in its place opens.
TEST_F(OlderCentreScreen, BackFromTheViewerNextOrADeletionOpensTheFollowingRecord) {
    CRscCenterScene* centre = open();
    ASSERT_NE(centre, nullptr);
    // The cases share one centre and build on each other. A positive value is the record being
    // viewed: 1 opens 2, and 3 has no follower and gives the message. A negative value is a
    // deleted record: -2 removes 2 and opens 3, leaving 1 and 3.
    struct Case {
        int gotoNext;
        int opened;  // 0: none
        std::vector<int> left;
    } cases[] = {{1, 2, {1, 2, 3}}, {3, 0, {1, 2, 3}}, {-2, 3, {1, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gotoNext);
        returnWith("RscGotoNext", c.gotoNext);
        // The centre must take the parameter away when it has used it, or the next return would
        // act on it again.
        EXPECT_EQ(GetGlobalParam("RscGotoNext"), nullptr);
        if (c.opened == 0) {
            EXPECT_EQ(dialogs.boxTexts().back(), "That was the last one");
        } else {
            ASSERT_TRUE(harness.stepUntil([&] { return vqtest::RecordingOlderScreens::top() != nullptr; }));
            vqtest::RecordingOlderScreen* shown = vqtest::RecordingOlderScreens::top();
            EXPECT_EQ(shown->name, "viewer");
            EXPECT_EQ(static_cast<CBeiKeInfo*>(shown->param("RscInfo"))->template_id, c.opened);
            // What was handed to the viewer is cleared before going back, so that the next case
            // finds only what it set itself.
            for (const char* name : {"RscInfo", "RscShowType", "RscShowIsEnd"})
                RemoveGlobalParam(name);
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        std::vector<int> left;
        for (int id : {1, 2, 3})
            if (centre->CurrentView()->FindRecord(id))
                left.push_back(id);
        EXPECT_EQ(left, c.left);
    }
}

// The send button offers what to make, beside the button, and the chosen kind opens the editor.
TEST_F(OlderCentreScreen, SendOffersTheKindsToMakeAndOpensTheEditorOfTheChosenOne) {
    CRscCenterScene* centre = open();
    ASSERT_NE(centre, nullptr);
    tap("send");
    CLabelSelect* menu = nullptr;
    // The menu is looked for among the direct children of the running scene, frame by frame,
    // because it need not be there right after the tap.
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        for (unsigned i = 0; running && !menu && i < running->getChildrenCount(); ++i)
            menu = dynamic_cast<CLabelSelect*>(running->getChildren()->objectAtIndex(i));
        return menu != nullptr;
    }));
    ASSERT_EQ(menu->GetNodeCount(), 3);
    // Nodes count from 0, so this is the second of the three kinds, the micro-lecture. Its type
    // bit 512 reaches the editor as a pointer to an int.
    tap(menu->GetNode(1));
    ASSERT_TRUE(harness.stepUntil([] { return vqtest::RecordingOlderScreens::top() != nullptr; }));
    vqtest::RecordingOlderScreen* editor = vqtest::RecordingOlderScreens::top();
    EXPECT_EQ(editor->name, "editor");
    ASSERT_NE(editor->param("LimitType"), nullptr);
    EXPECT_EQ(*static_cast<int*>(editor->param("LimitType")), 512);
}

// Repeats the opening with a pupil signed in; the canned replies are the same, so a difference in
// the buttons comes from the user alone.
class OlderCentreScreenOfAPupil : public OlderCentreScreen {
protected:
    vqtest::SessionUser user() override { return vqtest::SessionUser::pupil(kMe); }
};

TEST_F(OlderCentreScreenOfAPupil, PupilsBrowseButNeverGetTheSendButton) {
    CRscCenterScene* centre = open();
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(std::find(centre->buttonOrder.begin(), centre->buttonOrder.end(), CCommonScene::kSend),
              centre->buttonOrder.end());
}

}  // namespace

namespace {

class OlderCentreScreenWhoseMastersFail : public OlderCentreScreen {
protected:
    void SetUp() override {
        // The base registers its good reply first and the failing one then takes its place for the
        // same path; the other way round the failure would be lost.
        OlderCentreScreen::SetUp();
        server.on("GET", "/rest/hwtemplate/rescourse/findbyuser.ashx", vqtest::jsonReply("down", 503));
    }
};

// A lost masters reply is told and the centre still lists, as for a user who masters no node.
TEST_F(OlderCentreScreenWhoseMastersFail, AFailedMastersReplyStillBuildsThePages) {
    // open() waits for the three records, so its success already shows that the page request went
    // out despite the 503.
    CRscCenterScene* centre = open();
    ASSERT_NE(centre, nullptr);
    EXPECT_GT(centre->GetPageCount(), 0);
    // Either a box or a toast will do as the message; the check fails only when both are empty.
    EXPECT_FALSE(dialogs.boxTexts().empty() && dialogs.toastTexts().empty());
}

}  // namespace
