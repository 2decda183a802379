/*
 * Tests the list where a teacher approves or rejects applications to join a class. The routes
 * answer from the fixture's list, listStatus and decision members at request time, and
 * RecordingNames stands in for the name service, so a test decides when a missing class name
 * arrives. start() comes first, as it registers the routes and the known names; list and
 * listStatus must be set before open(), which loads the rows. Rows are then read by control name
 * through shown() and outcome().
 */
#include "features/classmgr/audit/vqClassMgrAuditListScene.h"
#include "runtime/vqNameServices.h"
#include "tests/features/classmgr/ClassMgrFlowFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kList = "/platform/class/getapplylistforteacher";
constexpr const char* kApprove = "/platform/class/approvejoinapplyforteacher";
constexpr const char* kReject = "/platform/class/rejectjoinapply";

// Zone names the test knows, and the fetches asked for the others; a fetch is answered when the test says.
class RecordingNames : public vqNameServices {
public:
    // An unknown id gives an empty name and is marked stale; outStale may be null.
    std::string GetDisplayName(int id, bool, bool, bool* outStale) override {
        const auto found = names.find(id);
        if (outStale)
            *outStale = found == names.end();
        return found == names.end() ? "" : found->second;
    }
    // Only class names are answered; the applicants' names are not this screen's.
    void FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                     cocos2d::CCObject*) override {
        if (!isGroup)
            return;
        fetched.push_back(id);
        // Held until answer() releases it, so the target is still there when its callback runs.
        target->retain();
        waiting.push_back({target, callback});
    }
    // Stores the name first, so a callback that asks again finds it. The waiting list is moved out
    // before the calls, so a callback may fetch again without changing the list being walked.
    // Every waiting target is called, whichever id it asked for.
    void answer(int id, const std::string& name) {
        names[id] = name;
        auto answered = std::move(waiting);
        waiting.clear();
        for (const auto& [target, callback] : answered) {
            (target->*callback)(200, nullptr);
            target->release();
        }
    }
    std::map<int, std::string> names;
    std::vector<int> fetched;
    std::vector<std::pair<cocos2d::CCObject*, SEL_vqNameFetched>> waiting;
};

class ClassMgrAudit : public vqtest::ClassMgrFlowFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~ClassMgrAudit() override { server.stop(); }
    void start() {
        ClassMgrFlowFixture::start();
        server.on("POST", kList,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(list, listStatus); });
        server.on("POST", kApprove,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(decision); });
        server.on("POST", kReject,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(decision); });
        names.names = {{601, "Class 601"}, {602, "Class 602"}};
    }
    // Calls back and releases targets that are still waiting, which would otherwise stay retained.
    void TearDown() override { names.answer(0, ""); }
    vqClassMgrAuditListScene* open() {
        auto* screen = push<vqClassMgrAuditListScene>(vqClassMgrAuditListScene::scene());
        settle();
        return screen;
    }
    // apply_user_id is 2000 plus the apply id, and source 0 stands for no source class. 1735689600
    // is 2025-01-01 00:00 UTC, the day the row test expects.
    static std::string application(int applyId, int role, int state, int zone = 601, int source = 0) {
        return R"({"apply_id":)" + std::to_string(applyId) + R"(,"apply_user_id":)" +
               std::to_string(2000 + applyId) + R"(,"apply_user_role":)" + std::to_string(role) +
               R"(,"state":)" + std::to_string(state) + R"(,"zone_id":)" + std::to_string(zone) +
               R"(,"student_src_class_id":)" + std::to_string(source) + R"(,"apply_time":1735689600})";
    }
    static std::string listOf(const std::vector<std::string>& applications) {
        std::string items;
        for (const std::string& one : applications)
            items += (items.empty() ? "" : ",") + one;
        return R"({"result":0,"data":{"apply_list":[)" + items + "]}}";
    }
    // Walks a path of names: "wei/tongyi" finds "wei" in the row, then "tongyi" in that. A missing
    // node counts as not shown. Only the last node's own visibility is read, so a hidden parent
    // has to be asked about separately, as outcome() does.
    static bool shown(CLCBase* row, const char* path) {
        CLCBase* node = row;
        std::string rest = path;
        while (node && !rest.empty()) {
            const size_t slash = rest.find('/');
            node = node->FindByName(rest.substr(0, slash).c_str());
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        return node && node->isVisible();
    }
    // What a row shows: the buttons ("buttons"), the outcome text, or nothing.
    static std::string outcome(CLCBase* row) {
        // Buttons need the panel and both of its buttons visible; anything less falls through to
        // the outcome text.
        if (shown(row, "wei") && shown(row, "wei/tongyi") && shown(row, "wei/jujue"))
            return "buttons";
        CLCBase* yipi = row->FindByName("yipi");
        if (!shown(row, "yipi"))
            return "none";
        if (shown(row, "yipi/txt2"))
            return textOf(yipi, "txt2");
        return shown(row, "yipi/txt1") ? textOf(yipi, "txt1") : "none";
    }

    std::string list = listOf({});
    int listStatus = 200;
    std::string decision = R"({"result":0})";
    RecordingNames names;
    // Declared after names, from which it is built, so it is destroyed first.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
};

// State 0 gives buttons, 1 approved, 2 rejected, and the other tested values, 3 and -1, "Expired".
// Role 9 falls back to "Teacher". The source class shows for the pupil who has one, not for the
// parent or teacher with source 602. The last three rows have no usable apply_id: absent, a
// string, or 4294967297, which is 2^32 + 1 and would become 1 if cut to 32 bits. They stay listed
// but offer no buttons.
TEST_F(ClassMgrAudit, RowsShowWhoAppliedAndWhatBecameOfIt) {
    start();
    struct Case {
        std::string application;
        const char* role;
        const char* shows;
        bool fromClass;
    } const cases[] = {
        {application(1, 1, 0, 601, 602), "Pupil", "buttons", true},
        {application(2, 1, 0), "Pupil", "buttons", false},
        {application(3, 2, 1, 601, 602), "Parent", "@class_mgr_apply_approved", false},
        {application(4, 3, 2, 601, 602), "Teacher", "@class_mgr_apply_rejected", false},
        {application(5, 9, 3), "Teacher", "Expired", false},
        {application(6, 1, -1), "Pupil", "Expired", false},
        {R"({"apply_user_id":2007,"apply_user_role":1,"state":0,"zone_id":601})", "Pupil", "none", false},
        {R"({"apply_id":"8","apply_user_role":1,"state":0,"zone_id":601})", "Pupil", "none", false},
        {R"({"apply_id":4294967297,"apply_user_role":1,"state":0,"zone_id":601})", "Pupil", "none", false},
    };
    std::vector<std::string> all;
    for (const Case& c : cases)
        all.push_back(c.application);
    list = listOf(all);
    vqClassMgrAuditListScene* screen = open();
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(std::size(cases), screen->GetRows().size());
    EXPECT_FALSE(named("Panel_21")->isVisible());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        CLCBase* row = screen->GetRows()[i];
        SCOPED_TRACE(c.application);
        EXPECT_EQ(c.role, textOf(row->FindByName("biaoji"), "t1"));
        EXPECT_EQ(c.shows, outcome(row));
        EXPECT_EQ(c.fromClass, shown(row, "txt1"));
        EXPECT_EQ(c.fromClass, shown(row, "yuanb"));
        EXPECT_EQ("Class 601", textOf(row, "jiarud"));
        if (c.fromClass) {
            EXPECT_EQ("Class 602", textOf(row, "yuanb"));
        }
    }
    EXPECT_EQ("2025-01-01", textOf(screen->GetRows()[0], "date").substr(0, 10));
}

// Only a well-formed reply with no applications may show Panel_21. A refusal, a 500 and a body
// that is not JSON must each leave a box or a toast instead.
TEST_F(ClassMgrAudit, AnEmptyListAndAFailedOneAreToldApart) {
    start();
    struct Case {
        std::string reply;
        int status;
        bool emptyPanel;
    } const cases[] = {
        {listOf({}), 200, true},
        {R"({"result":7,"msg":"Not now."})", 200, false},
        {"", 500, false},
        {"<html>", 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Cleared because the check below asks whether this case added anything.
        dialogs.boxes.clear();
        dialogs.toasts.clear();
        list = c.reply;
        listStatus = c.status;
        vqClassMgrAuditListScene* screen = open();
        ASSERT_NE(nullptr, screen);
        EXPECT_TRUE(screen->GetRows().empty());
        EXPECT_EQ(c.emptyPanel, named("Panel_21")->isVisible());
        EXPECT_EQ(c.emptyPanel, dialogs.boxes.empty() && dialogs.toasts.empty())
            << "a failure is shown, an empty list is not one";
        harness.director().popScene();
        harness.step();
    }
}

// Application 2 is on the list twice, at rows 1 and 3. Approving it from row 1 must change both
// rows and leave applications 1 and 3 with their buttons.
TEST_F(ClassMgrAudit, ADecisionChangesOnlyTheRowsOfItsApplication) {
    start();
    list = listOf({application(1, 1, 0), application(2, 3, 0), application(3, 2, 0), application(2, 3, 0)});
    vqClassMgrAuditListScene* screen = open();
    ASSERT_NE(nullptr, screen);
    const std::vector<CLCBase*>& rows = screen->GetRows();
    click(static_cast<CLCBase*>(rows[1]->FindByName("wei")->FindByName("tongyi")));
    settle();
    EXPECT_EQ(formOf(kApprove), std::vector<std::string>{"apply_id=2"});
    std::vector<std::string> shows;
    for (CLCBase* row : rows)
        shows.push_back(outcome(row));
    EXPECT_EQ((std::vector<std::string>{"buttons", "@class_mgr_apply_approved", "buttons",
                                        "@class_mgr_apply_approved"}),
              shows);

    // The reject is first refused: the msg appears as the box's title and row 2 keeps its buttons,
    // which is what lets the same button be pressed again below.
    decision = R"({"result":9,"msg":"Already handled."})";
    click(static_cast<CLCBase*>(rows[2]->FindByName("wei")->FindByName("jujue")));
    settle();
    EXPECT_EQ(formOf(kReject), std::vector<std::string>{"apply_id=3"});
    EXPECT_EQ("buttons", outcome(rows[2])) << "a refused decision keeps the buttons";
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("Already handled.", dialogs.boxes.back().title);

    decision = R"({"result":0})";
    click(static_cast<CLCBase*>(rows[2]->FindByName("wei")->FindByName("jujue")));
    settle();
    EXPECT_EQ("@class_mgr_apply_rejected", outcome(rows[2]));
    EXPECT_EQ("buttons", outcome(rows[0]));
}

// Class 650 is not among the names set in start(). Two rows need it but one fetch is made, and the
// single answer has to fill both; until then the text is empty.
TEST_F(ClassMgrAudit, AClassNameThatArrivesLaterIsShown) {
    start();
    list = listOf({application(1, 1, 0, 650), application(2, 1, 0, 650)});
    vqClassMgrAuditListScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(std::vector<int>{650}, names.fetched) << "one fetch for the unknown class";
    EXPECT_EQ("", textOf(screen->GetRows()[0], "jiarud"));
    // The callbacks run inside answer(), so the rows can be read without a settle().
    names.answer(650, "Class 650");
    for (CLCBase* row : screen->GetRows())
        EXPECT_EQ("Class 650", textOf(row, "jiarud"));
}

}  // namespace
