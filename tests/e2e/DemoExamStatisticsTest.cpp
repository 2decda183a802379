/*
 * Tests the score statistics against the demo platform, with the date pinned to a winter day: two
 * tests as a head teacher and two as a pupil. All of them sign in through signInWithLists and open
 * the score query app; three go on through openFirstExam, which waits for the first page of exams
 * and taps one, and the last uses the trend button instead. Data arrives in stages, so each test
 * waits for the very piece it reads next, such as settings, records, rows or counts. Some controls
 * are tapped at their place on the screen, after scrolling if necessary, and others have their
 * click event fired directly.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/scores/stats/vqBandPie.h"
#include "features/scores/stats/vqClassScoreTable.h"
#include "features/scores/stats/vqClassStatisticScene.h"
#include "features/scores/stats/vqClassSubjectScene.h"
#include "features/scores/stats/vqLineChartScene.h"
#include "features/scores/stats/vqPieChartSetting.h"
#include "features/scores/stats/vqStatisticDetail.h"
#include "features/scores/stats/vqStudentStatisticScene.h"
#include "features/scores/stats/vqStudentRecord.h"
#include "features/scores/stats/vqStudentSubjectScene.h"
#include "features/scores/vqScoreQueryScene.h"
#include "features/scores/vqScoresRegistration.h"
#include "testing/PinnedLocalTime.h"
#include "app/public/vqSessionDataServices.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/scene/vqSideMenu.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollStrips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// 2026-12-28 12:00 in Asia/Shanghai: the first semester of the 2026 school year.
int64_t WinterDay() {
    // Seconds since 1970 for 04:00 UTC, which is noon in Shanghai: 20815 days of 86400 seconds and
    // another 14400.
    return 1798430400;
}

template <typename T>
T* RunningScreen() {
    // Here the screen is the first child of the running scene. No scene, an empty one or a first
    // child of another type gives null.
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    cocos2d::CCArray* children = scene ? scene->getChildren() : nullptr;
    return children && children->count() ? dynamic_cast<T*>(children->objectAtIndex(0)) : nullptr;
}

vqPieChartSetting* FindPanel(cocos2d::CCNode* node) {
    // Searches depth first and returns the first panel met, the starting node included. A null
    // node is allowed: the cast yields null and the loop below has no children to visit.
    if (auto* panel = dynamic_cast<vqPieChartSetting*>(node))
        return panel;
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (vqPieChartSetting* found = FindPanel(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
            return found;
    return nullptr;
}

class DemoExamStatistics : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        // The base is set up first and the shipped text tables are installed after it, so they are
        // in place before a test opens a screen.
        DemoNoticesShell::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream shipped(std::string(source ? source : ".") + "/res/TextTables.json");
        // Reads the file to its end; a file that cannot be opened gives an empty string. The text
        // is a temporary that lives just until the call returns.
        installTextTables(std::string(std::istreambuf_iterator<char>(shipped), {}).c_str());
    }
    void signInWithLists(const char* login, const char* password) {
        ASSERT_TRUE(signIn(login, password));
        stores->ReadZoneList();
        stores->ReadFriendList();
        // The friend list has been asked for too, but the wait covers the zones alone.
        ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetZoneList().empty(); }));
    }
    // The score query app with an exam of its first page tapped, the latest unless told.
    void openFirstExam(size_t index = 0) {
        cocos2d::CCScene* scene = openApp(vqScoreQueryScene::kAppId);
        ASSERT_NE(scene, nullptr);
        auto* query = dynamic_cast<vqScoreQueryScene*>(scene->getChildren()->objectAtIndex(0));
        ASSERT_NE(query, nullptr);
        vqScoreQueryTarget* target = query->GetTarget(0);
        ASSERT_NE(target, nullptr);
        // The flag is also clear before any request has gone out, so the number of shown exams is
        // tested as well; together they mean that the first page has arrived.
        ASSERT_TRUE(harness.stepUntil(
            [&] { return !target->pageRequestOut && target->extra.getInt("shown", 0) > 0; }));
        std::vector<CLCBase*> exams = rows(target->pageList->listView);
        // Guards the access below: index 3, for example, needs at least four exams on the page.
        ASSERT_GT(exams.size(), index);
        tapNode(exams[index]);
        harness.steps(3);
    }
    static std::vector<int> bounds(vqJson* settings) {
        std::vector<int> found;
        // Flattens the bands into start and stop pairs: bands from 0 to 80 and from 80 to 100 give
        // 0, 80, 80, 100. A missing bound appears as -1, and null settings or missing sections
        // give an empty list.
        std::vector<vqJsonNode*>* sections = settings ? settings->getArray("sections") : nullptr;
        for (size_t i = 0; sections && i < sections->size(); ++i) {
            found.push_back((*sections)[i]->getObject()->getInt("start", -1));
            found.push_back((*sections)[i]->getObject()->getInt("stop", -1));
        }
        return found;
    }

    // A member, so the date is already pinned when SetUp and the sign-in run, and stays so until
    // the fixture is destroyed.
    vqtest::PinnedLocalTime pinned{WinterDay};
    vqScoresRegistration scores;
};

}  // namespace

// A head teacher taps her class's latest exam: its header and the pie of the default bands over its 15
// pupils; she sets two bands of her own, saves them, and the pie is counted again over them; its subject
// opens with the class's pupils.
TEST_F(DemoExamStatistics, ATeacherSetsTheBandsOfAClassExamAndSeesThemCounted) {
    ASSERT_NO_FATAL_FAILURE(signInWithLists("teacher.wang", "teach123"));
    ASSERT_NO_FATAL_FAILURE(openFirstExam());
    vqClassStatisticScene* screen = RunningScreen<vqClassStatisticScene>();
    ASSERT_NE(screen, nullptr);
    vqBandPie* pie = screen->bandPie();
    // The settings are null until they arrive, so the pointer is tested before the number of
    // pupils is read.
    ASSERT_TRUE(
        harness.stepUntil([&] { return pie->settings() && pie->settings()->getInt("students", 0) == 15; }));
    auto* name = dynamic_cast<CLCText*>(screen->headerPanel()->FindByName("Label_48"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetDisplayText(), "Final review quiz");
    // Four bands that meet at 60, 75 and 85, each bound appearing as the stop of one band and the
    // start of the next.
    EXPECT_EQ(bounds(pie->settings()), (std::vector<int>{0, 60, 60, 75, 75, 85, 85, 100}));
    ASSERT_NE(pie->legend(), nullptr);

    tapNode(screen->piePanelLink());
    // Gives the side menu time to slide in before its panel is looked for.
    harness.advance(1.0f);
    ASSERT_NE(pie->settingsMenu(), nullptr);
    vqPieChartSetting* panel = FindPanel(pie->settingsMenu());
    ASSERT_NE(panel, nullptr);
    const std::vector<CLCEdit*>& ring = panel->editRing();
    // Three fields for each of the four bands, in the order start, stop and label.
    ASSERT_EQ(ring.size(), 12u);
    // Field 3 * row is the first of its band, and two parents up is the node that holds the band's
    // remove button. Going from the last band backwards keeps the indexes valid: field 9 is used
    // first, then field 6. In the other order, removing band 2 would leave nine fields and no
    // field 9.
    for (int row = 3; row >= 2; --row) {
        CLCBase* remove =
            static_cast<CLCBase*>(ring[3 * row]->getParent()->getParent())->FindByName("Button_75");
        ASSERT_NE(remove, nullptr);
        // Fires the click directly, so it does not matter where the button lies on the screen.
        remove->event.Fire(CLCButton::kEventClicked, remove, nullptr);
    }
    ASSERT_EQ(panel->editRing().size(), 6u);
    // Two bands of start, stop and label. The first stops where the second starts, so no score
    // between 0 and 100 is left out.
    const char* typed[] = {"0", "80", "Below 80", "80", "100", "80 and up"};
    for (int i = 0; i < 6; ++i)
        panel->editRing()[i]->SetText(typed[i]);
    auto* save = dynamic_cast<CLCButton*>(panel->FindByName("Button_124"));
    ASSERT_NE(save, nullptr);
    save->event.Fire(CLCButton::kEventClicked, save, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return pie->settingsMenu() == nullptr; }));
    // Two sections alone could be just the saved bounds; the count node shows that the pupils have
    // been counted over them.
    ASSERT_TRUE(harness.stepUntil([&] {
        std::vector<vqJsonNode*>* sections = pie->settings()->getArray("sections");
        return sections && sections->size() == 2 && (*sections)[0]->getObject()->findNode("count", false);
    }));
    EXPECT_EQ(bounds(pie->settings()), (std::vector<int>{0, 80, 80, 100}));
    // The array is fetched after the wait, so it is the counted one. The two counts must make 15:
    // a pupil with exactly 80 points counted in both bands would make it 16.
    std::vector<vqJsonNode*>* sections = pie->settings()->getArray("sections");
    EXPECT_EQ(
        (*sections)[0]->getObject()->getInt("count", 0) + (*sections)[1]->getObject()->getInt("count", 0),
        15);
    EXPECT_STREQ((*sections)[1]->getObject()->getString("label", ""), "80 and up");

    // Its one subject, under the subjects tab, opens with the class's pupils in it.
    ASSERT_NE(screen->detailPanel(), nullptr);
    // The side menu has slid out.
    harness.advance(1.0f);
    ASSERT_EQ(RunningScreen<vqClassStatisticScene>(), screen);
    // The tab bar has to be in view for the tap to hit it, so the list is scrolled to its end
    // without animation. The same is done again once the subject's row has been added, because the
    // list has grown.
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.steps(2);
    tapNode(screen->detailPanel()->tabBar()->FindByName("CheckBox_65"));
    // The subject rows are built after the tab has been chosen, so the row is touched when it
    // exists.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->detailPanel()->subjectRows().size() == 1; }));
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.steps(2);
    tapNode(screen->detailPanel()->subjectRows()[0]);
    harness.steps(3);
    vqClassSubjectScene* subject = RunningScreen<vqClassSubjectScene>();
    ASSERT_NE(subject, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return subject->rows().size() == 15; }));
}

// A head teacher's monthly test of three subjects opens on its score table: the class's pupils in the
// platform's order, ten at first and the rest as the list reaches its end; a tap on the total's header lists
// the lowest total first, and a sideways drag over the rows moves the header and every row together.
TEST_F(DemoExamStatistics, ATeacherSortsAndScrollsTheClassScoreTable) {
    ASSERT_NO_FATAL_FAILURE(signInWithLists("teacher.wang", "teach123"));
    // Index 3 is the fourth exam of the page; the name checked further down confirms that it is
    // the monthly test.
    ASSERT_NO_FATAL_FAILURE(openFirstExam(3));
    vqClassStatisticScene* screen = RunningScreen<vqClassStatisticScene>();
    ASSERT_NE(screen, nullptr);
    // The detail panel may still be null at first. All 15 records are there before all rows are:
    // the next check finds ten rows for them.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->detailPanel() && screen->detailPanel()->records().size() == 15; }));
    vqStatisticDetail* detail = screen->detailPanel();
    EXPECT_EQ(detail->studentRows().size(), 10u);
    // Reads the totals in the order of the rows as they stand, so it is called again after
    // sorting. Each row carries its record as untyped user data.
    const auto totals = [&] {
        std::vector<double> found;
        for (CLCBase* row : detail->studentRows())
            found.push_back(static_cast<vqStudentRecord*>(row->getUserData())->data()->getFloat("score", 0));
        return found;
    };
    std::vector<double> shown = totals();
    // Sorted when read backwards means that the highest total comes first; equal totals may stand
    // side by side.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    // Reaching the end of the list is what makes it add the remaining five rows.
    screen->scoreList()->listView->ScrollToEnd(false);
    ASSERT_TRUE(harness.stepUntil([&] { return detail->studentRows().size() == 15; }));
    // Back to the top, so that the header is in its place within the list; the check below makes
    // sure of that before one of its cells is tapped.
    screen->scoreList()->listView->ScrollToBeginning(false);
    harness.steps(2);
    ASSERT_FALSE(detail->headerDetached());
    tapNode(detail->table()->HeaderCell(vqStudentRecord::kTotal));
    harness.steps(2);
    shown = totals();
    ASSERT_FALSE(shown.empty());
    // The same totals now rise, over all 15 rows, since every row was built before the header was
    // tapped.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

    auto* name = dynamic_cast<CLCText*>(screen->headerPanel()->FindByName("Label_48"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetDisplayText(), "Monthly test November");
    cocos2d::extension::CCScrollView* header = detail->table()->strips()->header();
    // Without columns wider than the view there would be nothing to scroll, and the drag below
    // would prove nothing.
    ASSERT_GT(header->getContainer()->getContentSize().width, header->getViewSize().width);
    screen->scoreList()->listView->ScrollToEnd(false);
    harness.steps(2);
    CLCBase* row = detail->studentRows().back();
    // The drag starts at a point in the last row's own coordinates, which is in view after
    // scrolling to the end.
    const cocos2d::CCPoint start = row->convertToWorldSpace(cocos2d::CCPoint(800, 30));
    harness.touchBegin(start);
    // Moves left in five steps of 30, at 30, 60, 90, 120 and 150, so it passes as a drag and not
    // as a tap; the touch ends where the last move was.
    for (int i = 1; i <= 5; ++i)
        harness.touchMove(start - cocos2d::CCPoint(30.0f * i, 0));
    harness.touchEnd(start - cocos2d::CCPoint(150, 0));
    // Lets any movement that goes on after the release come to rest before offsets are compared.
    harness.steps(60);
    // A negative offset means that the content has moved to the left of its starting place.
    EXPECT_LT(header->getContentOffset().x, 0);
    // Every row has a strip of its own, found by tag. All offsets must equal the header's exactly,
    // also in the rows that were not touched, or the columns would no longer line up.
    for (CLCBase* shownRow : detail->studentRows()) {
        auto* strip = dynamic_cast<cocos2d::extension::CCScrollView*>(
            shownRow->getChildByTag(vqClassScoreTable::kStripTag));
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getContentOffset().x, header->getContentOffset().x);
    }
}

// A pupil taps his latest exam: the card, its subject and his rank trend come from the platform; the subject
// opens with the ring of classmates he beat.
TEST_F(DemoExamStatistics, APupilOpensHisExam) {
    ASSERT_NO_FATAL_FAILURE(signInWithLists("pupil01", "pupil123"));
    ASSERT_NO_FATAL_FAILURE(openFirstExam());
    vqStudentStatisticScene* screen = RunningScreen<vqStudentStatisticScene>();
    ASSERT_NE(screen, nullptr);
    // The exam and the list of subjects are both needed below, and either may be null until the
    // reply has been used.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->examInfo() && screen->subjectList(); }));
    auto* name =
        dynamic_cast<CLCText*>(screen->section(vqStudentStatisticScene::kCard)->FindByName("Label_48"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetDisplayText(), "Final review quiz");
    std::vector<vqJsonNode*>* subjects = screen->examInfo()->getArray("subjects");
    ASSERT_NE(subjects, nullptr);
    ASSERT_EQ(subjects->size(), 1u);
    EXPECT_STREQ((*subjects)[0]->getObject()->getString("name", ""), "Mathematics");
    std::vector<CLCBase*> subjectRows = rows(screen->subjectList()->listView);
    ASSERT_EQ(subjectRows.size(), 1u);
    // The exam shows ranks to its pupils: the card carries them and the trend is drawn.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->rankSummary()->getArray("records"); }));
    EXPECT_FALSE(screen->trend().classPoints.empty());

    tapNode(subjectRows[0]);
    harness.steps(3);
    vqStudentSubjectScene* subject = RunningScreen<vqStudentSubjectScene>();
    ASSERT_NE(subject, nullptr);
    vqJson* shown = (*subjects)[0]->getObject();
    // The ring shows the number of pupils less crk: 15 pupils and a crk of 4 would give 11.
    // Missing fields would read as 0 and give 0, which the last check rules out.
    EXPECT_EQ(subject->ringValue(), shown->getInt("students", 0) - shown->getInt("crk", 0));
    EXPECT_GT(subject->ringValue(), 0);
}

// The trend button of a pupil's page draws his class and grade rank over the exams of the semester, the
// three that show ranks to pupils giving their points.
TEST_F(DemoExamStatistics, APupilSeesHisRankTrend) {
    ASSERT_NO_FATAL_FAILURE(signInWithLists("pupil01", "pupil123"));
    // The school's switch that opens rank lists to pupils comes with the session's own reads.
    ASSERT_TRUE(harness.stepUntil([&] { return GetSessionDataServices().IsRankListEnabled(); }));
    cocos2d::CCScene* scene = openApp(vqScoreQueryScene::kAppId);
    ASSERT_NE(scene, nullptr);
    // This test does not tap an exam, so it repeats the wait for the first page that openFirstExam
    // does for the others.
    auto* query = dynamic_cast<vqScoreQueryScene*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(query, nullptr);
    vqScoreQueryTarget* target = query->GetTarget(0);
    ASSERT_TRUE(
        harness.stepUntil([&] { return !target->pageRequestOut && target->extra.getInt("shown", 0) > 0; }));
    auto* trend = dynamic_cast<CLCButton*>(query->FindControl("Button_55"));
    ASSERT_NE(trend, nullptr);
    // Firing the event would work on a hidden button as well, so its visibility is checked first.
    ASSERT_TRUE(trend->isVisible());
    trend->event.Fire(CLCButton::kEventClicked, trend, nullptr);
    harness.steps(3);
    vqLineChartScene* chart = RunningScreen<vqLineChartScene>();
    ASSERT_NE(chart, nullptr);
    // The records may be missing or empty until the reply has come, and both cases keep the wait
    // going.
    ASSERT_TRUE(harness.stepUntil([&] {
        std::vector<vqJsonNode*>* records = chart->records()->getArray("records");
        return records && !records->empty();
    }));
    EXPECT_EQ(chart->records()->getArray("records")->size(), 12u);
    // Twelve exams are listed and three give a point, so an exam that does not show its ranks to
    // pupils stays in the records without adding to the line.
    EXPECT_EQ(chart->trend().classPoints.size(), 3u);
}
