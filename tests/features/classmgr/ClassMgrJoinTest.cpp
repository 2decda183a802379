/*
 * Follows joining a class by a scanned link, from the home screen through the confirming dialog
 * and the application to the result screen, and back again. The fixture's server routes answer
 * from classReplies and applyReply, which the tests fill before they hand a text to the home
 * screen. What was shown is read from the dialogs and the result panel, and what was sent from the
 * server's recorded requests. The order matters: the class must have been fetched before its
 * dialog can be answered, and the head teacher's details arrive after the result screen is up.
 */
#include "base/vqJson.h"
#include "features/classmgr/join/vqClassMgrJoinSucessScene.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/screens/vqClassMgrScene.h"
#include "tests/features/classmgr/ClassMgrFlowFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kClassInfo = "/platform/class/getclassinfo";
constexpr const char* kApply = "/platform/class/applyjoinclass";

class ClassMgrJoin : public vqtest::ClassMgrFlowFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~ClassMgrJoin() override { server.stop(); }
    // Runs the base fixture's start first and then adds the routes of this flow. The class and
    // application routes look up their reply when a request comes in, so a test may set or change
    // replies after this call.
    void start() {
        ClassMgrFlowFixture::start();
        server.on("POST", "/platform/class/getapplystatforteacher",
                  vqtest::jsonReply(R"({"result":0,"data":{"apply_stat":{"teacher":0,"student":0}}})"));
        server.on("POST", "/platform/class/getteacherclasslist",
                  vqtest::jsonReply(R"({"result":0,"data":{"classes":[]}})"));
        // Each class id answers with the reply the test gave it.
        server.on("POST", kClassInfo, [this](const vqtest::RecordedRequest& request) {
            // An id without a reply is answered with an error result, which is how a test asks for
            // a class that cannot be found.
            const auto found = classReplies.find(request.formValue("zone_id"));
            return vqtest::jsonReply(found == classReplies.end() ? R"({"result":1,"msg":"none"})"
                                                                 : found->second);
        });
        server.on("POST", kApply,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(applyReply); });
        server.on("GET", "/rest/userinfo/full/1001",
                  vqtest::jsonReply(R"({"result":0,"uig":[{"uid":1001,"phoneno":"13900001001"}]})"));
        // User 1009 stands for a head teacher whose details fail to load.
        server.on("GET", "/rest/userinfo/full/1009", vqtest::jsonReply("", 500));
    }
    vqClassMgrScene* openHome() {
        auto* home = push<vqClassMgrScene>(vqClassMgrScene::sceneFromApp(nullptr));
        settle();
        return home;
    }
    static std::string link(int classId) {
        return "http://share.school.test/class.aspx?webtype=1&class_id=" + std::to_string(classId);
    }
    // The zoneId is the one the reply claims, which need not be the id it is filed under; a test
    // uses that to answer with the wrong class.
    static std::string classReply(int zoneId, const char* name, int head) {
        return R"({"result":0,"data":{"class_info":{"zone_id":)" + std::to_string(zoneId) + R"(,"name":")" +
               name + R"(","headmaster_user_id":)" + std::to_string(head) + "}}}";
    }
    vqClassMgrJoinSucessScene* resultScreen(CClassMgrClassInfo* classInfo, int admitted) {
        auto* screen = push<vqClassMgrJoinSucessScene>(vqClassMgrJoinSucessScene::scene(classInfo, admitted));
        teacherShown();
        return screen;
    }
    // The layout's placeholder stays until the head teacher's details were taken in.
    void teacherShown() {
        // A wait that runs out is not reported here; it shows in the caller's checks of the texts.
        harness.stepUntil([&] { return textOf(named("dengdai"), "_UserNickiphone") != "\u2026"; });
    }
    static CClassMgrClassInfo* classWithHead(int head) {
        vqJson json;
        json.parse(("{\"zone_id\":601,\"name\":\"Primary 3, Class 1\",\"headmaster_user_id\":" +
                    std::to_string(head) + "}")
                       .c_str());
        return CClassMgrClassInfo::createWithJson(&json);
    }

    std::map<std::string, std::string> classReplies;
    std::string applyReply = R"({"result":0,"data":{"auto_admit":1}})";
};

TEST_F(ClassMgrJoin, AScannedTextIsConfirmedOnlyForTheClassItNames) {
    start();
    classReplies["601"] = classReply(601, "Class 1", 1001);
    // Three ways to get no usable class: 602 is answered with class 603, 604 has no reply set and
    // so gets an error, and 605 succeeds without any class_info. They end in the same message,
    // while texts that are no class link get another.
    classReplies["602"] = classReply(603, "Another", 1001);
    classReplies["605"] = R"({"result":0,"data":{}})";
    vqClassMgrScene* home = openHome();
    ASSERT_NE(nullptr, home);
    struct Case {
        std::string text;
        std::string shown;
    } const cases[] = {
        {"a note, not a link", "@class_mgr_class_join_fail3"},
        {"http://other.test/class.aspx?class_id=601", "@class_mgr_class_join_fail3"},
        {link(602), "@class_mgr_class_join_fail2"},
        {link(604), "@class_mgr_class_join_fail2"},
        {link(605), "@class_mgr_class_join_fail2"},
        {link(601), "Join Class 1?"},
    };
    for (const Case& c : cases) {
        // Emptied in each pass so that the comparison sees just the box this text brought up.
        dialogs.boxes.clear();
        EXPECT_TRUE(home->OnScanResult(1, c.text.c_str())) << c.text;
        settle();
        EXPECT_EQ(std::vector<std::string>{c.shown}, dialogs.boxTexts()) << c.text;
    }
    // The four are 602, 604, 605 and 601; the note and the link to another host are turned down
    // without a request.
    EXPECT_EQ(4u, server.requestsTo(kClassInfo).size()) << "only class links ask for their class";
    // The link to 601 is the last case, so its question is still open here to be cancelled.
    dialogs.press(vqtest::DialogAnswer::Cancel);
    settle();
    EXPECT_TRUE(server.requestsTo(kApply).empty()) << "nothing is sent without the user's yes";
}

// Only an auto_admit of 1 counts as joined. A 0 and a reply with no data at all both lead to the
// texts for waiting.
TEST_F(ClassMgrJoin, AConfirmedScanEndsOnTheResultOfTheApplication) {
    start();
    classReplies["601"] = classReply(601, "Class 1", 1001);
    struct Case {
        const char* reply;
        const char* t2;
        const char* t3;
    } const cases[] = {
        {R"({"result":0,"data":{"auto_admit":1}})", "Joined", "Welcome"},
        {R"({"result":0,"data":{"auto_admit":0}})", "@class_mgr_join_wait_1", "@class_mgr_join_wait_2"},
        {R"({"result":0})", "@class_mgr_join_wait_1", "@class_mgr_join_wait_2"},
    };
    vqClassMgrScene* home = openHome();
    ASSERT_NE(nullptr, home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        applyReply = c.reply;
        home->OnScanResult(1, link(601).c_str());
        // The question appears once the class has been fetched, so there is nothing to press
        // before this.
        settle();
        dialogs.press(vqtest::DialogAnswer::Ok);
        auto* result = waitFor<vqClassMgrJoinSucessScene>();
        ASSERT_NE(nullptr, result);
        // The screen can be running before the head teacher's phone has arrived, and the phone is
        // checked below.
        teacherShown();
        // Requests of earlier passes stay recorded, so the last one is this pass's.
        EXPECT_EQ(formOf(kApply, server.requestsTo(kApply).size() - 1),
                  std::vector<std::string>{"zone_id=601"});
        EXPECT_EQ("Class 1", textOf(named("dengdai"), "banm"));
        EXPECT_EQ(c.t2, textOf(named("dengdai"), "t2"));
        EXPECT_EQ(c.t3, textOf(named("dengdai"), "t3"));
        EXPECT_EQ("13900001001", textOf(named("dengdai"), "_UserNickiphone"));
        click(named("back", named("dengdai")));
        settle();
        // Being back on the same home screen is also what lets the next pass scan again.
        EXPECT_EQ(home, running<vqClassMgrScene>());
    }
}

TEST_F(ClassMgrJoin, ARefusedApplicationStaysWhereItWas) {
    start();
    classReplies["601"] = classReply(601, "Class 1", 1001);
    // The server's own message is expected as the title of the box, with the home screen still
    // running beneath.
    applyReply = R"({"result":20001,"msg":"The class is full."})";
    vqClassMgrScene* home = openHome();
    home->OnScanResult(1, link(601).c_str());
    settle();
    dialogs.press(vqtest::DialogAnswer::Ok);
    settle();
    EXPECT_EQ(home, running<vqClassMgrScene>());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("The class is full.", dialogs.boxes.back().title);
}

// A head of 0 means there is nobody to ask for, so no request goes out. A failed request for 1009
// leaves name and phone empty, without the placeholder.
TEST_F(ClassMgrJoin, TheHeadTeachersDetailsAreShownWhenTheyCanBeHad) {
    start();
    struct Case {
        int head;
        size_t requests;
        const char* phone;
    } const cases[] = {{1001, 1, "13900001001"}, {0, 0, ""}, {1009, 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        // Counts requests of any kind, so an unexpected one to another address would be noticed
        // too.
        const size_t before = server.requests().size();
        ASSERT_NE(nullptr, resultScreen(classWithHead(c.head), 0));
        EXPECT_EQ(c.requests, server.requests().size() - before);
        CLCBase* panel = named("dengdai");
        EXPECT_EQ("Primary 3, Class 1", textOf(panel, "banm"));
        EXPECT_EQ(c.phone, textOf(panel, "_UserNickiphone"));
        if (*c.phone == 0) {
            EXPECT_EQ("", textOf(panel, "_UserNickName"));
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(ClassMgrJoin, BackToClassesPassesEveryScreenAboveTheHome) {
    start();
    vqClassMgrScene* home = openHome();
    ASSERT_NE(nullptr, home);
    // Plain scenes between the home and the result, to show that going back does not simply pop
    // one or two.
    for (int i = 0; i < 3; ++i)
        harness.director().pushScene(cocos2d::CCScene::create());
    ASSERT_NE(nullptr, resultScreen(classWithHead(1001), 1));
    click(named("back", named("dengdai")));
    settle();
    EXPECT_EQ(home, running<vqClassMgrScene>());

    // Without the home on the stack only the bottom scene is left.
    harness.director().popScene();
    harness.step();
    const int bottom = harness.director().getSceneStackCount();
    ASSERT_EQ(1, bottom);
    // The stack is now the bottom scene, this plain one and the result, so the back button has to
    // remove two.
    harness.director().pushScene(cocos2d::CCScene::create());
    ASSERT_NE(nullptr, resultScreen(classWithHead(1001), 1));
    click(named("back", named("dengdai")));
    harness.step();
    EXPECT_EQ(1, harness.director().getSceneStackCount());
}

}  // namespace
