/*
 * Plays a teacher's choices in the audience selector and checks the SelectorRange that comes back.
 * Sign-in and the stores' reads come first, because the panel builds its rows from them; open then
 * shows the panel and running finds it in the scene. Tapping "zhan" unfolds a row, "xuan1" checks
 * it, and "quer" confirms, which hands the range to the caller. Rows fill over later frames, so
 * the tests wait for children before they tap them.
 */
#include "features/classtools/vqSelectZoneProvider.h"
#include "features/notices/current/CNoticeSmsEditStep1.h"
#include "features/surveys/NewResearchSelectorOpt.h"
#include "features/surveys/vqSurveyAudienceSelector.h"

#include "app/names/vqDisplayNames.h"
#include "app/policies/vqPolicies.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCTableViewCell.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingUserList.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Opt = NewResearchSelectorOpt;

// A teacher chooses the audience of a survey through the surveys' selector, over the program's own
// providers and the demo platform: her school's grades and classes from its record, and a county's schools
// from the platform's school list for the bureau's teacher.
class DemoAudienceSelector : public vqtest::DemoPlatformSession {
protected:
    DemoAudienceSelector() {
        // Without the variable the resources are looked for under the working directory.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        // Buttons take no second click within 200 ms: the taps' clock moves on with every tap.
        SetUiSteadyMsSource([] { return tapClockMs(); });
    }
    // A function's static can be reached from the clock's lambda, which captures nothing. It is
    // never set back, so the time keeps rising from one test to the next within the process.
    static int64_t& tapClockMs() {
        static int64_t now = 0;
        return now;
    }
    Opt* running() { return find(harness.director().getRunningScene()); }
    // Searches depth first and returns the first selector met. A null node, as when no scene is
    // running, gives null.
    static Opt* find(cocos2d::CCNode* node) {
        if (!node)
            return nullptr;
        if (auto* opt = dynamic_cast<Opt*>(node))
            return opt;
        for (unsigned i = 0; node->getChildren() && i < node->getChildrenCount(); ++i)
            if (Opt* found = find(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i))))
                return found;
        return nullptr;
    }
    // Finds the control whose user data is the given tree node. Only rows for which the table
    // holds a cell can match, so null may also mean that the row is not laid out yet or is out of
    // view.
    static CLCBase* rowOf(Opt* opt, Opt::CCellData* node) {
        const unsigned count = opt->numberOfCellsInTableView(opt->GetTable());
        for (unsigned i = 0; i < count; ++i) {
            cocos2d::extension::CCTableViewCell* cell = opt->GetTable()->cellAtIndex(i);
            if (cell && cell->getChildrenCount() == 1) {
                auto* view = CLCBase::AsControl(cell->getChildren()->objectAtIndex(0));
                if (view && view->getUserData() == node)
                    return view;
            }
        }
        return nullptr;
    }
    // Asks the selector for each row's node and not the table for its cell, so loading rows
    // without a laid-out cell count as well.
    static bool showsLoadingRow(Opt* opt) {
        const unsigned count = opt->numberOfCellsInTableView(opt->GetTable());
        for (unsigned i = 0; i < count; ++i)
            if (dynamic_cast<Opt::CLoadingCell*>(opt->NodeAtRow(i)))
                return true;
        return false;
    }
    // A real tap in the middle of a control of the node's row.
    void tapRow(Opt* opt, Opt::CCellData* node, const char* name) {
        // A row made by a reload shows once the table has laid it out.
        CLCBase* row = nullptr;
        // The condition also stores the row it finds, so the row is known to be set once this
        // assertion has passed.
        ASSERT_TRUE(harness.stepUntil([&] { return (row = rowOf(opt, node)) != nullptr; }));
        CLCBase* control = row->FindByName(name);
        ASSERT_NE(control, nullptr) << name;
        const cocos2d::CCSize& size = control->getContentSize();
        // One second is well beyond the 200 ms limit, however fast the test really runs.
        tapClockMs() += 1000;
        harness.tap(control->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        // The click follows the tap on the next frame, so this step completes it.
        harness.step();
    }
    void click(CLCBase* button) {
        ASSERT_NE(button, nullptr);
        // Fires the event directly without a touch, so neither the button's position nor the tap
        // clock plays a part.
        button->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.step();
    }
    static constexpr int kNoticeApp = 1005;
    // False means either that the selector refused or that no panel stands in the running scene
    // half a second later. Each confirmed range is appended to results, so its size tells how many
    // panels were confirmed.
    bool open(const SelectorRange& current, int mask, int appId = 1026) {
        if (!audience.OpenAudienceSelector(
                current, caller, [this](const SelectorRange& range) { results.push_back(range); }, appId,
                mask, true))
            return false;
        harness.advance(0.5f);
        return running() != nullptr;
    }
    // The caller was made with new and holds one reference, given up here. The clock source is
    // global and has to be reset, or later tests would run on the tap clock.
    ~DemoAudienceSelector() override {
        caller->release();
        SetUiSteadyMsSource(nullptr);
    }

    vqtest::RecordingUserList database;
    // Declared after the object it registers, so the registration ends before that object is
    // destroyed.
    vqtest::ScopedService<vqUserDatabaseServices> databaseRegistered{database};
    vqtest::LoginSessionStores stores;
    vqSelectZoneProvider classTools;
    vqtest::ScopedService<vqClassToolServices> classToolsRegistered{classTools};
    vqSurveyAudienceSelector audience;
    cocos2d::CCObject* caller = new cocos2d::CCObject();
    std::vector<SelectorRange> results;
};

TEST_F(DemoAudienceSelector, ATeacherChoosesAClassOfHerSchoolAndGetsItBackAsAClass) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    // The school's row is built from this record, so the panel is not opened before it is there.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->GetSchoolRecord() != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_TRUE(open({}, Opt::RangeSchool));
    Opt* opt = running();
    ASSERT_EQ(opt->Roots().size(), 1u) << "the school root alone";
    Opt::CCellData* root = opt->Roots()[0].get();
    tapRow(opt, root, "zhan");
    auto* school = dynamic_cast<Opt::CSchoolCell*>(root->Children()[0].get());
    ASSERT_NE(school, nullptr);
    EXPECT_EQ(school->Key(), 501);
    tapRow(opt, school, "zhan");
    // Every row waiting for the school's record (the school's grades and the lower schools of "my school")
    // has taken it: a reload of the list between a tap and its click on the next frame would drop the tap.
    ASSERT_TRUE(harness.stepUntil([&] {
        harness.advance(0.1f);
        return !school->Children().empty() && dynamic_cast<Opt::CGradeCell*>(school->Children()[0].get()) &&
               !showsLoadingRow(opt);
    })) << "the grades once the school's record is read";
    std::vector<int> grades;
    // Keys are gathered in the order of the rows, so the comparison checks the order too: grades 3
    // and 7 first, then -1.
    for (const auto& child : school->Children())
        grades.push_back(child->Key());
    EXPECT_EQ(grades, (std::vector<int>{3, 7, -1})) << "the school's units under \"other\"";
    Opt::CCellData* grade = school->Children()[0].get();
    tapRow(opt, grade, "zhan");
    ASSERT_FALSE(grade->Children().empty());
    Opt::CCellData* klass = grade->Children()[0].get();
    EXPECT_EQ(klass->Key(), 601);
    tapRow(opt, klass, "xuan1");
    // While choosing, the class stands in zoneList like a zone. Confirming splits it off: 601 ends
    // in lists[3] and lists[2] stays empty.
    EXPECT_EQ(opt->zoneList, std::vector<int>{601});
    click(opt->FindByName("quer"));
    harness.advance(0.5f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].lists[3], std::vector<int>{601}) << "a class, with classes split off";
    EXPECT_TRUE(results[0].lists[2].empty());
    EXPECT_EQ(running(), nullptr) << "the panel went";

    // The way back: 601 goes in through lists[3] and has to show up in zoneList again. Confirming
    // without touching a row must then return the same range.
    ASSERT_TRUE(open(results[0], Opt::RangeSchool));
    // This is a new panel; the first one has left the scene, so its pointers must not be used any
    // more.
    opt = running();
    EXPECT_EQ(opt->zoneList, std::vector<int>{601}) << "the class read back";
    click(opt->FindByName("quer"));
    harness.advance(0.5f);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].lists[3], std::vector<int>{601}) << "kept, though its school was never opened";
}

// The notice composer's road: app 1005, the categories from the user's powers.
TEST_F(DemoAudienceSelector, ABureauTeacherOpensACountyAndItsOnlySchoolChoosesTheCounty) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    stores->LoadAppPrivileges();
    // The power for app 1005 has to be there before the panel opens, since the mask of 0 passed
    // below leaves the categories to the user's powers.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->HoldsAppPower(kNoticeApp); }));
    installTextTables(
        R"json({"RscStrings":{"common_zhishu":"(direct)","labeltxt_common_national":"Nation"}})json");
    stores->RequestMetaPolicy();
    stores->RequestUserPolicy();
    // The area list depends on this version, so both policies are requested and the version
    // awaited before loading it.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Policies().GetAreaVersion() == 1; }));
    // The national area list arrives once its version is known, as the notices app loads it.
    ASSERT_TRUE(
        harness.stepUntil([&] { return stores->LoadAreaList(true) && stores->GetArea(440100) != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    ASSERT_TRUE(open({}, 0, kNoticeApp));
    Opt* opt = running();
    ASSERT_FALSE(opt->Roots().empty());
    Opt::CCellData* areas = opt->Roots()[0].get();
    tapRow(opt, areas, "zhan");
    ASSERT_FALSE(areas->Children().empty()) << "the bureau's area";
    auto* cityRow = dynamic_cast<Opt::CAreaCell*>(areas->Children()[0].get());
    ASSERT_NE(cityRow, nullptr);
    // Calls the handler itself, so the city's row need not be laid out first as it would for a
    // tap.
    opt->OnExpandClicked(cityRow, nullptr);
    Opt::CCellData* county = nullptr;
    // The city's counties may come a frame or more later on a loaded machine.
    ASSERT_TRUE(harness.stepUntil([&] {
        // Keeps the first county found; the check on county stops later ones from replacing it.
        for (const auto& child : cityRow->Children())
            if (auto* area = dynamic_cast<Opt::CAreaCell*>(child.get()); area && area->IsCounty() && !county)
                county = area;
        return county != nullptr;
    }));
    tapRow(opt, county, "zhan");
    ASSERT_TRUE(harness.stepUntil([&] {
        harness.advance(0.1f);
        return !county->Children().empty() && dynamic_cast<Opt::CAreaSchool*>(county->Children()[0].get());
    })) << "the county's schools from the platform";
    ASSERT_EQ(county->Children().size(), 1u) << "the demo county holds one school";
    Opt::CCellData* school = county->Children()[0].get();
    // Read from the tree, so the expected lists below follow whichever county was found.
    const int countyId = dynamic_cast<Opt::CAreaCell*>(county)->AreaId();
    tapRow(opt, school, "xuan1");
    // With one school under it, checking that school covers the whole county. The choice is then
    // held as the county alone: its id in areaList and lists[0], and nothing in lists[1].
    EXPECT_TRUE(county->IsChecked()) << "its only school checks the county";
    EXPECT_EQ(opt->areaList, std::vector<int>{countyId});
    click(opt->FindByName("quer"));
    harness.advance(0.5f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].lists[0], std::vector<int>{countyId}) << "the county as an area";
    EXPECT_TRUE(results[0].lists[1].empty()) << "not its school besides";
    std::string text;
    EXPECT_FALSE(Opt::DescribeSelection(&text, results[0], ",", true)->empty()) << "the county's name";
}

// The SMS notice's first step picks its receivers through the registered selector with the categories
// of the teacher's powers: her space comes back as a zone, named, and asks for the kinds of members.
TEST_F(DemoAudienceSelector, TheSmsNoticePicksItsReceiversThroughTheSelector) {
    // The SMS step reaches the selector through this service and not through open, so the range is
    // read from the step and results stays empty.
    vqtest::ScopedService<vqSurveyServices> surveysRegistered{audience};
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(880001) != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCScene* scene = CNoticeSmsEditStep1::scene();
    ASSERT_NE(scene, nullptr);
    harness.director().pushScene(scene);
    harness.step();
    auto* step = dynamic_cast<CNoticeSmsEditStep1*>(static_cast<cocos2d::CCObject*>(scene->getUserObject()));
    ASSERT_NE(step, nullptr);
    click(step->GetChooseButton());
    harness.advance(0.5f);
    Opt* opt = running();
    ASSERT_NE(opt, nullptr) << "the selector slid in over the step";
    EXPECT_TRUE(opt->splitClasses);
    ASSERT_FALSE(opt->Roots().empty());
    Opt::CCellData* groups = opt->Roots().back().get();
    Opt::CCellData* space = nullptr;
    // Found by its key, so the test does not depend on the order of the groups.
    for (const auto& child : groups->Children())
        if (child->Key() == 880001)
            space = child.get();
    ASSERT_NE(space, nullptr) << "her space among the groups";
    // The space is already in the tree, but its row appears only once the groups are unfolded, so
    // this tap has to come before the one on the space.
    tapRow(opt, groups, "zhan");
    tapRow(opt, space, "xuan1");
    click(opt->FindByName("quer"));
    harness.advance(0.5f);
    // A zone comes back in lists[2], unlike the class in the first test, which went to lists[3].
    EXPECT_EQ(step->GetRange().lists[2], std::vector<int>{880001});
    EXPECT_TRUE(step->AreRolesShown()) << "a zone needs kinds of members";
    EXPECT_EQ(step->GetReceiverLabel()->GetDisplayText(), "Maths teachers of Tianhe") << "named as a zone";
}

}  // namespace
