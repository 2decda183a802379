// The area picker over a small area tree: the crumbs, the lists of each level with the entries they leave
// out, and the caller's slot written only by a chosen county.
#include "features/mysetup/area/vqMySetupSelectAreaScene.h"
#include "features/mysetup/vqMySetupScreens.h"

#include "app/public/CAreaInfo.h"
#include "engine/core/CCDirector.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each test opens the picker on a slot of its own and reads the page back as lists of names, with
// "*" for the marked entry. The helpers look the widgets up afresh on every call, because rows and
// crumbs change with each level.
class AreaPicker : public vqtest::MySetupPageFixture {
protected:
    // The codes test the catch-all rule at both levels. City 440199 and county 440193 must be left
    // out, while city 440293 (Shenzhen) and county 440299 (Yuexiu) carry the other level's ending
    // and must stay. Parents are added before their children, which take the parent's pointer. The
    // "Choose" string is what an open crumb shows.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, vqtest::SessionUser::pupil(7, "Ada"),
                                              R"({"RscStrings":{"mysetup_select_btn":"Choose"}})"));
        CAreaInfo* nation = session.addArea(0, 0, "Nation");
        CAreaInfo* guangdong = session.addArea(440000, 1, "Guangdong", nation);
        CAreaInfo* guangzhou = session.addArea(440100, 2, "Guangzhou", guangdong);
        session.addArea(440199, 2, "Other cities", guangdong);
        session.addArea(440293, 2, "Shenzhen", guangdong);
        liwan = session.addArea(440103, 3, "Liwan", guangzhou);
        session.addArea(440193, 3, "Other counties", guangzhou);
        session.addArea(440299, 3, "Yuexiu", guangzhou);
        CAreaInfo* guangxi = session.addArea(450000, 1, "Guangxi", nation);
        CAreaInfo* nanning = session.addArea(450100, 2, "Nanning", guangxi);
        qingxiu = session.addArea(450103, 3, "Qingxiu", nanning);
        session.addArea(460000, 1, "Hainan", nation);
    }
    // The picker over the slot, pushed; null when it did not open.
    vqMySetupSelectAreaScene* open(CAreaInfo** slot) {
        // The slot goes in by address, so the picker can write its answer there. A null scene
        // means that the picker refused to open, and then nothing is pushed.
        cocos2d::CCScene* scene = vqMySetupScreens().CreateSelectAreaScene(slot);
        if (!scene)
            return nullptr;
        // The scene is a plain holder; the picker itself is reached through its user object.
        auto* picker = static_cast<vqMySetupSelectAreaScene*>(scene->getUserObject());
        push(scene);
        return picker;
    }
    // Null once the picker has closed, which the loops below test for, so they then yield no rows
    // instead of crashing.
    CListView* list() {
        auto* control = dynamic_cast<CLCListView*>(named("ListView_22"));
        return control ? control->listView : nullptr;
    }
    // The rows' names, the chosen one marked with "*".
    std::vector<std::string> rows() {
        std::vector<std::string> names;
        for (int i = 0; list() && i < list()->GetCellCount(); ++i) {
            cocos2d::CCNode* row = list()->GetNodeAt(i);
            cocos2d::CCNode* mark = named("Image_23", row);
            names.push_back(textOf("Label_54", row) + (mark && mark->isVisible() ? "*" : ""));
        }
        return names;
    }
    cocos2d::CCNode* row(const std::string& name) {
        for (int i = 0; list() && i < list()->GetCellCount(); ++i)
            if (textOf("Label_54", list()->GetNodeAt(i)) == name)
                return list()->GetNodeAt(i);
        return nullptr;
    }
    // The crumbs from left to right, the current ones marked with "*".
    std::vector<cocos2d::CCNode*> crumbNodes() {
        // Hidden children are skipped, since a crumb no longer in use may stay in the panel. The
        // rest are sorted by x, because the order of the children need not be the order on screen.
        std::vector<cocos2d::CCNode*> nodes;
        cocos2d::CCNode* panel = named("Panel_crumbs");
        for (int i = 0; panel && i < static_cast<int>(panel->getChildrenCount()); ++i) {
            auto* child = static_cast<cocos2d::CCNode*>(panel->getChildren()->objectAtIndex(i));
            if (child->isVisible())
                nodes.push_back(child);
        }
        std::sort(nodes.begin(), nodes.end(),
                  [](cocos2d::CCNode* a, cocos2d::CCNode* b) { return a->getPositionX() < b->getPositionX(); });
        return nodes;
    }
    std::vector<std::string> crumbs() {
        std::vector<std::string> texts;
        for (cocos2d::CCNode* crumb : crumbNodes())
            texts.push_back(textOf("Label_6", crumb) + (named("Panel_11", crumb)->isVisible() ? "*" : ""));
        return texts;
    }
    // The clock moves on a second before the tap, so taps in a row never fall at the same moment.
    // If the row is missing, the ASSERT ends this helper alone and the test goes on to fail at its
    // next expectation.
    void tapRow(const std::string& name) {
        cocos2d::CCNode* node = row(name);
        ASSERT_NE(node, nullptr) << name;
        clock.advance(1000);
        tap(node);
    }
    // The index counts visible crumbs from the left, starting at 0 for the province.
    void tapCrumb(size_t index) {
        std::vector<cocos2d::CCNode*> nodes = crumbNodes();
        ASSERT_LT(index, nodes.size());
        clock.advance(1000);
        tap(nodes[index]);
    }

    // Kept so that tests can compare the slot with the very area object and not just with its
    // name.
    CAreaInfo* liwan = nullptr;
    CAreaInfo* qingxiu = nullptr;
};

// With no area to start from there is a single crumb, which is current and shows the prompt.
// Opening must not write to the slot.
TEST_F(AreaPicker, AnEmptySlotStartsAtTheProvincesWithNothingChosen) {
    CAreaInfo* slot = nullptr;
    ASSERT_NE(open(&slot), nullptr);
    EXPECT_EQ(crumbs(), std::vector<std::string>{"Choose*"});
    EXPECT_EQ(rows(), (std::vector<std::string>{"Guangdong", "Guangxi", "Hainan"}));
    EXPECT_EQ(slot, nullptr);
}

// The whole path is filled in from the county's parents, yet the page starts at the first level.
// That is why the province crumb is the marked one although a county is already chosen.
TEST_F(AreaPicker, ACountyStartsWithItsPathAndItsProvinceChosen) {
    CAreaInfo* slot = liwan;
    ASSERT_NE(open(&slot), nullptr);
    EXPECT_EQ(crumbs(), (std::vector<std::string>{"Guangdong*", "Guangzhou", "Liwan"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Guangdong*", "Guangxi", "Hainan"}));
    cocos2d::CCNode* first = crumbNodes()[0];
    cocos2d::CCNode* second = crumbNodes()[1];
    // The second crumb must begin exactly where the first ends, with neither gap nor overlap.
    EXPECT_EQ(first->getPositionX() + first->getContentSize().width, second->getPositionX()) << "side by side";
}

// Walking down lists each level without its catch-all entries; the crumbs go back up, another province starts
// its cities afresh, and the county chosen is the caller's answer.
TEST_F(AreaPicker, WalkingDownToACountyWritesTheSlot) {
    CAreaInfo* slot = nullptr;
    vqMySetupSelectAreaScene* picker = open(&slot);
    ASSERT_NE(picker, nullptr);
    // Remembered so that the end of the test can tell whether another scene has taken the picker's
    // place.
    cocos2d::CCScene* shown = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    tapRow("Guangdong");
    EXPECT_EQ(2, picker->Level());
    EXPECT_EQ(crumbs(), (std::vector<std::string>{"Guangdong", "Choose*"})) << "the level shown is current";
    EXPECT_EQ(rows(), (std::vector<std::string>{"Guangzhou", "Shenzhen"})) << "a city ending in 99 is left out";
    tapRow("Guangzhou");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Liwan", "Yuexiu"})) << "a county ending in 93 is left out";
    EXPECT_EQ(crumbs(), (std::vector<std::string>{"Guangdong", "Guangzhou", "Choose*"}));
    // Crumb 2 belongs to level 3, which is on show, so the level must stay 3.
    tapCrumb(2);
    EXPECT_EQ(3, picker->Level()) << "the crumb of the level shown does nothing";
    // Going back up only changes the level shown. The crumbs for Guangzhou and the open county
    // remain until another province is picked, and Guangdong is marked as the choice in the list.
    tapCrumb(0);
    EXPECT_EQ(1, picker->Level());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Guangdong*", "Guangxi", "Hainan"}));
    EXPECT_EQ(crumbs(), (std::vector<std::string>{"Guangdong*", "Guangzhou", "Choose"}));
    tapRow("Guangxi");
    EXPECT_EQ(crumbs(), (std::vector<std::string>{"Guangxi", "Choose*"})) << "the county crumb goes";
    EXPECT_EQ(rows(), std::vector<std::string>{"Nanning"});
    tapRow("Nanning");
    // Province and city are chosen by now, but the slot must still be null: the county tap alone
    // writes it.
    EXPECT_EQ(slot, nullptr);
    tapRow("Qingxiu");
    // The change of scene takes effect with a frame, so one is run before the running scene is
    // compared.
    harness.step();
    EXPECT_EQ(slot, qingxiu);
    EXPECT_NE(shown, cocos2d::CCDirector::sharedDirector()->getRunningScene()) << "the picker closed";
}

TEST_F(AreaPicker, BackingOutLeavesTheSlotAndNoAreaListOpensNothing) {
    CAreaInfo* slot = liwan;
    ASSERT_NE(open(&slot), nullptr);
    // Picking another province changes the path inside the picker. Leaving with Button_22 must
    // drop that change, so the slot still holds Liwan.
    tapRow("Guangxi");
    tapLater("Button_22");
    harness.step();
    EXPECT_EQ(slot, liwan);

    // Without a loaded area list no scene is created: open returns null and a message box tells
    // the user. The earlier boxes are cleared so that just this message is compared.
    session.areaListLoaded = false;
    CAreaInfo* empty = nullptr;
    dialogs.boxes.clear();
    EXPECT_EQ(open(&empty), nullptr);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_get_arealist_fail"});
}

}  // namespace
