/*
 * Drives the range selector from outside, by taps and fired control events, and checks both what
 * the open panel holds and what its caller gets back. The fixture keeps the needed services
 * registered while a test runs and finds the screen on top through the running scene's user data.
 * Two tests reach the selector from the new-space screen, and the third calls the provider
 * directly with a receiver of its own. Zone lists are read before a selector opens, and replies
 * from the platform are awaited with stepUntil, because they arrive during later harness steps.
 */
#include "features/classtools/CGroupSelectorOpt.h"
#include "features/classtools/vqSelectZoneProvider.h"
#include "features/login/spaces/vqNewSpace.h"
#include "app/public/vqSpaceCodeDialog.h"
#include "features/login/spaces/vqSuccessSpace.h"

#include "app/names/vqDisplayNames.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Widget.h"
#include "testing/GroupSelectorRows.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingShell.h"
#include "testing/RecordingUserList.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqTextEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Opt = CGroupSelectorOpt;

// A teacher adds members to a new profession space through the class tools' range selector, over the
// program's own providers and the demo platform: a pupil picked from her class, whose members the selector
// reads from the platform, and a whole space whose members join without her.
class DemoRangeSelector : public vqtest::DemoPlatformSession {
protected:
    // Points the resource loader at the res folder of the source tree. Without VQ_SOURCE_DIR the
    // path becomes "./res/", so the program must then be started from the source root.
    DemoRangeSelector() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    template <class Screen>
    Screen* running() {
        // User data is an untyped pointer, so it is first taken as a CCObject. The dynamic_cast
        // then gives null while a screen of another type is on top, which lets the tests ask what
        // is showing as well as fetch it.
        void* shown = harness.director().getRunningScene()->getUserData();
        return shown ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(shown)) : nullptr;
    }
    // A real tap in the middle of a control.
    void tap(cocos2d::CCNode* control) {
        ASSERT_NE(control, nullptr);
        // The middle is worked out in the control's own coordinates and then converted to the
        // world: a control of 100 by 40 is tapped at its local point (50, 20), wherever its
        // parents have placed it. The step afterwards gives the program a frame to react.
        const cocos2d::CCSize& size = control->getContentSize();
        harness.tap(control->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    void tap(cocos2d::ui::Widget* button) {
        ASSERT_NE(button, nullptr);
        const cocos2d::CCSize& size = button->getContentSize();
        harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // Fires the clicked event straight at the control's listeners. Unlike tap it depends on
    // neither the position of the control nor what lies over it.
    void click(CLCBase* button) {
        ASSERT_NE(button, nullptr);
        button->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.step();
    }
    // The new-space screen on its own scene over an empty one.
    vqNewSpace* openNewSpace() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        vqNewSpace* screen = vqNewSpace::create();
        if (!screen)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(screen);
        // running() recognises a screen by this pointer, so without it the scene would count as
        // showing nothing.
        scene->setUserData(screen);
        harness.director().pushScene(scene);
        harness.step();
        return screen;
    }
    // Looks exactly two levels down, at the direct children of the sections. A class nested under
    // a school and a grade is therefore not found, and a row with the right id but another cell
    // type is passed over.
    static Opt::CZoneCell* zoneRow(Opt* panel, int zoneId) {
        for (const auto& section : panel->TopNodes())
            for (const auto& child : section->Children())
                if (auto* zone = dynamic_cast<Opt::CZoneCell*>(child.get()); zone && zone->RowId() == zoneId)
                    return zone;
        return nullptr;
    }
    // Members are destroyed in reverse order, so each provider is declared before the
    // ScopedService that registers it. Swapping such a pair would leave a registration referring
    // to an object that is already gone.
    vqtest::RecordingUserList database;
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistered{database};
    vqtest::LoginSessionStores stores;
    vqSelectZoneProvider classTools;
    vqtest::ScopedService<vqClassToolServices> classToolsRegistered{classTools};
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

TEST_F(DemoRangeSelector, ATeacherAddsAPupilOfHerClassAndAWholeSpaceToANewSpace) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    stores->ReadFriendList();
    // Both the class and the space are picked later on, so the test waits until the store knows
    // the two of them before it opens a screen.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(880001) && stores->FindZone(601); }));
    vqNewSpace* screen = openNewSpace();
    ASSERT_NE(screen, nullptr);
    dynamic_cast<CLCEdit*>(screen->FindControl("shuru"))->SetPlainText("Reading circle");

    click(CLCBase::AsControl(screen->FindControl("jiaren")));
    harness.advance(0.5f);
    auto* panel = running<Opt>();
    ASSERT_NE(panel, nullptr) << "the range selector slid in";
    ASSERT_GE(panel->TopNodes().size(), 1u);
    // A node of the tree holds the data, while RowViewOf gives the control that shows it in the
    // list. Taps need the control, and checks on ids and members use the node.
    CLCBase* groups = vqtest::RowViewOf(panel, panel->TopNodes()[0].get());
    ASSERT_NE(groups, nullptr) << "the groups' title row";
    tap(groups->FindByName("zhan"));
    Opt::CZoneCell* klass = zoneRow(panel, 601);
    Opt::CZoneCell* space = zoneRow(panel, 880001);
    ASSERT_TRUE(klass && space) << "her class and her space among the groups";
    // The school has an id among the teacher's zones too, but must not turn up as a zone row
    // directly under a section.
    EXPECT_EQ(zoneRow(panel, 501), nullptr) << "not the school";

    // The class opens to its members, which the loading row reads from the platform.
    tap(vqtest::RowViewOf(panel, klass)->FindByName("zhan"));
    // The count rises above zero when the members have been read. The children are looked at after
    // that, since the first child is not yet the row of users while the loading row stands there.
    ASSERT_TRUE(harness.stepUntil([&] { return klass->memberCount > 0; }));
    harness.step();
    // One CUsersCell stands for a row of several users. The position in entries is also the number
    // given to UserChipOf, so entries[1] and chip 1 are the same pupil.
    auto* pupils = dynamic_cast<Opt::CUsersCell*>(klass->Children()[0].get());
    ASSERT_NE(pupils, nullptr);
    EXPECT_NE(pupils->entries[0].userId, 1001) << "she is not listed";
    // Taken from the row so that the test does not depend on which pupil comes second, and kept as
    // a plain number because it is still needed after the panel has closed.
    const int pupil = pupils->entries[1].userId;
    tap(vqtest::UserChipOf(panel, pupils, 1));
    EXPECT_EQ(panel->userList, std::vector<int>{pupil});

    // The whole space by its check mark.
    tap(vqtest::RowViewOf(panel, space)->FindByName("xuan1"));
    EXPECT_EQ(panel->zoneList, std::vector<int>{880001});
    // Zones and users are laid out in separate rows: one zone and one user make two cells,
    // although two users alone would share one.
    ASSERT_EQ(panel->GetChosenList()->listView->GetCellCount(), 2) << "a row of zones and one of users";

    click(panel->FindByName("quer"));
    harness.advance(0.5f);
    // Closing the panel is not enough to finish the choice. The chosen space still has to be
    // turned into its members, so the wait covers both the return to the same screen and the
    // second member.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewSpace>() == screen && screen->GetMembers().size() == 2; }))
        << screen->GetMembers().size();
    // The order is part of the check: users picked singly come first, followed by those the space
    // brings in. Space 880001 adds 1003 here and leaves out the teacher who is signed in.
    EXPECT_EQ(screen->GetMembers(), (std::vector<int>{pupil, 1003})) << "the pupil, then the space without her";

    // The space is made with them, confirmed by the code the platform sent.
    click(CLCBase::AsControl(screen->FindControl("quer")));
    vqSpaceCodeDialog* dialog = screen->GetCodeDialog();
    ASSERT_NE(dialog, nullptr);
    tap(dialog->GetSendButton());
    // The code is entered after the waiting box has gone, that is, once the request to send it has
    // been answered.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    dialog->GetCodeEntry()->SetText("2468");
    tap(dialog->GetConfirmButton());
    // If the success screen does not appear, the text of the last dialog box is printed, which
    // usually tells why the platform or the client refused.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqSuccessSpace>() != nullptr; }))
        << (dialogs.boxes.empty() ? "" : dialogs.boxTexts().back());
    // Three rows are expected although the screen held two members: the pupil, 1003 and the
    // teacher 1001 herself, who joins the space she makes.
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM space_members WHERE space_id = 880002 AND user_id IN (?, 1003, 1001)",
                      {pupil}),
              "3");
}

// Reopened with the members chosen so far, the selector shows them as chips and gives them back, also
// those whose zones it has not read, when the user changes nothing.
TEST_F(DemoRangeSelector, TheMembersChosenSoFarComeBackUnchanged) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    vqNewSpace* screen = openNewSpace();
    ASSERT_NE(screen, nullptr);
    // Hands the screen a finished choice directly, with no zones and two users, in place of a
    // first trip through the selector. The ids are deliberately not in ascending order here, so
    // the comparisons below also notice a selector that sorts them.
    screen->OnGroupsChosen({}, {2003, 1002});
    harness.step();
    click(CLCBase::AsControl(screen->FindControl("jiaren")));
    harness.advance(0.5f);
    auto* panel = running<Opt>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->userList, (std::vector<int>{2003, 1002}));
    // With no zones chosen the row of zones is absent, which leaves the single row holding both
    // users.
    EXPECT_EQ(panel->GetChosenList()->listView->GetCellCount(), 1);
    click(panel->FindByName("quer"));
    harness.advance(0.5f);
    harness.step();
    EXPECT_EQ(running<vqNewSpace>(), screen);
    EXPECT_EQ(screen->GetMembers(), (std::vector<int>{2003, 1002}));
}

// The school section of a teacher's school: its grades and classes come from the school's lists on the
// platform; the whole school goes back as a school, a class of it as a zone.
TEST_F(DemoRangeSelector, TheSchoolListsItsGradesAndClassesAndGivesBackSchoolsAndClasses) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->GetSchoolRecord() != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // Receives the answers the way a screen would, as a CCObject with a member function. It copies
    // each range into a list, so the test can count the answers and use the first one again after
    // its panel has closed.
    struct Caller : public cocos2d::CCObject {
        void OnRange(const GroupSelectorRange& range, void*) { results.push_back(range); }
        std::vector<GroupSelectorRange> results;
    };
    auto* caller = new Caller();
    caller->autorelease();
    // Creation gives one reference, which autorelease will drop when the pool is drained. The
    // extra retain carries the object through the harness steps, and the release at the end of the
    // test balances it.
    caller->retain();
    ASSERT_TRUE(classTools.ShowRangeSelector({}, Opt::RangeSchool, false, caller,
                                             (SEL_vqRangeChosen)(&Caller::OnRange), 1068));
    harness.advance(0.5f);
    auto* panel = running<Opt>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->TopNodes().size(), 1u) << "the school section alone";
    // These raw pointers belong to the panel's tree, so they are good for this opening alone. The
    // second opening further down fetches panel, section and school afresh.
    Opt::CCellData* section = panel->TopNodes()[0].get();
    tap(vqtest::RowViewOf(panel, section)->FindByName("zhan"));
    auto* school = dynamic_cast<Opt::CSchoolCell*>(section->Children()[0].get());
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->RowId(), 501);
    tap(vqtest::RowViewOf(panel, school)->FindByName("zhan"));
    // A child being present is not enough, as a row of another kind can stand there while the
    // lists load. The wait ends when the first child is a real grade.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !school->Children().empty() && dynamic_cast<Opt::CGradeCell*>(school->Children()[0].get());
    })) << "the grades once the school's lists are read";
    harness.step();
    std::vector<int> grades;
    for (const auto& grade : school->Children())
        grades.push_back(grade->RowId());
    // Row ids of grades are the grade numbers, in ascending order, and the group named "other"
    // follows them under -1.
    EXPECT_EQ(grades, (std::vector<int>{3, 7, -1})) << "the school's units under \"other\"";
    Opt::CCellData* third = school->Children()[0].get();
    tap(vqtest::RowViewOf(panel, third)->FindByName("zhan"));
    ASSERT_EQ(third->Children().size(), 1u);
    Opt::CCellData* klass = third->Children()[0].get();
    EXPECT_EQ(klass->RowId(), 601);
    tap(vqtest::RowViewOf(panel, klass)->FindByName("xuan1"));
    EXPECT_EQ(panel->zoneList, std::vector<int>{601});

    click(panel->FindByName("quer"));
    harness.advance(0.5f);
    ASSERT_EQ(caller->results.size(), 1u);
    EXPECT_EQ(caller->results[0].zoneIds, std::vector<int>{601});
    EXPECT_TRUE(caller->results[0].schoolIds.empty());

    // The first answer goes back in as the starting choice, which checks that a returned range can
    // be used unchanged to reopen the selector.
    ASSERT_TRUE(classTools.ShowRangeSelector(caller->results[0], Opt::RangeSchool, false, caller,
                                             (SEL_vqRangeChosen)(&Caller::OnRange), 1068));
    harness.advance(0.5f);
    panel = running<Opt>();
    ASSERT_NE(panel, nullptr);
    // Nothing has been unfolded in the new panel yet, so the class is known here by its id alone,
    // before a row for it exists.
    EXPECT_EQ(panel->zoneList, std::vector<int>{601}) << "the class chosen before";
    section = panel->TopNodes()[0].get();
    tap(vqtest::RowViewOf(panel, section)->FindByName("zhan"));
    school = dynamic_cast<Opt::CSchoolCell*>(section->Children()[0].get());
    tap(vqtest::RowViewOf(panel, school)->FindByName("zhan"));
    ASSERT_TRUE(harness.stepUntil([&] { return school->Children().size() == 3; }));
    harness.step();
    // The first class of the first grade is 601. Its grade has not been opened this time, so the
    // mark must come from matching the loaded rows against the ids already chosen.
    EXPECT_TRUE(school->Children()[0]->Children()[0]->IsSelected()) << "the class matched once it loads";
    tap(vqtest::RowViewOf(panel, school)->FindByName("xuan1"));
    // Choosing the parent replaces the child: 601 leaves the list and 501 takes its place. Inside
    // the panel schools and classes share zoneList, and they are separated into schoolIds and
    // zoneIds in the range that is handed back.
    EXPECT_EQ(panel->zoneList, std::vector<int>{501}) << "the whole school speaks for its class";
    click(panel->FindByName("quer"));
    harness.advance(0.5f);
    ASSERT_EQ(caller->results.size(), 2u);
    EXPECT_EQ(caller->results[1].schoolIds, std::vector<int>{501});
    EXPECT_TRUE(caller->results[1].zoneIds.empty());
    caller->release();
}

}  // namespace
