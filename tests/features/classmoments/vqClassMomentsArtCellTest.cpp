/*
 * Checks the feed cell for art-show works (seltype 4) and campaign works (seltype 5), first as a
 * single cell and then inside a running feed. The helper functions write a work's JSON, make()
 * builds a cell from the feed's layout templates, and the assertions read the cell or what the
 * fixture's recorders (comments, viewer, dialogs, server) and the shell captured. The second
 * fixture builds on the first: it serves two works from a canned reply, opens the art-show tab and
 * follows a delete from dialog to request to feed cache. Factories and global parameters outlive a
 * test, so the destructors reset them.
 */
#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "app/public/CGroupInfo.h"
#include "features/classmoments/vqClassMomentsArtCell.h"
#include "features/classmoments/vqClassMomentsKindCells.h"
#include "features/classmoments/vqClassMomentsTalentInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingShell.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;

// Builds the picture list as name,width,height records joined by a bar: Pictures(2) gives
// p0.png,100,100|p1.png,100,100. The names count from zero, so a test can tell which picture was
// used. A count of 0 gives an empty string.
std::string Pictures(int count, int width = 100, int height = 100) {
    std::string images;
    for (int i = 0; i < count; ++i)
        images += (i ? "|" : "") + std::string("p") + std::to_string(i) + ".png," + std::to_string(width) +
                  "," + std::to_string(height);
    return images;
}

// An art-show work (seltype 4) or campaign work (5) of author 2002 in class 601 with the content entry.
std::unique_ptr<vqJson> Work(int seltype, const std::string& entry) {
    // The ids differ on purpose, so an assertion shows which one was read: talent 41, ua_id 77,
    // campaign 9. The entry is pasted unescaped as the only element of the object array, so it
    // must be valid JSON itself.
    auto item = std::make_unique<vqJson>();
    item->parse((R"({"row_id":1,"user_id":2002,"class_id":601,"talent_id":41,"ua_id":77,"CampaignID":9,
        "seltype":)" +
                 std::to_string(seltype) + R"(,"publish_time":"2026-12-01 10:00","object":[)" + entry + "]}")
                    .c_str());
    return item;
}

// The extra text goes straight after the note, so it must start with a comma. An entry that needs
// another text or note is written out by hand, as a second key of the same name would be
// ambiguous.
std::string Entry(int type, const std::string& more = "") {
    return R"({"type":)" + std::to_string(type) + R"(,"text":"Spring","note":"My tree")" + more + "}";
}

class ClassMomentsArt : public ClassMomentsFixture {
protected:
    ClassMomentsArt() { vqClassMomentsFactories::Get().kindCell = vqClassMomentsKindCells::Make; }
    // A failed ASSERT leaves the test body at once, so admin_mode is removed here too and cannot
    // reach the next test. The cells and the list drop the references taken by the tests while the
    // fixture and the recording shell still exist.
    ~ClassMomentsArt() override {
        vqClassMomentsFactories::Get().kindCell = nullptr;
        RemoveGlobalParam("admin_mode");
        for (vqClassMomentsArtCell* cell : keep)
            cell->release();
        if (list)
            list->release();
    }
    // A cell made from the feed's templates outside a feed, as the user given sees it.
    vqClassMomentsArtCell* make(vqJson* item, const char* panel = "Panel_two", bool manage = false) {
        // The session starts once per test, however many cells are made; a test that needs the
        // session earlier starts it itself and sets the flag. EXPECT is used because the ASSERT
        // macros cannot return from a function that has a result.
        if (!started) {
            EXPECT_NO_FATAL_FAILURE(start(user));
            started = true;
        }
        // Each call loads a fresh tree, so root belongs to the latest cell and an earlier cell's
        // templates are no longer reachable through it.
        root = CLCBase::AsControl(LoadLayoutControlTree(vqClassMomentsScene::kLayout));
        if (!root)
            return nullptr;
        vqClassMomentsCellArgs args;
        args.item = item;
        // The content panel is cloned and made visible, while the four other templates are passed
        // as they stand in the tree.
        args.content = CLCBase::Clone(root->FindByName(panel));
        args.content->setVisible(true);
        args.templates.toolbar = root->FindByName("Panel_time");
        args.templates.comments = root->FindByName("Panel_51");
        args.templates.likes = root->FindByName("Panel_zan");
        args.templates.gap = root->FindByName("Panel_blank");
        args.manage = manage;
        // Null unless the test created a list first, which is how a cell outside a list is made.
        args.list = list;
        vqClassMomentsArtCell* cell = vqClassMomentsArtCell::create(args);
        if (cell) {
            // The reference keeps the cell alive until the destructor, so a test may hold several
            // cells at once. A null cell is returned as it is, for the caller to assert on.
            cell->retain();
            keep.push_back(cell);
        }
        return cell;
    }
    // False both for a control that is absent and for one that is hidden. Only the node's own flag
    // is read, not its parents'.
    static bool present(vqClassMomentsArtCell* cell, const char* name) {
        cocos2d::CCNode* node = cell->FindByName(name);
        return node && node->isVisible();
    }
    // The grid's tiles' distinct rows and the first tile's size.
    static std::pair<size_t, cocos2d::CCSize> Rows(vqClassMomentsArtCell* cell) {
        // Rows are counted by exact y position, so tiles of one row must share the very same
        // value: twelve tiles in three columns leave four values in the set.
        std::set<float> rows;
        for (cocos2d::CCNode* tile : cell->GetTiles())
            rows.insert(tile->getPositionY());
        return {rows.size(),
                cell->GetTiles().empty() ? cocos2d::CCSize() : cell->GetTiles()[0]->getContentSize()};
    }
    // Teacher 1001 in class 601, while Work() names author 2002. A made work is therefore someone
    // else's unless the test changes user_id.
    vqtest::SessionUser user = vqtest::SessionUser::teacher(1001).inClass(601);
    bool started = false;
    CLCBase* root = nullptr;
    CListView* list = nullptr;
    std::vector<vqClassMomentsArtCell*> keep;
    vqtest::RecordingShell shell;
    // Declared after the shell it refers to, so it is built later and destroyed earlier; swapping
    // the two would leave a registration that outlives its object.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
};

TEST_F(ClassMomentsArt, PictureGridsShowEveryPictureAndOpenTheViewerAtTheTappedOne) {
    auto twelve = Work(4, Entry(2, R"(,"images":")" + Pictures(12) + "\""));
    vqClassMomentsArtCell* cell = make(twelve.get());
    ASSERT_NE(nullptr, cell);
    // The grid's width is the cell's less 130 on either side. Three columns share what is left
    // after 80 of spacing, hence (w - 80) / 3 below.
    const float w = cell->getContentSize().width - 2 * (150 - 20);
    ASSERT_EQ(12u, cell->GetTiles().size());
    const auto [rows, tile] = Rows(cell);
    EXPECT_EQ(4u, rows);
    EXPECT_FLOAT_EQ((w - 80) / 3, tile.width);
    // The index counts from zero, so 6 is the seventh picture; the viewer records the pair of
    // picture count and start index.
    cell->onPictureTapped(6);
    ASSERT_EQ(1u, viewer.shown.size());
    EXPECT_EQ((std::pair<size_t, size_t>{12, 6}), viewer.shown[0]);

    // A single picture keeps its proportions: 100 by 400 is held to a height of w / 2, and a
    // quarter of that gives the width w / 8.
    auto tall = Work(4, Entry(2, R"(,"images":")" + Pictures(1, 100, 400) + "\""));
    vqClassMomentsArtCell* single = make(tall.get());
    ASSERT_NE(nullptr, single);
    ASSERT_EQ(1u, single->GetTiles().size());
    EXPECT_FLOAT_EQ(w / 2, Rows(single).second.height);
    EXPECT_FLOAT_EQ(w / 8, Rows(single).second.width);
}

TEST_F(ClassMomentsArt, TheContentTextsAndControlsFollowTheKindOfWork) {
    // In a campaign work the entry's text goes to Label_1nevin, while in an art show it goes to
    // Label_nevin. That is why Spring is looked for under different names below.
    auto campaignText = Work(5, Entry(1));
    vqClassMomentsArtCell* text = make(campaignText.get(), "Panel_huodong");
    ASSERT_NE(nullptr, text);
    ASSERT_TRUE(present(text, "Label_nevin")) << "a campaign text work keeps its template text";
    EXPECT_NE("My tree", FindChildAs<CLCText>(text, "Label_nevin")->text);
    EXPECT_EQ("Spring", FindChildAs<CLCText>(text, "Label_1nevin")->text);

    auto campaignVideo = Work(5, R"({"type":6,"text":"Spring","note":"","video":"not json"})");
    vqClassMomentsArtCell* video = make(campaignVideo.get(), "Panel_sp");
    ASSERT_NE(nullptr, video) << "a content text that does not parse is an empty object";
    EXPECT_EQ(nullptr, video->FindByName("Label_nevin"));

    auto artShow = Work(4, Entry(2));
    vqClassMomentsArtCell* show = make(artShow.get());
    ASSERT_NE(nullptr, show);
    EXPECT_EQ("Spring", FindChildAs<CLCText>(show, "Label_nevin")->text);

    // The voiceimage value is a JSON object stored as a string, hence the escaped quotes: it has
    // to be parsed a second time before pic.png can be found.
    auto voiceImage =
        Work(4, Entry(9, R"(,"voiceimage":"{\"type\":23,\"image\":\"pic.png\",\"w\":40,\"h\":30}")"));
    vqClassMomentsArtCell* picture = make(voiceImage.get(), "Panel_sp");
    ASSERT_NE(nullptr, picture);
    ASSERT_EQ(1u, picture->GetPictures().size());
    EXPECT_EQ("pic.png", picture->GetPictures()[0].path);
    EXPECT_FALSE(present(picture, "Panel_connect"));
}

// The header's texts stack under the name: a campaign work's note ends just above its pictures, with no
// blank of the template's height between them.
TEST_F(ClassMomentsArt, TheHeaderTextsEndJustAboveThePictures) {
    auto work = Work(5, Entry(2, R"(,"images":")" + Pictures(2) + "\""));
    vqClassMomentsArtCell* cell = make(work.get(), "Panel_huodong");
    ASSERT_NE(nullptr, cell);
    ASSERT_FALSE(cell->GetTiles().empty());
    cocos2d::CCNode* title = cell->FindByName("Label_1nevin");
    cocos2d::CCNode* note = cell->FindByName("Label_nevin");
    ASSERT_NE(nullptr, title);
    ASSERT_NE(nullptr, note);
    // Title, note and tile may have different parents, so their corners are compared in world
    // coordinates, where y grows upwards. The note's top may pass the title's bottom by at most 1,
    // and the gap down to the first tile must be from 0 to just under 30.
    const float noteBottom = note->convertToWorldSpace(cocos2d::CCPointZero).y;
    EXPECT_LE(noteBottom + note->getContentSize().height,
              title->convertToWorldSpace(cocos2d::CCPointZero).y + 1)
        << "the note under the campaign's title";
    cocos2d::CCNode* tile = cell->GetTiles()[0];
    const float tileTop = tile->convertToWorldSpace(cocos2d::CCPointZero).y + tile->getContentSize().height;
    EXPECT_GE(noteBottom, tileTop);
    EXPECT_LT(noteBottom - tileTop, 30);
}

TEST_F(ClassMomentsArt, TheCommentBlockTakesTheAppAndTheRightsOfTheWork) {
    struct Case {
        const char* what;
        int seltype;
        int author;
        bool admin;
        int app;
        int mask;
        bool commenting;
    };
    // The masks differ by single bits: 53 is 52 plus 1, for the user's own campaign work, and 36
    // is 52 less 16, in the row where commenting is off.
    const Case cases[] = {
        {"someone's art show", 4, 2002, false, 1033, 52, true},
        {"own campaign work", 5, 1001, false, 1036, 53, true},
        {"class management", 4, 1001, true, 1033, 36, false},
    };
    for (const Case& c : cases) {
        // Set before the cell is made, because the assertions read the settings recorded during
        // its creation.
        if (c.admin)
            SetGlobalParam("admin_mode", GlobalParamInt(1));
        auto item = Work(c.seltype, Entry(1));
        item->setInt("user_id", c.author);
        // The recorder gathers blocks across cells, so without this the second pass would find two
        // and blocks[0] would be the first case's.
        comments.blocks.clear();
        ASSERT_NE(nullptr, make(item.get())) << c.what;
        ASSERT_EQ(1u, comments.blocks.size()) << c.what;
        const vqCommentBlockSettings& block = comments.blocks[0];
        EXPECT_EQ(c.app, block.appId) << c.what;
        EXPECT_EQ(c.mask, block.featureMask) << c.what;
        EXPECT_EQ(c.commenting, block.commentAllowed) << c.what;
        // An art show is commented on under its talent_id, a campaign work under its ua_id.
        EXPECT_EQ(c.seltype == 4 ? "41" : "77", block.contentId) << c.what;
        EXPECT_FALSE(block.ownExtraButton) << c.what;
        // The block stands in the toolbar's place: its comments start under the time, which it shows, and
        // keep a thirtieth of the width free on the right.
        cocos2d::CCNode* time = root->FindByName("Panel_time")->FindByName("Label_tame");
        EXPECT_EQ(std::floor(time->getPositionX()), block.leftMargin) << c.what;
        // Rules out a match of zero with zero, which the equality above would accept.
        EXPECT_GT(block.leftMargin, 0) << c.what;
        EXPECT_EQ(std::floor(block.width / 30), block.rightMargin) << c.what;
        EXPECT_GT(block.rightMargin, 0) << c.what;
        // Outside a list the block keeps to the window.
        EXPECT_EQ(0, block.visibleHeight) << c.what;
        EXPECT_TRUE(block.showLikedUsers) << c.what;
        EXPECT_EQ("2026-12-01 10:00", block.publishTime) << c.what;
        RemoveGlobalParam("admin_mode");
    }
}

TEST_F(ClassMomentsArt, TheCommentBlockKeepsItsInputWithinTheFeedsVisibleHeight) {
    list = CListView::create();
    // The view's height of 1300 is the number the block must report; a cell without a list reports
    // 0.
    list->InitWithViewSize(cocos2d::CCSize(1080, 1300), CListView::kDirectionVertical, 5);
    list->retain();
    auto item = Work(4, Entry(1));
    comments.blocks.clear();
    ASSERT_NE(nullptr, make(item.get()));
    ASSERT_EQ(1u, comments.blocks.size());
    EXPECT_EQ(1300, comments.blocks[0].visibleHeight);
}

TEST_F(ClassMomentsArt, TheClassRuleLetsManagersDeleteArtShowWorksOnlyInManagementMode) {
    struct Case {
        const char* what;
        int eduRole;
        int role;
        bool manage;
        bool mayDelete;
    };
    // The first row is the one that may delete, and the second differs from it only in management
    // mode. Edu role 16 passes while 8 and 4096 do not, so the rule has an upper limit as well as
    // a lower one.
    const Case cases[] = {
        {"class manager with the role bit", 16, 2, true, true},
        {"not in management mode", 16, 2, false, false},
        {"edu role below 16", 8, 4, true, false},
        {"edu role 4096", 4096, 2, true, false},
        {"no role bit and author not a member", 16, 1, true, false},
    };
    for (const Case& c : cases) {
        auto item = Work(4, Entry(1));
        // The zone exists only once the session has started, so the start cannot be left to
        // make(). The roles are then written into the session's own zone before the cell is built.
        if (!started) {
            ASSERT_NO_FATAL_FAILURE(start(user));
            started = true;
        }
        CGroupInfo* zone = session.FindZone(601);
        ASSERT_NE(nullptr, zone);
        zone->m_nEduRole = c.eduRole;
        zone->m_nRole = c.role;
        vqClassMomentsArtCell* cell = make(item.get(), "Panel_two", c.manage);
        ASSERT_NE(nullptr, cell) << c.what;
        EXPECT_EQ(c.mayDelete, cell->MayDelete()) << c.what;
    }
}

TEST_F(ClassMomentsArt, SharesCarryTheirLinksAndTheCampaignTitleOpensTheCampaign) {
    // The share has a name but no image or preview, so the name becomes the summary and the first
    // picture, p0.png, stands in.
    auto show = Work(4, Entry(2, R"(,"images":")" + Pictures(2) + R"(","share":{"name":"Spring tree"})"));
    vqClassMomentsArtCell* art = make(show.get());
    ASSERT_NE(nullptr, art);
    art->shareWork();
    ASSERT_EQ(1u, comments.shares.size());
    EXPECT_EQ(1054, comments.shares[0].appId);
    EXPECT_EQ(1033, comments.shares[0].subId);
    EXPECT_EQ("p0.png", comments.shares[0].picture) << "without image and preview the first picture";
    EXPECT_EQ("Spring tree", comments.shares[0].summary);
    EXPECT_NE(std::string::npos,
              comments.shares[0].link.find("/ShareActivity.aspx?newstype=artshow&worksid=0&id=41"));
    EXPECT_EQ("vqshell://artshow?id=41", comments.shares[0].programLink);

    // This share has no name, so the summary falls back to the entry's note. In the link worksid
    // is the ua_id 77 and id the campaign 9, whereas an art show sends worksid 0 and its talent_id
    // as id.
    auto campaign = Work(5, Entry(1, R"(,"share":{"type":1,"text":"x"})"));
    vqClassMomentsArtCell* work = make(campaign.get(), "Panel_huodong");
    ASSERT_NE(nullptr, work);
    work->shareWork();
    ASSERT_EQ(2u, comments.shares.size());
    EXPECT_EQ(1036, comments.shares[1].subId);
    EXPECT_EQ("My tree", comments.shares[1].summary);
    EXPECT_NE(std::string::npos, comments.shares[1].link.find("newstype=huodong&worksid=77&id=9"));
    EXPECT_EQ("vqshell://huodong?id=9&worksid=77", comments.shares[1].programLink);
    work->openCampaign();
    EXPECT_EQ((std::vector<std::string>{"vqshell://huodong?id=9"}), shell.uris);
    EXPECT_EQ((std::vector<vqUriOrigin>{vqUriOrigin::Message}), shell.uriOrigins);
}

}  // namespace

namespace {

class ClassMomentsArtFeed : public ClassMomentsArt {
protected:
    // The art-show tab of class 601 with two works, 41 and 42, whose deletes the service answers with
    // `reply`.
    std::vector<vqClassMomentsArtCell*> showWorks(const std::string& reply) {
        // The handler ignores the request, so each POST to this path gets the same two works. Both
        // belong to user 1001, the signed-in teacher, which is what lets the test delete one.
        server.on("POST", vqClassMomentsScene::kTalentPath, [](const vqtest::RecordedRequest&) {
            vqtest::CannedReply answer;
            answer.body = R"({"result":0,"data":{"list":[
                {"talent_id":41,"user_id":1001,"talent_content":"{\"type\":21,\"imagelist\":[{\"rsc\":\"a.png\",\"w\":40,\"h\":40}]}"},
                {"talent_id":42,"user_id":1001,"talent_content":"{\"type\":21,\"imagelist\":[{\"rsc\":\"b.png\",\"w\":40,\"h\":40}]}"}]}})";
            return answer;
        });
        server.on("GET", vqClassMomentsArtCell::kTalentDeletePath,
                  vqtest::CannedReply{200, "application/json", reply});
        // Installed before the scene opens, so that it is in place when the tab's reply arrives.
        vqClassMomentsFactories::Get().appendTalentWork = vqClassMomentsTalentInfo::AppendToPage;
        EXPECT_NO_FATAL_FAILURE(start(user));
        started = true;
        screen = open(true);
        EXPECT_TRUE(settle());
        screen->selectKind(vqClassFeed::kArtShow);
        // The works arrive asynchronously, so the harness is stepped until both cells are in the
        // list; settling alone would not show that they had come.
        EXPECT_TRUE(harness.stepUntil([&] { return artCells().size() == 2; }));
        EXPECT_TRUE(settle());
        return artCells();
    }
    ~ClassMomentsArtFeed() override { vqClassMomentsFactories::Get().appendTalentWork = nullptr; }
    // Scans the list afresh on each call and skips cells of other kinds; without a screen the
    // result is empty. The pointers are not retained, so ask again after a delete instead of
    // reusing an earlier result.
    std::vector<vqClassMomentsArtCell*> artCells() {
        std::vector<vqClassMomentsArtCell*> found;
        CListView* list = screen ? listOf(screen) : nullptr;
        for (int i = 0; list && i < list->GetCellCount(); ++i) {
            if (auto* cell = dynamic_cast<vqClassMomentsArtCell*>(list->GetNodeAt(i)))
                found.push_back(cell);
        }
        return found;
    }
    // Reads the cache rather than the list, so a test can tell that a work left the data and not
    // just the display. It needs the screen that showWorks() sets.
    std::vector<int> cachedTalents() {
        std::vector<int> talents;
        vqClassFeedCache* cache = screen->GetFeedCache();
        for (size_t i = 0; i < cache->Size(); ++i)
            talents.push_back(cache->ItemAt(i)->getInt("talent_id", 0));
        return talents;
    }
    vqClassMomentsScene* screen = nullptr;
};

// Holds the service's reply, the talent ids that must remain in the cache, and the text of the
// last dialog; a null message means that the dialog text is not checked.
struct DeleteCase {
    const char* reply;
    std::vector<int> left;
    const char* message;
};

class ClassMomentsArtDelete : public ClassMomentsArtFeed, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(ClassMomentsArtDelete, ADeletedWorkLeavesTheFeedOnlyWhenTheServiceSaysSo) {
    const DeleteCase& c = GetParam();
    std::vector<vqClassMomentsArtCell*> shown = showWorks(c.reply);
    ASSERT_EQ(2u, shown.size());
    EXPECT_TRUE(shown[0]->MayDelete()) << "the user's own work";
    shown[0]->confirmDeleteWork();
    // Confirming only opens a dialog, and the request follows the OK answer. The test waits for
    // the request first and then settles, so that the reply has been handled before the feed is
    // examined.
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !server.requestsTo(vqClassMomentsArtCell::kTalentDeletePath).empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ("41", server.requestsTo(vqClassMomentsArtCell::kTalentDeletePath)[0].queryValue("talent_id"));
    EXPECT_EQ(c.left, cachedTalents());
    EXPECT_EQ(c.left.size(), artCells().size());
    if (c.message) {
        ASSERT_FALSE(dialogs.boxTexts().empty());
        EXPECT_EQ(c.message, dialogs.boxTexts().back());
    }
}

// Only result 0 removes work 41. A refusal shows the service's own msg, and a reply with neither
// result nor msg counts as a failure with the general text.
INSTANTIATE_TEST_SUITE_P(Replies, ClassMomentsArtDelete,
                         ::testing::Values(DeleteCase{R"({"result":0})", {42}, nullptr},
                                           DeleteCase{
                                               R"({"result":3,"msg":"Not yours"})", {41, 42}, "Not yours"},
                                           DeleteCase{R"({"code":1})", {41, 42}, "Delete failed"}));

}  // namespace
