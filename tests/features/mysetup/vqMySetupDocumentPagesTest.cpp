/*
 * Drives the agreement pages and the account page's shield switch by touches and checks what
 * leaves them. Opened documents end up in a recording scene service, while the switch is read from
 * and written to the test's API server under two paths. The account tests open the page with a
 * stored value, wait for the read to finish and only then tap, because the switch takes its state
 * from that reply. Writes are judged by the values the server recorded, in the order they came.
 */
#include "features/mysetup/account/vqMySetupAccountScene.h"
#include "features/mysetup/agreements/vqMySetupAgreementScene.h"
#include "features/mysetup/agreements/vqMySetupXuzhiScene.h"

#include "engine/core/CCDirector.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingSceneServices.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Agreements = vqMySetupHomeScene::vqMySetupAgreementScene;
using Account = vqMySetupHomeScene::vqMySetupAccountScene;

constexpr const char* kTexts =
    R"({"RscStrings":{"mysetup_service":"Service","mysetup_privacy":"Privacy","mysetup_doc_children":"Pupils' privacy",)"
    R"("mysetup_doc_service":"Service agreement","mysetup_doc_privacy":"Privacy policy",)"
    R"("mysetup_doc_school":"School agreement"}})";

class DocumentPages : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, vqtest::SessionUser::pupil(42, "Ann"), kTexts));
        runScene();
    }
    // Touches are given in world coordinates, so the middle of the node's own size is converted
    // from node space. A 200 by 60 row gives its local point (100, 30).
    cocos2d::CCPoint centreOf(const char* name) {
        cocos2d::CCNode* node = named(name);
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }

    // The recorder must be declared before its registration: members are destroyed in reverse
    // order, so the registration ends while the recorder still exists.
    vqtest::RecordingSceneServices scenes;
    vqtest::ScopedService<vqSceneServices> scenesRegistered{scenes};
};

TEST_F(DocumentPages, EachAgreementOpensItsPublicPageWhenATouchEndsOnIt) {
    push(Agreements::scene());
    // Both rows have a label named "t1", so the lookup starts at the row.
    EXPECT_EQ("Service", textOf("t1", named("daren")));
    EXPECT_EQ("Privacy", textOf("t1", named("daren_privacy")));
    const float rowHeight = named("daren")->getContentSize().height;
    // The y axis points up, so the row below has the smaller y: the school row must sit exactly
    // one row height under the privacy row.
    EXPECT_FLOAT_EQ(named("daren_privacy")->getPositionY() - rowHeight, named("xuxiao")->getPositionY())
        << "the privacy row takes the school row's place, which moves down";

    // A touch that leaves the row before it ends opens nothing.
    harness.touchBegin(centreOf("ertong"));
    // The touch begins on the row but ends near the bottom of the screen, so it must not count as
    // a tap.
    harness.touchMove(cocos2d::CCPoint(centreOf("ertong").x, 10));
    harness.touchEnd(cocos2d::CCPoint(centreOf("ertong").x, 10));
    harness.step();
    EXPECT_TRUE(scenes.pages.empty());

    for (const char* row : {"ertong", "daren", "daren_privacy", "xuxiao"})
        tapLater(row);
    std::vector<std::string> opened;
    for (const auto& page : scenes.pages)
        opened.push_back(page.path + " " + page.title);
    EXPECT_EQ(opened, (std::vector<std::string>{"children.html Pupils' privacy", "userservice_x.html Service agreement",
                                                "userprivacy_x.html Privacy policy", "schooluser.html School agreement"}));
}

TEST_F(DocumentPages, TheNotesAndAgreementsLeaveByTheirBackButton) {
    for (cocos2d::CCScene* (*page)() : {&Agreements::scene, &vqMySetupHomeScene::vqMySetupXuzhiScene::scene}) {
        push(page());
        tapLater("back");
        EXPECT_EQ(named("back"), nullptr);
    }
}

class AccountPage : public DocumentPages {
protected:
    // The stored text is pasted into the JSON as it is, so it must hold no quotes or backslashes.
    // The reply has to be set before the push, which starts the read.
    void open(const std::string& stored) {
        api.on("GET", "/ssp/kv/pget.ashx",
               vqtest::jsonReply(R"({"result":0,"Id":"my-shield-value","value":")" + stored + R"("})"));
        push(Account::scene());
        ASSERT_TRUE(harness.stepUntil([&] { return page()->HasRead(); }));
    }
    std::vector<std::string> written() {
        std::vector<std::string> values;
        for (const vqtest::RecordedRequest& request : api.requestsTo("/ssp/kv/pset.ashx"))
            values.push_back(request.formValue("value"));
        return values;
    }
    // The page is the first child of the running scene. The result is null when another kind of
    // page is on top, so this is for use while the account page is showing.
    Account* page() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return dynamic_cast<Account*>(static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)));
    }
};

TEST_F(AccountPage, TheShieldShowsWhatTheServerKeeps) {
    struct Case {
        const char* stored;
        bool on;
    } cases[] = {{"1", true}, {"01", true}, {"2", false}, {"0", false}, {"", false}, {"on", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_NO_FATAL_FAILURE(open(c.stored));
        // Requests pile up over the cases, so the last one belongs to the page just opened.
        const vqtest::RecordedRequest read = api.requestsTo("/ssp/kv/pget.ashx").back();
        EXPECT_EQ("1011 my-shield-value", read.queryValue("app_id") + " " + read.queryValue("key"));
        EXPECT_EQ(c.on, checked("CheckBox_8"));
        pop();
    }
}

// A reply that is no JSON or whose value is no text leaves the switch as laid out.
TEST_F(AccountPage, ABrokenReadLeavesTheSwitchAsLaidOut) {
    for (const char* reply : {"not json", R"({"result":0,"value":1})", R"({"result":0,"value":{"on":1}})"}) {
        SCOPED_TRACE(reply);
        api.on("GET", "/ssp/kv/pget.ashx", vqtest::jsonReply(reply));
        push(Account::scene());
        // A broken reply also ends the read; otherwise this wait would fail.
        ASSERT_TRUE(harness.stepUntil([&] { return page()->HasRead(); }));
        EXPECT_FALSE(checked("CheckBox_8"));
        EXPECT_TRUE(dialogs.boxes.empty());
        pop();
    }
}

// One write at a time: a toggle made while one flies is sent after it, and the last state wins.
TEST_F(AccountPage, QuickTogglesAreWrittenOneAfterTheOther) {
    ASSERT_NO_FATAL_FAILURE(open("0"));
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    // The reply is held back so that the first write is still under way during the next two taps.
    held.holdUntilReleased = true;
    api.on("POST", "/ssp/kv/pset.ashx", held);
    tapLater("CheckBox_8");
    // The read was the first request and the write is the second, so the write has reached the
    // server before the switch is tapped again.
    ASSERT_TRUE(api.waitForRequests(2));
    tapLater("CheckBox_8");
    // The switch went on with the first tap, then off and on again. It ends at "1", the value
    // already being written, so no second write is due.
    tapLater("CheckBox_8");
    EXPECT_EQ(written(), std::vector<std::string>{"1"}) << "nothing more while the first write flies";
    // The new reply is set before the release, so that later writes are answered at once and not
    // held.
    api.on("POST", "/ssp/kv/pset.ashx", vqtest::jsonReply(R"({"result":0})"));
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !page()->IsWriting(); }));
    EXPECT_EQ(written(), std::vector<std::string>{"1"}) << "toggled back to what was just stored: nothing to send";
    EXPECT_TRUE(checked("CheckBox_8"));

    tapLater("CheckBox_8");
    ASSERT_TRUE(harness.stepUntil([&] { return written().size() == 2 && !page()->IsWriting(); }));
    EXPECT_EQ(written(), (std::vector<std::string>{"1", "0"}));
}

// A refused write shows why and turns the switch back to what the server keeps.
TEST_F(AccountPage, AFailedWriteTurnsTheSwitchBack) {
    ASSERT_NO_FATAL_FAILURE(open("1"));
    api.on("POST", "/ssp/kv/pset.ashx", vqtest::jsonReply(R"({"result":10301,"msg":"Not yours"})"));
    // The shield is stored as on, so this tap turns it off and sends a write, which the server
    // refuses.
    tapLater("CheckBox_8");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Not yours"});
    EXPECT_TRUE(checked("CheckBox_8")) << "the server still keeps the shield on";
}

}  // namespace
