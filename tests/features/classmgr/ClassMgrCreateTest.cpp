/*
 * Drives the class creation screen from its folding grade list to the request it sends and the
 * screen that follows. start() registers the routes, and those for the class list and the creation
 * read the members classes and createReply at each request, so a test can change an answer while
 * the screen is open. The usual path is open(), unfold() a grade, click diananniu in its anniu
 * row, type into the tanc_zdy dialog and confirm(). One test needs no fixture and checks the
 * proposed class number directly.
 */
#include "base/vqJson.h"
#include "features/classmgr/create/vqClassMgrClassUpdateScene.h"
#include "features/classmgr/create/vqClassMgrCreateSucessScene.h"
#include "features/classmgr/join/vqClassMgrJoinSucessScene.h"
#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/screens/vqClassMgrScene.h"
#include "features/classmgr/share/vqClassMgrShareScene.h"
#include "tests/features/classmgr/ClassMgrFlowFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kCreate = "/platform/class/createclass";
constexpr const char* kClasses = "/platform/school/getclasslist";
// The default success reply. Its id 700 and its name are what the success screen is expected to
// pass on and show.
constexpr const char* kCreated =
    R"({"result":0,"data":{"class_info":{"zone_id":700,"name":"Primary 1, Class 7","grade":1,"class_no":7}}})";

class ClassMgrCreate : public vqtest::ClassMgrFlowFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~ClassMgrCreate() override { server.stop(); }
    // Hides the base start() and runs it first, then adds the routes of this flow.
    void start() {
        ClassMgrFlowFixture::start();
        server.on(
            "POST", "/platform/school/getschoolinfo",
            vqtest::jsonReply(R"({"result":0,"data":{"school_info":{"zone_id":501,"grades":{"2":3}}}})"));
        // Answers with the member's value at the time of the request, unlike the fixed replies
        // around it.
        server.on("POST", kClasses,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(classes); });
        server.on("POST", kCreate,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(createReply); });
        server.on("POST", "/platform/class/applyjoinclass",
                  vqtest::jsonReply(R"({"result":0,"data":{"auto_admit":0}})"));
        // 1005 is the headmaster_user_id of the class "Rockets" in the list below.
        server.on("GET", "/rest/userinfo/full/1005",
                  vqtest::jsonReply(R"({"result":0,"uig":[{"phoneno":"139"}]})"));
    }
    // Settling after the push lets the class list arrive, so the rows are complete when a test
    // reads them.
    vqClassMgrClassUpdateScene* open() {
        auto* screen = push<vqClassMgrClassUpdateScene>(vqClassMgrClassUpdateScene::scene());
        settle();
        return screen;
    }
    // The rows by what they show: "grade:<nj>[ticked]", the class cells of the unfolded grade, or the
    // template's name.
    std::vector<std::string> rows(vqClassMgrClassUpdateScene* screen) {
        std::vector<std::string> shown;
        for (CLCBase* row : screen->GetRows()) {
            // The kind of row is told by a child it has: nj marks a grade and kuang the area of
            // class cells. Other rows have neither and are listed by name.
            if (row->FindByName("nj")) {
                // A grade row without a check box is reported as not ticked.
                auto* tick = FindChildAs<CLCCheckButton>(row, "CheckBox_26");
                shown.push_back("grade:" + textOf(row, "nj") + (tick && tick->checked ? "[ticked]" : ""));
            } else if (CLCBase* area = row->FindByName("kuang")) {
                std::string cells;
                // Cells are joined in child order, as in "classes:1班,2班,4班", so the order on
                // screen is checked too.
                for (int i = 0; i < static_cast<int>(area->getChildrenCount()); ++i)
                    cells += (i ? "," : "") +
                             textOf(static_cast<CLCBase*>(area->getChildren()->objectAtIndex(i)), "banm");
                shown.push_back("classes:" + cells);
            } else {
                shown.push_back(row->name);
            }
        }
        return shown;
    }
    // Despite its name, grade is an index into the rows as they stand now. With the first grade
    // unfolded, the second one is at 5 and no longer at 1. The index must be within the list.
    void unfold(vqClassMgrClassUpdateScene* screen, int grade) {
        click(static_cast<CLCBase*>(screen->GetRows()[static_cast<size_t>(grade)]->FindByName("dianji")));
    }
    // Gives null when no row has the name, for example while no grade is unfolded.
    CLCBase* rowNamed(vqClassMgrClassUpdateScene* screen, const char* name) {
        for (CLCBase* row : screen->GetRows())
            if (row->name == name)
                return row;
        return nullptr;
    }
    // Searched inside the dialog because the class cells and the join dialog have a banm as well.
    CLCEdit* nameEdit() { return FindChildAs<CLCEdit>(named("tanc_zdy"), "banm"); }
    void typeName(const std::string& text) { nameEdit()->SetPlainText(text); }
    // A real tap: the dialog's button, not the list under the dialog, takes it.
    void confirm() {
        tap(named("qur", named("tanc_zdy")));
        settle();
    }
    // The same button pressed again at once (a second tap within its repeat guard would be dropped).
    void confirmAgain() {
        click(named("qur", named("tanc_zdy")));
        settle();
    }

    // Grade 1 is listed as 1, 4, 2 so that sorting shows. Grade 2 has one numbered class and one
    // with a name and no class_no, and grade 3 has none.
    std::string classes =
        R"({"result":0,"data":{"classes":[{"zone_id":11,"grade":1,"class_no":1,"name":"P1 C1"},)"
        R"({"zone_id":14,"grade":1,"class_no":4,"name":"P1 C4"},)"
        R"({"zone_id":12,"grade":1,"class_no":2,"name":"P1 C2"},)"
        R"({"zone_id":21,"grade":2,"class_no":1,"name":"P2 C1"},)"
        R"({"zone_id":22,"grade":2,"name":"Rockets","custom_name":"Rockets",)"
        R"("headmaster_user_id":1005}]}})";
    std::string createReply = kCreated;
};

// Counting follows the unbroken run of numbered classes at the start and proposes one more than
// its last number. {1,2,4} gives 5, so the gap at 3 is not filled. {1,0} stops at the named class
// and gives 2, while {0,3} has no run at all and gives 1, as an empty list does.
TEST(ClassMgrCreateNumbers, TheProposedNumberFollowsTheNumberedClassesAtTheStart) {
    struct Case {
        std::vector<unsigned> numbers;  // 0: a named class
        unsigned proposed;
    } const cases[] = {{{1, 2, 4}, 5}, {{1, 0}, 2}, {{}, 1}, {{0, 3}, 1}, {{3}, 4}};
    for (const Case& c : cases) {
        std::vector<CClassMgrClassInfo*> classes;
        for (unsigned number : c.numbers) {
            // Created with new and so owned by the test, which releases the objects after the
            // check.
            auto* classInfo = new CClassMgrClassInfo();
            classInfo->m_nClassNo = number;
            classes.push_back(classInfo);
        }
        EXPECT_EQ(c.proposed, vqClassMgrClassUpdateScene::ProposedClassNumber(classes)) << c.numbers.size();
        for (CClassMgrClassInfo* classInfo : classes)
            classInfo->release();
    }
}

TEST_F(ClassMgrCreate, GradesUnfoldOneAtATimeWithTheirClasses) {
    start();
    vqClassMgrClassUpdateScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(formOf(kClasses), std::vector<std::string>{"zone_id=501"});
    const std::vector<std::string> folded = {"grade:Primary 1 (3)", "grade:Primary 2 (2)",
                                             "grade:Primary 3 (0)"};
    EXPECT_EQ(folded, rows(screen));

    // The open grade takes rows 0 to 4: its own row, wen, the cells, biaoti and anniu. That puts
    // Primary 2 at index 5. The cells come sorted by number although the reply has 4 before 2.
    unfold(screen, 0);
    EXPECT_EQ((std::vector<std::string>{"grade:Primary 1 (3)[ticked]", "wen", "classes:1班,2班,4班", "biaoti",
                                        "anniu", "grade:Primary 2 (2)", "grade:Primary 3 (0)"}),
              rows(screen));
    unfold(screen, 5);  // the second grade, below the unfolded rows
    EXPECT_EQ((std::vector<std::string>{"grade:Primary 1 (3)", "grade:Primary 2 (2)[ticked]", "wen",
                                        "classes:1班,Rockets", "biaoti", "anniu", "grade:Primary 3 (0)"}),
              rows(screen));
    // Primary 2 is open now at rows 1 to 5, so Primary 3 is at 6. It has no classes, and so
    // neither the wen row nor the cells appear.
    unfold(screen, 6);
    EXPECT_EQ((std::vector<std::string>{"grade:Primary 1 (3)", "grade:Primary 2 (2)",
                                        "grade:Primary 3 (0)[ticked]", "biaoti", "anniu"}),
              rows(screen));
    // With the other grades folded, the open Primary 3 is at index 2.
    unfold(screen, 2);
    EXPECT_EQ(folded, rows(screen)) << "a second tap folds the grade";
}

TEST_F(ClassMgrCreate, TheTypedNameTravelsAsANumberOrAsAName) {
    start();
    // Digits followed by 班 become class_no once outer blanks are cut. "7" without 班 is a name.
    // 99999999999 does not fit in 32 bits, and that text is sent unchanged as a name instead of a
    // wrapped number.
    struct Case {
        std::string typed;
        std::vector<std::string> form;
    } const cases[] = {
        {"7班", {"zone_id=501", "class_no=7", "grade=1"}},
        {"  7班\t", {"zone_id=501", "class_no=7", "grade=1"}},
        {"Rockets", {"zone_id=501", "custom_name=Rockets", "grade=1"}},
        {"7", {"zone_id=501", "custom_name=7", "grade=1"}},
        {"99999999999班", {"zone_id=501", "custom_name=99999999999班", "grade=1"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A refusal keeps the creation screen running, so each round can check the form and then
        // pop that screen.
        createReply = R"({"result":3,"msg":"No."})";
        vqClassMgrClassUpdateScene* screen = open();
        ASSERT_NE(nullptr, screen);
        unfold(screen, 0);
        click(rowNamed(screen, "anniu")->FindByName("diananniu"));
        EXPECT_TRUE(named("tanc_zdy")->isVisible());
        EXPECT_EQ("Primary 1", textOf(named("tanc_zdy"), "nianji"));
        // The proposal for grade 1: its numbers 1, 2 and 4 lead to 5.
        EXPECT_STREQ("5班", nameEdit()->GetText());
        typeName(c.typed);
        confirm();
        // Each case sends exactly one creation, so i is also the index of this round's request.
        EXPECT_EQ(c.form, formOf(kCreate, i)) << c.typed;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(ClassMgrCreate, FailedCreationsKeepTheDialogReady) {
    start();
    vqClassMgrClassUpdateScene* screen = open();
    unfold(screen, 0);
    click(rowNamed(screen, "anniu")->FindByName("diananniu"));
    // sent is what a case adds to the total: a blank name stops before the server, the other three
    // reach it. An unreadable body and a status of 500 bring no box here, while a refusal with a
    // message shows that message.
    struct Case {
        const char* typed;
        std::string reply;
        int httpStatus;
        std::vector<std::string> boxes;
        size_t sent;
    } const cases[] = {
        {"  \t ", "", 200, {"@class_mgr_class_create_requre_name"}, 0},
        {"8班", "not json", 200, {}, 1},
        {"8班", "", 500, {}, 1},
        {"8班", R"({"result":30001,"msg":"That class exists."})", 200, {"That class exists."}, 1},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + std::string(" ") + c.reply);
        dialogs.boxes.clear();
        // Takes the place of the route from start(), so createReply plays no part in this test.
        server.on("POST", kCreate, vqtest::jsonReply(c.reply, c.httpStatus));
        typeName(c.typed);
        confirmAgain();
        sent += c.sent;
        EXPECT_EQ(sent, server.requestsTo(kCreate).size());
        EXPECT_EQ(c.boxes, dialogs.boxTexts());
        EXPECT_TRUE(named("tanc_zdy")->isVisible());
        // The button must not stay selected after a failure, or the dialog would not be ready for
        // another try.
        EXPECT_FALSE(static_cast<CLCButton*>(named("qur", named("tanc_zdy")))->IsSelected());
        EXPECT_EQ(screen, running<vqClassMgrClassUpdateScene>());
    }
}

TEST_F(ClassMgrCreate, ACodeCheckIsAskedForAndTheCreationNotRepeated) {
    start();
    createReply = R"({"result":414000,"msg":"Confirm this device."})";
    vqClassMgrClassUpdateScene* screen = open();
    unfold(screen, 0);
    click(rowNamed(screen, "anniu")->FindByName("diananniu"));
    // Nothing was typed, so the proposed name is the one sent.
    confirm();
    ASSERT_EQ(1u, loginServices.smsChecks.size());
    // The reply's message is not shown: this result leads to the device check instead of a box.
    EXPECT_TRUE(CMsgBox::GetOpenBoxes().empty());
    // Reports the check as passed. The screen answers with a notice and does not send the creation
    // by itself.
    loginServices.PassSmsDeviceCheck();
    settle();
    const std::vector<CMsgBox*> notices = CMsgBox::GetOpenBoxes();
    ASSERT_EQ(1u, notices.size());
    EXPECT_EQ("Confirmed, create again", notices[0]->message);
    EXPECT_EQ(1u, server.requestsTo(kCreate).size()) << "the user creates again after the notice";
}

TEST_F(ClassMgrCreate, ACreatedClassLeadsToItsSuccessScreenAndOn) {
    start();
    vqClassMgrClassUpdateScene* screen = open();
    unfold(screen, 0);
    click(rowNamed(screen, "anniu")->FindByName("diananniu"));
    typeName("7班");
    confirm();
    auto* success = waitFor<vqClassMgrCreateSucessScene>();
    ASSERT_NE(nullptr, success);
    // The name comes from the reply, not from the typed "7班".
    EXPECT_EQ("Primary 1, Class 7", textOf(named("rq"), "banm"));
    // Each button opens a screen over this one, which is popped so that the next button can be
    // reached.
    for (const char* button : {"jiaxus", "jialaos"}) {
        click(named(button));
        harness.director().popScene();
        harness.step();
    }
    EXPECT_EQ((std::vector<std::string>{"add1", "add3"}), screens.asked);
    // The id from the creation reply is handed on to the screen for adding members.
    EXPECT_EQ(700, screens.addMembersClass);
    ASSERT_EQ(success, running<vqClassMgrCreateSucessScene>());
    click(named("share"));
    auto* share = running<vqClassMgrShareScene>();
    ASSERT_NE(nullptr, share);
    harness.director().popScene();
    harness.step();

    // Back: the class management when it is on the stack, else the bottom scene.
    click(named("back"));
    harness.step();
    // No class management screen is on the stack in this test, so going back removes both the
    // success and the creation screen.
    EXPECT_EQ(1, harness.director().getSceneStackCount());
}

TEST_F(ClassMgrCreate, ACreationAnsweredWithoutItsClassShowsItInTheGrade) {
    start();
    createReply = R"({"result":0})";
    vqClassMgrClassUpdateScene* screen = open();
    unfold(screen, 0);
    click(rowNamed(screen, "anniu")->FindByName("diananniu"));
    // Changed after the screen has read its list, so the new class can arrive only through a later
    // request.
    classes = R"({"result":0,"data":{"classes":[{"zone_id":700,"grade":1,"class_no":7,"name":"P1 C7"}]}})";
    confirm();
    EXPECT_FALSE(named("tanc_zdy")->isVisible());
    EXPECT_EQ(screen, running<vqClassMgrClassUpdateScene>());
    // The changed list holds a single class, yet the count is 4: the three known classes stay and
    // the new one is added. The text has no [ticked], so the grade is folded.
    EXPECT_EQ("grade:Primary 1 (4)", rows(screen)[0]);
}

TEST_F(ClassMgrCreate, AskingToJoinAClassOfTheGradeEndsOnItsResult) {
    start();
    vqClassMgrClassUpdateScene* screen = open();
    unfold(screen, 1);
    // The cells of Primary 2 are "1班" and "Rockets", so child 1 is the named class with id 22.
    CLCBase* area = rowNamed(screen, "zhankai")->FindByName("kuang");
    auto* rockets = static_cast<CLCBase*>(area->getChildren()->objectAtIndex(1));
    click(static_cast<CLCBase*>(rockets->FindByName("yic")));
    ASSERT_TRUE(named("tanc_yic")->isVisible());
    EXPECT_EQ("Rockets", textOf(named("tanc_yic"), "banm"));
    // Looked up inside the join dialog, since the creation dialog has a button of the same name.
    click(named("qur", named("tanc_yic")));
    ASSERT_NE(nullptr, waitFor<vqClassMgrJoinSucessScene>());
    // Waits until the placeholder "…" has been replaced, so the result screen's own loading is
    // over before it is popped.
    harness.stepUntil([&] { return textOf(named("dengdai"), "_UserNickiphone") != "\u2026"; });
    EXPECT_EQ(formOf("/platform/class/applyjoinclass"), std::vector<std::string>{"zone_id=22"});
    harness.director().popScene();
    harness.step();
    settle();
    // One read when the screen opened and one after the join result was popped.
    EXPECT_EQ(2u, server.requestsTo(kClasses).size()) << "the grades are read anew on the return";
}

}  // namespace
