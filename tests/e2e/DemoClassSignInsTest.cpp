/*
 * Checks the sign-in list of a class in three cases: a teacher paging through it, a pupil refused
 * another class's list until a flag is set, and the head teacher setting that flag on the settings
 * screen. The tests write the platform's tables directly, act on a screen or on the list loader,
 * then step the harness until the reply has been taken in. The IsShowSign flag ties the last two
 * together: one inserts it by hand, the other expects the switch to store it.
 */
#include "features/classmoments/settings/vqClassMomentsSetScene.h"
#include "features/classmoments/signin/vqClassMomentsSignIns.h"
#include "features/classmoments/vqClassMomentsScene.h"

#include "app/zones/vqZoneList.h"
#include "tests/e2e/DemoClassMomentsShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The sign-in tab of app 1054 against the demo platform's daily roll of a class.
class DemoClassSignIns : public vqtest::DemoClassMomentsShell {
protected:
    // Counts list cells by control name, so cells of other kinds, and those for which AsControl
    // gives null, add nothing to the figure.
    static int rowsShown(vqClassMomentsScene* screen) {
        CListView* list = screen->GetMainList()->listView;
        int count = 0;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* node = CLCBase::AsControl(list->GetNodeAt(i));
            count += node && node->name == "Button_28" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(DemoClassSignIns, ATeacherSeesTodaysArrivalsOfTheClassTenAtATime) {
    // A roll of eleven arrivals and a leave at midnight, so that all of them lie in the past whenever the
    // test runs (the platform shows none of today's later ones yet).
    platform.db().run("DELETE FROM class_sign_roll", {});
    // Ids 2001 to 2011 make eleven arrivals, one more than the ten rows first shown, so the second
    // page holds exactly one.
    for (int i = 0; i < 11; ++i)
        platform.db().run("INSERT INTO class_sign_roll VALUES (601, ?, ?, '00:00:00', 1)",
                          {int64_t{2001 + i}, int64_t{2001 + i}});
    // Same id as the first arrival but with 2 in the last column; if it were counted, rows() would
    // hold 12 instead of 11.
    platform.db().run("INSERT INTO class_sign_roll VALUES (601, 2001, 2001, '00:00:00', 2)", {});
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
    vqClassMomentsScene* screen = openMoments();
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(harness.stepUntil([&] { return rowsShown(screen) == 10; }));
    ASSERT_TRUE(settle());
    // The loader already holds eleven rows while ten are on screen, so showNextPage can add the
    // last one at once: the count of 11 is checked with no step in between.
    EXPECT_EQ(11u, screen->GetSignIns()->rows().size()) << "the leave is not an arrival";
    EXPECT_EQ(601, screen->GetClassId());
    EXPECT_TRUE(screen->GetSignIns()->showNextPage());
    EXPECT_EQ(11, rowsShown(screen));
    EXPECT_TRUE(recordedDialogs.boxTexts().empty());
}

TEST_F(DemoClassSignIns, AnotherClasssSignInsAreRefused) {
    ASSERT_TRUE(signIn("pupil16", "pupil123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(602) != nullptr; }));
    auto* signIns = new vqClassMomentsSignIns({}, nullptr);
    // A CCObject made with new starts with one reference, so the holder gives it up with release
    // instead of delete.
    const std::unique_ptr<cocos2d::CCObject, void (*)(cocos2d::CCObject*)> held(
        signIns, [](cocos2d::CCObject* object) { object->release(); });
    CListView* list = CListView::create();
    // A list from create() is autoreleased and would not outlast the steps below without this
    // reference. Its holder is declared after that of signIns, so the list is released first.
    list->retain();
    const std::unique_ptr<cocos2d::CCObject, void (*)(cocos2d::CCObject*)> listHeld(
        list, [](cocos2d::CCObject* object) { object->release(); });
    list->InitWithViewSize(cocos2d::CCSize(1080, 600), CListView::kDirectionVertical, 0);
    ASSERT_TRUE(signIns->request(601, false, list));
    const auto told = [&] {
        return !recordedDialogs.boxTexts().empty() || !recordedDialogs.toastTexts().empty();
    };
    ASSERT_TRUE(harness.stepUntil(told)) << "the refusal is shown";
    ASSERT_TRUE(settle());
    EXPECT_TRUE(signIns->rows().empty());
    EXPECT_EQ(0, signIns->pagesShown());

    // Once the head teacher lets visitors see them, the same request lists them (arrivals at midnight are
    // past whenever the test runs).
    ASSERT_TRUE(
        platform.db().run("UPDATE class_sign_roll SET sign_time = '00:00:00' WHERE class_id = 601", {}));
    platform.db().run("INSERT INTO class_private_flags VALUES (601, '{\"IsShowSign\":true}')", {});
    // The same loader and list are used again, so the refusal must leave them fit for another
    // request.
    ASSERT_TRUE(signIns->request(601, false, list));
    ASSERT_TRUE(harness.stepUntil([&] { return !signIns->rows().empty(); }));
    ASSERT_TRUE(settle());
}

TEST_F(DemoClassSignIns, TheHeadTeacherLetsVisitorsSeeTheSignInsFromTheFeedSettings) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    vqClassMomentsScene* feed = openMomentsSignedIn(601);
    ASSERT_NE(nullptr, feed);
    feed->onSettingsTapped();
    harness.step();
    auto* settings = dynamic_cast<vqClassMomentsSetScene*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(nullptr, settings);
    CLCCheckButton* sign = settings->switchOf(1);
    ASSERT_NE(nullptr, sign);
    // The switch has to start off, or the wait for checked below would be met without the tap
    // having done anything.
    ASSERT_FALSE(sign->checked);
    const cocos2d::CCSize size = sign->getContentSize();
    // Half the width and height is the middle in the switch's own space; the tap needs that point
    // in world space.
    harness.tap(sign->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    ASSERT_TRUE(harness.stepUntil([&] { return sign->checked; }));
    ASSERT_TRUE(settle());
    const std::string stored =
        platform.db().selectOne("SELECT flags FROM class_private_flags WHERE class_id = 601", {});
    EXPECT_NE(std::string::npos, stored.find("\"IsShowSign\":true")) << stored;

    settings->keyBackClicked();
    // The visibility may still be null while polling, so it is tested before its flag is read. The
    // feed opened at the start must pick up the change itself.
    ASSERT_TRUE(
        harness.stepUntil([&] { return feed->GetVisibility() && feed->GetVisibility()->IsShowSign; }));
    ASSERT_TRUE(settle());
}

}  // namespace
