/*
 * Tests the picker that moves pupils from other classes into class 601. openPicker goes through
 * the append scene to the picker, and choose hands node ids to the source's validateSelection and
 * waits for the message box that follows. Only an Ok on that box sends the move request. The pupil
 * lists come from a route that looks at the zone_id asked for, so a test can set many to fill the
 * classes that have no fixed pupils.
 */
#include "tests/features/classmgr/ClassMgrMembersFixture.h"

#include "features/classmgr/append/vqClassMgrAppendScene.h"
#include "features/classmgr/picker/vqClassMgrStudentPicker.h"
#include "testing/PickerRows.h"
#include "ui/scene/vqPickerScene.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

namespace {

using vqtest::ClassMgrMembersFixture;

// A class row is its name followed by " (%d)" with its student_count, so class 701 is looked up as
// "1-1 (2)".
constexpr const char* kMoveTexts = R"texts({
 "RscStrings": {"class_mgr_class_info2": " (%d)", "class_mgr_grade1": "Grade 1", "class_mgr_grade2": "Grade 2",
   "class_mgr_grade3": "Grade 3", "class_mgr_error_student_over_max": "At most %d pupils",
   "class_mgr_change_student_confirm_1": "Move %s?", "class_mgr_change_student_confirm_2": "Move %s and all %d?",
   "text_mark_caesura": ", "}
})texts";
constexpr const char* kMovePath = "/platform/class/changestudentclass";

// The school of class 601 (grade 3): grade 1 holds classes 701 and 702, grade 2 class 801, grade 3 only 601.
class ClassMgrPupilMove : public ClassMgrMembersFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~ClassMgrPupilMove() override { server.stop(); }
    // The class list is registered before start(), which does not touch that path. The pupil route
    // has to come after it, because start() registers a fixed reply for the same path.
    void SetUp() override {
        reply("/platform/school/getclasslist", R"({"result":0,"data":{"classes":[
            {"zone_id":701,"grade":1,"class_no":1,"name":"1-1","student_count":2},
            {"zone_id":702,"grade":1,"class_no":2,"name":"1-2","student_count":1},
            {"zone_id":801,"grade":2,"class_no":1,"name":"2-1","student_count":0},
            {"zone_id":601,"grade":3,"class_no":1,"name":"3-1","student_count":3}]}})");
        start();
        // The handler runs anew for each request and reads many at that time, so a test can change
        // it without registering the route again.
        server.on("POST", "/platform/class/getstudentlist", [this](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(R"({"result":0,"data":{"students":)" +
                                     pupilsOf(request.formValue("zone_id")) + "}}");
        });
        reply(kMovePath, R"({"result":0})");
        // Installed after start(), which puts in the table of the member list tests.
        installTextTables(kMoveTexts);
    }
    std::string pupilsOf(const std::string& classId) {
        if (classId == "701")
            return R"([{"id":7011,"login_name":"a","name":"Ann"},{"id":7012,"login_name":"b","name":"Bo"}])";
        if (classId == "702")
            return R"([{"id":7021,"login_name":"c","name":"Cai"}])";
        // Reached for 801 and for 601. With many empty, both classes have no pupils.
        return many.empty() ? "[]" : many;
    }
    vqClassMgrStudentPicker* openPicker() {
        vqJson json;
        json.parse(
            R"({"zone_id":601,"school_zone_id":501,"grade":3,"name":"3-1","headmaster_user_id":1001})");
        cocos2d::CCScene* scene = vqClassMgrAppendScene::scene(CClassMgrClassInfo::createWithJson(&json), 1);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        settle();
        entry = dynamic_cast<vqClassMgrAppendScene*>(scene->getUserObject());
        // The picker is opened by clicking the entry in the append scene, so two scenes lie on the
        // stack afterwards and a test that opens the picker again has to pop both.
        click(FindChildAs<CLCBase>(static_cast<CLCBase*>(named("fang2")), "dianji"));
        // The cast is unchecked and holds only because the click has just made the picker the
        // running scene.
        picker = static_cast<vqPickerScene*>(
            cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData());
        // The grades arrive with a reply, so the picker is not usable before its first rows are
        // there.
        EXPECT_TRUE(harness.stepUntil([&] { return !vqtest::PickerRowNames(picker).empty(); }));
        return entry ? entry->GetStudentPicker() : nullptr;
    }
    // The node id of the shown row of that name; 0 when none.
    int nodeNamed(const std::string& name) {
        vqPickerNode* found = nullptr;
        // A std::function, since the lambda has to call itself. It visits the whole tree,
        // including nodes below the top level, and keeps the last match.
        std::function<void(vqPickerNode*)> walk = [&](vqPickerNode* node) {
            for (unsigned i = 0; node->children && i < node->children->count(); ++i) {
                auto* child = static_cast<vqPickerNode*>(node->children->objectAtIndex(i));
                if (child->name == name)
                    found = child;
                walk(child);
            }
        };
        walk(picker->GetRoot());
        return found ? found->id : 0;
    }
    void choose(vqClassMgrStudentPicker* source, const std::vector<int>& nodes) {
        const size_t boxes = dialogs.boxes.size();
        // The answer is false even for a choice that can be moved, because the pupils must be read
        // first and the question comes later in a box. Counting the boxes beforehand keeps an
        // older one from ending the wait.
        EXPECT_FALSE(source->validateSelection(picker, nodes));
        EXPECT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
        settle();
    }

    std::string many;
    vqClassMgrAppendScene* entry = nullptr;
    vqPickerScene* picker = nullptr;
};

TEST_F(ClassMgrPupilMove, GradesHoldingOnlyThisClassAreNotOfferedNorTheClassItself) {
    ASSERT_NE(nullptr, openPicker());
    ASSERT_NE(nullptr, picker->FindControl("panel_search"));
    EXPECT_FALSE(picker->FindControl("panel_search")->isVisible()) << "the pupil picker has no search";
    // Grade 3 is missing because 601, the class being filled, is its only class.
    EXPECT_EQ((std::vector<std::string>{"Grade 1", "Grade 2"}), vqtest::PickerRowNames(picker));
    ASSERT_TRUE(vqtest::OpenPickerNode(picker, 1, nodeNamed("Grade 1")));
    // The classes of a grade come in after it is opened, so the absence of "3-1 (3)" is checked
    // only once the other classes are there.
    EXPECT_TRUE(harness.stepUntil([&] { return nodeNamed("1-1 (2)") != 0 && nodeNamed("1-2 (1)") != 0; }));
    EXPECT_EQ(0, nodeNamed("3-1 (3)"));
}

TEST_F(ClassMgrPupilMove, AGradeAndOneOfItsClassesMoveEachPupilOnce) {
    vqClassMgrStudentPicker* source = openPicker();
    ASSERT_NE(nullptr, source);
    ASSERT_TRUE(vqtest::OpenPickerNode(picker, 1, nodeNamed("Grade 1")));
    ASSERT_TRUE(harness.stepUntil([&] { return nodeNamed("1-1 (2)") != 0; }));
    // Grade 1 brings 7011, 7012 and 7021, and class 1-1 brings 7011 and 7012 a second time. The
    // question and the request must still name three pupils.
    choose(source, {nodeNamed("Grade 1"), nodeNamed("1-1 (2)")});
    EXPECT_EQ("Move Ann, Bo, Cai?", dialogs.boxes.back().text);
    dialogs.press(vqtest::DialogAnswer::Ok);
    settle();
    ASSERT_EQ(1u, server.requestsTo(kMovePath).size());
    EXPECT_EQ((std::vector<std::string>{"users=[7011,7012,7021]", "zone_id=601"}), formOf(server, kMovePath));
    EXPECT_EQ("@class_mgr_join_class_sucess", dialogs.boxes.back().text);
}

TEST_F(ClassMgrPupilMove, AHundredPupilsMoveAndOneMoreIsRefused) {
    struct Case {
        int pupils;
        std::string question;
    };
    // The limit itself is allowed: 101 pupils get the refusal and 100 the question. The three
    // names are the first in text order, where P10 and P100 come before P2.
    for (const Case& c : {Case{101, "At most 100 pupils"}, Case{100, "Move P1, P10, P100 and all 100?"}}) {
        SCOPED_TRACE(c.pupils);
        many = "[";
        // Builds ids from 9001 upwards with the names P1, P2 and so on, a comma before each entry
        // but the first.
        for (int i = 1; i <= c.pupils; ++i)
            many += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(9000 + i) +
                    R"(,"name":"P)" + std::to_string(i) + R"("})";
        many += "]";
        vqClassMgrStudentPicker* source = openPicker();
        ASSERT_NE(nullptr, source);
        // Grade 2 has the single class 801, whose pupils are those in many, so the number chosen
        // is exactly c.pupils.
        choose(source, {nodeNamed("Grade 2")});
        EXPECT_EQ(c.question, dialogs.boxes.back().text);
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // The refusal sends nothing, and the question for 100 pupils was left unanswered, so no move
    // may have gone out in either case.
    EXPECT_EQ(0u, server.requestsTo(kMovePath).size());
}

}  // namespace
