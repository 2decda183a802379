/*
 * Tests dissolving a class from its detail screen, where a granted SMS verification decides the
 * path: with it a confirmation box appears, without it a code dialog. SetUp() opens the screen,
 * verified() sets the state of the shared context, and tapDissolve() starts the flow, which then
 * hangs as a tagged child on the screen. Pressing OK sends the request, and the reply decides
 * whether the class stays, the code is asked for again or the screen closes.
 */
#include "tests/features/classmgr/ClassMgrMembersFixture.h"

#include "app/public/vqSchoolMgrContext.h"
#include "features/classmgr/handover/vqClassMgrDissolveFlow.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/vqClassMgrScreenFactories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::ClassMgrMembersFixture;

// The %s takes the class's name, which gives "Class 1 was dissolved" below.
constexpr const char* kDissolveTexts = R"({
 "RscStrings": {"class_mgr_class_confirmdismis": "Dissolve?", "class_mgr_dismiss_successed": "%s was dissolved"},
 "MsgStrings": {"msg_invalidconfirmcode": "Wrong code"}
})";
constexpr const char* kDeletePath = "/platform/class/deleteclass";

class ClassMgrDissolve : public ClassMgrMembersFixture {
protected:
    // A failed assertion here keeps the test body from running, so the tests can use detail
    // without checking it.
    void SetUp() override {
        start();
        installTextTables(kDissolveTexts);
        detail = openDetail();
        ASSERT_NE(nullptr, detail);
    }
    static cocos2d::CCScene* running() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }
    static vqSchoolMgrContext& context() { return vqSchoolMgrContext::getInstance(); }
    // Clears the shared context before granting anything, so a round does not inherit the state of
    // the one before.
    void verified(bool on) {
        context().NeedsSmsVerification();
        context().ClearVerification();
        if (!on)
            return;
        context().RememberSmsCode("2468");
        context().GrantVerification(1800);
    }
    void tapDissolve() {
        click(static_cast<CLCBase*>(named("jies")));
        settle();
    }
    // Null when the screen has no child with the flow's tag or the child is of another type.
    vqClassMgrDissolveFlow* flow() {
        return dynamic_cast<vqClassMgrDissolveFlow*>(detail->getChildByTag(vqClassMgrDissolveFlow::kTag));
    }
    // A dialog that the flow still holds but that has left the scene has no parent and counts as
    // closed.
    bool dialogOpen() {
        return flow() && flow()->GetVerifyDialog() && flow()->GetVerifyDialog()->getParent();
    }

    vqClassMgrClassDetailScene* detail = nullptr;
    // The real factories, not a recording double, so a screen opened by mistake would really
    // become the running one.
    vqClassMgrScreenFactories screens;
    vqtest::ScopedService<vqClassMgrScreens> screensRegistered{screens};
};

TEST_F(ClassMgrDissolve, WithinTheGrantedPeriodOnlyTheConfirmationIsAsked) {
    struct Case {
        const char* what;
        bool verified;
        bool dialog;
    };
    for (const Case& c : {Case{"verified", true, false}, Case{"not verified", false, true}}) {
        SCOPED_TRACE(c.what);
        verified(c.verified);
        // Boxes pile up over the rounds. Without this count, the box of the verified round would
        // pass for one of the unverified round.
        const size_t boxes = dialogs.boxes.size();
        tapDissolve();
        EXPECT_EQ(c.dialog, dialogOpen());
        EXPECT_EQ(c.verified, dialogs.boxes.size() > boxes && dialogs.boxes.back().text == "Dissolve?");
        // Closed so that the next round starts without a dialog.
        if (dialogOpen())
            flow()->GetVerifyDialog()->Close();
    }
    EXPECT_TRUE(server.requestsTo(kDeletePath).empty()) << "nothing is dissolved before the OK";
}

TEST_F(ClassMgrDissolve, RepliesAskForTheCodeAgainOrCloseTheDissolvedClass) {
    struct Case {
        const char* what;
        const char* reply;
        bool stillVerified;
        bool dialog;
        const char* shown;  // the last box or toast
    };
    // 10002 withdraws the verification and opens the code dialog. 10001 keeps it and shows the
    // local text for a wrong code. Other refusals show the server's own message.
    const Case cases[] = {
        {"the period ran out on the platform", R"({"result":10002})", false, true, ""},
        {"a wrong code", R"({"result":10001})", true, false, "Wrong code"},
        {"another refusal", R"({"result":7,"msg":"Pupils still owe fees"})", true, false,
         "Pupils still owe fees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        verified(true);
        reply(kDeletePath, c.reply);
        tapDissolve();
        // Taken after the tap and before the OK, so it proves that the OK alone sends, and it is
        // also the index of the new request.
        const size_t before = server.requestsTo(kDeletePath).size();
        dialogs.press(vqtest::DialogAnswer::Ok);
        settle();
        ASSERT_EQ(before + 1, server.requestsTo(kDeletePath).size());
        EXPECT_EQ((std::vector<std::string>{"zone_id=601"}), formOf(server, kDeletePath, before));
        EXPECT_EQ(c.stillVerified, context().IsVerified());
        EXPECT_EQ(c.dialog, dialogOpen());
        if (*c.shown) {
            // The message may come as a toast or as a box, and the test accepts either. The
            // confirmation was a box, so boxes is not empty here.
            const bool toast = !dialogs.toasts.empty() && dialogs.toasts.back().text == c.shown;
            const bool box = dialogs.boxes.back().text == c.shown;
            EXPECT_TRUE(toast || box) << c.shown;
        }
        if (dialogOpen())
            flow()->GetVerifyDialog()->Close();
        EXPECT_EQ(detail, running()->getUserObject()) << "the class still stands";
    }

    verified(true);
    reply(kDeletePath, R"({"result":0})");
    tapDissolve();
    dialogs.press(vqtest::DialogAnswer::Ok);
    settle();
    EXPECT_EQ("Class 1 was dissolved", dialogs.boxes.back().text);
    // The user's zones are read again at least once after the class is gone.
    EXPECT_LE(1u, session.count("read zones"));
    // The screen closes after this notice is answered.
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_NE(detail, running()->getUserObject()) << "the dissolved class's screen closed";
}

}  // namespace

namespace {

// The dialog lies over the class's rows: a tap on it reaches its own controls and nothing underneath.
TEST_F(ClassMgrDissolve, TapsInsideTheCodeDialogStayInIt) {
    verified(false);
    tapDissolve();
    ASSERT_TRUE(dialogOpen());
    CLCBase* tree = flow()->GetVerifyDialog()->GetTree();
    // An assertion inside the lambda leaves just the lambda. The point tapped is the control's
    // centre, converted from its own coordinates to the world's.
    auto tapOn = [&](const char* name) {
        CLCBase* control = tree->FindByName(name);
        ASSERT_NE(nullptr, control);
        const cocos2d::CCSize size = control->getContentSize();
        harness.tap(control->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        settle();
    };
    // fasong is the send button and is tapped once, hence the single request expected after the
    // loop.
    for (const char* name : {"yanz", "fasong", "bai", "shouji", "txt"}) {
        SCOPED_TRACE(name);
        tapOn(name);
        EXPECT_EQ(detail, running()->getUserObject()) << "no screen opened under the dialog";
        EXPECT_TRUE(dialogOpen());
    }
    EXPECT_EQ(1u, login.requestsTo("/api/sendvericode1.ashx").size()) << "the send button still sends";
    EXPECT_TRUE(harness.stepUntil([&] { return flow()->GetVerifyDialog()->GetCountdown() == 60; }));
    // Comes last because it closes the dialog that tree belongs to.
    tapOn("quxiao");
    EXPECT_FALSE(dialogOpen()) << "the cancel button still closes it";
    EXPECT_EQ(detail, running()->getUserObject());
}

}  // namespace
