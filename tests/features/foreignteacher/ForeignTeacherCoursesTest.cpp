/*
 * Drives the foreign-teacher course screens from a link through to the end of a purchase and
 * checks both the requests they send and what their controls show. The first fixture signs a pupil
 * in, runs a scene to sit at the bottom of the stack and pushes the screen a link opens. A test
 * sets the fake server's replies, opens or taps, waits for the request and then lets some frames
 * pass before it looks at the controls. The second fixture starts from the detail of course 7101
 * and adds the student's own courses, a changeable order reply and a recorder for payment calls.
 */
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherPictureViewScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"

#include "app/public/vqShellServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CURI.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingAppEntries.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/foreignteacher/NewsContentParsers.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// The letter in front of an amount tells which format was used: P in the catalogue cells, W and F
// on the two buttons of the detail. Amounts travel in hundredths, so 99900 appears as P999.00 in a
// cell and as W999.00 on a button.
constexpr const char* kTexts = R"({"MsgStrings":{"msg_feature_not_in_version":"%s: not here"},"RscStrings":{
  "foreign_teacher_price":"P%.2f","foreign_teacher_times":"%d x %d","foreign_teacher_western_price":"W%.2f",
  "foreign_teacher_philippines_price":"F%.2f","foreign_teacher_lesson_title":"L%d",
  "foreign_teacher_second_buy":"Again?","foreign_teacher_buy_success":"Bought","foreign_teacher_my_courses":"Mine",
  "foreign_teacher_material":"Material","foreign_teacher_customer_service":"Service"}})";

// Amounts in hundredths, the current price followed by the former one for each kind of teacher.
// The tests give -100 as the current price of a kind that is not sold.
struct Prices {
    int west;
    int westBefore;
    int phi;
    int phiBefore;
};

// Gives a course two different ids, so a test can tell which one a request carries: 7101 becomes
// zo_id 7101 and, by integer division, id 71. The lesson count and duration are fixed, which is
// where the cells' "10 x 25" comes from. Names and addresses are inserted without escaping, so
// they must not contain quotes or backslashes.
std::string CourseJson(int zoId, const char* name, Prices prices, const char* listCover, const char* cover) {
    return "{\"id\":" + std::to_string(zoId / 100) + ",\"zo_id\":" + std::to_string(zoId) + ",\"zo_name\":\"" +
           name + "\",\"zo_suit_short\":\"Ages 7 to 12\",\"total_lesson\":10,\"duration\":25" +
           ",\"zo_west_price_all\":" + std::to_string(prices.west) +
           ",\"zo_west_price_all_pre\":" + std::to_string(prices.westBefore) +
           ",\"zo_phi_price_all\":" + std::to_string(prices.phi) +
           ",\"zo_phi_price_all_pre\":" + std::to_string(prices.phiBefore) + ",\"zo_cover_list_url\":\"" +
           listCover + "\",\"zo_cover_url\":\"" + cover + "\"}";
}

// The page count is what the reply claims, independent of how many courses it carries, so a single
// entry can still announce that a second page follows.
std::string Page(const std::vector<std::string>& courses, int pageCount) {
    std::string entries;
    // The comma goes in front of an entry once something has been written, so one course gets no
    // comma and an empty list yields a valid empty array.
    for (const std::string& course : courses)
        entries += (entries.empty() ? "" : ",") + course;
    return R"({"code":1000,"data":{"pageCount":)" + std::to_string(pageCount) + R"(,"entries":[)" + entries + "]}}";
}

// A missing parent, a missing control and a control that is not a text all give "(none)", so a
// wrong name fails the comparison with a readable value instead of dereferencing null.
std::string Text(CLCBase* parent, const char* name) {
    auto* text = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
    return text ? text->text : "(none)";
}

// A control that cannot be found counts as not shown, so a false result does not by itself prove
// that the control exists.
bool Shown(CLCBase* parent, const char* name) {
    CLCBase* control = parent ? parent->FindByName(name) : nullptr;
    return control && control->isVisible();
}

class ForeignTeacherCourses : public vqtest::SignedInScreenFixture {
protected:
    // Replies are registered before the sign-in and before a screen can open, because opening a
    // course screen may already send requests.
    void SetUp() override {
        server.on("GET", "/ftoto/err_msg", vqtest::jsonReply(R"({"code":1000,"data":[]})"));
        server.on("GET", "/ftoto/courses", [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            // Pages count from 1 in the query and from 0 in the vector: page=2 reads pages[1]. A
            // page beyond the end gets an empty list with page count 0. The query must hold a
            // number, since std::stoi throws otherwise.
            const size_t page = static_cast<size_t>(std::stoi(request.queryValue("page"))) - 1;
            return vqtest::jsonReply(page < pages.size() ? pages[page] : Page({}, 0));
        });
        // A fatal assertion in a helper returns from that helper alone; the wrapper makes SetUp
        // stop as well when the sign-in fails.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(3001), kTexts));
        // This scene stays underneath whatever open() pushes, so popping a screen has something to
        // return to.
        runScene();
    }
    // The error-text table is shared by the whole process, so texts left in it would carry over
    // into the next test.
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }

    // Gives null when the running scene holds a different screen, which lets a test check for a
    // screen and fetch it in one step.
    template <class Screen>
    Screen* running() {
        return dynamic_cast<Screen*>(
            vqForeignTeacherBaseScene::ScreenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene()));
    }
    // The count covers the whole test, not the time since the last call, so a second request to
    // the same path is awaited with 2. The waiting dialog must be gone too, because a recorded
    // request alone does not mean that its reply has been handled.
    bool asked(const char* path, size_t count) {
        return harness.stepUntil([&] { return server.requestsTo(path).size() >= count && !dialogs.waitingShown; });
    }
    // Runs a fixed ten frames without a condition. It serves where there is no single event to
    // wait for, and where a test must show that nothing more happens.
    void settle() {
        for (int i = 0; i < 10; ++i)
            harness.step();
    }
    CLCListView* list(const char* name) { return dynamic_cast<CLCListView*>(named(name)); }
    CLCBase* row(CLCListView* view, int index) { return CLCBase::AsControl(view->GetItemAt(index)); }
    // The director changes scenes between frames, so the step after the push is what makes the new
    // screen the running one.
    void open(const char* link) {
        CURI uri(link);
        cocos2d::CCDirector::sharedDirector()->pushScene(vqForeignTeacherHomePageScene::scene(&uri));
        harness.step();
    }

    // Held by the handlers while they read the replies that the tests prepare.
    std::mutex mutex;
    // Catalogue replies in page order, as complete JSON bodies.
    std::vector<std::string> pages;
    // Declared after the mutex and the pages, so it is destroyed before them; its catalogue
    // handler uses both.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// A course cell shows its texts, a price row per kind of teacher sold (a row not sold gives its place to
// the other) and its list cover, else its cover, else none.
TEST_F(ForeignTeacherCourses, TheCatalogueCellsShowTheSoldPricesAndTheCover) {
    // The three courses cover the combinations that matter to a cell: both kinds sold with two
    // covers, one kind sold with just the second cover, and nothing sold with no cover. The price
    // 49950 also checks that the hundredths survive, as P499.50.
    pages = {Page({CourseJson(7101, "Both", {99900, 128000, 49900, 68000}, "list.png", "cover.png"),
                   CourseJson(7102, "Philippine only", {-100, 0, 49950, 0}, "", "cover.png"),
                   CourseJson(7103, "Neither", {-100, 0, -100, 0}, "", "")},
                  1)};
    open("vqstudent://vqapp?appid=1131&subid=3");
    ASSERT_TRUE(asked("/ftoto/courses", 1));
    settle();
    CLCListView* courses = list("ListView_25");
    ASSERT_NE(courses, nullptr);
    ASSERT_EQ(courses->listView->GetCellCount(), 3);
    CLCBase* both = row(courses, 0);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(Text(both, "Label_31_1"), "Both");
    EXPECT_EQ(Text(both, "Label_32"), "Ages 7 to 12");
    EXPECT_EQ(Text(both, "Label_32_2"), "10 x 25");
    // Three of the four amounts are checked: the western price 99900, its former price 128000 and
    // the Philippine price 49900, each divided by 100.
    EXPECT_EQ(Text(both, "Label_32_2_3_5"), "P999.00");
    EXPECT_EQ(Text(both, "Label_32_2_3"), "P1280.00");
    EXPECT_EQ(Text(both, "Label_32_2_3_4_5"), "P499.00");
    EXPECT_TRUE(Shown(both, "Panel_222") && Shown(both, "Panel_223"));
    // The former price's width is measured from the text as laid out, and must be above zero
    // first; otherwise two empty controls would satisfy the comparison of widths that follows.
    const float formerWidth = both->FindByName("Label_32_2_3")->getContentSize().width;
    EXPECT_GT(formerWidth, 0);
    EXPECT_EQ(both->FindByName("Panel_52")->getContentSize().width, formerWidth) << "the bar crosses the former price";
    EXPECT_TRUE(Shown(both, "Image_44"));

    CLCBase* philippine = row(courses, 1);
    ASSERT_NE(philippine, nullptr);
    EXPECT_FALSE(Shown(philippine, "Panel_222"));
    EXPECT_TRUE(Shown(philippine, "Panel_223"));
    // The first cell still has its western row in the layout's place, so its height serves as the
    // expected position for the row that moved.
    EXPECT_EQ(philippine->FindByName("Panel_223")->getPositionY(), both->FindByName("Panel_222")->getPositionY())
        << "the Philippine row moves up";
    EXPECT_EQ(Text(philippine, "Label_32_2_3_4_5"), "P499.50");
    EXPECT_TRUE(Shown(philippine, "Image_44")) << "the cover stands in for the list cover";

    CLCBase* neither = row(courses, 2);
    ASSERT_NE(neither, nullptr);
    EXPECT_FALSE(Shown(neither, "Panel_222") || Shown(neither, "Panel_223"));
    EXPECT_FALSE(Shown(neither, "Image_44"));
}

// The list asks the next catalogue page at its end while pages remain; a tap on a course opens its detail
// with that course, without asking for it again.
TEST_F(ForeignTeacherCourses, TheListPagesOnAndATapOpensTheCourse) {
    // Both replies announce two pages, so one page remains after the first load and the list has a
    // reason to ask again.
    pages = {Page({CourseJson(7101, "First", {100, 200, 300, 400}, "", "")}, 2),
             Page({CourseJson(7102, "Second", {500, 600, 700, 800}, "", "")}, 2)};
    open("vqstudent://vqapp?appid=1131&subid=3");
    ASSERT_TRUE(asked("/ftoto/courses", 1));
    CLCListView* courses = list("ListView_25");
    ASSERT_NE(courses, nullptr);
    // Fires the list's end-of-list event directly, so the test does not depend on scrolling or on
    // how many cells fit the view.
    courses->event.Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(asked("/ftoto/courses", 2));
    EXPECT_EQ(server.requestsTo("/ftoto/courses")[1].query, "page=2&page_size=20");
    settle();
    // The second page is appended to the first: the count grows to 2 and the new course takes
    // index 1.
    ASSERT_EQ(courses->listView->GetCellCount(), 2);
    EXPECT_EQ(Text(row(courses, 1), "Label_31_1"), "Second");

    tap(row(courses, 1));
    settle();
    auto* detail = running<vqForeignTeacherCourseDetailScene>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->course->name, "Second");
    EXPECT_EQ(Text(static_cast<CLCBase*>(named("Image_1")), "Label_6"), "Second");
    // The path is matched as a whole: two requests to "/ftoto/courses" have been made by now and
    // do not count as requests for a single course.
    EXPECT_TRUE(server.requestsTo("/ftoto/course").empty());
}

// The detail of a linked course loads it by its id before its buttons show the prices; a kind of teacher
// not sold hides its button and centres the other.
TEST_F(ForeignTeacherCourses, ALinkedCourseLoadsBeforeItsButtonsShowThePrices) {
    // The four cases are the combinations of sold and unsold kinds; the two flags say which
    // buttons must be visible.
    const struct {
        Prices prices;
        bool western;
        bool philippine;
    } cases[] = {
        {{99900, 0, 49900, 0}, true, true},
        {{-100, 0, 49900, 0}, false, true},
        {{99900, 0, -100, 0}, true, false},
        {{-100, 0, -100, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prices.west);
        SCOPED_TRACE(c.prices.phi);
        // Registered anew in each round, so the load answers with that round's prices. The reply's
        // own zo_id is the link's id modulo 100000, 34593, because CourseJson takes an int.
        server.on("GET", "/ftoto/course",
                  vqtest::jsonReply(R"({"code":1000,"data":)" +
                                    CourseJson(8589934593LL % 100000, "Linked", c.prices, "", "") + "}"));
        // Requests add up over the rounds, so each round waits for one more than it found.
        const size_t before = server.requestsTo("/ftoto/course").size();
        open("vqstudent://vqapp?appid=1131&subid=2&zocourseid=8589934593");
        ASSERT_TRUE(asked("/ftoto/course", before + 1));
        settle();
        // The id 8589934593 is 2 to the power of 33 plus 1. Cut to 32 bits it would become 1, so
        // this comparison shows that the link's id reaches the request in full.
        EXPECT_EQ(server.requestsTo("/ftoto/course").back().query, "zo_course_id=8589934593");
        auto* panel = static_cast<CLCBase*>(named("Panel_18"));
        ASSERT_NE(panel, nullptr);
        auto* western = FindChildAs<CLCButton>(panel, "Button_20");
        auto* philippine = FindChildAs<CLCButton>(panel, "Button_20_0");
        ASSERT_TRUE(western && philippine);
        EXPECT_EQ(western->isVisible(), c.western);
        EXPECT_EQ(philippine->isVisible(), c.philippine);
        const float middle = panel->getContentSize().width / 2;
        if (c.western && c.philippine) {
            EXPECT_EQ(western->title, "W999.00");
            EXPECT_EQ(philippine->title, "F499.00");
        } else if (c.western || c.philippine) {
            CLCButton* shown = c.western ? western : philippine;
            // A node's position is that of its anchor point, so the centre lies (0.5 - anchor)
            // widths away. With anchor 0, x 50 and width 100 the centre is 100; with anchor 0.5 it
            // is the position itself.
            const float centre = shown->getPositionX() + (0.5f - shown->getAnchorPoint().x) * shown->getContentSize().width;
            EXPECT_FLOAT_EQ(centre, middle) << "the one button is centred";
        }
        EXPECT_EQ(Text(static_cast<CLCBase*>(named("Image_1")), "Label_6"), "Linked");
        // Removes this round's detail, so the next link is opened from the same scene underneath
        // and named() does not meet the old screen.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// The lessons tab asks the course's lessons once and lists them numbered, every other row striped.
TEST_F(ForeignTeacherCourses, TheLessonsTabListsTheLessons) {
    server.on("GET", "/ftoto/course", vqtest::jsonReply(R"({"code":1000,"data":)" +
                                                        CourseJson(7101, "Speaking", {100, 0, 100, 0}, "", "") + "}"));
    // The lessons carry no number of their own beyond their ids; the numbers expected in the
    // titles follow from their order in this reply.
    server.on("GET", "/ftoto/lessons", vqtest::jsonReply(R"({"code":1000,"data":{"entries":[
        {"id":1,"name":"Saying hello"},{"id":2,"name":"My family"},{"id":3,"name":"At school"}]}})"));
    open("vqstudent://vqapp?appid=1131&subid=2&zocourseid=7101");
    ASSERT_TRUE(asked("/ftoto/course", 1));
    settle();
    EXPECT_TRUE(server.requestsTo("/ftoto/lessons").empty()) << "the introduction shows first";
    auto* introTab = dynamic_cast<CLCCheckButton*>(named("CheckBox_21"));
    auto* lessonsTab = dynamic_cast<CLCCheckButton*>(named("CheckBox_21_0"));
    ASSERT_TRUE(introTab && lessonsTab);
    EXPECT_TRUE(introTab->checked);
    EXPECT_FALSE(lessonsTab->checked);
    tap("CheckBox_21_0");
    ASSERT_TRUE(asked("/ftoto/lessons", 1));
    settle();
    // The lessons are asked by the course's id, 71, and not by the zo_id 7101 that the link
    // carried.
    EXPECT_EQ(server.requestsTo("/ftoto/lessons")[0].query, "course_id=71");
    auto* detail = running<vqForeignTeacherCourseDetailScene>();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->introTab);
    CLCListView* content = list("ListView_11");
    ASSERT_NE(content, nullptr);
    std::vector<std::string> titles;
    std::vector<bool> stripes;
    for (int i = 0; i < content->listView->GetCellCount(); ++i) {
        CLCBase* cell = row(content, i);
        // The list also holds cells that are not lessons; only those with a lesson's title label
        // are collected, so the expected vectors do not depend on how many other cells there are.
        if (cell && cell->FindByName("Label_19_0")) {
            titles.push_back(Text(cell, "Label_19_0") + " " + Text(cell, "Label_19_0_0"));
            stripes.push_back(Shown(cell, "Panel_167"));
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"L1 Saying hello", "L2 My family", "L3 At school"}));
    // Striping starts with the first lesson, so lessons 1 and 3 have the panel and lesson 2 does
    // not.
    EXPECT_EQ(stripes, (std::vector<bool>{true, false, true}));
    // The last cell in the list is a lesson row, whatever cells stand before it.
    tap(row(content, content->listView->GetCellCount() - 1));
    harness.step();
    EXPECT_NE(running<vqForeignTeacherPictureViewScene>(), nullptr) << "a lesson's material pictures";
    // Back to the detail, whose tabs the rest of the test needs.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();

    // Leaves the lessons tab and returns to it, the switch that would send a second request if the
    // loaded lessons were dropped.
    tap("CheckBox_21");
    tap("CheckBox_21_0");
    settle();
    EXPECT_EQ(server.requestsTo("/ftoto/lessons").size(), 1u) << "loaded lessons are not asked again";
}

// The customer-service button opens the platform's customer service, or says it is not in this version.
TEST_F(ForeignTeacherCourses, TheCustomerServiceButtonOpensTheService) {
    // Counts the calls and returns a result the test can change, so one button can be tried both
    // with a service that opens and with one that does not.
    struct Shell : vqShellServices {
        bool OpenCustomerService() override {
            ++opened;
            return answer;
        }
        int opened = 0;
        bool answer = true;
    } shell;
    // Declared after the shell it refers to, so the registration ends before the shell is
    // destroyed.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    server.on("GET", "/ftoto/course", vqtest::jsonReply(R"({"code":1000,"data":{}})"));
    open("vqstudent://vqapp?appid=1131&subid=2&zocourseid=7101");
    // The button is looked up without waiting for the course, since it does not depend on the
    // course's data.
    CLCButton* service = FindChildAs<CLCButton>(static_cast<CLCBase*>(named("Image_1")), "Button_5");
    ASSERT_NE(service, nullptr);
    click(service);
    EXPECT_EQ(shell.opened, 1);
    EXPECT_TRUE(dialogs.boxTexts().empty());
    shell.answer = false;
    click(service);
    EXPECT_EQ(shell.opened, 2);
    ASSERT_EQ(dialogs.boxTexts().size(), 1u);
    // The message is the general "%s: not here" text with the service's own name, "Service", put
    // in.
    EXPECT_EQ(dialogs.boxTexts().back(), "Service: not here");
}

// The introduction is the school-news article the course names, as wide as its area; a failed one is
// asked again on the next switch to its tab, and a shown one stays.
TEST_F(ForeignTeacherCourses, TheIntroductionIsTheCoursesArticle) {
    // Nothing is fetched for the article here: the test decides when a parser finishes and with
    // what result by calling answer(), where 0 stands for success and -1 for failure.
    ftest::NewsContentParsers parsers;
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
    server.on("GET", "/ftoto/course", vqtest::jsonReply(R"({"code":1000,"data":{"zo_id":7101,"zo_blog_id":"news-7"}})"));
    server.on("GET", "/ftoto/lessons", vqtest::jsonReply(R"({"code":1000,"data":{"entries":[]}})"));
    open("vqstudent://vqapp?appid=1131&subid=2&zocourseid=7101");
    ASSERT_TRUE(asked("/ftoto/course", 1));
    settle();
    ASSERT_EQ(parsers.made.size(), 1u);
    EXPECT_EQ(parsers.made[0]->reference, "news-7");
    EXPECT_EQ(parsers.made[0]->kind, vqForeignTeacherCourseDetailScene::kIntroKind);
    CLCListView* content = list("ListView_11");
    // The cells present without an article. Comparing with this count keeps the test independent
    // of the layout's own number of cells.
    const int fixedCells = content->listView->GetCellCount();
    parsers.made[0]->answer(-1);
    EXPECT_EQ(content->listView->GetCellCount(), fixedCells);

    // The retry happens on a switch to the introduction, so the test has to leave that tab first
    // and then come back.
    tap("CheckBox_21_0");
    settle();
    tap("CheckBox_21");
    settle();
    ASSERT_EQ(parsers.made.size(), 2u) << "asked again after the failure";
    parsers.made[1]->answer(0);
    // A successful article adds exactly one cell to those already there.
    ASSERT_EQ(content->listView->GetCellCount(), fixedCells + 1);
    tap("CheckBox_21_0");
    settle();
    tap("CheckBox_21");
    settle();
    EXPECT_EQ(parsers.made.size(), 2u) << "a shown introduction is not asked again";
}

// Starts from the opened detail of course 7101, with both kinds of teacher sold at 100.
class ForeignTeacherPurchase : public ForeignTeacherCourses {
protected:
    // The purchase replies are registered first, then the base fixture signs in, and only then is
    // the link opened, because the detail asks for its course as soon as it runs.
    void SetUp() override {
        server.on("GET", "/ftoto/login", vqtest::jsonReply(R"({"code":1000,"data":{"fb_user_id":42}})"));
        server.on("GET", "/ftoto/course", vqtest::jsonReply(R"({"code":1000,"data":)" +
                                                            CourseJson(7101, "Speaking", {100, 0, 100, 0}, "", "") +
                                                            "}"));
        server.on("GET", "/ftoto/mycourses", [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            // The student's courses all stand on page 1; later pages are empty. With nothing in
            // owned, the check finds no course he has already.
            return vqtest::jsonReply(request.queryValue("page") == "1" ? Page(owned, 1) : Page({}, 1));
        });
        server.on("POST", "/ftoto/add_order", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            // The reply is read at the moment of the request, so a test can give successive orders
            // different outcomes by assigning orderReply in between.
            return vqtest::jsonReply(orderReply);
        });
        ForeignTeacherCourses::SetUp();
        open("vqstudent://vqapp?appid=1131&subid=2&zocourseid=7101");
        ASSERT_TRUE(asked("/ftoto/course", 1));
        settle();
        detail = running<vqForeignTeacherCourseDetailScene>();
        ASSERT_NE(detail, nullptr);
    }
    // Button_20 orders the western teacher, sent as teacher_type=2, and Button_20_0 the Philippine
    // one, sent as teacher_type=1.
    void buy(const char* button) {
        click(FindChildAs<CLCButton>(static_cast<CLCBase*>(named("Panel_18")), button));
        settle();
    }
    size_t orders() const { return server.requestsTo("/ftoto/add_order").size(); }
    bool ordered(size_t count) { return asked("/ftoto/add_order", count); }

    std::vector<std::string> owned;
    // By default an order comes back with an id and no order number, which the detail treats as
    // free.
    std::string orderReply = R"({"code":1000,"data":{"id":55}})";
    vqtest::RecordingAppEntries payment{{1048}};
    // Borrowed from the running scene, not owned. It must not be dereferenced once that scene has
    // been replaced by the student's courses.
    vqForeignTeacherCourseDetailScene* detail = nullptr;
};

// A course the student has already is bought only after he says yes; the check reads his courses page
// by page.
TEST_F(ForeignTeacherPurchase, ACourseHeHasIsBoughtOnlyAfterAYes) {
    owned = {CourseJson(7101, "Speaking", {100, 0, 100, 0}, "", "")};
    buy("Button_20");
    ASSERT_TRUE(asked("/ftoto/mycourses", 1));
    settle();
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back(), "Again?");
    dialogs.press(vqtest::DialogAnswer::Cancel);
    settle();
    // The question comes before the order is sent, so a cancel leaves no order behind on the
    // server.
    EXPECT_EQ(orders(), 0u) << "cancel leaves everything";

    buy("Button_20");
    ASSERT_TRUE(asked("/ftoto/mycourses", 2));
    settle();
    EXPECT_EQ(server.requestsTo("/ftoto/login").size(), 1u) << "signed in once";
    // Index 1 is the second request of the whole test; it goes on to page 2 instead of reading
    // page 1 again.
    EXPECT_EQ(server.requestsTo("/ftoto/mycourses")[1].query, "page=2&page_size=20");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(ordered(1));
    // The yes travels with the order as enforcement=true.
    EXPECT_EQ(server.requestsTo("/ftoto/add_order")[0].query,
              "teacher_type=2&zo_course_id=7101&enforcement=true&available_type=1");
}

// A free order says so and moves on to the student's courses, which take the detail's place.
TEST_F(ForeignTeacherPurchase, AFreeOrderEndsOnTheStudentsCourses) {
    orderReply = R"({"code":1000,"data":{"id":55}})";
    // Taken with the detail on top. An equal depth at the end shows that the student's courses
    // replaced it instead of being pushed above it.
    const int depth = harness.director().getSceneStackCount();
    buy("Button_20_0");
    ASSERT_TRUE(ordered(1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty() && dialogs.boxTexts().back() == "Bought"; }));
    EXPECT_EQ(server.requestsTo("/ftoto/add_order")[0].queryValue("teacher_type"), "1");
    // Fetched while the detail still exists, since it is gone once the dialog is confirmed. The
    // new screen must hold the same student object, not an equal copy.
    CForeignTeacherStudentInfo* student = detail->student.get();
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    auto* mine = running<vqForeignTeacherMyCourseScene>();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->student.get(), student);
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
    EXPECT_TRUE(payment.calls.empty());
}

// A priced order goes to the payment scene with the course's state as its slot, and a paid state on return
// moves on to the student's courses; a refused order does neither.
TEST_F(ForeignTeacherPurchase, APricedOrderEndsOnItsPaymentAndAPaidOneOnTheStudentsCourses) {
    // The order number, together with id 0, is what sends this order to the payment instead of to
    // the "Bought" message.
    orderReply = R"({"code":1000,"data":{"id":0,"zo_order_no":"P-1"}})";
    buy("Button_20");
    ASSERT_TRUE(ordered(1));
    ASSERT_TRUE(harness.stepUntil([&] { return !payment.calls.empty(); }));
    // The slot is the address of the course's own pay_status, so a state written through it is at
    // once visible to the detail.
    EXPECT_EQ(payment.calls[0].entry.statusSlot, &detail->course->pay_status);
    EXPECT_TRUE(dialogs.boxTexts().empty()) << "a priced order says nothing yet";

    orderReply = R"({"code":1201})";
    // Leaves the payment with the slot untouched. The refusal assigned just before is for the next
    // order and has no part in this return.
    cocos2d::CCDirector::sharedDirector()->popScene();
    settle();
    EXPECT_EQ(running<vqForeignTeacherCourseDetailScene>(), detail) << "not paid: the detail stays";
    buy("Button_20");
    ASSERT_TRUE(ordered(2));
    settle();
    // The count is still 1 from the first order, so the refused one opened no payment.
    EXPECT_EQ(payment.calls.size(), 1u);
    EXPECT_EQ(running<vqForeignTeacherCourseDetailScene>(), detail);

    orderReply = R"({"code":1000,"data":{"id":0,"zo_order_no":"P-2"}})";
    buy("Button_20");
    ASSERT_TRUE(ordered(3));
    ASSERT_TRUE(harness.stepUntil([&] { return payment.calls.size() == 2; }));
    *payment.calls[1].entry.statusSlot = 7;
    // The state has to be in the slot before the pop, because the detail looks at it when it is
    // shown again.
    cocos2d::CCDirector::sharedDirector()->popScene();
    settle();
    EXPECT_NE(running<vqForeignTeacherMyCourseScene>(), nullptr) << "paid: the student's courses";
}

}  // namespace
