/*
 * Checks what the showcase page shows and what a touch opens: the order of the entries, the level
 * shown on each, how bad replies are handled and the links behind cells and poster buttons. The
 * ordering tests call static helpers on plain objects. The others run in a signed-in fixture whose
 * server answers with a body and status that each test sets before it opens the page. Opened links
 * are not followed; a recording shell keeps them with their origin, and the tests compare both.
 */
#include "features/scores/demo/CDemoInfo.h"
#include "features/scores/demo/CDemoScene.h"
#include "features/scores/demo/CLCDemoCell.h"
#include "features/scores/demo/CLCDemoPoster.h"

#include "app/public/vqShellServices.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

namespace {

constexpr const char* kRead = "/ssp/kv/pget.ashx";

// The ranks do not follow the numbers: 24 comes after 27, and the unknown kind 30 goes last. Kinds
// 22 and 23 share a rank, so they stay as given, 23 before 22. A kind may also fix the level it
// shows whatever the entry says: 20 and 23 show 7, 21 and 24 show 6, while 22, 25 and 26 show
// their own range.
TEST(DemoShowcaseOrder, KindsRankInTheShowcasesOrderAndShowTheirLevel) {
    std::vector<int> types = {24, 27, 26, 25, 23, 22, 21, 20, 30};
    // It has to be a stable sort, since a plain one could swap 22 and 23, which compare equal.
    std::stable_sort(types.begin(), types.end(),
                     [](int a, int b) { return CDemoInfo::Rank(a) < CDemoInfo::Rank(b); });
    EXPECT_EQ(types, (std::vector<int>{20, 21, 23, 22, 25, 26, 27, 24, 30}));
    struct Case {
        int type, range, shown;
    } cases[] = {{20, 3, 7}, {23, 1, 7}, {21, 2, 6}, {24, 7, 6}, {22, 3, 3}, {25, 5, 5}, {26, 0, 0}};
    for (const Case& c : cases) {
        CDemoInfo entry;
        entry.type = c.type;
        entry.range = c.range;
        EXPECT_EQ(CLCDemoCell::ShownRange(entry), c.shown) << c.type;
    }
    // The first argument picks the name and the second the number behind it. Levels without a
    // name, here 0 and 9, fall back to "other", and the number 7 comes out as 3.
    EXPECT_EQ(CLCDemoCell::RangeIcon(1, 2), "images/ico/national2.png");
    EXPECT_EQ(CLCDemoCell::RangeIcon(6, 3), "images/ico/class3.png");
    EXPECT_EQ(CLCDemoCell::RangeIcon(0, 1), "images/ico/other1.png");
    EXPECT_EQ(CLCDemoCell::RangeIcon(9, 7), "images/ico/other3.png");
}

// The index decides between entries of equal rank. Kind 20 gives 1 and 4, kind 21 gives 7, the
// campaigns 2 and 3, then come 6, 8 and 5 for kinds 25, 26 and 27, and 0 for kind 24.
TEST(DemoShowcaseOrder, EntriesFollowTheirKindsRankThenTheirPlaceInTheDocument) {
    struct Entry {
        int type, index;
    } const given[] = {{24, 0}, {20, 1}, {23, 2}, {22, 3}, {20, 4}, {27, 5}, {25, 6}, {21, 7}, {26, 8}};
    std::vector<CDemoInfo*> entries;
    // Sized once and not grown afterwards, so the pointers taken to its elements stay valid
    // through the sort.
    std::vector<CDemoInfo> held(std::size(given));
    for (size_t i = 0; i < std::size(given); ++i) {
        held[i].type = given[i].type;
        held[i].index = given[i].index;
        entries.push_back(&held[i]);
    }
    CDemoScene::SortEntries(&entries);
    std::vector<int> order;
    for (CDemoInfo* entry : entries)
        order.push_back(entry->index);
    // Campaigns by id and by user stay in one group in their document order.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 7, 2, 3, 6, 8, 5, 0}));
}

class DemoShowcasePage : public vqtest::SignedInScreenFixture {
protected:
    // The handler reads this fixture's reply and status, so the server stops before they are
    // destroyed.
    ~DemoShowcasePage() override { server.stop(); }
    void SetUp() override {
        // Both values are read when the request arrives, so a test can change them between two
        // openings of the page.
        server.on("GET", kRead,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(reply, status); });
        // Only the two poster titles are given, because they end up in the links the poster opens.
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"),
                      R"({"RscStrings":{"demo_introduce_title":"About us","demo_case_title":"Cases"}})");
        runScene();
    }
    // Returns after one step, without waiting for the reply; a test that needs it has to wait
    // itself. The result is null if the scene's user object is no CDemoScene.
    CDemoScene* open() {
        cocos2d::CCScene* scene = CDemoScene::scene();
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<CDemoScene*>(static_cast<cocos2d::CCObject*>(scene->getUserObject()));
    }

    vqtest::RecordingShell shell;
    // Needs the shell above to be built first and to outlive it, which the order of the members
    // gives.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    std::string reply;
    int status = 200;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// Each bad reply must leave the page open, empty and without its waiting box. The request is
// checked too, for the app id and key it names.
TEST_F(DemoShowcasePage, ReadsTheShowcaseOfItsOwnAppAndShowsNothingOfABadReply) {
    // The refused reply has a readable list in its body, so the status alone has to rule it out.
    // In the last case the reply is well formed, but no app is registered for the link, and the
    // bare 7 is no entry at all.
    struct Case {
        const char* name;
        int status;
        std::string body;
    } cases[] = {
        {"refused", 500, R"({"value":"{\"list\":[{\"type\":20,\"uri\":\"vqshell://HomeWork?uid=5\"}]}"})"},
        {"not JSON", 200, R"({"value":"list: none"})"},
        {"no list", 200, R"({"value":"{\"poster\":3}"})"},
        {"entries of no app", 200,
         R"({"value":"{\"list\":[{\"type\":20,\"uri\":\"vqshell://HomeWork?uid=5\"},7]}"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status = c.status;
        reply = c.body;
        // Requests add up over the cases, so the wait below is for one more than before, not for a
        // fixed number.
        const size_t asked = server.requestsTo(kRead).size();
        CDemoScene* screen = open();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kRead).size() > asked; }));
        // The reply has been handled only when the box is gone; the empty list would prove nothing
        // before that.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); }));
        const vqtest::RecordedRequest request = server.requestsTo(kRead).back();
        EXPECT_EQ(request.queryValue("app_id"), "1132");
        EXPECT_EQ(request.queryValue("key"), "Demo_DemoList");
        EXPECT_EQ(screen->GetEntries()->count(), 0u);
        EXPECT_EQ(screen->GetList()->GetCellCount(), 0);
        harness.director().popScene();
        harness.step();
    }
}

// The cell is used without a page: it gets its entry and width, is built, and then touched with
// event 2, which opens the entry's link. The origin must be Message, so that the shell treats a
// link from the stored document like one that came in a message. A null entry is refused.
TEST_F(DemoShowcasePage, AnEntryOpensItsLinkAsALinkFromAMessage) {
    CDemoInfo* entry = CDemoInfo::create();
    entry->type = 24;
    entry->id = 602;
    entry->uri = "vqshell://chengji?classid=602";
    entry->note = "Scores";
    CLCDemoCell* cell = CLCDemoCell::create();
    ASSERT_TRUE(cell->SetInfo(entry, 1080));
    ASSERT_TRUE(cell->Build());
    cell->OnCellTouch(nullptr, 2);
    ASSERT_EQ(shell.uris.size(), 1u);
    EXPECT_EQ(shell.uris[0], "vqshell://chengji?classid=602");
    EXPECT_EQ(shell.uriOrigins[0], vqUriOrigin::Message);
    EXPECT_FALSE(cell->SetInfo(nullptr, 0));
}

// A poster needs a picture with its size; the links alone do not make one. Each link that is not
// empty gets a button, and touching it opens the link with showflag and the title of the scene
// added. Since the links already have a query, the additions start with &, and "About us" is
// encoded as "About+us".
TEST_F(DemoShowcasePage, ThePosterShowsTheButtonsOfItsLinksAndOpensThemAsLinksFromAMessage) {
    vqtest::FakeDownloadImageNodes pictures;
    // The last text names an image but no width or height, and is refused like the unreadable
    // ones.
    for (const char* text : {"", "not JSON", "{}", R"({"image":"http://127.0.0.1:9/p.png"})"}) {
        CLCDemoPoster* poster = CLCDemoPoster::create();
        EXPECT_FALSE(poster->SetContent(text, "vqshell://a?x=1", "")) << text;
    }
    const char* picture = R"({"image":"http://127.0.0.1:9/p.png","w":1080,"h":600})";
    struct Case {
        const char* introduce;
        const char* caseLink;
        std::vector<std::string> opened;
    } cases[] = {
        {"", "", {}},
        {"vqshell://intro?id=1", "", {"vqshell://intro?id=1&showflag=4&scenetitle=About+us"}},
        {"vqshell://intro?id=1",
         "vqshell://case?id=2",
         {"vqshell://intro?id=1&showflag=4&scenetitle=About+us",
          "vqshell://case?id=2&showflag=4&scenetitle=Cases"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened.size());
        // One shell records for all cases, so the links of the case before are dropped first.
        shell.uris.clear();
        shell.uriOrigins.clear();
        CLCDemoPoster* poster = CLCDemoPoster::create();
        ASSERT_TRUE(poster->SetContent(picture, c.introduce, c.caseLink));
        poster->SetLayoutWidth(1080);
        ASSERT_TRUE(poster->Build());
        ASSERT_EQ(poster->GetButtons().size(), c.opened.size());
        // The buttons come in a fixed order, introduce before case, and the opened links are
        // compared in that order.
        for (cocos2d::CCNode* button : poster->GetButtons())
            poster->OnButtonTouch(button, 2);
        EXPECT_EQ(shell.uris, c.opened);
        for (vqUriOrigin origin : shell.uriOrigins)
            EXPECT_EQ(origin, vqUriOrigin::Message);
    }
}

}  // namespace
