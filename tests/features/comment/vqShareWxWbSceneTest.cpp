/*
 * Checks the share sheet: which cells it shows, what each in-app target receives, what copying a
 * link takes, and how stored links and pictures are fetched before sharing. Recording services
 * stand in for chat, moments and the platform's clipboard, and a fake server holds the links,
 * pictures and share counts. openSheet goes through open(), which pushes the scene itself, and
 * returns once the slide and the loading are over. The picture test uses scene() instead, to see
 * the sheet before its first frame. Most tests then tap a cell and compare what the recorders
 * received.
 */
#include "features/comment/vqShareWxWbScene.h"
#include "features/comment/vqCommentFeature.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqMomentsServices.h"
#include "base/vqJson.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCScene.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The chat's forward screen and the moments feed's share screen, as the shared items reach them.
class RecordingShareScreens : public vqChatServices, public vqMomentsServices {
public:
    // One object plays both services and keeps two lists, so a test can tell which target a share
    // went to.
    bool OpenForwardScreen(vqJson* share) override { return keep(&forwarded, share); }
    bool OpenMomentsShare(vqJson* share) override { return keep(&posted, share); }
    std::vector<std::unique_ptr<vqJson>> forwarded;
    std::vector<std::unique_ptr<vqJson>> posted;

private:
    static bool keep(std::vector<std::unique_ptr<vqJson>>* into, vqJson* share) {
        // Keeps a copy, since the item belongs to the caller and may be gone when the test looks
        // at it.
        into->emplace_back(share->clone());
        return true;
    }
};

class ShareSheet : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The signature configured here comes back in the query for stored links.
        ASSERT_NO_FATAL_FAILURE(launch(app, server, R"({"setting":{"KVSign":"kv-sign"}})"));
        installTextTables(
            R"({"MsgStrings":{"sharescene_tiptxt_copyurl":"Copied","Share_Title_moments":"From class"}})");
        // Kept for comparison: when this is the running scene again, the sheet has gone.
        base = runScene();
    }
    // The sheet pushed and fully open; null when it was not shown.
    vqShareWxWbScene* openSheet(int kind, const char* link, const char* title, const char* description,
                                unsigned flags = 0) {
        // App 1041, item 77 and the in-app link are the same for all sheets opened here; the
        // expected share counts and urls below rely on them.
        if (!vqShareWxWbScene::open(1041, 77, kind, link, title, description, "", false, "vq://news/1",
                                    flags))
            return nullptr;
        harness.step();
        // open() reports success but not the sheet itself, so it is read from the running scene,
        // which changes with the step before.
        auto* sheet = dynamic_cast<vqShareWxWbScene*>(harness.director().getRunningScene()->getUserObject());
        // Both conditions matter: a sheet that has finished sliding may still be waiting for its
        // link or picture.
        if (sheet)
            harness.stepUntil([&] { return !sheet->IsAnimating() && !sheet->IsLoading(); });
        return sheet;
    }
    // The "data" of the statistics the client posted.
    std::vector<std::string> statistics() {
        // Turns each posted count into "action:app_id:sub_id:target_type", for example
        // "share:1041:77:6". Missing numbers become 0, or -1 for the target, so an incomplete post
        // shows up in the comparison.
        std::vector<std::string> seen;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            vqJson body;
            if (request.path == "/action/client" && body.parse(request.body.c_str())) {
                vqJson* data = body.getObject("data", false);
                seen.push_back(std::string(body.getString("action", "")) + ":" +
                               std::to_string(data ? data->getInt("app_id", 0) : 0) + ":" +
                               std::to_string(data ? data->getInt("sub_id", 0) : 0) + ":" +
                               std::to_string(data ? data->getInt("target_type", -1) : -1));
            }
        }
        return seen;
    }

    vqtest::FakeHttpServer server;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    // Declared before the two registrations that refer to it, so those end first. The casts pick
    // which of its two interfaces each registration gets.
    RecordingShareScreens screens;
    vqtest::ScopedService<vqChatServices> chatRegistered{static_cast<vqChatServices&>(screens)};
    vqtest::ScopedService<vqMomentsServices> momentsRegistered{static_cast<vqMomentsServices&>(screens)};
    vqtest::TestAppBase app;
    cocos2d::CCScene* base = nullptr;
};

TEST_F(ShareSheet, WithoutInAppTargetsNothingShowsAndTheInAppCellsTakeTheFirstRow) {
    // With this flag no sheet opens, while the flags of 0 that openSheet passes by default show
    // the three in-app cells.
    EXPECT_FALSE(vqShareWxWbScene::open(1041, 1, 4, "https://x", "t", "d", "", false, "",
                                        vqShareWxWbScene::kInAppTargets));
    // A scene pushed in spite of the refusal would become the running one with this step.
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), base);

    vqShareWxWbScene* sheet = openSheet(4, "https://x", "t", "d");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(harness.director().getRunningScene()->isTransparent()) << "the screen beneath stays drawn";
    for (const char* outside : {"Panel_7", "Panel_7_0", "Panel_7_0_1", "Panel_7_1", "Panel_7_0_0"})
        EXPECT_FALSE(sheet->GetCell(outside)->isVisible()) << outside;
    // Pairs of an in-app cell and the hidden cell whose column it takes. A hidden cell keeps its
    // position, so it can still be compared with.
    const std::pair<const char*, const char*> places[] = {
        {"Panel_7_1_0", "Panel_7"}, {"Panel_7_1_0_1", "Panel_7_0"}, {"Panel_7_0_1_0", "Panel_7_0_1"}};
    for (auto [cell, place] : places) {
        EXPECT_TRUE(sheet->GetCell(cell)->isVisible()) << cell;
        EXPECT_EQ(sheet->GetCell(cell)->getPositionX(), sheet->GetCell(place)->getPositionX()) << cell;
    }
    // The height of a cell stands for the height of a row: the sheet must be shorter than 760 by
    // exactly that much.
    const float row = sheet->GetCell("Panel_7_1_0_1")->getContentSize().height;
    EXPECT_EQ(sheet->GetSheet()->getContentSize().height + row, 760) << "one row shorter in portrait";
}

TEST_F(ShareSheet, InAppTargetsGetTheSharedItemAndEachShareIsCounted) {
    struct Case {
        int kind;
        unsigned flags;
        const char* cell;
        int type;
        const char* title;
        const char* description;
    };
    // Kind 8 reaches the chat as type 4, while 4 and 0 keep their numbers. In the last row the
    // flag puts the text "From class" in the title; the real title moves to the description and
    // "Our relay" is dropped.
    const Case cases[] = {
        {8, 0, "Panel_7_1_0", 4, "Sports day", "Our relay"},
        {4, 0, "Panel_7_1_0_1", 4, "Sports day", "Our relay"},
        {0, vqShareWxWbScene::kMomentsTitle, "Panel_7_1_0_1", 0, "From class", "Sports day"},
    };
    for (const Case& c : cases) {
        // The lists are emptied per row, so the single entry expected below is this row's.
        screens.forwarded.clear();
        screens.posted.clear();
        vqShareWxWbScene* sheet = openSheet(c.kind, "https://x/1", "Sports day", "Our relay", c.flags);
        ASSERT_NE(sheet, nullptr);
        tap(sheet->GetCell(c.cell));
        EXPECT_EQ(harness.director().getRunningScene(), base) << "the sheet goes at once";
        const bool moments = std::string(c.cell) == "Panel_7_1_0_1";
        auto& received = moments ? screens.posted : screens.forwarded;
        ASSERT_EQ(received.size(), 1u) << c.kind;
        vqJson* share = received.front().get();
        EXPECT_EQ(share->getInt("type", -1), c.type) << c.kind;
        // In-app targets get the in-app link, not the web link given to openSheet.
        EXPECT_STREQ(share->getString("url", ""), "vq://news/1");
        EXPECT_STREQ(share->getString("title", ""), c.title) << c.kind;
        EXPECT_STREQ(share->getString("description", ""), c.description) << c.kind;
        // "flags" is present only in items for moments; -1 stands for its absence.
        EXPECT_EQ(share->getInt("flags", -1) != -1, moments) << c.kind;
    }
    // The posts are sent in the background, so frames are run until all three have arrived.
    ASSERT_TRUE(harness.stepUntil([&] { return statistics().size() == 3; }));
    // The counts travel on their own connections, so they may reach the server in any order.
    std::vector<std::string> counted = statistics();
    std::sort(counted.begin(), counted.end());
    // Target 5 is the one forward to the chat, and target 6 the two shares to moments.
    EXPECT_EQ(counted, (std::vector<std::string>{"share:1041:77:5", "share:1041:77:6", "share:1041:77:6"}));
}

TEST_F(ShareSheet, CopyLinkTakesTheLinkElseTheDescriptionElseTheTitleAndCountsNothing) {
    struct Case {
        const char* link;
        const char* description;
        const char* copied;
    };
    // An empty text counts as missing: without a link the description is copied, and without both
    // the title.
    const Case cases[] = {
        {"https://x/2", "Our relay", "https://x/2"}, {"", "Our relay", "Our relay"}, {"", "", "Sports day"}};
    for (const Case& c : cases) {
        platform.clipboard.clear();
        dialogs.boxes.clear();
        vqShareWxWbScene* sheet = openSheet(4, c.link, "Sports day", c.description);
        ASSERT_NE(sheet, nullptr);
        tap(sheet->GetCell("Panel_7_0_1_0"));
        // The first tap starts the closing slide and the sheet is still there. The clipboard keeps
        // a list, so a second copy would be seen.
        tap(sheet->GetCell("Panel_7_0_1_0"));
        EXPECT_EQ(platform.clipboard, std::vector<std::string>{c.copied})
            << "a second tap while closing is ignored";
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Copied"});
        // The sheet has to be gone before the next row opens its own.
        ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == base; }));
    }
    EXPECT_TRUE(statistics().empty());
}

TEST_F(ShareSheet, AStoredLinkIsFetchedFirstAndABadAnswerKeepsTheKey) {
    struct Case {
        std::string body;
        const char* link;
    };
    // For kind 6 the link is a key to look up. Only an answer with a "value" replaces it; a
    // missing value and an unparsable body both leave "share-key-1".
    const Case cases[] = {{R"({"result":0,"value":"https://x/stored"})", "https://x/stored"},
                          {R"({"result":0})", "share-key-1"},
                          {"not json", "share-key-1"}};
    for (const Case& c : cases) {
        // The handler refers to the current row. openSheet waits for the loading to end, so the
        // request is answered before the loop moves on.
        server.on("GET", "/ssp/kv/pget.ashx", [&](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            reply.body = c.body;
            return reply;
        });
        vqShareWxWbScene* sheet = openSheet(6, "share-key-1", "Sports day", "Our relay");
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetLink(), c.link) << c.body;
        const vqtest::RecordedRequest asked = server.requests().back();
        // The sign is the one given at launch, and the key is the link that was passed in.
        EXPECT_EQ(asked.query, "app_id=201&sign=kv-sign&key=share-key-1");
        harness.director().popScene();
        harness.step();
    }
}

// Kind 5 shares the picture's downloaded copy; one already in the cache is taken at once, and one that
// cannot be fetched leaves the reference as it was.
TEST_F(ShareSheet, APictureOnTheServerIsFetchedBeforeTheSheetTakesTaps) {
    struct Case {
        bool onDisk;
        bool waits;
    };
    const Case cases[] = {{true, false}, {false, true}};
    vqtest::CannedReply missing;
    missing.status = 404;
    // Both methods answer 404, so the picture cannot be had whichever one is used.
    for (const char* method : {"HEAD", "GET"})
        server.on(method, "/pics/relay.png", missing);
    for (const Case& c : cases) {
        // The query makes the two references differ, ending in "?1" for the row on disk and "?0"
        // for the other.
        const std::string reference = server.baseUrl() + "/pics/relay.png?" + std::to_string(c.onDisk);
        const std::string cachedCopy = CResourceRef(reference.c_str()).GetCachePath(0);
        if (c.onDisk) {
            std::filesystem::create_directories(std::filesystem::path(cachedCopy).parent_path());
            // The unnamed stream closes at the end of this statement, so the file is complete
            // before the sheet looks for it.
            std::ofstream(cachedCopy) << "picture bytes";
        }
        // scene() only builds the sheet. No frame has run yet, so the loading state below is still
        // the one it started with.
        cocos2d::CCScene* scene = vqShareWxWbScene::scene(1041, 77, 5, "https://x/3", "Sports day", "",
                                                          reference.c_str(), "vq://news/3", "", 0);
        ASSERT_NE(scene, nullptr);
        auto* sheet = dynamic_cast<vqShareWxWbScene*>(scene->getUserObject());
        ASSERT_NE(sheet, nullptr);
        // A transfer's end reaches the sheet only in a frame: until then it waits, spinner shown.
        EXPECT_EQ(sheet->IsLoading(), c.waits) << c.onDisk;
        ASSERT_NE(sheet->GetSpinner(), nullptr);
        EXPECT_EQ(sheet->GetSpinner()->isVisible(), c.waits) << c.onDisk;
        harness.director().pushScene(scene);
        ASSERT_TRUE(harness.stepUntil([&] { return !sheet->IsLoading() && !sheet->IsAnimating(); }));
        EXPECT_FALSE(sheet->GetSpinner()->isVisible());
        // The copy on disk replaces the reference by a local path; after the failed fetch the
        // reference stays as it was.
        EXPECT_EQ(sheet->GetPicture(), c.onDisk ? cachedCopy : reference) << c.onDisk;
        tap(sheet->GetCell("Panel_7_1_0"));
        ASSERT_EQ(screens.forwarded.size(), 1u) << "the sheet takes taps once the picture is settled";
        EXPECT_EQ(screens.forwarded.front()->getInt("type", -1), vqShareWxWbScene::kPicture);
        // Leaves the list empty for the next row, which again expects exactly one item.
        screens.forwarded.clear();
    }
}

// Other features reach the sheet through the comment service: it offers them every in-app target.
TEST_F(ShareSheet, TheCommentServiceOpensTheSheetWithTheInAppTargets) {
    vqCommentFeature comments;
    // The two ways in: the short one takes no in-app link, the long one takes one as its last
    // argument. Both have to end in the same sheet.
    const std::function<bool()> opens[] = {
        [&] { return comments.OpenShareSheet(1005, 4, "https://x/notice", "Notice", "Read it", ""); },
        [&] {
            return comments.OpenShareSheetWithLinks(1054, 18, 4, "https://x/post", "Post", "Our trip", "",
                                                    "vqshell://ClassMoments?classid=601&subid=18");
        },
    };
    for (const auto& open : opens) {
        ASSERT_TRUE(open());
        harness.step();
        auto* sheet = dynamic_cast<vqShareWxWbScene*>(harness.director().getRunningScene()->getUserObject());
        ASSERT_NE(sheet, nullptr);
        // The moments cell stands for the in-app targets here; it would be hidden, or no sheet
        // would open, if the service held them back.
        EXPECT_TRUE(sheet->GetCell("Panel_7_1_0_1")->isVisible()) << sheet->GetLink();
        // Popped directly instead of closed by a tap, so the next call starts over the base scene.
        harness.director().popScene();
        harness.step();
    }
}

}  // namespace
