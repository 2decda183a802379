/*
 * Hands class 601 over from head teacher 1001 to another teacher and checks each stage. A tap on
 * the class card opens a picker, its choice goes to a flow object attached to the detail screen as
 * a tagged child, and the flow shows a panel where a code is requested, typed and sent with the
 * handover. Most tests skip the picker's own buttons and give the flow its ids through choose().
 * Canned server replies, recorded requests and recorded dialogs are the shared state that the
 * checks read.
 */
#include "tests/features/classmgr/ClassMgrMembersFixture.h"

#include "features/classmgr/handover/vqClassMgrTransferFlow.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "features/classmgr/vqClassMgrScreenFactories.h"
#include "testing/PickerRows.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::ClassMgrMembersFixture;

// The retry text takes the seconds left, so 60 gives "60 s". The send button switches between this
// text and "Send".
constexpr const char* kTransferTexts = R"({
 "RscStrings": {"class_mgr_class": "Class", "class_mgr_school": "School", "class_mgr_send_verify_code": "Send",
   "class_mgr_seconds2retry": "%d s", "class_mgr_error_teacher_no_select1": "Choose the new head"},
 "MsgStrings": {"class_mgr_change_master_success": "Handed over"}
})";
constexpr const char* kTransferPath = "/platform/class/changeclassmaster";
constexpr const char* kCodePath = "/api/sendvericode1.ashx";

class ClassMgrTransfer : public ClassMgrMembersFixture {
protected:
    // The replies are set before the detail screen opens, so that nothing it asks for can arrive
    // ahead of them. Teacher 1001 is in the school's list on purpose: the picker has to leave the
    // present head teacher out.
    void SetUp() override {
        start();
        installTextTables(kTransferTexts);
        reply("/platform/school/getteacherlist",
              R"({"result":0,"data":{"teachers":[{"id":1001,"login_name":"13800001001","name":"Wang Lan"},)"
              R"({"id":1005,"login_name":"chen.mei","name":"Chen Mei"},)"
              R"({"id":1002,"login_name":"teacher.li","name":"Li Hua"}]}})");
        reply(kTransferPath, R"({"result":0})");
        detail = openDetail();
        ASSERT_NE(nullptr, detail);
    }
    static cocos2d::CCScene* running() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }
    // Returns the picker, or null if another screen came up. The scene's user data is an untyped
    // pointer, so it is first read as a node, and the dynamic cast then checks its real type.
    vqPickerScene* tapTransfer() {
        click(FindChildAs<CLCBase>(detail->GetCard(), "zhuan"));
        harness.step();
        return dynamic_cast<vqPickerScene*>(static_cast<cocos2d::CCNode*>(running()->getUserData()));
    }
    // Null until the first transfer has been started, which choose() uses to decide whether the
    // picker has to be opened.
    vqClassMgrTransferFlow* flow() {
        return dynamic_cast<vqClassMgrTransferFlow*>(detail->getChildByTag(vqClassMgrTransferFlow::kTag));
    }
    CLCBase* panel() { return static_cast<CLCBase*>(detail->rootControl)->FindByName("tanc_yanz"); }
    CLCButton* send() { return FindChildAs<CLCButton>(panel(), "fasong"); }
    std::string sendText() { return send()->title; }
    // The picker's choice of the teachers, as its confirm button hands it over.
    void choose(const std::vector<int>& ids) {
        // The flow comes into being with the first tap. The picker is popped at once, which brings
        // the detail screen and its panel back to the front. Later calls find the flow by its tag
        // and open no picker.
        if (!flow()) {
            ASSERT_NE(nullptr, tapTransfer());
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        // Validation comes first, as it may refuse the choice. The null stands for the picker, so
        // the result depends on the ids alone.
        ASSERT_TRUE(flow()->validateSelection(nullptr, ids));
        flow()->onSelected(nullptr, ids);
        settle();
    }

    vqClassMgrClassDetailScene* detail = nullptr;
    vqClassMgrScreenFactories screens;
    vqtest::ScopedService<vqClassMgrScreens> screensRegistered{screens};
};

TEST_F(ClassMgrTransfer, ThePickerOffersTheClassAndTheSchoolTeachersButTheHeadTeacher) {
    vqPickerScene* picker = tapTransfer();
    ASSERT_NE(nullptr, picker);
    // Reads the rows afresh on each call, because the school's teachers join them later. A row's
    // name is the teacher's name, a line break and the login name.
    auto has = [&](const std::string& name) {
        const std::vector<std::string> rows = vqtest::PickerRowNames(picker);
        return std::count(rows.begin(), rows.end(), name);
    };
    // The school's teachers are asked for when its group opens; the picker shows them once they arrive.
    ASSERT_TRUE(harness.stepUntil([&] { return has("Chen Mei\nchen.mei") == 1; }));
    EXPECT_EQ(1, has("Class"));
    EXPECT_EQ(1, has("School"));
    EXPECT_EQ(2, has("Li Hua\nteacher.li")) << "once in the class, once in the school";
    EXPECT_EQ(0, has("Wang Lan\n13800001001")) << "the head teacher is not offered";

    // A group whose teachers are all chosen comes by the group's id: its first teacher is meant.
    picker->retain();
    ASSERT_TRUE(flow()->validateSelection(picker, {vqClassMgrTransferFlow::kClassTeachers}));
    // The picker was retained above, so it stays valid through this call even if the flow closes
    // its screen.
    flow()->onSelected(picker, {vqClassMgrTransferFlow::kClassTeachers});
    picker->release();
    EXPECT_EQ(1002, flow()->GetChosenTeacher());
}

TEST_F(ClassMgrTransfer, TheFirstChosenTeacherGetsTheCodePanelAndNoneIsRefused) {
    ASSERT_NE(nullptr, tapTransfer());
    // Counted beforehand, so that boxes from opening the screens do not matter.
    const size_t boxes = dialogs.boxes.size();
    EXPECT_FALSE(flow()->validateSelection(nullptr, {}));
    ASSERT_EQ(boxes + 1, dialogs.boxes.size());
    EXPECT_EQ("Choose the new head", dialogs.boxes.back().text);
    EXPECT_FALSE(panel()->isVisible());

    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    // The first in the order of choice counts, not the smallest id: 1005 wins over 1002.
    choose({1005, 1002});
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(1005, flow()->GetChosenTeacher());
    // The number shown is the login name of the present head teacher 1001, not that of the chosen
    // teacher.
    EXPECT_EQ("13800001001", FindChildAs<CLCText>(panel(), "shouji")->text);
    EXPECT_STREQ("", FindChildAs<CLCEdit>(panel(), "yanz")->GetText());
    EXPECT_EQ("Send", sendText());
}

TEST_F(ClassMgrTransfer, TheCodeIsAskedForTheHandoverAndCancellingEndsTheCountdown) {
    choose({1002});
    click(send());
    settle();
    const std::vector<vqtest::RecordedRequest> sent = login.requestsTo(kCodePath);
    ASSERT_EQ(1u, sent.size());
    // As a map the fields can be looked up by name. A field that was not sent reads as an empty
    // text and fails its comparison.
    std::map<std::string, std::string> fields(sent[0].form.begin(), sent[0].form.end());
    EXPECT_EQ("changeclassmaster", fields["op"]);
    EXPECT_EQ("13800001001", fields["phone"]);
    EXPECT_EQ("1", fields["check_phoneno"]);
    EXPECT_EQ("60 s", sendText());
    EXPECT_TRUE(send()->IsSelected());
    // Two seconds off the 60 leave 58.
    harness.advance(2);
    EXPECT_EQ("58 s", sendText());

    click(FindChildAs<CLCButton>(panel(), "quxiao"));
    EXPECT_FALSE(panel()->isVisible());
    // Time enough for another tick. A countdown that had merely gone on would stand near 57 by
    // now, so the 0 shows that cancelling cleared it.
    harness.advance(1.5f);
    EXPECT_EQ(0, flow()->GetCountdown());
    choose({1002});
    EXPECT_EQ("Send", sendText()) << "the next opening may ask again";
    EXPECT_FALSE(send()->IsSelected());
}

TEST_F(ClassMgrTransfer, TheHandoverSendsTheCodeAndRebuildsTheCardForTheNewHeadTeacher) {
    choose({1002});
    const size_t boxes = dialogs.boxes.size();
    // The code field is still empty here: the flow asks for the code in a box and sends nothing.
    click(FindChildAs<CLCButton>(panel(), "qur"));
    EXPECT_EQ(boxes + 1, dialogs.boxes.size());
    EXPECT_EQ("@class_mgr_input_verify", dialogs.boxes.back().text);
    EXPECT_TRUE(server.requestsTo(kTransferPath).empty());

    struct Case {
        const char* what;
        const char* reply;
        bool handedOver;
    };
    // The order matters. The refusal leaves the panel open and 1001 in office, so the second round
    // can press the same button again, while the success closes the panel.
    for (const Case& c : {Case{"a refusal", R"({"result":10001,"msg":"Wrong code"})", false},
                          Case{"a success", R"({"result":0})", true}}) {
        SCOPED_TRACE(c.what);
        reply(kTransferPath, c.reply);
        // Serves as count and as index: it is 0 in the first round and 1 in the second, which is
        // where that round's own request lands in the record.
        const size_t before = server.requestsTo(kTransferPath).size();
        const size_t teacherLists = server.requestsTo("/platform/class/getteacherlist").size();
        // The old card's address is only compared, never followed, since a successful handover
        // replaces the card.
        CLCBase* card = detail->GetCard();
        FindChildAs<CLCEdit>(panel(), "yanz")->SetText("2468");
        click(FindChildAs<CLCButton>(panel(), "qur"));
        settle();
        ASSERT_EQ(before + 1, server.requestsTo(kTransferPath).size());
        EXPECT_EQ((std::vector<std::string>{"code=2468", "user_id=1002", "zone_id=601"}),
                  formOf(server, kTransferPath, before));
        EXPECT_EQ(!c.handedOver, panel()->isVisible());
        EXPECT_EQ(c.handedOver ? 1002 : 1001, detail->GetClass()->m_nHeadTeacherId);
        EXPECT_EQ(c.handedOver, card != detail->GetCard()) << "the card follows the head teacher";
        // After a success at least one more request for the class's teachers must have gone out,
        // after a refusal none.
        EXPECT_EQ(c.handedOver, server.requestsTo("/platform/class/getteacherlist").size() > teacherLists);
    }
    EXPECT_EQ("Handed over", dialogs.toasts.back().text);
}

}  // namespace
