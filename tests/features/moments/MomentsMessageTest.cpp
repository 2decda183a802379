/*
 * Drives the moments notice list against a scripted server: a test sets the notices, opens the
 * screen, then checks the requests it sent and the rows it built. The server's handlers read the
 * same members the tests write, so notices and replies must be set before the action that makes
 * the request. Recorded requests add up over a whole test, so a test that opens the screen more
 * than once counts from the number already there. Two tests open no screen: they check how a time
 * is worded and how one entry becomes a notice.
 */
#include "features/moments/records/vqMomentsNotice.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "features/moments/screens/vqMomentsMessage.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqGlobalParams.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/moments/MomentsScreenFixture.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/controls/CLCText.h"

namespace moments_test {
namespace {

constexpr const char* kNoticesPath = "/rest/sns/msg.ashx";
constexpr int64_t kNow = vqtest::PinnedLocalTime::kTodayStart + 15 * 3600;  // 15:00 in the servers' zone

int64_t PinnedNow() {
    return kNow;
}

// Values go in as JSON strings only, so a post with a nested object such as "extra" is written out
// as raw text by the tests instead.
std::string JsonText(const std::map<std::string, std::string>& fields) {
    vqJson json;
    for (const auto& [key, value] : fields)
        json.setStdString(key.c_str(), value);
    std::string text;
    json.toString(&text);
    return text;
}

// A notice of the service: a like (1) or comment (2) of sender on post, about a post of that content.
std::string NoticeEntry(int kind, int postId, int sender, const std::string& post, const std::string& said = "",
                        int64_t time = kNow - 60) {
    vqJson entry;
    entry.setInt("msg_type", kind);
    entry.setInt("sns_id", postId);
    entry.setInt("from_user_id", sender);
    entry.setInt64("in_time", time);
    // The comment is JSON kept as text inside the entry, so a reader has to parse it a second time
    // to reach "cont". A like carries the same field with empty text.
    entry.setStdString("sns_cont", JsonText({{"cont", said}}));
    // The post goes in exactly as given, which lets a case pass text that is not JSON at all.
    entry.setStdString("pyq_cont", post);
    std::string text;
    entry.toString(&text);
    return text;
}

std::string TextPost(const std::string& text) {
    return JsonText({{"cont", text}});
}

// Likes of the viewer's text posts 1..count, newest first.
std::vector<std::string> Likes(int count) {
    std::vector<std::string> made;
    // Ids start at 1, so notices[i] is about post i + 1, and the tests rely on this to match a row
    // to its post. All the notices get the same default time, so only their place in the vector
    // tells them apart in order.
    for (int i = 1; i <= count; ++i)
        made.push_back(NoticeEntry(1, i, kFriend, TextPost("Post " + std::to_string(i))));
    return made;
}

// Serves the notice list and the clearing from the members below. The test framework builds a new
// fixture for each test, so changes to notices or cleanReply do not reach the next one.
class MomentsMessageTest : public MomentsScreenFixture {
protected:
    void SetUp() override {
        // A failed start leaves SetUp here, before a handler is registered.
        ASSERT_NO_FATAL_FAILURE(start());
        server.on("POST", kNoticesPath, [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            const size_t page = static_cast<size_t>(std::stoi(request.formValue("page")));
            const size_t size = static_cast<size_t>(std::stoi(request.formValue("page_size")));
            std::string list;
            // Pages count from 1. With 20 notices and a size of 15, page 1 gives indexes 0 to 14
            // and page 2 gives 15 to 19; a page past the end gives an empty list with result 0,
            // not an error.
            for (size_t i = (page - 1) * size; i < notices.size() && i < page * size; ++i)
                list += (list.empty() ? "" : ",") + notices[i];
            return vqtest::jsonReply(R"({"result":0,"data":[)" + list + "]}");
        });
        server.on("GET", "/rest/sns/clean.ashx", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(cleanReply);
        });
    }
    // A newCount above 0 opens the new-only mode, and 0 lists the notices without that limit. The
    // result is null when no scene was made, so callers assert on it before use.
    vqMomentsMessage* open(int newCount) {
        cocos2d::CCScene* scene = vqMomentsMessage::scene(newCount);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        runScene(scene);
        // The scene's user data is an untyped pointer, so it goes back to CCObject first; only
        // then can dynamic_cast check that it is the expected screen.
        auto* screen = dynamic_cast<vqMomentsMessage*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        settleList(screen);
        return screen;
    }
    // Every page the list asks for answered.
    void settleList(vqMomentsMessage* screen) {
        // One answered page can make the list ask for another, so a single wait could stop between
        // two loads. Each round waits for the current load and then lets its effects run.
        for (int i = 0; i < 5; ++i) {
            waitFor([&] { return !screen->IsLoading(); });
            settle();
        }
    }
    std::vector<vqtest::RecordedRequest> pages() const { return server.requestsTo(kNoticesPath); }
    // The rows of notices, without the history row.
    static std::vector<CLCBase*> rowsOf(vqMomentsMessage* screen) {
        std::vector<CLCBase*> rows;
        CListView* list = screen->GetList()->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = CLCBase::AsControl(list->GetNodeAt(i));
            // The history row sits in the same list view as the notices, so it has to be left out
            // or each count in new-only mode would be one too high.
            if (row && row != screen->GetHistoryRow())
                rows.push_back(row);
        }
        return rows;
    }

    // Twenty is more than one page of 15, so by default there is a second page to load.
    std::vector<std::string> notices = Likes(20);
    std::string cleanReply = R"({"result":0})";
};

TEST_F(MomentsMessageTest, TimesAreTodayYesterdayThisYearsDateOrTheFullDate) {
    vqtest::PinnedLocalTime pinned(PinnedNow);
    const int64_t today = vqtest::PinnedLocalTime::kTodayStart;  // 2023-03-28 00:00
    // The year starts 86 days before 28 March (31 + 28 + 27), so that case is the earliest
    // midnight still written without its year. One second before yesterday began is the latest
    // time that gets a date instead of "Yesterday".
    const std::pair<int64_t, const char*> cases[] = {
        {today + 9 * 3600 + 5 * 60, "Today 09:05"},
        {kNow - 23 * 3600, "Yesterday 16:00"},  // 23 hours ago, the previous calendar day
        {today - 86400 - 1, "03-26 23:59"},
        {today - 86400 * 86, "01-01 00:00"},
        {today - 86400 * 366, "2022-03-27 00:00"},  // the same day last year
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(vqMomentsNotice::FormatMomentTime(time, kNow), text) << time;
}

// Entries the list cannot show are skipped; a notice keeps its post's preview in the order picture, link
// picture, text.
TEST(MomentsNoticeEntry, BadFieldsGiveNoNoticeAndThePreviewIsThePostsPictureLinkOrText) {
    const std::string text = TextPost("A <b>bold</b> day");
    // A null image marks an entry that must give no notice. The first six cases each break one
    // thing: the kind, the post id (zero, then negative), the sender, the time, and the post's
    // JSON.
    struct Case {
        std::string entry;
        const char* image;
        const char* link;
        const char* text;
    } cases[] = {
        {NoticeEntry(3, 1, 5, text), nullptr, nullptr, nullptr},
        {NoticeEntry(1, 0, 5, text), nullptr, nullptr, nullptr},
        {NoticeEntry(1, -4, 5, text), nullptr, nullptr, nullptr},
        {NoticeEntry(1, 1, 0, text), nullptr, nullptr, nullptr},
        {NoticeEntry(2, 1, 5, text, "hi", 0), nullptr, nullptr, nullptr},
        {NoticeEntry(2, 1, 5, "not json", "hi"), nullptr, nullptr, nullptr},
        {NoticeEntry(1, 1, 5, text), "", "", "A bold day"},
        {NoticeEntry(1, 1, 5, JsonText({{"cont", "x"}, {"mume", "a.jpg,64,48"}})), "a.jpg,64,48", "", ""},
        {NoticeEntry(1, 1, 5, R"({"extra":{"name":"p.png","key":"k1"}})"), "", "p.png", ""},
    };
    for (const Case& c : cases) {
        vqJson entry;
        ASSERT_TRUE(entry.parse(c.entry.c_str()));
        std::unique_ptr<vqJson> item = vqMomentsNotice::FromEntry(&entry);
        if (!c.image) {
            EXPECT_EQ(item, nullptr) << c.entry;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.entry;
        // The default is "", so a field that is missing and one that is empty both pass as "no
        // such preview".
        EXPECT_STREQ(item->getString("image", ""), c.image);
        EXPECT_STREQ(item->getString("sharelink", ""), c.link);
        EXPECT_STREQ(item->getString("text", ""), c.text);
    }
    vqJson comment;
    ASSERT_TRUE(comment.parse(NoticeEntry(2, 1, 5, text, "Nice!").c_str()));
    // The notice is a temporary that lives until this comparison is done, so its text must be
    // compared within the same expression.
    EXPECT_STREQ(vqMomentsNotice::FromEntry(&comment)->getString("content", ""), "Nice!");
}

// The new-only mode shows exactly the counted notices, asks for them in one page, and offers the rest
// through the history row.
TEST_F(MomentsMessageTest, NewOnlyShowsTheCountedNoticesThenTheHistoryRowOpensTheRest) {
    // The first page size is the count rounded up to whole pages of 15: 3 gives 15 and 20 gives
    // 30. Later pages go back to 15, so after a first page of 30 the next number is 3; asking for
    // page 2 would fetch indexes 15 to 29 again.
    struct Case {
        int count;
        int loaded;
        const char* firstPageSize;
        size_t shown;
        const char* nextPage;
    } cases[] = {
        {3, 20, "15", 3, "2"},
        {20, 30, "30", 20, "3"},  // the first page held two pages of 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        notices = Likes(c.loaded);
        const size_t before = pages().size();
        vqMomentsMessage* screen = open(c.count);
        ASSERT_NE(screen, nullptr);
        // Guards the index below: pages()[before] is the first request of this screen, not of the
        // previous case.
        ASSERT_GT(pages().size(), before);
        EXPECT_EQ(pages()[before].formValue("page_size"), c.firstPageSize);
        EXPECT_EQ(pages()[before].formValue("user_id"), std::to_string(kViewer));
        // With a count of 3 the server sent 15 notices but only 3 may show; the other 12 wait
        // until the history row is clicked.
        EXPECT_EQ(rowsOf(screen).size(), c.shown);
        ASSERT_NE(screen->GetHistoryRow(), nullptr);
        click(screen->GetHistoryRow()->FindByName("Button_view_information"));
        settleList(screen);
        EXPECT_EQ(screen->GetHistoryRow(), nullptr);
        EXPECT_EQ(screen->GetMode(), vqMomentsMessage::kHistory);
        // Sends the list's own event by hand in place of scrolling to its end.
        screen->GetList()->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
        settleList(screen);
        EXPECT_EQ(pages().back().formValue("page"), c.nextPage);
        EXPECT_EQ(pages().back().formValue("page_size"), "15");
        EXPECT_EQ(rowsOf(screen).size(), static_cast<size_t>(c.loaded)) << "each notice once, in order";
        // Likes gives its last notice the post id c.loaded, so a match here shows that the last
        // row is the last notice and not a repeated one.
        EXPECT_EQ(rowsOf(screen).back()->getUserData(), reinterpret_cast<void*>(static_cast<intptr_t>(c.loaded)));
    }
}

// However many the feed counted, the first page asks for at most 150.
TEST_F(MomentsMessageTest, TheFirstPageOfManyNewNoticesIsBounded) {
    notices = Likes(3);
    // Rounding 100000 up to whole pages would ask for 100005. The bound of 150 is ten pages of 15,
    // and the screen must also cope with far fewer notices than were counted.
    vqMomentsMessage* screen = open(100000);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(pages().empty());
    EXPECT_EQ(pages()[0].formValue("page_size"), "150");
    EXPECT_EQ(rowsOf(screen).size(), 3u);
}

// A short page ends paging; entries that fail the checks are skipped, and a page of nothing valid is not
// followed by another.
TEST_F(MomentsMessageTest, AShortPageEndsPagingAndInvalidEntriesAreSkipped) {
    // Twelve good entries plus one of an unknown kind and one without a sender make 14, one short
    // of a page, so the list stops after one request. ShowNext still sends a request when it is
    // raised by hand.
    notices = Likes(12);
    notices.push_back(NoticeEntry(9, 1, kFriend, TextPost("?")));
    notices.push_back(NoticeEntry(1, 2, 0, TextPost("?")));
    vqMomentsMessage* screen = open(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(rowsOf(screen).size(), 12u);
    EXPECT_EQ(pages().size(), 1u);
    screen->GetList()->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settleList(screen);
    EXPECT_EQ(pages().size(), 2u) << "ShowNext asks for the next page";
    EXPECT_EQ(pages().back().formValue("page"), "2");

    // Fifteen entries of which none is valid: the list does not ask on by itself.
    notices.assign(15, NoticeEntry(1, 0, kFriend, TextPost("?")));
    // The first screen's two requests are still recorded, so the new screen's single request is
    // counted from here.
    const size_t before = pages().size();
    vqMomentsMessage* invalid = open(20);
    ASSERT_NE(invalid, nullptr);
    EXPECT_TRUE(rowsOf(invalid).empty());
    EXPECT_EQ(pages().size(), before + 1);
}

// Each row shows the sender, the comment or the like mark, and the post's text, picture or link picture;
// a post with nothing to show gives no row.
TEST_F(MomentsMessageTest, RowsShowTheCommentOrLikeAndThePostsPreview) {
    // The link in the last notice has an empty name, which leaves nothing to preview, so four
    // notices give three rows.
    notices = {
        NoticeEntry(2, 1, kFriend, TextPost("My kite"), "Lovely kite"),
        NoticeEntry(1, 2, kFriend, JsonText({{"mume", "a.jpg,64,48|b.jpg,64,48"}})),
        NoticeEntry(1, 3, kFriend, R"({"extra":{"name":"http://127.0.0.1/p.png","key":"k1"}})"),
        NoticeEntry(1, 4, kFriend, R"({"extra":{"name":"","key":"k1"}})"),
    };
    vqMomentsMessage* screen = open(0);
    ASSERT_NE(screen, nullptr);
    const std::vector<CLCBase*> rows = rowsOf(screen);
    ASSERT_EQ(rows.size(), 3u);
    // Image_34 is the like mark and Label_49 the comment's text: a row has one or the other.
    // Label_62 and Image_picture split the preview in the same way, into words or a picture.
    EXPECT_EQ(rows[0]->FindByName("Image_34"), nullptr);
    auto* said = dynamic_cast<CLCText*>(rows[0]->FindByName("Label_49"));
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text, "Lovely kite");
    EXPECT_EQ(dynamic_cast<CLCText*>(rows[0]->FindByName("Label_62"))->text, "My kite");
    EXPECT_EQ(rows[0]->FindByName("Image_picture"), nullptr);
    for (CLCBase* like : {rows[1], rows[2]}) {
        EXPECT_NE(like->FindByName("Image_34"), nullptr);
        EXPECT_EQ(like->FindByName("Label_49"), nullptr);
        EXPECT_EQ(like->FindByName("Label_62"), nullptr);
        EXPECT_NE(like->FindByName("Image_picture"), nullptr);
    }
    // The loop does not stop at a match, so the last download node among the children decides. The
    // reference must be "a.jpg": the first of the two pictures, with its size cut off.
    bool pictureNode = false;
    cocos2d::CCArray* children = rows[1]->FindByName("Image_picture")->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* node = dynamic_cast<CDownloadImageNode*>(children->objectAtIndex(i)))
            pictureNode = std::string(node->GetInitialReference()) == "a.jpg";
    }
    EXPECT_TRUE(pictureNode) << "the first picture's node";
    EXPECT_EQ(dynamic_cast<CLCImage*>(rows[2]->FindByName("Image_picture"))->path, "http://127.0.0.1/p.png");
}

// A row opens its post in a detail of its own; a post deleted meanwhile, or gone on the server, is said
// to be deleted.
TEST_F(MomentsMessageTest, ARowOpensItsPostOrSaysItWasDeleted) {
    // There is no entry for post 3, though a notice is about it; the last part of the test uses
    // that row.
    posts = {PostEntry(2, kViewer, "Post 2"), PostEntry(1, kViewer, "Post 1")};
    notices = Likes(3);
    vqMomentsMessage* screen = open(0);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(rowsOf(screen).size(), 3u);
    click(rowsOf(screen)[1]);
    ASSERT_TRUE(waitFor([&] { return server.requestsTo("/rest/sns/gsns.ashx").size() == 1; }));
    EXPECT_EQ(server.requestsTo("/rest/sns/gsns.ashx")[0].queryValue("sns_id"), "2");
    vqMomentsDetail* detail = nullptr;
    // The answer arrives before the detail is on top. Until then the running scene is still the
    // list's, the cast gives null and the wait goes on.
    ASSERT_TRUE(waitFor([&] {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        detail = running ? dynamic_cast<vqMomentsDetail*>(static_cast<cocos2d::CCObject*>(running->getUserData()))
                         : nullptr;
        return detail != nullptr;
    }));
    settle();
    ASSERT_NE(detail->GetCell(), nullptr);
    EXPECT_EQ(detail->GetCell()->GetPostId(), 2);

    // Deleted in the detail: the list hears of it when it is back on top.
    SetGlobalParam(vqMomentsCell::kDeleteParam, GlobalParamInt(2));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3, 0);
    // The list removes the parameter once it has read it. The row itself stays, so index 1 is
    // still post 2 in the next click.
    EXPECT_EQ(GetGlobalParam(vqMomentsCell::kDeleteParam), nullptr);
    click(rowsOf(screen)[1]);
    harness.steps(3, 0);
    EXPECT_EQ(server.requestsTo("/rest/sns/gsns.ashx").size(), 1u) << "no request for a post known gone";
    EXPECT_EQ(dialogs.boxTexts().back(), "Deleted");

    getReply = R"({"result":0})";
    // The box from post 2 is still recorded and would end the wait below at once.
    dialogs.boxes.clear();
    click(rowsOf(screen)[2]);
    ASSERT_TRUE(waitFor([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts().back(), "Deleted") << "no post on the server";
}

// Clearing empties the list only when the server cleared.
TEST_F(MomentsMessageTest, ClearingEmptiesTheListOnlyWhenTheServerDid) {
    notices = Likes(4);
    vqMomentsMessage* screen = open(0);
    ASSERT_NE(screen, nullptr);
    cleanReply = R"({"result":1,"msg":"Not now"})";
    click(CLCBase::AsControl(screen->FindControl("empty")));
    ASSERT_NE(screen->GetClearPopup(), nullptr);
    click(screen->GetClearPopup()->FindByName("Button_empty"));
    // The popup closes on the click itself, before the server has answered, so a refusal has to be
    // told in a box of its own.
    EXPECT_EQ(screen->GetClearPopup(), nullptr);
    ASSERT_TRUE(waitFor([&] { return server.requestsTo("/rest/sns/clean.ashx").size() == 1; }));
    settle();
    EXPECT_EQ(rowsOf(screen).size(), 4u);
    ASSERT_FALSE(dialogs.boxTexts().empty());

    cleanReply = R"({"result":0})";
    click(CLCBase::AsControl(screen->FindControl("empty")));
    click(screen->GetClearPopup()->FindByName("Button_empty"));
    // Two, because the refused request is still recorded.
    ASSERT_TRUE(waitFor([&] { return server.requestsTo("/rest/sns/clean.ashx").size() == 2; }));
    settle();
    EXPECT_TRUE(rowsOf(screen).empty());
}

}  // namespace
}  // namespace moments_test
