/*
 * Checks how a teacher picks a province, city, county and school from lists sorted by initials.
 * The areas come from one server reply and are kept in a tree shared by the whole process, which
 * the fixture clears around each test. The region screen opens an area list, takes the chosen area
 * back and refills the levels below it, and the school screen searches by the place and leads on
 * to the class screen. Sorting, headers and the letter index are tested on the list layout itself
 * with items set by hand.
 */
#include "features/login/teacher/CSelectionAreaTree.h"
#include "features/login/teacher/CSelectionLayout.h"
#include "features/login/teacher/CSelectionRegionScene.h"
#include "features/login/teacher/CSelectionScene.h"
#include "features/login/teacher/CSelectionSchoolScene.h"
#include "features/login/teacher/CSelectionClassScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqScreenStateServices.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "tests/features/login/LoginScreenFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using logintest::json;

// Beijing without cities here; Guangdong with two cities, the lower one listed last.
constexpr const char* kAreas =
    R"({"result":0,"data":[)"
    R"({"area_id":440000,"area_name":"Guangdong","area_type":1,"province_id":440000,"city_id":0},)"
    R"({"area_id":440300,"area_name":"Shenzhen","area_type":2,"province_id":440000,"city_id":440300},)"
    R"({"area_id":440305,"area_name":"Nanshan","area_type":3,"province_id":440000,"city_id":440300},)"
    R"({"area_id":440100,"area_name":"Guangzhou","area_type":2,"province_id":440000,"city_id":440100},)"
    R"({"area_id":440106,"area_name":"Tianhe","area_type":3,"province_id":440000,"city_id":440100},)"
    R"({"area_id":440103,"area_name":"Liwan","area_type":3,"province_id":440000,"city_id":440100},)"
    R"({"area_id":110000,"area_name":"Beijing","area_type":1,"province_id":110000,"city_id":0},)"
    R"({"area_id":9,"area_name":"Ignored","area_type":4,"province_id":110000,"city_id":0}]})";

// A sort must be given an ordering: initials that begin another come before it.
TEST(SelectItemOrder, ComparesTheInitialsAsSignedBytesWithTheShorterFirstOnACommonPrefix) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {{"AB", "ABC", true}, {"ABC", "AB", false}, {"AB", "AB", false}, {"#", "A", true},
                 {"3", "A", true},    {"B", "AZ", false},   {"\xE4", "A", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        // Equal initials give false, as a sort requires of its ordering. The first differing byte
        // decides before any length does, so "B" is not less than "AZ". As a signed byte \xE4 is
        // -28, which puts it before 'A' at 65.
        EXPECT_EQ(CSelectionLayout::CompareSelectItems({0, "", c.a}, {0, "", c.b}), c.less);
    }
}

class RegionChoice : public logintest::LoginScreen {
protected:
    // The tree outlives a test, so areas left by an earlier one would keep this test's areainfo
    // reply from being asked for. It is cleared before the application starts and again in
    // TearDown.
    void SetUp() override {
        CSelectionAreaTree::Registration().Clear();
        server.on("POST", "/rest/area/areainfo.ashx", json(kAreas));
        ASSERT_NO_FATAL_FAILURE(launch());
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    void TearDown() override { CSelectionAreaTree::Registration().Clear(); }
    // The plain root scene carries no screen in its user data, so null is returned while it runs.
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    // Null when the screen did not appear in time; the result of stepUntil itself is not looked
    // at.
    template <typename Screen>
    Screen* waitFor() {
        harness.stepUntil([&] { return dynamic_cast<Screen*>(running()) != nullptr; });
        return dynamic_cast<Screen*>(running());
    }
    // A braced invitation passed by a test is a temporary that lives until this call has returned,
    // which covers the opening and the wait for the areas.
    CSelectionRegionScene* open(const CTeacherInviteInfo& invite) {
        CSelectionRegionScene::Open(&invite);
        harness.step();
        auto* screen = waitFor<CSelectionRegionScene>();
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.step();
        return screen;
    }
    // A label that cannot be found reads "(missing)", so it cannot pass for one that is there but
    // empty, which several tests expect.
    std::string shown(CEasyScene* screen, const char* label) {
        auto* text = dynamic_cast<CLCText*>(screen->FindControl(label));
        return text ? text->text : "(missing)";
    }
    void tapControl(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize& size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    // The screens are made of the widget library's controls.
};

TEST_F(RegionChoice, ShowsTheInvitationsPlaceOrTheDefaultProvinceWithItsLowestCityAndCounty) {
    // Beijing has no cities in the reply, so its lower labels are empty. In the last case the
    // invitation names Shenzhen without a county, and that label stays empty although Nanshan
    // exists: the place of an invitation is shown as given and not completed.
    struct Case {
        CTeacherInviteInfo invite;
        const char* province;
        const char* city;
        const char* county;
    } cases[] = {
        {{0, 0, 0, 0, 0, "1"}, "Beijing", "", ""},
        {{0, 440000, 440100, 440106, 0, "1"}, "Guangdong", "Guangzhou", "Tianhe"},
        {{0, 440000, 440300, 0, 0, "1"}, "Guangdong", "Shenzhen", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.province);
        CSelectionRegionScene* screen = open(c.invite);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(shown(screen, "Label_name1"), c.province);
        EXPECT_EQ(shown(screen, "Label_name2"), c.city);
        EXPECT_EQ(shown(screen, "Label_name3"), c.county);
        harness.director().popToRootScene();
        harness.step();
    }
    // The screen was opened three times, but the second and third time found the areas in the
    // shared tree.
    EXPECT_EQ(requestsTo("/rest/area/areainfo.ashx"), 1u) << "the areas are asked for once a run";
}

TEST_F(RegionChoice, AnotherProvinceOrCityStartsItsLowerLevelsAtTheirLowestIds) {
    CSelectionRegionScene* screen = open({0, 0, 0, 0, 0, "1"});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetInviteInfo().province, CSelectionRegionScene::kDefaultProvince);
    struct Step {
        int level;
        int id;
        std::vector<int> place;  // province, city, county after the choice
    } steps[] = {
        {1, 440000, {440000, 440100, 440103}},
        {2, 440300, {440000, 440300, 440305}},
        {3, 440305, {440000, 440300, 440305}},
        {1, 110000, {110000, 0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        screen->OpenAreaList(step.level);
        auto* list = waitFor<CSelectionScene>();
        ASSERT_NE(list, nullptr);
        const std::vector<CSelectItem>& items = list->GetLayout()->Items();
        // Rows and items share their index, so the place of the id among the items also finds the
        // row to hand to SelectItem. The items belong to the list screen and are not used once it
        // has closed.
        const auto found =
            std::find_if(items.begin(), items.end(), [&](const CSelectItem& i) { return i.id == step.id; });
        ASSERT_NE(found, items.end());
        list->GetLayout()->SelectItem(list->GetLayout()->GetRows()[found - items.begin()],
                                      static_cast<int>(found - items.begin()));
        harness.step();
        ASSERT_EQ(running(), screen) << "the list goes once an area is chosen";
        const CTeacherInviteInfo& place = screen->GetInviteInfo();
        EXPECT_EQ(std::vector<int>({place.province, place.city, place.county}), step.place);
    }
}

TEST_F(RegionChoice, WithoutAreasThePlaceRowsDoNothingAndTheLabelsStayEmpty) {
    // Set before the screen opens, since the areas are requested on opening; the tree is empty at
    // this point.
    server.on("POST", "/rest/area/areainfo.ashx", json(R"({"result":5,"msg":"down"})"));
    CSelectionRegionScene* screen = open({0, 0, 0, 0, 0, "1"});
    ASSERT_NE(screen, nullptr);
    for (const char* panel : {"Panel_99", "Panel_100", "Panel_97"}) {
        ASSERT_NO_FATAL_FAILURE(tapControl(screen->FindControl(panel)));
        EXPECT_EQ(running(), screen) << panel;
    }
    EXPECT_EQ(shown(screen, "Label_name1"), "");
    // The default province is not put in when there are no areas, so the invitation keeps its 0.
    EXPECT_EQ(screen->GetInviteInfo().province, 0);
}

TEST_F(RegionChoice, ListsSortByInitialsWithDigitsFirstAndOneHeaderAndIndexLetterPerLetter) {
    CSelectionScene* list = CSelectionScene::create(CSelectionRegionScene::kListLayout, "ScrollView_14");
    ASSERT_NE(list, nullptr);
    harness.director().pushScene(vqSideScene::Wrap(list));
    harness.step();
    CSelectionLayout* layout = list->GetLayout();
    // Beijing B, Bozhou B, Anqing A, "3rd district" digit, Chengdu C, "\xE5\xAE\x89\xE5\xBE\xBD" (Anhui) A, a
    // stray byte.
    layout->Items() = {{1, "Beijing", ""},
                       {2, "Bozhou", ""},
                       {3, "Anqing", ""},
                       {4, "3rd district", ""},
                       {5, "Chengdu", ""},
                       {6, "\xE5\xAE\x89\xE5\xBE\xBD", ""},
                       {7,
                        "\xFF"
                        "bad",
                        ""}};
    layout->Rebuild();
    const std::vector<CSelectItem>& items = layout->Items();
    ASSERT_EQ(items.size(), 7u);
    // '#' has the code 35 and '3' has 51, both below 'A' at 65, so the unreadable name leads, the
    // district follows and the letters come after them.
    EXPECT_EQ(items[0].initials[0], '#') << "a name without an initial comes first";
    EXPECT_EQ(items[1].name, "3rd district");
    std::string letters;
    // The tag of an index entry holds its letter as a character code, so joining the tags spells
    // out the index.
    for (CLCBase* letter : layout->GetIndexLetters())
        letters += static_cast<char>(letter->getTag());
    EXPECT_EQ(letters, "ABC");
    EXPECT_EQ(layout->GetHeaders().size(), 3u);
    EXPECT_EQ(layout->GetRows().size(), 7u);
    // Three headers and seven rows. The first two items, under '#' and '3', have rows but no
    // header.
    EXPECT_EQ(layout->GetList()->GetCellCount(), 10);

    // A touch on a letter scrolls its header to four fifths of the view; below the last letter nothing.
    CLCLayout* bar = layout->GetIndexBar();
    // The height of one letter on the screen, scaled in the same way as the design, so that
    // touches can be aimed in multiples of it.
    const float h = GetScreenStateServices().GetDesignScales().y * CSelectionLayout::kLetterHeight;
    const float barHeight = bar->getContentSize().height;
    const cocos2d::CCPoint before = layout->GetList()->GetContentOffset();
    // The bar has three letters, counted from its top. At 3.5 heights down the touch falls where a
    // fourth would stand; 2.5 heights is the middle of the third, C, whose header is number 2.
    layout->TouchIndexAt(
        bar->convertToWorldSpace(cocos2d::CCPoint(bar->getContentSize().width / 2, barHeight - h * 3.5f)));
    EXPECT_EQ(layout->GetList()->GetContentOffset().y, before.y) << "below the last letter";
    layout->TouchIndexAt(
        bar->convertToWorldSpace(cocos2d::CCPoint(bar->getContentSize().width / 2, barHeight - h * 2.5f)));
    const cocos2d::CCPoint header = layout->GetHeaders()[2]->getPosition();
    // With a view 500 high and a header at 120, the offset is 400 - 120 = 280, which puts the
    // header at 280 + 120 = 400, four fifths of the view.
    EXPECT_FLOAT_EQ(layout->GetList()->GetContentOffset().y,
                    layout->GetList()->GetViewSize().height * 4 / 5 - header.y);
}

TEST_F(RegionChoice, TheSchoolScreenSearchesTheCountyAndGoesOnOnlyWithASchool) {
    server.on(
        "POST", "/rest/zone/getSchZoneRegister.ashx",
        json(
            R"({"result":0,"data":[{"zone_id":502,"zone_name":"East School"},{"zone_id":501,"zone_name":"Axe School"},)"
            R"({"zone_id":503}]})"));
    // The class screen reached at the end asks for grades on opening; an empty list is answer
    // enough here.
    server.on("POST", "/rest/zone/getGradeBySchId.ashx", json(R"({"result":0,"data":[]})"));
    CTeacherInviteInfo invite{0, 440000, 440100, 440106, 0, "1"};
    CSelectionSchoolScene::Open(&invite);
    auto* screen = waitFor<CSelectionSchoolScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    ASSERT_EQ(requestsTo("/rest/zone/getSchZoneRegister.ashx"), 1u);
    // The first search carries the ids of the place, an empty name and a single page large enough
    // for the whole list.
    EXPECT_EQ(server.requests().back().form, (vqtest::NameValues{{"pid", "440000"},
                                                                 {"cid", "440100"},
                                                                 {"aid", "440106"},
                                                                 {"sname", ""},
                                                                 {"pidx", "1"},
                                                                 {"psize", "99999"}}));
    const std::vector<CSelectItem>& shownItems = screen->GetLayout()->Items();
    ASSERT_EQ(shownItems.size(), 3u);
    // The reply order is 502, 501, 503. Sorted, the nameless 503 moves to the front, Axe School
    // follows and East School is last.
    EXPECT_EQ(shownItems[0].name, "") << "a school without a name has no initial and comes first";
    EXPECT_EQ(shownItems[1].name, "Axe School");

    // Going on without a school brings up a box and leaves the screen where it is.
    screen->OnNext();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@msg_reg_teacher_select_school");
    EXPECT_EQ(running(), screen);

    // Enter in the search edit starts the list again with the typed name; another reply adds to it.
    auto* search = dynamic_cast<CLCEdit*>(screen->FindControl("TextField_shuru"));
    ASSERT_NE(search, nullptr);
    search->Focus();
    harness.typeText("Axe\n");
    ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/rest/zone/getSchZoneRegister.ashx") == 2; }));
    EXPECT_EQ(server.requests().back().formValue("sname"), "Axe");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    harness.step();
    // The fake server gives the same three schools whatever the name, so 3 instead of 6 shows that
    // the search emptied the list before the reply was added.
    EXPECT_EQ(screen->GetSchools().size(), 3u);

    // Row 1 is Axe School, id 501, in the sorted order. Choosing it leads straight to the class
    // screen without OnNext, and the grades are then requested for that id.
    screen->GetLayout()->SelectItem(screen->GetLayout()->GetRows()[1], 1);
    auto* classes = waitFor<CSelectionClassScene>();
    ASSERT_NE(classes, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return requestsTo("/rest/zone/getGradeBySchId.ashx") == 1; }));
    EXPECT_EQ(server.requests().back().form, (vqtest::NameValues{{"szid", "501"}}));
}

}  // namespace
