/*
 * Drives the class group screen against a test server and checks its rows, its requests and the
 * result it leaves for the caller. Two plain tests cover the id parser and the result text by
 * themselves. The others use ClassGroupList: start() has to run first, open() builds and pushes
 * the screen, and tick(), choose() and back() act on it like a user. The server answers from
 * fixture members at request time, so a test changes groups, groupsStatus or deleteOk before the
 * step that triggers the request.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmgr/groups/vqClassGroupChoice.h"
#include "features/classmgr/groups/vqClassGroupCreateScene.h"
#include "features/classmgr/groups/vqClassGroupMngScene.h"
#include "tests/features/classmgr/ClassGroupFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kDelete = "/platform/classsquad/delsquad";
constexpr const char* kCreate = "/platform/classsquad/createsquad";

class ClassGroupList : public vqtest::ClassGroupFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~ClassGroupList() override { server.stop(); }
    // Seeds three groups, given as id, name and member ids. Group 12 has no members, for the
    // allowEmpty cases, and 9999 in group 11 is a member for whom a row shows no name.
    void start() {
        ClassGroupFixture::start();
        groups = {{11, "Readers", {2003, 9999, 2001}}, {12, "Empty", {}}, {13, "Singers", {2002}}};
        server.on("POST", kDelete, [this](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(deleteOk ? R"({"result":0})" : R"({"result":5})");
        });
    }
    // Mode 1 selects groups and mode 0 manages them; ids, kind and allowEmpty are used in mode 1
    // alone and are set before the push. Returns null if the scene on top is of another type, so
    // callers assert on the result.
    vqClassGroupMngScene* open(int mode, const std::string& ids = "", int kind = -1, bool allowEmpty = true) {
        vqClassGroupMngScene* screen = vqClassGroupMngScene::create(kClass, 0, mode);
        EXPECT_NE(nullptr, screen);
        if (!screen)
            return nullptr;
        screen->setClassRecord(nullptr);
        if (mode == 1)
            screen->setPreselection(ids, kind, allowEmpty);
        push<vqClassGroupMngScene>(CEasyScene::SceneHolding(screen));
        settle();
        return running<vqClassGroupMngScene>();
    }
    // The row showing the key (-1 all pupils, else the group's index).
    CLCBase* row(vqClassGroupMngScene* screen, int key) {
        const std::vector<CLCBase*>& rows = screen->GetRows();
        // Only the selection list starts with an all-pupils row, seen as more rows than groups.
        // With 3 groups and 4 rows, key -1 becomes index 0 and key 2 index 3. Look rows up before
        // changing groups, since the offset is worked out from its current size.
        const size_t offset = screen->GetRows().size() > groups.size() ? 1 : 0;
        const size_t index = static_cast<size_t>(key + static_cast<int>(offset));
        return index < rows.size() ? rows[index] : nullptr;
    }
    // Panel_25_0 is the part of a row with the check box, used in selection and in delete mode.
    // The key must name a listed row, because the lookup result is used directly.
    void tick(vqClassGroupMngScene* screen, int key) {
        click(FindChildAs<CLCCheckButton>(row(screen, key)->FindByName("Panel_25_0"), "CheckBox_48"));
    }
    void choose() {
        click(FindChildAs<CLCButton>(named("Panel_49"), "Button_50"));
        settle();
    }
    void back() {
        click(dynamic_cast<CLCButton*>(named("Button_back")));
        settle();
    }
    bool deleteOk = true;
    bool createOk = true;
};

// Commas, semicolons and line breaks separate ids, and blanks around a number are ignored. In the
// third text 13 and 11 remain: x is no number, -4 is negative and 99999999999 does not fit an int.
// The last text marks the limit: 2147483647 stays and 2147483648 is dropped, neither wrapped nor
// clamped.
TEST(ClassGroupChoice, PreselectedIdsKeepOnlyWholeNumbersInOrder) {
    const struct {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"", {}},
        {"12,13", {12, 13}},
        {" 13;x;-4;99999999999\n11\r\n", {13, 11}},
        {"7,,8;;", {7, 8}},
        {"2147483647,2147483648,1e3,0x10", {2147483647}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.ids, vqClassGroupChoice::ParseIds(c.text));
    }
    EXPECT_TRUE(
        vqClassGroupChoice::ParseIds(std::string(10240, ',') + "-1," + std::string(5000, '9')).empty());
}

// Quotes, control characters or a byte that is not valid UTF-8 must not break the result text. The
// name is only required to be non-empty, so the test does not pin how a bad byte comes out.
TEST(ClassGroupChoice, ResultReadsBackWithTheNamesAsGiven) {
    for (const std::string& name : {std::string("Quote \" and \\ slash"), std::string("line\nbreak\ttab"),
                                    std::string("\xE8\xB1\xA1\xE6\xA3\x8B"), std::string("bad \xFF byte")}) {
        SCOPED_TRACE(name);
        vqJson reply;
        ASSERT_TRUE(reply.parse(vqClassGroupChoice::GroupsText(601, {{5, name, 2}}).c_str()));
        std::vector<vqJsonNode*>* list = reply.getObject("data", true)->getArray("list");
        ASSERT_TRUE(list && list->size() == 1u);
        EXPECT_EQ(5, (*list)[0]->value.object->getInt("id", 0));
        EXPECT_FALSE(std::string((*list)[0]->value.object->getString("name", "")).empty());
    }
}

// The choice keeps the text's order, 13 then 11, while Back returns groups in list order, 11 then
// 13. With no known group preselected, Back yields "1 ". If the one preselected group is empty and
// empty groups are not allowed, the result is mode 0, the same as for choosing all pupils.
TEST_F(ClassGroupList, PreselectionTicksGroupsOnceAndBackReturnsWhatStillStands) {
    const struct {
        const char* name;
        // 1 preselects the groups in ids, 0 all pupils and -1 nothing, in which case ids is
        // ignored.
        int kind;
        const char* ids;
        bool allowEmpty;
        std::vector<int> chosen;
        bool allPupils;
        std::string back;
    } cases[] = {
        {"groups in text order",
         1,
         "13,11",
         true,
         {13, 11},
         false,
         R"(0 {"result":0,"mode":1,"classid":601,"data":{"list":[{"id":11,"name":"Readers","count":3},)"
         R"({"id":13,"name":"Singers","count":1}]}})"},
        {"unknown and broken ids ignored",
         1,
         "77;x; 13",
         true,
         {13},
         false,
         R"(0 {"result":0,"mode":1,"classid":601,"data":{"list":[{"id":13,"name":"Singers","count":1}]}})"},
        {"an empty group is not returned unless allowed",
         1,
         "12",
         false,
         {12},
         false,
         R"(0 {"result":0,"mode":0,"classid":601})"},
        {"an empty group is returned when allowed",
         1,
         "12",
         true,
         {12},
         false,
         R"(0 {"result":0,"mode":1,"classid":601,"data":{"list":[{"id":12,"name":"Empty","count":0}]}})"},
        {"nothing known: no preselection to give back", 1, "77", true, {}, false, "1 "},
        {"all pupils", 0, "", true, {}, true, "1 "},
        {"no preselection", -1, "11", true, {}, false, "1 "},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vqClassGroupMngScene* screen = open(1, c.ids, c.kind, c.allowEmpty);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.chosen, screen->GetChosenIds());
        EXPECT_EQ(c.allPupils, screen->IsTicked(vqClassGroupMngScene::kAllPupilsRow));
        EXPECT_EQ(groups.size() + 1, screen->GetRows().size());
        back();
        EXPECT_EQ(c.back, lastWaitResult());
    }
}

// Here the result follows the order of ticking, unlike Back in the test above. Ticks {0, 2, 0}
// select Readers, add Singers and clear Readers again, leaving Singers. Ticks {-1, 0} show that a
// group replaces all pupils.
TEST_F(ClassGroupList, ChoiceIsHandedBackInTickingOrder) {
    const struct {
        const char* name;
        std::vector<int> ticks;  // row keys: -1 all pupils, else the group's index
        bool allowEmpty;
        std::string result;
    } cases[] = {
        {"nothing ticked", {}, true, R"(0 {"result":0,"mode":1,"classid":601,"data":{"list":[]}})"},
        {"two groups",
         {2, 0},
         true,
         R"(0 {"result":0,"mode":1,"classid":601,"data":{"list":[{"id":13,"name":"Singers","count":1},)"
         R"({"id":11,"name":"Readers","count":3}]}})"},
        {"a group ticked twice is left out",
         {0, 2, 0},
         true,
         R"(0 {"result":0,"mode":1,"classid":601,"data":{"list":[{"id":13,"name":"Singers","count":1}]}})"},
        {"all pupils", {-1}, true, R"(0 {"result":0,"mode":0,"classid":601})"},
        {"a group unticks all pupils",
         {-1, 0},
         true,
         R"(0 {"result":0,"mode":1,"classid":601,"data":{"list":[{"id":11,"name":"Readers","count":3}]}})"},
        {"an empty group cannot be ticked",
         {1},
         false,
         R"(0 {"result":0,"mode":1,"classid":601,"data":{"list":[]}})"},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vqClassGroupMngScene* screen = open(1, "", -1, c.allowEmpty);
        ASSERT_NE(nullptr, screen);
        for (int key : c.ticks)
            tick(screen, key);
        choose();
        EXPECT_EQ(c.result, lastWaitResult());
        EXPECT_EQ(nullptr, running<vqClassGroupMngScene>());
    }
}

// Deletes groups 12 and 11 so that the list is loaded a second time. All pupils comes back ticked,
// whereas preselected group 13 does not, although it is still in the new list: ids count for the
// first load only.
TEST_F(ClassGroupList, ReloadReticksAllPupilsButAppliesPreselectedIdsOnlyOnce) {
    const struct {
        int kind;
        const char* ids;
        std::vector<int> chosenAfterReload;
        bool allPupilsAfterReload;
    } cases[] = {
        {0, "", {}, true},
        {1, "13", {}, false},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        groups = {{11, "Readers", {2003}}, {12, "Empty", {}}, {13, "Singers", {2002}}};
        vqClassGroupMngScene* screen = open(1, c.ids, c.kind);
        ASSERT_NE(nullptr, screen);
        click(dynamic_cast<CLCButton*>(named("Button_22")));
        tick(screen, 1);
        tick(screen, 0);
        choose();
        ASSERT_FALSE(dialogs.boxes.empty());
        dialogs.press(vqAnswers::kOk);
        // Changed before settle(), so that the list loaded after the delete holds only group 13.
        groups = {{13, "Singers", {2002}}};
        settle();
        // Ids are sent in ticking order. Delete requests pile up over the loop, so the last one is
        // this case's.
        EXPECT_EQ((std::vector<std::string>{"sqdids=[12,11]"}),
                  formOf(kDelete, server.requestsTo(kDelete).size() - 1));
        EXPECT_EQ(c.chosenAfterReload, screen->GetChosenIds());
        EXPECT_EQ(c.allPupilsAfterReload, screen->IsTicked(vqClassGroupMngScene::kAllPupilsRow));
        EXPECT_TRUE(screen->IsDeleteMode());
        back();
    }
}

// Covers a failed first load and a failed reload. Label_9, the sign for a class without groups,
// must stay hidden in both, because a failure does not tell whether groups exist.
TEST_F(ClassGroupList, FailedGroupListKeepsRowsAndThePreselection) {
    start();
    groupsStatus = 500;
    vqClassGroupMngScene* screen = open(1, "11", 1);
    ASSERT_NE(nullptr, screen);
    ASSERT_FALSE(dialogs.texts.empty());
    EXPECT_EQ("@class_mgr_group_load_fail", dialogs.texts.back());
    EXPECT_FALSE(named("Label_9")->isVisible());
    EXPECT_EQ(1u, screen->GetRows().size());
    back();
    // A network failure does not turn the caller's groups into all pupils.
    EXPECT_EQ("1 ", lastWaitResult());

    groupsStatus = 200;
    screen = open(0);
    ASSERT_EQ(groups.size(), screen->GetRows().size());
    click(dynamic_cast<CLCButton*>(named("Button_22")));
    tick(screen, 0);
    choose();
    // The delete itself still succeeds; only the list asked for afterwards fails. The three old
    // rows therefore stay, the deleted group among them, and the message is about loading, not
    // saving.
    groupsStatus = 500;
    dialogs.press(vqAnswers::kOk);
    settle();
    EXPECT_EQ(groups.size(), screen->GetRows().size());
    EXPECT_FALSE(named("Label_9")->isVisible());
    EXPECT_TRUE(screen->IsDeleteMode());
    EXPECT_EQ("@class_mgr_group_load_fail", dialogs.texts.back());
}

// An empty list that loaded well shows Label_9 and hides the button that leads to delete mode.
TEST_F(ClassGroupList, ClassWithoutGroupsOffersAllPupilsOnlyInSelection) {
    start();
    groups.clear();
    const struct {
        int mode;
        size_t rows;
    } cases[] = {{0, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        vqClassGroupMngScene* screen = open(c.mode);
        ASSERT_NE(nullptr, screen);
        EXPECT_TRUE(named("Label_9")->isVisible());
        EXPECT_FALSE(named("Button_22")->isVisible());
        EXPECT_EQ(c.rows, screen->GetRows().size());
        back();
    }
}

// Group 11 has members 2003, 9999 and 2001, yet two names appear, because 9999 yields none. "3
// people" does not depend on the member request and stands even when that fails with 500.
TEST_F(ClassGroupList, RowsNameMembersInClassOrderAndFailedMemberListsLeaveThemEmpty) {
    start();
    const struct {
        int membersStatus;
        std::string names;
    } cases[] = {{200, "Ann, Cid"}, {500, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.membersStatus);
        membersStatus = c.membersStatus;
        vqClassGroupMngScene* screen = open(0);
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(c.names, textOf(row(screen, 0)->FindByName("Panel_25"), "Label_27_0"));
        EXPECT_EQ("3 people", textOf(row(screen, 0)->FindByName("Panel_25"), "Label_31"));
        back();
    }
}

// Every third group has status 1, which leaves 200 of 300, and the all-pupils row makes 201. Group
// 107, with a name of 1048576 characters, is among those listed. The preselection text is mostly
// empty parts, and 101 is its one usable id.
TEST_F(ClassGroupList, HundredsOfGroupsWithHugeNamesAndStrangeMembersAreListed) {
    start();
    std::string items;
    for (int i = 0; i < 300; ++i) {
        const std::string name = i == 7 ? std::string(1 << 20, 'n') : "G" + std::to_string(i);
        items += std::string(items.empty() ? "" : ",") + R"({"squad_id":)" + std::to_string(100 + i) +
                 R"(,"name":")" + name + R"(","status":)" + (i % 3 == 0 ? "1" : "0") + R"(,"student_cnt":)" +
                 (i < 3 ? "2" : "0") + "}";
    }
    server.on("POST", kGroups, [items](const vqtest::RecordedRequest&) {
        return vqtest::jsonReply(R"({"result":0,"data":{"squad_infos":[)" + items + "]}}");
    });
    server.on("POST", kMembers, [](const vqtest::RecordedRequest&) {
        return vqtest::jsonReply(
            R"({"result":0,"data":{"squad_members":[{"user_id":-5},{"user_id":2147483647}]}})");
    });
    vqClassGroupMngScene* screen = open(1, std::string(10240, ';') + "-7,abc,101", 1);
    ASSERT_NE(nullptr, screen);
    // Dismissed groups (status 1) are left out; members who are not pupils of the class give no names.
    EXPECT_EQ(201u, screen->GetRows().size());
    EXPECT_EQ(std::vector<int>{101}, screen->GetChosenIds());
    // groups still has the fixture's 3 entries against 201 rows, so the offset is 1 and key 1
    // means the third row.
    EXPECT_EQ("", textOf(row(screen, 1)->FindByName("Panel_25_0"), "Label_27_0"));
    back();
}

// The single group request is the one from opening: a failed delete must not reload the list, and
// the rows stay as they were.
TEST_F(ClassGroupList, FailedDeleteIsToldAndKeepsTheGroups) {
    start();
    deleteOk = false;
    vqClassGroupMngScene* screen = open(0);
    ASSERT_NE(nullptr, screen);
    click(dynamic_cast<CLCButton*>(named("Button_22")));
    tick(screen, 2);
    choose();
    dialogs.press(vqAnswers::kOk);
    settle();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@schedule_save_fail", dialogs.boxes.back().text);
    EXPECT_EQ(1u, server.requestsTo(kGroups).size());
    EXPECT_EQ(groups.size(), screen->GetRows().size());
}

// Takes one name dialog through three attempts: an empty name stopped before any request, a
// refusal by the server, and a success. The number of member requests is noted beforehand, because
// opening the detail of a group just created must not add one.
TEST_F(ClassGroupList, CreatingAGroupOpensItsDetailWithoutAskingItsMembers) {
    start();
    server.on("POST", kCreate, [this](const vqtest::RecordedRequest&) {
        return vqtest::jsonReply(createOk
                                     ? R"({"result":0,"data":{"squad_info":{"squad_id":21,"name":"Chess"}}})"
                                     : R"({"result":3})");
    });
    vqClassGroupMngScene* screen = open(0);
    ASSERT_NE(nullptr, screen);
    const size_t memberAsks = server.requestsTo(kMembers).size();
    click(dynamic_cast<CLCButton*>(named("Button_32")));
    ASSERT_NE(nullptr, screen->GetNameDialog());
    // edit and ok are used through all attempts, which works because the dialog stays open after a
    // refusal.
    CLCEdit* edit = screen->GetNameDialog()->GetEdit();
    auto* ok = dynamic_cast<CLCButton*>(named("Button_7_0", screen->GetNameDialog()));

    click(ok);
    EXPECT_EQ("Type a name", dialogs.texts.back());
    EXPECT_TRUE(server.requestsTo(kCreate).empty());

    createOk = false;
    edit->SetPlainText("Chess");
    click(ok);
    settle();
    EXPECT_EQ("Not created", dialogs.texts.back());
    EXPECT_NE(nullptr, screen->GetNameDialog());

    createOk = true;
    click(ok);
    settle();
    // Index 1 is the second create request; the empty name sent none.
    EXPECT_EQ((std::vector<std::string>{"clsid=601", "name=Chess"}), formOf(kCreate, 1));
    auto* detail = running<vqClassGroupCreateScene>();
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(memberAsks, server.requestsTo(kMembers).size());
    EXPECT_EQ((std::vector<std::vector<int>>{{vqClassGroupCreateScene::kAddRow}}), detail->GetGridRows());
    EXPECT_EQ("Chess", textOf(dynamic_cast<CLCBase*>(named("Panel_25_0")), "Label_32"));
}

}  // namespace
