/*
 * Drives the receiver selector the way a user does, from the notice editor to the selector and
 * back. SetUp registers a school user, the class and teacher replies and the display names; open()
 * then pushes an editor, gives it a range and clicks its choose button, which brings up the
 * selector. Tests find tree nodes among the rows of the current page, expand or check them, and
 * compare chips, node states and BuildResult(). Data that differs from SetUp's is registered
 * before open(), so that it is in place when the selector builds its pages.
 */
#include "app/AppDelegateBase.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/CGroupInfo.h"
#include "app/common/vqSessionStoreHost.h"
#include "app/userlists/vqRunningSession.h"
#include "base/vqJson.h"
#include "features/notices/current/CCellData.h"
#include "features/notices/current/CNoticeEditNew.h"
#include "features/notices/current/NewNoticeRangeSelectorOpt.h"
#include "features/notices/current/RangeSelectorNodes.h"
#include "testing/RecordingClassTools.h"
#include "testing/RecordingSessionUser.h"
#include "testing/TempHome.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/image/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

using namespace vqtest;

namespace {

constexpr int kSchool = 501;
constexpr const char* kClasses = "/rest/classes/classlist.ashx";
constexpr const char* kTeachers = "/platform/school/getteacherlist";

// How far, on average, a picture's drawn pixels stand from the colour of the row it sits on (0..255).
double ContrastOnRow(const std::string& path, cocos2d::ccColor3B row) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(
        cocos2d::CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size));
    // A failure to read or decode gives -1, which lies below any real contrast, so a missing
    // picture cannot pass a greater-than check.
    cocos2d::image::Pixels pixels;
    if (!data || !cocos2d::image::decode(data.get(), size, pixels))
        return -1;
    double sum = 0, weight = 0;
    for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
        // Alpha weighs each pixel: one opaque pixel at distance 90 and one fully clear pixel give
        // 90, not 45, so empty margins do not thin out the result.
        const double alpha = pixels.rgba[i + 3] / 255.0;
        // The distance is the mean over the three channels. On a white row a pixel of 155, 195,
        // 225 differs by 100, 60 and 30, which makes 190 / 3, about 63.
        const double distance = (std::abs(pixels.rgba[i] - row.r) + std::abs(pixels.rgba[i + 1] - row.g) +
                                 std::abs(pixels.rgba[i + 2] - row.b)) /
                                3.0;
        sum += alpha * distance;
        weight += alpha;
    }
    return weight > 0 ? sum / weight : 0;
}

class NoticeSelector : public NoticeScreenFixture {
protected:
    void SetUp() override {
        NoticeScreenFixture::SetUp();
        // With this mask the selector opens in school mode with three tabs; a test that needs
        // other pages sets its own mask before open().
        classTools.rangeMask = 11;
        user.schoolId = kSchool;
        user.classes = {{601, "Primary 3, Class 1"}};
        user.zones = user.classes;
        // The flag in the key is true for the class ids and false for the user id here. Chips show
        // these names, so class 301 reads "Class 3-1" there although the class reply calls it
        // "3-1".
        names.names[{301, true}] = "Class 3-1";
        names.names[{302, true}] = "Class 3-2";
        names.names[{2001, false}] = "Ann";
        reply("GET", kClasses,
              R"({"result":0,"data":[{"grade":3,"zone_id":301,"zone_name":"3-1"},)"
              R"({"grade":3,"zone_id":302,"zone_name":"3-2"},{"grade":1,"zone_id":101,"zone_name":"1-1"}]})");
        // Id 1001 is the signed-in teacher, whom the selector leaves out, so three records give
        // two listed users.
        reply(
            "POST", kTeachers,
            R"({"code":0,"data":{"teachers":[{"id":1001,"name":"Me","loginname":"t.me"},)"
            R"({"id":7,"name":"Wang","loginname":"t.wang"},{"id":8,"name":"Zhao","loginname":"t.zhao"}]}})");
    }
    NewNoticeRangeSelectorOpt* open(const SelectorRange& range = SelectorRange()) {
        editor = push<CNoticeEditNew>(CNoticeEditNew::scene());
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        // The range goes to the editor before the click, so the selector opens with those
        // receivers already chosen; the default range is empty.
        editor->OnRangeSelected(range);
        click(editor->GetChooseButton());
        // Time for the selector to come up; running() gives null while another kind of screen is
        // on top.
        harness.advance(0.5f);
        return running<NewNoticeRangeSelectorOpt>();
    }
    // The rows of the page now shown, as the nodes they stand for (null for others).
    std::vector<CCellData*> nodes(NewNoticeRangeSelectorOpt* selector) {
        // This is a snapshot of the current page: expanding a node or changing tabs needs a fresh
        // call.
        std::vector<CCellData*> found;
        for (CLCBase* row : rows(selector->GetPageList(selector->GetCurrentPage())->listView))
            found.push_back(NewNoticeRangeSelectorOpt::NodeOfRow(row));
        return found;
    }
    template <typename Node>
    Node* firstRow(NewNoticeRangeSelectorOpt* selector, int id = 0) {
        for (CCellData* node : nodes(selector)) {
            // An id of 0 takes the first node of the type. A row that stands for no node gives
            // null, the cast of null is null too, and so its id is not read.
            if (auto* found = dynamic_cast<Node*>(node); found && (id == 0 || node->id == id))
                return found;
        }
        return nullptr;
    }
    CLCBase* rowOf(NewNoticeRangeSelectorOpt* selector, CCellData* node) {
        for (CLCBase* row : rows(selector->GetPageList(selector->GetCurrentPage())->listView)) {
            // Nodes are compared by address, so the result is null when the node has no row on the
            // current page. A null node would match the first row that stands for none.
            if (NewNoticeRangeSelectorOpt::NodeOfRow(row) == node)
                return row;
        }
        return nullptr;
    }
    // Opens a node through its arrow and waits for what it loads.
    void expand(NewNoticeRangeSelectorOpt* selector, CCellData* node) {
        CLCBase* row = rowOf(selector, node);
        // A failed ASSERT here leaves this helper only; the calling test goes on.
        ASSERT_NE(row, nullptr);
        click(row->FindByName("Image_down02"));
        // The loading child stands under the node until its load ends, whether members arrived or
        // not, so its absence is the sign to go on.
        ASSERT_TRUE(harness.stepUntil([&] { return !node->HasLoadingChild(); }));
        harness.advance(0.2f);
    }
    void check(NewNoticeRangeSelectorOpt* selector, CCellData* node) {
        CLCBase* row = rowOf(selector, node);
        ASSERT_NE(row, nullptr);
        click(row->FindByName("xuan1"));
    }
    std::vector<std::string> chipNames(NewNoticeRangeSelectorOpt* selector) {
        std::vector<std::string> found;
        for (CLCBase* row : rows(selector->GetChipList()->listView)) {
            cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
            // A row may hold several chips, so its children are searched for the ones named
            // Button_label. The row shown for an empty selection has none and adds nothing.
            for (unsigned i = 0; children && i < children->count(); ++i) {
                CLCBase* chip = CLCBase::AsControl(children->objectAtIndex(i));
                if (chip && chip->name == "Button_label")
                    found.push_back(text(chip, "Label_8"));
            }
        }
        return found;
    }

    // Members are destroyed in reverse order, so user is declared before userRegistered, which is
    // built from it, and outlives that registration.
    RecordingSessionUser user;
    ScopedService<vqSessionUserServices> userRegistered{user};
    // A school's pages and the groups.
    RecordingClassTools classTools;
    // Set by open(); tests compare it with the running screen to see that the selector gave way to
    // the same editor.
    CNoticeEditNew* editor = nullptr;
};

TEST_F(NoticeSelector, ASchoolsClassesAreCheckedAsChipsAndOkHandsThemToTheEditor) {
    NewNoticeRangeSelectorOpt* selector = open();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetMode(), NewNoticeRangeSelectorOpt::kSchoolMode);
    EXPECT_EQ(selector->GetTabCount(), 3);
    EXPECT_EQ(chipNames(selector), std::vector<std::string>{}) << "the empty-selection row only";
    EXPECT_EQ(rows(selector->GetChipList()->listView).size(), 1u);
    auto* school = firstRow<CSchoolCell>(selector);
    ASSERT_NE(school, nullptr);
    expand(selector, school);
    EXPECT_EQ(requestsTo(kClasses).size(), 1u);
    EXPECT_EQ(requestsTo(kClasses)[0].query, "zone_id=501");
    auto* grade = firstRow<CGradeCell>(selector, 3);
    ASSERT_NE(grade, nullptr);
    expand(selector, grade);
    // 302 is checked before 301, and the chips, the range and the receivers' label must all keep
    // that order of checking, not the order of the ids.
    check(selector, firstRow<CClassCell>(selector, 302));
    check(selector, firstRow<CClassCell>(selector, 301));
    EXPECT_EQ(grade->state, CCellData::kAll);
    EXPECT_EQ(chipNames(selector), (std::vector<std::string>{"Class 3-2", "Class 3-1"}));
    click(CLCBase::AsControl(selector->FindControl("Button_determine")));
    harness.advance(0.5f);
    ASSERT_EQ(running<CNoticeEditNew>(), editor);
    EXPECT_EQ(editor->GetRange().lists[SelectorRange::kClasses], (std::vector<int32_t>{302, 301}));
    EXPECT_EQ(editor->GetReceiverLabel()->GetDisplayText(), "Class 3-2,Class 3-1");
}

TEST_F(NoticeSelector, ACheckOnTheTeacherPageWhileClassesAreCheckedIsRefusedAndChangesNothing) {
    SelectorRange range;
    // Class 301 is chosen before the selector opens, so the teacher page meets an existing choice
    // of another kind.
    range.lists[SelectorRange::kClasses] = {301};
    NewNoticeRangeSelectorOpt* selector = open(range);
    ASSERT_NE(selector, nullptr);
    click(selector->GetTab(1));
    ASSERT_EQ(selector->GetCurrentPage(), 1);
    auto* teachers = firstRow<CCellItemSchool>(selector);
    ASSERT_NE(teachers, nullptr);
    expand(selector, teachers);
    CUsersCell* listed = firstRow<CUsersCell>(selector);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->UserCount(), 2) << "the signed-in teacher is not listed";
    // The refusal is tried on the whole school and then on one user, since both ways in must leave
    // the classes as they were.
    check(selector, teachers);
    EXPECT_EQ(teachers->state, CCellData::kNone);
    EXPECT_FALSE(dialogs.boxes.empty());
    CUsersCell* users = firstRow<CUsersCell>(selector);
    ASSERT_NE(users, nullptr);
    EXPECT_FALSE(selector->ToggleUser(users, 0));
    EXPECT_FALSE(users->IsUserCheckedAt(0));
    EXPECT_EQ(selector->BuildResult().lists[SelectorRange::kClasses], (std::vector<int32_t>{301}));
    EXPECT_TRUE(selector->BuildResult().lists[SelectorRange::kUsers].empty());
}

TEST_F(NoticeSelector, RemovingAChipUnchecksItsNodeAndResetClearsTheRest) {
    NewNoticeRangeSelectorOpt* selector = open();
    ASSERT_NE(selector, nullptr);
    click(selector->GetTab(2));
    auto* zone = firstRow<CZoneCell>(selector, 601);
    ASSERT_NE(zone, nullptr);
    check(selector, zone);
    EXPECT_EQ(chipNames(selector).size(), 1u);
    // at(0) throws on an empty list, so a missing chip row ends the test instead of reading past
    // the end.
    CLCBase* chipRow = rows(selector->GetChipList()->listView).at(0);
    click(chipRow->FindByName("Button_del"));
    EXPECT_EQ(zone->state, CCellData::kNone);
    EXPECT_TRUE(chipNames(selector).empty());
    check(selector, zone);
    click(CLCBase::AsControl(selector->FindControl("Button_reset")));
    EXPECT_EQ(zone->state, CCellData::kNone);
    EXPECT_TRUE(selector->BuildResult().IsEmpty());
    click(CLCBase::AsControl(selector->FindControl("Button_3")));
    harness.advance(0.5f);
    EXPECT_EQ(running<CNoticeEditNew>(), editor);
    EXPECT_TRUE(editor->GetRange().IsEmpty()) << "cancel hands nothing over";
}

TEST_F(NoticeSelector, ASchoolsGroupsPageLeavesOutTheClassesAndSchoolsItsOwnPagesList) {
    user.zones = {{601, "Primary 3, Class 1"}, {602, "Chess club"}, {603, "Other school"}};
    // All three zones are in the user's list, so one that is absent from the page was left out by
    // the selector. Zone 601 is added with the user's own school, 501, as its third value; 602 and
    // 603 have 0 there.
    session.addZone(601, 201, kSchool);
    session.addZone(602, 301, 0);
    session.addZone(603, 103, 0);
    NewNoticeRangeSelectorOpt* selector = open();
    ASSERT_NE(selector, nullptr);
    click(selector->GetTab(2));
    std::vector<int> listed;
    for (CCellData* node : nodes(selector)) {
        if (dynamic_cast<CZoneCell*>(node))
            listed.push_back(node->id);
    }
    EXPECT_EQ(listed, std::vector<int>{602});
}

// A group on the zone page lists its members, read by the zone's record when the group is first opened;
// one member picked goes as a single user, the whole group as the group.
TEST_F(NoticeSelector, AGroupListsItsMembersWhenOpenedAndOneOfThemIsPickedAlone) {
    TempHome groups;
    vqSessionStoreHost host;
    host.apiClient = []() -> CVQHttpClient* {
        AppDelegateBase* running = GetAppDelegateBase();
        return running ? running->GetApiSvr()->GetApiSocket() : nullptr;
    };
    host.groupFolder = [&] { return groups.dataRoot().string() + "/"; };
    // The callbacks are filled in before this point, because the group receives the host as a
    // shared const object.
    auto* chess = new CGroupInfo(std::make_shared<const vqSessionStoreHost>(std::move(host)));
    chess->m_nZoneId = 602;
    chess->m_nModeForm = 320;
    session.addZone(chess);
    user.zones = {{602, "Chess club"}};
    names.names[{7, false}] = "Wang";
    reply("GET", "/rest/zone/602/all",
          R"({"result":0,"zm":[{"user_id":7,"uname":"Wang"},{"user_id":1001,"uname":"Me"},)"
          R"({"user_id":8,"uname":"Zhao"}]})");
    NewNoticeRangeSelectorOpt* selector = open();
    ASSERT_NE(selector, nullptr);
    click(selector->GetTab(2));
    auto* zone = firstRow<CZoneCell>(selector, 602);
    ASSERT_NE(zone, nullptr);
    // The node carries both kinds because a single member is sent as a user and the full group as
    // a zone.
    EXPECT_EQ(zone->GetKindFlags(), CCellData::kUsers | CCellData::kZones);
    EXPECT_TRUE(requestsTo("/rest/zone/602/all").empty()) << "members are read when the group opens";
    expand(selector, zone);
    EXPECT_EQ(requestsTo("/rest/zone/602/all").size(), 1u);
    CUsersCell* members = firstRow<CUsersCell>(selector);
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->UserCount(), 2) << "the signed-in user is not listed";
    EXPECT_EQ(text(rowOf(selector, zone), "Label_182"), "0/2");
    CLCBase* row = rowOf(selector, members);
    ASSERT_NE(row, nullptr);
    click(dynamic_cast<CLCBase*>(row->FindByName("CheckBox_171")));
    EXPECT_EQ(zone->state, CCellData::kPartial);
    EXPECT_EQ(chipNames(selector), std::vector<std::string>{"Wang"});
    SelectorRange result = selector->BuildResult();
    EXPECT_EQ(result.lists[SelectorRange::kUsers], std::vector<int32_t>{7});
    EXPECT_TRUE(result.lists[SelectorRange::kOtherZones].empty());
    // Checking a partly checked group completes it. User 7 then leaves the user list, since the
    // group's own id 602 already covers that member.
    check(selector, zone);
    result = selector->BuildResult();
    EXPECT_TRUE(result.lists[SelectorRange::kUsers].empty());
    EXPECT_EQ(result.lists[SelectorRange::kOtherZones], std::vector<int32_t>{602});
}

// A group whose members cannot be read lists nobody and can still be picked as a whole.
TEST_F(NoticeSelector, AGroupWhoseMembersCannotBeReadListsNobody) {
    session.addZone(602, 320, 0);
    user.zones = {{602, "Chess club"}};
    NewNoticeRangeSelectorOpt* selector = open();
    ASSERT_NE(selector, nullptr);
    click(selector->GetTab(2));
    auto* zone = firstRow<CZoneCell>(selector, 602);
    ASSERT_NE(zone, nullptr);
    expand(selector, zone);
    EXPECT_EQ(firstRow<CUsersCell>(selector), nullptr);
    // The waiting box must go away after a failed read as well, or it would stay over the
    // selector.
    EXPECT_FALSE(dialogs.waitingShown);
    check(selector, zone);
    EXPECT_EQ(selector->BuildResult().lists[SelectorRange::kOtherZones], std::vector<int32_t>{602});
}

TEST_F(NoticeSelector, OpeningANodeAgainWhileItLoadsAsksOnceAndListsItsGradesOnce) {
    NewNoticeRangeSelectorOpt* selector = open();
    ASSERT_NE(selector, nullptr);
    auto* school = firstRow<CSchoolCell>(selector);
    ASSERT_NE(school, nullptr);
    // Three toggles open, close and reopen the node with no step in between, so the first load is
    // still pending for the last two. expand() is not used because it waits for the load.
    selector->ToggleExpanded(school);
    selector->ToggleExpanded(school);
    selector->ToggleExpanded(school);
    ASSERT_TRUE(harness.stepUntil([&] { return !school->HasLoadingChild(); }));
    harness.advance(0.3f);
    EXPECT_EQ(requestsTo(kClasses).size(), 1u);
    int grades = 0;
    for (CCellData* node : nodes(selector))
        grades += dynamic_cast<CGradeCell*>(node) ? 1 : 0;
    // The reply's classes fall under grades 3 and 1; listing them a second time would give 4.
    EXPECT_EQ(grades, 2);
    EXPECT_FALSE(dialogs.waitingShown) << "the waiting box goes with the load";
}

TEST_F(NoticeSelector, TheSchoolsTeachersAreSortedAndSearchedByNameLoginOrInitialsAndAChoiceChecksThem) {
    reply("POST", kTeachers,
          R"({"code":0,"data":{"teachers":[{"id":1001,"name":"Me","loginname":"t.me"},)"
          R"({"id":8,"name":"Zhao","loginname":"t.zhao"},{"id":7,"name":"Wang","loginname":"t.wang"},)"
          R"({"id":9,"name":"\u674e\u660e","loginname":"t.li"}]}})");
    NewNoticeRangeSelectorOpt* selector = open();
    ASSERT_NE(selector, nullptr);
    click(selector->GetTab(1));
    ASSERT_NE(selector->GetSearchRow(), nullptr);
    EXPECT_TRUE(selector->GetSearchRow()->isVisible());
    auto* teachers = firstRow<CCellItemSchool>(selector);
    ASSERT_NE(teachers, nullptr);
    expand(selector, teachers);
    auto results = [&] {
        std::vector<std::string> found;
        for (CLCBase* row : rows(selector->GetResultList()->listView))
            found.push_back(text(row, "Label_188"));
        return found;
    };
    selector->SetSearchText("WA");
    ASSERT_NE(selector->GetResultList(), nullptr);
    EXPECT_EQ(results(), std::vector<std::string>{"Wang"});
    EXPECT_FALSE(selector->GetPageList(1)->isVisible()) << "the results stand in for the page's rows";
    // Only the login names contain "t.", so this search shows that logins are matched and gives
    // the whole list in sorted order.
    selector->SetSearchText("t.");
    EXPECT_EQ(results(), (std::vector<std::string>{"\u674e\u660e", "Wang", "Zhao"}))
        << "by initials (L, W, Z); the signed-in teacher is not listed";
    selector->SetSearchText("LM");
    EXPECT_EQ(results(), std::vector<std::string>{"\u674e\u660e"});
    selector->SetSearchText("zhao");
    CLCBase* zhao = rows(selector->GetResultList()->listView).at(0);
    // Choosing a result checks the teacher and also ends the search, which brings the page's own
    // rows back.
    click(zhao->FindByName("CheckBox_186"));
    EXPECT_FALSE(selector->GetResultList()->isVisible());
    EXPECT_TRUE(selector->GetPageList(1)->isVisible());
    EXPECT_EQ(selector->BuildResult().lists[SelectorRange::kUsers], std::vector<int32_t>{8});
    click(selector->GetTab(0));
    EXPECT_FALSE(selector->GetSearchRow()->isVisible());
}

TEST_F(NoticeSelector, ACentreSchoolListsItsSchoolsOnAreaPagesWhoseCheckAllRowsTakeThemAtOnce) {
    for (const char* path : {"/meta/metacourse.ashx", "/rest/classes/schstruct.ashx", "/rest/classes/allteacher.ashx"})
        reply("GET", path, R"({"data":[]})");
    // The second 502 and the id 0 must be dropped, so the results below hold just 501 and 502.
    reply("GET", "/rest/centerschool/getlistbysc.ashx", R"({"data":[{"zone_id":502},{"zone_id":502},{"zone_id":0}]})");
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"zone_id":501,"zone_name":"Centre School","mode_form":101,"center":1})"));
    auto* record = new CSchoolInfo(MakeRunningStoreHost());
    ASSERT_TRUE(record->ParseJson(&json, 1));
    session.school = record;
    NewNoticeRangeSelectorOpt* selector = open();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetMode(), NewNoticeRangeSelectorOpt::kAreaMode | NewNoticeRangeSelectorOpt::kCentreMode);
    ASSERT_EQ(selector->GetTabCount(), 3);
    EXPECT_EQ(text(selector->GetTab(2), "Label_28"), "Groups") << "the third tab opens the zone tree";
    ASSERT_TRUE(harness.stepUntil([&] { return firstRow<CSchoolCell>(selector, 502) != nullptr; }));
    EXPECT_NE(firstRow<CSchoolCell>(selector, 501), nullptr) << "the school itself, then the schools below it";
    EXPECT_FALSE(selector->IsCheckAllChecked(0));

    EXPECT_TRUE(selector->ToggleCheckAll(0));
    EXPECT_EQ(selector->BuildResult().lists[SelectorRange::kPupilSchools], (std::vector<int32_t>{501, 502}));
    click(selector->GetTab(1));
    ASSERT_TRUE(harness.stepUntil([&] { return firstRow<CAreaSchool>(selector, 502) != nullptr; }));
    EXPECT_FALSE(selector->ToggleCheckAll(1)) << "the teacher page while the class page holds schools";
    EXPECT_FALSE(selector->IsCheckAllChecked(1));
    EXPECT_EQ(firstRow<CAreaSchool>(selector, 501)->state, CCellData::kNone);
    EXPECT_FALSE(dialogs.boxes.empty());

    // Clearing the class page lifts the refusal, so the same check-all on the teacher page now
    // succeeds.
    click(CLCBase::AsControl(selector->FindControl("Button_reset")));
    EXPECT_FALSE(selector->IsCheckAllChecked(0));
    EXPECT_TRUE(selector->BuildResult().IsEmpty());
    EXPECT_TRUE(selector->ToggleCheckAll(1));
    EXPECT_EQ(firstRow<CAreaSchool>(selector, 502)->state, CCellData::kAll);
    EXPECT_EQ(selector->BuildResult().lists[SelectorRange::kTeacherSchools], (std::vector<int32_t>{501, 502}));
    click(selector->GetTab(0));
    EXPECT_EQ(firstRow<CSchoolCell>(selector, 501)->state, CCellData::kNone);
    // The session's pointer is cleared first, so it does not keep pointing at the record after the
    // release.
    session.school = nullptr;
    record->release();
}

// The ranges the class tools offer for notices decide the pages: a school's, an area manager's, or the
// groups alone; friends are never offered.
TEST_F(NoticeSelector, TheRangesOfferedForNoticesDecideThePages) {
    session.addArea(440100, 2, "Guangzhou");
    setNoticePower(440100);
    // Mask 3 alone gives the groups page without tabs. Adding 8 (3 | 8 = 11) gives the school
    // pages, and adding 0x20 (35 in all) the area pages.
    struct Case {
        int mask;
        int mode;
        int tabs;
    } cases[] = {
        {11, NewNoticeRangeSelectorOpt::kSchoolMode, 3},
        {3 | 0x20, NewNoticeRangeSelectorOpt::kAreaMode, 4},
        {3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        classTools.rangeMask = c.mask;
        NewNoticeRangeSelectorOpt* selector = open();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->GetMode(), c.mode);
        EXPECT_EQ(selector->GetTabCount(), c.tabs);
        if (c.mode == 0) {
            EXPECT_NE(firstRow<CZoneCell>(selector, 601), nullptr) << "the groups page alone, without tabs";
        }
        // The selector must be gone before popScene(), which takes the top scene: then it removes
        // the editor, and the next case starts from the same stack.
        selector->Close();
        harness.advance(0.5f);
        harness.director().popScene();
        harness.step();
    }
}

// A tap anywhere on the receivers' row opens the selector, unless the opener fixed the range.
TEST_F(NoticeSelector, ATapOnTheReceiversRowOpensTheSelectorUnlessTheRangeIsFixed) {
    SelectorRange range;
    range.lists[SelectorRange::kClasses] = {301};
    for (bool fixedRange : {true, false}) {
        auto* screen = push<CNoticeEditNew>(fixedRange ? CNoticeEditNew::sceneWithRange(range)
                                                       : CNoticeEditNew::scene());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetChooseButton() == nullptr, fixedRange);
        // The tap lands on the label and not on the choose button, so it is the row that has to
        // react.
        tap(screen->GetReceiverLabel());
        harness.advance(0.5f);
        EXPECT_EQ(running<NewNoticeRangeSelectorOpt>() != nullptr, !fixedRange) << fixedRange;
    }
}

// The arrow at the end of the white receivers row shows on it, also while pressed.
TEST_F(NoticeSelector, TheReceiversRowsArrowShowsOnTheWhiteRow) {
    auto* screen = push<CNoticeEditNew>(CNoticeEditNew::scene());
    ASSERT_NE(screen, nullptr);
    CLCButton* arrow = screen->GetChooseButton();
    ASSERT_NE(arrow, nullptr);
    CLCBase* row = CLCBase::AsControl(arrow->getParent());
    ASSERT_NE(row, nullptr);
    for (const std::string& path : {arrow->normalImagePath, arrow->pressedImagePath}) {
        ASSERT_FALSE(path.empty());
        // 60 is on the 0 to 255 scale of ContrastOnRow, and an unreadable picture fails here with
        // -1.
        EXPECT_GT(ContrastOnRow(path, row->layerColor), 60) << path;
    }
}

}  // namespace
