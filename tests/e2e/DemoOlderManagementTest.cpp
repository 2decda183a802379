/*
 * Walks through the older management screens in one pass, from the home list by way of a class and
 * its timetable to the lessons that can be exchanged with a chosen one. Each screen is reached by
 * a tap or long press on the one before and fetched with running<>(), so the steps depend on their
 * order. Data from the platform arrives later, and the test polls for the row, grid, cell or
 * answer it needs before touching it.
 */
#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCArray.h"
#include "engine/core/ui/Widget.h"
#include "features/bureaumanage/older/CClassMng.h"
#include "features/bureaumanage/older/CClassMngView.h"
#include "features/bureaumanage/older/CLessonExchange.h"
#include "features/bureaumanage/older/CMngSchedule.h"
#include "features/bureaumanage/older/CSchoolManager.h"
#include "features/bureaumanage/vqBureauManagementRegistration.h"
#include "features/classtools/public/CScheduleView.h"
#include "features/classtools/schedule/CScheduleCell.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The school's administrator opens the older management views (app 1031) against the demo platform.
class DemoOlderManagement : public vqtest::DemoNoticesShell {
protected:
    static bool same(cocos2d::ccColor3B a, cocos2d::ccColor3B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
    // Finds the row by zone id among the cells the grid holds now; cells of another type are
    // skipped. It returns null until the row exists, which lets a wait call it repeatedly.
    CClassMngCell* rowOf(CClassMng* list, int classId) {
        cocos2d::CCArray* cells = list->GetGrid()->GetCells();
        for (unsigned i = 0; i < cells->count(); ++i) {
            auto* row = dynamic_cast<CClassMngCell*>(list->GetGrid()->CellAt(static_cast<int>(i))->m_pNode);
            if (row && row->GetClass()->m_nZoneId == classId)
                return row;
        }
        return nullptr;
    }

    vqBureauManagementRegistration bureauManagement;
};

// Home, class list, the class's page and timetable; a long press on Zhao's English asks for the lessons it
// can be exchanged with, and the two the platform finds free both ways turn green.
TEST_F(DemoOlderManagement, TheAdministratorFindsTheLessonsAClassLessonCanBeExchangedWith) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    // The program's own texts.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    // Without VQ_SOURCE_DIR the path is relative, so the test must then run from the directory
    // that holds res.
    std::ifstream texts(std::string(source ? source : ".") + "/res/TextTables.json");
    installTextTables(std::string(std::istreambuf_iterator<char>(texts), {}).c_str());
    stores->ReadZoneList();
    // Both parts of the zone list are awaited before the app opens; 602 is the class whose row is
    // tapped later.
    ASSERT_TRUE(harness.stepUntil([&] {
        return stores->Zones().GetSchoolRecord() != nullptr && stores->Zones().FindZone(602) != nullptr;
    }));
    ASSERT_NE(nullptr, openApp(CSchoolManager::kAppId));
    auto* home = running<CSchoolManager>();
    ASSERT_NE(nullptr, home) << "app 1031 opens the older management home";
    ASSERT_EQ(4, home->GetList()->GetCellCount());
    tapNode(home->GetList()->GetNodeAt(2));
    auto* classes = running<CClassMng>();
    ASSERT_NE(nullptr, classes);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && rowOf(classes, 602) != nullptr; }));

    tapNode(rowOf(classes, 602));
    auto* page = running<CClassMngView>();
    ASSERT_NE(nullptr, page);
    // The teachers' grid stays null until it has been built, so the pointer itself is the sign to
    // wait for.
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetGrid(CClassMngView::kTeachers) != nullptr; }));
    EXPECT_GT(page->GetGrid(CClassMngView::kTeachers)->GetCells()->count(), 0u);

    tapNode(page->GetWidget("bottom", "schedule"));
    auto* timetable = running<CMngSchedule>();
    ASSERT_NE(nullptr, timetable);
    CScheduleView* view = timetable->GetView();
    ASSERT_NE(nullptr, view);
    // The first index is the day, counted from Monday as 0: cell (1, 1) below is a Tuesday lesson,
    // so (0, 3) lies on Monday. The cell must exist before its lesson is read.
    ASSERT_TRUE(harness.stepUntil([&] { return view->HasServerCopy() && view->FindCell(0, 3) != nullptr; }));
    ASSERT_NE(nullptr, view->FindCell(0, 3)->GetLesson()) << "Zhao's English";
    EXPECT_EQ(1003, view->FindCell(0, 3)->GetLesson()->teacherId);
    // With a single cell in the path, the gesture is a long press without a drag.
    longPressDrag({view->FindCell(0, 3)});
    CLabelSelect* menu = view->GetOpenMenu();
    ASSERT_NE(nullptr, menu) << "a long press on a lesson offers its look-ups";
    ASSERT_EQ(2, menu->GetNodeCount());
    // Entry 1, the second of the two, leads to the exchange screen.
    tapNode(menu->GetNode(1));

    auto* exchange = running<CLessonExchange>();
    ASSERT_NE(nullptr, exchange);
    EXPECT_EQ(1003, exchange->GetLesson()->teacherId);
    ASSERT_TRUE(harness.stepUntil([&] { return exchange->IsAnswered(); }));
    // One more step runs between the answer and the reading of the cell colours.
    harness.step();
    // The count leaves out the chosen lesson: the two are (1, 2) and (2, 1), while (0, 3) has a
    // colour of its own.
    EXPECT_EQ(2, exchange->GetExchangeCount());
    EXPECT_TRUE(same(CLessonExchange::kChosenColour, exchange->GetView()->GetCellColor(0, 3)));
    EXPECT_TRUE(same(CLessonExchange::kExchangeColour, exchange->GetView()->GetCellColor(1, 2)));
    EXPECT_TRUE(same(CLessonExchange::kExchangeColour, exchange->GetView()->GetCellColor(2, 1)));
    // An exchange needs both teachers free at each other's time. Zhao already teaches at (1, 1),
    // so he could not take Wang's lesson there and the cell must not turn green.
    EXPECT_FALSE(same(CLessonExchange::kExchangeColour, exchange->GetView()->GetCellColor(1, 1)))
        << "Wang's Tuesday lesson falls on Zhao's own";
}

}  // namespace
