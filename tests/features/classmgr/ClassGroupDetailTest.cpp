/*
 * Drives the group detail screen against a loopback platform and checks its grid, renaming,
 * dismissal and the adding of members. A test calls start() first, which sets up the replies and
 * loads the pupils, then open(), which pushes the screen for group 31 and waits for its member
 * list. From there it clicks buttons and compares rows, dialogs, sent requests and the group
 * record. The fields groups and changeOk decide what the platform answers next. One plain test
 * covers the grid arithmetic without a screen.
 */
#include "features/classmgr/groups/vqClassGroupCreateScene.h"
#include "features/classmgr/records/CClassGroupInfo.h"
#include "features/classmgr/vqClassMgrAvatarGrid.h"
#include "tests/features/classmgr/ClassGroupFixture.h"
#include "testing/PickerRows.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kRename = "/platform/classsquad/setsquadname";
constexpr const char* kDismiss = "/platform/classsquad/delsquad";
constexpr const char* kAddMembers = "/platform/classsquad/addsquadmembers";
// GetGridRows returns these markers among the user ids, so one row can hold both pupils and the
// add and remove cells.
constexpr int kAdd = vqClassGroupCreateScene::kAddRow;
constexpr int kRemove = vqClassGroupCreateScene::kRemoveRow;

TEST(ClassMgrAvatarGrid, CellsPerRowNeverDropBelowOneOrDivideByZero) {
    const struct {
        float rowWidth, margin, cellWidth;
        int perRow;
        float secondX;
    } cases[] = {
        {1040, 30, 180, 5, 230},   // 80 left over spread over four gaps
        {1000, 0, 200, 5, 200},    // an exact fit keeps its last cell
        {180, 0, 180, 1, 180},     // one cell: no gap
        {100, 30, 180, 1, 210},    // narrower than a cell
        {1000, 0, 0, 1, 0},        // a template without width
        {1000, 600, 100, 1, 700},  // margins wider than the row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rowWidth << "/" << c.margin << "/" << c.cellWidth);
        const vqClassMgrAvatarGrid grid(c.rowWidth, c.margin, c.cellWidth);
        EXPECT_EQ(c.perRow, grid.PerRow());
        EXPECT_FLOAT_EQ(c.margin, grid.XAt(0));
        EXPECT_FLOAT_EQ(c.secondX, grid.XAt(1));
    }
}

class ClassGroupDetail : public vqtest::ClassGroupFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~ClassGroupDetail() override { server.stop(); }
    void start() {
        ClassGroupFixture::start();
        classInfo = CClassMgrClassInfo::createRetained();
        classInfo->m_nZoneId = kClass;
        // The three routes share one handler, which reads changeOk as the request comes in. A test
        // can thus have one click refused and the next accepted without setting up routes again.
        for (const char* path : {kRename, kDismiss, kAddMembers})
            server.on("POST", path, [this](const vqtest::RecordedRequest&) {
                return vqtest::jsonReply(changeOk ? R"({"result":0})" : R"({"result":9})");
            });
        // The pupils as the group list leaves them: loaded and in name order.
        classInfo->RequestStudentList({});
        // The list arrives through a request, so it has to be in before m_pupils is sorted. The
        // platform sends Cid first; sorted by name, the ids run from 2001 to 2005.
        settle();
        SortRecordsByName(classInfo->m_pupils);
    }
    void TearDown() override {
        CC_SAFE_RELEASE(group);
        CC_SAFE_RELEASE(classInfo);
    }
    // The platform's list and the group record agree on id, name and count, but the member ids are
    // left for the screen to fetch. A repeated call releases the previous record first. Gives null
    // when the screen can't be made or isn't running after settling.
    vqClassGroupCreateScene* open(const std::vector<int>& members) {
        groups = {{31, "Chess", members}};
        CC_SAFE_RELEASE(group);
        group = new CClassGroupInfo();
        group->m_nGroupId = 31;
        group->m_strName = "Chess";
        group->m_nMemberCount = static_cast<int>(members.size());
        vqClassGroupCreateScene* screen = vqClassGroupCreateScene::create(kClass, 0);
        EXPECT_NE(nullptr, screen);
        if (!screen)
            return nullptr;
        screen->setClassRecord(classInfo);
        screen->setGroup(group);
        screen->setRefreshFlag(&refresh, nullptr);
        push<vqClassGroupCreateScene>(CEasyScene::SceneHolding(screen));
        settle();
        return running<vqClassGroupCreateScene>();
    }
    void back() {
        click(dynamic_cast<CLCButton*>(named("Button_back")));
        settle();
    }

    CClassMgrClassInfo* classInfo = nullptr;
    // Shared with the screen, which writes the new name and the fetched member ids into it; tests
    // read them back here.
    CClassGroupInfo* group = nullptr;
    // Turned true by the screen once a change went through; open() doesn't reset it.
    bool refresh = false;
    bool changeOk = true;
};

// A row holds five cells. Four members and the add cell fill it, so the remove cell wraps to a
// second row. A group with no known member shows the add cell alone.
TEST_F(ClassGroupDetail, GridEndsWithTheAddAndRemoveCells) {
    start();
    const struct {
        const char* name;
        std::vector<int> members;
        std::vector<std::vector<int>> rows;
    } cases[] = {
        {"empty group", {}, {{kAdd}}},
        {"unknown member left out", {9999}, {{kAdd}}},
        {"room for both", {2002, 2001}, {{2001, 2002, kAdd, kRemove}}},
        {"R - 1 members", {2004, 2003, 2002, 2001}, {{2001, 2002, 2003, 2004, kAdd}, {kRemove}}},
        {"R members", {2001, 2002, 2003, 2004, 2005}, {{2001, 2002, 2003, 2004, 2005}, {kAdd, kRemove}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vqClassGroupCreateScene* screen = open(c.members);
        ASSERT_NE(nullptr, screen);
        ASSERT_EQ(5, screen->GetCellsPerRow());
        EXPECT_EQ(c.rows, screen->GetGridRows());
        back();
    }
}

TEST_F(ClassGroupDetail, FailedMemberListKeepsTheGridAndTheMemberIds) {
    start();
    vqClassGroupCreateScene* screen = open({2001, 2002});
    ASSERT_NE(nullptr, screen);
    membersStatus = 500;
    // Covering the screen and uncovering it makes it ask for its members again, this time with the
    // 500 reply. Each step lets the director carry out the scene change.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    settle();
    ASSERT_EQ(screen, running<vqClassGroupCreateScene>());
    EXPECT_EQ((std::vector<std::vector<int>>{{2001, 2002, kAdd, kRemove}}), screen->GetGridRows());
    EXPECT_EQ((std::vector<int>{2001, 2002}), group->m_memberIds);
    EXPECT_EQ("@class_mgr_group_members_load_fail", dialogs.texts.back());
}

TEST_F(ClassGroupDetail, RenameKeepsThePopUpOpenUntilThePlatformTookTheName) {
    start();
    vqClassGroupCreateScene* screen = open({});
    ASSERT_NE(nullptr, screen);
    click(FindChildAs<CLCButton>(named("Panel_25_0"), "Button_33"));
    ASSERT_NE(nullptr, screen->GetNameDialog());
    CLCEdit* edit = screen->GetNameDialog()->GetEdit();
    EXPECT_STREQ("Chess", edit->GetText());
    auto* ok = dynamic_cast<CLCButton*>(named("Button_7_0", screen->GetNameDialog()));

    // Twenty characters, counted as characters, are all the edit takes.
    edit->SetPlainText("");
    edit->Focus();
    // Four characters of three bytes and sixteen of one make the twenty that stay, 28 bytes in
    // all. A limit counted in bytes would have cut the text sooner.
    harness.typeText("\xE8\xB1\xA1\xE6\xA3\x8B\xE5\xB0\x8F\xE7\xBB\x84 club of the third class");
    EXPECT_STREQ("\xE8\xB1\xA1\xE6\xA3\x8B\xE5\xB0\x8F\xE7\xBB\x84 club of the thi", edit->GetText());

    changeOk = false;
    edit->SetPlainText("Chess club");
    click(ok);
    settle();
    EXPECT_EQ("Not renamed", dialogs.texts.back());
    EXPECT_NE(nullptr, screen->GetNameDialog());
    EXPECT_EQ("Chess", group->m_strName);

    changeOk = true;
    click(ok);
    settle();
    // The refused try is request 0, so index 1 picks the accepted one.
    EXPECT_EQ((std::vector<std::string>{"sqdid=31", "name=Chess club"}), formOf(kRename, 1));
    EXPECT_EQ(nullptr, screen->GetNameDialog());
    EXPECT_EQ("Chess club", group->m_strName);
    EXPECT_EQ("Chess club", textOf(dynamic_cast<CLCBase*>(named("Panel_25_0")), "Label_32"));
    EXPECT_TRUE(refresh);
}

TEST_F(ClassGroupDetail, DismissPopsOnlyAfterThePlatformDeletedTheGroup) {
    start();
    vqClassGroupCreateScene* screen = open({2001});
    ASSERT_NE(nullptr, screen);
    changeOk = false;
    click(dynamic_cast<CLCButton*>(named("Button_24")));
    dialogs.press(vqAnswers::kOk);
    settle();
    // After a refusal the group still exists, so the screen must stay and the refresh flag must
    // not be raised.
    EXPECT_EQ(screen, running<vqClassGroupCreateScene>());
    EXPECT_EQ("@class_mgr_group_dismiss_fail", dialogs.texts.back());
    EXPECT_FALSE(refresh);

    changeOk = true;
    click(dynamic_cast<CLCButton*>(named("Button_24")));
    dialogs.press(vqAnswers::kOk);
    settle();
    EXPECT_EQ((std::vector<std::string>{"sqdids=[31]"}), formOf(kDismiss, 1));
    EXPECT_EQ(nullptr, running<vqClassGroupCreateScene>());
    EXPECT_TRUE(refresh);
}

TEST_F(ClassGroupDetail, PickerOffersPupilsOutsideTheGroupAndAddsTheChosenOnes) {
    start();
    vqClassGroupCreateScene* screen = open({2001});
    ASSERT_NE(nullptr, screen);
    // Removal is tried first and its picker popped, so the picker for adding is still open after
    // the loop and the steps below use it.
    const struct {
        bool remove;
        std::vector<std::string> offered;
    } cases[] = {
        {true, {"Ann"}},
        {false, {"Bob", "Cid", "Dee", "Eve"}},
    };
    vqPickerScene* picker = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remove);
        click(FindChildAs<CLCButton>(c.remove ? screen->GetRemoveCell() : screen->GetAddCell(), "Button_26"));
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // The user data is a bare pointer; it has to become a CEasyScene before dynamic_cast can
        // tell whether it is the picker.
        picker =
            scene ? dynamic_cast<vqPickerScene*>(static_cast<CEasyScene*>(scene->getUserData())) : nullptr;
        ASSERT_NE(nullptr, picker);
        harness.step(0.1f);
        harness.step(0.1f);
        EXPECT_EQ(c.offered, vqtest::PickerRowNames(picker));
        if (c.remove) {
            harness.director().popScene();
            settle();
        }
    }
    auto* confirm = dynamic_cast<CLCButton*>(named("upload", named("Panel_127_1_1", picker)));
    ASSERT_NE(nullptr, confirm);
    // Nothing chosen is refused in place.
    click(confirm);
    EXPECT_EQ("@class_mgr_error_student_no_select", dialogs.boxes.back().text);
    EXPECT_TRUE(server.requestsTo(kAddMembers).empty());

    vqPickerNode* bob = picker->GetRoot()->Find(1, 2002);
    ASSERT_NE(nullptr, bob);
    bob->selected = true;
    // The add route only answers and changes no list. The new membership is put here before the
    // click, so that the next read returns Bob too.
    groups = {{31, "Chess", {2001, 2002}}};
    click(confirm);
    settle();
    EXPECT_EQ((std::vector<std::string>{"sqdid=31", "stuseq=[2002]"}), formOf(kAddMembers));
    ASSERT_EQ(screen, running<vqClassGroupCreateScene>());
    // The members are read again quietly on the way back.
    const std::vector<std::vector<int>> filled{{2001, 2002, kAdd, kRemove}};
    // Frames run until the rows match; if they never do, the check that follows shows what the
    // grid held instead.
    harness.stepUntil([&] { return screen->GetGridRows() == filled; });
    EXPECT_EQ(filled, screen->GetGridRows());
    EXPECT_TRUE(refresh);
}

}  // namespace
