/*
 * Checks the home page of the school management: when the app may open it, which entries it lists,
 * and what a tap on each one does. The page needs a school record, which makeSchool() supplies,
 * and each opening sends the school data requests again. Taps are passed straight to OnListEvent()
 * with cells made by the test, so codes that the list does not offer can be tried as well.
 */
#include "app/public/vqAppEntry.h"
#include "features/bureaumanage/older/CClassMng.h"
#include "features/bureaumanage/older/CSchoolManager.h"
#include "features/bureaumanage/older/CTeacherMng.h"
#include "features/bureaumanage/vqBureauManagementRegistration.h"
#include "tests/features/bureaumanage/OlderMngFixture.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using oldmgmttest::kClassListPath;

class OlderHome : public oldmgmttest::OlderMngFixture {
protected:
    std::vector<int> codes(CSchoolManager* home) {
        std::vector<int> found;
        CListView* list = home->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<CSchoolManagerCell*>(list->GetNodeAt(i));
            // A cell of another type is recorded as -100, a value no expected list contains, so it
            // fails the comparison instead of being skipped.
            found.push_back(cell ? cell->GetCode() : -100);
        }
        return found;
    }
};

TEST_F(OlderHome, TheAppOpensTheHomeOnlyWithSchoolData) {
    vqBureauManagementRegistration registration;
    vqAppEntry entry;
    entry.appId = CSchoolManager::kAppId;
    entry.entry = "CSchoolManager::scene";
    // The same entry is asked for twice with only makeSchool() in between, so the null here is due
    // to the missing record and not to an unknown entry name.
    EXPECT_EQ(nullptr, vqAppEntryFactories::Create(entry)) << "no school record";
    makeSchool(true);
    cocos2d::CCScene* scene = vqAppEntryFactories::Create(entry);
    ASSERT_NE(nullptr, scene);
    EXPECT_NE(nullptr, dynamic_cast<CSchoolManager*>(scene->getUserObject()));
}

TEST_F(OlderHome, FourEntriesInOrderAndEveryOpeningDownloadsTheSchoolDataAgain) {
    makeSchool(true);
    for (size_t opening = 1; opening <= 2; ++opening) {
        CSchoolManager* home = push(CSchoolManager::create());
        ASSERT_NE(nullptr, home);
        EXPECT_EQ((std::vector<int>{0, 1, 3, 4}), codes(home));
        EXPECT_EQ(1031, home->pageAppId);
        // Each opening sends four requests, so the total is 4 after the first and 8 after the
        // second. The wait for the download to end keeps the second opening from meeting a load
        // still under way.
        ASSERT_TRUE(server.waitForRequests(4 * opening));
        EXPECT_EQ(opening, requestsTo(kClassListPath)) << "the lists were loaded already, yet asked again";
        ASSERT_TRUE(harness.stepUntil([&] { return !schools.back()->IsDownloading(); }));
    }
}

TEST_F(OlderHome, EachEntryOpensItsPageOrSaysItIsNotHereAndOtherCodesNothing) {
    makeSchool(true);
    CSchoolManager* home = push(CSchoolManager::create());
    ASSERT_NE(nullptr, home);
    enum Page { kNone, kClasses, kTeachers };
    // Codes 0 and 1 are listed but have no page, so the user is told. Codes 2, 5 and -1 are
    // unknown and stay silent, although the event still counts as handled.
    struct Case {
        int code;
        Page page;
        bool told;
    } const cases[] = {
        {0, kNone, true}, {1, kNone, true}, {3, kClasses, false}, {4, kTeachers, false},
        {2, kNone, false}, {5, kNone, false}, {-1, kNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        dialogs.boxes.clear();
        CSchoolManagerCell* cell = CSchoolManagerCell::create();
        ASSERT_TRUE(cell->Setup(c.code, "", "ui/SchoolManager/classmng.png", "", {0, 0, 0}, 500));
        EXPECT_TRUE(home->OnListEvent(CListView::kRowTapped, cell, nullptr, nullptr));
        harness.step();
        EXPECT_EQ(c.page == kClasses, running<CClassMng>() != nullptr);
        EXPECT_EQ(c.page == kTeachers, running<CTeacherMng>() != nullptr);
        EXPECT_EQ(c.told, !dialogs.boxes.empty());
        // Only a page that really opened is popped; popping after a silent code would remove the
        // home page itself.
        if (c.page != kNone && running<CSchoolManager>() != home)
            harness.director().popScene();
        harness.step();
        ASSERT_EQ(home, running<CSchoolManager>());
    }
    EXPECT_FALSE(home->OnListEvent(CListView::kRowTapped + 1, nullptr, nullptr, nullptr));
}

}  // namespace
