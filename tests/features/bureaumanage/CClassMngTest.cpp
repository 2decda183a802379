/*
 * Checks the class list of a school: its grouping by grade, its summary line, and how it behaves
 * while school data loads, fails or is replaced. `makeSchool(true)` gives a record whose data is
 * already there and `makeSchool(false)` one the page has to wait for under the waiting box. The
 * later tests take records away from under an open page, so the order of swapping, releasing and
 * stepping in them matters.
 */
#include "app/public/CSchoolRecords.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Label.h"
#include "features/bureaumanage/older/CClassMng.h"
#include "features/bureaumanage/older/CClassMngView.h"
#include "tests/features/bureaumanage/OlderMngFixture.h"
#include "ui/widgets/views/CGridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oldmgmttest::kClassListPath;

class ClassList : public oldmgmttest::OlderMngFixture {
protected:
    // Each grid entry: "#" and the number of its header's group for a header, else the row's text.
    static std::vector<std::string> rows(CClassMng* page) {
        std::vector<std::string> found;
        CGridView* grid = page->GetGrid();
        for (unsigned i = 0; i < grid->GetHeaders()->count(); ++i) {
            found.push_back("#" + std::to_string(i));
            // Each header goes through the whole grid and takes only the rows of its own group, so
            // rows are listed under their header even if the grid's cells were not sorted by
            // group.
            for (unsigned j = 0; j < grid->GetCells()->count(); ++j) {
                CGridViewCellInfo* info = grid->CellAt(static_cast<int>(j));
                auto* row = dynamic_cast<CClassMngCell*>(info->m_pNode);
                if (row && info->m_nGroup == static_cast<int>(i))
                    found.push_back(row->GetLabel()->getString());
            }
        }
        return found;
    }
    std::string summary(CClassMng* page) {
        auto* label = dynamic_cast<cocos2d::ui::Label*>(page->GetWidget("info", "info"));
        return label ? label->getStringValue() : "<none>";
    }
};

TEST_F(ClassList, ClassesStandUnderTheirGradesWithHeadTeacherAndMembers) {
    makeSchool(true);
    CClassMng* page = push(CClassMng::create());
    ASSERT_NE(nullptr, page);
    // Two grades give groups 0 and 1, and the summary adds up the rows: 30 + 25 + 20 = 75 members
    // in 3 classes.
    const std::vector<std::string> expected = {
        "#0", "Class 3-1    Head teacher: Li    Members: 30", "Class 3-2    No head teacher    Members: 25",
        "#1", "Class 4-1    Head teacher: Wang    Members: 20",
    };
    EXPECT_EQ(expected, rows(page));
    EXPECT_EQ("3 classes, 3 teachers, 75 members", summary(page));
    EXPECT_FALSE(dialogs.waitingShown);
}

TEST_F(ClassList, WithoutSchoolDataThereIsNoPage) {
    // No school was made in this test, so `create` has nothing to list and gives null.
    EXPECT_EQ(nullptr, CClassMng::create());
}

TEST_F(ClassList, TheListWaitsForTheSchoolDataUnderTheWaitingBoxAndAFailureClosesIt) {
    struct Case {
        const char* what;
        int status;
        bool shown;
    } const cases[] = {{"loaded", 200, true}, {"failed", 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serveSchool(oldmgmttest::kClasses, c.status);
        makeSchool(false);
        CClassMng* page = CClassMng::create();
        ASSERT_NE(nullptr, page);
        // On failure the page is closed and its scene lets it go, yet its grid is still read
        // below; this hold keeps it valid until the release.
        page->retain();
        EXPECT_EQ(" ", summary(page)) << "nothing is loaded before the page is shown";
        push(page);
        EXPECT_TRUE(dialogs.waitingShown);
        // The box has to close in both cases; only what is left on screen differs, the page with 3
        // rows or another scene.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.step();
        EXPECT_EQ(c.shown, running<CClassMng>() == page);
        EXPECT_EQ(c.shown ? 3u : 0u, page->GetGrid()->GetCells()->count());
        page->release();
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
}

// A zone-list reload puts a new school record in place and lets the old one go while the list waits on
// it: the wait still ends, so the waiting box does not stay up for good.
TEST_F(ClassList, AReloadedSchoolRecordDoesNotLeaveTheListWaiting) {
    // The delay keeps the first download running while the record is swapped; an instant reply
    // could end the wait before the swap.
    server.on("GET", kClassListPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply = vqtest::jsonReply(oldmgmttest::kClasses);
        reply.delay = std::chrono::milliseconds(200);
        return reply;
    });
    CSchoolInfo* waited = makeSchool(false);
    CClassMng* page = push(CClassMng::create());
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(dialogs.waitingShown);
    // The old record leaves the list and the new one takes its place before the old one is
    // released. `waited` may be gone after that release and is not used again.
    schools.pop_back();
    makeSchool(false);
    waited->release();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_EQ(page, running<CClassMng>());
    EXPECT_EQ(3u, page->GetGrid()->GetCells()->count());
}

// The rows hold their classes: a new download of the school data frees the old records, and a tap on a
// row afterwards still opens the class it showed.
TEST_F(ClassList, RowsKeepTheirClassesThroughANewDownload) {
    CSchoolInfo* school = makeSchool(true);
    CClassMng* page = push(CClassMng::create());
    ASSERT_NE(nullptr, page);
    // Downloading alone does not swap the records in this sequence; loading from the cache
    // afterwards does, and the rows have to outlive that.
    ASSERT_TRUE(school->Download(true));
    ASSERT_TRUE(harness.stepUntil([&] { return !school->IsDownloading(); }));
    ASSERT_TRUE(school->LoadFromCache());
    CGridViewCellInfo* first = page->GetGrid()->CellAt(0);
    auto* row = dynamic_cast<CClassMngCell*>(first->m_pNode);
    ASSERT_NE(nullptr, row);
    // Reads through the row's own class, which would be a freed record if the row had not kept it.
    EXPECT_EQ("Class 3-1", row->GetClass()->m_strName);
    EXPECT_TRUE(page->OnGridEvent(CGridView::kEventCellTapped, row, nullptr, nullptr));
    harness.step();
    auto* opened = running<CClassMngView>();
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ("Class 3-1", std::string(dynamic_cast<cocos2d::ui::Label*>(named("title", opened))->getStringValue()));
}

}  // namespace
