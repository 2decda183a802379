/*
 * Checks blog records on their own and then as cells shared between open lists. The BlogRecord
 * tests feed JSON to CBlogInfo and look at the parsed times, headline, cover, reading info, view
 * history and card. The BlogChanges tests open three lists in which the same blog can have
 * separate copies, and announce changes through CBlogInfo::NotifyChanged. A change first only
 * marks the copies, as changed or as waiting for removal. The lists act on the marks, or ask the
 * server again, when they next enter the scene, so tests of that effect call reenter before
 * looking.
 */
#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/list/vqBlogCellLayout.h"
#include "features/blogs/records/CBlogInfo.h"
#include "features/blogs/records/vqBlogViewHistory.h"
#include "tests/features/blogs/BlogTestSupport.h"

#include "app/public/vqAppSettings.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/CShowContentInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using blogtest::Item;

// Fixture with a signed-in pupil, user 2001, which matters where a blog's writer is compared with
// the user.
class BlogRecord : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::pupil(2001), blogtest::kTexts));
    }
    // Returns null when ParseJson refuses the item, while text that is not JSON fails the test.
    // The record is not retained here; a test that keeps one across harness steps holds it in a
    // CCRetained.
    CBlogInfo* parse(const std::string& text) {
        vqJson item;
        EXPECT_TRUE(item.parse(text.c_str())) << text;
        CBlogInfo* blog = CBlogInfo::create();
        return blog->ParseJson(&item) ? blog : nullptr;
    }
    vqJson* history() { return vqApp::GetUserSettings()->getObjectPath("blog", "his", true); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// An item needs an id and a title that is a non-empty string; the title's content is not judged,
// so "{}" and "x" both pass. A missing up_time takes the value of in_time. A missing in_time stays
// 0 and is not shifted, whereas -5 is shifted like a real time.
TEST_F(BlogRecord, ParsingMakesACellOnlyOfAnItemWithAnIdAndATitle) {
    const int64_t serverTime = 1796000000;
    // The expected times go through the same offset function as the parsed ones, so the cases hold
    // in whatever time zone the test runs.
    const int64_t local = vq_sub_local_offset(serverTime);
    struct Case {
        const char* what;
        std::string item;
        bool made;
        int64_t inTime;
        int64_t upTime;
    } cases[] = {
        {"no up_time", R"({"talent_id":5,"title":"{}","in_time":1796000000})", true, local, local},
        {"both times", R"({"talent_id":5,"title":"{}","in_time":1796000000,"up_time":1796000060})", true,
         local, vq_sub_local_offset(serverTime + 60)},
        {"no in_time", R"({"talent_id":5,"title":"{}"})", true, 0, 0},
        {"no id", R"({"title":"{}","in_time":1796000000})", false, 0, 0},
        {"an empty title", R"({"talent_id":5,"title":""})", false, 0, 0},
        {"a title of another kind", R"({"talent_id":5,"title":7})", false, 0, 0},
        {"a negative tag and times", R"({"talent_id":5,"title":"x","tag":-1,"in_time":-5})", true,
         vq_sub_local_offset(-5), vq_sub_local_offset(-5)},
    };
    for (const Case& c : cases) {
        CBlogInfo* blog = parse(c.item);
        EXPECT_EQ(blog != nullptr, c.made) << c.what;
        // A refused item has no record whose times could be compared.
        if (!blog)
            continue;
        EXPECT_EQ(blog->in_time, c.inTime) << c.what;
        EXPECT_EQ(blog->up_time, c.upTime) << c.what;
    }
}

// The hit also carries an empty "title", which would make ParseJson refuse it. The search names
// must win, and the body is kept as its JSON text, not parsed.
TEST_F(BlogRecord, ASearchHitReadsItsTitleAndBodyUnderTheirOwnNames) {
    vqJson hit;
    ASSERT_TRUE(hit.parse(
        R"({"talent_id":9,"title_content":"{\"title\":\"Found\"}","talent_content":"{\"list\":[]}","title":""})"));
    CBlogInfo* blog = CBlogInfo::create();
    ASSERT_TRUE(blog->ParseSearchJson(&hit));
    EXPECT_EQ(blog->Headline(), "Found");
    EXPECT_EQ(blog->content, R"({"list":[]})");
}

// The size is looked for in img first and then beside it, so the second title gives 300 by 200.
// One negative side voids both: -4 by 9 becomes 0 by 0 while the image name stays. A title that is
// not JSON still makes a record, with an empty headline and no cover.
TEST_F(BlogRecord, TheTitleJsonGivesHeadlineSummaryAndTheCoverWithItsSize) {
    struct Case {
        const char* title;
        std::string headline;
        std::string image;
        int width;
        int height;
    } cases[] = {
        {R"({"title":"A","summary":"S","img":{"image":"p.png","w":640,"h":480}})", "A", "p.png", 640, 480},
        {R"({"title":"B","img":{"image":"q.png"},"w":300,"h":200})", "B", "q.png", 300, 200},
        {R"({"title":"C","img":{"image":"r.png","w":-4,"h":9}})", "C", "r.png", 0, 0},
        {"not json at all", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        vqJson item;
        item.setInt("talent_id", 1);
        item.setString("title", c.title);
        CBlogInfo* blog = CBlogInfo::create();
        ASSERT_TRUE(blog->ParseJson(&item)) << c.title;
        // Starting at -1 shows that CoverImage writes both sizes even when there is no cover,
        // since 0 is expected then.
        int width = -1;
        int height = -1;
        EXPECT_EQ(blog->Headline(), c.headline) << c.title;
        EXPECT_EQ(blog->CoverImage(&width, &height), c.image) << c.title;
        EXPECT_EQ(width, c.width) << c.title;
        EXPECT_EQ(height, c.height) << c.title;
    }
}

// Without a scenetitle in the link the default title is used, and a showflag of 0 counts like
// none, giving order -1. In the cases here the class 601 is dropped only for tag 0x41, which
// carries the staff bit 0x40.
TEST_F(BlogRecord, TheReadingInfoTakesTheLinksTitleAndShowFlagAndHidesAStaffWritersClass) {
    struct Case {
        std::string link;
        int tag;
        std::string title;
        int order;
        int groupId;
    } cases[] = {
        {"", 1, "@blog_view_title", -1, 601},
        {"vqshell://blog?scenetitle=Ours&showflag=3", 1, "Ours", 3, 601},
        {"vqshell://blog?showflag=0", 1, "@blog_view_title", -1, 601},
        {"", 0x41, "@blog_view_title", -1, 0},
        {"", 0x11, "@blog_view_title", -1, 601},
    };
    for (const Case& c : cases) {
        CBlogInfo* blog = parse(Item(5, "Five", R"("class_id":601)"));
        ASSERT_NE(blog, nullptr);
        // Link and tag are set on the record after parsing, so each case controls them whatever
        // the shared item text contains.
        blog->link = c.link;
        blog->tag = c.tag;
        cocos2d::CCRetained<CShowContentInfo> info(CShowContentInfo::create());
        blog->FillShowContentInfo(info.get());
        EXPECT_EQ(info->title, c.title) << c.link;
        EXPECT_EQ(info->order, c.order) << c.link;
        EXPECT_EQ(info->groupId, c.groupId) << c.tag;
        EXPECT_EQ(info->text, "Five");
        EXPECT_EQ(info->deleted, (c.tag & CBlogInfo::kDeletedByManager) != 0) << c.tag;
        // The info refers back to the very record that filled it, not to a copy.
        EXPECT_EQ(info->GetRefresher(), blog);
    }
}

// Marking a blog as viewed is also the moment old entries are thrown out. Members 10000, 10001 and
// 10002 sample the three kinds: 40 days old, 2 days old and 5 days ahead, or 2026-11-25,
// 2027-01-02 and 2027-01-09. Only the first may go, and only when the history is large enough. A
// date ahead of now is kept, so a clock that was set back does not empty the history.
TEST_F(BlogRecord, TheViewHistoryIsPrunedOnlyFromFourHundredMembersAndKeepsLaterDates) {
    const int64_t now = vq_parse_date_time("2027-01-04 12:00:00");
    const int64_t old = now - 40 * 86400;
    const int64_t recent = now - 2 * 86400;
    const int64_t future = now + 5 * 86400;
    for (int members : {399, 400}) {
        vqJson* his = history();
        // Both passes share the user's settings, so the first pass's members have to be cleared or
        // the second would start with a larger count.
        his->clear(true);
        for (int i = 0; i < members; ++i) {
            const int64_t when = i % 3 == 0 ? old : i % 3 == 1 ? recent : future;
            his->setInt(std::to_string(10000 + i).c_str(), vq_date_number(&when));
        }
        // A member that holds text instead of a date number counts towards the size and is removed
        // together with the old ones.
        his->setString("99999", "not a date");
        ASSERT_TRUE(vqBlogViewHistory::MarkViewed(77, now));
        // The object is fetched again instead of trusting the pointer from before MarkViewed.
        his = history();
        // The 1 is the text member; the entry for blog 77 is not in this count.
        const bool pruned = members + 1 >= vqBlogViewHistory::kPruneAt;
        EXPECT_EQ(his->getInt("10000", 0) != 0, !pruned) << members << ": an old member";
        EXPECT_NE(his->getInt("10001", 0), 0) << members << ": a recent member stays";
        EXPECT_NE(his->getInt("10002", 0), 0) << members << ": a later date stays";
        EXPECT_EQ(his->findNode("99999", false) != nullptr, !pruned) << members << ": a text";
        EXPECT_EQ(his->getInt("77", 0), vq_date_number(&now)) << members;
        EXPECT_TRUE(vqBlogViewHistory::IsViewed(77));
    }
}

// A count of 0 gives no text at all rather than "Read 0". Municipalities are recognised under
// short codes, such as 32, as well as six-digit ones, such as 110000; 34 and 440000 show that
// neither form is accepted in general.
TEST_F(BlogRecord, TheCardShowsItsMarksByTagAndItsLocationByArea) {
    EXPECT_EQ(vqBlogCellLayout::ViewCountText(0), "");
    EXPECT_EQ(vqBlogCellLayout::ViewCountText(25), "Read 25");
    for (int province : {32, 33, 110000, 120000, 310000, 500000})
        EXPECT_TRUE(vqBlogCellLayout::IsMunicipality(province)) << province;
    for (int province : {0, 440000, 34})
        EXPECT_FALSE(vqBlogCellLayout::IsMunicipality(province)) << province;
    vqJson item;
    ASSERT_TRUE(item.parse(Item(5, "Five", R"("tag":9,"is_award":1,"cnt_view":3)").c_str()));
    item.setString("title",
                   R"({"title":"Five","summary":"S","img":{"image":"http://pics/c.png","w":640,"h":480}})");
    CBlogInfo* blog = CBlogInfo::create();
    ASSERT_TRUE(blog->ParseJson(&item));
    blog->SetLayoutWidth(1080);
    ASSERT_TRUE(blog->Build()) << "a card with its cover";
    ASSERT_NE(blog->contentNode, nullptr);
    // The height is copied as a number before the second Build, because the content node is read
    // anew afterwards and the old one should not be relied on.
    const float card = blog->contentNode->getContentSize().height;
    blog->layout_style = 2;
    ASSERT_TRUE(blog->Build()) << "the compact layout";
    ASSERT_NE(blog->contentNode, nullptr);
    EXPECT_NE(blog->contentNode->getContentSize().height, card) << "the compact row is drawn apart";
}

// Three open lists: the public newest list, a recommended list and the user's favourites; blog 5 is in the
// newest and the favourites, blog 6 nowhere.
class BlogChanges : public BlogRecord {
protected:
    void SetUp() override {
        BlogRecord::SetUp();
        // The reply depends on the form, and collect is tested first because the favourites list
        // asks with tag 0. Only that page marks blog 5 as collected. The recommended list falls
        // through to an empty page, so it has no copy of the blog.
        server.on("POST", CBlogListView::kListPath, [](const vqtest::RecordedRequest& request) {
            if (request.formValue("collect") == "1")
                return vqtest::jsonReply(
                    blogtest::Page(Item(5, "Five", R"("is_collect":1,"cnt_collect":1)")));
            if (request.formValue("tag") == "1")
                return vqtest::jsonReply(blogtest::Page(Item(5, "Five", R"("cnt_collect":1)")));
            return vqtest::jsonReply(blogtest::Page(""));
        });
        server.on("POST", "/Users/Labels", vqtest::jsonReply(R"({"result":0,"data":[]})"));
        // The scene must be there first, since open adds each list to it.
        scene = runScene();
        newest = open(CBlogParam::kPublic, false);
        recommended = open(CBlogParam::kRecommended, false);
        favourites = open(0, true);
        ASSERT_TRUE(harness.stepUntil([&] {
            return !newest->IsLoading() && !recommended->IsLoading() && !favourites->IsLoading() &&
                   newest->FindItem(5) && favourites->FindItem(5);
        }));
        // Two different records of the same blog. Both pointers are borrowed from the lists and
        // may be invalid once a list drops or reloads its cells, so after reenter the tests use
        // FindItem again.
        inNewest = newest->FindItem(5);
        inFavourites = favourites->FindItem(5);
    }
    CBlogListView* open(int tag, bool collect) {
        CBlogListView* list = CBlogListView::create();
        list->query.tag = tag;
        list->query.collect = collect;
        list->InitView(cocos2d::CCSize(1080, 1600), 2, false);
        scene->addChild(list);
        return list;
    }
    // Leaves and enters every list again, as returning to their screen does.
    void reenter() {
        for (CBlogListView* list : {newest, recommended, favourites}) {
            // The scene may hold the only reference, so without this retain removeFromParent could
            // destroy the list before it is added back.
            list->retain();
            list->removeFromParent();
            scene->addChild(list);
            list->release();
        }
        harness.step();
    }
    size_t asked() const { return server.requestsTo(CBlogListView::kListPath).size(); }

    cocos2d::CCScene* scene = nullptr;
    CBlogListView* newest = nullptr;
    CBlogListView* recommended = nullptr;
    CBlogListView* favourites = nullptr;
    CBlogInfo* inNewest = nullptr;
    CBlogInfo* inFavourites = nullptr;
};

// The announced record is a copy outside the lists, so the listed ones are matched by blog and not
// by pointer. Going private removes the newest copy but not the favourite, and un-collecting does
// the reverse. A manager's or the writer's deletion removes both. A like is the one change here
// that reaches the copies without marking the newest for rebuilding or removal.
TEST_F(BlogChanges, AChangeReachesEveryListedCopyAsItsKindSays) {
    struct Case {
        const char* what;
        int change;
        int value;
        bool newestChanged;
        bool newestLeaves;
        bool favouriteLeaves;
    } cases[] = {
        {"comments", CBlogInfo::kChangeComments, 4, true, false, false},
        {"award", CBlogInfo::kChangeAward, 0, true, false, false},
        {"made private", CBlogInfo::kChangeStatus, CBlogInfo::kPrivate, true, true, false},
        {"deleted by a manager", CBlogInfo::kChangeStatus, CBlogInfo::kPublic | CBlogInfo::kDeletedByManager,
         true, true, true},
        {"liked", CBlogInfo::kChangeLike, 1, false, false, false},
        {"un-collected", CBlogInfo::kChangeCollect, 0, true, false, true},
        {"followed", CBlogInfo::kChangeFollow, 1, true, false, false},
        {"deleted by the writer", CBlogInfo::kChangeDeleted, 0, false, true, true},
        {"edited to private", CBlogInfo::kChangeEdited, CBlogInfo::kPrivate, true, true, false},
        {"edited in public", CBlogInfo::kChangeEdited, CBlogInfo::kPublic, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cocos2d::CCRetained<CBlogInfo> blog(CBlogInfo::create());
        blog->CopyValues(inNewest);
        // The same two cells serve all cases, so the marks are reset here. Their values are not,
        // which is why the like count is taken afresh before each change.
        inNewest->changed = inFavourites->changed = false;
        inNewest->remove_pending = inFavourites->remove_pending = false;
        const int likes = inNewest->thumb_cnt;
        // Carries the new version of the post for kChangeEdited, with the case's value as its tag;
        // the other kinds pass null.
        cocos2d::CCRetained<CBlogInfo> edited(CBlogInfo::create());
        edited->CopyValues(inNewest);
        edited->tag = c.value;
        EXPECT_FALSE(CBlogInfo::NotifyChanged(blog.get(), c.change, c.value,
                                              c.change == CBlogInfo::kChangeEdited ? edited.get() : nullptr))
            << "a record of its own is no listed copy";
        EXPECT_EQ(inNewest->changed, c.newestChanged);
        EXPECT_EQ(inNewest->remove_pending, c.newestLeaves);
        EXPECT_EQ(inFavourites->remove_pending, c.favouriteLeaves);
        if (c.change == CBlogInfo::kChangeComments) {
            EXPECT_EQ(inNewest->comment_cnt, 4);
        }
        if (c.change == CBlogInfo::kChangeLike) {
            EXPECT_EQ(inNewest->thumb_cnt, likes + 1);
            EXPECT_TRUE(inFavourites->is_good);
        }
        // Both lists started with a count of 1, so one un-collect brings the newest copy to 0.
        if (c.change == CBlogInfo::kChangeCollect) {
            EXPECT_EQ(inNewest->cnt_collect, 0);
        }
    }
}

// Each change is announced from a different copy and still reaches the other. Before the re-entry
// blog 5 remains findable in the newest list. Afterwards it is gone there, while the favourite
// stays, has its changed mark cleared by the rebuild and keeps the comment count of 3.
TEST_F(BlogChanges, MarkedCellsLeaveAtTheNextEntryAndChangedOnesAreRebuilt) {
    CBlogInfo::NotifyChanged(inFavourites, CBlogInfo::kChangeComments, 3, nullptr);
    CBlogInfo::NotifyChanged(inNewest, CBlogInfo::kChangeStatus, CBlogInfo::kPrivate, nullptr);
    EXPECT_NE(newest->FindItem(5), nullptr) << "nothing moves while the list is covered";
    reenter();
    EXPECT_EQ(newest->FindItem(5), nullptr);
    EXPECT_EQ(newest->GetCellCount(), 0);
    ASSERT_NE(favourites->FindItem(5), nullptr);
    EXPECT_FALSE(favourites->FindItem(5)->changed) << "a favourite stays whatever its visibility, rebuilt";
    EXPECT_EQ(favourites->FindItem(5)->comment_cnt, 3);
}

// Blog 6 is in no list, so there is no copy to update and a list that would now include it has to
// ask again. The new status or kind decides which: a public post concerns the newest list, the
// recommended bit only the recommended list, and collecting only the favourites. Each case expects
// just its own requests, so a reload asked for earlier must be used up by one entry.
TEST_F(BlogChanges, ListsMissingABlogReloadWhenItWouldNowBeTheirs) {
    struct Case {
        const char* what;
        int change;
        int value;
        bool newestReloads;
        bool recommendedReloads;
        bool favouritesReload;
    } cases[] = {
        {"published in public", CBlogInfo::kChangePublished, CBlogInfo::kPublic, true, false, false},
        {"published privately", CBlogInfo::kChangePublished, CBlogInfo::kPrivate, false, false, false},
        {"recommended", CBlogInfo::kChangeStatus, CBlogInfo::kPublic | CBlogInfo::kRecommended, false, true,
         false},
        {"collected", CBlogInfo::kChangeCollect, 1, false, false, true},
        {"a comment", CBlogInfo::kChangeComments, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cocos2d::CCRetained<CBlogInfo> other(CBlogInfo::create());
        other->talent_id = 6;
        // Remembers how many requests came before, so that the opening pages and earlier cases are
        // not counted again.
        const size_t before = asked();
        // A newly published blog is announced without a record; its value alone says whether it is
        // public.
        CBlogInfo::NotifyChanged(c.change == CBlogInfo::kChangePublished ? nullptr : other.get(), c.change,
                                 c.value, nullptr);
        reenter();
        ASSERT_TRUE(harness.stepUntil(
            [&] { return !newest->IsLoading() && !recommended->IsLoading() && !favourites->IsLoading(); }));
        const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(CBlogListView::kListPath);
        int newestAsked = 0, recommendedAsked = 0, favouritesAsked = 0;
        for (size_t i = before; i < sent.size(); ++i) {
            // Requests are told apart by their form, collect before tag. What is neither collect
            // "1" nor tag "8" is counted for the newest list.
            if (sent[i].formValue("collect") == "1")
                ++favouritesAsked;
            else if (sent[i].formValue("tag") == "8")
                ++recommendedAsked;
            else
                ++newestAsked;
        }
        EXPECT_EQ(newestAsked, c.newestReloads ? 1 : 0);
        EXPECT_EQ(recommendedAsked, c.recommendedReloads ? 1 : 0);
        EXPECT_EQ(favouritesAsked, c.favouritesReload ? 1 : 0);
    }
}

// With no listed copy the change is applied to the record that was passed, and the result is
// false. The result is true only when the passed record is itself a cell of a list. Reading such a
// cell does not mark it for rebuilding, but the copy in the favourites is marked.
TEST_F(BlogChanges, ABlogInNoListIsChangedItself) {
    cocos2d::CCRetained<CBlogInfo> alone(CBlogInfo::create());
    alone->talent_id = 6;
    // A writer other than the signed-in 2001, as the removal after a manager's deletion below is
    // checked for somebody else's blog.
    alone->user_id = 3006;
    EXPECT_FALSE(CBlogInfo::NotifyChanged(alone.get(), CBlogInfo::kChangeViewed, 1, nullptr));
    EXPECT_EQ(alone->cnt_view, 1);
    EXPECT_TRUE(alone->viewed);
    EXPECT_TRUE(alone->changed);
    EXPECT_FALSE(CBlogInfo::NotifyChanged(alone.get(), CBlogInfo::kChangeStatus, CBlogInfo::kDeletedByManager,
                                          nullptr));
    EXPECT_TRUE(alone->remove_pending) << "another writer's blog deleted by a manager";
    EXPECT_TRUE(CBlogInfo::NotifyChanged(inNewest, CBlogInfo::kChangeViewed, 1, nullptr));
    EXPECT_FALSE(inNewest->changed) << "the copy that was read is not rebuilt";
    EXPECT_TRUE(favourites->FindItem(5)->changed) << "its other copies are";
}

}  // namespace
