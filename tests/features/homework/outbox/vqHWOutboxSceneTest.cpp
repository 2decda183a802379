/*
 * Drives the homework outbox screen, in its outbox and drafts modes, against a fake HTTP server
 * and a pinned clock. A test stores reply pages with setPage, opens the screen, which requests the
 * list, and then checks the records, the row widgets and the requests the server recorded. The
 * stored pages and the delete reply are shared with the server handlers under one mutex. Requests
 * accumulate through a test, so waits compare running totals. Pages must be stored before the step
 * that makes the screen ask for them.
 */
#include "features/homework/outbox/vqHWOutboxScene.h"

#include "app/public/vqAppSettings.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/editor/vqHWEditorScene.h"
#include "features/homework/outbox/vqHWOutboxPage.h"
#include "features/homework/record/vqHomework.h"
#include "runtime/vqNameServices.h"
#include "testing/FakeHomeworkService.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 1001;
constexpr const char* kList = "/hw3/rest/teacher/gethwlist";
constexpr const char* kDelete = "/hw3/rest/teacher/delhw";
// Texts the screen looks up by key. Two entries map a key to itself, so a test can recognise the
// message by its key, as the delete confirmation does. The month text is a slash and the day text
// is empty, which is why a date reads 3/28.
constexpr const char* kTexts =
    R"({"RscStrings":{"hw_txt_delay_send":"in %d h %d min","hw_txt_class_note_alt":"%d classes",)"
    R"("hw_txt_draft_box":"Drafts","hw_txt_edit_draft":"Edit draft","hw_txt_del_draft":"Delete draft",)"
    R"("hw_draft_msg_delete":"hw_draft_msg_delete","hw_txt_notice":"Notice","hw_edit_month":"/",)"
    R"("hw_edit_day":"","hw_api_msg_recvgroup":"hw_api_msg_recvgroup"},"MsgStrings":{}})";

// The pinned time is 10:00 local on the pinned day. Expected texts depend on it: a start 90
// minutes ahead must read 11:30.
int64_t& Clock() {
    static int64_t now = vqtest::PinnedLocalTime::kTodayStart + 10 * 3600;
    return now;
}
int64_t Now() {
    return Clock();
}

// One list element: a notice going to the classes, starting `ahead` seconds from now.
std::string Element(int id, const std::string& classes, int64_t ahead = 3600, const std::string& name = "") {
    // The title and the class list are pasted into the JSON unescaped. This lets a test pass a
    // malformed class list on purpose, but a name containing a quote would break the whole page.
    const std::string title = name.empty() ? "Homework " + std::to_string(id) : name;
    // The id is sent as a string while the other numbers are plain. Both times pass through
    // vq_add_local_offset because the list carries them shifted by the local offset. The item
    // context is itself JSON inside a string, hence its escaped quotes.
    return R"({"hwmain":{"hw_id":")" + std::to_string(id) + R"(","hw_type":1,"hw_name":")" + title +
           R"(","owner_user":1001,"start_time":)" + std::to_string(vq_add_local_offset(Now() + ahead)) +
           R"(,"expire_time":)" + std::to_string(vq_add_local_offset(Now() + 86400)) +
           R"(,"item_array":[{"item_id":1,"item_type":1,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Go\"}]}"}]},"classarray":)" +
           classes + "}";
}

// Joins the elements with commas; an empty vector gives an empty data array, which is a successful
// reply without rows.
std::string Page(const std::vector<std::string>& elements) {
    std::string body = R"({"result":0,"data":[)";
    for (size_t i = 0; i < elements.size(); ++i)
        body += (i ? "," : "") + elements[i];
    return body + "]}";
}

// Ids run from the first one upward without gaps, so Rows(100, 120) gives 100 to 219.
std::vector<std::string> Rows(int from, int count) {
    std::vector<std::string> elements;
    for (int id = from; id < from + count; ++id)
        elements.push_back(Element(id, R"([{"class_id":601}])"));
    return elements;
}

class Outbox : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A page number that no test has stored gets an empty successful list, so a test sets up
        // only the pages it needs. The lock is taken because the test body changes the same map
        // through setPage.
        server.on("GET", kList, [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex_);
            const auto page = pages.find(request.queryValue("pagenum"));
            return vqtest::jsonReply(page == pages.end() ? Page({}) : page->second);
        });
        server.on("POST", kDelete, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex_);
            return vqtest::jsonReply(deleteReply);
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kMe), kTexts));
        for (int index = 0; index < 5; ++index)
            vqApp::GetUserSettings()->setBool(("hwnotice_guide_" + std::to_string(index)).c_str(), true);
        session.addZone(601, vqtest::SessionUser::kClassForm, 501);
        names.NameArrived(601, true, "Class 601");
    }
    void TearDown() override {
        // The director is shared by the whole process, so screens left open by a test are popped
        // down to the bottom scene before the next one starts. The steps afterwards let the
        // director carry out the change.
        while (cocos2d::CCDirector::sharedDirector()->getSceneStackCount() > 1)
            cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    void setPage(int page, const std::vector<std::string>& elements) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Keyed by text because the handler looks the page up with the raw pagenum query value.
        pages[std::to_string(page)] = Page(elements);
    }
    // The screen pushed and its first page arrived.
    vqHWOutboxScene* open(int mode) {
        cocos2d::CCScene* scene = vqHWOutboxScene::scene(mode);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        auto* screen = static_cast<vqHWOutboxScene*>(scene->getUserData());
        return waitForLists(1) ? screen : nullptr;
    }
    // Counts all list requests of the test so far, not new ones: the first load waits for 1, a
    // following page or reload for 2. It also waits until the waiting dialog is gone, since a
    // recorded request alone does not show that the reply was handled.
    bool waitForLists(size_t count) {
        return harness.stepUntil(
            [&] { return server.requestsTo(kList).size() >= count && !dialogs.waitingShown; });
    }
    static std::vector<std::string> ids(vqHWOutboxScene* screen) {
        std::vector<std::string> found;
        for (unsigned i = 0; i < screen->GetRecords()->count(); ++i)
            found.push_back(static_cast<vqHomework*>(screen->GetRecords()->objectAtIndex(i))->getId());
        return found;
    }
    // The row of the record, in the list.
    static CLCBase* rowOf(vqHWOutboxScene* screen, const std::string& id) {
        CLCListView* list = screen->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            auto* record = row ? static_cast<vqHomework*>(row->getUserData()) : nullptr;
            // The name prefix is tested before getId is called, because the list may hold other
            // items whose user data need not be a homework.
            if (record && row->name.rfind("Panel_18", 0) == 0 && record->getId() == id)
                return row;
        }
        return nullptr;
    }
    void press(vqHWOutboxScene* screen, const std::string& id, const char* button) {
        CLCBase* row = rowOf(screen, id);
        // On a missing row this returns from press only; the calling test is marked failed but
        // continues.
        ASSERT_NE(row, nullptr) << id;
        click(row->FindByName(button));
    }

    // Declaration order matters, as members are built from top to bottom and destroyed in reverse.
    // The clock is pinned before the app is built, the map and reply outlive the server whose
    // handlers read them, and the server and names exist before the objects that refer to them.
    vqtest::PinnedLocalTime pinned{&Now};
    std::mutex mutex_;
    std::map<std::string, std::string> pages;
    std::string deleteReply = R"({"result":0})";
    vqtest::FakeHttpServer server;
    vqtest::FakeHomeworkService homework{server};
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
};

TEST_F(Outbox, EachModeAsksForItsStateFromTheFirstPage) {
    struct Case {
        int mode;
        const char* state;
        // A null title means the label is not checked for that mode.
        const char* title;
    } cases[] = {{vqHWOutboxScene::kOutbox, "0", nullptr}, {vqHWOutboxScene::kDrafts, "-1", "Drafts"}};
    size_t asked = 0;
    for (const Case& c : cases) {
        vqHWOutboxScene* screen = open(c.mode);
        ASSERT_NE(screen, nullptr);
        ++asked;
        const vqtest::RecordedRequest request = server.requestsTo(kList).back();
        EXPECT_EQ(request.query, std::string("classid=0&during=1&pagenum=1&pagesize=8&hwstate=") + c.state);
        if (c.title) {
            EXPECT_EQ(dynamic_cast<CLCText*>(screen->FindControl("Label_6"))->text, c.title);
        }
        EXPECT_TRUE(screen->IsPlaceholderShown()) << "nothing waits";
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    // Opening a screen must send exactly one list request, so two modes give two in total.
    EXPECT_EQ(server.requestsTo(kList).size(), asked);
}

TEST_F(Outbox, TheBackKeyLeavesEachModeAsItsBackButtonDoes) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* below = director->getRunningScene();
    for (int mode : {vqHWOutboxScene::kOutbox, vqHWOutboxScene::kDrafts}) {
        SCOPED_TRACE(mode);
        ASSERT_NE(open(mode), nullptr);
        harness.backKey();
        harness.step();
        EXPECT_EQ(director->getRunningScene(), below);
    }
}

TEST_F(Outbox, AFullPageSwitchesPagingOnAndAnEmptyNextPageOffKeepingTheRows) {
    // Eight rows equal the pagesize sent in the query, and a page of that size is what turns the
    // bottom spinner on.
    setPage(1, Rows(1, 8));
    vqHWOutboxScene* screen = open(vqHWOutboxScene::kOutbox);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ids(screen).size(), 8u);
    EXPECT_FALSE(screen->IsPlaceholderShown());
    CListView* list = screen->GetList()->listView;
    EXPECT_TRUE(list->GetBottomSpinner() != nullptr);

    // Raises the list's own event instead of scrolling. Page 2 was never stored, so the reply is
    // empty: the spinner goes while the eight rows stay.
    screen->OnListEvent(CListView::kShowNext, list, nullptr, nullptr);
    ASSERT_TRUE(waitForLists(2));
    EXPECT_EQ(server.requestsTo(kList).back().queryValue("pagenum"), "2");
    EXPECT_FALSE(list->GetBottomSpinner() != nullptr);
    EXPECT_EQ(ids(screen).size(), 8u);
    EXPECT_FALSE(screen->IsPlaceholderShown());
}

TEST_F(Outbox, RowsShowNameKindStartDelayAndClasses) {
    setPage(1, {Element(5, R"([{"class_id":601},{"class_id":602}])", 90 * 60, "Bring a ruler")});
    vqHWOutboxScene* screen = open(vqHWOutboxScene::kOutbox);
    ASSERT_NE(screen, nullptr);
    CLCBase* row = rowOf(screen, "5");
    ASSERT_NE(row, nullptr);
    auto text = [&](const char* name) { return dynamic_cast<CLCText*>(row->FindByName(name))->text; };
    EXPECT_EQ(text("Label_31_0"), "Bring a ruler");
    // 10:00 plus 90 minutes gives 11:30, and 5400 seconds split into 1 hour and 30 minutes.
    EXPECT_EQ(text("Label_31"), "Notice 3/28 11:30 in 1 h 30 min");
    EXPECT_EQ(text("Label_31_0_1"), "2 classes");
}

TEST_F(Outbox, TheDelayIsCountedInWholeHoursAndMinutesTowardZero) {
    struct Case {
        int64_t ahead;
        int hours;
        // Hours and minutes are both cut toward zero, so 59 seconds and -30 seconds each give 0
        // and 0. A start 90 minutes in the past gives -1 and -30, both parts keeping the sign, and
        // 3000 days give 72000 hours because there is no day part.
        int minutes;
    } cases[] = {
        {90 * 60, 1, 30}, {59, 0, 0}, {-90 * 60, -1, -30}, {-30, 0, 0}, {int64_t{3000} * 86400, 72000, 0}};
    for (const Case& c : cases) {
        const int64_t now = 1700000000;
        EXPECT_EQ(vqHWOutboxScene::DelayText(now + c.ahead, now),
                  "in " + std::to_string(c.hours) + " h " + std::to_string(c.minutes) + " min")
            << c.ahead;
    }
}

TEST_F(Outbox, BadElementsAreSkippedAndTheRestShown) {
    // Nine elements each break one thing: no main part, an unknown type, a class list that is not
    // an array, a class id that is text, no classes, a name of 1048576 characters, a start time
    // out of range, no id, and a bare number. Only the tenth is valid.
    std::vector<std::string> elements = {
        R"({"classarray":[{"class_id":601}]})",
        R"({"hwmain":{"hw_id":"2","hw_type":77,"start_time":0},"classarray":[{"class_id":601}]})",
        Element(3, R"({"class_id":601})"),
        Element(4, R"([{"class_id":"six"}])"),
        Element(5, R"([])"),
        Element(6, R"([{"class_id":601}])", 3600, std::string(1 << 20, 'x')),
        R"({"hwmain":{"hw_id":"7","hw_type":1,"start_time":99999999999999},"classarray":[{"class_id":601}]})",
        R"({"hwmain":{"hw_type":1,"start_time":0},"classarray":[{"class_id":601}]})",
        "17",
        Element(10, R"([{"class_id":601}])"),
    };
    std::vector<std::string> many = Rows(100, 120);
    elements.insert(elements.end(), many.begin(), many.end());
    setPage(1, elements);
    vqHWOutboxScene* screen = open(vqHWOutboxScene::kOutbox);
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> shown = ids(screen);
    // Must stop the test when nothing is shown, since front() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "10");
    // The limit counts elements read, not rows kept: of 130 elements the first 100 are the ten
    // above and 90 of the 120 good ones, so 1 + 90 rows remain.
    EXPECT_EQ(shown.size(), 1u + 90u) << "at most 100 elements are read";
    // A page with more rows than were asked for does not switch paging on, unlike one of exactly
    // eight.
    EXPECT_FALSE(screen->GetList()->listView->GetBottomSpinner() != nullptr);
}


// Class ids are positive ints, and a homework may go to as many classes as a page holds elements.
TEST_F(Outbox, ClassListsAreKeptUpToTheirBoundsOfPositiveIds) {
    const auto classes = [](int count) {
        std::string list = "[";
        for (int i = 0; i < count; ++i)
            list += (i ? "," : "") + std::string(R"({"class_id":)") + std::to_string(601 + i) + "}";
        return list + "]";
    };
    // The ids test both edges of each bound: 0 and -3 are refused, 2147483647 is the largest int
    // and is kept, one more is refused. A list one class too long drops the whole homework instead
    // of being cut.
    setPage(1, {Element(1, R"([{"class_id":0}])"), Element(2, R"([{"class_id":-3}])"),
                Element(3, classes(static_cast<int>(vqHWOutboxPage::kMaxElements))),
                Element(4, classes(static_cast<int>(vqHWOutboxPage::kMaxElements) + 1)),
                Element(5, R"([{"class_id":2147483647}])"), Element(6, R"([{"class_id":2147483648}])")});
    vqHWOutboxScene* screen = open(vqHWOutboxScene::kOutbox);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ids(screen), (std::vector<std::string>{"3", "5"}));
}
TEST_F(Outbox, SendNowEditsTheWaitingHomeworkAtOnceAndTheLastRowLeavesThePlaceholder) {
    setPage(1, {Element(41, R"([{"class_id":601}])"), Element(42, R"([{"class_id":601}])")});
    vqHWOutboxScene* screen = open(vqHWOutboxScene::kOutbox);
    ASSERT_NE(screen, nullptr);
    // The lower row goes first, so the list is emptied only by the second pass, and the
    // placeholder check after the loop covers that case.
    for (const char* id : {"42", "41"}) {
        // Earlier passes have already left edit requests behind, so the wait below looks for
        // growth over this count.
        const size_t before = homework.requestsTo(vqtest::FakeHomeworkService::kEdit).size();
        press(screen, id, "Button_34_0");
        EXPECT_TRUE(dialogs.boxes.empty()) << "no confirmation";
        ASSERT_TRUE(harness.stepUntil([&] {
            return homework.requestsTo(vqtest::FakeHomeworkService::kEdit).size() > before &&
                   !dialogs.waitingShown;
        }));
        const vqtest::RecordedRequest sent = homework.requestsTo(vqtest::FakeHomeworkService::kEdit).back();
        EXPECT_EQ(sent.formValue("hw_id"), id);
        EXPECT_EQ(sent.formValue("hwstate"), "200");
        EXPECT_EQ(sent.formValue("recv_range"), "2");
        EXPECT_EQ(sent.formValue("To"), "[601]");
        EXPECT_EQ(rowOf(screen, id), nullptr);
    }
    EXPECT_TRUE(homework.requestsTo(vqtest::FakeHomeworkService::kPublish).empty()) << "no second copy";
    EXPECT_TRUE(ids(screen).empty());
    EXPECT_TRUE(screen->IsPlaceholderShown());
}

TEST_F(Outbox, ADraftIsDeletedAfterAskingAndARefusedDeleteKeepsItsRow) {
    setPage(1, {Element(51, R"([{"class_id":601}])"), Element(52, R"([{"class_id":601}])")});
    vqHWOutboxScene* screen = open(vqHWOutboxScene::kDrafts);
    ASSERT_NE(screen, nullptr);
    // The same button that sends at once in the outbox deletes in the drafts, so its title is
    // checked too.
    EXPECT_EQ(dynamic_cast<CLCButton*>(rowOf(screen, "51")->FindByName("Button_34_0"))->title,
              "Delete draft");

    press(screen, "52", "Button_34_0");
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "hw_draft_msg_delete");
    dialogs.press(vqtest::DialogAnswer::Cancel);
    // Gives a wrongly sent request time to appear before the server is checked for none.
    harness.steps(2);
    EXPECT_TRUE(server.requestsTo(kDelete).empty());

    {
        // The inner block frees the mutex before the press; the delete handler locks it too, and
        // holding it through the wait would keep the reply from being made.
        std::lock_guard<std::mutex> lock(mutex_);
        deleteReply = R"({"result":1,"msg":"Not yours"})";
    }
    press(screen, "52", "Button_34_0");
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(kDelete).size() == 1 && !dialogs.waitingShown; }));
    harness.steps(2);
    EXPECT_NE(rowOf(screen, "52"), nullptr) << "a refused delete keeps the row";

    {
        std::lock_guard<std::mutex> lock(mutex_);
        deleteReply = R"({"result":0})";
    }
    press(screen, "52", "Button_34_0");
    dialogs.press(vqtest::DialogAnswer::Ok);
    // The refused attempt was also recorded, so the accepted delete is the second request.
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(kDelete).size() == 2 && !dialogs.waitingShown; }));
    harness.steps(2);
    const vqtest::RecordedRequest sent = server.requestsTo(kDelete).back();
    EXPECT_EQ(sent.formValue("hwid"), "52");
    EXPECT_EQ(sent.formValue("owner"), "1001");
    EXPECT_EQ(rowOf(screen, "52"), nullptr);
    EXPECT_EQ(ids(screen), std::vector<std::string>{"51"});
}

TEST_F(Outbox, ComingBackFromTheEditorReloadsThePageAndSelectsTheEditedHomework) {
    setPage(1, {Element(61, R"([{"class_id":601}])"), Element(62, R"([{"class_id":601}])")});
    vqHWOutboxScene* screen = open(vqHWOutboxScene::kDrafts);
    ASSERT_NE(screen, nullptr);
    press(screen, "62", "Button_34");
    harness.steps(2);
    auto* top = cocos2d::CCDirector::sharedDirector()->getSceneStackTopScene();
    // User data is an untyped pointer, which dynamic_cast does not accept, so it goes through
    // CCObject first.
    auto* editor = dynamic_cast<vqHWEditorScene*>(static_cast<cocos2d::CCObject*>(top->getUserData()));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetHomework()->getId(), "62");

    // Stored before the editor is popped, because returning is what triggers the reload. Id 60
    // replaces 61, so seeing 60 proves that the rows came from the new page.
    setPage(1, {Element(60, R"([{"class_id":601}])"), Element(62, R"([{"class_id":601}])")});
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    ASSERT_TRUE(waitForLists(2));
    EXPECT_EQ(server.requestsTo(kList).back().queryValue("pagenum"), "1");
    EXPECT_EQ(ids(screen), (std::vector<std::string>{"60", "62"}));
    ASSERT_NE(screen->GetSelected(), nullptr);
    EXPECT_EQ(screen->GetSelected()->getId(), "62");
    // Compares pointers, not ids: the selection must be the object of the reloaded list, not the
    // record that was selected before the reload.
    EXPECT_EQ(screen->GetSelected(), static_cast<vqHomework*>(screen->GetRecords()->objectAtIndex(1)));
}

}  // namespace
