/*
 * Checks the list of one grade's classes: its row order and badges, how it follows the server each
 * time the user comes back, and which button event opens a class. The fixture builds a school
 * record by hand, and open() fills it from JSON and pushes the list for grade 1, so the first
 * showing needs no request. Later showings go through comeBack(), where the class list route
 * answers with whatever reload and reloadStatus hold at that moment.
 */
#include "features/classmgr/grade/vqClassMgrClassListScene.h"
#include "features/classmgr/records/CClassMgrSchoolInfo.h"
#include "features/classmgr/screens/vqClassMgrClassDetailScene.h"
#include "runtime/vqEventIds.h"
#include "tests/features/classmgr/ClassMgrFlowFixture.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kClasses = "/platform/school/getclasslist";

class ClassMgrGradeList : public vqtest::ClassMgrFlowFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~ClassMgrGradeList() override { server.stop(); }
    // Hides the base method, which it calls first; the routes and the school record are added once
    // the application runs.
    void start() {
        ClassMgrFlowFixture::start();
        // The handler reads both members when a request arrives, so a test changes the next answer
        // by assigning them, without registering the route again.
        server.on("POST", kClasses,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(reload, reloadStatus); });
        server.on("POST", "/platform/class/getteacherlist",
                  vqtest::jsonReply(R"({"result":0,"data":{"teachers":[]}})"));
        server.on("POST", "/platform/classsquad/geteachersquadcnt",
                  vqtest::jsonReply(R"({"result":0,"data":{"squad_cnt":0}})"));
        // Both ids that the tests use as head teachers get a profile with a phone number, which
        // the class page waits for.
        for (int head : {7, kMe})
            server.on("GET", "/rest/userinfo/full/" + std::to_string(head),
                      vqtest::jsonReply(R"({"result":0,"uig":[{"phoneno":"1"}]})"));
        // The reference gained here belongs to the fixture and is given back in TearDown().
        school = CClassMgrSchoolInfo::createRetained();
        school->m_nZoneId = 501;
    }
    void TearDown() override {
        // The pointer stays null when a test ends before start() has made the record.
        if (school)
            school->release();
    }
    // An empty name becomes "Class " and the number, so classJson(12, 2, 7) describes "Class 2"
    // with head teacher 7. The grade is fixed at 1 because open() shows that grade.
    static std::string classJson(int zone, int number, int head, const char* name = "") {
        return R"({"zone_id":)" + std::to_string(zone) + R"(,"grade":1,"class_no":)" +
               std::to_string(number) + R"(,"name":")" +
               (*name ? std::string(name) : "Class " + std::to_string(number)) +
               R"(","headmaster_user_id":)" + std::to_string(head) +
               R"(,"student_count":30,"teacher_count":4,"parent_count":28})";
    }
    // The comma goes before each entry but the first, so no classes give a valid empty array.
    static std::string classList(const std::vector<std::string>& classes) {
        std::string list;
        for (const std::string& one : classes)
            list += (list.empty() ? "" : ",") + one;
        return R"({"result":0,"data":{"classes":[)" + list + "]}}";
    }
    // Puts the classes straight into the school record in place of a server reply. Classes already
    // in the record are not removed first, so a test that opens the list repeatedly clears
    // m_grades itself.
    vqClassMgrClassListScene* open(const std::string& classes) {
        vqJson reply;
        reply.parse(classes.c_str());
        if (vqJson* data = reply.getObject("data", false))
            for (vqJsonNode* node : *data->getArray("classes"))
                school->AddClass(node->getObject());
        return push<vqClassMgrClassListScene>(vqClassMgrClassListScene::scene(school->FindGrade(1)));
    }
    // Each row as "<name>[*]" (* the head-teacher badge).
    std::vector<std::string> rows(vqClassMgrClassListScene* screen) {
        std::vector<std::string> shown;
        for (CLCBase* row : screen->GetRows())
            shown.push_back(textOf(row, "banname") +
                            (row->FindByName("banzhuren02")->isVisible() ? "*" : ""));
        return shown;
    }
    // Leaves for another screen and comes back, which reads the classes again.
    void comeBack() {
        // An empty scene on top makes the list leave, and popping it makes the list enter again.
        // The step after each change lets the director carry it out before the next one.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        harness.director().popScene();
        harness.step();
        settle();
    }

    CClassMgrSchoolInfo* school = nullptr;
    std::string reload;
    int reloadStatus = 200;
};

// In the first case only class 3 is headed by the user, so it moves to the front with its badge
// while 1 and 2 keep their order. In the third case 1 and 3 both move up, again in their own
// order.
TEST_F(ClassMgrGradeList, TheUsersOwnClassesComeFirstWithTheirBadge) {
    start();
    struct Case {
        std::vector<int> heads;
        std::vector<std::string> rows;
    } const cases[] = {
        {{7, 7, kMe}, {"Class 3*", "Class 1", "Class 2"}},
        {{7, 7, 7}, {"Class 1", "Class 2", "Class 3"}},
        {{kMe, 7, kMe}, {"Class 1*", "Class 3*", "Class 2"}},
    };
    for (const Case& c : cases) {
        // One school record serves the whole test, so each case starts by emptying it.
        school->m_grades.clear();
        std::vector<std::string> classes;
        for (int i = 0; i < 3; ++i)
            classes.push_back(classJson(11 + i, i + 1, c.heads[static_cast<size_t>(i)]));
        vqClassMgrClassListScene* screen = open(classList(classes));
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.rows, rows(screen));
        EXPECT_EQ("Primary 1", textOf(named("ding"), "wen"));
        EXPECT_EQ("30 people", textOf(screen->GetRows()[0], "xues"));
        EXPECT_EQ("28 people", textOf(screen->GetRows()[0], "jiaz"));
        // Takes the list off again, so the next case does not pile its screen on this one.
        harness.director().popScene();
        harness.step();
    }
    EXPECT_TRUE(server.requestsTo(kClasses).empty()) << "the first entry shows what it was given";
}

TEST_F(ClassMgrGradeList, EveryReturnShowsTheGradeAsItNowIs) {
    start();
    vqClassMgrClassListScene* screen = open(classList({classJson(11, 1, 7), classJson(12, 2, 7)}));
    ASSERT_NE(nullptr, screen);
    struct Case {
        std::string reply;
        int status;
        std::vector<std::string> rows;
        size_t boxes;
    } const cases[] = {
        {classList({classJson(11, 1, 7, "Renamed"), classJson(12, 2, 7)}), 200, {"Renamed", "Class 2"}, 0},
        {"", 500, {"Renamed", "Class 2"}, 1},
        {R"({"result":5,"msg":"busy"})", 200, {"Renamed", "Class 2"}, 1},
        {classList({classJson(12, 2, 7)}), 200, {"Class 2"}, 0},
        {classList({}), 200, {}, 0},
    };
    // The cases build on one another with a single screen. After "Renamed" arrives, the status 500
    // and the result 5 both leave those rows standing and show one box each; the later replies
    // then shrink the list to one class and to none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Boxes pile up over the test, so they are cleared to count those of this case alone.
        dialogs.boxes.clear();
        reload = c.reply;
        reloadStatus = c.status;
        comeBack();
        EXPECT_EQ(c.rows, rows(screen));
        EXPECT_EQ(c.boxes, dialogs.boxes.size());
    }
    // No grade any more: no request without one.
    const size_t asked = server.requestsTo(kClasses).size();
    comeBack();
    EXPECT_EQ(asked, server.requestsTo(kClasses).size());
}

TEST_F(ClassMgrGradeList, OnlyAClickOfARowOpensItsClass) {
    start();
    vqClassMgrClassListScene* screen = open(classList({classJson(11, 1, 7)}));
    ASSERT_NE(nullptr, screen);
    auto* button = FindChildAs<CLCButton>(screen->GetRows()[0], "dianji");
    ASSERT_NE(nullptr, button);
    // An event id next to the click's must leave the list as the running screen; without this, a
    // handler that ignores the id would pass.
    button->event.Fire(vqEvents::kClicked + 1, nullptr, nullptr);
    harness.step();
    EXPECT_EQ(screen, running<vqClassMgrClassListScene>());
    click(button);
    auto* detail = waitFor<vqClassMgrClassDetailScene>();
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(11, detail->GetClass()->m_nZoneId);
    // The phone number comes with the profile reply, so this wait, with settle() after it, lets
    // the page finish loading before the fixture goes.
    harness.stepUntil([&] { return detail->GetCard() && !detail->GetHeadTeacherPhone().empty(); });
    settle();
}

}  // namespace
