/*
 * Exercises the member list of a class in its pupil and teacher modes: layout of the cells,
 * search, which operations a user is offered, loading and reloading, and saving the roster. Tests
 * set the member texts or server replies, open the screen and then read its cells, dialogs and
 * recorded requests. The lists are spliced into replies as text, so a test that changes one after
 * start() registers the reply again. A change reaches the cells only when the screen reloads its
 * members and the reply has settled.
 */
#include "tests/features/classmgr/ClassMgrMembersFixture.h"

#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::ClassMgrMembersFixture;

class ClassMgrList : public ClassMgrMembersFixture {
protected:
    // A missing cell or control counts as not shown, so a false result does not tell hidden from
    // absent. Only the control's own flag is read, not that of its parents.
    bool shown(CLCBase* cell, const char* name) {
        CLCBase* control = cell ? cell->FindByName(name) : nullptr;
        return control && control->isVisible();
    }
    std::string textOf(CLCBase* parent, const char* name) {
        auto* text = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
        // The marker keeps a missing text apart from one that is there but empty.
        return text ? text->text : "<none>";
    }
};

TEST_F(ClassMgrList, TheBackKeyLeavesAsTheBackButtonDoes) {
    start();
    ASSERT_NE(nullptr, open(vqClassMgrListScene::kPupilMode));
    cocos2d::CCScene* shown = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    ASSERT_TRUE(harness.backKey());
    // The director swaps scenes on the next frame; without this step the old scene would still be
    // running.
    harness.step();
    EXPECT_NE(shown, cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

// The floating add button stands below the member list, so it never covers a row's remove button, in
// either list.
TEST_F(ClassMgrList, TheAddButtonCoversNoRow) {
    start();
    for (int mode : {vqClassMgrListScene::kPupilMode, vqClassMgrListScene::kTeacherMode}) {
        vqClassMgrListScene* screen = open(mode);
        ASSERT_NE(nullptr, screen) << mode;
        cocos2d::CCNode* add = named("Button_100");
        cocos2d::CCNode* list = named("list_xs");
        ASSERT_TRUE(add && list) << mode;
        // The two nodes may have different parents, so both edges are compared in world space. The
        // button's top is its own height above its origin, and half a unit is allowed for
        // rounding.
        const float addTop = add->convertToWorldSpace(cocos2d::CCPoint(0, add->getContentSize().height)).y;
        const float listBottom = list->convertToWorldSpace(cocos2d::CCPointZero).y;
        EXPECT_LE(addTop, listBottom + 0.5f) << mode;
    }
}

// A cell without parents is 280 high. With parents it is 300 plus 95 for each, a row of 90 and a
// gap of 5: three parents give 585 and one gives 395. The separator exists only where there are
// parents.
TEST_F(ClassMgrList, PupilCellsGrowByTheirParentsRows) {
    start();
    vqClassMgrListScene* screen = open(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    const float teacherHeight = 280;
    const float pupilBase = 300;
    const float parentRow = 90;
    const struct {
        int pupil;
        size_t parents;
        float height;
        bool separator;
    } cases[] = {
        {2001, 0, teacherHeight, false},
        {2002, 3, (parentRow + 5) * 3 + pupilBase, true},
        {2003, 1, (parentRow + 5) + pupilBase, true},
    };
    std::vector<float> nameFromTop;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pupil);
        CLCBase* cell = cellOf(screen, c.pupil);
        ASSERT_NE(nullptr, cell);
        EXPECT_FLOAT_EQ(c.height, cell->getContentSize().height);
        // The button fills the cell, so positions inside it can be measured against the cell's
        // height below.
        EXPECT_FLOAT_EQ(c.height, cell->FindByName("Button_27")->getContentSize().height);
        EXPECT_EQ(c.separator, cell->FindByName("Panel_64") != nullptr);
        std::vector<float> rows;
        cocos2d::CCArray* children = cell->FindByName("Button_27")->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* child = dynamic_cast<CLCBase*>(children->objectAtIndex(i));
            if (child && child->name == "Image_371")
                rows.push_back(child->getPositionY());
        }
        ASSERT_EQ(c.parents, rows.size());
        // Heights count from the bottom, so each further parent row stands 95 above the one before
        // it.
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_FLOAT_EQ(parentRow + 5, rows[i] - rows[i - 1]);
        // Turned into a distance from the top, since the cells differ in height and a position
        // from the bottom would differ with them.
        nameFromTop.push_back(c.height - cell->FindByName("_UserNickName")->getPositionY());
    }
    // The name stays at the same distance from the cell's top, whatever the parents.
    EXPECT_FLOAT_EQ(nameFromTop[0], nameFromTop[1]);
    EXPECT_FLOAT_EQ(nameFromTop[0], nameFromTop[2]);
}

// Parent 3009 of pupil 2003 is not among the listed parents, so the id takes the place of the name
// and the login stays empty.
TEST_F(ClassMgrList, ParentRowsShowNameAndLoginOrTheIdOfAParentNotListed) {
    start();
    vqClassMgrListScene* screen = open(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    CLCBase* cell = cellOf(screen, 2002);
    ASSERT_NE(nullptr, cell);
    std::vector<std::string> rows;
    cocos2d::CCArray* children = cell->FindByName("Button_27")->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* child = dynamic_cast<CLCBase*>(children->objectAtIndex(i));
        if (child && child->name == "Image_371")
            rows.push_back(textOf(child, "_UserNickName_0") + "/" + textOf(child, "zhangh_0"));
    }
    EXPECT_EQ((std::vector<std::string>{"Li Dad/lisi.dad", "Li Mum/lisi.mum", "Li Gran/lisi.gran"}), rows);
    CLCBase* unknown = cellOf(screen, 2003)->FindByName("Image_371");
    EXPECT_EQ("3009/", textOf(unknown, "_UserNickName_0") + "/" + textOf(unknown, "zhangh_0"));
}

TEST_F(ClassMgrList, SearchNarrowsByInitialsAndLoginAndClearingRestoresNameOrder) {
    start();
    vqClassMgrListScene* screen = open(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    // The ids are not in rising order here, which shows that the list is sorted by name and not by
    // id.
    EXPECT_EQ((std::vector<int>{2002, 2003, 2001}), screen->ShownMemberIds());
    const struct {
        const char* typed;
        // The first two find pupils by the initials of their names, as zs does Zhang San; lisi is
        // a login, and the last matches nobody and must empty the list.
        std::vector<int> shown;
    } cases[] = {{"ww", {2003}}, {"zs", {2001}}, {"lisi", {2002}}, {"nobody", {}}};
    auto* edit = dynamic_cast<CLCEdit*>(named("zi"));
    ASSERT_NE(nullptr, edit);
    for (const auto& c : cases) {
        edit->SetText(c.typed);
        // The test raises the change event itself after setting the text, and the screen filters
        // in answer to it.
        edit->event.Fire(CLCEdit::kEventChanged, edit, nullptr);
        EXPECT_EQ(c.shown, screen->ShownMemberIds()) << c.typed;
    }
    // The cancel button of the search bar must drop the filter and bring back the first order.
    click(static_cast<CLCBase*>(named("so"))->FindByName("quxiao"));
    EXPECT_EQ((std::vector<int>{2002, 2003, 2001}), screen->ShownMemberIds());
}

TEST_F(ClassMgrList, RightsDecideTheOperationButtons) {
    // Both teachers have the same role, so the difference in their remove buttons cannot come from
    // it. The text is set before start().
    teachers = R"([{"id":1001,"login_name":"13800001001","name":"Wang Lan","role":8},
        {"id":1002,"login_name":"teacher.li","name":"Li Hua","role":8}])";
    start(1002);
    vqClassMgrListScene* teachersScreen = open(vqClassMgrListScene::kTeacherMode);
    ASSERT_NE(nullptr, teachersScreen);
    // The head teacher has no remove button, even as a class manager; another manager has.
    EXPECT_FALSE(shown(cellOf(teachersScreen, 1002), "tichu"));
    EXPECT_TRUE(shown(cellOf(teachersScreen, 1001), "tichu"));
    EXPECT_TRUE(shown(cellOf(teachersScreen, 1002), "zhangh"));

    // Without management rights a pupil cell offers only the chat.
    teachers = R"([{"id":1001,"login_name":"13800001001","name":"Wang Lan","role":0}])";
    reply("/platform/class/getteacherlist", R"({"result":0,"data":{"teachers":)" + teachers + "}}");
    teachersScreen->ReloadMembers();
    settle();
    vqClassMgrListScene* pupilsScreen = open(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, pupilsScreen);
    // The right is taken away on the class record the pupil screen holds; the reload after it
    // rebuilds the cells under the new value.
    pupilsScreen->GetClass()->m_bIManage = false;
    pupilsScreen->ReloadMembers();
    settle();
    CLCBase* operations = cellOf(pupilsScreen, 2001)->FindByName("chaoz");
    // Gathers the names of the visible buttons, so a failure lists exactly which operations were
    // offered.
    std::vector<std::string> offered;
    for (const char* name : {"xingming", "mima", "bangd", "tichu"})
        if (shown(operations, name))
            offered.push_back(name);
    EXPECT_EQ((std::vector<std::string>{"xingming"}), offered);
    EXPECT_FALSE(shown(cellOf(pupilsScreen, 2001), "Panel_122"));
    // This is the button that saves the roster, which also goes away without management rights.
    EXPECT_FALSE(named("Button_123")->isVisible());
}

TEST_F(ClassMgrList, AFailedListIsReportedInsteadOfShownAsAnEmptyClass) {
    start();
    // Replaces the good reply before the screen opens, so its very first load fails.
    reply("/platform/class/getstudentlist", R"({"result":500,"msg":"down"})");
    vqClassMgrListScene* screen = open(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(screen->ShownMemberIds().empty());
    EXPECT_EQ("Members could not be loaded", screen->GetLoadError());
    // The exact list proves that the failure is told once, not just that it is told.
    EXPECT_EQ((std::vector<std::string>{"Members could not be loaded"}), dialogs.boxTexts());
    // A later good reply shows the members again.
    reply("/platform/class/getstudentlist", R"({"result":0,"data":{"students":)" + pupils + "}}");
    screen->ReloadMembers();
    settle();
    EXPECT_EQ(3u, screen->ShownMemberIds().size());
    // A good load also clears the error kept from the failed one.
    EXPECT_EQ("", screen->GetLoadError());
}

TEST_F(ClassMgrList, ReturningReloadsUnlessADialogIsOpen) {
    start();
    vqClassMgrListScene* screen = open(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(1u, server.requestsTo("/platform/class/getstudentlist").size());
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    // A step after the push and another after the pop make the list really leave and return;
    // without a frame between them the scene change would not be seen.
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    settle();
    // One read from opening and one from returning.
    EXPECT_EQ(2u, server.requestsTo("/platform/class/getstudentlist").size());

    // The bind dialog needs no code: it opens at once.
    CLCBase* operations = cellOf(screen, 2001)->FindByName("chaoz");
    click(static_cast<CLCBase*>(operations->FindByName("bangd")));
    ASSERT_TRUE(screen->GetCurrentDialog() && screen->GetCurrentDialog()->isVisible());
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    settle();
    // Still two: a reload under an open dialog would rebuild the cells while the user is working
    // in it.
    EXPECT_EQ(2u, server.requestsTo("/platform/class/getstudentlist").size());
}

TEST_F(ClassMgrList, TheRosterIsSavedAsCsvAndAFailureOffersNoFile) {
    pupils = R"([{"id":2001,"login_name":"zhangsan","name":"Zhang San","has_parent":false}])";
    start();
    // The names are chosen for the two awkward cases of a CSV field: one contains the separator,
    // the other begins with a sign that spreadsheets read as a formula.
    reply("/platform/class/clsstudentsroster", R"({"result":0,"data":{"cls_students":[
        {"uname":"Li, Si","login_name":"lisi","phone_no":["13900000001","13900000002"]},
        {"uname":"=cmd","login_name":"zhangsan","phone_no":[]}]}})");
    platform.savePath = "/tmp/roster.csv";
    vqClassMgrListScene* screen = open(vqClassMgrListScene::kPupilMode);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(named("Button_123")->isVisible());
    click(static_cast<CLCBase*>(named("Button_123")));
    // The document is saved only after the roster reply has come in, so the test waits for the
    // save itself.
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.saveNames.empty(); }));
    EXPECT_EQ((std::vector<std::string>{"class_id=601"}),
              formOf(server, "/platform/class/clsstudentsroster"));
    // The file is named after the class.
    EXPECT_EQ("Primary 3, Class 1.csv", platform.saveNames[0]);
    // The text opens with the UTF-8 byte order mark and its lines end in CR LF. A field with a
    // comma is quoted, and a leading equals sign gets an apostrophe before it so that it stays
    // text. A comma follows the login and every phone, so a pupil with no phones ends right after
    // the login's comma. The P after the last escape is no hex digit; a heading beginning with A
    // to F would be swallowed by it.
    EXPECT_EQ(
        "\xEF\xBB\xBFPupil,Login,Phones\r\n\"Li, Si\",lisi,13900000001,13900000002,\r\n'=cmd,zhangsan,\r\n",
        platform.savedDocuments[0]);

    reply("/platform/class/clsstudentsroster", R"({"result":7,"msg":"Roster refused"})");
    click(static_cast<CLCBase*>(named("Button_123")));
    settle();
    // Still the one save from before: a refused roster must not offer a file, and the user is told
    // instead.
    EXPECT_EQ(1u, platform.saveNames.size());
    EXPECT_FALSE(dialogs.boxTexts().empty());
}

}  // namespace
