/*
 * Checks the course lists and the records they share: the form fields a list sends, how replies
 * become items, the cache by id, the progress and view requests of a course, and the title a
 * filter gives. A list is made with a filter and a handler, then asked page by page; the owner
 * object records each reply, and load steps until one more has come. Courses are cached in the
 * signed-in session, so lists that receive the same id point to one record, and signing out
 * empties the cache.
 */
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/CMoocListParam.h"
#include "features/mooc/records/CMoocRecList.h"
#include "features/mooc/records/vqMoocSession.h"

#include "app/public/CAreaInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCObject.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "testing/ScopedService.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kMe = 2001;

constexpr const char* kTitleTexts =
    R"({"RscStrings":{"mooc_title":"Online courses","mooc_t_comm":"Courses: %s",
    "mooc_t_poster":"on the posters","common_me":"My","common_buy":"bought","btntxt_common_favorite":"Favourite",
    "common_recommand":"recommended","common_auditfail":"audit failed","btntxt_common_primary":"Primary school"},
    "MsgStrings":{}})";

// A list item of the course list reply.
std::string Item(int id, const char* title, const std::string& more = "") {
    // The title and the lesson count go in as JSON text inside the item's title field, so they are
    // written first and embedded as a string.
    vqJson header;
    header.setString("title", title);
    header.setInt("cnt", 4);
    std::string headerText;
    header.toString(&headerText);
    vqJson item;
    item.setInt("_id", id);
    item.setStdString("title", headerText);
    std::string text;
    item.toString(&text);
    // The extra members go in before the closing brace, so the caller passes them bare:
    // "cnt_collect":1 turns {..} into {..,"cnt_collect":1}.
    if (!more.empty())
        text.insert(text.size() - 1, "," + more);
    return text;
}

// Joins the item texts unchecked, so a test can place a broken item such as 17 between valid ones.
// No items give an empty data array.
std::string Page(const std::vector<std::string>& items) {
    std::string text = R"({"result":0,"data":[)";
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? "," : "") + items[i];
    return text + "]}";
}

// Hears the lists' replies.
class ListOwner : public cocos2d::CCObject {
public:
    // Has the signature that event_selector expects. The sender is kept as a bare pointer, only to
    // be compared with the list that asked.
    bool OnList(int id, void* sender, void*, void*) {
        replies.push_back({id, sender});
        return true;
    }
    std::vector<std::pair<int, void*>> replies;
};

class MoocLists : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(kMe), kTitleTexts));
        // Created with one reference that belongs to the fixture, which gives it back in TearDown.
        owner = new ListOwner();
    }
    void TearDown() override {
        // The lists have the owner as their handler, so they go before its reference is released.
        lists.clear();
        owner->release();
    }
    CMoocRecList* newList(CMoocListParam param = {}, int pageSize = 10) {
        CMoocRecList* list = CMoocRecList::create();
        list->param = param;
        list->pageSize = pageSize;
        list->SetHandler(owner, event_selector(ListOwner::OnList), nullptr);
        // The fixture's hold keeps the list alive beyond the autorelease pool, so the returned
        // pointer stays usable until TearDown.
        lists.emplace_back(list);
        return list;
    }
    // Asks the list's next page and steps until its reply came.
    bool load(CMoocRecList* list, bool interactive = false) {
        // Counted before the request, so that an earlier reply does not end the wait. The result
        // is false when no reply came in time, and a failed request counts as a reply too.
        const size_t heard = owner->replies.size();
        list->Request(interactive);
        return harness.stepUntil([&] { return owner->replies.size() > heard; });
    }
    // Replaces the reply for the requests that follow, so it is called again between two loads to
    // change what the server says.
    void serve(const std::string& body) { server.on("POST", "/appframework/get", vqtest::jsonReply(body)); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    ListOwner* owner = nullptr;
    std::vector<cocos2d::CCRetained<CMoocRecList>> lists;
};

TEST_F(MoocLists, RequestSendsOnlyTheSetFiltersInOrderAndPagesOn) {
    server.on("POST", "/appframework/get", [](const vqtest::RecordedRequest& request) {
        const std::string page = request.formValue("page_index");
        return vqtest::jsonReply(page == "1" ? Page({Item(1, "One"), Item(2, "Two")})
                                             : Page({Item(3, "Three")}));
    });
    CMoocListParam param;
    param.type = 3;
    param.tag = 8;
    param.county = 440106;
    param.collect = true;
    // A page size of 2 makes the first page full, so the second request moves on to page 2.
    CMoocRecList* list = newList(param, 2);
    ASSERT_TRUE(load(list));
    ASSERT_TRUE(load(list));

    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/appframework/get");
    ASSERT_EQ(sent.size(), 2u);
    // The comparison covers the whole form in its order, so a filter that was not set, such as the
    // user or the city, would fail it by merely appearing.
    const vqtest::NameValues expected = {{"app_id", "1155"},   {"type", "3"},    {"tag", "8"},
                                         {"county", "440106"}, {"collect", "1"}, {"page_index", "1"},
                                         {"page_size", "2"}};
    EXPECT_EQ(sent[0].form, expected);
    EXPECT_EQ(sent[1].formValue("page_index"), "2");
    std::vector<int> ids;
    for (CMoocInfo* info : list->items)
        ids.push_back(info->id);
    // The second page is added behind the first and does not replace it.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
}

TEST_F(MoocLists, InvalidItemsAreSkippedAndAFailedReplyStillReports) {
    // Of five items two remain: one lacks an id, one has an empty title, and one is a number and
    // no object.
    serve(
        Page({Item(1, "One"), R"({"title":"{\"title\":\"No id\"}"})", Item(2, ""), "17", Item(3, "Three")}));
    CMoocRecList* list = newList();
    ASSERT_TRUE(load(list));
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[1]->id, 3);
    EXPECT_EQ(CMoocRecList::FindCachedInfo(2), nullptr) << "an invalid course is not kept";

    // One body does not parse, and the other parses but holds text where the array belongs. Both
    // must still reach the handler, or a screen would wait without end.
    for (const char* body : {"not JSON", R"({"result":0,"data":"none"})"}) {
        serve(body);
        CMoocRecList* failing = newList();
        ASSERT_TRUE(load(failing, true)) << body;
        EXPECT_TRUE(failing->items.empty()) << body;
        EXPECT_EQ(owner->replies.back(), (std::pair<int, void*>{CMoocRecList::kReplied, failing})) << body;
    }
    server.on("POST", "/appframework/get", vqtest::jsonReply("{}", 500));
    ASSERT_TRUE(load(newList(), true)) << "an HTTP failure reports too";
}

TEST_F(MoocLists, ACourseInTwoListsIsOneRecordKeptForTheSessionOnly) {
    serve(Page({Item(7, "Fractions", R"("cnt_collect":1)")}));
    CMoocListParam posters;
    posters.tag = CMoocInfo::kTagPoster;
    CMoocRecList* channel = newList();
    CMoocRecList* posterList = newList(posters);
    ASSERT_TRUE(load(channel));
    // The same course comes back with another count and twice in one reply, which tests the shared
    // record and the repeated row together.
    serve(Page({Item(7, "Fractions", R"("cnt_collect":2)"), Item(7, "Fractions", R"("cnt_collect":2)")}));
    ASSERT_TRUE(load(posterList));
    ASSERT_EQ(channel->items.size(), 1u);
    ASSERT_EQ(posterList->items.size(), 2u) << "a course twice in a reply is listed twice";
    // Compares the pointers, not the contents: a change made through one list is seen in the
    // other.
    EXPECT_EQ(channel->items[0], posterList->items[0]);
    EXPECT_EQ(channel->items[0]->cntCollect, 2) << "the later reply refreshed the shared record";
    EXPECT_EQ(CMoocRecList::FindCachedInfo(7), channel->items[0]);
    ASSERT_NE(vqMoocSession::Current(), nullptr);
    EXPECT_EQ(vqMoocSession::Current()->CacheSize(), 1u);

    // The cache belongs to the session, so the course can no longer be found by its id after
    // signing out, and signing in as another pupil does not bring it back.
    app.Logout(false, false, false);
    EXPECT_EQ(CMoocRecList::FindCachedInfo(7), nullptr);
    signIn(app, vqtest::SessionUser::pupil(2002));
    EXPECT_EQ(CMoocRecList::FindCachedInfo(7), nullptr)
        << "the next user starts without the first one's courses";
    EXPECT_EQ(vqMoocSession::CourseAppId(), vqMoocSession::kDefaultAppId);
}

TEST_F(MoocLists, EveryRequestSendsTheSessionsCourseAppId) {
    serve(Page({}));
    vqMoocSession* session = vqMoocSession::Current();
    ASSERT_NE(session, nullptr);
    // Only a positive id is taken; 0 and -3 leave the default in place.
    for (int refused : {0, -3})
        session->SetAppId(refused);
    EXPECT_EQ(vqMoocSession::CourseAppId(), 1155);
    session->SetAppId(1200);
    ASSERT_TRUE(load(newList()));
    // Resetting brings back the default id, and the next list sends it without being told.
    session->Reset();
    ASSERT_TRUE(load(newList()));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/appframework/get");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].formValue("app_id"), "1200");
    EXPECT_EQ(sent[1].formValue("app_id"), "1155");
}

class MoocCourseRequests : public MoocLists {
protected:
    // Loads a course through a list, so that it is also in the cache, and then sets the lesson
    // count the test needs. Gives null when the list stayed empty, so callers check it first.
    CMoocInfo* cachedCourse(int lessons) {
        serve(Page({Item(7, "Fractions")}));
        CMoocRecList* list = newList();
        EXPECT_TRUE(load(list));
        CMoocInfo* info = list->items.empty() ? nullptr : list->items[0];
        if (info)
            info->cnt = lessons;
        return info;
    }
    // True once at least that many requests came; a test that needs the exact number compares it
    // afterwards.
    bool requested(const std::string& path, size_t count) {
        return harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
    }
};

TEST_F(MoocCourseRequests, LessonProgressIsReportedOnlyWhenItGrows) {
    server.on("POST", "/appframework/play/progress", vqtest::jsonReply(R"({"result":0})"));
    CMoocInfo* info = cachedCourse(4);
    ASSERT_NE(info, nullptr);
    info->SetLessonProgress(2, 50);
    ASSERT_TRUE(requested("/appframework/play/progress", 1));
    // Storing lesson 2 first fills the lessons before it with 0, so the vector reaches only as far
    // as the highest lesson stored, not to all four.
    EXPECT_EQ(info->lessonProgress, (std::vector<int>{0, 0, 50}));
    // None of these is growth: 40 is below the stored 50, 50 equals it, -1 and 4 lie outside the
    // lessons 0 to 3, and 0 is what lesson 1 has already.
    for (auto [lesson, percent] : {std::pair{2, 40}, {2, 50}, {-1, 90}, {4, 90}, {1, 0}})
        info->SetLessonProgress(lesson, percent);
    info->SetLessonProgress(0, 300);
    ASSERT_TRUE(requested("/appframework/play/progress", 2));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/appframework/play/progress");
    ASSERT_EQ(sent.size(), 2u) << "lower values and lessons outside the course post nothing";
    // The overall progress is the sum over all four lessons, rounded down: 50 / 4 gives 12. After
    // lesson 0 is stored as 100 it is 150 / 4, which gives 37.
    EXPECT_EQ(sent[0].form,
              (vqtest::NameValues{{"_id", "7"}, {"progress", "12"}, {"attach", R"({"list":[0,0,50]})"}}));
    EXPECT_EQ(sent[1].formValue("progress"), "37") << "a value above 100 counts as 100";
    EXPECT_EQ(sent[1].formValue("attach"), R"({"list":[100,0,50]})");
}

TEST_F(MoocCourseRequests, SummaryFillsTheProgressAndViewsCountOnlyAcceptedReplies) {
    server.on("GET", "/appframework/play/summary",
              vqtest::jsonReply(R"({"result":0,"data":{"attach":"{\"list\":[30,100,0,5,9]}"}})"));
    CMoocInfo* info = cachedCourse(4);
    ASSERT_NE(info, nullptr);
    info->RequestPlaySummary();
    ASSERT_TRUE(harness.stepUntil([&] { return info->summaryLoaded; }));
    // The reply carries five values for a course of four lessons, so the last one, 9, is dropped.
    EXPECT_EQ(info->lessonProgress, (std::vector<int>{30, 100, 0, 5}));
    const vqtest::RecordedRequest summary = server.requestsTo("/appframework/play/summary").back();
    EXPECT_EQ(summary.queryValue("_id"), "7");
    EXPECT_EQ(summary.queryValue("user_id"), std::to_string(kMe));

    int answer = 0;
    server.on("GET", "/appframework/view", [&answer](const vqtest::RecordedRequest&) {
        // The second of the three views is refused, so the count grows by 2 and the refusal shows
        // a box.
        return vqtest::jsonReply(++answer == 2 ? R"({"result":3,"msg":"Not now"})" : R"({"result":0})");
    });
    const int before = info->cntView;
    for (int i = 0; i < 3; ++i)
        info->RequestView();
    ASSERT_TRUE(requested("/appframework/view", 3));
    // The server has seen all requests by now, but their replies may still be on the way, so the
    // count and the box are waited for.
    ASSERT_TRUE(
        harness.stepUntil([&] { return info->cntView == before + 2 && !dialogs.boxTexts().empty(); }));
    EXPECT_EQ(server.requestsTo("/appframework/view")[0].queryValue("_id"), "7");
}

TEST_F(MoocCourseRequests, AFailedSummaryChangesNothing) {
    server.on("GET", "/appframework/play/summary",
              vqtest::jsonReply(R"({"result":5,"msg":"No such course"})"));
    CMoocInfo* info = cachedCourse(4);
    ASSERT_NE(info, nullptr);
    // A value stored beforehand shows that a failed reply neither clears nor replaces it.
    info->ReadProgressText(R"({"list":[10]})");
    info->RequestPlaySummary();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_FALSE(info->summaryLoaded);
    EXPECT_EQ(info->lessonProgress, (std::vector<int>{10}));
}

// Gives names that can be told apart by id and by kind, so an expected title shows which lookup
// was made.
class Names : public vqNameServices {
public:
    std::string GetDisplayName(int id, bool isGroup, bool, bool*) override {
        return isGroup ? "School " + std::to_string(id) : "Teacher " + std::to_string(id);
    }
    std::string GetGradeName(int grade) override { return "Year " + std::to_string(grade); }
};

// Builds the expected title from the same text table as the code, so "School 501" becomes
// "Courses: School 501".
std::string Wrapped(const std::string& text) {
    std::string out;
    FormatRscString(&out, "@mooc_t_comm", text.c_str());
    return out;
}

// Joins the texts with single spaces and none in front, as in "My Favourite".
std::string Words(std::initializer_list<const char*> keys) {
    std::string text;
    for (const char* key : keys)
        text += (text.empty() ? "" : " ") + std::string(GetRscString(key));
    return text;
}

TEST_F(MoocLists, TitleNamesTheFilter) {
    Names names;
    // Registered for this scope only. The names are declared first, so they outlive the
    // registration.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    // The cases keep a pointer to this list, so it must live as long as they do.
    cocos2d::CCRetainedList<CMoocType> types;
    CMoocType::ReadTree(R"({"list":[{"type":3,"name":"Maths"}]})", &types);
    session.addArea(440106, 3, "Tianhe");
    // Shows which filter wins when several are set: a user's favourites are named without the tag
    // 8, the county goes before the city, and the poster bit before the recommended one. Grades
    // 0x3F are the primary school, and 0x4 is the third bit, so year 3. A title with a type stands
    // alone and is not put into the "Courses: %s" text.
    struct Case {
        const char* name;
        CMoocListParam param;
        std::string title;
    } cases[] = {
        {"my favourites",
         {.userId = kMe, .tag = 8, .collect = true},
         Wrapped(Words({"@common_me", "@btntxt_common_favorite"}))},
        {"another's bought courses",
         {.userId = 1002, .isBuy = true},
         Wrapped("Teacher 1002 " + std::string(GetRscString("@common_buy")))},
        {"a school's courses", {.schoolId = 501}, Wrapped("School 501")},
        {"an area's courses", {.city = 9, .county = 440106}, Wrapped("Tianhe")},
        {"a type's recommended courses",
         {.type = 3, .tag = 8, .gradeCode = 0x3F, .types = &types},
         Words({"@btntxt_common_primary"}) + " Maths " + GetRscString("@common_recommand")},
        {"a type of a year", {.type = 3, .gradeCode = 0x4, .types = &types}, "Year 3 Maths"},
        {"the posters", {.tag = 4 | 8}, Wrapped(GetRscString("@mooc_t_poster"))},
        {"failed audits", {.tag = 32}, Wrapped(GetRscString("@common_auditfail"))},
        {"nothing set", {}, GetRscString("@mooc_title")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.param.GetTitle(), c.title) << c.name;
}

}  // namespace
