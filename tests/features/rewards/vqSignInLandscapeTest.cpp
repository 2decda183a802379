/*
 * Measures where the sign-in screens put their lists and the rate's ring, with the client turned
 * and unturned. Each test body runs once per orientation, and the bool parameter picks the
 * expected places and rows. A test first starts the session and sets the orientation, then
 * registers replies and pushes the screen, so that the screen is built under the orientation being
 * tested. Positions and rows are read only after a wait, because replies and view changes can
 * still alter them.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/rewards/flowers/vqPersonSelector.h"
#include "features/rewards/signin/vqSignInScene.h"
#include "features/rewards/signin/vqSignInTeacherData.h"
#include "features/rewards/signin/vqSignInTeacherDay.h"
#include "features/rewards/signin/vqSignInTeacherScene.h"
#include "runtime/vqTextTables.h"
#include "testing/PinnedLocalTime.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/vqChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kRankingPath = "/rest/zonesign/getZoneSignInfo.ashx";
constexpr const char* kRatesPath = "/rest/zonesign/getZoneSignPercentInfo.ashx";

// This is 8:00 on 28 March 2023, a Tuesday, so the current week began on Sunday the 26th, the date
// the rates handler looks for.
int64_t Now() {
    return vqtest::PinnedLocalTime::kTodayStart + 8 * 3600;
}

// The sign-in screens in a 1920 x 1080 window, once with the client turned to landscape (its landscape
// designs) and once unturned (the portrait designs stretched over the window).
class SignInLandscape : public rewards_test::RewardsFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The window is wider than high for both parameters, so landscape follows from the rotate
    // angle set in startAs and not from the window's shape.
    SignInLandscape() : RewardsFixture(cocos2d::CCSize(1920, 1080)) {}
    bool turned() const { return GetParam(); }
    // A fatal failure in here ends only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE too. The last check makes sure that a run really has the orientation
    // its name gives.
    void startAs(const vqtest::SessionUser& user) {
        ASSERT_NO_FATAL_FAILURE(start(user));
        app.GetWindowShape().SetRotateAngle(turned() ? 90 : 0);
        app.GetWindowShape().ApplyOrientation(&harness.view(), false);
        ASSERT_EQ(turned(), app.GetWindowShape().IsLandscape());
    }
    // Screen has to be the very type that scene() stored: the cast starts from an untyped pointer
    // and cannot notice a mismatch.
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<Screen*>(scene->getUserData());
    }
    CLCBase* control(const char* name, cocos2d::CCNode* root) { return CLCBase::AsControl(named(name, root)); }
    vqtest::PinnedLocalTime clock{&Now};
};

// Turned, the pupil's list stands right of the sign panel and the class view's list starts at the window's
// corner as wide as its title strip; unturned, the list keeps its place in both views.
TEST_P(SignInLandscape, TheClassViewsListStartsAtTheCornerOnlyInTheLandscapeDesign) {
    const bool turned = this->turned();
    {
        ASSERT_NO_FATAL_FAILURE(startAs(vqtest::SessionUser::pupil(2001).inClass(601, 501)));
        session.rankListEnabled = true;
        classZone(601, 1, {{2001, 1}, {2002, 1}});
        // Empty answers on all four paths let the screen settle without records, so what is
        // measured is the plain layout.
        for (const char* path : {"/rest/zonesign/getStuSingInfo.ashx", "/rest/zonesign/getStuSignTaskInfo.ashx",
                                 "/rest/zonesign/getStuSignDetailedInfo.ashx", kRankingPath})
            server.on("GET", path, vqtest::jsonReply(R"({"result":0,"data":[]})"));
        vqSignInScene* screen = push<vqSignInScene>(vqSignInScene::scene(false));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(settle());
        CLCBase* list = control("ListView_List", screen);
        CLCBase* tabs = control("Screening", screen);
        CLCBase* record = control("Record", screen);
        ASSERT_TRUE(list && tabs && record);
        // Kept by value, because the list moves later and both the class view and the return to
        // the pupil are compared with this first place.
        const cocos2d::CCPoint pupilPlace = list->getPosition();
        // Two booleans are compared, so the unturned run also fails if its list stands to the
        // right.
        EXPECT_EQ(turned, pupilPlace.x > 0) << "the landscape design's list stands in the right column";
        EXPECT_FLOAT_EQ(tabs->getPositionX(), pupilPlace.x);

        ASSERT_EQ(screen->classes(), (std::vector<int>{601}));
        // The drop-down's rows open inside the window, whichever design the screen has.
        ASSERT_NE(screen->selector(), nullptr);
        screen->selector()->Open();
        CLCBase* rows = control("User all", screen);
        ASSERT_NE(rows, nullptr);
        // World coordinates take in the offsets of all parents, so the rows' lower left corner can
        // be compared with the window itself. One unit of slack on each side allows for rounding.
        const cocos2d::CCPoint low = rows->convertToWorldSpace(cocos2d::CCPointZero);
        const cocos2d::CCSize box = rows->getContentSize();
        const cocos2d::CCSize window = harness.director().getWinSize();
        EXPECT_GE(low.x, -1);
        EXPECT_GE(low.y, -1);
        EXPECT_LE(low.x + box.width, window.width + 1);
        EXPECT_LE(low.y + box.height, window.height + 1);
        // Entry 1 is the class and entry 0 the pupil, to whom the end of the test returns.
        screen->selector()->TapEntry(1);
        ASSERT_TRUE(settle());
        EXPECT_FLOAT_EQ(list->getPositionX(), turned ? 0 : pupilPlace.x);
        EXPECT_FLOAT_EQ(list->getPositionY(), turned ? 0 : pupilPlace.y);
        EXPECT_FLOAT_EQ(list->getContentSize().width, record->getContentSize().width);
        // The list's y plus its height has to meet Record's y less the height of Screening_day. A
        // list moved down to y 0 therefore has to take its height from that sum rather than keep
        // an old one.
        EXPECT_FLOAT_EQ(list->getPositionY() + list->getContentSize().height,
                        record->getPositionY() - control("Screening_day", screen)->getContentSize().height);

        screen->selectEntry(0);
        ASSERT_TRUE(settle());
        EXPECT_FLOAT_EQ(list->getPositionX(), pupilPlace.x) << "back at its place for the pupil";
    }
}

// Turned, the week's ranking begins with the rate's ring in a row of the landscape design's "Panel_choose"
// size, which opens nothing; unturned, the ring stands above the ranking. A week without entries shows the
// placeholder either way.
TEST_P(SignInLandscape, TheTeachersRateHeadsTheRankingInTheLandscapeDesign) {
    ASSERT_NO_FATAL_FAILURE(startAs(vqtest::SessionUser::teacher(1001)));
    classZone(601, 0x10, {{1001, 0x10}, {2001, 1}, {2004, 1}});
    server.on("GET", kRankingPath, vqtest::jsonReply(R"({"result":0,"data":[]})"));
    // This week two pupils signed, the week before nobody.
    server.on("GET", kRatesPath, [](const vqtest::RecordedRequest& request) {
        // The answer depends on the week asked for. The earlier week still has a rate of 40 but no
        // pupils, so its placeholder comes from the empty list and not from a missing rate.
        const bool thisWeek = request.queryValue("signdt1") == "2023-03-26";
        return vqtest::jsonReply(
            std::string(R"({"result":0,"data":{"zone_percent":{"zone_sign_percent":40},"stu_sign":[)") +
            (thisWeek ? R"({"stu_user_id":2004,"sign_cnt":3},{"stu_user_id":2001,"sign_cnt":1})" : "") + "]}}");
    });
    vqSignInTeacherScene* screen = push<vqSignInTeacherScene>(vqSignInTeacherScene::scene());
    ASSERT_NE(screen, nullptr);
    // The screen opens on the day view, and the switch to the week waits until that has loaded.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->day()->loaded(); }));
    vqSignInTeacherData* data = screen->data();
    EXPECT_EQ(turned(), data->chartHeight() == 0) << "only the separate ring takes height above the list";
    // Turned, the ring takes row 0 and moves the pupils down by one, which makes three cells
    // against two. The earlier week has the placeholder alone in both runs, without a row for the
    // ring.
    struct Case {
        bool back;
        std::vector<int> rowTags;  // -1: the ring's row, -2: the placeholder
    } const cases[] = {
        {false, turned() ? std::vector<int>{-1, 2004, 2001} : std::vector<int>{2004, 2001}},
        {true, {-2}},
    };
    // The order of the cases matters: the second steps back from the week that the first has
    // selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back ? "the week before" : "this week");
        // Counted before the action. Without it the wait below could end at once on what the round
        // before left behind, and the old week's rows would be checked.
        const size_t asked = server.requestsTo(kRatesPath).size();
        if (c.back)
            ASSERT_TRUE(data->stepWeek(true));
        else
            screen->selectPeriod(vqSignInTeacherScene::kWeek);
        ASSERT_TRUE(harness.stepUntil([&] {
            return server.requestsTo(kRatesPath).size() > asked && data->loadedCount() >= 0 && !dialogs.waitingShown;
        }));
        CListView* list = screen->list();
        ASSERT_EQ(list->GetCellCount(), static_cast<int>(c.rowTags.size()));
        for (size_t i = 0; i < c.rowTags.size(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetNodeAt(static_cast<int>(i)));
            ASSERT_NE(row, nullptr) << i;
            vqChart* ring = nullptr;
            cocos2d::CCLabelTTF* label = nullptr;
            // A node that never had a child has a null children array, hence the test ahead of the
            // count. Only direct children are searched, and the first chart and the first label
            // found are kept.
            for (unsigned k = 0; row->getChildren() && k < row->getChildrenCount(); ++k) {
                cocos2d::CCObject* child = row->getChildren()->objectAtIndex(k);
                ring = ring ? ring : dynamic_cast<vqChart*>(child);
                label = label ? label : dynamic_cast<cocos2d::CCLabelTTF*>(child);
            }
            if (c.rowTags[i] == -1) {
                ASSERT_NE(ring, nullptr);
                // The 40 is zone_sign_percent from the reply, carried through to the ring
                // unchanged.
                EXPECT_EQ(ring->ringContext()->value, 40);
                // The design's chart row is as wide as the ranking and 300 of its 580 high.
                const cocos2d::CCSize ranking = CLCBase::AsControl(named("ListView_151", screen))->getContentSize();
                EXPECT_FLOAT_EQ(row->getContentSize().width, ranking.width);
                // A ratio is compared because the design is scaled to the window: 300 / 580 is
                // about 0.517, and 0.01 leaves room for rounding.
                EXPECT_NEAR(row->getContentSize().height / ranking.height, 300.0f / 580.0f, 0.01);
                ASSERT_NE(label, nullptr);
                EXPECT_STREQ(label->getString(), GetRscString("@classsignin_rate_description", ""));
                // The touch goes straight to the list's data, at the row's own origin in world
                // coordinates, so no touch event has to be played through the window.
                data->onCellTouched(row, row->convertToWorldSpace(cocos2d::CCPointZero));
                EXPECT_TRUE(people.opened.empty()) << "the ring's row opens no pupil";
            } else if (c.rowTags[i] == -2) {
                EXPECT_EQ(row->name, "Panel_70");
            } else {
                // A pupil's row carries the user id as its tag, which makes the order visible:
                // 2004 with 3 signs stands before 2001 with 1.
                EXPECT_EQ(row->getTag(), c.rowTags[i]);
                EXPECT_EQ(ring, nullptr);
            }
        }
    }
}

// Bool() supplies false and true. The function turns them into the suffixes that tell the two runs
// apart in the test names, so the suffixes have to differ.
INSTANTIATE_TEST_SUITE_P(Window, SignInLandscape, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Turned" : "Unturned"; });

}  // namespace
