/*
 * Tests reading-blog records and lists against a fake HTTP server: parsing, the page request,
 * comment counts, cell texts and how one change spreads over several open lists. The ReadingBlogs
 * fixture signs in a pupil and runs a scene; a test installs a page reply with serve(), builds a
 * list with open() and waits in settled() before it reads requests or items. ReadingBlogChanges
 * opens three reading lists and one blog list in SetUp, sharing id 5, and its tests read the marks
 * a notification leaves on the copies. Replies have to be registered before a list opens, since
 * opening it sends the request.
 */
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/reading/CBookBlogInfo.h"
#include "features/blogs/reading/CBookBlogListView.h"
#include "tests/features/blogs/BlogTestSupport.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/CShowContentInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using blogtest::Page;

// Must stay equal to the 77 written out in BookItem's JSON and in the expected "type" form value.
constexpr int kBook = 77;

// A reading blog about the book, as the reading service lists it.
std::string BookItem(int id, const std::string& extra = "") {
    // The comma is added only when there is something to follow it: no extra gives "type":77, and
    // an extra of "tag":257 gives "type":77,"tag":257.
    return blogtest::Item(id, "Reading " + std::to_string(id),
                          R"("type":77)" + (extra.empty() ? "" : "," + extra));
}

// Walks the node tree depth first, a parent before its children, and appends the string of each
// label it meets. The output vector is not cleared.
void CollectTexts(cocos2d::CCNode* node, std::vector<std::string>* texts) {
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
        texts->push_back(label->getString());
    // A node without children may return null here instead of an empty array, which is why the
    // loop condition tests the pointer first.
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        CollectTexts(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), texts);
}

// Base fixture for list tests. Lists are added to the running scene, which keeps them alive, so
// the raw pointers handed out by open() hold until the list is removed from it.
class ReadingBlogs : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::pupil(2001), blogtest::kTexts));
        // Answers label requests with an empty set. The test on comment counts later checks that a
        // reading list does not ask for them at all.
        server.on("POST", "/Users/Labels", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        scene = runScene();
    }
    // The page function is copied into the handler, so a temporary lambda may be passed. It sees
    // the request and can answer lists differently, as ReadingBlogChanges does for favourites.
    void serve(const std::function<std::string(const vqtest::RecordedRequest&)>& page) {
        server.on("POST", CBookBlogListView::kListPath,
                  [page](const vqtest::RecordedRequest& request) { return vqtest::jsonReply(page(request)); });
    }
    CBookBlogListView* open(const CBookBlogParam& query) {
        CBookBlogListView* list = CBookBlogListView::create();
        // The query is filled in before InitView and before the list enters the scene, so that the
        // first request already carries it.
        list->query.CopyFrom(query);
        EXPECT_TRUE(list->InitView(cocos2d::CCSize(1080, 1600), 2, false));
        scene->addChild(list);
        return list;
    }
    size_t asked() const { return server.requestsTo(CBookBlogListView::kListPath).size(); }
    // Waits for both conditions: the request count shows that the request has left, and
    // IsLoading() that its reply has been handled. Pass the count from before the action plus the
    // number of requests expected.
    bool settled(CBlogListView* list, size_t requests) {
        return harness.stepUntil([&] { return asked() >= requests && !list->IsLoading(); });
    }
    // Returns null when ParseJson refuses the item, which is an expected outcome for some cases.
    // Text that is not valid JSON is reported as a failure of its own.
    CBookBlogInfo* parse(const std::string& text) {
        vqJson item;
        EXPECT_TRUE(item.parse(text.c_str())) << text;
        CBookBlogInfo* blog = CBookBlogInfo::create();
        return blog->ParseJson(&item) ? blog : nullptr;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCScene* scene = nullptr;
};

// An item needs a non-zero type, an id and a title that is not empty to become a reading blog. The
// viewed flag must come from the "bookblog" history.
TEST_F(ReadingBlogs, ParsingSkipsItemsOfNoBookAndReadsTheReadingBlogsOwnHistory) {
    // Id 9 is entered in the reading blogs' history and id 8 in the blogs' history. Both then
    // parse as reading blogs, but only 9 may come out as viewed.
    vqApp::GetUserSettings()->getObjectPath("bookblog", "his", true)->setInt("9", 20270101);
    vqApp::GetUserSettings()->getObjectPath("blog", "his", true)->setInt("8", 20270101);
    struct Case {
        const char* what;
        std::string item;
        bool made;
        bool viewed;
    } cases[] = {
        {"a reading blog", BookItem(5), true, false},
        {"of no book", blogtest::Item(5, "No book", R"("type":0)"), false, false},
        {"without a type", blogtest::Item(5, "No book"), false, false},
        {"without an id", R"({"type":77,"title":"{}"})", false, false},
        {"with an empty title", R"({"talent_id":5,"type":77,"title":""})", false, false},
        {"read as a reading blog", BookItem(9), true, true},
        {"read only as a blog", BookItem(8), true, false},
        {"with a follow state", BookItem(6, R"("followed":1,"proxy_userid":4)"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBookBlogInfo* blog = parse(c.item);
        ASSERT_EQ(blog != nullptr, c.made);
        // Refused items have no fields to check, and the assertion above has already confirmed
        // that the refusal was expected.
        if (!blog)
            continue;
        EXPECT_EQ(blog->viewed, c.viewed);
        EXPECT_FALSE(blog->followed) << "reading blogs carry no follow state";
        EXPECT_EQ(blog->type, kBook);
    }
}

// Each case names the field that must lead the form, some values that must be sent and some that
// must be missing. The user's own public list asks for tag 17, which is 1 + 16, while another
// writer's asks for 1. A zero class id is dropped, so {601, 0, 602} goes out as [601,602].
TEST_F(ReadingBlogs, ThePageRequestCarriesTheBookFirstAndNoGradeOrFollowFields) {
    struct Case {
        const char* what;
        std::function<void(CBookBlogParam&)> set;
        std::string first;
        std::map<std::string, std::string> sent;
        std::vector<std::string> absent;
    } cases[] = {
        {"one book's recommended",
         [](CBookBlogParam& q) {
             q.type = kBook;
             q.tag = CBookBlogParam::kRecommended;
         },
         "type",
         {{"type", "77"}, {"tag", "8"}},
         {"sort", "collect"}},
        {"the own public list",
         [](CBookBlogParam& q) {
             q.user_id = 2001;
             q.tag = CBookBlogParam::kPublic;
         },
         "user_id",
         {{"tag", "17"}, {"sort", "2"}},
         {"type"}},
        {"another writer's public list",
         [](CBookBlogParam& q) {
             q.user_id = 2002;
             q.tag = CBookBlogParam::kPublic;
         },
         "user_id",
         {{"tag", "1"}, {"sort", "2"}},
         {}},
        {"tutor recommended classes",
         [](CBookBlogParam& q) {
             q.class_id = {601, 0, 602};
             q.tag = CBookBlogParam::kTutorRecommended;
             q.start_grade_id = 3;
             q.end_grade_id = 4;
         },
         "class_id",
         {{"class_id", "[601,602]"}, {"tag", "256"}},
         {"sort"}},
        {"favourites", [](CBookBlogParam& q) { q.collect = true; }, "collect", {{"collect", "1"}}, {"tag"}},
        {"flowered of a county",
         [](CBookBlogParam& q) {
             q.award = true;
             q.county = 440106;
         },
         "county",
         {{"award", "1"}, {"sort", "2"}},
         {}},
    };
    serve([](const vqtest::RecordedRequest&) { return Page(""); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBookBlogParam query;
        c.set(query);
        // Requests of earlier cases stay in the log, so the wait is relative: with 3 requests
        // logged, this case is settled at 4.
        const size_t before = asked();
        CBookBlogListView* list = open(query);
        ASSERT_TRUE(settled(list, before + 1));
        const vqtest::RecordedRequest sent = server.requestsTo(CBookBlogListView::kListPath).back();
        // front() on an empty form would be undefined behaviour, so an empty one has to end the
        // test here.
        ASSERT_FALSE(sent.form.empty());
        // The form keeps its fields in sending order, so this checks the position of the leading
        // field and not just its presence.
        EXPECT_EQ(sent.form.front().first, c.first);
        for (const auto& [name, value] : c.sent)
            EXPECT_EQ(sent.formValue(name), value) << name;
        for (const std::string& name : c.absent)
            EXPECT_EQ(sent.formValue(name), "") << name;
        // Checked for every case, including the tutor case, which sets grades 3 and 4 in its query
        // and still must not send them.
        for (const char* name : {"start_grade_id", "end_grade_id", "follow"})
            EXPECT_EQ(sent.formValue(name), "") << name;
        EXPECT_EQ(sent.formValue("page_index"), "1");
        EXPECT_EQ(sent.formValue("page_size"), "20");
        // Takes the list out of the scene so that it does not stay open beside the lists of later
        // cases.
        list->removeFromParent();
    }
}

// The page holds items 1, 2 and 3, of which 2 has no type. Two cells must remain, and the count
// request must name just those two ids.
TEST_F(ReadingBlogs, APageAsksItsCountsOfTheReadingBlogsCommentAppWithoutAdvertsOrLabels) {
    session.commentConfig = std::make_unique<vqJson>();
    // The count address is taken from the session's comment configuration, so it has to point at
    // the fake server before the list opens.
    session.commentConfig->parse((R"({"config":{"v5":0,"v6":1},"method":[{"method":"GetCommentCntBat","url":")" +
                                  server.baseUrl() + R"(/comment/cnt"}]})")
                                     .c_str());
    // Counts come back for id 1 alone. Item 3 gets none, so the wait below looks at item 1.
    server.on("POST", "/comment/cnt",
              vqtest::jsonReply(R"({"ret":{"list":[{"content_id":"1","comment_cnt":4,"thumb_cnt":2}]}})"));
    serve([](const vqtest::RecordedRequest&) {
        return Page(BookItem(1) + "," + blogtest::Item(2, "Not about a book") + "," + BookItem(3));
    });
    CBookBlogParam query;
    query.collect = true;
    query.uri = "vqshell://bookblog?scenetitle=Mine";
    CBookBlogListView* list = open(query);
    ASSERT_TRUE(settled(list, 1));
    // Counts arrive in a second request after the page, so a settled list may still lack them.
    // Both the item and its count are polled.
    ASSERT_TRUE(harness.stepUntil([&] { return list->FindItem(1) && list->FindItem(1)->comment_cnt == 4; }));
    EXPECT_EQ(list->GetCellCount(), 2) << "two reading blogs, no advert and no item of no book";
    EXPECT_EQ(list->FindItem(2), nullptr);
    const vqtest::RecordedRequest counts = server.requestsTo("/comment/cnt").at(0);
    EXPECT_EQ(counts.formValue("app_id"), "1133");
    // Ids are quoted one by one and joined by commas. Item 2 was skipped in parsing, so it is
    // missing here too.
    EXPECT_EQ(counts.formValue("content_ids"), "'1','3'");
    EXPECT_TRUE(server.requestsTo("/Users/Labels").empty());
    // The served items carry no is_collect, so the flag has to come from the list's own collect
    // query.
    for (CBlogInfo* item : list->GetItems()) {
        EXPECT_TRUE(item->is_collect) << "a favourites list shows every cell collected";
        EXPECT_EQ(item->link, query.uri);
    }
    // Held by a retaining pointer, so the object stays alive while it is filled and read.
    cocos2d::CCRetained<CShowContentInfo> info(CShowContentInfo::create());
    list->FindItem(3)->FillShowContentInfo(info.get());
    // "Mine" is the scenetitle value of the query's uri, not the item's own title "Reading 3".
    EXPECT_EQ(info->title, "Mine");
    EXPECT_FALSE(info->canInterest);
}

// Builds one cell per case without a list or a request, then reads its labels. The book of 1 << 20
// bytes checks that the text is cut before it reaches a label, so its full name must not be found.
TEST_F(ReadingBlogs, TheCellShowsTheDateWithTheBookAndCutsAnOversizedBook) {
    struct Case {
        const char* what;
        std::string book;
        bool bookShown;
    } cases[] = {
        {"a book", "Treasure Island", true},
        {"no book", "", false},
        {"a book of a megabyte", std::string(1 << 20, 'b'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A blog's title field is itself JSON text holding the title and the book, so it is
        // assembled as an object and then written to the string.
        vqJson title;
        title.setStdString("title", "About the book");
        title.setStdString("book", c.book);
        CBookBlogInfo* blog = CBookBlogInfo::create();
        title.toString(&blog->title);
        blog->talent_id = 5;
        blog->type = kBook;
        blog->tag = CBlogInfo::kCommentsClosed;
        // The cell is laid out for a width, so this is set before BuildContent().
        blog->SetLayoutWidth(1080);
        ASSERT_TRUE(blog->BuildContent());
        std::vector<std::string> texts;
        CollectTexts(blog, &texts);
        bool bookShown = false;
        for (const std::string& text : texts) {
            EXPECT_LT(text.size(), 5000u) << "every text is cut";
            // The book is searched with a leading space because it follows other text in the
            // label. An empty book is excluded first, as a search for a lone space would match
            // nearly any text.
            bookShown = bookShown || (!c.book.empty() && text.find(" " + c.book) != std::string::npos);
        }
        EXPECT_EQ(bookShown, c.bookShown);
    }
}

// Three open reading lists: a book's newest (public), its tutor-recommended and the user's favourites;
// reading blog 5 is in all three, and an open blog list holds blog 5 too.
class ReadingBlogChanges : public ReadingBlogs {
protected:
    void SetUp() override {
        ReadingBlogs::SetUp();
        // The reply depends on who asks: only the favourites request gets is_collect. Tag 257 is
        // 256 + 1, tutor-recommended and public, so the same item fits all three lists.
        serve([](const vqtest::RecordedRequest& request) {
            if (request.formValue("collect") == "1")
                return Page(BookItem(5, R"("is_collect":1,"cnt_collect":1,"tag":257)"));
            return Page(BookItem(5, R"("cnt_collect":1,"tag":257)"));
        });
        // The blog list has its own path and an item with the same id 5. It would reveal a
        // notification that matched by id without regard to the kind of blog.
        server.on("POST", CBlogListView::kListPath,
                  vqtest::jsonReply(Page(blogtest::Item(5, "A blog", R"("cnt_collect":1)"))));
        newest = openTag(CBookBlogParam::kPublic, false);
        tutor = openTag(CBookBlogParam::kTutorRecommended, false);
        favourites = openTag(0, true);
        blogs = CBlogListView::create();
        blogs->query.tag = CBlogParam::kPublic;
        blogs->InitView(cocos2d::CCSize(1080, 1600), 2, false);
        scene->addChild(blogs);
        // The tests dereference item 5 in all four lists, so SetUp ends only when each has it and
        // the reading lists have finished loading.
        ASSERT_TRUE(harness.stepUntil([&] {
            return newest->FindItem(5) && tutor->FindItem(5) && favourites->FindItem(5) && blogs->FindItem(5) &&
                   !newest->IsLoading() && !tutor->IsLoading() && !favourites->IsLoading();
        }));
    }
    // The favourites list passes tag 0 with collect set, the other two a tag without collect.
    CBookBlogListView* openTag(int tag, bool collect) {
        CBookBlogParam query;
        query.type = kBook;
        query.tag = tag;
        query.collect = collect;
        return open(query);
    }
    // Null when item 5 is not listed. Callers use the result unchecked and rely on SetUp having
    // waited for it.
    CBlogInfo* in(CBlogListView* list) const { return list->FindItem(5); }
    // Both marks stay set once a change has put them there, so without this a case could pass on
    // what the previous one left behind.
    void clearMarks() {
        // The casts give the braced list a single element type, which the range loop needs to
        // deduce it.
        for (CBlogListView* list : {static_cast<CBlogListView*>(newest), static_cast<CBlogListView*>(tutor),
                                    static_cast<CBlogListView*>(favourites), blogs}) {
            in(list)->changed = false;
            in(list)->remove_pending = false;
        }
    }

    CBookBlogListView* newest = nullptr;
    CBookBlogListView* tutor = nullptr;
    CBookBlogListView* favourites = nullptr;
    CBlogListView* blogs = nullptr;
};

// Each case gives a change and the marks expected on the copies of item 5. Cancelling the tutor's
// recommendation sends status 1: bit 256 is gone, so the tutor list drops the item while the
// newest list keeps it. The manager's deletion still carries the bits 1 and 256, yet the deleted
// bit makes all three lists drop it. A like marks no copy as changed, so it is checked through
// thumb_cnt.
TEST_F(ReadingBlogChanges, AChangeReachesEveryListedReadingCopyAsItsKindSaysAndNoBlog) {
    struct Case {
        const char* what;
        int change;
        int value;
        bool newestChanged;
        bool newestLeaves;
        bool tutorLeaves;
        bool favouriteLeaves;
    } cases[] = {
        {"comments", CBookBlogInfo::kChangeComments, 4, true, false, false, false},
        {"award", CBookBlogInfo::kChangeAward, 0, true, false, false, false},
        {"tutor recommendation cancelled", CBookBlogInfo::kChangeStatus, CBlogInfo::kPublic, true, false, true,
         false},
        {"deleted by a manager", CBookBlogInfo::kChangeStatus,
         CBlogInfo::kPublic | CBookBlogInfo::kTutorRecommended | CBlogInfo::kDeletedByManager, true, true, true,
         true},
        {"liked", CBookBlogInfo::kChangeLike, 1, false, false, false, false},
        {"un-collected", CBookBlogInfo::kChangeCollect, 0, true, false, false, true},
        {"edited out of public", CBookBlogInfo::kChangeEdited, CBookBlogInfo::kTutorRecommended, true, false,
         false, false},
        {"edited in public", CBookBlogInfo::kChangeEdited, CBlogInfo::kPublic, true, false, true, true},
        {"deleted by the writer", CBookBlogInfo::kChangeDeleted, 0, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearMarks();
        // A copy of the listed state taken before the change. It is the blog reported to
        // NotifyChanged and also the source for putting the lists back afterwards.
        cocos2d::CCRetained<CBookBlogInfo> blog(CBookBlogInfo::create());
        blog->CopyValues(in(newest));
        cocos2d::CCRetained<CBookBlogInfo> edited(CBookBlogInfo::create());
        edited->CopyValues(in(newest));
        // Set in all cases but handed over only for kChangeEdited, where the lists judge the
        // edited record. Other kinds pass null.
        edited->tag = c.value;
        const int likes = in(newest)->thumb_cnt;
        EXPECT_FALSE(CBookBlogInfo::NotifyChanged(blog.get(), c.change, c.value,
                                                  c.change == CBookBlogInfo::kChangeEdited ? edited.get() : nullptr));
        EXPECT_EQ(in(newest)->changed, c.newestChanged);
        EXPECT_EQ(in(newest)->remove_pending, c.newestLeaves);
        EXPECT_EQ(in(tutor)->remove_pending, c.tutorLeaves);
        EXPECT_EQ(in(favourites)->remove_pending, c.favouriteLeaves);
        EXPECT_FALSE(in(blogs)->changed || in(blogs)->remove_pending) << "a blog of the same id stays";
        if (c.change == CBookBlogInfo::kChangeLike) {
            // Read from the tutor list although the values were copied from the newest, which
            // shows that the like reached another list's copy.
            EXPECT_EQ(in(tutor)->thumb_cnt, likes + 1);
        }
        // Back to the listed state for the next case.
        for (CBlogListView* list : {static_cast<CBlogListView*>(newest), static_cast<CBlogListView*>(tutor),
                                    static_cast<CBlogListView*>(favourites)})
            in(list)->CopyValues(blog.get());
    }
}

// Reading blog 6 is in no list. Its new status 257 fits the tutor list, and the publishing fits
// the newest list, so exactly these two reload. Publishing an ordinary blog must not add a request
// for reading blogs.
TEST_F(ReadingBlogChanges, ListsWithoutTheReadingBlogReloadWhenItWouldNowBeTheirs) {
    const size_t before = asked();
    cocos2d::CCRetained<CBookBlogInfo> other(CBookBlogInfo::create());
    other->talent_id = 6;
    other->type = kBook;
    CBookBlogInfo::NotifyChanged(other.get(), CBookBlogInfo::kChangeStatus,
                                 CBlogInfo::kPublic | CBookBlogInfo::kTutorRecommended, nullptr);
    CBookBlogInfo::NotifyChanged(nullptr, CBookBlogInfo::kChangePublished, CBlogInfo::kPublic, nullptr);
    CBlogInfo::NotifyChanged(nullptr, CBlogInfo::kChangePublished, CBlogInfo::kPublic, nullptr);
    for (CBlogListView* list : {static_cast<CBlogListView*>(newest), static_cast<CBlogListView*>(tutor),
                                static_cast<CBlogListView*>(favourites)}) {
        // Removing the list drops the scene's reference, which could destroy it before it is added
        // again. The extra reference bridges that gap and is given back once the scene holds the
        // list.
        list->retain();
        list->removeFromParent();
        scene->addChild(list);
        list->release();
    }
    ASSERT_TRUE(settled(tutor, before + 2));
    // Two requests are already in at this point. The extra frames give an unwanted third one, such
    // as a reload of the favourites, time to show up in the tags.
    harness.steps(3);
    std::vector<std::string> tags;
    for (size_t i = before; i < asked(); ++i)
        tags.push_back(server.requestsTo(CBookBlogListView::kListPath)[i].formValue("tag"));
    // The two reloads go out together and may arrive in either order.
    std::sort(tags.begin(), tags.end());
    // The tags are compared as strings, so "1" sorts before "256".
    EXPECT_EQ(tags, (std::vector<std::string>{"1", "256"})) << "the newest by publishing, the tutor page by "
                                                               "the recommendation; favourites stay";
}

// One visit from the newest list's cell must raise cnt_view by one in the three reading lists,
// leave the blog with the same id alone and enter id 5 in the reading history.
TEST_F(ReadingBlogChanges, AVisitCountsOnceInEveryReadingListAndOnlyInTheReadingHistory) {
    server.on("GET", CBookBlogInfo::kViewPath, vqtest::jsonReply(R"({"result":0})"));
    auto* cell = static_cast<CBookBlogInfo*>(in(newest));
    const int views = cell->cnt_view;
    cell->SendViewRequest();
    // Waits on the tutor list's copy, not the cell that sent the request, so the visit is known to
    // have spread to another list.
    ASSERT_TRUE(harness.stepUntil([&] { return in(tutor)->viewed; }));
    EXPECT_EQ(server.requestsTo(CBookBlogInfo::kViewPath).at(0).queryValue("talent_id"), "5");
    for (CBlogListView* list : {static_cast<CBlogListView*>(newest), static_cast<CBlogListView*>(tutor),
                                static_cast<CBlogListView*>(favourites)})
        EXPECT_EQ(in(list)->cnt_view, views + 1);
    EXPECT_FALSE(cell->changed) << "the cell that was read rebuilds on its own";
    EXPECT_TRUE(in(tutor)->changed);
    EXPECT_EQ(in(blogs)->cnt_view, views);
    EXPECT_NE(vqApp::GetUserSettings()->getObjectPath("bookblog", "his", false)->getInt("5", 0), 0);
    // The blogs' history may not exist at all, since false asks not to create it. A missing
    // history counts as not viewed, just like a zero entry.
    vqJson* blogHistory = vqApp::GetUserSettings()->getObjectPath("blog", "his", false);
    EXPECT_TRUE(!blogHistory || blogHistory->getInt("5", 0) == 0);
}

}  // namespace
