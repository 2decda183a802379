/*
 * Runs the tabbed notice list as a user meets it: the scene is pushed, its shown view requests a
 * page, and the test steps the harness until loading ends before it looks at rows, tabs or
 * requests. Role, notice power, settings and replies shape what the list does, so they are set
 * before the scene is made. Several tests push another scene and pop it again, because the list
 * takes up changes and reload marks when it returns to the front. Recorded requests add up over a
 * whole test, including its table rounds.
 */
#include "features/notices/current/CNewNoticeListScene.h"
#include "features/notices/current/CNewNoticeListView.h"
#include "features/notices/current/CNoticeDetail.h"
#include "features/notices/current/CNoticeInfo.h"

#include "base/vqClock.h"
#include "features/notices/NoticeListMarks.h"
#include "runtime/CURI.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bean_notice::CNoticeInfo;
using namespace vqtest;

constexpr const char* kReceived = "/notice/base/getuserreceivelist";
constexpr const char* kPublished = "/notice/base/getuserpublishlist";

// Builds n0 as the newest notice and each following one 60 seconds older, so the numbers also give
// the expected order on screen.
std::vector<NoticeRecord> Numbered(int count, int64_t newest) {
    std::vector<NoticeRecord> notices;
    for (int i = 0; i < count; ++i) {
        NoticeRecord notice{"n" + std::to_string(i)};
        notice.pubtime = newest - i * 60;
        notices.push_back(notice);
    }
    return notices;
}

class NoticeTabs : public NoticeScreenFixture {
protected:
    CNewNoticeListScene* open(CURI* params = nullptr) {
        return push<CNewNoticeListScene>(CNewNoticeListScene::sceneFromApp(params));
    }
    // A null view makes the condition false until stepping gives up, so the caller's assertion
    // fails instead of the test crashing. Loading must have ended as well, and the count must
    // match exactly.
    bool waitForNotices(CNewNoticeListView* view, unsigned count) {
        return harness.stepUntil(
            [&] { return view && !view->IsLoading() && view->GetNotices()->count() == count; });
    }
};

TEST_F(NoticeTabs, TheTabsFollowThePowerTheRoleAndTheWayTheListWasOpened) {
    struct Case {
        int powerZone;
        int role;
        const char* mode;
        int tabs;
        bool compose;
    };
    // Teachers, role 3, keep the compose button without the notice power but lose one of the three
    // tabs. The way of opening overrides the power: from the message centre or the statistics
    // there is one tab even with power zone 0.
    const Case cases[] = {
        {0, 0, "app", 3, true},  {-1, 1, "app", 1, false},   {-1, 2, "app", 1, false},
        {-1, 3, "app", 2, true}, {0, 3, "centre", 1, false}, {0, 3, "datastat", 1, true},
    };
    // The cases load from different paths, so both get an empty list before the loop starts.
    reply("GET", kReceived, NoticeList({}));
    reply("GET", "/notice/base/getmanagenoticelist", NoticeList({}));
    for (const Case& c : cases) {
        setNoticePower(c.powerZone);
        app.GetLoginUserInfo()->m_nUserRole = c.role;
        cocos2d::CCScene* made = nullptr;
        CURI params;
        if (std::string(c.mode) == "centre") {
            made = CNewNoticeListScene::sceneForMessageCenter();
        } else {
            if (std::string(c.mode) == "datastat")
                params.Parse("vqshell://vqapp?appid=1005&from=1058");
            made = CNewNoticeListScene::sceneFromApp(&params);
        }
        auto* list = push<CNewNoticeListScene>(made);
        ASSERT_NE(list, nullptr) << c.mode;
        EXPECT_EQ(list->GetTabCount(), c.tabs) << c.mode << " role " << c.role;
        EXPECT_EQ(list->GetComposeButton()->isVisible(), c.compose) << c.mode << " role " << c.role;
        ASSERT_NE(list->GetView(0), nullptr);
        const int kind = std::string(c.mode) == "centre"     ? CNewNoticeListView::kMessageCentre
                         : std::string(c.mode) == "datastat" ? CNewNoticeListView::kManaged
                                                             : CNewNoticeListView::kReceived;
        EXPECT_EQ(list->GetView(0)->GetKind(), kind) << c.mode;
        // The first load is finished before the taps and before the scene is popped, so no reply
        // of one case arrives during the next.
        ASSERT_TRUE(harness.stepUntil([&] { return !list->GetView(0)->IsLoading(); }));
        // A tab not shown takes no tap where it stands in the layout, its bar hidden or not.
        for (int i = c.tabs; i < 3; ++i) {
            CLCCheckButton* button = list->GetTabButton(i);
            ASSERT_NE(button, nullptr) << i;
            // The tap is aimed at the button's centre in world coordinates, not sent to the button
            // itself, so it takes the same way through touch handling as a finger on that spot.
            harness.tap(button->convertToWorldSpace(
                cocos2d::CCPoint(button->getContentSize().width / 2, button->getContentSize().height / 2)));
            harness.step();
            // A null view means that the tab was never opened.
            EXPECT_EQ(list->GetView(i), nullptr)
                << c.mode << " role " << c.role << ": hidden tab " << i << " opened";
        }
        harness.director().popScene();
        harness.step();
    }
    // The message centre asks with type=2. Its request lies somewhere among those of the other
    // cases, so it is searched for rather than taken by index.
    const std::vector<RecordedRequest> centre = requestsTo(kReceived);
    ASSERT_FALSE(centre.empty());
    EXPECT_NE(std::find_if(centre.begin(), centre.end(),
                           [](const RecordedRequest& r) { return r.query == "type=2&begin=0&count=15"; }),
              centre.end());
}

TEST_F(NoticeTabs, APageAddsAtMostThirtyNoticesNewestFirstAndARepeatedPageEndsThePaging) {
    const int64_t now = vq_now();
    std::vector<NoticeRecord> forty = Numbered(40, now);
    // Puts n3 first and n0 fourth in the reply; finding n0 on top again shows that the view sorts
    // by time and does not rely on the server's order.
    std::swap(forty[0], forty[3]);
    reply("GET", kReceived, NoticeList(forty));
    CNewNoticeListScene* list = open();
    CNewNoticeListView* view = list->GetView(0);
    ASSERT_TRUE(waitForNotices(view, 30));
    // The offset moves by the page size of 15, not by the 30 notices that were added.
    EXPECT_EQ(view->GetBegin(), 15);
    EXPECT_EQ(requestsTo(kReceived)[0].query, "type=1&begin=0&count=15");
    const std::vector<std::string> ids = shownIds(view);
    ASSERT_EQ(ids.size(), 30u);
    EXPECT_EQ(ids[0], "n0");
    EXPECT_EQ(ids[1], "n1");
    EXPECT_EQ(ids[3], "n3");
    EXPECT_EQ(ids[29], "n29");
    // The spinner at the bottom is kept as long as another page may follow.
    EXPECT_NE(view->GetBottomSpinner(), nullptr);

    // The next page repeats what is shown: nothing more to page through.
    reply("GET", kReceived, NoticeList(Numbered(15, now)));
    // Fires the list's own event for the next page, so no scrolling is needed.
    view->Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(waitForRequestsTo(kReceived, 2));
    ASSERT_TRUE(harness.stepUntil([&] { return !view->IsLoading(); }));
    EXPECT_EQ(requestsTo(kReceived)[1].query, "type=1&begin=15&count=15");
    EXPECT_EQ(view->GetNotices()->count(), 30u);
    // A page that brings nothing new does not move the offset, and the spinner goes away.
    EXPECT_EQ(view->GetBegin(), 15);
    EXPECT_EQ(view->GetBottomSpinner(), nullptr);
}

TEST_F(NoticeTabs, BadElementsOfAListReplyAreSkipped) {
    // Seven elements come in: a number, a string, a null, an object without an id, the notice a
    // twice and b once. The repeated a is dropped by its id, which leaves two.
    reply("GET", kReceived,
          R"({"result":0,"data":{"noticeinfos":[1,"x",null,{"title":"no id"},)" + NoticeRecord{"a"}.Json() +
              "," + NoticeRecord{"a"}.Json() + "," + NoticeRecord{"b"}.Json() + "]}}");
    CNewNoticeListView* view = open()->GetView(0);
    ASSERT_TRUE(waitForNotices(view, 2));
    // Notice b is expected above a although it comes last in the reply.
    EXPECT_EQ(shownIds(view), (std::vector<std::string>{"b", "a"}));
}

TEST_F(NoticeTabs, CellsShowTheStateTheReceiversAndTheAuthor) {
    names.names[{21, false}] = "Tom";
    names.names[{22, false}] = "Amy";
    NoticeRecord unread{"u"};
    unread.receivers = {21, 22, 23};
    unread.title = "";
    unread.creatorName = "";
    NoticeRecord read{"r"};
    read.read = true;
    // Makes the read notice older, so the unread one is surely the first cell.
    read.pubtime -= 100;
    reply("GET", kReceived, NoticeList({unread, read}));
    CNewNoticeListView* view = open()->GetView(0);
    ASSERT_TRUE(waitForNotices(view, 2));
    std::vector<CLCBase*> cells = rows(view);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NE(cells[0]->FindByName("Image_dot"), nullptr);
    EXPECT_EQ(cells[1]->FindByName("Image_dot"), nullptr);
    // Label_64 occurs both in the receivers panel and in the cell itself, where it holds the
    // author. The search therefore starts at the panel. User 23 has no known name yet and shows as
    // a placeholder.
    EXPECT_EQ(text(cells[0]->FindByName("Panel_7"), "Label_64"), "Tom,Amy,#(U23)");
    EXPECT_EQ(cells[1]->FindByName("Panel_7"), nullptr);
    // The receivers panel exists only in the cell that has receivers, and that cell grows to make
    // room for it.
    EXPECT_GT(cells[0]->getContentSize().height, cells[1]->getContentSize().height);
    // A notice without a title is named by its date and its author's nickname.
    auto* title = dynamic_cast<CLCText*>(cells[0]->FindByName("Label_61"));
    ASSERT_NE(title, nullptr);
    // With neither title nor author name, the label is given the author's user id, from which the
    // nickname is shown.
    EXPECT_EQ(title->userId, 7);
    EXPECT_EQ(text(cells[1], "Label_64"), "Ms Wang");

    // The unknown name is joined again two seconds later.
    names.names[{23, false}] = "Lin";
    // The extra tenth of a second takes the clock past the retry. The same cell must change its
    // text, without the list being loaded again.
    harness.advance(CNewNoticeListView::kNamesRetrySeconds + 0.1f);
    EXPECT_EQ(text(cells[0]->FindByName("Panel_7"), "Label_64"), "Tom,Amy,Lin");
}

TEST_F(NoticeTabs, PupilsAndParentsSeeOnlyNoticesWithinTheValidityTerm) {
    struct Case {
        int role;
        const char* term;
        std::vector<std::string> shown;
    };
    // The term is in seconds. For role 2 the older notice, at 2 * 86400 = 172800 seconds, lies
    // beyond 86400 and is hidden; a term of 0 switches the filter off, and role 3 is not filtered
    // at all.
    const Case cases[] = {
        {2, "86400", {"new"}},
        {2, "0", {"new", "old"}},
        {3, "86400", {"new", "old"}},
    };
    NoticeRecord fresh{"new"};
    fresh.pubtime = vq_now() - 3600;
    NoticeRecord old{"old"};
    old.pubtime = vq_now() - 2 * 86400;
    reply("GET", kReceived, NoticeList({fresh, old}));
    for (const Case& c : cases) {
        app.GetLoginUserInfo()->m_nUserRole = c.role;
        app.GetShareSettings()->setChildString("setting", "NoticeValidTerm", c.term);
        CNewNoticeListView* view = open()->GetView(0);
        // Waits for any notices rather than a fixed number, so that a wrong count shows up in the
        // comparison below with its case.
        ASSERT_TRUE(harness.stepUntil([&] { return !view->IsLoading() && view->GetNotices()->count() > 0; }));
        EXPECT_EQ(shownIds(view), c.shown) << c.role << " " << c.term;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(NoticeTabs, ANoticeReadInTheDetailShowsAsReadOnReturnWithoutARequest) {
    reply("GET", kReceived, NoticeList({NoticeRecord{"n1"}}));
    CNewNoticeListView* view = open()->GetView(0);
    ASSERT_TRUE(waitForNotices(view, 1));
    // This is the view's own object, not a copy, so the bits set on it are the ones the list sees
    // on return.
    auto* notice = static_cast<CNoticeInfo*>(view->GetNotices()->objectAtIndex(0));
    // What the detail does once it showed the content.
    notice->status |= CNoticeInfo::kRead | CNoticeInfo::kChanged;
    cocos2d::CCScene* other = cocos2d::CCScene::create();
    harness.director().pushScene(other);
    // Each change of scene takes effect on a step. Without this one the push and the pop would
    // fall together and the list would never leave the front.
    harness.step();
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(requestsTo(kReceived).size(), 1u);
    // The changed bit is used up by the refresh, so the next return has nothing to redraw for this
    // notice.
    EXPECT_FALSE(notice->status & CNoticeInfo::kChanged);
    ASSERT_EQ(rows(view).size(), 1u);
    EXPECT_EQ(rows(view)[0]->FindByName("Image_dot"), nullptr);
}

TEST_F(NoticeTabs, AMarkThroughForceUpdateReloadsEveryOpenTab) {
    setNoticePower(0);
    reply("GET", kReceived, NoticeList({NoticeRecord{"n1"}}));
    reply("GET", kPublished, NoticeList({NoticeRecord{"p1"}}));
    CNewNoticeListScene* list = open();
    // A view is loaded when its tab is first selected, so the second tab has to be opened once
    // before it can be reloaded.
    list->SelectTab(1);
    harness.step();
    ASSERT_TRUE(waitForRequestsTo(kPublished, 1));
    // A tab still loading takes no second load, so both first loads end before the mark.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !list->GetView(0)->IsLoading() && !list->GetView(1)->IsLoading(); }));
    EXPECT_FALSE(list->GetView(0)->isVisible());
    // Marking sends nothing by itself; the requests follow when the list comes back to the front.
    NoticeListMarks::MarkForReload(NoticeListMarks::kEveryTab);
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    EXPECT_TRUE(waitForRequestsTo(kReceived, 2));
    EXPECT_TRUE(waitForRequestsTo(kPublished, 2));
    // A reload starts again from the first page.
    EXPECT_EQ(requestsTo(kPublished).back().query, "begin=0&count=15");
    // The marks are cleared once acted on, otherwise each later return would load everything
    // again.
    EXPECT_EQ(list->GetReloadMarks(), 0);
}

// The rows scroll up to the tab bar and the title bar: a tap on a tab or the title
// is theirs, never that of the row scrolled beneath them; a row in view still opens its notice.
TEST_F(NoticeTabs, TheBarsOverTheScrolledRowsTakeTheirOwnTaps) {
    setNoticePower(0);
    reply("GET", kReceived, NoticeList(Numbered(15, vq_now())));
    reply("GET", kPublished, NoticeList({}));
    CNewNoticeListScene* list = open();
    ASSERT_NE(list, nullptr);
    CNewNoticeListView* view = list->GetView(0);
    ASSERT_TRUE(waitForNotices(view, 15));
    // Brings rows up beneath the bars; at the top of the list the taps below would meet no row
    // there and prove nothing.
    view->ScrollToEnd(false);
    harness.step();
    struct Case {
        const char* what;
        cocos2d::CCNode* target;
        int tabShown;
    } cases[] = {
        {"the title", list->FindControl("title"), 0},
        {"the second tab", list->GetTabButton(1), 1},
        {"the first tab", list->GetTabButton(0), 0},
    };
    // The order of the cases matters: the title must leave the first tab shown, the second tab
    // then takes over, and the last case returns to the first, whose rows are tapped after the
    // loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tapNode(c.target);
        EXPECT_EQ(running<CNoticeDetail>(), nullptr) << "no notice opened";
        ASSERT_NE(list->GetView(c.tabShown), nullptr);
        EXPECT_TRUE(list->GetView(c.tabShown)->isVisible());
    }
    tapNode(rows(view).back());
    EXPECT_NE(running<CNoticeDetail>(), nullptr) << "a row in view opens its notice";
}

TEST_F(NoticeTabs, ASharedIdOpensItsDetailAtOnceAndBackClosesTheListToo) {
    reply("GET", "/notice/base/getnoticeinfo",
          R"({"result":0,"data":{"noticeinfo":)" + NoticeRecord{"s1"}.Json() + "}}");
    CURI params;
    params.Parse("vqshell://notice?id=s1");
    auto* made = CNewNoticeListScene::sceneFromApp(&params);
    ASSERT_NE(made, nullptr);
    harness.director().pushScene(made);
    harness.step();
    // The second step lets the detail, opened from the list, become the running scene.
    harness.step();
    auto* detail = running<CNoticeDetail>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitForRequestsTo("/notice/base/getnoticeinfo", 1));
    EXPECT_EQ(requestsTo("/notice/base/getnoticeinfo")[0].query, "noticeid=s1");
    // The list beneath has loaded nothing, since the shared notice went straight to its detail.
    EXPECT_EQ(requestsTo(kReceived).size(), 0u);
    detail->Close();
    harness.step();
    // Two scenes have to go, the detail and then the list, before the fixture's own scene runs
    // again.
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), scene);
}

TEST_F(NoticeTabs, SharedIdsThatAreTooLongOrHoldControlCharactersAreRefused) {
    EXPECT_TRUE(CNewNoticeListScene::IsValidSharedId("n-1"));
    // The limit of 128 characters is inclusive: 128 pass, 129 do not. An empty id is refused as
    // well.
    EXPECT_TRUE(CNewNoticeListScene::IsValidSharedId(std::string(128, 'a')));
    EXPECT_FALSE(CNewNoticeListScene::IsValidSharedId(std::string(129, 'a')));
    EXPECT_FALSE(CNewNoticeListScene::IsValidSharedId("a\nb"));
    EXPECT_FALSE(CNewNoticeListScene::IsValidSharedId(""));
}

TEST_F(NoticeTabs, ComposingWithoutTheNoticePowerIsExplained) {
    app.GetLoginUserInfo()->m_nUserRole = 3;
    reply("GET", kReceived, NoticeList({}));
    CNewNoticeListScene* list = open();
    // A teacher without the power does see the button; only the click is answered with the dialog.
    // The event is fired on the button directly, with no touch involved.
    list->GetComposeButton()->event.Fire(vqEvents::kClicked, list->GetComposeButton(), nullptr);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Only teachers may write notices"});
}

}  // namespace
