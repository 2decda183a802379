/*
 * Builds CLCUserInfo lines from recorded names and checks the text, position and colour of the
 * labels, the taps they report, and what happens when a name arrives after the build. The array
 * nameLabels has four places, in the order first, zone, second zone, user, with null where no name
 * is shown. Make fixes the type size and margins, so each position can be worked out by hand.
 */
#include "ui/widgets/content/CLCUserInfo.h"

#include "engine/core/CCLabelTTF.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNames.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using cocos2d::CCLabelTTF;
using cocos2d::ccColor3B;

namespace {

class NameTaps : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void* p2, void*) {
        if (id < CLCUserInfo::kEventFirstTapped)
            return false;  // the build's own report
        ids.push_back(id);
        order = static_cast<int>(reinterpret_cast<intptr_t>(p2));
        return true;
    }
    std::vector<int> ids;
    int order = -1;
};

class UserInfoTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        names.names[names.Key(5, true)] = "School";
        names.names[names.Key(6, true)] = "ClassNameVeryLong";
        names.names[names.Key(12, false)] = "Ann";
    }
    // Type of 20 units (ASCII 10 wide) with 10-unit gaps in a 220-wide layout: 200 of content.
    CLCUserInfo* Make(int zone, int secondZone, int user, bool clickable) {
        CLCUserInfo* info = CLCUserInfo::create();
        scene->addChild(info);
        info->fontSize = 20;
        info->lrBorderGap = 10;
        info->InitUserInfo(1, zone, secondZone, user, clickable, 220);
        info->event.SetHandler(&taps, event_selector(NameTaps::OnEvent), nullptr);
        return info;
    }
    // Joins the text and the x position in whole units, as in "Ann@70", and gives "-" for a null
    // label, so one vector comparison covers all four places.
    static std::string Shown(CCLabelTTF* label) {
        return label ? std::string(label->getString()) + "@" + std::to_string(static_cast<int>(label->getPositionX()))
                     : "-";
    }

    vqtest::FakeScreenApp app;
    vqtest::RecordingNames names;
    NameTaps taps;
};

TEST_F(UserInfoTest, PlacesZoneAndUserNamesCuttingWhatPassesTheRightMargin) {
    // "School" is 60 units wide, and a gap of 10 puts the next name at 70. From there the 17
    // letters of "ClassNameVeryLong" would reach 240; cut to the 12 characters of "ClassName..."
    // they take 120.
    struct Case {
        int zone, secondZone, user;
        bool clickable;
        std::vector<std::string> shown;  // first, zone, second zone, user
        ccColor3B colour;
    } cases[] = {
        {0, 0, 12, true, {"-", "-", "-", "Ann@0"}, {64, 64, 255}},
        {5, 0, 12, false, {"-", "School@0", "-", "Ann@70"}, {166, 166, 166}},
        // The second zone is cut to end at 190; x then reaches 200 and the user is dropped.
        {5, 6, 12, true, {"-", "School@0", "ClassName...@70", "-"}, {64, 64, 255}},
    };
    for (const Case& c : cases) {
        CLCUserInfo* info = Make(c.zone, c.secondZone, c.user, c.clickable);
        ASSERT_TRUE(info->Build());
        std::vector<std::string> shown;
        for (CCLabelTTF* label : info->nameLabels)
            shown.push_back(Shown(label));
        EXPECT_EQ(shown, c.shown);
        for (CCLabelTTF* label : info->nameLabels) {
            if (label) {
                EXPECT_TRUE(label->getColor() == c.colour) << Shown(label);
            }
        }
    }
    // With zone, second zone and user all 0 there is no name to show, and Build says so by
    // returning false.
    EXPECT_FALSE(Make(0, 0, 0, true)->Build());
}

TEST_F(UserInfoTest, TapsReportWhichNameOnlyWhenClickable) {
    CLCUserInfo* info = Make(5, 0, 12, true);
    info->layoutOrder = 3;
    ASSERT_TRUE(info->Build());
    info->OnNameTouch(info->nameLabels[1], kTouchNodeTapped);
    // Only a finished tap counts; if this phase counted too, the user event would be listed twice.
    info->OnNameTouch(info->nameLabels[3], kTouchNodeBegan);
    info->OnNameTouch(info->nameLabels[3], kTouchNodeTapped);
    EXPECT_EQ(taps.ids, (std::vector<int>{CLCUserInfo::kEventZoneTapped, CLCUserInfo::kEventUserTapped}));
    EXPECT_EQ(taps.order, 3);

    taps.ids.clear();
    CLCUserInfo* plain = Make(5, 0, 12, false);
    ASSERT_TRUE(plain->Build());
    plain->OnNameTouch(plain->nameLabels[1], kTouchNodeTapped);
    EXPECT_TRUE(taps.ids.empty());
}

TEST_F(UserInfoTest, ANameArrivingLaterRebuildsTheLineAndAFailedFetchKeepsIt) {
    names.names[names.Key(13, false)] = "?";
    names.stale[names.Key(13, false)] = true;
    CLCUserInfo* info = Make(5, 0, 13, true);
    ASSERT_TRUE(info->Build());
    EXPECT_EQ(Shown(info->nameLabels[3]), "?@70");
    ASSERT_EQ(names.fetches.size(), 1u);
    // The answer takes the request off the list and no new one follows. A rebuild after the
    // failure would ask again at once, because the name is still stale.
    names.AnswerFetch(false);
    EXPECT_EQ(Shown(info->nameLabels[3]), "?@70");
    EXPECT_TRUE(names.fetches.empty());  // asks again only at a build something else causes

    ASSERT_TRUE(info->Build());
    ASSERT_EQ(names.fetches.size(), 1u);
    // No Build is called after this: the successful answer rebuilds the line itself, so the label
    // is read anew from nameLabels.
    names.AnswerFetch(true, "Bea");
    EXPECT_EQ(Shown(info->nameLabels[3]), "Bea@70");
}

}  // namespace
