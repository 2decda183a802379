/*
 * Runs the student homework app against the seeded school in three stories: a pupil pages through
 * homework and opens one, a parent switches between children, and a pupil leaves a video lesson
 * half watched. openAs loads zones and friends before it opens the panel, since the view is built
 * from them. The helpers read rows and labels by the template names of the layout, and return a
 * placeholder while something isn't there yet, so they can be polled with stepUntil. Results are
 * checked on the view, on the opened page, in the platform's database and in the local progress
 * file.
 */
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/common/vqStudentObject.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqReadingProgressFile.h"
#include "features/homework/student/vqHWStudentView.h"
#include "features/homework/student/vqHomeworkScene.h"

#include "app/names/vqDisplayNames.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/zones/vqSessionDataStores.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "tests/e2e/DemoHomeworkShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

namespace {

// The homework app of the student client against the demo platform's seeded school.
class DemoHomeworkHome : public vqtest::DemoHomeworkShell {
protected:
    // Signs in, reads the zones and friends as the home page does, and opens app 1146 as a home tile does.
    vqHWStudentView* openAs(const char* loginName, const char* password, size_t zones) {
        // The zones argument is the least number of zones to wait for, 2 for the pupil and 3 for
        // the parent in these tests. The waits use EXPECT, so a timeout is recorded and the panel
        // is still opened.
        EXPECT_TRUE(signIn(loginName, password));
        stores->ReadZoneList();
        stores->ReadFriendList();
        EXPECT_TRUE(harness.stepUntil([&] { return stores->GetZoneList().size() >= zones; }));
        // A parent's children come with the friend list: the view's chooser is built from them.
        EXPECT_TRUE(harness.stepUntil([&] { return !stores->GetFriendList().empty(); }));
        harness.steps(5);
        return openHomeworkPanel<vqHWStudentView>();
    }
    static CLCListView* page(vqHWStudentView* view, int index) { return view->GetPageList(index); }
    // The names on the homework page, the earlier entry as "earlier".
    static std::vector<std::string> names(vqHWStudentView* view) {
        // Rows that aren't loaded have no node and are skipped, so the result can be shorter than
        // the cell count. A loaded row without the name label shows up as "?" instead of
        // vanishing.
        std::vector<std::string> shown;
        CListView* list = page(view, vqHWStudentView::kHomeworkPage)->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // The rows the view makes: a node while the row is loaded.
            CLCBase* row = CLCBase::AsControl(list->GetCellAt(i)->GetNode());
            if (!row)
                continue;
            auto* name = dynamic_cast<CLCText*>(row->FindByName("Label_94"));
            shown.push_back(row->name == "Panel_122" ? "earlier" : name ? name->GetDisplayText() : "?");
        }
        return shown;
    }
    // Counts cells, not homework records: the "earlier" entry takes a cell too, so 15 cells go
    // with 14 records.
    bool listed(vqHWStudentView* view, size_t rowCount) {
        return harness.stepUntil([&] {
            return page(view, vqHWStudentView::kHomeworkPage)->listView->GetCellCount() ==
                   static_cast<int>(rowCount);
        });
    }
    vqHWTopicScene* homeworkPage() {
        // The page is looked for as the first child of the running scene. Any other scene gives
        // null, which lets callers wait for the page to appear.
        cocos2d::CCScene* running = harness.director().getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        return children && children->count() ? dynamic_cast<vqHWTopicScene*>(children->objectAtIndex(0))
                                             : nullptr;
    }
    // The shipped text tables, as the program shows them.
    void installShippedTexts() {
        // Falls back to the working directory when the variable isn't set. A file that can't be
        // opened is read as an empty string.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream file(std::string(source ? source : ".") + "/res/TextTables.json");
        const std::string texts{std::istreambuf_iterator<char>(file), {}};
        installTextTables(texts.c_str());
    }
    // The text of a label in the first row made from the template.
    static std::string rowLabel(vqHWTopicScene* page, const char* templateName, const char* label) {
        // Passes over rows of other templates and rows that lack the label. "(no row)" differs
        // from the texts expected below, so polling goes on until the row exists.
        CListView* list = page->GetList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetNodeAt(i));
            auto* text = row && row->name == templateName ? dynamic_cast<CLCText*>(row->FindByName(label)) : nullptr;
            if (text)
                return text->GetDisplayText();
        }
        return "(no row)";
    }
    // Registers the scene factory under the app id for the life of the fixture, so the panel can
    // be opened by that id.
    vqAppEntryRegistration homeEntry{vqHomeworkScene::kAppId, vqHomeworkScene::sceneForEntry};
};

TEST_F(DemoHomeworkHome, APupilPagesThroughTheOwnHomeworkSeesTheWrongQuestionsAndOpensOne) {
    installShippedTexts();
    vqHWStudentView* view = openAs("pupil01", "pupil123", 2);
    ASSERT_NE(view, nullptr);
    // A pupil has no children to choose between, so no chooser is made.
    EXPECT_EQ(view->GetChooser(), nullptr);
    ASSERT_TRUE(listed(view, 11));
    harness.steps(3);
    std::vector<std::string> first = names(view);
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], "earlier");
    EXPECT_EQ(first[1], "Fractions in five minutes");
    EXPECT_EQ(first[2], "My house");
    CListView* list = page(view, vqHWStudentView::kHomeworkPage)->listView;
    EXPECT_NE(list->GetBottomSpinner(), nullptr) << "a full page: there may be more";
    // Fires the list's event directly, in place of scrolling to its end, to ask for the next page.
    list->Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(listed(view, 15));
    EXPECT_EQ(list->GetBottomSpinner(), nullptr) << "the last page was short";
    EXPECT_EQ(view->GetHomeworkRecords()->count(), 14u);

    view->ShowPage(vqHWStudentView::kWrongPage);
    // The statistics are filled in after the page is shown, so they are waited for.
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetStatistics()->count() == 1; }));
    auto* entry = static_cast<vqStudentObject*>(view->GetStatistics()->objectAtIndex(0));
    EXPECT_EQ(entry->id, 2001);
    EXPECT_EQ(entry->count, 6);
    EXPECT_EQ(entry->rates, (std::vector<float>{40, 55, 73}));
    // The mean of the three rates: (40 + 55 + 73) / 3 = 168 / 3 = 56.
    EXPECT_FLOAT_EQ(entry->average, 56);

    // "Draw your street", which the pupil answered, opens whole on its homework page.
    vqHomework* street = nullptr;
    for (unsigned i = 0; i < view->GetHomeworkRecords()->count(); ++i) {
        auto* homework = static_cast<vqHomework*>(view->GetHomeworkRecords()->objectAtIndex(i));
        if (homework->id == "9005")
            street = homework;
    }
    ASSERT_NE(street, nullptr);
    EXPECT_TRUE(street->hasState(vqHomework::kSubmitted));
    EXPECT_TRUE(street->isRedflower);
    view->ShowPage(vqHWStudentView::kHomeworkPage);
    view->OpenHomework(street);
    ASSERT_TRUE(harness.stepUntil([&] { return homeworkPage() != nullptr; }));
    vqHWTopicScene* opened = homeworkPage();
    EXPECT_EQ(opened->GetMode(), vqHWTopicScene::kModeHomework);
    // Compares pointers: the page works on the very object in the view's list, not on a second one
    // with the same id.
    EXPECT_EQ(opened->GetHomework(), street);
    EXPECT_EQ(opened->GetStudentInfo()->uid, 2001);
    EXPECT_EQ(opened->GetStudentInfo()->classId, 601);
    EXPECT_EQ(street->getItemCount(), 1);
    EXPECT_EQ(opened->GetTopReaders(), (std::vector<int>{2001}));
    // The start date in the page's own date texts, and the first reader's name as the platform tells it.
    EXPECT_EQ(rowLabel(opened, "Panel_64", "Label_96_0"), "2026/12/5");
    // The name comes later than the row, hence the wait. The blank after "Ada" is part of the
    // displayed text.
    EXPECT_TRUE(harness.stepUntil([&] { return rowLabel(opened, "Panel_125", "_UserNickName") == "Ada "; }))
        << rowLabel(opened, "Panel_125", "_UserNickName");
}

TEST_F(DemoHomeworkHome, AParentOfTwoChoosesAChildAndSeesThatChildsHomework) {
    vqHWStudentView* view = openAs("parent11", "parent123", 3);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetChooser(), nullptr);
    EXPECT_TRUE(view->GetChooser()->isVisible());
    ASSERT_NE(view->GetChildCell(2016), nullptr);
    ASSERT_NE(view->GetChildCell(2017), nullptr);
    std::string one, two;
    // The expected badges are formatted from the same text resource as the view's, so the test
    // doesn't depend on its wording.
    FormatRscString(&one, "@hw_txt_new_note", 1);
    FormatRscString(&two, "@hw_txt_new_note", 2);
    // Gives an empty string while the label isn't found, which matches neither expected badge and
    // keeps the wait going.
    auto badge = [&](int uid) {
        auto* note =
            dynamic_cast<CLCText*>(view->GetChildCell(uid)->FindByName("Panel_28")->FindByName("Label_29_0"));
        return note ? note->GetDisplayText() : "";
    };
    ASSERT_TRUE(harness.stepUntil([&] { return badge(2017) == two; }));
    EXPECT_EQ(badge(2016), one);
    auto* where = dynamic_cast<CLCText*>(view->GetChildCell(2017)->FindByName("Label_96_0"));
    ASSERT_NE(where, nullptr);
    // The school and class text is filled in over later frames, so it is polled through the label
    // found above.
    EXPECT_TRUE(harness.stepUntil([&] {
        return where->GetDisplayText() == "Quillan Demo School Junior 1, Class 2";
    })) << where->GetDisplayText();
    tapNode(view->GetChildCell(2017));
    // The "earlier" entry and the two homeworks of this child make three cells.
    ASSERT_TRUE(listed(view, 3));
    harness.steps(3);
    EXPECT_EQ(names(view), (std::vector<std::string>{"earlier", "Times tables", "Reading log"}));
    // Choosing a child moves the whole context: the class becomes 602 and the school 501 along
    // with the uid.
    EXPECT_EQ(view->GetCurrentChild()->uid, 2017);
    EXPECT_EQ(view->GetCurrentChild()->classId, 602);
    EXPECT_EQ(view->GetCurrentChild()->schoolId, 501);
}

// pupil01 opens the seeded micro-lesson from a shared link, watches two minutes of its five-minute video
// and leaves the page: the school holds the share watched and this computer keeps it for the next report.
TEST_F(DemoHomeworkHome, APupilWhoWatchesPartOfAMicroLessonAndLeavesHasTheShareHeld) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    // Gives the stack a bottom scene, so that popping the lesson page below has a scene to return
    // to.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    vqHWTopicScene::OpenFromLink("9009", 601);
    ASSERT_TRUE(harness.stepUntil([&] { return homeworkPage() != nullptr; }));
    vqHomework* lesson = homeworkPage()->GetHomework();
    ASSERT_NE(lesson, nullptr);
    // Popping the page may drop its hold on the homework; this one lasts until the release at the
    // end.
    lesson->retain();
    CLCVideo* video = lesson->GetProgressVideo();
    ASSERT_NE(video, nullptr) << "the page hands its video to the homework";
    // Marks the 120 different seconds 0 to 119. Of a video of 300 seconds that is 120 / 300 = 40
    // percent.
    for (int second = 0; second < 120; ++second)
        video->MarkWatched(static_cast<float>(second));
    // Leaving the page is what sets off the report; nothing in the test calls for it directly.
    harness.director().popScene();
    // Joins class and share into one string, so both are compared at once. The share is stored in
    // hundredths of a percent: 40 percent is 4000, giving "601/4000".
    const char* held = "SELECT class_id || '/' || hundredths FROM homework_progress WHERE homework_id = 9009 "
                       "AND user_id = 2001";
    EXPECT_TRUE(harness.stepUntil([&] { return platform.db().selectOne(held, {}) == "601/4000"; }))
        << platform.db().selectOne(held, {});
    vqReadingProgressFile::Entry kept;
    // A new file object is made on each try, so a try doesn't depend on what an earlier object had
    // read.
    EXPECT_TRUE(harness.stepUntil(
        [&] { return vqReadingProgressFile(vqReadingProgressFile::PathForUser()).Read("9009", &kept); }));
    EXPECT_EQ(kept.userId, 2001);
    EXPECT_EQ(kept.classId, 601);
    // The local file keeps the same share in percent, 40, where the platform's table has 4000.
    EXPECT_DOUBLE_EQ(kept.progress, 40);
    lesson->release();
}

}  // namespace
