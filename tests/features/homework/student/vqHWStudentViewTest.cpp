/*
 * Tests the homework view of pupils and parents through the real home scene, with the clock pinned
 * to 10:00. Most tests set the replies, open the view as a pupil or as a parent of three, wait
 * with loaded and then compare the rows, the requests sent or the page opened. The number given to
 * loaded is the total of list requests since the start, so it grows with each load. Tests about
 * late replies register the list route again with a held answer and release it once the newer
 * state is shown. Parents go through a chooser of children first, and the back tests follow that
 * path in reverse.
 */
#include "tests/features/homework/student/HomeworkHomeFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqAppEntry.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/charts/DrawLines.h"
#include "features/homework/student/vqHWChildCell.h"
#include "features/homework/student/vqHWHomeworkCell.h"
#include "features/homework/student/vqHWStatisticsCell.h"
#include "runtime/vqGlobalParams.h"
#include "testing/PinnedLocalTime.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/controls/CLCButton.h"

using hwtest::Element;
using hwtest::HomeworkHomeFixture;
using vqtest::SessionUser;

namespace {

// Ten hours, or 36000 seconds, into the pinned day. A deadline one day earlier therefore reads as
// yesterday at 10:00.
constexpr int64_t kNow = vqtest::PinnedLocalTime::kTodayStart + 10 * 3600;  // 10:00
constexpr int kSchool = 501;
int64_t PinnedNow() {
    return kNow;
}

bool SameColor(const cocos2d::ccColor3B& a, const cocos2d::ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class StudentList : public HomeworkHomeFixture {
protected:
    // A pupil in class 601 of the school.
    vqHWStudentView* openPupil() {
        start(SessionUser::pupil(2001));
        // The pupil's class 601 comes from this zone; later tests expect it in the opened page's
        // student and in the wrong book.
        session.addZone(601, 201, kSchool)->m_nSchoolId = kSchool;
        return openView();
    }
    // A parent of 2001 (class 601), 2016 (class 602) and 2099, who is in no class yet.
    vqHWStudentView* openParentOfThree() {
        start(SessionUser::parent(3001));
        // The third argument matches the class id given to each friend below. Class 0 belongs to
        // the child without a class, which the chooser must refuse to open.
        for (int classId : {601, 602, 0})
            session.addZone(900000 + classId, 302, classId)->m_nSchoolId = kSchool;
        session.addFriend(2001, CFriendUserInfo::kRelModeClass)->m_nClassId = 601;
        session.addFriend(2016, CFriendUserInfo::kRelModeClass)->m_nClassId = 602;
        session.addFriend(2099, CFriendUserInfo::kRelModeClass)->m_nClassId = 0;
        return openView();
    }
    vqHWStudentView* openView() {
        // Kept in a member because tests reach the children and the back key through the home and
        // not through the view.
        home = open();
        return studentView(home);
    }
    CLCListView* homeworkList(vqHWStudentView* view) {
        return view->GetPageList(vqHWStudentView::kHomeworkPage);
    }
    CLCListView* wrongList(vqHWStudentView* view) { return view->GetPageList(vqHWStudentView::kWrongPage); }
    std::vector<std::string> names(vqHWStudentView* view) {
        std::vector<std::string> shown;
        // The leading row for earlier homework has no title of its own to compare, so it is named
        // "earlier". Only rows with a node are listed, which for long lists means those near the
        // view.
        for (CLCBase* row : rows(homeworkList(view)))
            shown.push_back(row->name == "Panel_122" ? "earlier" : textOf(row, "Label_94"));
        return shown;
    }
    // Waits for the list request and its reply.
    bool loaded(size_t requests) { return waitForRequests(hwtest::kListPath, requests) && settle(); }
    // Raises the list's own event directly, so paging and refreshing are tested without a drag
    // gesture.
    void fire(CLCListView* list, int id) { list->listView->Fire(id, nullptr, nullptr); }
    vqHWTopicScene* openedPage() {
        // Null as long as the running scene does not start with an answering page, so it also
        // serves as the check that nothing was opened.
        cocos2d::CCScene* running = harness.director().getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        return children && children->count() > 0 ? dynamic_cast<vqHWTopicScene*>(children->objectAtIndex(0))
                                                 : nullptr;
    }

    // A member, so the time is already pinned when the test body runs: deadlines made from vq_now
    // and the countdowns in the cells count from the same moment.
    vqtest::PinnedLocalTime clock{&PinnedNow};
    vqHomeworkScene* home = nullptr;
};

TEST_F(StudentList, APupilSeesPageOneLedByTheEarlierEntry) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 3));
    vqHWStudentView* view = openPupil();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(view->GetChooser(), nullptr);
    EXPECT_EQ(view->GetCurrentPage(), vqHWStudentView::kHomeworkPage);
    const vqtest::RecordedRequest request = requestsTo(hwtest::kListPath)[0];
    EXPECT_EQ(request.queryValue("uid"), "2001");
    EXPECT_EQ(request.queryValue("pagenum"), "1");
    EXPECT_EQ(request.queryValue("pagesize"), "10");
    EXPECT_EQ(request.queryValue("during"), "2");
    // The first row is not part of the reply; the view puts it in front of the three homework.
    EXPECT_EQ(names(view), (std::vector<std::string>{"earlier", "Homework 1", "Homework 2", "Homework 3"}));
}

TEST_F(StudentList, BrokenUnknownAndRepeatedElementsAreSkipped) {
    std::vector<Element> elements = hwtest::Numbered(1, 3);
    // Type 42 stands for an unknown kind. With the plain string, the repeated id h1 and the
    // element without an id, four of the six entries must go. The repeated one loses to the first,
    // so "Again" never shows.
    elements[1].type = 42;
    Element repeated = elements[0];
    repeated.name = "Again";
    Element noId;
    noId.name = "No id";
    pages[1] = R"({"result":0,"data":["text",)" + elements[0].Json() + "," + elements[1].Json() + "," +
               elements[2].Json() + "," + repeated.Json() + "," + noId.Json() + "]}";
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(names(view), (std::vector<std::string>{"earlier", "Homework 1", "Homework 3"}));
}

TEST_F(StudentList, AFullPageKeepsPagingOnAndAnEmptyOneEndsIt) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 10));
    pages[2] = hwtest::PageOf(hwtest::Numbered(11, 10));
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    CListView* list = homeworkList(view)->listView;
    // Ten elements fill the page size of 10 that is asked for, so the spinner stays and a next
    // page can be fetched.
    EXPECT_NE(list->GetBottomSpinner(), nullptr);
    fire(homeworkList(view), CListView::kShowNext);
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(requestsTo(hwtest::kListPath)[1].queryValue("pagenum"), "2");
    // Two pages of ten and the leading entry make 21 rows.
    EXPECT_EQ(list->GetCellCount(), 21);
    EXPECT_NE(list->GetBottomSpinner(), nullptr);
    fire(homeworkList(view), CListView::kShowNext);
    ASSERT_TRUE(loaded(3));
    EXPECT_EQ(requestsTo(hwtest::kListPath)[2].queryValue("pagenum"), "3");
    // Page 3 was not set, so the server sends an empty one. That ends the paging and leaves the 21
    // rows as they are.
    EXPECT_EQ(list->GetBottomSpinner(), nullptr);
    EXPECT_EQ(list->GetCellCount(), 21);
}

TEST_F(StudentList, APullToRefreshStartsAgainFromPageOne) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 10));
    pages[2] = hwtest::PageOf(hwtest::Numbered(11, 2));
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    fire(homeworkList(view), CListView::kShowNext);
    ASSERT_TRUE(loaded(2));
    // Changed before the refresh, so the new rows can only come from asking for page one again.
    pages[1] = hwtest::PageOf(hwtest::Numbered(31, 2));
    fire(homeworkList(view), CListView::kShowPrev);
    ASSERT_TRUE(loaded(3));
    EXPECT_EQ(requestsTo(hwtest::kListPath)[2].queryValue("pagenum"), "1");
    EXPECT_EQ(names(view), (std::vector<std::string>{"earlier", "Homework 31", "Homework 32"}));
    // The leading entry is a row but no record, so there are three rows and two records.
    EXPECT_EQ(view->GetHomeworkRecords()->count(), 2u);
}

TEST_F(StudentList, AFailedLaterPageIsAskedForAgain) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 10));
    pages[2] = R"({"result":3,"msg":"Busy"})";
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    fire(homeworkList(view), CListView::kShowNext);
    ASSERT_TRUE(loaded(2));
    // The failed page adds nothing: ten homework and the leading entry remain.
    EXPECT_EQ(homeworkList(view)->listView->GetCellCount(), 11);
    pages[2] = hwtest::PageOf(hwtest::Numbered(11, 1));
    fire(homeworkList(view), CListView::kShowNext);
    ASSERT_TRUE(loaded(3));
    // The page number moves on only with a good reply, so the next pull asks for page 2 again.
    // Counting up on a failure would lose that page for good.
    EXPECT_EQ(requestsTo(hwtest::kListPath)[2].queryValue("pagenum"), "2");
    EXPECT_EQ(homeworkList(view)->listView->GetCellCount(), 12);
}

TEST_F(StudentList, AReplyOfAnEarlierLoadIsDropped) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 2));
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    // The refresh's reply is held; a second refresh overtakes it.
    server.on("GET", hwtest::kListPath, [this](const vqtest::RecordedRequest&) {
        // The request being answered is already among the recorded ones, so a size of 2 means the
        // first refresh. It gets homework 50 and is held, while the one after it gets homework 60
        // at once.
        vqtest::CannedReply reply = vqtest::jsonReply(requestsTo(hwtest::kListPath).size() == 2
                                                          ? hwtest::PageOf(hwtest::Numbered(50, 1))
                                                          : hwtest::PageOf(hwtest::Numbered(60, 1)));
        reply.holdUntilReleased = requestsTo(hwtest::kListPath).size() == 2;
        return reply;
    });
    fire(homeworkList(view), CListView::kShowPrev);
    // The first refresh must have reached the server before the second starts, because the handler
    // tells them apart by their number alone.
    ASSERT_TRUE(server.waitForRequests(2));
    fire(homeworkList(view), CListView::kShowPrev);
    ASSERT_TRUE(waitForRequests(hwtest::kListPath, 3));
    ASSERT_TRUE(harness.stepUntil([&] { return names(view).size() == 2; }));
    server.release();
    // Gives the released reply time to come through. Were it accepted, homework 50 would now stand
    // in the list.
    harness.advance(0.5f);
    EXPECT_EQ(names(view), (std::vector<std::string>{"earlier", "Homework 60"}));
}

// With open set the text counts down to the deadline; otherwise it names the day and the time it
// was due.
struct DeadlineCase {
    const char* name;
    bool open;
    int64_t deadline;
    const char* shown;
};

class DeadlineLine : public HomeworkHomeFixture, public ::testing::WithParamInterface<DeadlineCase> {
protected:
    vqtest::PinnedLocalTime clock{&PinnedNow};
};

TEST_P(DeadlineLine, ShowsCountdownWhileOpenAndTheDueDayAfter) {
    ASSERT_NO_FATAL_FAILURE(start(SessionUser::pupil(2001)));
    vqHomework* homework = vqHomework::create(vqHomework::kMultiMedia);
    // The cell's text is computed straight from a homework and a given time, so no list or reply
    // is needed here.
    homework->expireDate->setTime(GetParam().deadline);
    EXPECT_EQ(vqHWHomeworkCell::DeadlineText(homework, GetParam().open, kNow), GetParam().shown);
}

constexpr int64_t kDay = 86400;
constexpr int64_t kTodayEight = vqtest::PinnedLocalTime::kTodayStart + 8 * 3600;

// Full minutes are shown: 9059 seconds are 150 minutes and 59 seconds, so 2 h 30 min, and 3599
// seconds give 59 min. Less than a minute still shows 1, and a passed deadline shows 0. Deadlines
// further away than a day show the date instead of a day word.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeadlineLine,
    ::testing::Values(DeadlineCase{"HoursAndMinutes", true, kNow + 2 * 3600 + 30 * 60 + 59,
                                   "2 h 30 min left"},
                      DeadlineCase{"SecondsLeftShowAMinute", true, kNow + 30, "0 h 1 min left"},
                      DeadlineCase{"JustUnderAnHour", true, kNow + 3599, "0 h 59 min left"},
                      DeadlineCase{"NeverNegative", true, kNow - 5000, "0 h 0 min left"},
                      DeadlineCase{"Yesterday", false, kTodayEight - kDay, "Yesterday  08:00 due"},
                      DeadlineCase{"Today", false, kTodayEight, "Today  08:00 due"},
                      DeadlineCase{"Tomorrow", false, kTodayEight + kDay, "Tomorrow  08:00 due"},
                      DeadlineCase{"Earlier", false, kTodayEight - 8 * kDay, "2023/03/20  08:00 due"}),
    [](const ::testing::TestParamInfo<DeadlineCase>& info) { return std::string(info.param.name); });

TEST_F(StudentList, CellsShowStatesInTheirColours) {
    std::vector<Element> elements = hwtest::Numbered(1, 4);
    // The four elements differ in behaviour, state and deadline, so that each row shows one
    // combination. Row 0 is the leading entry, which puts element 0 in cells[1].
    elements[0].behaviour = 8;  // online, open, not submitted, unread
    elements[1].behaviour = 8;
    elements[1].submitted = true;
    elements[1].read = true;
    elements[1].flower = true;
    elements[2].deadline = kNow - kDay;  // expired, not online
    elements[3].behaviour = 8;
    elements[3].deadline = kNow - kDay;  // expired, online, not submitted
    pages[1] = hwtest::PageOf(elements);
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    std::vector<CLCBase*> cells = rows(homeworkList(view));
    ASSERT_EQ(cells.size(), 5u);
    auto label = [](CLCBase* cell, const char* name) {
        return dynamic_cast<CLCText*>(cell->FindByName(name));
    };
    const cocos2d::ccColor3B grey{166, 166, 166}, blue{33, 166, 255};
    EXPECT_EQ(textOf(cells[1], "Label_84"), "Not submitted");
    EXPECT_TRUE(SameColor(label(cells[1], "Label_84")->textColor, blue));
    EXPECT_EQ(textOf(cells[1], "Label_82"), "Not read");
    EXPECT_FALSE(cells[1]->FindByName("Image_101")->isVisible());
    // Numbered sets deadlines 86400 seconds after the pinned time, which is 24 hours to the
    // minute.
    EXPECT_EQ(textOf(cells[1], "Label_96_0"), "24 h 0 min left");
    EXPECT_EQ(textOf(cells[2], "Label_84"), "submitted");
    EXPECT_TRUE(SameColor(label(cells[2], "Label_84")->textColor, grey));
    EXPECT_EQ(textOf(cells[2], "Label_82"), "read");
    EXPECT_TRUE(SameColor(label(cells[2], "Label_82")->textColor, grey));
    EXPECT_TRUE(cells[2]->FindByName("Image_101")->isVisible());
    // Homework that is not online has no submit state. Its label is hidden and the read label
    // takes over its position, so no gap is left.
    EXPECT_FALSE(label(cells[3], "Label_84")->isVisible());
    EXPECT_FLOAT_EQ(label(cells[3], "Label_82")->getPositionX(), label(cells[3], "Label_84")->getPositionX());
    EXPECT_EQ(textOf(cells[3], "Label_96_0"), "Yesterday  10:00 due");
    EXPECT_TRUE(SameColor(label(cells[3], "Label_82")->textColor, grey));
    // Not submitted is blue while the homework is open, as in cells[1], and grey once it has
    // expired.
    EXPECT_TRUE(SameColor(label(cells[4], "Label_84")->textColor, grey));
}

TEST_F(StudentList, ASubmitInTheAnsweringPageRefreshesTheCellWithoutARequest) {
    std::vector<Element> elements = hwtest::Numbered(1, 1);
    elements[0].behaviour = 8;
    pages[1] = hwtest::PageOf(elements);
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    auto* homework = static_cast<vqHomework*>(view->GetHomeworkRecords()->objectAtIndex(0));
    // Sets the bits on the record the list itself holds, then tells the view through the notifier,
    // so the cell can be redrawn from memory.
    homework->state |= vqHomework::kSubmitted | vqHomework::kRead;
    view->OnHomeworkStateChanged(homework);
    CLCBase* cell = rows(homeworkList(view))[1];
    EXPECT_EQ(textOf(cell, "Label_84"), "submitted");
    EXPECT_EQ(textOf(cell, "Label_82"), "read");
    harness.steps(3);
    // Still the one request of the first load, so the new state did not come from the server.
    EXPECT_EQ(requestsTo(hwtest::kListPath).size(), 1u);
}

TEST_F(StudentList, ATapFetchesTheWholeHomeworkAndOpensItForTheChild) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 2));
    Element whole = hwtest::Numbered(2, 1)[0];
    // A name different from the one in the list shows that the page opens with the detail reply
    // and not with the list element.
    whole.name = "Homework 2, whole";
    detailReply = R"({"result":0,"data":)" + whole.Json() + "}";
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    // This switch is shared by all answering pages and outlives a single one. It is turned off
    // first, so finding it on at the end shows that opening from the list turned it on.
    vqHWTopicScene::SetWorksTabsEnabled(false);
    // Row 2 is the second homework because the leading entry is row 0; among the records the same
    // homework has index 1.
    tap(rows(homeworkList(view))[2]);
    ASSERT_TRUE(waitForRequests(hwtest::kDetailPath, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return openedPage() != nullptr; }));
    const vqtest::RecordedRequest request = requestsTo(hwtest::kDetailPath)[0];
    EXPECT_EQ(request.queryValue("hw_id"), "h2");
    EXPECT_EQ(request.queryValue("uid"), "2001");
    vqHWTopicScene* page = openedPage();
    EXPECT_EQ(page->GetMode(), vqHWTopicScene::kModeHomework);
    // The page works on the list's own record, filled in place and not copied. That is how a
    // submit made in the page can show up in the list.
    EXPECT_EQ(page->GetHomework(), view->GetHomeworkRecords()->objectAtIndex(1));
    EXPECT_EQ(page->GetHomework()->name, "Homework 2, whole");
    EXPECT_EQ(page->GetStudentInfo()->uid, 2001);
    EXPECT_EQ(page->GetStudentInfo()->classId, 601);
    // The cast picks the notifier base of the view, whose address can differ from that of the view
    // itself.
    EXPECT_EQ(page->GetStateNotifier(), static_cast<vqHomeworkStateNotifier*>(view));
    EXPECT_TRUE(vqHWTopicScene::IsWorksTabsEnabled());
}

TEST_F(StudentList, AFailedDetailOpensNothing) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 1));
    detailReply = R"({"result":9,"msg":"Gone"})";
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    view->OpenHomework(static_cast<vqHomework*>(view->GetHomeworkRecords()->objectAtIndex(0)));
    ASSERT_TRUE(waitForRequests(hwtest::kDetailPath, 1));
    // Waits for the message box, since a failed read gives no other sign that the reply has been
    // handled.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(openedPage(), nullptr);
}

// A detail reply is read for the homework asked for only: one that names another homework is a failed
// read, which leaves the record as it was and tells the pupil; one that names none fills the asked record,
// which keeps its id.
TEST_F(StudentList, ADetailReplyNamingAnotherHomeworkOpensNothingAndMovesNoRecord) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 2));
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    auto* asked = static_cast<vqHomework*>(view->GetHomeworkRecords()->objectAtIndex(1));
    ASSERT_EQ(asked->id, "h2");
    struct Case {
        const char* name;
        const char* named;  // the reply's "hw_id" member, with its comma
        bool opens;
    };
    const Case cases[] = {
        {"the asked homework", R"("hw_id":"h2",)", true},
        {"another listed homework", R"("hw_id":"h1",)", false},
        {"a homework not listed", R"("hw_id":9002,)", false},
        {"an empty name", R"("hw_id":"",)", false},
        {"a name that is no text", R"("hw_id":{"id":"h2"},)", false},
        {"no name", "", true},
    };
    size_t asks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier good case leaves the name as "Whole", so it is put back; otherwise a refused
        // reply could not be told from one that was read.
        asked->name = "Homework 2";
        detailReply =
            std::string(R"({"result":0,"data":{)") + c.named +
            R"("hw_type":4,"hw_name":"Whole","tag_behf":8,"item_array":[{"item_id":7,"item_type":2}]}})";
        // Emptied for each case, so the texts compared below belong to this reply alone.
        dialogs.boxes.clear();
        view->OpenHomework(asked);
        ASSERT_TRUE(waitForRequests(hwtest::kDetailPath, ++asks));
        ASSERT_TRUE(settle());
        harness.steps(3);
        EXPECT_EQ(asked->id, "h2") << "the record keeps the id it was asked by";
        if (c.opens) {
            ASSERT_NE(openedPage(), nullptr);
            EXPECT_EQ(openedPage()->GetHomework(), asked);
            EXPECT_EQ(asked->name, "Whole");
            EXPECT_TRUE(dialogs.boxes.empty());
            // The page is closed again, so that the next case starts from the list and
            // openedPage() cannot find the old one.
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.steps(3);
        } else {
            EXPECT_EQ(openedPage(), nullptr);
            EXPECT_EQ(asked->name, "Homework 2") << "nothing of the other homework is read";
            EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"@hw_msg_open_fail"}));
        }
        ASSERT_EQ(openedPage(), nullptr);
    }
}

TEST_F(StudentList, WrongStatisticsKeepEntriesWithRatesAndDrawTheirTrend) {
    statisticsReply = R"({"result":0,"data":[{"key":2001,"cnt":4,"rate":[40,55,73]},{"key":2002,"cnt":1},)"
                      R"({"key":2003,"cnt":0,"rate":[]},"x"]})";
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    view->ShowPage(vqHWStudentView::kWrongPage);
    ASSERT_TRUE(waitForRequests(hwtest::kStatisticsPath, 1));
    ASSERT_TRUE(settle());
    const vqtest::RecordedRequest request = requestsTo(hwtest::kStatisticsPath)[0];
    EXPECT_EQ(request.queryValue("class_id"), "-1");
    EXPECT_EQ(request.queryValue("uid"), "2001");
    std::vector<CLCBase*> cells = rows(wrongList(view));
    // Of the four entries two remain: the one with rates and the one with an empty rate array. The
    // entry without a rate member and the plain string are dropped.
    ASSERT_EQ(cells.size(), 2u);
    CLCBase* figures = cells[0]->FindByName("Panel_18_1_1");
    EXPECT_EQ(textOf(figures, "Label_19_0_0"), "4");
    // The figure is the mean of the rates: 40 + 55 + 73 = 168, divided by 3 gives 56.0.
    EXPECT_EQ(textOf(figures, "Label_19_0"), "56.0%");
    DrawLines* chart = vqHWStatisticsCell::ChartOf(cells[0]);
    ASSERT_NE(chart, nullptr);
    // With no rates the mean is shown as zero, and the chart is still there but has no points.
    EXPECT_EQ(textOf(cells[1]->FindByName("Panel_18_1_1"), "Label_19_0"), "0.0%");
    ASSERT_NE(vqHWStatisticsCell::ChartOf(cells[1]), nullptr);
    EXPECT_TRUE(vqHWStatisticsCell::ChartOf(cells[1])->mappedPoints().empty());
    // Shown again, the page asks nothing more.
    view->ShowPage(vqHWStudentView::kHomeworkPage);
    view->ShowPage(vqHWStudentView::kWrongPage);
    harness.steps(3);
    // The second visit finds the statistics already loaded for this child, so the count stays at
    // one.
    EXPECT_EQ(requestsTo(hwtest::kStatisticsPath).size(), 1u);
}

TEST_F(StudentList, ATapOnAStatisticsEntryOpensTheChildsWrongBook) {
    statisticsReply = R"({"result":0,"data":[{"key":2001,"cnt":4,"rate":[60]}]})";
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    view->ShowPage(vqHWStudentView::kWrongPage);
    ASSERT_TRUE(waitForRequests(hwtest::kStatisticsPath, 1));
    ASSERT_TRUE(settle());
    ASSERT_EQ(rows(wrongList(view)).size(), 1u);
    // This list has no leading entry, so the first statistics entry is row 0.
    tap(rows(wrongList(view))[0]);
    ASSERT_EQ(wrongBooks.studentBooks.size(), 1u);
    // The reply names no class, so 601 can only come from the child the view is showing.
    EXPECT_EQ(wrongBooks.studentBooks[0].classId, 601);
    EXPECT_EQ(wrongBooks.studentBooks[0].studentId, 2001);
}

TEST(TrendLine, PointsRiseOneUnitPerTenAboveFifty) {
    // A point's height is the rate less 50 and never below zero: 40 gives 0, 55 gives 5 and 73
    // gives 23.
    const std::vector<cocos2d::CCPoint> points = vqHWStatisticsCell::PointsOf({40, 55, 73});
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].y, 0);
    EXPECT_FLOAT_EQ(points[1].y, 5);
    EXPECT_FLOAT_EQ(points[2].y, 23);
    for (const cocos2d::CCPoint& point : points)
        EXPECT_FLOAT_EQ(point.x, 0);
}

struct ChartCase {
    const char* path;
    float scaleX, scaleY, originX, originY, step, unit;
};

class TrendLineConstants : public ::testing::TestWithParam<ChartCase> {};

TEST_P(TrendLineConstants, FollowTheFirstSearchPath) {
    const ChartCase& c = GetParam();
    // All cases use a chart area of 2000 by 760, so the expected values differ only by the search
    // path.
    const auto chart = vqHWStatisticsCell::ConstantsFor(c.path, cocos2d::CCSize(2000, 760));
    EXPECT_FLOAT_EQ(chart.scaleX, c.scaleX);
    EXPECT_FLOAT_EQ(chart.scaleY, c.scaleY);
    EXPECT_FLOAT_EQ(chart.origin.x, c.originX);
    EXPECT_FLOAT_EQ(chart.origin.y, c.originY);
    EXPECT_FLOAT_EQ(chart.stepX, c.step);
    EXPECT_FLOAT_EQ(chart.unitY, c.unit);
}

// "win32/" scales both ways with the area, here by 2000 / 680 and 760 / 220, and moves the origin,
// step and unit along with it. "9x16/" scales only its width that way and keeps a height factor of
// 2. The other paths, including an unknown one, share one set of fixed values.
INSTANTIATE_TEST_SUITE_P(
    Paths, TrendLineConstants,
    ::testing::Values(ChartCase{"win32/", 2000.f / 680, 760.f / 220, 118 * 2000.f / 680, 46 * 760.f / 220,
                                56 * 2000.f / 680, 30 * 760.f / 220},
                      ChartCase{"9x16/", 2000.f / 1480, 2, 314 * 2000.f / 1480, 164, 110 * 2000.f / 1480, 96},
                      ChartCase{"4x3/", 2, 2, 360, 164, 160, 98}, ChartCase{"3x2/", 2, 2, 360, 164, 160, 98},
                      ChartCase{"", 2, 2, 360, 164, 160, 98}, ChartCase{"18x9/", 2, 2, 360, 164, 160, 98}));

TEST_F(StudentList, TheEarlierEntryOpensTheFirstDesignListWhileItsSwitchIsSet) {
    std::vector<intptr_t> switches;
    // The registered entry runs during the tap and notes the switch at that moment. Reading it
    // only afterwards could not show that it had been set.
    vqAppEntryRegistration earlier(vqHWStudentView::kEarlierAppId, [&](const vqAppEntry& entry) {
        EXPECT_EQ(entry.entry, vqHWStudentView::kEarlierEntry);
        switches.push_back(reinterpret_cast<intptr_t>(GetGlobalParam(vqHWStudentView::kEarlierParam)));
        return cocos2d::CCScene::create();
    });
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    cocos2d::CCScene* before = harness.director().getRunningScene();
    tap(rows(homeworkList(view))[0]->FindByName("Panel_123"));
    harness.steps(2);
    EXPECT_EQ(switches, (std::vector<intptr_t>{1}));
    // The switch is cleared again once the entry has run, so it cannot affect a later opening of
    // the same entry.
    EXPECT_EQ(GetGlobalParam(vqHWStudentView::kEarlierParam), nullptr);
    EXPECT_NE(harness.director().getRunningScene(), before);
}

TEST_F(StudentList, AParentChoosesAChildFirstAndBackReturnsToTheChooser) {
    // The reply names only two of the three children, so the cell of 2099 gets no count from it.
    countsReply = R"({"result":0,"data":[{"uid":2001,"hw_count":3},{"uid":2016,"hw_count":0}]})";
    vqHWStudentView* view = openParentOfThree();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetChooser(), nullptr);
    EXPECT_TRUE(view->GetChooser()->isVisible());
    EXPECT_FALSE(view->GetMainPanel()->isVisible());
    ASSERT_TRUE(waitForRequests(hwtest::kCountsPath, 1));
    ASSERT_TRUE(settle());
    // The parent has not chosen yet, so no child's homework may have been asked for.
    EXPECT_TRUE(requestsTo(hwtest::kListPath).empty());
    CLCBase* badge = view->GetChildCell(2001)->FindByName("Panel_28");
    EXPECT_EQ(textOf(badge, "Label_29_0"), "3 new");
    EXPECT_TRUE(SameColor(badge->getColor(), {76, 175, 230}));
    EXPECT_EQ(textOf(view->GetChildCell(2016)->FindByName("Panel_28"), "Label_29_0"), "None new");
    // Not in a class: nothing opens.
    tap(view->GetChildCell(2099));
    EXPECT_EQ(dialogs.boxTexts().back(), "No class");
    // The message leaves the chooser open, so the parent can go on and pick another child.
    EXPECT_TRUE(view->GetChooser()->isVisible());
    tap(view->GetChildCell(2016));
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(requestsTo(hwtest::kListPath)[0].queryValue("uid"), "2016");
    EXPECT_TRUE(view->GetMainPanel()->isVisible());
    CLCBase* back = home->GetPanel() ? CLCBase::AsControl(named("Button_back")) : nullptr;
    ASSERT_NE(back, nullptr);
    // Taken before the first back, which must stay in this scene and only bring the chooser up
    // again, with fresh counts from a second request. The second back leaves the scene, after a
    // frame in which the director swaps it.
    cocos2d::CCScene* shown = harness.director().getRunningScene();
    click(back);
    EXPECT_TRUE(view->GetChooser()->isVisible());
    EXPECT_EQ(harness.director().getRunningScene(), shown);
    EXPECT_TRUE(waitForRequests(hwtest::kCountsPath, 2));
    click(back);
    harness.step();
    EXPECT_NE(harness.director().getRunningScene(), shown);
}

// One child's homework opens at once; from two children on, the parent chooses first.
class ParentOfChildren : public StudentList, public ::testing::WithParamInterface<int> {};

TEST_P(ParentOfChildren, TheChooserComesFirstFromTwoChildrenOn) {
    const int children = GetParam();
    const bool chooser = children >= 2;
    start(SessionUser::parent(3001));
    // Child i gets uid 2001 + i and class 601 + i, in its own zone and as a friend, so every child
    // here is in a class and can be opened.
    for (int i = 0; i < children; ++i) {
        session.addZone(900601 + i, 302, 601 + i)->m_nSchoolId = kSchool;
        session.addFriend(2001 + i, CFriendUserInfo::kRelModeClass)->m_nClassId = 601 + i;
    }
    vqHWStudentView* view = openView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(settle());
    // One child's homework shows once its list is asked for, which a loaded machine may bring a frame later.
    if (!chooser) {
        ASSERT_TRUE(harness.stepUntil([&] { return view->GetMainPanel()->isVisible(); }));
    }
    EXPECT_EQ(view->GetMainPanel()->isVisible(), !chooser);
    // GetChooser may be null when there is just one child, so it is checked before its visibility
    // is read.
    EXPECT_EQ(view->GetChooser() && view->GetChooser()->isVisible(), chooser);
    if (chooser) {
        EXPECT_TRUE(requestsTo(hwtest::kListPath).empty());
        return;
    }
    // The list request reaches the fake server on its own thread.
    ASSERT_TRUE(waitForRequests(hwtest::kListPath, 1));
    EXPECT_EQ(requestsTo(hwtest::kListPath).front().queryValue("uid"), "2001");
}

INSTANTIATE_TEST_SUITE_P(OneTwoOrThree, ParentOfChildren, ::testing::Values(1, 2, 3));

TEST_F(StudentList, AnotherChildsPagesAreAskedForAfresh) {
    statisticsReply = R"({"result":0,"data":[{"key":2001,"cnt":4,"rate":[60]}]})";
    vqHWStudentView* view = openParentOfThree();
    view->OpenChild(static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(0)));
    ASSERT_TRUE(loaded(1));
    view->ShowPage(vqHWStudentView::kWrongPage);
    ASSERT_TRUE(waitForRequests(hwtest::kStatisticsPath, 1));
    ASSERT_TRUE(settle());
    view->OpenChild(static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(1)));
    // Choosing a child leads back to the homework page even though the wrong page was open for the
    // one before.
    EXPECT_EQ(view->GetCurrentPage(), vqHWStudentView::kHomeworkPage);
    ASSERT_TRUE(loaded(2));
    view->ShowPage(vqHWStudentView::kWrongPage);
    // Within one child the statistics are asked for once. This second request shows that the
    // change of child drops what was loaded.
    ASSERT_TRUE(waitForRequests(hwtest::kStatisticsPath, 2));
    EXPECT_EQ(requestsTo(hwtest::kListPath)[1].queryValue("uid"), "2016");
    EXPECT_EQ(requestsTo(hwtest::kStatisticsPath)[1].queryValue("uid"), "2016");
}

}  // namespace

namespace {

TEST_F(StudentList, TheBackKeyGoesWhereTheBackButtonGoes) {
    vqHWStudentView* view = openParentOfThree();
    ASSERT_NE(view, nullptr);
    view->OpenChild(static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(0)));
    ASSERT_TRUE(loaded(1));
    cocos2d::CCScene* shown = harness.director().getRunningScene();
    // Calls the home's back handler directly, as the key does. The first call closes the child's
    // pages and shows the chooser in the same scene; the second, with the chooser up, closes the
    // home.
    home->OnBackClicked(nullptr, 0);
    harness.step();
    EXPECT_TRUE(view->GetChooser()->isVisible());
    EXPECT_EQ(harness.director().getRunningScene(), shown);
    home->OnBackClicked(nullptr, 0);
    harness.step();
    EXPECT_NE(harness.director().getRunningScene(), shown);
}

TEST_F(StudentList, APupilsBackKeyClosesTheHome) {
    vqHWStudentView* view = openPupil();
    ASSERT_NE(view, nullptr);
    cocos2d::CCScene* shown = harness.director().getRunningScene();
    // A pupil has no chooser to return to, so the first back already leaves the home.
    home->OnBackClicked(nullptr, 0);
    harness.step();
    EXPECT_NE(harness.director().getRunningScene(), shown);
}

}  // namespace

namespace {

TEST_F(StudentList, TenThousandHomeworkInOneReplyMakeRowsOnlyForWhatIsInView) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 10000));
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    // Every homework gets a cell, and the leading entry makes 10001. Only cells near the view get
    // a node, which keeps the rows below 20.
    EXPECT_EQ(homeworkList(view)->listView->GetCellCount(), 10001);
    EXPECT_LT(rows(homeworkList(view)).size(), 20u);
    // The reply holds more than the ten asked for and still counts as a full page, so paging stays
    // on.
    EXPECT_NE(homeworkList(view)->listView->GetBottomSpinner(), nullptr);
}

}  // namespace

namespace {

TEST_F(StudentList, RowsShownWhileARefreshIsOnItsWayKeepTheirHomework) {
    pages[1] = hwtest::PageOf(hwtest::Numbered(1, 30));
    vqHWStudentView* view = openPupil();
    ASSERT_TRUE(loaded(1));
    // Registered after the first page has loaded, so only the refresh is held.
    server.on("GET", hwtest::kListPath, [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply = vqtest::jsonReply(hwtest::PageOf(hwtest::Numbered(40, 1)));
        reply.holdUntilReleased = true;
        return reply;
    });
    fire(homeworkList(view), CListView::kShowPrev);
    ASSERT_TRUE(server.waitForRequests(2));
    // Scrolling to the end makes rows that had no node before, while the refresh is still under
    // way. They need the old records, so a refresh must not drop those before its reply is in.
    homeworkList(view)->listView->ScrollToEnd(false);
    harness.steps(3);
    ASSERT_FALSE(names(view).empty());
    EXPECT_EQ(names(view).back(), "Homework 30");
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return names(view).size() == 2; }));
    // The list was left at its end, so it is scrolled back before the rows are compared from the
    // top.
    homeworkList(view)->listView->ScrollToBeginning(false);
    harness.steps(3);
    EXPECT_EQ(names(view), (std::vector<std::string>{"earlier", "Homework 40"}));
}

}  // namespace

namespace {

TEST_F(StudentList, AReplyForTheChildChosenBeforeIsDropped) {
    vqHWStudentView* view = openParentOfThree();
    ASSERT_NE(view, nullptr);
    // The first child's page is held until the parent chose the second child.
    server.on("GET", hwtest::kListPath, [](const vqtest::RecordedRequest& request) {
        const bool first = request.queryValue("uid") == "2001";
        vqtest::CannedReply reply =
            vqtest::jsonReply(hwtest::PageOf(hwtest::Numbered(first ? 1 : 70, first ? 3 : 1)));
        reply.holdUntilReleased = first;
        return reply;
    });
    view->OpenChild(static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(0)));
    ASSERT_TRUE(waitForRequests(hwtest::kListPath, 1));
    view->OpenChild(static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(1)));
    ASSERT_TRUE(waitForRequests(hwtest::kListPath, 2));
    // Two rows are the leading entry and homework 70, so the second child's page is up before the
    // older reply is let go.
    ASSERT_TRUE(harness.stepUntil([&] { return names(view).size() == 2; }));
    server.release();
    harness.advance(0.5f);
    EXPECT_EQ(names(view), (std::vector<std::string>{"earlier", "Homework 70"}));
    // The late reply must change neither the rows nor the child the view is showing.
    EXPECT_EQ(view->GetCurrentChild()->uid, 2016);
}

}  // namespace
