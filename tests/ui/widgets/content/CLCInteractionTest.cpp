/*
 * Exercises the action row of an interaction bar: which actions appear, their texts and places,
 * and the events and menus their taps lead to. The fixture creates a bar from a set of counters
 * but leaves Build to the test, so that rights and modes can be set first. Tests then call
 * setters, Relayout or the touch handlers directly and compare label texts, positions and recorded
 * event ids. What the recorder answers matters as well, because the bar opens its star menu only
 * if the score tap was handled. Clock, names and text widths are fixed, which makes exact
 * comparison possible.
 */
#include "ui/widgets/content/CLCInteraction.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Button.h"
#include "testing/FakeScreenApp.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingInsertScreen.h"
#include "testing/RecordingNames.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using cocos2d::CCLabelTTF;
using Action = CLCInteraction::Action;

namespace {

constexpr int64_t kTodayStart = vqtest::PinnedLocalTime::kTodayStart;
// 13:05 on the day before the pinned one, which the bar writes as "昨天 下午01:05" after the author's
// name.
constexpr int64_t kYesterdayAfternoon = kTodayStart - 11 * 3600 + 5 * 60;

int64_t Noon() {
    return kTodayStart + 12 * 3600;
}

// Keeps the ids from kEventPanelClosed up and the first pointer of the latest such event. Every
// event, stored or not, gets the value of handles as its answer, so a test can play a screen that
// refuses a tap.
class BarEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void*, void*) {
        if (id >= CLCInteraction::kEventPanelClosed) {
            ids.push_back(id);
            first = p1;
        }
        return handles;
    }
    std::vector<int> ids;
    void* first = nullptr;
    bool handles = true;
};

// A count of -1 leaves its action out of the row, while 0 shows it. scoreCount is the exception:
// it starts at 0 because scoreSum alone decides whether the score appears.
struct Counters {
    int comments = -1, likes = -1, scoreSum = -1, scoreCount = 0, favourites = -1, views = -1, uses = -1;
    bool favourited = false;
    bool raters = true;
};

class InteractionTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"btntxt_common_score":"Score","btntxt_common_none":"None",)"
                      R"("btntxt_common_good":"Like","btntxt_common_favorite":"Fav","btntxt_common_unfavorite":"Unfav",)"
                      R"("btntxt_view":"View","btntxt_use":"Use","btntxt_common_comment":"Comments",)"
                      R"("btntxt_common_delete":"Delete","btntxt_common_setup":"Setup","btntxt_common_award":"Award",)"
                      R"("btntxt_common_share":"Share","campaign_has_recommen":"Recommended",)"
                      R"("campaign_no_recommen":"Recommend","lc_interaction_reading":"Read only",)"
                      R"("btntxt_common_star1":"1","btntxt_common_star2":"2","btntxt_common_star3":"3",)"
                      R"("btntxt_common_star4":"4","btntxt_common_star5":"5","cancel":"Cancel"}})");
        names.names[names.Key(12, false)] = "Ann";
    }
    // Type of 20 units (ASCII 10 wide), a 30-unit gap, 1000 units of content.
    CLCInteraction* Make(const Counters& c, int64_t time = 0, float width = 1000) {
        // The bar is returned unbuilt. Fields that decide which labels exist, such as
        // canDeletePost or recommendMode, must be set before the test calls Build.
        CLCInteraction* bar = CLCInteraction::create();
        scene->addChild(bar);
        bar->lrBorderGap = 0;
        bar->gap = 30;
        bar->fontSize = 20;
        bar->authorId = 12;
        bar->favourited = c.favourited;
        bar->showRaterCount = c.raters;
        // The 64-bit time is passed as two ints, low half first. A time of 0 shows no time at all.
        bar->InitInteraction(static_cast<int>(time & 0xffffffff), static_cast<int>(time >> 32), c.comments, false,
                             c.likes, c.scoreSum, c.scoreCount, c.favourites, c.views, c.uses, true, false, false,
                             false, 0, false, false, width);
        bar->event.SetHandler(&events, event_selector(BarEvents::OnEvent), nullptr);
        return bar;
    }
    // The shown action texts, left to right.
    static std::vector<std::string> Row(CLCInteraction* bar) {
        // GetActionLabel gives null for an action that is not shown, so those drop out here.
        // Sorting by x makes the result the order on screen and not the order of the enum.
        std::vector<CCLabelTTF*> shown;
        for (int i = 0; i < CLCInteraction::kActionCount; ++i) {
            if (CCLabelTTF* label = bar->GetActionLabel(static_cast<Action>(i)))
                shown.push_back(label);
        }
        std::sort(shown.begin(), shown.end(),
                  [](CCLabelTTF* a, CCLabelTTF* b) { return a->getPositionX() < b->getPositionX(); });
        std::vector<std::string> texts;
        for (CCLabelTTF* label : shown)
            texts.push_back(label->getString());
        return texts;
    }
    // For shown actions only: the label is used without a null check.
    static float X(CLCInteraction* bar, Action action) { return bar->GetActionLabel(action)->getPositionX(); }
    // Looks at the scene's direct children and keeps the last match, which is the menu added
    // latest, or null if none is open.
    CButtonSelectView* OpenMenu() {
        CButtonSelectView* menu = nullptr;
        for (unsigned i = 0; i < scene->getChildrenCount(); ++i) {
            if (auto* found = dynamic_cast<CButtonSelectView*>(scene->getChildren()->objectAtIndex(i)))
                menu = found;
        }
        return menu;
    }

    vqtest::PinnedLocalTime pinned{Noon};  // "now" is noon of the pinned day
    vqtest::FakeScreenApp app;
    vqtest::RecordingNames names;
    BarEvents events;
};

TEST_F(InteractionTest, ShowsTheActionsTheCountersAskForWithTheirTexts) {
    // A sum of 26 from 3 raters gives 26 / 3 = 8.67, shown as 8.7, with the raters in brackets
    // unless they are switched off. Zero reads differently by action: "Comments", "Like" and "Fav"
    // drop the number, the score says "None", and views show "View:0".
    struct Case {
        const char* what;
        Counters counters;
        int64_t time;
        std::vector<std::string> row;
    } cases[] = {
        {"nothing", {}, 0, {}},
        {"only the time", {}, kYesterdayAfternoon, {"Ann 昨天 下午01:05"}},
        {"counters at 0", {0, 0, 0, 0, 0, 5, 2}, 0, {"Use:2", "View:5", "Comments", "Like", "Score:None", "Fav"}},
        {"counters set", {7, 3, 26, 3, 2, 0, -1, true}, 0, {"View:0", "Comments:7", "Like:3", "Score:8.7(3)", "Unfav:2"}},
        {"without the rater count", {-1, -1, 26, 3, -1, -1, -1, false, false}, 0, {"Score:8.7"}},
    };
    for (const Case& c : cases) {
        CLCInteraction* bar = Make(c.counters, c.time);
        ASSERT_TRUE(bar->Build()) << c.what;
        EXPECT_EQ(Row(bar), c.row) << c.what;
    }
}

TEST_F(InteractionTest, PlacesTheActionsFromTheRightWithASpacingThatFits) {
    CLCInteraction* wide = Make({0, 0});
    ASSERT_TRUE(wide->Build());
    // "Like" (40) ends at the right edge, "Comments" (80) one gap before it.
    EXPECT_EQ(X(wide, CLCInteraction::kLike), 960);
    // Places are worked out from the right: 1000 - 40 = 960 for "Like", then 960 - 30 - 80 = 850
    // for "Comments".
    EXPECT_EQ(X(wide, CLCInteraction::kComment), 960 - 30 - 80);

    CLCInteraction* narrow = Make({0, 0, 0, 0, 0, 5, 2}, 0, 200);
    ASSERT_TRUE(narrow->Build());
    // The six texts alone take 50 + 60 + 80 + 40 + 100 + 30 = 360 units, more than the 200 there
    // are, so the spacing drops to its floor of 30 / 3 = 10.
    EXPECT_EQ(narrow->actionSpacing, 10);  // never below a third of the gap
}

// The time (180 units here) keeps to the room left of the actions: whole where it fits, cut with ".."
// where the spacing rule would let "Comments" reach over it, whole again once a relayout leaves room.
TEST_F(InteractionTest, TheTimeGivesWayToTheActionsItWouldRunInto) {
    const std::string whole = "Ann 昨天 下午01:05";
    struct Case {
        float width;
        bool cut;
    } cases[] = {{1000, false}, {330, false}, {300, true}, {200, true}};
    // At 330 the texts need 180 + 80 + 40 = 300, so the time fits whole with two gaps of up to 15.
    // At 300 even the smallest spacing puts "Comments" at 300 - 40 - 10 - 80 = 170, which leaves
    // 160 for a time 180 wide.
    for (const Case& c : cases) {
        CLCInteraction* bar = Make({0, 0}, kYesterdayAfternoon, c.width);
        ASSERT_TRUE(bar->Build()) << c.width;
        CCLabelTTF* time = bar->GetActionLabel(CLCInteraction::kTime);
        const std::string shown = time->getString();
        EXPECT_LE(time->getContentSize().width, X(bar, CLCInteraction::kComment) - bar->actionSpacing)
            << c.width;
        if (c.cut) {
            // Guards the subtraction below: size() is unsigned, so a text shorter than two bytes
            // would wrap around to a huge length.
            ASSERT_GE(shown.size(), 2u) << c.width;
            EXPECT_EQ(shown.substr(shown.size() - 2), "..") << c.width;
            EXPECT_EQ(whole.compare(0, shown.size() - 2, shown, 0, shown.size() - 2), 0) << shown;
        } else {
            EXPECT_EQ(shown, whole) << c.width;
        }
    }
    CLCInteraction* bar = Make({0, 0}, kYesterdayAfternoon, 300);
    ASSERT_TRUE(bar->Build());
    // Getting the whole text back needs the bar to build it from the time again or keep it; the
    // cut label text is not enough.
    bar->contentWidth = 1000;
    bar->Relayout();
    EXPECT_EQ(std::string(bar->GetActionLabel(CLCInteraction::kTime)->getString()), whole);
}

TEST_F(InteractionTest, SettersChangeTheTextsAndKeepTheRowAsABuildPlacesIt) {
    CLCInteraction* bar = Make({0, 0, 0, 0, 0});
    ASSERT_TRUE(bar->Build());
    bar->AddLike();
    bar->AddScore(4);
    bar->SetFavourite(true);
    EXPECT_EQ(Row(bar), (std::vector<std::string>{"Comments", "Like:1", "Score:8.0(1)", "Unfav:1"}));
    // Built from the counts the setters should have reached. Four stars add 8 to the sum, hence 8
    // with one rater. A setter that changed a text without placing the row again would fail here:
    // with full gaps of 30, "Comments" moves from 660 to 580 as the texts to its right grow.
    CLCInteraction* fresh = Make({0, 1, 8, 1, 1, -1, -1, true});
    ASSERT_TRUE(fresh->Build());
    for (Action action : {CLCInteraction::kComment, CLCInteraction::kLike, CLCInteraction::kScore,
                          CLCInteraction::kFavourite})
        EXPECT_EQ(X(bar, action), X(fresh, action)) << action;

    bar->SetFavourite(false);
    EXPECT_EQ(bar->GetFavouriteText(), "Fav");
    // Taking back a favourite that is not set must change nothing; a count of -1 would mean that
    // the action is hidden.
    bar->SetFavourite(false);
    EXPECT_EQ(bar->favouriteCount, 0);
    // With no raters there is no average to divide out, so the text falls back to "None".
    bar->SetScore(0, 0);
    EXPECT_EQ(bar->GetScoreText(), "Score:None");

    // Before Build there are no labels to update; the setter still has to count.
    CLCInteraction* unbuilt = Make({-1, 0});
    unbuilt->AddLike();
    EXPECT_EQ(unbuilt->likeCount, 1);
}

TEST_F(InteractionTest, TapsReportTheirActions) {
    CLCInteraction* bar = Make({0, 0, 0, 0, 0, 0, 0});
    bar->canDeletePost = bar->canSetUp = bar->showAward = bar->showShare = true;
    ASSERT_TRUE(bar->Build());
    // The two comment entries depend on their order: the panel starts closed, so the first tap
    // opens it and the second closes it.
    struct Case {
        Action action;
        int id;
    } cases[] = {
        {CLCInteraction::kLike, CLCInteraction::kEventLikeTapped},
        {CLCInteraction::kFavourite, CLCInteraction::kEventFavouriteTapped},
        {CLCInteraction::kView, CLCInteraction::kEventViewTapped},
        {CLCInteraction::kUse, CLCInteraction::kEventUseTapped},
        {CLCInteraction::kDelete, CLCInteraction::kEventDeleteTapped},
        {CLCInteraction::kSetup, CLCInteraction::kEventSetupTapped},
        {CLCInteraction::kAward, CLCInteraction::kEventAwardTapped},
        {CLCInteraction::kShare, CLCInteraction::kEventShareTapped},
        {CLCInteraction::kComment, CLCInteraction::kEventPanelOpened},
        {CLCInteraction::kComment, CLCInteraction::kEventPanelClosed},
    };
    for (const Case& c : cases) {
        events.ids.clear();
        // The began touch must not report anything, or the list would hold two ids instead of one.
        bar->OnActionTouch(bar->GetActionLabel(c.action), kTouchNodeBegan);
        bar->OnActionTouch(bar->GetActionLabel(c.action), kTouchNodeTapped);
        EXPECT_EQ(events.ids, std::vector<int>{c.id}) << c.action;
    }
    events.ids.clear();
    // Changed after Build, so the right is checked at the tap: like and score keep their labels
    // but stay silent.
    bar->canRate = false;
    bar->OnActionTouch(bar->GetActionLabel(CLCInteraction::kLike), kTouchNodeTapped);
    bar->OnActionTouch(bar->GetActionLabel(CLCInteraction::kScore), kTouchNodeTapped);
    EXPECT_TRUE(events.ids.empty());
}

TEST_F(InteractionTest, TheStarMenuShowsOnlyWhenTheScreenTakesTheScoreTap) {
    CLCInteraction* bar = Make({-1, -1, 0, 0});
    ASSERT_TRUE(bar->Build());
    // The screen refuses the tap. The event is still fired, but no menu may follow.
    events.handles = false;
    bar->OnActionTouch(bar->GetActionLabel(CLCInteraction::kScore), kTouchNodeTapped);
    EXPECT_EQ(events.ids, std::vector<int>{CLCInteraction::kEventScoreTapped});
    EXPECT_EQ(OpenMenu(), nullptr);

    events.handles = true;
    bar->OnActionTouch(bar->GetActionLabel(CLCInteraction::kScore), kTouchNodeTapped);
    CButtonSelectView* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetButtonCount(), 6);
    events.ids.clear();
    // The menu has five star buttons and then Cancel. Button 3 stands for 3 + 1 = 4 stars, and the
    // event carries that 4 as an integer in its first pointer; button 5 is Cancel and reports
    // nothing.
    bar->OnMenuChosen(menu->GetButton(3), cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(events.ids, std::vector<int>{CLCInteraction::kEventStarsChosen});
    EXPECT_EQ(reinterpret_cast<intptr_t>(events.first), 4);
    EXPECT_EQ(bar->GetScoreText(), "Score:None");  // only the screen changes the score
    events.ids.clear();
    bar->OnMenuChosen(menu->GetButton(5), cocos2d::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(events.ids.empty());
}

TEST_F(InteractionTest, TheRecommendMarkFollowsTheRecommendState) {
    // The mark needs mode 1 and either the right to recommend or a recommendation already made. A
    // tap fires the event only for someone who may recommend and has not yet done so.
    struct Case {
        int mode;
        bool canRecommend, recommended;
        const char* shown;  // null: none
        std::vector<int> onTap;
    } cases[] = {
        {1, true, false, "Recommend", {CLCInteraction::kEventRecommend}},
        {1, true, true, "Recommended", {}},  // opens the recommended menu
        {1, false, true, "Recommended", {}},
        {1, false, false, nullptr, {}},
        {0, true, true, nullptr, {}},
    };
    for (const Case& c : cases) {
        CLCInteraction* bar = Make({});
        bar->recommendMode = c.mode;
        bar->canRecommend = c.canRecommend;
        bar->recommended = c.recommended;
        ASSERT_TRUE(bar->Build());
        CCLabelTTF* mark = bar->GetActionLabel(CLCInteraction::kRecommend);
        ASSERT_EQ(mark != nullptr, c.shown != nullptr) << c.mode << c.canRecommend << c.recommended;
        if (!mark)
            continue;
        EXPECT_STREQ(mark->getString(), c.shown);
        events.ids.clear();
        bar->OnActionTouch(mark, kTouchNodeTapped);
        EXPECT_EQ(events.ids, c.onTap);
    }
    // Of the cases above, only the one with both flags set in mode 1 opens a menu.
    EXPECT_NE(OpenMenu(), nullptr);
}

// The screen changes the recommend state after its request and lays the row out again: the mark changes
// in place, and the recommended menu makes the bar the screen's insert target for one pick.
TEST_F(InteractionTest, ARelayoutShowsTheMarkOfTheNewRecommendState) {
    vqtest::RecordingInsertScreen* screen = vqtest::RecordingInsertScreen::create();
    scene->addChild(screen);
    CLCInteraction* bar = Make({0});
    // Moves the bar under the insert screen, so that the screen is among its parents when the menu
    // opens. The bar survives without a parent in between because create() leaves it to the
    // autorelease pool, which is not drained before addChild.
    bar->removeFromParent();
    screen->addChild(bar);
    bar->recommendMode = 1;
    bar->canRecommend = true;
    ASSERT_TRUE(bar->Build());
    // Taken from the first built mark; marks that later layouts change or bring back must sit on
    // the same line.
    const float y = bar->GetActionLabel(CLCInteraction::kRecommend)->getPositionY();
    struct Step {
        bool canRecommend, recommended;
        const char* shown;  // null: none
    } steps[] = {
        {true, true, "Recommended"},
        {false, true, "Recommended"},
        {false, false, nullptr},
        {true, false, "Recommend"},
    };
    for (const Step& step : steps) {
        bar->canRecommend = step.canRecommend;
        bar->recommended = step.recommended;
        bar->Relayout();
        CCLabelTTF* mark = bar->GetActionLabel(CLCInteraction::kRecommend);
        ASSERT_EQ(mark != nullptr, step.shown != nullptr) << step.canRecommend << step.recommended;
        // "Comments" is one entry and the mark the other, so a leftover old mark would make three.
        EXPECT_EQ(Row(bar).size(), step.shown ? 2u : 1u) << "one mark at a time";
        if (!mark)
            continue;
        EXPECT_STREQ(mark->getString(), step.shown);
        EXPECT_EQ(mark->getPositionY(), y);
        EXPECT_LT(mark->getPositionX(), X(bar, Action::kComment)) << "placed in its turn from the right";
    }
    bar->recommended = true;
    bar->Relayout();
    events.ids.clear();
    bar->OnActionTouch(bar->GetActionLabel(CLCInteraction::kRecommend), kTouchNodeTapped);
    EXPECT_TRUE(events.ids.empty()) << "the menu decides";
    ASSERT_NE(OpenMenu(), nullptr);
    // The cast selects the bar's delegate base, the type under which the screen holds it.
    EXPECT_EQ(screen->delegate, static_cast<CInsertObjectDelegate*>(bar));
    EXPECT_EQ(screen->pickMode, 1);
}

TEST_F(InteractionTest, AReaderWhoCannotInteractSeesOnlyTheReadingLine) {
    CLCInteraction* bar = Make({1, 1, 1, 1, 1, 1, 1});
    // The counters are all 1, so an empty row can come only from this flag and not from hidden
    // actions.
    bar->interactive = false;
    ASSERT_TRUE(bar->Build());
    EXPECT_TRUE(Row(bar).empty());
    ASSERT_EQ(bar->contentNode->getChildrenCount(), 1u);
    EXPECT_STREQ(static_cast<CCLabelTTF*>(bar->contentNode->getChildren()->objectAtIndex(0))->getString(),
                 "Read only");
}

}  // namespace
