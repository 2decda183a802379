/*
 * Tests the sign-in statistics from the date arithmetic and the export text up to the screens. The
 * fixture's server answers from summary and lists, which a test may change at any time, since the
 * routes read them when a request arrives. Opening the screen or tapping a period asks for a
 * summary, and after a good one for the lists of that period; mark() and asked() record which
 * requests this caused. The clock is pinned to 2023-03-28, so all expected dates are fixed.
 */
#include "features/classmgr/records/CClassStudentLoginMgr.h"
#include "features/classmgr/signstat/vqClassMgrStudentLoginDetailScene.h"
#include "features/classmgr/signstat/vqClassMgrStudentLoginStaticsScene.h"
#include "features/classmgr/signstat/vqSignInDates.h"
#include "features/classmgr/signstat/vqSignInExportCsv.h"
#include "testing/PinnedLocalTime.h"
#include "testing/ScopedTimeZone.h"
#include "tests/features/classmgr/ClassGroupFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCProgress.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

// 2023-03-28 10:00 in the servers' zone.
int64_t PinnedNow() {
    // Seconds: ten hours past the pinned day's midnight, well away from both ends of the day.
    return vqtest::PinnedLocalTime::kTodayStart + 10 * 3600;
}

TEST(SignInDates, DaysCountOnTheCalendar) {
    const vqtest::PinnedLocalTime pinned(&PinnedNow);
    const vqSignInDates dates(PinnedNow());
    // Index 7 is not seven days back but the first of the last thirty days: 27 and 28 February and
    // the 28 days of March up to today. Index 6 likewise starts the last seven days, today
    // included.
    const struct {
        int index;
        const char* text;
    } cases[] = {{0, "2023-03-28"}, {1, "2023-03-27"}, {6, "2023-03-22"}, {7, "2023-02-27"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.text, dates.Text(c.index));
    }
}

// Berlin's clocks went forward on 26 March 2023, so that day had 23 hours. Taking 24 hours from
// 00:30 on the 27th gives 23:30 on the 25th and would miss the 26th; counting calendar days does
// not.
TEST(SignInDates, ADaylightSavingChangeSkipsNoDay) {
    const vqtest::ScopedTimeZone zone("Europe/Berlin");
    struct tm local = {};
    local.tm_year = 2023 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 27;
    local.tm_min = 30;
    // A negative value lets mktime find out for itself whether summer time applies.
    local.tm_isdst = -1;
    const vqSignInDates dates(static_cast<int64_t>(mktime(&local)));
    EXPECT_EQ("2023-03-27", dates.Text(0));
    EXPECT_EQ("2023-03-26", dates.Text(1));
    EXPECT_EQ("2023-03-25", dates.Text(2));
    EXPECT_EQ("2023-02-26", dates.Text(7));
}

// The number column has an empty heading, and numbering starts at 1 again in each section. Only
// the first section writes the days, though rows of the others carry a number too. With no members
// at all, just the title and a blank line remain.
TEST(SignInExportCsv, SectionsAppearOnlyWithMembersAndTextsAreQuoted) {
    const vqSignInExportTexts texts{"In", "Out", "Never", "Name", "Days"};
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::vector<vqSignInExportRow> in, out, never;
        std::string csv;
    } cases[] = {
        {"all empty", {}, {}, {}, bom + "School 1\r\n\r\n"},
        {"all three",
         {{"Li, Wei", 3}, {"Ann", 7}},
         {{"=SUM(A1)", 0}},
         {{"Say \"hi\"", 0}},
         bom + "School 1\r\n\r\nIn\r\n,Name,Days\r\n1,\"Li, "
               "Wei\",3\r\n2,Ann,7\r\n\r\nOut\r\n,Name\r\n1,'=SUM(A1)\r\n\r\n"
               "Never\r\n,Name\r\n1,\"Say \"\"hi\"\"\"\r\n\r\n"},
        {"only never", {}, {}, {{"Bo", 0}}, bom + "School 1\r\n\r\nNever\r\n,Name\r\n1,Bo\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.csv, vqSignInExportCsv::Build("School 1", texts, c.in, c.out, c.never));
    }
}

// Holds the server's changeable answers and the helpers to open the statistics screen, find its
// rows and list the requests it made.
class ClassSignInStatistics : public vqtest::ClassGroupFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~ClassSignInStatistics() override { server.stop(); }
    // What a route answers with; any status but 200 turns into a server error, whatever the body
    // holds.
    struct Answer {
        int status = 200;
        std::string body;
    };
    // The three summary routes share one answer, and the four list routes share the answers in
    // lists, so a test sets them once for class and teacher mode alike. The defaults are four
    // members, three of them signed in and one not, with lists of matching length and nobody in
    // the third.
    void start() {
        ClassGroupFixture::start();
        for (const char* path : {"/platform/class/todayloginstat", "/platform/class/clslogindaystat",
                                 "/platform/school/schtchlogindaystat"})
            server.on("POST", path, [this](const vqtest::RecordedRequest&) { return reply(summary); });
        for (const char* path : {"/platform/class/todaylogindaily", "/platform/class/clslogindailydays",
                                 "/platform/school/schtchlogindailydays", "/platform/school/schtchunlogin"})
            server.on("POST", path, [this](const vqtest::RecordedRequest& request) {
                // A request without sql_type gets the list of those who never signed in.
                const std::string kind = request.formValue("sql_type");
                return reply(lists[kind.empty() ? "3" : kind]);
            });
        summary.body = summaryOf(4, 3, 1);
        lists["1"].body = rowsOf(3);
        lists["2"].body = rowsOf(1);
        lists["3"].body = rowsOf(0);
    }
    // The failed reply ignores the answer's body, so a test can fail a route by changing the
    // status alone and restore it the same way.
    static vqtest::CannedReply reply(const Answer& answer) {
        return answer.status == 200 ? vqtest::jsonReply(answer.body)
                                    : vqtest::jsonReply(R"({"result":1})", 500);
    }
    // Writes the same counts under the field names for one day, for several days and for teachers,
    // so that one body suits all three summary routes.
    static std::string summaryOf(int total, int in, int out) {
        return R"({"result":0,"data":{"family_cnt":)" + std::to_string(total) +
               R"(,"family_today_login_cnt":)" + std::to_string(in) + R"(,"family_today_unlogin_cnt":)" +
               std::to_string(out) + R"(,"family_login_cnt":)" + std::to_string(in) +
               R"(,"family_unlogin_cnt":)" + std::to_string(out) + R"(,"teacher_cnt":)" +
               std::to_string(total) + R"(,"days_login_cnt":)" + std::to_string(in) +
               R"(,"days_unlogin_cnt":)" + std::to_string(out) + "}}";
    }
    // Rows have ids counting up from firstId, and the days count up from 1: the row with id 3000
    // has 1 day, the next 2. Pupil names begin with P and the others with T, so a check can tell
    // which name a screen took.
    static std::string rowsOf(int count, int firstId = 3000) {
        std::string items;
        for (int i = 0; i < count; ++i) {
            const std::string id = std::to_string(firstId + i);
            items += std::string(items.empty() ? "" : ",") + R"({"student_id":)" + id + R"(,"user_id":)" +
                     id + R"(,"student_name":"P)" + id + R"(","uname":"T)" + id +
                     R"(","family_today_first_login_time":"2023-03-28 07:40:12.5","days_cnt":)" +
                     std::to_string(i + 1) + R"(,"teacher":{"uname":"T)" + id + R"("}})";
        }
        return R"({"result":0,"data":[)" + items + "]}";
    }
    // Opens the screen in class or teacher mode and waits until its requests are answered. The
    // mode or class has to be set before the push, as the screen begins to ask once it is shown.
    vqClassMgrStudentLoginStaticsScene* open(bool teacher = false) {
        vqClassMgrStudentLoginStaticsScene* screen = vqClassMgrStudentLoginStaticsScene::create();
        EXPECT_NE(nullptr, screen);
        if (!screen)
            return nullptr;
        if (teacher) {
            screen->setTeacherMode();
        } else {
            classInfo = CClassMgrClassInfo::createRetained();
            classInfo->m_nZoneId = kClass;
            screen->setClassRecord(classInfo);
            // Gives up the reference from the creation. From here on the classInfo member is a
            // plain pointer that owns nothing.
            classInfo->release();
        }
        push<vqClassMgrStudentLoginStaticsScene>(CEasyScene::SceneHolding(screen));
        settle();
        return running<vqClassMgrStudentLoginStaticsScene>();
    }
    // Finds the first row with this name, so for member rows it is the top one. Null means that
    // the list has no such row, which several tests expect.
    CLCBase* listRow(const char* name) {
        CListView* list = running<vqClassMgrStudentLoginStaticsScene>()->GetList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* node = CLCBase::AsControl(list->GetNodeAt(i));
            if (node && node->name == name)
                return node;
        }
        return nullptr;
    }
    static std::string buttonText(CLCBase* parent, const char* name) {
        auto* button = parent ? FindChildAs<CLCButton>(parent, name) : nullptr;
        return button ? button->title : "<none>";
    }
    // Sets the point from which asked() lists requests; those before it are left out.
    void mark() { marked = server.requests().size(); }
    // Gives each request since mark() as "name type from..to", in order of arrival. Requests whose
    // path lacks "login" are skipped. The single date and the start date share one place, and
    // missing fields leave theirs empty, hence the two blanks in "todayloginstat  2023-03-28..".
    std::vector<std::string> asked() {
        std::vector<std::string> paths;
        const std::vector<vqtest::RecordedRequest> requests = server.requests();
        for (size_t i = marked; i < requests.size(); ++i)
            if (const auto& request = requests[i]; request.path.find("login") != std::string::npos)
                paths.push_back(request.path.substr(request.path.rfind('/') + 1) + " " +
                                request.formValue("sql_type") + " " + request.formValue("sql_date") +
                                request.formValue("start_date") + ".." + request.formValue("end_date"));
        return paths;
    }
    // Waits for the answers as well. A test that needs a request still under way has to click the
    // button itself.
    void tapPeriod(const char* name) {
        click(FindChildAs<CLCButton>(named("daoh"), name));
        settle();
    }
    // Sends the list's own event for showing more, in place of scrolling to its end.
    void nextPage(vqClassMgrStudentLoginStaticsScene* screen) {
        screen->GetList()->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
        settle();
    }

    // Belongs to the fixture so that the clock stays pinned for a whole test, including whatever
    // the screens ask for late.
    const vqtest::PinnedLocalTime pinned{&PinnedNow};
    Answer summary;
    // By sql_type: "1" signed in during the period, "2" not signed in during it, "3" never signed
    // in.
    std::map<std::string, Answer> lists;
    CClassMgrClassInfo* classInfo = nullptr;
    size_t marked = 0;
};

TEST_F(ClassSignInStatistics, PeriodsAskForTheirDaysAndTheCurrentOneAsksNothing) {
    start();
    // The cases build on one another. One without a tab opens a new screen in its mode, and one
    // with a tab taps on the screen left by the case before. So "jint" asks nothing, as today is
    // already shown after the first entry. Teacher mode starts with the last seven days instead of
    // today.
    const struct {
        bool teacher;
        const char* tab;
        std::vector<std::string> requests;
    } cases[] = {
        {false,
         nullptr,
         {"todayloginstat  2023-03-28..", "todaylogindaily 1 2023-03-28..",
          "todaylogindaily 2 2023-03-28.."}},
        {false, "jint", {}},
        {false,
         "zuot",
         {"todayloginstat  2023-03-27..", "todaylogindaily 1 2023-03-27..",
          "todaylogindaily 2 2023-03-27.."}},
        {false,
         "qitian",
         {"clslogindaystat  2023-03-22..2023-03-28", "clslogindailydays 1 2023-03-22..2023-03-28",
          "clslogindailydays 2 2023-03-22..2023-03-28"}},
        {true,
         nullptr,
         {"schtchlogindaystat  2023-03-22..2023-03-28", "schtchlogindailydays 1 2023-03-22..2023-03-28",
          "schtchlogindailydays 2 2023-03-22..2023-03-28"}},
        {true,
         "30tian",
         {"schtchlogindaystat  2023-02-27..2023-03-28", "schtchlogindailydays 1 2023-02-27..2023-03-28",
          "schtchlogindailydays 2 2023-02-27..2023-03-28"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab ? c.tab : "first entry");
        if (c.tab) {
            mark();
            tapPeriod(c.tab);
        } else {
            if (running<vqClassMgrStudentLoginStaticsScene>())
                harness.director().popScene();
            // Comes before mark(), so that nothing the closing screen causes is counted for the
            // new one.
            settle();
            mark();
            open(c.teacher);
        }
        EXPECT_EQ(c.requests, asked());
        // The school's number is sent in teacher mode only, so just those cases look for it.
        if (c.requests.size() == 3 && c.teacher) {
            EXPECT_EQ("501",
                      server.requestsTo("/platform/school/schtchlogindaystat").back().formValue("school_id"));
        }
    }
}

TEST_F(ClassSignInStatistics, SummaryShowsTheShareAndFailuresShowBlanks) {
    start();
    // Three of four give 75%. Nine of two would be 450% and stops at 100%, while the tab still
    // tells the 9 it was sent. No members give 0% without the marker, not a division by zero.
    // After a failed summary the texts stay empty, which differs from a real zero.
    const struct {
        const char* name;
        Answer summary;
        std::string percent;
        bool marker;
        std::string signedIn;
        bool emptyText;
    } cases[] = {
        {"no member", {200, summaryOf(0, 0, 0)}, "0%", false, "In 0", true},
        {"three of four", {200, summaryOf(4, 3, 1)}, "75%", true, "In 3", false},
        {"inconsistent counts", {200, summaryOf(2, 9, 0)}, "100%", true, "In 9", false},
        {"failed summary", {500, ""}, "", false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        summary = c.summary;
        lists["1"].body = rowsOf(c.emptyText ? 0 : 3);
        vqClassMgrStudentLoginStaticsScene* screen = open();
        ASSERT_NE(nullptr, screen);
        CLCBase* bar = listRow("bai");
        ASSERT_NE(nullptr, bar);
        EXPECT_EQ(c.percent, textOf(bar, "t2"));
        EXPECT_EQ(c.marker, bar->FindByName("pao")->isVisible());
        EXPECT_EQ(c.signedIn, buttonText(listRow("qie"), "yi"));
        EXPECT_EQ(c.emptyText, listRow("tan1") != nullptr);
        // Compares two truths: the failure text has to appear after a failed summary and must not
        // appear otherwise.
        EXPECT_EQ(c.summary.status != 200,
                  !dialogs.texts.empty() && dialogs.texts.back() == "@class_mgr_login_stat_fail");
        harness.director().popScene();
        settle();
        // The next case has to see its own texts, not the failure of this one.
        dialogs.texts.clear();
    }
}

TEST_F(ClassSignInStatistics, AFailedPeriodShowsNoCountsOfThePeriodBefore) {
    start();
    vqClassMgrStudentLoginStaticsScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("75%", textOf(listRow("bai"), "t2"));
    // Only the status changes. The 75% of today must then vanish and not stand in as yesterday's
    // figure.
    summary.status = 500;
    tapPeriod("zuot");
    EXPECT_EQ("", textOf(listRow("bai"), "t2"));
    EXPECT_EQ("", buttonText(listRow("qie"), "yi"));
    EXPECT_EQ(0, screen->GetManager()->m_nLoggedIn);
    // Neither the row for an empty list nor a member row may show, as nothing is known of this
    // period.
    EXPECT_EQ(nullptr, listRow("tan1"));
    EXPECT_EQ(nullptr, listRow("ren"));

    summary.status = 200;
    // Now the summary succeeds and the first list fails. The row for an empty list would wrongly
    // say that nobody signed in, so it stays away and the failure is told.
    lists["1"].status = 500;
    tapPeriod("qitian");
    EXPECT_EQ(nullptr, listRow("tan1"));
    EXPECT_EQ("@class_mgr_login_stat_fail", dialogs.texts.back());
}

TEST_F(ClassSignInStatistics, ASummaryOfAPeriodLeftMeanwhileIsNotShown) {
    start();
    vqClassMgrStudentLoginStaticsScene* screen = open();
    ASSERT_NE(nullptr, screen);
    // Yesterday's summary is held until the week has been chosen.
    vqtest::CannedReply yesterday = reply({200, summaryOf(4, 1, 3)});
    yesterday.holdUntilReleased = true;
    server.on("POST", "/platform/class/todayloginstat", yesterday);
    summary.body = summaryOf(10, 5, 5);
    mark();
    click(FindChildAs<CLCButton>(named("daoh"), "zuot"));
    // Makes sure that yesterday's request has reached the server before the period changes;
    // otherwise there might be no late answer to test.
    ASSERT_TRUE(harness.stepUntil([&] { return asked().size() == 1; }));
    // The week is chosen while yesterday's answer is still held; the client's workers may be busy with that
    // one, so the week's request is not waited for before the answer goes out.
    click(FindChildAs<CLCButton>(named("daoh"), "qitian"));
    server.release();
    // Four in all: both summaries and the week's two lists. The settle() after it gives a wrongly
    // sent list request for yesterday time to arrive and spoil the comparison below.
    ASSERT_TRUE(harness.stepUntil([&] { return asked().size() == 4; }));
    settle();
    // Only the current period's summary goes on to ask for its lists.
    EXPECT_EQ(
        (std::vector<std::string>{"todayloginstat  2023-03-27..", "clslogindaystat  2023-03-22..2023-03-28",
                                  "clslogindailydays 1 2023-03-22..2023-03-28",
                                  "clslogindailydays 2 2023-03-22..2023-03-28"}),
        asked());
    EXPECT_EQ("50%", textOf(listRow("bai"), "t2"));
    EXPECT_EQ("In 5", buttonText(listRow("qie"), "yi"));
}

// 25 rows show as 10, 20 and then 25, and one more request for a page changes nothing. With
// exactly 10 rows the first page is already the last.
TEST_F(ClassSignInStatistics, ListsPageTenRowsAtATime) {
    start();
    const struct {
        int rows;
        std::vector<int> shown;
    } cases[] = {{25, {10, 20, 25, 25}}, {10, {10, 10}}, {3, {3, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        lists["1"].body = rowsOf(c.rows);
        vqClassMgrStudentLoginStaticsScene* screen = open();
        ASSERT_NE(nullptr, screen);
        for (size_t page = 0; page < c.shown.size(); ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(c.shown[page], screen->GetShownRows());
            // The spinner at the list's end stands for rows still to come, so it must go as soon
            // as all are shown.
            EXPECT_EQ(c.shown[page] < c.rows, screen->GetList()->listView->GetBottomSpinner() != nullptr);
            nextPage(screen);
        }
        harness.director().popScene();
        settle();
    }
}

TEST_F(ClassSignInStatistics, RowsTellTheTimeOrTheDaysAndTheOtherSubTabHasNoDetail) {
    start();
    vqClassMgrStudentLoginStaticsScene* screen = open();
    ASSERT_NE(nullptr, screen);
    // The server sends date, time and a fraction of a second; the row keeps the time alone,
    // without the ".5".
    EXPECT_EQ("07:40:12", textOf(listRow("ren"), "xingm_0"));
    EXPECT_EQ("P3000", textOf(listRow("ren"), "xingm"));
    click(FindChildAs<CLCButton>(listRow("qie"), "wei"));
    EXPECT_EQ(0, screen->GetSubTab());
    EXPECT_EQ(1, screen->GetShownRows());
    // The row of those not signed in lacks the detail field altogether; it is not just empty.
    EXPECT_EQ(nullptr, listRow("ren")->FindByName("xingm_0"));
    click(FindChildAs<CLCButton>(listRow("qie"), "yi"));
    EXPECT_EQ(3, screen->GetShownRows());
    tapPeriod("qitian");
    // Over several days the same field tells the number of days, which is 1 for the first row.
    EXPECT_EQ("1 days", textOf(listRow("ren"), "xingm_0"));
}

// The grid holds five members to a row, so six make rows of 5 and 1. With nobody there is still
// one row, of size 0, which carries the empty text.
TEST_F(ClassSignInStatistics, NeverSignedInGridShowsEveryMemberOrTheEmptyRow) {
    start();
    const struct {
        int members;
        std::string count;
        std::vector<size_t> rowSizes;
    } cases[] = {{0, "0 people", {0}}, {6, "6 people", {5, 1}}, {5, "5 people", {5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        // Set before the button is tapped, since opening the statistics screen asks for lists 1
        // and 2 only.
        lists["3"].body = rowsOf(c.members, 5000);
        vqClassMgrStudentLoginStaticsScene* statistics = open();
        ASSERT_NE(nullptr, statistics);
        mark();
        click(dynamic_cast<CLCButton*>(named("weid")));
        settle();
        EXPECT_EQ((std::vector<std::string>{"todaylogindaily 3 2023-03-28.."}), asked());
        auto* detail = running<vqClassMgrStudentLoginDetailScene>();
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(c.count, textOf(dynamic_cast<CLCBase*>(named("kuang")), "rens"));
        std::vector<size_t> sizes;
        for (const auto& row : detail->GetGridRows())
            sizes.push_back(row.size());
        EXPECT_EQ(c.rowSizes, sizes);
        harness.director().popScene();
        settle();
        // The check that reopening asks nothing is made for lists with members; the empty case
        // goes without it.
        if (c.members > 0) {
            // The manager keeps the list: reopening asks nothing.
            mark();
            click(dynamic_cast<CLCButton*>(named("weid")));
            settle();
            EXPECT_TRUE(asked().empty());
            harness.director().popScene();
            settle();
        }
        // Closes the statistics screen itself, so the next case opens a new one and its list is
        // asked for again.
        harness.director().popScene();
        settle();
    }
}

// Teacher mode opens on the last seven days, and these dates go into the title. The title serves
// both as the file name and as the document's first line. The list of those not signed in is
// empty, so its section is missing between the other two.
TEST_F(ClassSignInStatistics, ExportSavesTheListsOfTheDaysShownOrTellsWhyNot) {
    start();
    platform.savePath = "/tmp/export.csv";
    lists["1"].body = rowsOf(1);
    lists["2"].body = rowsOf(0);
    lists["3"].body = rowsOf(1, 4000);
    vqClassMgrStudentLoginStaticsScene* screen = open(true);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(named("daochu")->isVisible());
    click(dynamic_cast<CLCButton*>(named("daochu")));
    settle();
    ASSERT_EQ(1u, platform.saveNames.size());
    const std::string title = " 2023-03-22~2023-03-28 sign-ins";
    EXPECT_EQ(title + ".csv", platform.saveNames[0]);
    EXPECT_EQ("\xEF\xBB\xBF" + title +
                  "\r\n\r\nSigned in\r\n,Name,Days\r\n1,T3000,1\r\n\r\n"
                  "Never\r\n,Name\r\n1,T4000\r\n\r\n",
              platform.savedDocuments[0]);

    // One failed list stops the export before the platform is asked where to save, so the count of
    // names stays at the 1 from the first export. It also shows that an export asks for this list
    // anew.
    lists["3"].status = 500;
    click(dynamic_cast<CLCButton*>(named("daochu")));
    settle();
    EXPECT_EQ(1u, platform.saveNames.size());
    EXPECT_EQ("@class_mgr_login_stat_fail", dialogs.texts.back());
}

}  // namespace
