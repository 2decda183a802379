#include "features/mysetup/msgcenter/vqMsgCenterHomeScene.h"

#include "engine/core/CCDirector.h"
#include "features/mysetup/msgcenter/vqMsgCenterListScene.h"
#include "features/mysetup/vqMySetupRegistration.h"
#include "tests/features/mysetup/MsgCenterFixture.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::UnreadTotals;

class MsgCenterHome : public vqtest::MsgCenterFixture {
protected:
    // The message centre as the home page's tile opens it, once its counts are in.
    vqMsgCenterHomeScene* open(const std::string& counts) {
        api.on("POST", "/msgcenter/newmsgcount", vqtest::jsonReply(counts));
        const size_t asked = api.requestsTo("/msgcenter/newmsgcount").size();
        cocos2d::CCScene* scene = GetMySetupServices().CreateMsgCenterHomeScene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        push(scene);
        EXPECT_TRUE(harness.stepUntil([&] {
            return api.requestsTo("/msgcenter/newmsgcount").size() > asked && !dialogs.waitingShown;
        }));
        return dynamic_cast<vqMsgCenterHomeScene*>(named("Button_9") ? runningPage() : nullptr);
    }
    cocos2d::CCNode* runningPage() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
        return children && children->count() ? static_cast<cocos2d::CCNode*>(children->objectAtIndex(0)) : nullptr;
    }
    // The count each button's dot shows, "-" for a hidden dot.
    std::map<std::string, std::string> dots() {
        std::map<std::string, std::string> shown;
        for (const char* button : {"Button_9", "Button_10", "Button_11", "Button_12", "Button_13"}) {
            cocos2d::CCNode* dot = named("yuan", named(button));
            shown[button] = dot && dot->isVisible() ? textOf("txt2", dot) : "-";
        }
        return shown;
    }

    vqMySetupRegistration mySetup;
    UnreadTotals totals;
};

TEST_F(MsgCenterHome, EachKindShowsItsUnreadCountAndTheTotalIsAnnounced) {
    struct Case {
        const char* what;
        const char* reply;
        std::map<std::string, std::string> dots;
        std::vector<intptr_t> totals;
    } cases[] = {
        {"counts of every size",
         R"({"result":0,"data":{"notice_total":3,"unread_msg":[{"msg_type":1,"unread_count":100},)"
         R"({"msg_type":2,"unread_count":99},{"msg_type":4,"unread_count":0},{"msg_type":8,"unread_count":5},)"
         R"({"msg_type":3,"unread_count":70}]}})",
         {{"Button_9", "99+"}, {"Button_10", "99"}, {"Button_11", "-"}, {"Button_12", "5"}, {"Button_13", "3"}},
         {207}},
        {"negative and huge counts",
         R"({"result":0,"data":{"notice_total":-4,"unread_msg":[{"msg_type":1,"unread_count":-9},)"
         R"({"msg_type":2,"unread_count":2147483647},{"msg_type":4,"unread_count":2147483647}]}})",
         {{"Button_9", "-"}, {"Button_10", "99+"}, {"Button_11", "99+"}, {"Button_12", "-"}, {"Button_13", "-"}},
         {2147483647}},
        {"no kinds: the notices only, nothing announced",
         R"({"result":0,"data":{"notice_total":12}})",
         {{"Button_9", "-"}, {"Button_10", "-"}, {"Button_11", "-"}, {"Button_12", "-"}, {"Button_13", "12"}},
         {}},
        {"no data", R"({"result":0})",
         {{"Button_9", "-"}, {"Button_10", "-"}, {"Button_11", "-"}, {"Button_12", "-"}, {"Button_13", "-"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        totals.values.clear();
        ASSERT_NE(open(c.reply), nullptr);
        EXPECT_EQ(c.dots, dots());
        EXPECT_EQ(c.totals, totals.values);
        EXPECT_FALSE(named("Button_12")->isVisible()) << "the fourth kind only keeps its count";
        pop();
    }
}

// A kind with unread messages is read when it is opened: the total drops at once, and its list starts from
// the kind's last read time; a kind with nothing unread announces nothing.
TEST_F(MsgCenterHome, OpeningAKindReadsItAndListsItsMessages) {
    api.on("POST", "/msgcenter/msgcontent", vqtest::jsonReply(page(0, {})));
    vqMsgCenterHomeScene* home = open(
        R"({"result":0,"data":{"notice_total":1,"unread_msg":[{"msg_type":2,"unread_count":4,"last_read_time":1700},)"
        R"({"msg_type":3,"unread_count":0,"last_read_time":99}]}})");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getLastReadTime(2), 1700);
    EXPECT_EQ(home->getLastReadTime(3), 99) << "an unknown kind is kept for its time";
    EXPECT_EQ(home->getLastReadTime(1), 0);
    totals.values.clear();
    tapLater("Button_10");
    EXPECT_EQ(totals.values, std::vector<intptr_t>{1});
    ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo("/msgcenter/msgcontent").size() == 1; }));
    const vqtest::RecordedRequest asked = api.requestsTo("/msgcenter/msgcontent").front();
    EXPECT_EQ("2 1 10", asked.formValue("mt") + " " + asked.formValue("pi") + " " + asked.formValue("ps"));
    ASSERT_NE(named("ListView_34"), nullptr) << "the list runs";
    pop();

    totals.values.clear();
    tapLater("Button_9");
    EXPECT_TRUE(totals.values.empty()) << "kind 1 had nothing unread";
    ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo("/msgcenter/msgcontent").size() == 2; }));
    EXPECT_EQ("1", api.requestsTo("/msgcenter/msgcontent").back().formValue("mt"));
}

// The notices' button opens the school notices as the message centre shows them.
TEST_F(MsgCenterHome, TheNoticesButtonOpensTheNoticeList) {
    ASSERT_NE(open(R"({"result":0,"data":{"notice_total":2,"unread_msg":[]}})"), nullptr);
    totals.values.clear();
    tapLater(vqMsgCenterHomeScene::kNoticeButton);
    EXPECT_EQ(totals.values, std::vector<intptr_t>{0});
    EXPECT_EQ(named("Button_9"), nullptr) << "another page runs";
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    pop();
}

}  // namespace
