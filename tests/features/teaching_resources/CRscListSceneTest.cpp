/*
 * Opens the CRscListScene screen for a resource family and checks its pages, its requests, its
 * reloading and its picking mode. open() passes the family and the picking flag as global
 * parameters. The fake server answers the list requests from firstPage and laterPage, and sent()
 * turns the recorded requests into short strings to compare. Replies arrive while the harness
 * steps, so the tests wait for a count of requests or records.
 */
#include "features/teaching_resources/older/CRscListScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/CRscListView.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/CListView.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;

// Page p of the server: records of the ids it is given, the same for every page unless set.
std::string PageOf(const std::vector<int>& ids) {
    // PageOf({11, 12}) gives two records titled "T11" and "T12". The total is 99 whatever the ids,
    // far more than the rows sent.
    std::string data;
    for (int id : ids)
        data += (data.empty() ? "" : ",") + std::string(R"({"template_id":)") + std::to_string(id) +
                R"(,"template_type":5,"title":"T)" + std::to_string(id) + R"(","author":7002})";
    return R"({"result":0,"total":99,"data":[)" + data + "]}";
}

class OlderResourceList : public vqtest::SignedInScreenFixture {
protected:
    // A fatal failure in here only ends this function, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE once more.
    void start(vqtest::SessionUser user) {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user));
        server.on("POST", "/rest/hwtemplate/gettemplate.ashx", [this](const vqtest::RecordedRequest& r) {
            // The handler runs on a server thread while a test may be changing the pages, so both
            // sides take the lock.
            std::lock_guard<std::mutex> lock(pagesLock);
            return vqtest::JsonReply(PageOf(r.formValue("p") == "1" ? firstPage : laterPage));
        });
    }
    void TearDown() override {
        RemoveGlobalParam("RscType");
        RemoveGlobalParam("SelectRsc");
    }
    CRscListScene* open(int type, bool pick = false) {
        // The global holds the address, not the number, so the type is kept in a member that
        // outlives this call. Both globals are removed as soon as the screen is created, which
        // keeps them from reaching the next one.
        rscType = type;
        SetGlobalParam("RscType", &rscType);
        if (pick)
            SetGlobalParam("SelectRsc", GlobalParamInt(1));
        CRscListScene* screen = CRscListScene::create();
        RemoveGlobalParam("RscType");
        RemoveGlobalParam("SelectRsc");
        return vqtest::PushInScene(screen, harness);
    }
    // The page types the screen offers, in order, each page made once shown.
    std::vector<int> pageTypes(CRscListScene* screen) {
        // Also has an effect: selecting every page makes each of them, and the last one stays
        // selected.
        std::vector<int> types;
        for (int i = 0; i < screen->GetPageCount(); ++i) {
            screen->SelectPage(i);
            types.push_back(screen->GetCurrentPageType());
        }
        return types;
    }
    CRscListView* shownPage(CRscListScene* screen) {
        return dynamic_cast<CRscListView*>(screen->GetCurrentPage());
    }
    // One string for each list request, in order of arrival: sent({"type", "p"}) gives entries
    // such as "type=1&p=1".
    std::vector<std::string> sent(std::vector<std::string> fields) {
        std::vector<std::string> forms;
        for (const vqtest::RecordedRequest& request :
             server.requestsTo("/rest/hwtemplate/gettemplate.ashx")) {
            std::string form;
            for (const std::string& field : fields)
                form += (form.empty() ? "" : "&") + field + "=" + request.formValue(field);
            forms.push_back(form);
        }
        return forms;
    }

    // What the server answers, read on its threads: declared before it, so they outlive it.
    std::mutex pagesLock;
    std::vector<int> firstPage = {11, 12};
    std::vector<int> laterPage = {12, 13};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    // Declared after names, so the registration is gone before the object it refers to.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingOlderScreens screens;
    int rscType = 0;
};

// Pages and the send button by family and by who looks.
TEST_F(OlderResourceList, PagesFollowTheFamilyAndWhoLooks) {
    // The special page follows the family: 100 for tests, 101 for lectures, 102 for survey
    // templates, 103 for campaigns. Reviewing adds pages 5, 6 and 7 to the lectures, but not to
    // the campaigns being picked, and picking takes away the send button. The general list has
    // page 4 alone.
    struct Case {
        const char* what;
        int type;
        bool reviewer;
        bool pick;
        std::vector<int> pages;
        bool send;
    } cases[] = {
        {"tests", 3, false, false, {1, 100, 4, 2}, true},
        {"survey templates", 5, false, false, {102, 4, 2}, true},
        {"lectures for a reviewer", 4, true, false, {1, 101, 4, 2, 5, 6, 7}, true},
        {"campaigns picked by a reviewer", 6, true, true, {1, 103, 4, 2}, false},
        {"the general list", 9, false, false, {4}, false},
    };
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(kMe)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the screen opens, since the pages depend on it, and cleared after the round
        // so the next row starts without it.
        if (c.reviewer)
            session.powers[CRscListScene::kAppId] = {{0}, {}};
        CRscListScene* screen = open(c.type, c.pick);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(pageTypes(screen), c.pages);
        const bool send = std::find(screen->buttonOrder.begin(), screen->buttonOrder.end(),
                                    CCommonScene::kSend) != screen->buttonOrder.end();
        EXPECT_EQ(send, c.send);
        session.powers.clear();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Compared with a teacher's {1, 100, 4, 2} for the same family, page 2 is missing, and there are
// no buttons at all.
TEST_F(OlderResourceList, APupilHasNeitherSendNorOwnUploads) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(kMe)));
    CRscListScene* screen = open(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(pageTypes(screen), (std::vector<int>{1, 100, 4}));
    EXPECT_TRUE(screen->buttonOrder.empty());
}

// Each page asks for its own list kind; survey templates ask for their pseudo course.
TEST_F(OlderResourceList, EachPageAsksForItsListKind) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(kMe)));
    session.powers[CRscListScene::kAppId] = {{0}, {}};
    CRscListScene* screen = open(4);
    ASSERT_NE(screen, nullptr);
    // Called for its effect: each page has to be shown once before it sends its request.
    pageTypes(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return sent({"type"}).size() == 7; }));
    std::vector<std::string> forms = sent({"type", "user_id", "course", "order", "p", "size"});
    // Sorted because the order in which the seven requests arrive is not part of what is tested.
    std::sort(forms.begin(), forms.end());
    // Two pages ask for type 1 and differ only in the course. Just types 2 and 4 name the user,
    // and only type 5 sets an order.
    EXPECT_EQ(forms, (std::vector<std::string>{
                         "type=1&user_id=&course=&order=&p=1&size=15",
                         "type=1&user_id=&course=10010001&order=&p=1&size=15",
                         "type=2&user_id=7001&course=&order=&p=1&size=15",
                         "type=4&user_id=7001&course=&order=&p=1&size=15",
                         "type=5&user_id=&course=&order=2&p=1&size=15",
                         "type=6&user_id=&course=&order=&p=1&size=15",
                         "type=8&user_id=&course=&order=&p=1&size=15",
                     }));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    // The lectures' requests are still recorded, so the first one from the survey templates is
    // found at this index.
    const size_t before = sent({"course"}).size();
    screen = open(5);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return sent({"course"}).size() > before; }));
    EXPECT_EQ(sent({"course"})[before], "course=10010002");
}

// Pages follow one another; a template on two pages shows once; a reload starts again at the first.
TEST_F(OlderResourceList, PagesFollowOnAndATemplateOnTwoPagesShowsOnce) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(kMe)));
    CRscListScene* screen = open(9);
    ASSERT_NE(screen, nullptr);
    CRscListView* page = shownPage(screen);
    ASSERT_NE(page, nullptr);
    // Waits for loading to end as well as for the rows, so the next event meets a page that is
    // idle.
    ASSERT_TRUE(harness.stepUntil([&] { return page->RecordCount() == 2 && !page->loading; }));
    page->OnPageEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    // The second page brings 12 and 13. As 12 is already there, the count goes from 2 to 3, not 4.
    ASSERT_TRUE(harness.stepUntil([&] { return page->RecordCount() == 3 && !page->loading; }));
    {
        // The lock ends with this block. Held any longer, it would keep the server thread from
        // answering the reload that the test waits for.
        std::lock_guard<std::mutex> lock(pagesLock);
        firstPage = {21};
    }
    page->OnPageEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return page->FindRecord(21) != nullptr; }));
    EXPECT_EQ(page->RecordCount(), 1) << "the reload replaced the rows";
    EXPECT_EQ(sent({"p"}), (std::vector<std::string>{"p=1", "p=2", "p=1"}));
}

// Back from a detail screen: a deleted record leaves, an un-favourited one leaves the favourites; after an
// editor saved, every page but the audit list loads again.
TEST_F(OlderResourceList, ReturningTakesWhatTheDetailOrTheEditorChanged) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(kMe)));
    CRscListScene* screen = open(9);
    ASSERT_NE(screen, nullptr);
    CRscListView* favourites = shownPage(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return favourites->RecordCount() == 2; }));
    // Changes the page's own records in place, as a detail screen would when given the same
    // objects.
    favourites->FindRecord(11)->is_collect = false;
    favourites->FindRecord(12)->removed = true;
    // Pushing a scene and popping it makes the list come back to the front, which is when it looks
    // at the changed records. Both leave, each for a different reason.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_EQ(favourites->RecordCount(), 0);

    // The global points at a byte that the list looks at on its return; setting it takes the place
    // of an editor that saved.
    auto* flag = static_cast<unsigned char*>(GetGlobalParam("ForceUpdate"));
    ASSERT_NE(flag, nullptr);
    const size_t before = sent({"p"}).size();
    *flag = 1;
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCDirector::sharedDirector()->popScene();
    // The general list has one page, so one further request is the whole reload.
    ASSERT_TRUE(harness.stepUntil([&] { return sent({"p"}).size() == before + 1; }));
}

// Picking: a row's select link hands the record back to the opener and leaves the list.
TEST_F(OlderResourceList, PickingHandsTheRecordBack) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(kMe)));
    // A scene below the list, standing for the opener that the list returns to.
    cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
    harness.step();
    CRscListScene* screen = open(5, true);
    ASSERT_NE(screen, nullptr);
    CRscListView* page = shownPage(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return page->RecordCount() == 2; }));
    CRscInfo* record = page->FindRecord(11);
    record->content = R"({"list":[]})";
    record->OnSelectClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    harness.step();
    // The record arrives as a pointer to its vqSelectedRsc part, so whoever takes it must cast to
    // that type first.
    void* handed = GetGlobalParam("SelectedRsc");
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(static_cast<vqSelectedRsc*>(handed), static_cast<vqSelectedRsc*>(record));
    RemoveGlobalParam("SelectedRsc");
    // The hand-over carries a reference, which keeps the record alive after the list has gone; the
    // receiver has to release it.
    record->release();
}

}  // namespace
