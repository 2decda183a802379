/*
 * Checks the filter bar over the class photos by comparing a choice with the list request it
 * causes. The fixture opens the screen, switches to the photos and lets the traffic settle,
 * because the tests count the list calls before an action and wait for one more after it. Choices
 * go through the bar's own methods, except in one test that sends touches through the harness. The
 * last list request is then read back: v2 holds the photo kinds, v5 and v6 the dates, and v7 the
 * publisher.
 */
#include "features/classmoments/filters/vqClassMomentsFilterBar.h"

#include "features/search/vqSearchScene.h"
#include "ui/widgets/content/vqCalendarDate.h"
#include "tests/features/classmoments/ClassMomentsFixture.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;
using Column = vqClassMomentsFilterBar::Column;

class ClassMomentsFilterBar : public ClassMomentsFixture {
protected:
    // Settles twice, for the opening screen and again for the photos, so that a call count taken
    // afterwards starts from a quiet state.
    vqClassMomentsScene* openPhotos() {
        vqClassMomentsScene* screen = open(true);
        EXPECT_TRUE(settle());
        if (screen)
            screen->selectKind(vqClassFeed::kPhotos);
        EXPECT_TRUE(settle());
        return screen;
    }
    // The filter bar of the photos tab; null without one.
    vqClassMomentsFilterBar* photosBar() {
        vqClassMomentsScene* screen = openPhotos();
        return screen ? screen->GetFilters() : nullptr;
    }
    std::string caption(vqClassMomentsFilterBar* bar, Column column) {
        auto* text = FindChildAs<CLCText>(bar->GetColumn(column), "Label_14");
        return text ? text->GetDisplayText() : std::string("(none)");
    }
    // The last list request's "v" object.
    std::unique_ptr<vqJson> lastList() {
        // Needs at least one list request, since back() on an empty vector is undefined. The
        // object is moved out of this local result, so the same request can be read again by
        // another call.
        std::vector<classmoments_test::SpaceCall> sent = calls("get_content_list_by_categorys");
        return std::move(sent.back().v);
    }
    // The photo kinds the last list request asked for.
    std::vector<int> sentKinds() {
        std::vector<int> kinds;
        lastList()->getIntVector("v2", &kinds);
        return kinds;
    }
};

// Teachers filter by publisher, kind, time and search; pupils and parents by kind, time and search.
class ClassMomentsFilterColumns : public ClassMomentsFilterBar, public ::testing::WithParamInterface<int> {};

TEST_P(ClassMomentsFilterColumns, TheColumnsFollowTheRole) {
    const bool teacher = GetParam() == 3;
    ASSERT_NO_FATAL_FAILURE(start(teacher ? vqtest::SessionUser::teacher(1001).inClass(601)
                                          : vqtest::SessionUser::parent(3001).inClass(601)));
    vqClassMomentsFilterBar* bar = photosBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(bar->GetColumn(Column::kPublisher) != nullptr, teacher);
    for (Column column : {Column::kKinds, Column::kDates, Column::kSearch})
        EXPECT_NE(nullptr, bar->GetColumn(column));
    // 1080 / 4.5 is 240, the same for a teacher's four columns and a parent's three: the columns
    // do not stretch when one is missing.
    EXPECT_FLOAT_EQ(bar->GetColumn(Column::kKinds)->getContentSize().width, 1080 / 4.5f);
}

// 3 runs the test as a teacher, 2 as a parent.
INSTANTIATE_TEST_SUITE_P(Roles, ClassMomentsFilterColumns, ::testing::Values(3, 2));

// A confirmed choice of kinds or of the publisher reloads the photos with it; nothing ticked is refused
// and keeps the pop-up open.
TEST_F(ClassMomentsFilterBar, AConfirmedChoiceReloadsThePhotosWithIt) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsFilterBar* bar = photosBar();
    ASSERT_NE(nullptr, bar);

    bar->OnColumn(Column::kKinds);
    ASSERT_NE(nullptr, bar->GetMenu());
    ASSERT_EQ(bar->GetOptions().size(), 9u);
    // Option 0 stands for all kinds and is ticked at opening, so this tap unticks it and leaves
    // nothing to confirm.
    bar->TapOption(0);
    EXPECT_FALSE(bar->Confirm());
    EXPECT_FALSE(dialogs.boxTexts().empty());
    EXPECT_NE(nullptr, bar->GetMenu());

    size_t before = calls("get_content_list_by_categorys").size();
    // The refused pop-up stays in use, so 3 and 5 are added to an empty choice.
    bar->TapOption(3);
    bar->TapOption(5);
    ASSERT_TRUE(bar->Confirm());
    EXPECT_EQ(nullptr, bar->GetMenu());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", before + 1));
    ASSERT_TRUE(settle());
    const std::vector<int> ticked{3, 5};
    std::vector<int> sent;
    lastList()->getIntVector("v2", &sent);
    // The expected codes are worked out from the ticked options, so the test follows the mapping
    // without repeating its numbers.
    EXPECT_EQ(sent, vqClassFeed::CategoryCodes(vqClassFeed::kPhotos, 0, &ticked));
    EXPECT_EQ(lastList()->getInt("v7", 0), 0);

    before = calls("get_content_list_by_categorys").size();
    bar->OnColumn(Column::kPublisher);
    bar->TapOption(1);
    ASSERT_TRUE(bar->Confirm());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", before + 1));
    ASSERT_TRUE(settle());
    // Option 1 stands for the user's own photos, so v7 changes from 0 to the id of the signed-in
    // teacher.
    EXPECT_EQ(lastList()->getInt("v7", 0), 1001);

    // Search opens the search screen.
    bar->OnColumn(Column::kSearch);
    // The director changes scenes while it runs a frame, so the search screen can be looked for
    // after stepping.
    harness.step(2);
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    auto* search = running && running->getChildrenCount() > 0
                       ? dynamic_cast<vqSearchScene*>(
                             static_cast<cocos2d::CCNode*>(running->getChildren()->objectAtIndex(0)))
                       : nullptr;
    ASSERT_NE(nullptr, search);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step(2);
    // The last list request still carries kinds 3 and 5, so neither choosing a publisher nor
    // visiting the search has dropped them.
    sent.clear();
    lastList()->getIntVector("v2", &sent);
    EXPECT_EQ(sent, vqClassFeed::CategoryCodes(vqClassFeed::kPhotos, 0, &ticked));
}

// The kinds pop-up through the touch order over the photos: the column opens it, its options and its
// confirm button take their taps before the feed beneath, and a tap above it closes it unchanged.
TEST_F(ClassMomentsFilterBar, TheKindsPopUpTakesItsTapsOverTheFeed) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsFilterBar* bar = photosBar();
    ASSERT_NE(nullptr, bar);
    tap(bar->GetColumn(Column::kKinds));
    harness.step(2);
    CBottomListView* menu = bar->GetMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(bar->GetOptions().size(), 9u);
    // The confirm button has to stay the first of the pop-up's bottom items for this test to find
    // it.
    auto* confirm = dynamic_cast<cocos2d::CCNode*>(menu->bottomItems->objectAtIndex(0));
    ASSERT_NE(nullptr, confirm);
    const size_t before = calls("get_content_list_by_categorys").size();
    // Option 0 is ticked at opening and is not tapped here: ticking a kind takes it off, so 3 and
    // 5 remain.
    tap(bar->GetOptions()[3]);
    tap(bar->GetOptions()[5]);
    tap(confirm);
    harness.step(2);
    EXPECT_EQ(nullptr, bar->GetMenu());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", before + 1));
    ASSERT_TRUE(settle());
    const std::vector<int> ticked{3, 5};
    EXPECT_EQ(sentKinds(), vqClassFeed::CategoryCodes(vqClassFeed::kPhotos, 0, &ticked));

    tap(bar->GetColumn(Column::kKinds));
    harness.step(2);
    ASSERT_NE(nullptr, bar->GetMenu());
    // This tick has to be thrown away, as the pop-up is then closed without a confirm.
    tap(bar->GetOptions()[7]);
    const cocos2d::CCSize window = cocos2d::CCDirector::sharedDirector()->getWinSize();
    // In cocos2d y grows upwards, so this point lies 5 below the top edge of the window.
    harness.tap(cocos2d::CCPoint(window.width / 2, window.height - 5));
    harness.step(2);
    EXPECT_EQ(nullptr, bar->GetMenu()) << "a tap above the pop-up closes it";
    ASSERT_TRUE(settle());
    // `before` dates from the first pop-up, so its one extra call is the confirmed reload and the
    // cancelled opening has added none.
    EXPECT_EQ(calls("get_content_list_by_categorys").size(), before + 1) << "and reloads nothing";
}

}  // namespace

namespace {

// The date range needs both dates; an end before the start is sent as chosen; reset drops both.
TEST_F(ClassMomentsFilterBar, TheDateRangeNeedsBothDatesAndResetDropsThem) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001).inClass(601)));
    vqClassMomentsFilterBar* bar = photosBar();
    ASSERT_NE(nullptr, bar);
    size_t before = calls("get_content_list_by_categorys").size();

    bar->OnColumn(Column::kDates);
    ASSERT_NE(nullptr, bar->GetMenu());
    bar->OpenCalendar(true);
    EXPECT_NE(nullptr, bar->GetCalendarMask());
    // The flag picks the date: true for the start, false for the end. Choosing a day closes the
    // calendar but leaves the pop-up open.
    bar->ChooseDay(true, vqCalendarDate{2026, 12, 1});
    EXPECT_EQ(nullptr, bar->GetCalendarMask());
    EXPECT_FALSE(bar->ConfirmDates());
    EXPECT_NE(nullptr, bar->GetMenu());
    bar->ChooseDay(false, vqCalendarDate{2026, 11, 20});
    ASSERT_TRUE(bar->ConfirmDates());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", before + 1));
    ASSERT_TRUE(settle());
    // v5 carries 1 December and v6 the earlier 20 November: the two are not swapped into order.
    EXPECT_EQ(std::string(lastList()->getString("v5", "")),
              vqClassFeed::FormatRequestDate(vqCalendarDate{2026, 12, 1}.ToTime()));
    EXPECT_EQ(std::string(lastList()->getString("v6", "")),
              vqClassFeed::FormatRequestDate(vqCalendarDate{2026, 11, 20}.ToTime()));
    // The column's caption gives way while a range is set and comes back after the reset.
    EXPECT_FALSE(bar->GetColumn(Column::kDates)->FindByName("Label_14")->isVisible());

    before = calls("get_content_list_by_categorys").size();
    bar->OnColumn(Column::kDates);
    // The reset needs no confirm: it closes the pop-up and reloads by itself, and 0 then stands
    // for no date.
    bar->ResetDates();
    EXPECT_EQ(nullptr, bar->GetMenu());
    ASSERT_TRUE(waitForCalls("get_content_list_by_categorys", before + 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(bar->GetStartDate(), 0);
    EXPECT_EQ(bar->GetEndDate(), 0);
    EXPECT_TRUE(bar->GetColumn(Column::kDates)->FindByName("Label_14")->isVisible());
}

// The filter bar belongs to the photos: opened there, it goes with them when another kind is shown.
TEST_F(ClassMomentsFilterBar, AnOpenedFilterBarHidesWithAnotherKind) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = openPhotos();
    ASSERT_NE(nullptr, screen);
    cocos2d::CCNode* bar = named("Panel_filter", screen);
    ASSERT_NE(nullptr, bar);
    // The photos are already shown; choosing them again has to leave the bar visible.
    screen->selectKind(vqClassFeed::kPhotos);
    ASSERT_TRUE(bar->isVisible());
    screen->selectKind(vqClassFeed::kGrowth);
    EXPECT_TRUE(settle());
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
