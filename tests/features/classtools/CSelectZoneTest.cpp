/*
 * Tests the checking rules of the node tree by themselves and then the mode for the user's own
 * zones on a screen. The tree test builds nodes without rows and asks them directly for the
 * checked zones and users. The screen tests expand a class, answer the recorded member read by
 * hand and look at the rows, the chosen ids and the range after OnOk. Leaving a screen by popping
 * its scene must change none of these results.
 */
#include "tests/features/classtools/SelectZoneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using classtoolstest::SelectZone;

// A grade over two classes, each over two members, none with a row.
struct SmallTree {
    // Member ids are 10 * (class index + 1) + member index: class 301 holds 10 and 11, class 302
    // holds 20 and 21.
    SmallTree() {
        grade->Set(CSelectCellInfo::kGrade, 3, "Grade 3", 0, -1);
        for (int c = 0; c < 2; ++c) {
            CSelectCellInfo* klass = CSelectCellInfo::create();
            klass->Set(CSelectCellInfo::kZone, 301 + c, "Class", 0, 1000 * c);
            grade->AddChild(klass);
            for (int m = 0; m < 2; ++m) {
                CSelectCellInfo* member = CSelectCellInfo::create();
                member->Set(CSelectCellInfo::kUser, 10 * (c + 1) + m, "Pupil", 0, 1000 * c + m + 1);
                klass->AddChild(member);
            }
        }
    }
    CSelectCellInfo* klass(int c) const { return grade->Children()[c]; }
    CSelectCellInfo* member(int c, int m) const { return klass(c)->Children()[m]; }
    // Set before the constructor's body runs, although it is declared last. By the cocos2d-x
    // convention create() returns an autoreleased object and nothing here retains it, so a tree
    // must not be kept across frames.
    CSelectCellInfo* grade = CSelectCellInfo::create();
};

TEST(ZoneSelectionTree, CheckingSpreadsDownTheSubtreeAndOneStepUp) {
    // This test has no fixture that starts the engine; the first call creates the director before
    // any node is made.
    cocos2d::CCDirector::sharedDirector();
    {
        SmallTree tree;
        tree.klass(1)->SetChecked(true, false);
        tree.member(0, 0)->SetChecked(true, false);
        // Now both classes are checked, 302 directly and 301 through its last member, and still
        // the grade is not: a change at a member climbs to its class and stops there.
        tree.member(0, 1)->SetChecked(true, false);
        EXPECT_TRUE(tree.klass(0)->IsChecked()) << "its last member checks the class";
        EXPECT_FALSE(tree.grade->IsChecked()) << "but not the grade above it";
        // Unchecking climbs one step as well: class 302 loses its mark while its other member
        // keeps it.
        tree.member(1, 0)->SetChecked(false, false);
        EXPECT_FALSE(tree.klass(1)->IsChecked());
        EXPECT_TRUE(tree.member(1, 1)->IsChecked());
    }
    SmallTree tree;
    tree.grade->SetChecked(true, false);
    EXPECT_TRUE(tree.member(1, 1)->IsChecked()) << "the whole subtree follows";
    tree.member(0, 0)->SetChecked(false, false);
    EXPECT_TRUE(tree.grade->IsChecked()) << "the grade keeps its state";

    // A zones value of -1 means that the checked nodes cannot be given as whole zones. With member
    // 10 and class 302 checked, CollectZones gives -1, but the members of 302 are loaded, so
    // CollectUsers gives 10, 20 and 21.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> members;  // (class, member) checked
        std::vector<int> classes;                  // classes checked
        int zones;
        std::vector<int> zoneIds;
        int users;
        std::vector<int> userIds;
    } cases[] = {
        {"a whole class", {}, {1}, 1, {302}, 2, {20, 21}},
        {"one member", {{0, 1}}, {}, -1, {}, 1, {11}},
        {"a member and a whole class of loaded members", {{0, 0}}, {1}, -1, {}, 3, {10, 20, 21}},
        {"nothing", {}, {}, 0, {}, 0, {}},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so that no mark is carried over from the case before.
        SmallTree fresh;
        for (int k : c.classes)
            fresh.klass(k)->SetChecked(true, false);
        for (auto [k, m] : c.members)
            fresh.member(k, m)->SetChecked(true, false);
        std::vector<int> zones, users;
        EXPECT_EQ(fresh.grade->CollectZones(&zones), c.zones) << c.what;
        // After -1 the content of the list is left unchecked; a caller should go by the return
        // value first.
        if (c.zones >= 0) {
            EXPECT_EQ(zones, c.zoneIds) << c.what;
        }
        EXPECT_EQ(fresh.grade->CollectUsers(&users), c.users) << c.what;
        if (c.users >= 0) {
            EXPECT_EQ(users, c.userIds) << c.what;
        }
    }
    std::vector<int> ids = {4, 7};
    // The 4 is already there and changes nothing, while 9 goes to the end; the order of the list
    // is kept.
    AppendUniqueId(&ids, 4);
    AppendUniqueId(&ids, 9);
    EXPECT_EQ(ids, (std::vector<int>{4, 7, 9}));
}

TEST_F(SelectZone, TheOwnZonesOpenToTheirMembersAndOkGivesZonesOrMembers) {
    CSelectZone* screen = open(CSelectZone::kOwnZones);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"4:301", "4:302", "4:501"})) << "not the personal zone";
    EXPECT_EQ(top(screen, 0)->row->GetItem(0)->text, "Primary 3, Class 1");

    // Members are read when a class is first opened, and the rows appear after the answer, not
    // with the expansion.
    expand(top(screen, 0));
    ASSERT_EQ(user.reads.size(), 1u);
    EXPECT_EQ(user.reads[0].zoneId, 301);
    user.AnswerMembers(true, {2001, 1001, 2002});
    harness.step();
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"4:301", "5:2001", "5:2002", "4:302", "4:501"}))
        << "the members below their class, the user left out";

    // The user 1001 made no node, so the second child is 2002, although it is the third id in the
    // answer.
    top(screen, 0)->Children()[1]->SetChecked(true, false);
    top(screen, 1)->SetChecked(true, false);
    screen->OnOk();
    harness.step();
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@selectzone_bothzoneandstudent"})
        << "a member and a class whose members were never read cannot be sent together";
    ASSERT_NE(harness.director().getRunningScene(), scene) << "the screen stays";

    // Without class 302 the choice consists of one member, which can be given as users.
    top(screen, 1)->SetChecked(false, false);
    screen->OnOk();
    harness.step();
    EXPECT_EQ(chosen, std::vector<int>{2002});
    EXPECT_EQ(range, CSelectZone::kUsersRange);
    EXPECT_EQ(harness.director().getRunningScene(), scene);

    chosen.clear();
    // Cleared because the first screen left the users' range here; otherwise the check for 0 below
    // could not show that whole classes leave the range alone.
    range = 0;
    screen = open(CSelectZone::kOwnZones);
    ASSERT_NE(screen, nullptr);
    screen->SelectAll(true);
    screen->OnOk();
    harness.step();
    EXPECT_EQ(chosen, (std::vector<int>{301, 302, 501}));
    EXPECT_EQ(range, 0) << "whole classes keep the caller's range";
}

TEST_F(SelectZone, BackLeavesTheListAndAFlagKeepsZonesClosedAndClassesOut) {
    chosen = {42};
    int flags = 1;
    CSelectZone* screen = open(CSelectZone::kOwnZones, &flags);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), std::vector<std::string>{"4:501"}) << "flag 1 leaves the classes out";
    EXPECT_EQ(top(screen, 0)->row->GetExpander(), nullptr);
    screen->SelectAll(true);
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(chosen, std::vector<int>{42});
    // A screen closed while members are read hears nothing of them.
    screen = open(CSelectZone::kOwnZones);
    ASSERT_NE(screen, nullptr);
    expand(top(screen, 0));
    harness.director().popScene();
    // Two frames let the popped screen go away before its pending read is answered. The answer
    // must then reach nothing that belonged to it.
    harness.steps(2);
    ASSERT_EQ(user.reads.size(), 1u);
    user.AnswerMembers(true, {2001});
    harness.step();
    EXPECT_EQ(chosen, std::vector<int>{42});

    // This fixture sets neither a school nor an area. Both modes must refuse before a scene is
    // pushed, so the running scene is still the fixture's.
    EXPECT_EQ(open(CSelectZone::kTeachers), nullptr) << "the school's teachers need its data";
    EXPECT_EQ(open(CSelectZone::kAreas), nullptr) << "nor an area tree without an area";
    EXPECT_EQ(harness.director().getRunningScene(), scene);
}

}  // namespace
