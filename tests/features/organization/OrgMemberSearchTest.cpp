/*
 * Tests the member search screen: the keyword rules, paging, the detail that explains each match,
 * and the reload after a member has changed. The fake platform makes its hits from fixture fields,
 * which its handlers read as each request arrives, so a test changes them and then triggers the
 * next request. A first page is asked for at kFind, and later pages at kFindAgain with the
 * find_key of the first answer. Hits with a known match bit then need a detail request each, so
 * tests that look only at pages set reason to 0. open() starts a search by its text, searchFor()
 * starts one from the field, and scrollToEnd() asks for more.
 */
#include "features/organization/members/vqNewOrganizationUserInfoScene.h"
#include "features/organization/search/vqNewOrganizationSearchScene.h"
#include "features/organization/vqOrgScreens.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kFind = "/platform/school/organfinduser";
constexpr const char* kFindAgain = "/platform/school/organfinduseragain";
constexpr const char* kUserInfo = "/platform/userinfo/getuserinfo";
constexpr int kFirstId = 5000;

// A member search over hits members (ids from 5000) that matched by their names, "Member <id>".
class OrgMemberSearch : public OrgFixture {
protected:
    // The handlers read this fixture's fields: no reply is made once they are gone.
    ~OrgMemberSearch() override { server.stop(); }
    void SetUp() override {
        start();
        // A new search and its later pages share one handler, as they differ only in the path and
        // in the start they send.
        for (const char* path : {kFind, kFindAgain}) {
            server.on("POST", path, [this](const RecordedRequest& request) {
                // A set pageBody comes before everything below it, the hold included.
                if (!pageBody.empty())
                    return jsonReply(pageBody);
                const int from = std::atoi(request.formValue("start").c_str());
                const int count = std::atoi(request.formValue("count").c_str());
                std::string list;
                // With 25 hits, start 20 and count 20 this gives ids 5020 to 5024. With no hits
                // left the list is empty.
                for (int i = from; i < std::min(hits, from + count); ++i)
                    list += (i > from ? "," : "") + std::string(R"({"user_id":)") + std::to_string(kFirstId + i) +
                            R"(,"find_reason":)" + std::to_string(reason) + "}";
                // A negative total is replaced by the number of hits; any other value goes out as
                // it is, even if it does not fit the rows.
                CannedReply reply = jsonReply(R"({"result":0,"data":{"total":)" + std::to_string(total < 0 ? hits : total) +
                                              R"(,"find_key":"k1","find_users":[)" + list + "]}}");
                // Whether an answer is held is settled when its request arrives. Clearing
                // holdPages later does not free one that is already held.
                reply.holdUntilReleased = holdPages;
                return reply;
            });
        }
        server.on("POST", kUserInfo, [this](const RecordedRequest& request) {
            if (detailsFail)
                return jsonReply(R"({"result":3,"msg":"Not now"})");
            // The name carries the id that was asked for, so a detail shown on the wrong row would
            // be noticed.
            return jsonReply(R"({"result":0,"data":{"user_info":{"name":"Member )" + request.formValue("user_id") +
                             R"("}}})");
        });
    }
    vqNewOrganizationSearchScene* open(const std::string& text) {
        // A text given here is searched for as the screen opens; an empty one sends nothing.
        vqOrgScreens::OpenMemberSearch(text, opener);
        harness.step();
        settle();
        return running<vqNewOrganizationSearchScene>();
    }
    void searchFor(vqNewOrganizationSearchScene* screen, const std::string& text) {
        auto* root = static_cast<CLCBase*>(screen->rootControl);
        static_cast<CLCEdit*>(root->FindByName("TextField_69"))->SetText(text.c_str());
        click(root->FindByName("Button_70"));
        settle();
    }
    void scrollToEnd(vqNewOrganizationSearchScene* screen) {
        screen->GetList()->listView->ScrollToEnd(false);
        // The list checks for the end of its rows every 0.1 s.
        harness.advance(0.2f);
        settle();
    }
    // The rows as the user ids they open, 0 for the end entry.
    static std::vector<int> rowIds(vqNewOrganizationSearchScene* screen) {
        std::vector<int> ids;
        CLCListView* list = screen->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            // Every row with the button adds the same kFirstId, whichever member it stands for.
            // The result therefore tells hits from the end entry, and hitRows() counts on that.
            ids.push_back(row && row->FindByName("Button_21") ? kFirstId : 0);
        }
        return ids;
    }
    static size_t hitRows(vqNewOrganizationSearchScene* screen) {
        const std::vector<int> ids = rowIds(screen);
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), kFirstId));
    }
    static bool endsWithEndEntry(vqNewOrganizationSearchScene* screen) {
        const std::vector<int> ids = rowIds(screen);
        // The end entry has to be the last row and the only one of its kind. An empty list does
        // not pass.
        return !ids.empty() && ids.back() == 0 && std::count(ids.begin(), ids.end(), 0) == 1;
    }
    std::string matchOf(vqNewOrganizationSearchScene* screen, int row) {
        // Hits start at cell 0 in this list, so row is also the position of the hit.
        return textOf(screen->GetList()->GetItemAt(row), "Label_30_0");
    }
    size_t searches() { return server.requestsTo(kFind).size(); }

    int hits = 0;
    std::string pageBody;  // when set, the platform's whole answer to every page
    int reason = 4;  // the hits' match bits: the name
    int total = -1;  // the total the platform claims; -1: the hits
    bool holdPages = false;
    bool detailsFail = false;
    vqOrgChangedFlag opener = MakeChangedFlag();
};

TEST_F(OrgMemberSearch, AKeywordOfSpacesIsRefusedAndTheSameKeywordIsNotSearchedAgain) {
    hits = 3;
    vqNewOrganizationSearchScene* screen = open("");
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(searches(), 0u) << "no keyword, no search on entry";
    // Spaces and tabs are trimmed before the check, which leaves this keyword empty.
    searchFor(screen, " \t ");
    EXPECT_EQ(dialogs.boxTexts().back(), "Type a keyword");
    EXPECT_EQ(searches(), 0u);
    searchFor(screen, "  li ");
    ASSERT_EQ(searches(), 1u);
    EXPECT_EQ(server.requestsTo(kFind)[0].formValue("find_val"), "li") << "trimmed";
    EXPECT_EQ(server.requestsTo(kFind)[0].formValue("school_id"), "501");
    // Trimmed, this is "li" again, the keyword already shown, so the rows stay and no request is
    // sent.
    searchFor(screen, "li\t");
    EXPECT_EQ(searches(), 1u) << "the same keyword sends nothing";
    EXPECT_EQ(hitRows(screen), 3u);
}

TEST_F(OrgMemberSearch, HitsComePageByPageAndEndWithTheEndEntry) {
    struct Case {
        int hits;
        int total;
        // The first number is what open() brought, as the rows are counted before each scroll. For
        // 45 hits: 20 at first, 40 and 45 after two scrolls, and 45 again because the third finds
        // nothing more.
        std::vector<size_t> rowsAfterEachScroll;
    } const cases[] = {
        {45, -1, {20, 40, 45, 45}},
        {0, -1, {0, 0}},
        {20, -1, {20, 20}},
        // A platform that claims more than it has: paging stops at the first short page.
        {25, 100000, {20, 25, 25}},
        {3, -5, {3, 3}},
    };
    reason = 0;  // no details to read: only the pages travel
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        hits = c.hits;
        total = c.total;
        // The server keeps the requests of all the cases, so this marks where those of the present
        // case begin.
        const size_t earlierPages = server.requestsTo(kFindAgain).size();
        vqNewOrganizationSearchScene* screen = open("Member");
        ASSERT_NE(nullptr, screen);
        for (size_t i = 0; i < c.rowsAfterEachScroll.size(); ++i) {
            EXPECT_EQ(hitRows(screen), c.rowsAfterEachScroll[i]) << "after scroll " << i;
            scrollToEnd(screen);
        }
        EXPECT_TRUE(endsWithEndEntry(screen));
        const std::vector<RecordedRequest> pages = server.requestsTo(kFindAgain);
        for (size_t i = earlierPages; i < pages.size(); ++i) {
            // The page at start 0 goes to kFind, so the first request counted here starts at 20
            // and the next at 40.
            EXPECT_EQ(pages[i].formValue("start"), std::to_string(20 * (i - earlierPages + 1)));
            EXPECT_EQ(pages[i].formValue("find_key"), "k1");
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgMemberSearch, OnePageAtATimeAndALateReplyOfAnEarlierSearchChangesNothing) {
    hits = 45;
    reason = 0;
    vqNewOrganizationSearchScene* screen = open("Member");
    ASSERT_NE(nullptr, screen);
    // Set only after open(), so the first page arrives as usual and the second is held back.
    holdPages = true;
    // The scroll is done by hand and not with scrollToEnd(), which would also settle while the
    // page is still held.
    screen->GetList()->listView->ScrollToEnd(false);
    harness.advance(0.2f);
    ASSERT_TRUE(waitForRequests(kFindAgain, 1));
    // The list asks again while the page is on its way.
    screen->GetList()->listView->EnableShowNext(true);
    harness.advance(0.3f);
    harness.steps(3);
    EXPECT_EQ(server.requestsTo(kFindAgain).size(), 1u) << "one page at a time";

    // The new search has to be answered at once while the old page stays held, so that the old
    // answer arrives last.
    holdPages = false;
    hits = 2;
    searchFor(screen, "other");
    ASSERT_TRUE(waitForRequests(kFind, 2));
    settle();
    // The held page carries 20 hits of the first search. Were it appended, the list would show 22
    // and not 2.
    server.release();
    harness.steps(10);
    settle();
    EXPECT_EQ(hitRows(screen), 2u) << "the old search's page is not appended";
    EXPECT_TRUE(endsWithEndEntry(screen));
}

TEST_F(OrgMemberSearch, EachHitShowsWhyItMatchedAndAFailingDetailIsToldOnceAndAskedAgainLater) {
    hits = 3;
    vqNewOrganizationSearchScene* screen = open("Member");
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(harness.stepUntil([&] {
        return matchOf(screen, 0) == "Name: Member 5000" && matchOf(screen, 2) == "Name: Member 5002";
    })) << matchOf(screen, 0);

    detailsFail = true;
    // Earlier boxes are counted first, so the check below sees only what the failing search adds.
    const size_t boxes = dialogs.boxTexts().size();
    // A different keyword is needed, since repeating "Member" would send nothing.
    searchFor(screen, "again");
    // Three details from the first search and three from this one.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kUserInfo).size() == 6; }));
    // The answers have to be taken in as well as asked for before the boxes are counted.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->DetailsOnTheirWay() == 0; }));
    harness.steps(10);
    EXPECT_EQ(dialogs.boxTexts().size(), boxes + 1) << "one box for the search, not one per row";
    EXPECT_EQ(matchOf(screen, 0), "");
    harness.steps(10);
    EXPECT_EQ(server.requestsTo(kUserInfo).size(), 6u) << "a failed detail is not asked without end";

    // Shown again (back from another screen): the failed details are asked once more.
    detailsFail = false;
    // Covering the screen and uncovering it again makes it appear anew, and that is when it
    // retries the failed details: three more requests, nine in all.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.step();
    EXPECT_TRUE(harness.stepUntil([&] {
        return matchOf(screen, 0) == "Name: Member 5000" && matchOf(screen, 2) == "Name: Member 5002";
    })) << matchOf(screen, 0);
    EXPECT_EQ(server.requestsTo(kUserInfo).size(), 9u) << "each failed detail asked once more";
}

TEST_F(OrgMemberSearch, ReturningFromAChangedMemberPageSearchesAgainAndMarksTheOpener) {
    hits = 2;
    reason = 0;
    vqNewOrganizationSearchScene* screen = open("Member");
    ASSERT_NE(nullptr, screen);
    // The pointer is used again after the first return. That works because an unchanged member
    // starts no new search, so the row is still there.
    auto* first = static_cast<CLCBase*>(screen->GetList()->GetItemAt(0));
    click(first->FindByName("Button_21"));
    harness.step();
    auto* member = running<vqNewOrganizationUserInfoScene>();
    ASSERT_NE(nullptr, member);
    EXPECT_EQ(member->userId, kFirstId);
    harness.director().popScene();
    harness.steps(5);
    EXPECT_EQ(searches(), 1u) << "nothing changed, nothing searched";
    EXPECT_FALSE(*opener);

    click(first->FindByName("Button_21"));
    harness.step();
    // The mark is set on the member page's own flag. The search screen looks at it on return,
    // searches again and passes the change on to opener.
    MarkChanged(running<vqNewOrganizationUserInfoScene>()->changedFlag);
    harness.director().popScene();
    harness.step();
    // This search goes out although the keyword is the same: the rule against repeating a keyword
    // applies to what the user types, not to a reload.
    ASSERT_TRUE(waitForRequests(kFind, 2));
    EXPECT_EQ(server.requestsTo(kFind)[1].formValue("find_val"), "Member");
    EXPECT_TRUE(*opener);
    // The old rows also number two, but waiting for both conditions allows for the list being
    // rebuilt.
    EXPECT_TRUE(harness.stepUntil([&] { return hitRows(screen) == 2 && endsWithEndEntry(screen); }));
}

// An object in place of the array gives no rows. From the mixed array only 5001 counts, since 0,
// -4, a string and a bare number name no member. A total that is text and a key of 1048576
// characters still leave the one good hit, while a refusal and a body that is not JSON leave none.
TEST_F(OrgMemberSearch, RepliesOfAnyShapeShowOnlyTheHitsThatNameAMember) {
    const std::string bigKey(1 << 20, 'k');
    struct Case {
        std::string body;
        size_t rows;
    } const cases[] = {
        {R"({"result":0,"data":{"total":3,"find_users":{"user_id":5000}}})", 0},
        {R"({"result":0,"data":{"total":3,"find_users":[{"user_id":0},{"user_id":-4},"x",7,{"user_id":5001}]}})", 1},
        {R"({"result":0,"data":{"total":"many","find_key":")" + bigKey + R"(","find_users":[{"user_id":5002}]}})", 1},
        {R"({"result":4,"msg":"Busy"})", 0},
        {"not json", 0},
    };
    reason = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 80));
        // Set before open(), which sends the search at once.
        pageBody = c.body;
        vqNewOrganizationSearchScene* screen = open("Member");
        ASSERT_NE(nullptr, screen);
        EXPECT_EQ(hitRows(screen), c.rows);
        EXPECT_TRUE(endsWithEndEntry(screen)) << "no more pages are asked";
        scrollToEnd(screen);
        // Even where the total claims 3 and fewer rows came, the short page ends the paging. The
        // check covers all the cases so far, as the server's record is not cleared between them.
        EXPECT_TRUE(server.requestsTo(kFindAgain).empty());
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
