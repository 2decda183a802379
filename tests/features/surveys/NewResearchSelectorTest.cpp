/*
 * Runs the audience selector as a caller meets it: a panel opens over the running scene with a
 * given range, rows of its tree are expanded and checked, and confirming hands a new range back. A
 * fake session supplies areas, zones and powers, and a scripted server the lists that load when a
 * row opens. Tests address rows by short names made from the node's type and key, and look them up
 * again after a step that may rebuild the table. A range has five lists, in order: areas, schools,
 * zones, classes and bureau codes; without split classes the fourth holds users.
 */
#include "features/surveys/NewResearchSelectorOpt.h"
#include "features/surveys/NewResearchSelectorTemplates.h"
#include "features/surveys/NewResearchSelectorView.h"
#include "features/surveys/vqSurveyAudienceSelector.h"

#include "SurveyFixture.h"
#include "app/AppDelegateBase.h"
#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCTableViewCell.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqNameServices.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqClassToolServices.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Opt = NewResearchSelectorOpt;
constexpr const char* kSchools = "/rest/classes/schlist.ashx";
constexpr const char* kClasses = "/rest/classes/classlist.ashx";
constexpr int kCityId = 4401;
constexpr int kTianhe = 440106;
constexpr int kYuexiu = 440104;

constexpr const char* kTexts = R"({"RscStrings":{"research_select_city":"All cities","research_select_county":"All counties","cmn_grp_sel_mygroup":"Groups"}})";

// The range mask the class tools would compute for the app.
class FixedMask : public vqClassToolServices {
public:
    // The argument is ignored: the answer is whatever the test put into mask. It matters when a
    // panel is opened with mask 0, where the selector takes the computed mask instead.
    int GetRangeMask(int) override { return mask; }
    int mask = 3;
};

// The caller: records every range it hears.
struct Caller : public cocos2d::CCObject {
    // The range is copied, so the results can still be read after the panel that delivered them
    // has gone.
    void OnRange(const SelectorRange* range, int) { results.push_back(*range); }
    std::vector<SelectorRange> results;
};

std::vector<int> Ids(const SelectorRange& range, int list) {
    return std::vector<int>(range.lists[list].begin(), range.lists[list].end());
}

class Selector : public surveytest::SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        // The rows are built from these templates, so without them no test here could say anything
        // about the tree.
        ASSERT_TRUE(NewResearchSelectorTemplates::Get().IsLoaded());
        // One city under a province, with three counties. The last one is administered directly:
        // it has an area row like the others but gets no bureau row.
        city = session.addArea(kCityId, 2, "Guangzhou", session.addArea(44, 1, "Guangdong"));
        session.addArea(kTianhe, 3, "Tianhe", city);
        session.addArea(kYuexiu, 3, "Yuexiu", city);
        session.addArea(440199, 3, "Direct", city, vqtest::FakeSessionData::Administration::Direct);
        caller = new Caller();
    }
    void TearDown() override {
        caller->release();
        SurveyFixture::TearDown();
    }
    // The zone is returned so that a test can set more on it, such as a role, before the panel
    // opens.
    CGroupInfo* addGroup(int id, int form) {
        CGroupInfo* zone = session.addZone(id, form);
        zone->m_strZoneName = "Zone " + std::to_string(id);
        return zone;
    }
    // The selector opened as a caller opens it, a frame later.
    Opt* open(const SelectorRange& current, int mask, bool split = true, int appId = 1026) {
        NewResearchSelectorView* view = NewResearchSelectorView::create();
        if (!view)
            return nullptr;
        cocos2d::CCScene* scene =
            Opt::Open(view, current, caller, audience_selector(Caller::OnRange), appId, mask, split);
        if (!scene)
            return nullptr;
        // The panel slides in; the time is let pass before the selector is searched for and
        // tapped. A null result means that the view, the scene or the selector was missing.
        harness.advance(0.4f);
        return dynamic_cast<Opt*>(view->getChildren() ? FindSelector(view) : nullptr);
    }
    // Searches depth first and takes the first selector found, so the tests need not know how deep
    // it sits in the scene.
    static Opt* FindSelector(cocos2d::CCNode* node) {
        if (auto* opt = dynamic_cast<Opt*>(node))
            return opt;
        for (unsigned i = 0; node->getChildren() && i < node->getChildrenCount(); ++i)
            if (Opt* found = FindSelector(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i))))
                return found;
        return nullptr;
    }
    // The rows as the table lists them: titles T<key>, zones Z, schools S, grades G, classes C, areas A,
    // county schools AS, bureaus E<code>, loading L.
    static std::vector<std::string> rows(Opt* opt) {
        std::vector<std::string> out;
        const unsigned count = opt->numberOfCellsInTableView(opt->GetTable());
        // The table reports one empty row more than it has nodes, and that row has no node to
        // describe. Writing i + 1 < count instead of count - 1 also keeps a count of zero from
        // wrapping round.
        for (unsigned i = 0; i + 1 < count; ++i)
            out.push_back(describe(opt->NodeAtRow(i)));
        return out;
    }
    static std::string describe(Opt::CCellData* node) {
        const std::string key = std::to_string(node->Key());
        // The first cast that fits decides the name, so a type derived from another one tested
        // here has to be asked for before its base. Bureau and area rows show their code or area
        // id, the others their key.
        if (auto* edu = dynamic_cast<Opt::CEduCell*>(node))
            return "E" + std::to_string(edu->Code());
        if (dynamic_cast<Opt::CCellTitle*>(node))
            return "T" + key;
        if (dynamic_cast<Opt::CLoadingCell*>(node))
            return "L";
        if (dynamic_cast<Opt::CZoneCell*>(node))
            return "Z" + key;
        if (dynamic_cast<Opt::CSchoolCell*>(node))
            return "S" + key;
        if (dynamic_cast<Opt::CGradeCell*>(node))
            return "G" + key;
        if (dynamic_cast<Opt::CClassCell*>(node))
            return "C" + key;
        if (auto* area = dynamic_cast<Opt::CAreaCell*>(node))
            return "A" + std::to_string(area->AreaId());
        if (dynamic_cast<Opt::CAreaSchool*>(node))
            return "AS" + key;
        return "?";
    }
    // The row view of a node on screen, or null.
    static CLCBase* rowOf(Opt* opt, Opt::CCellData* node) {
        const unsigned count = opt->numberOfCellsInTableView(opt->GetTable());
        for (unsigned i = 0; i < count; ++i) {
            // The table has cells only for rows on or near the screen and gives null for the
            // others. A row view is recognised by its user data, which points to the tree node it
            // shows.
            cocos2d::extension::CCTableViewCell* cell = opt->GetTable()->cellAtIndex(i);
            if (cell && cell->getChildrenCount() == 1) {
                auto* view = CLCBase::AsControl(cell->getChildren()->objectAtIndex(0));
                if (view && view->getUserData() == node)
                    return view;
            }
        }
        return nullptr;
    }
    // A tap on the row's check box or expand button as the user makes it: the touch goes on through the
    // button after the handler has rebuilt the rows.
    void tapRow(Opt* opt, Opt::CCellData* node, const char* button) {
        CLCBase* row = rowOf(opt, node);
        // An ASSERT ends only this helper. A row that is scrolled away fails here with its short
        // name in the message.
        ASSERT_NE(row, nullptr) << describe(node) << " is not on screen";
        CLCBase* control = row->FindByName(button);
        ASSERT_NE(control, nullptr) << button;
        tap(control);
    }
    // Returns null for a row whose parent is closed, since only the rows the table lists at the
    // moment are searched. The last, empty row is left out here too.
    Opt::CCellData* rowNamed(Opt* opt, const std::string& name) {
        const unsigned count = opt->numberOfCellsInTableView(opt->GetTable());
        for (unsigned i = 0; i + 1 < count; ++i)
            if (describe(opt->NodeAtRow(i)) == name)
                return opt->NodeAtRow(i);
        return nullptr;
    }
    void expand(Opt* opt, const std::string& name) {
        Opt::CCellData* node = rowNamed(opt, name);
        ASSERT_NE(node, nullptr) << name;
        // Titles are opened by a real tap on their button, which needs the row on screen. For the
        // other rows the handler is called directly, so those can be opened wherever they are in
        // the table.
        if (dynamic_cast<Opt::CCellTitle*>(node))
            tapRow(opt, node, "zhan");
        else
            opt->OnExpandClicked(node, nullptr);
        harness.step();
    }
    void check(Opt* opt, const std::string& name) {
        Opt::CCellData* node = rowNamed(opt, name);
        ASSERT_NE(node, nullptr) << name;
        // Goes through a real tap, so the row has to be visible. Tests with more rows than fit
        // call OnCheckClicked themselves.
        tapRow(opt, node, "xuan1");
    }
    // Gives the user power over the city and lets the class tools answer with a mask that includes
    // the area bit; both are needed for the area root to appear.
    void areaPowers() {
        session.powers[1026] = {{kCityId}, {}};
        classTools.mask = 0x23;
    }
    // The area root opened down to its counties.
    Opt* openAreas(const SelectorRange& current = {}) {
        areaPowers();
        // Mask 0 leaves the choice to the class tools, which answer with the value areaPowers()
        // has set.
        Opt* opt = open(current, 0);
        if (!opt)
            return nullptr;
        expand(opt, "T3");
        expand(opt, "A4401");
        return opt;
    }
    void serveSchools(const std::string& zones) {
        server.on("GET", kSchools, vqtest::jsonReply(R"({"result":0,"data":{"zone":[)" + zones + "]}}"));
    }
    // Waits first for the request and then until no row is a loading row. It reads the rows of
    // opt_, so a test has to keep its selector there and not in a local variable. Each look lets a
    // tenth of a second pass.
    bool loaded(const char* path, size_t count) {
        return waitForRequests(path, count) && harness.stepUntil([&] {
                   harness.advance(0.1f);
                   const std::vector<std::string> shown = rows(opt_);
                   return std::find(shown.begin(), shown.end(), "L") == shown.end();
               });
    }

    // Each service object stands before its registration, so that in the reverse order of
    // destruction the registration goes first.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    FixedMask classTools;
    vqtest::ScopedService<vqClassToolServices> classToolsRegistered{classTools};
    CAreaInfo* city = nullptr;
    Caller* caller = nullptr;
    Opt* opt_ = nullptr;
};

TEST_F(Selector, TheMaskDecidesTheCategoriesInTheirOrder) {
    addGroup(601, 201);
    addGroup(701, 301);
    addGroup(702, 101);
    struct Case {
        const char* what;
        int mask;
        bool powers;
        int computed;
        std::vector<std::string> expected;
    } cases[] = {
        {"groups only", 2, false, 0, {"T2"}},
        {"the area root first and the bureaus last", 0, true, 0x23, {"T3", "T2", "T6"}},
        {"area powers win over the school", 0x2A, true, 0, {"T3", "T2", "T6"}},
        {"the area bit without powers offers no area", 0x20, false, 0, {}},
        {"friends never", 1, false, 0, {}},
    };
    // The powers outlast a case and are cleared here. The computed mask counts only where the
    // given mask is 0. 0x2A sets 0x20, 0x08 and 0x02: with powers the area root wins and no school
    // title (T4) appears, and 0x20 alone without powers leaves nothing.
    for (const Case& c : cases) {
        session.powers.clear();
        if (c.powers)
            session.powers[1026] = {{kCityId}, {}};
        classTools.mask = c.computed;
        Opt* opt = open({}, c.mask);
        ASSERT_NE(opt, nullptr) << c.what;
        EXPECT_EQ(rows(opt), c.expected) << c.what;
        EXPECT_EQ(opt->numberOfCellsInTableView(opt->GetTable()), c.expected.size() + 1) << "one empty row";
    }
}

TEST_F(Selector, BureausFollowTheLevelOfTheUsersAreaAndSkipDirectlyAdministeredAreas) {
    Opt* opt = openAreas();
    ASSERT_NE(opt, nullptr);
    // The bureau rows start at the user's own level: a city user gets 2000000 and 3000000 but no
    // row for the province level.
    expand(opt, "T6");
    EXPECT_EQ(rows(opt), (std::vector<std::string>{"T3", "A4401", "A440106", "A440104", "A440199", "T6", "E2000000",
                                                   "E3000000"}))
        << "a city user: the city and county bureaus";
    expand(opt, "E3000000");
    // A bureau code is the level times a million plus the area id. The county level of city 4401
    // is 3004401, and its county 440106 is 3000000 + 440106 = 3440106.
    expand(opt, "E3004401");
    const std::vector<std::string> all = rows(opt);
    // The bureau title is the last root, so its opened rows stand at the end and the last four are
    // enough to compare.
    EXPECT_EQ(std::vector<std::string>(all.end() - 4, all.end()),
              (std::vector<std::string>{"E3000000", "E3004401", "E3440106", "E3440104"}))
        << "the directly administered area has no bureau row";
}

// Open with a range, expand a county, check a school, confirm; reopen with that range.
TEST_F(Selector, ACheckedSchoolOfACountyComesBackAsASchoolAndReopensChecked) {
    serveSchools(R"({"zone_id":7001,"zone_name":"No. 1 Middle"},{"zone_id":7002,"zone_name":"Tianhe Primary"})");
    opt_ = openAreas();
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "A440106");
    ASSERT_TRUE(loaded(kSchools, 1));
    const auto sent = server.requestsTo(kSchools);
    ASSERT_EQ(sent.size(), 1u);
    // The province and city in the query come from the county's parents in the area tree.
    EXPECT_EQ(sent[0].query, "p=1&size=1000&pro=44&city=4401&county=440106");
    check(opt_, "AS7002");
    // While the panel is open, a school of a county stands in the same list as the other zones.
    // Only the result separates them and puts it into list 1.
    EXPECT_EQ(opt_->zoneList, std::vector<int>{7002});
    tap("quer", opt_);
    ASSERT_EQ(caller->results.size(), 1u);
    EXPECT_EQ(Ids(caller->results[0], 1), std::vector<int>{7002});
    // Lets the panel slide out and its scene go before the next one is opened.
    harness.advance(0.5f);

    const SelectorRange chosen = caller->results[0];
    opt_ = openAreas(chosen);
    ASSERT_NE(opt_, nullptr);
    EXPECT_EQ(opt_->zoneList, std::vector<int>{7002}) << "kept before the county is opened";
    expand(opt_, "A440106");
    // The new panel asks for itself and does not take over the list the first one loaded, so this
    // is the second request.
    ASSERT_TRUE(loaded(kSchools, 2));
    EXPECT_TRUE(rowNamed(opt_, "AS7002")->IsChecked());
    EXPECT_FALSE(rowNamed(opt_, "AS7001")->IsChecked());
    // Two calls close the county and open it again. The schools it has are kept, so no third
    // request is sent.
    opt_->OnExpandClicked(rowNamed(opt_, "A440106"), nullptr);
    opt_->OnExpandClicked(rowNamed(opt_, "A440106"), nullptr);
    harness.advance(0.3f);
    EXPECT_EQ(server.requestsTo(kSchools).size(), 2u) << "a county asks once per opening";
}

TEST_F(Selector, AreasZonesAndBureausAreNeverChosenTogether) {
    addGroup(701, 301);
    opt_ = openAreas();
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "T2");
    expand(opt_, "T6");
    // The steps build on each other. Each gives all three lists after its check: a row of another
    // kind empties the list that was filled, while the last step adds a second county to the
    // first.
    struct Step {
        const char* row;
        std::vector<int> areas, zones, codes;
    } steps[] = {
        {"A440104", {kYuexiu}, {}, {}},
        {"Z701", {}, {701}, {}},
        {"E3000000", {}, {}, {3000000}},
        {"A440106", {kTianhe}, {}, {}},
        {"A440104", {kTianhe, kYuexiu}, {}, {}},
    };
    for (const Step& s : steps) {
        check(opt_, s.row);
        EXPECT_EQ(opt_->areaList, s.areas) << s.row;
        EXPECT_EQ(opt_->zoneList, s.zones) << s.row;
        EXPECT_EQ(opt_->codeList, s.codes) << s.row;
    }
    EXPECT_FALSE(rowNamed(opt_, "Z701")->IsChecked());
    EXPECT_FALSE(rowNamed(opt_, "E3000000")->IsChecked());
    // This is the last of the three counties. With all children checked the city takes their
    // place, so the list holds 4401 and none of the counties.
    check(opt_, "A440199");
    EXPECT_EQ(opt_->areaList, std::vector<int>{kCityId}) << "every county checks the city";
    // Removing the city also takes the checks off the counties below it.
    opt_->RemoveSelected(Opt::kAreaChip, kCityId);
    EXPECT_TRUE(opt_->areaList.empty()) << "its chip removes the city";
    EXPECT_FALSE(rowNamed(opt_, "A4401")->IsChecked());
    EXPECT_FALSE(rowNamed(opt_, "A440104")->IsChecked());
    EXPECT_TRUE(opt_->zoneList.empty() && opt_->codeList.empty()) << "the other kinds do not come back";
    check(opt_, "A440104");
    check(opt_, "E3000000");
    EXPECT_TRUE(opt_->areaList.empty()) << "a bureau clears the areas";
    EXPECT_FALSE(rowNamed(opt_, "A440104")->IsChecked());
    EXPECT_EQ(opt_->codeList, std::vector<int>{3000000});
}

// Opening a row keeps it where it is on screen; the rows below it make room for its children.
TEST_F(Selector, AnOpenedRowStaysInPlaceAndTheRowsBelowMakeRoom) {
    // Forty groups make the list longer than the screen, so there are rows below the county to be
    // pushed down.
    for (int id = 701; id <= 740; ++id)
        addGroup(id, 301);
    opt_ = openAreas();
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "T2");
    // Gives the height of the row on screen, or -1 when it is not shown. The row is looked up anew
    // on each call, since opening a node rebuilds the table.
    const auto screenY = [&](const char* name) {
        CLCBase* row = rowOf(opt_, rowNamed(opt_, name));
        return row ? row->convertToWorldSpace(cocos2d::CCPointZero).y : -1.0f;
    };
    const char* below = nullptr;
    // Takes the first of these rows that is on screen, so the test does not rest on how many rows
    // fit.
    for (const char* name : {"Z701", "Z702", "Z703", "Z705", "Z710"})
        if (!below && screenY(name) >= 0)
            below = name;
    ASSERT_NE(below, nullptr) << "a group row on screen";
    const float tappedBefore = screenY("A440106");
    const float belowBefore = screenY(below);
    ASSERT_GE(tappedBefore, 0) << "the county on screen";
    opt_->OnExpandClicked(rowNamed(opt_, "A440106"), nullptr);
    harness.step();
    const float rowHeight = NewResearchSelectorTemplates::Get().rowSize.height;
    EXPECT_FLOAT_EQ(screenY("A440106"), tappedBefore) << "no jump";
    // Heights count from the bottom, so a row that moves down by one place loses one row height.
    // After a single frame the county has just its loading row.
    EXPECT_FLOAT_EQ(screenY(below), belowBefore - rowHeight) << "the loading row came in between";
}

TEST_F(Selector, ChipsShowTheChosenItemsThreeToARowAndRemoveThem) {
    for (int id : {701, 702, 703, 704})
        addGroup(id, 301);
    opt_ = open({}, 2);
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "T2");
    for (const char* row : {"Z701", "Z702", "Z703", "Z704"})
        check(opt_, row);
    CListView* strip = opt_->GetChipStrip()->listView;
    // Four chips at three a row make two cells: the first is full and the second holds only the
    // chip of 704, which is the one removed below.
    ASSERT_EQ(strip->GetCellCount(), 2) << "three chips and one";
    CLCBase* first = CLCBase::AsControl(strip->GetNodeAt(0));
    ASSERT_NE(first->FindByName("xuanz"), nullptr);
    EXPECT_EQ(first->FindByName("xuanz")->getParent()->getChildrenCount(), 3u);
    auto* remove = dynamic_cast<CLCBase*>(CLCBase::AsControl(strip->GetNodeAt(1))->FindByName("x1"));
    ASSERT_NE(remove, nullptr);
    click(remove);
    EXPECT_EQ(opt_->zoneList, (std::vector<int>{701, 702, 703}));
    EXPECT_FALSE(rowNamed(opt_, "Z704")->IsChecked());
    EXPECT_EQ(strip->GetCellCount(), 1);
    // This button empties the whole choice at once: the list, the chips and the checks in the
    // tree.
    tap("chongz", opt_);
    EXPECT_TRUE(opt_->zoneList.empty());
    EXPECT_EQ(strip->GetCellCount(), 0);
    EXPECT_FALSE(rowNamed(opt_, "Z701")->IsChecked());
}

TEST_F(Selector, AChangedZoneBringsTheStripToItsStartAndARemovedChipLeavesItWhereItIs) {
    for (int id = 701; id <= 715; ++id)
        addGroup(id, 301);
    opt_ = open({}, 2);
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "T2");
    // The handler is called directly because most of these rows lie outside the screen, where a
    // tap could not reach them.
    for (int id = 701; id <= 715; ++id)
        opt_->OnCheckClicked(rowNamed(opt_, "Z" + std::to_string(id)), nullptr);
    CListView* strip = opt_->GetChipStrip()->listView;
    ASSERT_EQ(strip->GetCellCount(), 5);
    // The offset of the start is not written down as a number: the strip is sent to its beginning
    // and has to be where it already was.
    const float shown = strip->getContentOffset().y;
    strip->ScrollToBeginning(false);
    EXPECT_FLOAT_EQ(shown, strip->getContentOffset().y) << "no users below the zones: the start";
    strip->ScrollToEnd(false);
    const float end = strip->getContentOffset().y;
    // If start and end had the same offset, the comparison after the removal would prove nothing.
    ASSERT_NE(end, shown) << "the strip scrolls at all";
    // Fourteen chips still need five rows, as fifteen did, so the length of the strip is unchanged
    // and its offset must be too.
    opt_->RemoveSelected(Opt::kZoneChip, 715);
    EXPECT_EQ(strip->GetCellCount(), 5);
    EXPECT_FLOAT_EQ(strip->getContentOffset().y, end) << "a removed chip does not scroll the strip";
}

TEST_F(Selector, TheResultSortsZonesByWhatTheTreeKnowsAndKeepsWhatItNeverSaw) {
    addGroup(701, 301);
    addGroup(801, 302);
    struct Case {
        const char* what;
        bool split;
        SelectorRange given;
        std::vector<int> schools, zones, classes;
    } cases[] = {
        {"unknown ids stay in their lists", true, {}, {9001}, {701, 9002}, {9003}},
        {"without split classes list 3 is not read", false, {}, {9001}, {701, 9002}, {}},
    };
    for (Case& c : cases) {
        // The tree has no row for the ids from 9001 on, while 701 is a group it knows. The unknown
        // ones can be returned only in the list they came in.
        c.given.lists[1] = {9001};
        c.given.lists[2] = {701, 9002};
        c.given.lists[3] = {9003};
        caller->results.clear();
        opt_ = open(c.given, 2, c.split);
        ASSERT_NE(opt_, nullptr);
        expand(opt_, "T2");
        EXPECT_TRUE(rowNamed(opt_, "Z701")->IsChecked()) << c.what;
        check(opt_, "Z801");
        tap("quer", opt_);
        ASSERT_EQ(caller->results.size(), 1u) << c.what;
        const SelectorRange& r = caller->results[0];
        EXPECT_EQ(Ids(r, 1), c.schools) << c.what;
        std::vector<int> zones = c.zones;
        // The newly checked zone comes behind the ids the caller gave, and none of those is lost.
        zones.push_back(801);
        EXPECT_EQ(Ids(r, 2), zones) << c.what << ": another check keeps the caller's ids";
        EXPECT_EQ(Ids(r, 3), c.classes) << c.what;
        harness.advance(0.5f);
    }
}

TEST_F(Selector, ClosingDeliversAtMostOnceAndOnlyOnConfirm) {
    addGroup(701, 301);
    struct Case {
        const char* what;
        std::function<void(Opt*)> close;
        size_t results;
    } cases[] = {
        {"quer twice", [this](Opt* o) { tap("quer", o); tap("quer", o); }, 1},
        {"back key, then a check box", [this](Opt* o) {
             // After the back key the selector still exists until it has slid out. The handler is
             // called during that time to show that it no longer changes the choice.
             harness.backKey();
             harness.step();
             // With mask 2 the only root is the group title, and its only child is zone 701.
             o->OnCheckClicked(o->Roots()[0]->Children()[0].get(), nullptr);
             EXPECT_TRUE(o->zoneList.empty()) << "a closing panel takes no tap";
         }, 0},
        {"a touch beside the panel then quer", [this](Opt* o) {
             harness.tap(cocos2d::CCPoint(5, 960));
             harness.step();
             tap("quer", o);
         }, 0},
    };
    cocos2d::CCScene* below = harness.director().getRunningScene();
    for (const Case& c : cases) {
        caller->results.clear();
        opt_ = open({}, 2);
        ASSERT_NE(opt_, nullptr) << c.what;
        c.close(opt_);
        // The state is read before the time passes, because the selector goes with its scene once
        // the slide has ended.
        EXPECT_TRUE(opt_->IsClosing()) << c.what;
        harness.advance(0.5f);
        EXPECT_EQ(caller->results.size(), c.results) << c.what;
        EXPECT_EQ(harness.director().getRunningScene(), below) << c.what << ": the scene goes after the slide";
    }
}

TEST_F(Selector, ACallerThatWentWhileThePanelWasOpenIsNotCalled) {
    struct Counting : public cocos2d::CCObject {
        void OnRange(const SelectorRange*, int) { ++*calls; }
        int* calls = nullptr;
    };
    int calls = 0;
    auto* gone = new Counting();
    // The counter lives in the test and not in the object, so it can still be read when the object
    // has gone.
    gone->calls = &calls;
    NewResearchSelectorView* view = NewResearchSelectorView::create();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(Opt::Open(view, {}, gone, audience_selector(Counting::OnRange), 1026, 2, true), nullptr);
    harness.advance(0.4f);
    // The test gives up its own reference. If the selector took one, that is now the last, and
    // confirming must not call an object kept alive only that way.
    gone->release();
    Opt* opt = FindSelector(harness.director().getRunningScene());
    ASSERT_NE(opt, nullptr);
    tap("quer", opt);
    harness.advance(0.5f);
    EXPECT_EQ(calls, 0) << "only the selector held it";
}

TEST_F(Selector, TheServiceCallsNoOwnerThatWentWhileThePanelWasOpen) {
    addGroup(701, 301);
    vqSurveyAudienceSelector service;
    struct Case {
        bool ownerStays;
        size_t heard;
    } cases[] = {{true, 1}, {false, 0}};
    for (const Case& c : cases) {
        auto* owner = new cocos2d::CCObject();
        size_t heard = 0;
        ASSERT_TRUE(service.OpenAudienceSelector({}, owner, [&heard](const SelectorRange&) { ++heard; }, 1026, 2, true));
        harness.advance(0.4f);
        // In the second case the owner is released while the panel is open; in the first only
        // after the result was heard. Either way the test's reference is given back exactly once.
        if (!c.ownerStays)
            owner->release();
        Opt* opt = FindSelector(harness.director().getRunningScene());
        ASSERT_NE(opt, nullptr);
        tap("quer", opt);
        harness.advance(0.5f);
        EXPECT_EQ(heard, c.heard) << (c.ownerStays ? "an owner still held" : "an owner that went");
        if (c.ownerStays)
            owner->release();
    }
}

TEST_F(Selector, ListRepliesFromOutsideAreBoundedAndCheckedItemByItem) {
    std::string schools;
    // The ids run from 2 to 1100, then 1, and repeat from 2 on: 1200 items with 1100 different
    // ids. That is more than the list takes, and the items added after the loop have ids or names
    // that do not count.
    for (int id = 1; id <= 1200; ++id)
        schools += (id > 1 ? "," : "") + std::string(R"({"zone_id":)") + std::to_string(id % 1100 + 1) +
                   R"(,"zone_name":"S)" + std::to_string(id) + "\"}";
    schools += R"(,{"zone_id":-4,"zone_name":"neg"},{"zone_id":0,"zone_name":"zero"},{"zone_id":5000,"zone_name":""},)"
               R"({"zone_id":"x"})";
    serveSchools(schools);
    opt_ = openAreas();
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "A440106");
    ASSERT_TRUE(loaded(kSchools, 1));
    const auto* list = opt_->FindSchoolList(kTianhe);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 1000u) << "the first 1000 distinct schools";

    server.on("GET", kClasses, vqtest::jsonReply(
        R"({"result":0,"data":[{"grade":1,"zone_id":11,"zone_name":"1-1"},{"grade":0,"zone_id":12,"zone_name":"x"},)"
        R"({"grade":13,"zone_id":13,"zone_name":"x"},{"grade":-1,"zone_id":14,"zone_name":"odd"},)"
        R"({"grade":1,"zone_id":11,"zone_name":"again"},{"grade":2,"zone_id":15,"zone_name":""},)"
        R"({"grade":2,"zone_id":16,"zone_name":")" + std::string(300000, 'n') + R"("}]})"));
    // False says that the list is not there yet and a request was sent; the same call returns true
    // once the classes have arrived, and sends nothing.
    EXPECT_FALSE(opt_->RequestClassList(7001));
    ASSERT_TRUE(waitForRequests(kClasses, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return opt_->FindClassList(7001) != nullptr; }));
    const auto* classes = opt_->FindClassList(7001);
    std::vector<int> ids;
    for (const auto& item : *classes)
        ids.push_back(item.zoneId);
    // Grades 0 and 13, the second item with id 11 and the empty name are dropped. Grade -1 is
    // accepted, and the very long name of 16 is cut to at most 256 bytes, not refused.
    EXPECT_EQ(ids, (std::vector<int>{11, 14, 16}));
    EXPECT_LE(classes->back().name.size(), 256u);
    EXPECT_TRUE(opt_->RequestClassList(7001));
    harness.advance(0.2f);
    EXPECT_EQ(server.requestsTo(kClasses).size(), 1u) << "a second call sends nothing";
}

TEST_F(Selector, ACountyCheckedBeforeItLoadsShowsItsSchoolsChecked) {
    serveSchools(R"({"zone_id":7001,"zone_name":"No. 1 Middle"},{"zone_id":7002,"zone_name":"Tianhe Primary"})");
    opt_ = openAreas();
    ASSERT_NE(opt_, nullptr);
    // The county is checked while its schools are unknown, so its own id is all that can be
    // stored. The schools take over the check when they load.
    check(opt_, "A440106");
    EXPECT_EQ(opt_->areaList, std::vector<int>{kTianhe});
    expand(opt_, "A440106");
    ASSERT_TRUE(loaded(kSchools, 1));
    EXPECT_TRUE(rowNamed(opt_, "AS7001")->IsChecked());
    EXPECT_TRUE(rowNamed(opt_, "AS7002")->IsChecked());
    // Taking one school off replaces the county by the schools that remain checked, here 7002
    // alone.
    check(opt_, "AS7001");
    EXPECT_TRUE(opt_->areaList.empty()) << "one school fewer is no longer the county";
    EXPECT_EQ(opt_->zoneList, std::vector<int>{7002});
}

TEST_F(Selector, AFailedSchoolListLeavesTheCountyEmptyAndLoaded) {
    server.on("GET", kSchools, vqtest::jsonReply(R"({"result":3,"msg":"no"})"));
    opt_ = openAreas();
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "A440106");
    ASSERT_TRUE(loaded(kSchools, 1));
    // A reply with a result other than 0 still ends the loading: the spinner row goes and no child
    // takes its place.
    EXPECT_TRUE(rowNamed(opt_, "A440106")->Children().empty());
    // The condition holds when at least one of the two has something; it does not matter whether
    // the message came as a box or a toast.
    EXPECT_FALSE(dialogs.boxes.empty() && dialogs.toasts.empty()) << "the reply's message is shown";
}

TEST_F(Selector, DescribeSelectionNamesAreasZonesAndBureaus) {
    struct Case {
        const char* what;
        // The lists stand in the order of SelectorRange. In the last list 3440106 is level 3 and
        // area 440106, 2004401 is level 2 and area 4401, and 999 has no level and is skipped.
        // 1000000 has no text in kTexts, so it adds neither a name nor a separator.
        std::vector<int> lists[5];
        std::string expected;
    } cases[] = {
        {"empty", {}, ""},
        {"areas by name, unknown ones skipped", {{kTianhe, 12345, kYuexiu}}, "Tianhe;Yuexiu"},
        {"bare bureau codes", {{}, {}, {}, {}, {2000000, 3000000}}, "All cities;All counties"},
        {"bureau codes of areas", {{}, {}, {}, {}, {3440106, 2004401, 999}}, "Tianhe;Guangzhou"},
        {"a bare code without its text leaves no separator", {{}, {}, {}, {}, {1000000, 2000000, 1000000}},
         "All cities"},
        {"codes past the county level name no area", {{kTianhe}, {}, {}, {}, {4440106, -3}}, "Tianhe"},
    };
    for (const Case& c : cases) {
        SelectorRange range;
        for (int i = 0; i < 5; ++i)
            range.lists[i] = c.lists[i];
        // The text is filled beforehand to show that it is replaced and not added to, also when
        // nothing is chosen.
        std::string text = "old";
        EXPECT_EQ(*Opt::DescribeSelection(&text, range, ";", true), c.expected) << c.what;
    }
}

TEST_F(Selector, DescribeSelectionFetchesNamesItDoesNotKnowOnTheRightQueue) {
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    names.NameArrived(601, true, "Class 3-1");
    names.NameArrived(2001, false, "Ada");
    names.NameArrived(701, true, "Choir");
    // A stale name is still shown but fetched again, so 701 appears both in the text and among the
    // fetches. 9001 has no name at all: it is fetched and left out of the text.
    names.stale[vqtest::RecordingNames::Key(701, true)] = true;
    SelectorRange range;
    range.lists[1] = {9001};
    range.lists[2] = {601, 701};
    // This list changes its meaning with split. Without it 2001 is a user, whose name "Ada" is
    // known; with it 2001 is a class and is looked up among the zones, where it is missing and has
    // to be fetched.
    range.lists[3] = {2001};
    struct Case {
        bool split;
        std::string expected;
        std::vector<std::pair<int, bool>> fetched;
    } cases[] = {
        {false, "Class 3-1,Choir,Ada", {{9001, true}, {701, true}}},
        {true, "Class 3-1,Choir", {{9001, true}, {701, true}, {2001, true}}},
    };
    for (const Case& c : cases) {
        names.fetches.clear();
        std::string text;
        EXPECT_EQ(*Opt::DescribeSelection(&text, range, ",", c.split), c.expected);
        std::vector<std::pair<int, bool>> fetched;
        for (const auto& fetch : names.fetches)
            fetched.push_back({fetch.id, fetch.isGroup});
        EXPECT_EQ(fetched, c.fetched) << "missing and stale names, classes as zones when split";
    }
}

TEST_F(Selector, AHugeOrOddRangeFromTheCallerIsKeptAsItCame) {
    addGroup(701, 301);
    SelectorRange given;
    given.lists[0] = {-1, 0, kTianhe};
    // Fills the list with -1 down to -10000, ids that no row can have. With 701 checked there are
    // 10001, and the given order stays: -1 first and 701 last.
    for (int i = 0; i < 10000; ++i)
        given.lists[2].push_back(-i - 1);
    given.lists[4] = {999999, 4000001, -3, 999999};
    // Mask 2 offers neither areas nor bureaus, so no row claims the ids in those lists and they
    // have to come back unchanged, duplicates included.
    opt_ = open(given, 2);
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "T2");
    check(opt_, "Z701");
    EXPECT_EQ(opt_->zoneList.size(), 10001u) << "a new zone keeps the caller's unknown ones";
    tap("quer", opt_);
    ASSERT_EQ(caller->results.size(), 1u);
    const SelectorRange& r = caller->results[0];
    EXPECT_EQ(r.lists[2].size(), 10001u);
    EXPECT_EQ(r.lists[2].front(), -1);
    EXPECT_EQ(r.lists[2].back(), 701);
    EXPECT_EQ(Ids(r, 0), (std::vector<int>{-1, 0, kTianhe})) << "areas no row claimed stay as given";
    EXPECT_EQ(Ids(r, 4), (std::vector<int>{999999, 4000001, -3, 999999}));
    std::string text;
    SelectorRange codes;
    // Looked at alone, the codes name nothing: 999999 is below the first level, 4000001 is past
    // the county level and -3 is negative.
    codes.lists[4] = r.lists[4];
    EXPECT_EQ(*Opt::DescribeSelection(&text, codes, ",", true), "") << "codes of no area name nothing";
}

TEST_F(Selector, TheWheelLetsGoOfTheTableWhenTheScenesGoAnotherWay) {
    opt_ = open({}, 2);
    ASSERT_NE(opt_, nullptr);
    // The pointer is kept for the checks after the pop, where it serves only as a key in the map
    // and is not followed.
    cocos2d::extension::CCTableView* table = opt_->GetTable();
    EXPECT_EQ(platform.wheelViews.count(table), 1u);
    EXPECT_EQ(platform.wheelViews[table], 1) << "priority 1";
    // The scene is popped directly, without the panel's own closing, so the table has to be taken
    // off the wheel when the scene itself goes.
    harness.director().popScene();
    harness.advance(0.1f);
    EXPECT_EQ(platform.wheelViews.count(table), 0u) << "a scene popped by another road";
}

}  // namespace

namespace {

// The school service's lists: grades 3 and 4, a structure unit of kind 12.
constexpr const char* kCourseList = R"({"result":0,"data":[{"course":2,"course_name":"Maths"}]})";
// The classes are deliberately out of order by grade and id, while the rows are expected with
// grade 3 before grade 4.
constexpr const char* kClassList = R"({"result":0,"data":[
    {"zone_id":401,"zone_name":"Class 4-1","grade":4},{"zone_id":302,"zone_name":"Class 3-2","grade":3},
    {"zone_id":301,"zone_name":"Class 3-1","grade":3}]})";
constexpr const char* kStructure = R"({"result":0,"data":[{"id":91,"level":1,"type":12}]})";
constexpr const char* kEmpty = R"({"result":0,"data":[]})";
constexpr const char* kLower = R"({"result":0,"data":[{"zone_id":72},{"zone_id":71}]})";

// The user's own school with its record, read from cache files of the test's home or downloaded.
class SelectorSchool : public Selector {
protected:
    void TearDown() override {
        // The session holds a plain pointer to the school, so it is cleared before the school is
        // released.
        session.school = nullptr;
        if (school)
            school->release();
        Selector::TearDown();
    }
    void makeSchool(bool cached) {
        vqSessionStoreHost host;
        // The client is looked up at each call and not stored, and it is null while there is no
        // app or API service.
        host.apiClient = [] {
            AppDelegateBase* running = GetAppDelegateBase();
            return running && running->GetApiSvr() ? running->GetApiSvr()->GetApiSocket() : nullptr;
        };
        host.userId = [] { return 51; };
        // This has to be the same folder the cache files are written to below, or the school would
        // not find them.
        host.userFolder = [this] { return (harness.home().dataRoot() / "share/user/51").string() + "/"; };
        vqJson record;
        ASSERT_TRUE(record.parse(R"({"zone_id":500,"zone_name":"Hill School","mode_form":103,"center":1})"));
        school = new CSchoolInfo(std::make_shared<const vqSessionStoreHost>(host));
        ASSERT_TRUE(school->ParseJson(&record, 3));
        session.school = school;
        // Without the files the school has to download its record, which the last two tests use to
        // delay it or let it fail.
        if (!cached)
            return;
        const std::pair<const char*, const char*> files[] = {
            {"courselist.json", kCourseList}, {"classlist.json", kClassList}, {"schoolzonelist.json", kStructure},
            {"teacherlist.json", kEmpty},     {"childschoolzonelist.json", kEmpty},
            {"lowerlevelschoolzonelist.json", kLower}};
        for (auto [name, body] : files)
            harness.home().writeFile(std::string("quillan/share/user/51/") + name, body);
    }
    CSchoolInfo* school = nullptr;
};

TEST_F(SelectorSchool, TheSchoolsGradesComeFromItsRecordAndItsClassesComeBackAsClasses) {
    // A failed ASSERT in makeSchool ends only makeSchool; the macro carries the failure over and
    // stops the test before it uses a school that is not ready.
    ASSERT_NO_FATAL_FAILURE(makeSchool(true));
    SelectorRange given;
    given.lists[3] = {301};
    opt_ = open(given, Opt::RangeSchool);
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "T4");
    expand(opt_, "S500");
    harness.advance(0.2f);
    EXPECT_EQ(rows(opt_), (std::vector<std::string>{"T4", "S500", "G3", "G4", "G-1", "S72", "S71"}))
        << "the subordinate schools follow the record's own";
    expand(opt_, "G3");
    EXPECT_TRUE(rowNamed(opt_, "C301")->IsChecked()) << "the caller's class";
    EXPECT_FALSE(rowNamed(opt_, "G3")->IsChecked()) << "one of its two classes";
    // Grade 3 has two classes, 301 from the caller and 302 checked here, so the grade becomes
    // checked as well. The result still names both classes in list 3 and puts nothing into the
    // zone list.
    check(opt_, "C302");
    EXPECT_TRUE(rowNamed(opt_, "G3")->IsChecked()) << "all its classes check the grade";
    EXPECT_FALSE(rowNamed(opt_, "S500")->IsChecked());
    tap("quer", opt_);
    ASSERT_EQ(caller->results.size(), 1u);
    EXPECT_EQ(Ids(caller->results[0], 3), (std::vector<int>{301, 302}));
    EXPECT_TRUE(Ids(caller->results[0], 2).empty());
}

TEST_F(SelectorSchool, TheTimetablesMaskOffersTheClassesTheUserTeachesAndTheSchoolBitWins) {
    ASSERT_NO_FATAL_FAILURE(makeSchool(true));
    // Only the two groups given this role appear under the taught classes. 602 is added first, yet
    // the rows come as 601, 602; 603 has no such role and stays out.
    addGroup(602, 201)->m_nEduRole = 0x10;
    addGroup(601, 202)->m_nEduRole = 0x10;
    addGroup(603, 201);
    addGroup(701, 301);
    struct Case {
        int mask;
        std::vector<std::string> expected;
    } cases[] = {
        {0x100, {"T5", "Z601", "Z602"}},
        {0x102, {"T5", "Z601", "Z602", "T2", "Z701"}},
        {0x108, {"T4", "S500"}},
    };
    for (const Case& c : cases) {
        opt_ = open({}, c.mask, false, 1002);
        ASSERT_NE(opt_, nullptr);
        // The roots are opened on the nodes themselves, which does not touch the table; the reload
        // below makes it list the new rows.
        for (const auto& root : opt_->Roots())
            root->ToggleExpanded();
        opt_->ReloadKeepingOffset();
        const std::vector<std::string> shown = rows(opt_);
        // Only the leading rows are compared. The smaller of the two sizes keeps the end inside
        // the list when fewer rows came than expected.
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + std::min(shown.size(), c.expected.size())),
                  c.expected)
            << c.mask;
        tap("quer", opt_);
        harness.advance(0.5f);
    }
}

TEST_F(SelectorSchool, ARecordOnItsWayKeepsItsSpinnerUntilItArrives) {
    ASSERT_NO_FATAL_FAILURE(makeSchool(false));
    // Just this one reply is held and the other lists arrive at once. The record counts as ready
    // only with all of them, so a single missing list keeps both spinners.
    vqtest::CannedReply held = vqtest::jsonReply(kCourseList);
    held.holdUntilReleased = true;
    server.on("GET", "/meta/metacourse.ashx", held);
    server.on("GET", "/rest/classes/classlist.ashx", vqtest::jsonReply(kClassList));
    server.on("GET", "/rest/classes/schstruct.ashx", vqtest::jsonReply(kStructure));
    server.on("GET", "/rest/classes/allteacher.ashx", vqtest::jsonReply(kEmpty));
    server.on("GET", "/rest/classes/campus.ashx", vqtest::jsonReply(kEmpty));
    server.on("GET", "/rest/centerschool/getlistbysc.ashx", vqtest::jsonReply(kEmpty));
    opt_ = open({}, Opt::RangeSchool);
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "T4");
    expand(opt_, "S500");
    ASSERT_TRUE(waitForRequests("/meta/metacourse.ashx", 1));
    harness.advance(1.0f);
    EXPECT_EQ(rows(opt_), (std::vector<std::string>{"T4", "S500", "L", "L"})) << "both wait for the record";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] {
        harness.advance(0.1f);
        const std::vector<std::string> shown = rows(opt_);
        return std::find(shown.begin(), shown.end(), "L") == shown.end();
    }));
    EXPECT_EQ(rows(opt_), (std::vector<std::string>{"T4", "S500", "G3", "G4", "G-1"}));
}

TEST_F(SelectorSchool, ARecordThatCannotBeDownloadedShowsNoGradesAndIsAskedForAgainNextTime) {
    ASSERT_NO_FATAL_FAILURE(makeSchool(false));
    // No reply is set up for any of the school's lists, so the download of the record fails.
    opt_ = open({}, Opt::RangeSchool);
    ASSERT_NE(opt_, nullptr);
    expand(opt_, "T4");
    expand(opt_, "S500");
    ASSERT_TRUE(harness.stepUntil([&] {
        harness.advance(0.1f);
        const std::vector<std::string> shown = rows(opt_);
        return std::find(shown.begin(), shown.end(), "L") == shown.end();
    })) << "the spinner goes once the download failed";
    EXPECT_EQ(rows(opt_), (std::vector<std::string>{"T4", "S500"}));
    // Requests to all paths are counted, since the test does not care which list is asked for
    // first in the second round.
    const size_t asked = server.requests().size();
    EXPECT_GT(asked, 0u);
    tap("quer", opt_);
    harness.advance(0.5f);

    opt_ = open({}, Opt::RangeSchool);
    ASSERT_NE(opt_, nullptr);
    // The failure is not remembered as an empty record: opening the panel and its school title
    // again is enough to send new requests.
    expand(opt_, "T4");
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() > asked; })) << "a new download";
}

}  // namespace
