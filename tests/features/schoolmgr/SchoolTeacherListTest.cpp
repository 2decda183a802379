/*
 * Exercises the school's teacher list scene against a loopback HTTP server whose canned replies
 * stand for the platform. The fixture signs in one teacher, registers recording services and sets
 * an access level. A test then adjusts the replies, opens the page, waits for the teacher list and
 * reads the row model or the row nodes. Class lists arrive separately from the teacher list, so
 * tests that look at them wait first for the requests and then for the answers. Pages are pushed
 * on the director's scene stack and have to be popped before a loop goes on to its next case.
 */
#include "app/public/vqSchoolMgrContext.h"
#include "base/vqCsvField.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolMgrTeacherInfo.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherDetailScene.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherMngScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeSessionData.h"
#include "testing/RecordingChat.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::jsonReply;

constexpr int kSchool = 501;
// The signed-in user is also the second entry of kStaff, which gives the list a row for the user's
// own account.
constexpr int kOwnId = 1002;
constexpr const char* kListPath = "/platform/school/getteacherlist";
constexpr const char* kClassesPath = "/platform/class/getteacherclasslist";
constexpr const char* kRosterPath = "/platform/school/teachersroster";
// The slash in "Staff/management" matters: the export test expects it to become an underscore in
// the proposed file name.
constexpr const char* kTexts = R"({"RscStrings": {"SchoolMgr_StaffMgr": "Staff/management",
  "SchoolMgr_no_class": "No class"},
 "MsgStrings": {"class_mgr_caption_teacher_name": "Teacher", "class_mgr_caption_login": "Login name",
  "msg_feature_not_in_version": "%s: not here"}})";

struct Teacher {
    int id;
    std::string name;
    std::string login;
};

// Names and logins are pasted into the JSON unescaped, so they must hold no quotes or backslashes.
// An empty vector gives a valid reply with an empty teachers array.
std::string TeachersReply(const std::vector<Teacher>& teachers) {
    std::string list;
    for (const Teacher& t : teachers)
        list += (list.empty() ? "" : ",") + std::string(R"({"id":)") + std::to_string(t.id) + R"(,"name":")" +
                t.name + R"(","login_name":")" + t.login + R"(","role":3})";
    return R"({"result":0,"data":{"teachers":[)" + list + "]}}";
}

// The entries are picked for the search cases. 孙浩 can match "zh" only through the login SH.ZH01,
// and "zl" appears in no name or login, so it finds 赵兰 by initials alone.
const std::vector<Teacher> kStaff = {
    {1001, "王芳", "teacher.wang"}, {1002, "李明", "teacher.li"}, {1003, "赵兰", "teacher.zhao"},
    {1004, "张辉", "t.zhang"},      {1005, "孙浩", "SH.ZH01"},      {1006, "Ann Zhu", "ann"},
};

// teacher.li of school 501 on the teacher list, against a loopback platform.
class TeacherList : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        vqtest::SessionUser user = vqtest::SessionUser::teacher(kOwnId, "Li Ming");
        user.loginName = "teacher.li";
        user.inSchool(kSchool);
        signIn(app, user);
        installTextTables(kTexts);
        runScene();
        session.schoolZoneId = kSchool;
        // The replies are registered before a test can open the page, because the page asks for
        // its lists as soon as it is opened. A test that needs others replaces them first.
        serveTeachers(kStaff);
        server.on("POST", kClassesPath, jsonReply(R"({"result":0,"data":{"classes":[]}})"));
        setLevel(0);
    }
    // The class lists still on their way hold their requests until they come.
    void TearDown() override {
        // The release has to come before the wait: a reply still held would keep the count above
        // zero and the wait would fail.
        server.release();
        EXPECT_TRUE(harness.stepUntil(allAnswered));
    }
    static bool allAnswered() { return vqClassMgrWaiting::Count() == 0; }
    void setLevel(int level) {
        // The getter runs first with its result dropped, so that anything it stores itself is
        // overwritten by the level given here.
        vqSchoolMgrContext::getInstance().GetAccessLevel();
        vqSchoolMgrContext::getInstance().accessLevel = level;
    }
    void serveTeachers(const std::vector<Teacher>& teachers) {
        // Registering the path again replaces the earlier reply, which lets a loop serve a
        // different staff for each case.
        server.on("POST", kListPath, jsonReply(TeachersReply(teachers)));
    }
    vqSchoolTeacherMngScene* open(int mode = 0) {
        cocos2d::CCScene* scene = vqSchoolTeacherMngScene::scene(mode, 0);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        auto* page = dynamic_cast<vqSchoolTeacherMngScene*>(scene->getUserObject());
        // The push alone shows an empty page. Waiting for the loaded flag and then running two
        // more frames lets callers look at rows straight away. The returned page belongs to its
        // scene, so the pointer is good only until closeTop() pops it.
        EXPECT_TRUE(harness.stepUntil([&] { return page->GetTeacherInfo()->teachersLoaded(); }));
        harness.steps(2);
        return page;
    }
    void closeTop() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        // The director changes scenes at a frame boundary, so a step is needed before the pop
        // takes effect.
        harness.step();
    }
    // The rows as "letter" or "name" entries joined by commas.
    static std::string rowsOf(vqSchoolTeacherMngScene* page) {
        // A row with a null teacher is a header and is printed as its letter. The text comes from
        // the page's row model, so rows without a node are included.
        std::string out;
        for (const vqSchoolTeacherMngScene::Row& row : page->Rows())
            out += (out.empty() ? "" : ",") + (row.teacher ? row.teacher->name : std::string(1, row.letter));
        return out;
    }
    void search(vqSchoolTeacherMngScene* page, const char* text) {
        auto* field = dynamic_cast<CLCEdit*>(named("TextField_30", page));
        field->SetText(text);
        // The text is set before the event is fired by hand, so a handler that reads the field
        // finds the new text. The step after it lets the list rebuild.
        field->event.Fire(CLCEdit::kEventChanged, field, nullptr);
        harness.step();
    }
    // The shown row of the teacher; null when its node is not made.
    CLCBase* rowOf(vqSchoolTeacherMngScene* page, int teacherId) {
        const auto& rows = page->Rows();
        // Headers take an index too, so the position in Rows() is also the cell index in the list
        // view. With the whole of kStaff shown, the header A is 0, Ann Zhu is 1, L is 2 and 李明 is
        // 3.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].teacher || rows[i].teacher->userId != teacherId)
                continue;
            vqListViewCellNodeData* data = page->GetListView()->GetCellAt(static_cast<int>(i));
            return data && data->GetCellInfo() ? CLCBase::AsControl(data->GetCellInfo()->GetNode()) : nullptr;
        }
        return nullptr;
    }
    static bool visible(CLCBase* row, const char* name) {
        // A null row, a missing child and a hidden child all give false. Where presence itself
        // matters, use FindByName directly.
        CLCBase* child = row ? row->FindByName(name) : nullptr;
        return child && child->isVisible();
    }
    static std::vector<std::string> classLabels(CLCBase* row) {
        std::vector<std::string> labels;
        CLCBase* button = row ? row->FindByName("Button_27") : nullptr;
        cocos2d::CCArray* children = button ? button->getChildren() : nullptr;
        if (!children)
            return labels;
        for (cocos2d::CCObject* child : *children) {
            auto* label = dynamic_cast<CLCText*>(child);
            // The class labels share one name and sit directly under the button, so they are
            // collected in child order. The "no class" text is named Label_27_0_0_0 and is not
            // taken for one. A null row or a missing button gives an empty list as well.
            if (label && label->name == "Label_27_0_0")
                labels.push_back(label->text);
        }
        return labels;
    }

    // Members are destroyed in reverse order. Each fake stands before the ScopedService built from
    // it, so the registration goes before the object it refers to, and the server outlives the app
    // that talks to it.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> sessionRegistered{session};
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

// Teachers are served out of order to show the sorting: Zhang Wei comes third in the reply but is
// listed before Zhao Lan. Headers count as rows, so three teachers under two initials make five. A
// name with no initial goes under '{', which follows the letters in ASCII.
TEST_F(TeacherList, TeachersGroupUnderOneHeaderPerInitial) {
    struct Case {
        const char* what;
        std::vector<Teacher> teachers;
        std::string rows;
    } cases[] = {
        {"two Z and one L", {{1, "Zhao Lan", "a"}, {2, "Li Ming", "b"}, {3, "Zhang Wei", "c"}},
         "L,Li Ming,Z,Zhang Wei,Zhao Lan"},
        {"a single teacher", {{1, "Wang Fang", "a"}}, "W,Wang Fang"},
        {"a name without an initial goes after Z", {{1, "~~", "a"}, {2, "Zhao Lan", "b"}, {3, "Bai", "c"}},
         "B,Bai,Z,Zhao Lan,{,~~"},
        {"no teacher", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveTeachers(c.teachers);
        vqSchoolTeacherMngScene* page = open();
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.rows, rowsOf(page));
        EXPECT_EQ(static_cast<int>(page->Rows().size()), page->GetListView()->GetCellCount())
            << "one list row per header and teacher";
        closeTop();
    }
}

TEST_F(TeacherList, EveryChangeOfTheSearchKeepsTheMatchingTeachersAndTheirHeaders) {
    vqSchoolTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    // The cases run on one open page, so each also checks the move from the previous filter. After
    // "nobody" has emptied the list, the empty text must bring back six teachers under five
    // headers. A header stays only while a teacher below it matches.
    struct Case {
        const char* text;
        std::string rows;
    } cases[] = {
        {"zh", "A,Ann Zhu,S,孙浩,Z,张辉,赵兰"},  // a name, a login name and initials, in any case
        {"ZL", "Z,赵兰"},
        {"teacher.w", "W,王芳"},
        {"nobody", ""},
        {"", "A,Ann Zhu,L,李明,S,孙浩,W,王芳,Z,张辉,赵兰"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        search(page, c.text);
        EXPECT_EQ(c.rows, rowsOf(page));
    }
}

// The classes fill the name's width with whole labels; the user's own row and the row actions follow who
// the teacher is and what the user may do.
TEST_F(TeacherList, RowsShowTheClassesThatFitAndTheActionsOfTheRelation) {
    // Eight classes, 601 to 608, are meant to be too many for the width of a row. Only teacher
    // 1006 gets them; the others answer with an empty list.
    std::string eight;
    for (int i = 1; i <= 8; ++i)
        eight += (i > 1 ? "," : "") + std::string(R"({"zone_id":)") + std::to_string(600 + i) +
                 R"(,"name":"Class )" + std::to_string(i) + R"("})";
    server.on("POST", kClassesPath, [eight](const vqtest::RecordedRequest& request) {
        const bool many = request.formValue("user_id") == "1006";
        return jsonReply(many ? R"({"result":0,"data":{"classes":[)" + eight + "]}}"
                              : R"({"result":0,"data":{"classes":[]}})");
    });
    session.addFriend(1005);
    struct Case {
        int level;
        int teacher;
        bool chat;
        bool addFriend;
        bool me;
    } cases[] = {
        {2, 1006, false, true, false},  // a teacher of no relation
        {2, 1005, true, false, false},  // a friend
        {2, kOwnId, false, false, true},
        {0, 1006, true, false, false},  // a manager chats with everybody
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teacher);
        setLevel(c.level);
        vqSchoolTeacherMngScene* page = open();
        ASSERT_NE(nullptr, page);
        // Requests are awaited before answers, because the count of waiting lists can be zero
        // simply because nothing has been asked yet.
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kClassesPath).size() >= 3; }));
        ASSERT_TRUE(harness.stepUntil(allAnswered));
        CLCBase* row = rowOf(page, c.teacher);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.chat, visible(row, "Button_12"));
        EXPECT_EQ(c.addFriend, visible(row, "Image_85"));
        // The mark of the user's own row is checked by presence, not visibility: other rows must
        // not contain the node at all.
        EXPECT_EQ(c.me, row->FindByName("Image_26_0") != nullptr);
        if (c.teacher == 1006) {
            const std::vector<std::string> labels = classLabels(row);
            EXPECT_FALSE(labels.empty());
            EXPECT_LT(labels.size(), 8u) << "labels past the name's width are left out";
            // Being fewer than eight is not enough. The labels must also run Class 1, Class 2 and
            // so on, which shows that classes are dropped from the end and none is skipped.
            for (size_t i = 0; i < labels.size(); ++i)
                EXPECT_EQ("Class " + std::to_string(i + 1), labels[i]);
            EXPECT_FALSE(visible(row, "Label_27_0_0_0"));
        } else {
            EXPECT_TRUE(classLabels(row).empty());
            EXPECT_TRUE(visible(row, "Label_27_0_0_0"));
        }
        closeTop();
    }
}

TEST_F(TeacherList, TheChatAndAddFriendActionsOpenTheirPages) {
    // Level 2 is needed here: at level 0 teacher 1006 would show the chat button instead of the
    // add-friend image.
    setLevel(2);
    session.addFriend(1005);
    vqSchoolTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    click(dynamic_cast<CLCBase*>(rowOf(page, 1005)->FindByName("Button_12")));
    EXPECT_EQ(std::vector<int>{1005}, chat.userChats);
    tap(rowOf(page, 1006)->FindByName("Image_85"));
    EXPECT_EQ(std::vector<int>{1006}, people.opened);
}

TEST_F(TeacherList, OnlyAManagerInTheWritableModeGetsTheAddAndExportButtons) {
    // The buttons need both mode 0 and a level of 0 or 1, so level 0 in mode 1 still hides them.
    // Opening a row depends on the mode alone: at level 2 in mode 0 the detail page still opens.
    struct Case {
        int mode;
        int level;
        bool buttons;
    } cases[] = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.level);
        setLevel(c.level);
        vqSchoolTeacherMngScene* page = open(c.mode);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.buttons, named("Button_32", page)->isVisible());
        EXPECT_EQ(c.buttons, named("Button_36", page)->isVisible());
        click(dynamic_cast<CLCBase*>(rowOf(page, 1006)->FindByName("Button_27")));
        harness.step();
        // The cast gives null when the list scene is still running, which is how a read-only row
        // shows that nothing was pushed.
        auto* detail = dynamic_cast<vqSchoolTeacherDetailScene*>(
            cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
        EXPECT_EQ(c.mode == 0, detail != nullptr) << "a read-only row opens no teacher page";
        EXPECT_EQ(c.mode == 0, page->GetCurrentTeacher() != nullptr);
        // Mode 0 leaves two scenes to pop and mode 1 leaves one. Popping a fixed number would
        // disturb the stack for the next case.
        if (detail)
            closeTop();
        closeTop();
    }
}

TEST_F(TeacherList, TheRosterIsSavedAsCsvWithItsFieldsGuarded) {
    // The raw strings need the x delimiter because "=SUM(A1)" contains a parenthesis followed by a
    // quote, which would end a plain raw literal. The list mixes valid entries with a numeric
    // phone and a bare 5.
    server.on("POST", kRosterPath,
              jsonReply(R"x({"result":0,"data":{"teachers":[{"uname":"Li, Ming","phone_no":"13900001002"},)x"
                        R"x({"uname":"=SUM(A1)","phone_no":"+8613900001003"},{"uname":"Say \"hi\"","phone_no":7},)x"
                        R"x(5]}})x"));
    vqSchoolTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    click(dynamic_cast<CLCBase*>(named("Button_36", page)));
    // The second click comes while the first export is still under way and must send nothing.
    click(dynamic_cast<CLCBase*>(named("Button_36", page)));
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.savedDocuments.empty(); }));
    ASSERT_EQ(1u, server.requestsTo(kRosterPath).size()) << "one export at a time";
    EXPECT_EQ("501", server.requestsTo(kRosterPath)[0].formValue("school_id"));
    // A comma or a quote puts the field in quotes, with inner quotes doubled. A leading equals
    // sign gets an apostrophe so that a spreadsheet does not run it as a formula, while the phone
    // number keeps its plus sign. The numeric phone becomes an empty field and the bare 5 gives no
    // line.
    EXPECT_EQ(std::string(vqCsvField::kByteOrderMark) +
                  "Teacher,Login name\r\n\"Li, Ming\",13900001002\r\n'=SUM(A1),+8613900001003\r\n"
                  "\"Say \"\"hi\"\"\",\r\n",
              platform.savedDocuments[0]);
    EXPECT_EQ(std::vector<std::string>{"Staff_management.csv"}, platform.saveNames);
}

TEST_F(TeacherList, AFailedRosterIsToldAndOffersNoFile) {
    struct Case {
        const char* what;
        vqtest::CannedReply reply;
    } cases[] = {
        {"refused", jsonReply(R"({"result":10301,"msg":"Not yours"})")},
        {"no list", jsonReply(R"({"result":0,"data":{"teachers":"none"}})")},
        {"not JSON", jsonReply("<html>", 200)},
        {"server error", jsonReply("{}", 500)},
    };
    vqSchoolTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.on("POST", kRosterPath, c.reply);
        const size_t sent = server.requestsTo(kRosterPath).size();
        // Boxes and toasts are counted together, since the test accepts either as the way of
        // telling the user. The counts are taken before the click because earlier cases have
        // already added to them.
        const size_t told = dialogs.boxes.size() + dialogs.toasts.size();
        click(dynamic_cast<CLCBase*>(named("Button_36", page)));
        EXPECT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() + dialogs.toasts.size() > told; }));
        // One more request per click also proves that a failed export lets the next one start.
        EXPECT_EQ(sent + 1, server.requestsTo(kRosterPath).size());
        EXPECT_TRUE(platform.savedDocuments.empty());
    }
}

// What the page opened from a row changed decides what is read again on the way back.
TEST_F(TeacherList, ReturningReloadsOrRefreshesWhatTheOpenedPageChanged) {
    // A removal or a new name reads the teacher list again. Changed or visited classes ask again
    // for the classes of the opened teacher, and a role change alone asks for neither.
    struct Case {
        const char* what;
        bool done;
        bool refresh;
        int flags;
        bool reloads;
        bool classesAgain;
    } cases[] = {
        {"a removal", true, false, 0, true, false},
        {"a name change", false, true, vqSchoolMngData::kNameChanged, true, false},
        {"a role change", false, true, vqSchoolMngData::kRoleChanged, false, false},
        {"classes changed", false, true, vqSchoolMngData::kClassesChanged, false, true},
        {"a class visited", false, true, vqSchoolMngData::kClassVisited, false, true},
        {"nothing", false, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqSchoolTeacherMngScene* page = open();
        ASSERT_NE(nullptr, page);
        bool changed = false;
        // The page writes through this pointer when it reloads, so the variable must live until
        // the page is popped at the end of the pass.
        page->setChangeNotice(&changed);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kClassesPath).size() >= 3; }));
        ASSERT_TRUE(harness.stepUntil(allAnswered));
        click(dynamic_cast<CLCBase*>(rowOf(page, 1006)->FindByName("Button_27")));
        harness.step();
        ASSERT_NE(nullptr, page->GetCurrentTeacher());
        ASSERT_NE(nullptr, dynamic_cast<vqSchoolTeacherDetailScene*>(
                               cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject()));
        // The detail page's own requests have to finish before the counts are taken, or they would
        // look like requests made on the way back.
        ASSERT_TRUE(harness.stepUntil(allAnswered));
        const size_t lists = server.requestsTo(kListPath).size();
        const size_t classes = server.requestsTo(kClassesPath).size();
        // These fields are set by hand in place of real edits on the detail page. They must be set
        // before the pop, since the list reads them when it comes back.
        page->GetMngData()->done = c.done;
        page->GetMngData()->refreshPending = c.refresh;
        page->GetMngData()->changeFlags = c.flags;
        closeTop();
        if (c.reloads) {
            EXPECT_TRUE(harness.stepUntil([&] { return server.requestsTo(kListPath).size() > lists; }));
        }
        auto askedAgain = [&] {
            const auto sent = server.requestsTo(kClassesPath);
            // Only requests sent after the count was taken are looked at, and only those for 1006,
            // so class lists asked for other rows do not count.
            for (size_t i = classes; i < sent.size(); ++i) {
                if (sent[i].formValue("user_id") == "1006")
                    return true;
            }
            return false;
        };
        if (c.classesAgain) {
            EXPECT_TRUE(harness.stepUntil(askedAgain));
        }
        // The extra frames give an unwanted request time to appear; without them the negative
        // checks could pass too early.
        harness.steps(5);
        EXPECT_EQ(c.reloads, server.requestsTo(kListPath).size() > lists);
        EXPECT_EQ(c.reloads, changed);
        // A reload rebuilds the rows and may ask for classes again, so their absence is checked
        // only when nothing was to be read.
        if (!c.reloads && !c.classesAgain) {
            EXPECT_FALSE(askedAgain());
        }
        closeTop();
    }
}

// A class list that comes after the search rebuilt the rows fills its own teacher's row, wherever it is now.
TEST_F(TeacherList, AClassListAfterARebuildFillsOnlyItsOwnTeachersRow) {
    server.on("POST", kClassesPath, [](const vqtest::RecordedRequest& request) {
        const std::string id = request.formValue("user_id");
        vqtest::CannedReply answer = jsonReply(id == "1006" ? R"({"result":0,"data":{"classes":[)"
                                                              R"({"zone_id":601,"name":"Class 1"}]}})"
                                                            : R"({"result":0,"data":{"classes":[]}})");
        answer.holdUntilReleased = true;
        return answer;
    });
    vqSchoolTeacherMngScene* page = open();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kClassesPath).size() >= 3; }));
    // Ann Zhu was cell 1 of the full list, and 李明 becomes cell 1 of the filtered one. An answer
    // placed by cell index instead of teacher would therefore land in the wrong row.
    search(page, "teacher.li");
    ASSERT_EQ("L,李明", rowsOf(page));
    server.release();
    ASSERT_TRUE(harness.stepUntil(allAnswered));
    EXPECT_TRUE(classLabels(rowOf(page, kOwnId)).empty()) << "Ann Zhu's classes stay off the row shown now";
    search(page, "");
    ASSERT_TRUE(harness.stepUntil(allAnswered));
    EXPECT_EQ(std::vector<std::string>{"Class 1"}, classLabels(rowOf(page, 1006)));
}

}  // namespace
