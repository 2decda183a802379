/*
 * Tests the node that gets a picture by reference, from the cache folder or by download, decodes
 * it and shows it, with its markup, its taps, its document card and the widgets' wrapper around
 * it. The nodes report states and taps as numbers to one shared log, and many tests check their
 * order. The base fixture starts no background thread, so cached pictures load and uncached ones
 * fail. The derived fixture adds the thread and a server that holds its reply, so that a node can
 * be removed or freed in the middle of a download.
 */
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include "base/vqEdition.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTextureCache.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "tests/ui/common/ProgramResources.h"
#include "tests/ui/widgets/nodes/TransferNodeFakes.h"
#include "ui/widgets/nodes/CWaitingNode.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/nodes/vqDownloadImageNodeProvider.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class DownloadImageNodeTest : public ::testing::Test {
protected:
    DownloadImageNodeTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"btntxt_previewBtn":"Preview","btntxt_downdocBtn":"Download"}})");
        // The tables are handed over and stay set for the process until the destructor clears
        // them.
        vqSetTextTables(std::move(tables));
        app.cacheDir = harness.home().root().string() + "/cache/";
        // Writing a file makes sure that the cache folder exists before a picture is saved there.
        harness.home().writeFile("cache/.keep", "");
        scene = cocos2d::CCScene::create();
        // Nodes are only on screen as part of a running scene, and the document menu is added to
        // this one.
        harness.director().runWithScene(scene);
        harness.step();
    }
    ~DownloadImageNodeTest() override {
        // Textures and text tables are shared by the process; left behind, they would change what
        // the next test sees.
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        vqSetTextTables(nullptr);
    }

    // A picture of the size in the cache under the reference "pic:<name>".
    void CachePicture(const std::string& name, int width, int height) {
        // The cache names a file after its reference with the colon turned into an underscore:
        // "pic:a.png" is kept as "pic_a.png".
        ASSERT_TRUE(vqtest::WriteTestPicture(app.cacheDir + "pic_" + name, width, height));
    }
    // A width and height of 0 leave the picture's size open until it is decoded. The caller has to
    // add the node to a scene or retain it before stepping frames.
    CDownloadImageNode* Node(const char* reference, cocos2d::CCSize size = {100, 50}, int width = 0, int height = 0) {
        CDownloadImageNode* node = CDownloadImageNode::create();
        node->SetWaitingStyle(CTaskNode::kWaitSpinner, cocos2d::ccc3(0, 0, 0));
        // Set before the node is initialised, so that the log hears it from its first state on.
        node->SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
        EXPECT_TRUE(node->InitWithColour(size, reference, width, height, cocos2d::ccc3(1, 2, 3)));
        return node;
    }
    // The events of the nodes, in order; taps (10) are taken when asked.
    struct EventLog : cocos2d::CCObject {
        bool OnEvent(int id, void*, void*, void*) {
            ids.push_back(id);
            // The answer matters for taps only: it becomes the result of OnClicked when the node
            // has nothing to do itself.
            return consumeTaps && id == 10;
        }
        std::vector<int> ids;
        bool consumeTaps = false;
    };

    vqtest::EngineHarness harness;
    uicommontest::ProgramResources resources;
    vqtest::NodeApp app;
    vqtest::NodePlatform platform;
    vqtest::DialogsFor dialogs;
    vqtest::RecordingViewers viewers;
    cocos2d::CCScene* scene = nullptr;
    EventLog log;
    // Another name for the log's own list, so it must be declared after log.
    std::vector<int>& events = log.ids;
};

TEST_F(DownloadImageNodeTest, AnUncachedNodeStartsOnlyWithinOneWindowSizeOfTheWindow) {
    // With a window of 1080 by 1920, a node counts as near up to one more window on each side. So
    // x = 1580 and y = -1900 start, while x = 3080 and y = 3920 lie too far off. A node without a
    // parent does not start wherever it is placed.
    struct Case {
        cocos2d::CCPoint position;
        bool parented;
        bool starts;
    } cases[] = {
        {{100, 100}, true, true},
        {{1080 + 500, 100}, true, true},
        {{100, -1900}, true, true},
        {{1080 + 2000, 100}, true, false},
        {{100, 1920 + 2000}, true, false},
        {{100, 100}, false, false},
    };
    for (const Case& c : cases) {
        CDownloadImageNode* node = Node("pic:none.png");
        // The case without a parent has nothing else to hold the node while time advances.
        node->retain();
        node->setPosition(c.position);
        if (c.parented)
            scene->addChild(node);
        // True means that the request was accepted, not that the transfer runs; the node only
        // waits for its visibility check.
        ASSERT_TRUE(node->StartTask());
        EXPECT_TRUE(node->IsWaitingForVisibility());
        EXPECT_EQ(node->GetLastState(), 0) << "nothing starts at once";
        // Long enough for the visibility check to run; a node too far away goes on waiting after
        // it.
        harness.advance(0.2f);
        EXPECT_EQ(node->GetLastState() != 0, c.starts) << c.position.x << "," << c.position.y;
        EXPECT_EQ(node->IsWaitingForVisibility(), !c.starts);
        node->removeFromParent();
        node->release();
    }
}

TEST_F(DownloadImageNodeTest, ACachedPictureStartsAtOnceDecodesAsynchronouslyAndFillsItsSize) {
    ASSERT_NO_FATAL_FAILURE(CachePicture("a.png", 40, 20));
    CDownloadImageNode* node = Node("pic:a.png");
    scene->addChild(node);
    // State 2 means that the file is there. A cached node may reach it during StartTask, so that
    // counts as success whatever the call returns.
    ASSERT_TRUE(node->StartTask() || node->GetLastState() == 2);
    EXPECT_EQ(node->GetLastState(), 2) << "a cached picture does not wait for visibility";
    EXPECT_EQ(node->GetPictureSprite(), nullptr) << "a PNG is decoded off the UI thread";
    ASSERT_TRUE(harness.stepUntil([&] { return node->IsLoaded(); }));
    // 0, 1 and 2 are the transfer's states; 101 tells that the picture is shown, and 4 comes last.
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 101, 4})) << "the picture comes after the transfer's states";
    cocos2d::CCSprite* picture = node->GetPictureSprite();
    // The 40 by 20 picture is stretched to the node's 100 by 50, a scale of 2.5 both ways.
    EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScaleX(), 100);
    EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScaleY(), 50);
    std::string markup;
    ASSERT_TRUE(node->WriteMarkup(&markup));
    // The node was given a size of 0 by 0, so the 40 by 20 can only come from the decoded picture.
    EXPECT_EQ(markup, R"(<type="dlimage",width=40,height=20,name="pic:a.png">)") << "the decoded size is written";
}

TEST_F(DownloadImageNodeTest, ANodeReleasedWhileDecodingIsNotShownInto) {
    ASSERT_NO_FATAL_FAILURE(CachePicture("b.png", 40, 20));
    CDownloadImageNode* node = Node("pic:b.png");
    node->retain();
    scene->addChild(node);
    // No frame runs between the start and the release, so the decoded picture cannot have been
    // handed back yet.
    node->StartTask();
    node->removeFromParent();
    node->release();
    // The frame's pool lets go of the node too, before the decoding can have been handed back.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    // Enough frames for the decoding to finish and try to deliver its picture.
    harness.steps(30);
    EXPECT_EQ(std::count(events.begin(), events.end(), 101), 0) << "no picture was shown into a node nobody holds";
}

// The parent program has no immediate loading: a node asked for it still decodes its picture aside.
TEST_F(DownloadImageNodeTest, TheParentProgramLoadsEveryNodeAside) {
    // Each edition has a picture of its own, since a texture cached in the first round could show
    // at once in the second and hide the difference.
    const struct {
        Edition edition;
        const char* picture;
        bool loadedAtOnce;
    } cases[] = {{Edition::Student, "d1.png", true}, {Edition::Parent, "d2.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        // Holds for this round of the loop only.
        const vqEdition::ScopedForTest edition(c.edition);
        ASSERT_NO_FATAL_FAILURE(CachePicture(c.picture, 40, 20));
        CDownloadImageNode* node = CDownloadImageNode::create();
        // Asks for loading during StartTask; in the Parent edition the request has no effect.
        node->lazy = false;
        ASSERT_TRUE(node->InitWithColour(cocos2d::CCSize(100, 100), (std::string("pic:") + c.picture).c_str(),
                                         40, 20, cocos2d::ccc3(0, 0, 0)));
        scene->addChild(node);
        node->StartTask();
        EXPECT_EQ(node->IsLoaded(), c.loadedAtOnce);
        // The late case must still finish, so the edition changes when the picture shows and not
        // whether it does.
        EXPECT_TRUE(harness.stepUntil([&] { return node->IsLoaded(); }));
        node->removeFromParent();
    }
}

TEST_F(DownloadImageNodeTest, CropToFillTakesTheCentredPartAtTheNodesAspect) {
    ASSERT_NO_FATAL_FAILURE(CachePicture("c.jpg.png", 400, 100));
    CDownloadImageNode* node = CDownloadImageNode::create();
    node->lazy = false;
    // The node is square and the picture 400 by 100, so the full height is kept and a part 100
    // wide is cut from the middle: (400 - 100) / 2 = 150 from the left. At 100 by 100 the part
    // needs no scaling.
    node->cropToFill = true;
    ASSERT_TRUE(node->InitWithColour(cocos2d::CCSize(100, 100), "pic:c.jpg.png", 400, 100, cocos2d::ccc3(0, 0, 0)));
    scene->addChild(node);
    node->StartTask();
    ASSERT_TRUE(node->IsLoaded());
    cocos2d::CCSprite* picture = node->GetPictureSprite();
    const cocos2d::CCRect rect = picture->getTextureRect();
    EXPECT_FLOAT_EQ(rect.origin.x, 150);
    EXPECT_FLOAT_EQ(rect.size.width, 100);
    EXPECT_FLOAT_EQ(rect.size.height, 100);
    EXPECT_FLOAT_EQ(picture->getScale(), 1);
}

TEST_F(DownloadImageNodeTest, WritesExactTagsAndRefusesNamesThatWouldBreakThem) {
    // Without an action the title is left out of the tag, and without a key so is the key. Double
    // quotes in a title become single ones, because they would end the attribute.
    struct Case {
        int action;
        const char* key;
        const char* title;
        const char* markup;
    } cases[] = {
        {0, nullptr, "ignored", R"(<type="dlimage",width=8,height=6,name="image:5">)"},
        {1, "k9", R"(a "b")",
         R"(<type="dlimage",width=8,height=6,name="image:5",action=1,title="a 'b'",key="k9">)"},
        {2, nullptr, "doc", R"(<type="dlimage",width=8,height=6,name="image:5",action=2,title="doc">)"},
    };
    for (const Case& c : cases) {
        CDownloadImageNode* node = CDownloadImageNode::create();
        // Set before the initialisation, which checks the reference and the key and fails on a bad
        // one.
        node->SetTaskInfo(c.action, c.key, c.title, cocos2d::ccc3(0, 0, 0));
        ASSERT_TRUE(node->InitWithColour(cocos2d::CCSize(80, 60), "image:5", 8, 6, cocos2d::ccc3(0, 0, 0)));
        std::string markup;
        ASSERT_TRUE(node->WriteMarkup(&markup));
        EXPECT_EQ(markup, c.markup);
        if (c.action == 1) {
            EXPECT_EQ(node->GetTitle(), "a 'b'") << "the node keeps the changed title";
        }
    }
    CDownloadImageNode* bad = CDownloadImageNode::create();
    // The quote would close the name and let the rest be read as further attributes. A reference
    // or key cannot be altered without pointing elsewhere, so it is refused and not changed like a
    // title.
    EXPECT_FALSE(bad->InitWithColour(cocos2d::CCSize(8, 8), R"(x",action=1,key="evil)", 1, 1, cocos2d::ccc3(0, 0, 0)));
    bad->SetTaskInfo(1, "k\"", "t", cocos2d::ccc3(0, 0, 0));
    EXPECT_FALSE(bad->InitWithColour(cocos2d::CCSize(8, 8), "image:1", 1, 1, cocos2d::ccc3(0, 0, 0)));
}

TEST_F(DownloadImageNodeTest, ADocumentCardNeverDownloadsAPictureAndItsMenuPreviewsOrSaves) {
    CDownloadImageNode* node = CDownloadImageNode::create();
    // The document action turns the node into a card that shows an icon for the kind of file and
    // fetches nothing by itself.
    node->SetTaskInfo(CTaskNode::kActionDocument, nullptr, "Plan", cocos2d::ccc3(0, 0, 0));
    ASSERT_TRUE(node->InitWithColour(cocos2d::CCSize(300, 100), "doc:plan.pdf", 0, 0, cocos2d::ccc3(9, 9, 9)));
    scene->addChild(node);
    // The card counts as finished straight after its initialisation, before StartTask is called.
    EXPECT_EQ(node->GetLastState(), 2);
    EXPECT_TRUE(harness.stepUntil([&] { return node->IsLoaded(); })) << "the kind's icon shows";
    std::string shown;
    node->GetDisplayPath(&shown);
    // The icon follows from the file's extension: plan.pdf takes pdf.png.
    EXPECT_EQ(shown, "images/doc/pdf.png");
    EXPECT_TRUE(node->StartTask());
    // StartTask reports success although no transfer was made for the card.
    EXPECT_EQ(node->GetTask(), nullptr);
    EXPECT_TRUE(node->OnClicked()) << "the menu opens";
    CLabelSelect* menu = nullptr;
    cocos2d::CCArray* children = scene->getChildren();
    // The menu is not a child of the card but of the running scene, so it is looked for there by
    // type.
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* found = dynamic_cast<CLabelSelect*>(children->objectAtIndex(i)))
            menu = found;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetNodeCount(), 2);
    // Stands in for a tap on the first row. The preview receives the reference and the title.
    menu->Fire(CNodeSelect::kChosen, menu, menu->GetNode(0));
    EXPECT_EQ(viewers.previews, std::vector<std::string>{"doc:plan.pdf Plan"}) << "the first row previews";
}

TEST_F(DownloadImageNodeTest, TapsRetryAFailureOpenTheViewerOrReportTen) {
    CDownloadImageNode* failed = Node("pic:none.png");
    // Skips the wait for visibility, so the transfer is tried, and fails, within StartTask.
    failed->lazy = false;
    scene->addChild(failed);
    failed->StartTask();
    ASSERT_EQ(failed->GetLastState(), 3) << "no background thread: the transfer fails";
    // Cleared so that the list below holds the events of the retry alone.
    events.clear();
    EXPECT_TRUE(failed->OnClicked());
    EXPECT_EQ(events, (std::vector<int>{0, 1, 1, 3})) << "a tap restarts at once";

    ASSERT_NO_FATAL_FAILURE(CachePicture("d.png", 400, 200));
    // The node shows a 400 by 200 picture at 100 by 50, so a tap has a larger view to open.
    CDownloadImageNode* small = Node("pic:d.png", {100, 50}, 400, 200);
    small->lazy = false;
    scene->addChild(small);
    small->StartTask();
    ASSERT_TRUE(small->IsLoaded());
    EXPECT_TRUE(small->OnClicked());
    ASSERT_EQ(viewers.shown.size(), 1u);
    // The cast is unchecked and relies on the viewer being handed a picture node of this class.
    auto* full = static_cast<CDownloadImageNode*>(viewers.shown[0]);
    EXPECT_STREQ(full->GetInitialReference(), "pic:d.png");
    EXPECT_EQ(full->getContentSize().width, 400);
    EXPECT_EQ(full->GetPlaceholderPath(), app.cacheDir + "pic_d.png") << "the shown file stands in meanwhile";

    // Already shown at its full size, so a tap opens no viewer. It is reported as 10, and the
    // handler's answer decides whether the tap was taken.
    CDownloadImageNode* whole = Node("pic:d.png", {400, 200}, 400, 200);
    events.clear();
    EXPECT_FALSE(whole->OnClicked());
    EXPECT_EQ(events, std::vector<int>{10});
    log.consumeTaps = true;
    EXPECT_TRUE(whole->OnClicked());
}

TEST_F(DownloadImageNodeTest, ThePictureNodeOfTheWidgetsReportsArrivalOnceThePictureShows) {
    ASSERT_NO_FATAL_FAILURE(CachePicture("e.png", 30, 10));
    vqDownloadImageNodeProvider provider;
    vqDownloadImageNode* node = provider.CreateDownloadImageNode();
    ASSERT_NE(node, nullptr);
    node->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
    ASSERT_TRUE(node->InitImage(cocos2d::CCSize(60, 20), "pic:e.png", 0, 0, cocos2d::ccc3(0, 0, 0)));
    scene->addChild(node);
    node->StartTask();
    // The file is in the cache, but the picture is still being decoded.
    EXPECT_FALSE(node->HasArrived());
    ASSERT_TRUE(harness.stepUntil([&] { return node->HasArrived(); }));
    EXPECT_EQ(std::count(events.begin(), events.end(), vqDownloadImageNode::kEventArrived), 1);
    EXPECT_EQ(events.back(), vqDownloadImageNode::kEventArrived) << "arrival is the picture shown, not the transfer done";
    // The size was given as 0 by 0, so this is the decoded width.
    EXPECT_EQ(node->GetPictureSize().width, 30);
    EXPECT_EQ(node->GetLocalPath(), app.cacheDir + "pic_e.png");
}

// A picture node given another picture while its first one shows: the first goes at once, so the node
// shows nothing until the new one has come rather than the old one; while the new one is still on its way
// (decoded aside) the node takes no other, lest it land over that one's place.
TEST_F(DownloadImageNodeTest, ThePictureNodeShowsAnotherOnlyWhenItsOwnHasCome) {
    ASSERT_NO_FATAL_FAILURE(CachePicture("old.png", 30, 10));
    ASSERT_NO_FATAL_FAILURE(CachePicture("new.png", 20, 40));
    vqDownloadImageNodeProvider provider;
    vqDownloadImageNode* node = provider.CreateDownloadImageNode();
    const cocos2d::CCSize size(60, 20);
    ASSERT_TRUE(node->InitImage(size, "pic:old.png", 0, 0, cocos2d::ccc3(0, 0, 0)));
    scene->addChild(node);
    node->StartTask();
    ASSERT_TRUE(harness.stepUntil([&] { return node->HasArrived(); }));
    // The inner node is the same one for both pictures, so its sprite and its fetching state can
    // be followed through the change.
    CDownloadImageNode* inner = static_cast<vqDownloadPictureNode*>(node)->GetImageNode();
    cocos2d::CCSprite* old = inner->GetPictureSprite();
    ASSERT_NE(nullptr, old);
    // Without this hold the sprite could be freed on removal, and its parent could no longer be
    // asked for.
    old->retain();

    ASSERT_TRUE(node->ShowAnother(size, "pic:new.png", 0, 0, cocos2d::ccc3(0, 0, 0)));
    // ShowAnother only puts the new reference in place; the fetch needs its own start.
    node->StartTask();
    EXPECT_FALSE(node->HasArrived());
    EXPECT_EQ(nullptr, inner->GetPictureSprite()) << "the old picture went at once";
    EXPECT_EQ(nullptr, old->getParent());
    old->release();
    // An assertion, because the refusal checked next is meaningful only while a picture is on its
    // way.
    ASSERT_TRUE(inner->IsFetching()) << "the new one is decoded aside";
    EXPECT_FALSE(node->ShowAnother(size, "pic:old.png", 0, 0, cocos2d::ccc3(0, 0, 0)))
        << "taken while its own is on its way, that one would land on the next picture's place";

    ASSERT_TRUE(harness.stepUntil([&] { return node->HasArrived(); }));
    EXPECT_EQ(node->GetLocalPath(), app.cacheDir + "pic_new.png");
    // 20 is the new picture's width; the old one was 30 wide, so a size left over from it would
    // show.
    EXPECT_EQ(node->GetPictureSize().width, 20);
    EXPECT_FALSE(inner->IsFetching());
}

TEST_F(DownloadImageNodeTest, ThePictureNodeShowsAFileOfThisComputerOnlyForTheUsersOwnContent) {
    // A picked file named by its path, or by the reference it will be uploaded under.
    const std::string picked = harness.home().root().string() + "/picked.png";
    ASSERT_TRUE(vqtest::WriteTestPicture(picked, 30, 10));
    // The folder that an "imfile:" reference is looked up in; the file written below must exist
    // there for the own case to arrive.
    app.uploadDir = harness.home().root().string() + "/up/";
    harness.home().writeFile("up/.keep", "");
    ASSERT_TRUE(vqtest::WriteTestPicture(app.uploadDir + "pick.png", 30, 10));
    vqDownloadImageNodeProvider provider;
    for (const auto& [reference, shownFile] :
         {std::pair{picked, picked}, std::pair{std::string("imfile:pick.png"), app.uploadDir + "pick.png"}})
    for (const bool own : {true, false}) {
        SCOPED_TRACE(reference + (own ? ", own content" : ", outside content"));
        vqDownloadImageNode* node = provider.CreateDownloadImageNode();
        ASSERT_NE(node, nullptr);
        // Set before InitImage, so that the node already knows whose content it is when it is
        // given the reference.
        node->SetOwnContent(own);
        ASSERT_TRUE(node->InitImage(cocos2d::CCSize(60, 20), reference, 30, 10, cocos2d::ccc3(0, 0, 0)));
        scene->addChild(node);
        node->StartTask();
        // The same existing file is used both ways, so the refusal below comes from whose content
        // it is and not from a missing file.
        if (own) {
            ASSERT_TRUE(harness.stepUntil([&] { return node->HasArrived(); }));
            EXPECT_EQ(node->GetLocalPath(), shownFile);
        } else {
            harness.step();
            EXPECT_FALSE(node->HasArrived());
            // The node also must not give away the file's path when it refuses to show it.
            EXPECT_NE(node->GetLocalPath(), shownFile);
        }
    }
}

// Downloads go through the background thread to a server that holds the picture until the test lets it go.
class HeldDownloadTest : public DownloadImageNodeTest {
protected:
    HeldDownloadTest() {
        app.baseUrl = server.baseUrl();
        app.tmpDir = harness.home().root().string() + "/tmp/";
        harness.home().writeFile("tmp/cachefile/.keep", "");
        // Saved under a name that does not match "pic:held.png", so it only supplies the bytes of
        // the reply and the node still has to download.
        EXPECT_TRUE(vqtest::WriteTestPicture(app.cacheDir + "source.png", 40, 20));
        std::ifstream file(app.cacheDir + "source.png", std::ios::binary);
        vqtest::CannedReply held;
        held.contentType = "image/png";
        held.body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // The reply is kept back until release is called, which leaves the transfer open for as
        // long as a test needs.
        held.holdUntilReleased = true;
        server.on("GET", "/pic_held.png", held);
        // From here on uncached references go to the server instead of failing as in the base
        // fixture.
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
    }
    ~HeldDownloadTest() override {
        // The held reply is let go before the thread is destroyed; otherwise a transfer could
        // still be waiting for it.
        server.release();
        harness.step();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // A node that tells when it is freed.
    struct Watched : CDownloadImageNode {
        // The flag is written without a null check, so a node of this type needs its pointer set
        // before it can be freed.
        ~Watched() override { *freed = true; }
        bool* freed = nullptr;
    };
    Watched* WatchedNode(bool* freed) {
        auto* node = new Watched();
        node->init();
        // The pool's reference lasts until the pool is emptied, so the node is not freed before
        // that even when nothing else holds it.
        node->autorelease();
        node->freed = freed;
        node->lazy = false;
        node->SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
        EXPECT_TRUE(node->InitWithColour({100, 50}, "pic:held.png", 0, 0, cocos2d::ccc3(1, 2, 3)));
        return node;
    }

    vqtest::FakeHttpServer server;
};

// The user leaves the screen while its picture is still on its way: the node goes with the screen, and the
// picture that comes later reaches nobody.
TEST_F(HeldDownloadTest, ANodeWhoseScreenClosesBeforeItsPictureComesIsFreed) {
    bool freed = false;
    auto* screen = cocos2d::CCScene::create();
    screen->addChild(WatchedNode(&freed));
    harness.director().pushScene(screen);
    // The pushed scene has to be running before the node starts.
    harness.step();
    auto* node = static_cast<CDownloadImageNode*>(screen->getChildren()->objectAtIndex(0));
    ASSERT_TRUE(node->StartTask());
    ASSERT_TRUE(server.waitForRequests(2)) << "the HEAD, then the held GET";
    // The transfer must be open when the screen closes, or the test would prove nothing about a
    // held download.
    ASSERT_NE(node->GetTask(), nullptr);

    harness.director().popScene();
    // Frames in which the director can finish the change and let go of the closed scene.
    harness.steps(2);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(freed) << "the held download kept the node of a closed screen";
    // The node is gone by now, so anything logged after this can only come from the late picture.
    events.clear();
    server.release();
    harness.steps(20);
    EXPECT_TRUE(events.empty()) << "the late picture reached the freed node";
}

// A node taken off and put back (a row moved) fetches its picture again.
TEST_F(HeldDownloadTest, ANodePutBackFetchesItsPictureAgain) {
    bool freed = false;
    Watched* node = WatchedNode(&freed);
    // Keeps the node alive between its removal and its return to the scene.
    node->retain();
    scene->addChild(node);
    ASSERT_TRUE(node->StartTask());
    ASSERT_TRUE(server.waitForRequests(2)) << "the HEAD, then the held GET";
    node->removeFromParent();
    EXPECT_EQ(node->GetTask(), nullptr) << "a node taken off lets its download go";
    // Putting the node back is enough to begin a new task; StartTask is not called again.
    scene->addChild(node);
    ASSERT_NE(node->GetTask(), nullptr);
    // The reply can go out now, so the new task is able to finish.
    server.release();
    EXPECT_TRUE(harness.stepUntil([&] { return node->IsLoaded(); }))
        << node->GetLastState();
    node->removeFromParent();
    node->release();
    // With the scene's and the test's holds gone, the node must be freed at once: neither the
    // dropped download nor the finished one may still hold it.
    EXPECT_TRUE(freed);
}

}  // namespace
