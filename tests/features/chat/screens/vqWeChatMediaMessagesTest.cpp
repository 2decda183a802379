#include "app/public/vqAppFolders.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCImage.h"
#include "engine/core/CCLabelTTF.h"
#include "features/chat/screens/CUploadVideoNode.h"
#include "features/chat/screens/vqChatFileRefs.h"
#include "features/chat/screens/vqWeChatDetailScene.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/screens/vqWeChatMessageOpener.h"
#include "features/chat/screens/vqWeChatDownloadImageNode.h"
#include "features/chat/screens/vqShareTaskNode.h"
#include "features/chat/screens/vqWeChatVideoLayer.h"
#include "features/chat/screens/CDownloadVideoNode.h"
#include "features/chat/screens/vqWeChatVoiceNode.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"
#include "testing/FakeResourcePlaces.h"
#include "testing/RecordingAppDispatch.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScriptedVideoPlayers.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/nodes/CUpDownVoiceNode.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using chattest::ChatScreenFixture;
constexpr int kTeacher = 7;
constexpr const char* kPair = "3-7";

// The viewer as a recording: what it was asked to open.
struct RecordingViewer : vqImageViewerServices {
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        std::vector<std::string> paths;
        for (CImageCellInfo* cell : request.cells)
            paths.push_back(cell->path);
        opened.push_back(paths);
        starts.push_back(request.start);
        return nullptr;
    }
    std::vector<std::vector<std::string>> opened;
    std::vector<size_t> starts;
};

int64_t g_nowMs = 1'000'000;
int64_t manualNow() {
    return g_nowMs;
}

// Files come from nowhere (a download fails at once) and are kept in a cache folder of the test.
class MediaFixture : public ChatScreenFixture {
protected:
    MediaFixture() { places.cacheDir = (harness.home().root() / "cache").string(); }
    // Copies in the cache, so that the bubbles' transfers end at once.
    void cache(const std::vector<std::string>& names) {
        std::filesystem::create_directories(places.cacheDir);
        // Pictures larger than their bubble are fetched at a reduced size ("name_1.png" and so on).
        for (const std::string& name : names) {
            const size_t dot = std::min(name.rfind('.'), name.size());
            for (const char* level : {"", "_1", "_2", "_3"})
                std::ofstream(places.cacheDir + "/" + name.substr(0, dot) + level + name.substr(dot))
                    << "not a picture";
        }
    }
    vqtest::FakeResourcePlaces places;
};

class MediaMessages : public MediaFixture {
protected:
    void TearDown() override {
        SetUiSteadyMsSource(nullptr);
        ChatScreenFixture::TearDown();
    }
    vqWeChatDetailScene* openWith(const std::vector<std::string>& bodies) {
        server.withHistory([&](vqtest::FakeChatHistory& history) {
            for (const std::string& body : bodies)
                history.add(kPair, kTeacher, body, kMe);
        });
        EXPECT_TRUE(synced(kPair, bodies.size()));
        EXPECT_TRUE(vqChatEntry::OpenChatWithUser(kTeacher));
        harness.step();
        return runningScreen<vqWeChatDetailScene>();
    }
    // A single tap on the cell holding the node, as the list reports it.
    void tapCellOf(vqWeChatDetailScene* screen, cocos2d::CCNode* node) {
        g_nowMs += 10'000;
        screen->messageList()->event.Fire(CListView::kOwnerTap, node->getParent(), nullptr);
        harness.step();
    }
    float listWidth(vqWeChatDetailScene* screen) {
        return screen->messageList()->listView->getViewSize().width;
    }
};

// Photos fit a square of 0.275 of the width, scaled down only; sides beyond 16,384 count as 16,384; a
// photo without a size, a video without its file get no cell.
TEST_F(MediaMessages, PhotosAndVideosTakeTheirFittedSize) {
    cache({"big.png", "small.png", "wide.png", "c.png"});
    vqWeChatDetailScene* screen = openWith({
        R"({"Type":"image","Name":"big.png","Width":1000,"Height":500})",
        R"({"Type":"image","Name":"small.png","Width":100,"Height":50})",
        R"({"Type":"image","Name":"wide.png","Width":100000,"Height":8192})",
        R"({"Type":"image","Name":"nosize.png"})",
        R"({"Type":"text","Text":"v","ext":{"type":2,"preview":"c.png","video":"v.mp4","width":64,"height":48,"duration":65.5}})",
        R"({"Type":"text","Text":"v","ext":{"type":2,"preview":"c.png","width":64,"height":48}})",
    });
    ASSERT_NE(screen, nullptr);
    const float side = static_cast<float>(static_cast<int>(listWidth(screen) * 0.275f));
    std::vector<vqWeChatDownloadImageNode*> photos = bubbles<vqWeChatDownloadImageNode>(screen);
    ASSERT_EQ(photos.size(), 3u);
    struct Case {
        float width;
        float height;
    } cases[] = {{side, side / 2}, {100, 50}, {side, side / 2}};
    for (size_t i = 0; i < photos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(photos[i]->getContentSize().width, cases[i].width);
        EXPECT_FLOAT_EQ(photos[i]->getContentSize().height, cases[i].height);
        EXPECT_TRUE(photos[i]->isPhoto());
    }
    std::vector<CDownloadVideoNode*> videos = bubbles<CDownloadVideoNode>(screen);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_FLOAT_EQ(videos[0]->getContentSize().width, 64);
    EXPECT_STREQ(videos[0]->lengthLabel()->getString(), "1:05");
    EXPECT_EQ(videos[0]->coverNode()->GetInitialReference(), std::string("c.png"));
}

// A share shows its title and description on the card; a file card is a card of its title.
TEST_F(MediaMessages, SharesAndFileCardsShowTheirTexts) {
    cache({"list.txt"});
    vqWeChatDetailScene* screen = openWith({
        R"({"Type":"text","Text":"old client","ext":{"type":1,"title":"Sports\nday","cont":"Results","url":"https://x.example/a"}})",
        R"({"Type":"image","Name":"list.txt","action":2,"title":"Reading list.txt"})",
    });
    ASSERT_NE(screen, nullptr);
    std::vector<vqShareTaskNode*> shares = bubbles<vqShareTaskNode>(screen);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]->titleLabel()->text, "Sports day") << "a title is one line";
    EXPECT_EQ(shares[0]->descriptionLabel()->text, "Results");
    std::vector<vqWeChatDownloadImageNode*> cards = bubbles<vqWeChatDownloadImageNode>(screen);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_FALSE(cards[0]->isPhoto());
    EXPECT_FLOAT_EQ(cards[0]->getContentSize().width, listWidth(screen) * 0.6f);
    EXPECT_EQ(cards[0]->imageNode()->GetAction(), CTaskNode::kActionDocument);
    EXPECT_EQ(cards[0]->imageNode()->GetTitle(), "Reading list.txt");
}

// A share flagged wide ("sub_type" 1) is laid out across seven tenths of the list, with its picture
// below the texts; any other share is the template's card.
TEST_F(MediaMessages, ASharesWideFlagWidensItsCard) {
    vqWeChatDetailScene* screen = openWith({
        R"({"Type":"text","Text":"t","ext":{"type":1,"title":"Trip","url":"https://x.example/a","image":"p.png","width":40,"height":20}})",
        R"({"Type":"text","Text":"t","ext":{"type":1,"title":"Trip","url":"https://x.example/a","image":"p.png","width":40,"height":20,"sub_type":1}})",
    });
    ASSERT_NE(screen, nullptr);
    std::vector<vqShareTaskNode*> shares = bubbles<vqShareTaskNode>(screen);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0]->widePicture(), nullptr);
    EXPECT_TRUE(shares[0]->picture()->isVisible());
    EXPECT_NE(shares[1]->widePicture(), nullptr);
    EXPECT_FLOAT_EQ(shares[1]->getContentSize().width, listWidth(screen) * 0.7f);
}

// A wide card's texts run across it and its picture stands below them at its own size, scaled down only
// to the card's room, instead of in "Image_46" (a picture far taller than wide is kept within twice the
// room); the card takes the height that holds every part.
TEST_F(MediaMessages, AWideCardHoldsItsPictureBelowTheTexts) {
    CEasyScene* layout = CEasyScene::create();
    ASSERT_TRUE(layout->LoadLayoutAsControls("ui/WeChat/chat_particulars.json"));
    auto* card = dynamic_cast<CLCBase*>(layout->FindControl("Panel_40"));
    ASSERT_NE(card, nullptr);
    constexpr float kWide = 700;
    struct Case {
        const char* picture;
        int width;
        int height;
        // The picture shown: its size, or shares of the room when it is scaled down; 0: no picture below.
        float shownWidth;
        float shownHeight;
        bool ofRoom;
    } cases[] = {
        {"p.png", 400, 200, 400, 200, false},  {"p.png", 2000, 1000, 1, 0.5f, true},
        {"p.png", 10, 10000, 0.002f, 2, true}, {"", 400, 200, 0, 0, false},
        {"p.png", 0, 200, 0, 0, false},        {"/home/someone/p.png", 400, 200, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        vqShareTaskNode::Input input;
        input.title = "Trip";
        input.description = "Photos of the class trip to the river, with the lunch by the old mill";
        input.picture = c.picture;
        input.wideWidth = kWide;
        input.pictureWidth = c.width;
        input.pictureHeight = c.height;
        vqShareTaskNode* share = vqShareTaskNode::create(card, input);
        ASSERT_NE(share, nullptr);
        const float margin = share->titleLabel()->getPositionX();
        const float room = kWide - 2 * margin;
        EXPECT_FLOAT_EQ(share->getContentSize().width, kWide);
        EXPECT_FALSE(share->picture()->isVisible());
        EXPECT_FLOAT_EQ(share->descriptionLabel()->getContentSize().width, room);
        CLCText* description = share->descriptionLabel();
        const float descriptionFoot = description->getPositionY() - description->getContentSize().height;
        EXPECT_LE(share->titleLabel()->getPositionY(), share->getContentSize().height);
        CLCBase* picture = share->widePicture();
        ASSERT_EQ(picture != nullptr, c.shownWidth > 0);
        if (picture == nullptr) {
            EXPECT_FLOAT_EQ(descriptionFoot, margin) << "the card ends below its texts";
            continue;
        }
        const float unit = c.ofRoom ? room : 1;
        EXPECT_NEAR(picture->getContentSize().width, c.shownWidth * unit, 0.01f);
        EXPECT_NEAR(picture->getContentSize().height, c.shownHeight * unit, 0.01f);
        EXPECT_LT(picture->getPositionY() + picture->getContentSize().height, descriptionFoot);
        EXPECT_FLOAT_EQ(picture->getPositionY(), margin) << "the card ends below its picture";
    }
}

// A received message naming a file of this computer never shows it, even inside the download folder;
// only the user's own records composed here (status 0 or 1) may, and only inside that folder.
TEST_F(MediaMessages, OnlyOwnUnsentRecordsMayNameLocalFiles) {
    const std::filesystem::path downloads = harness.home().root() / "downloads";
    std::filesystem::create_directories(downloads);
    const std::string inside = (downloads / "photo.png").string();
    std::ofstream(inside) << "png";
    const std::string outside = (harness.home().root() / "secret.png").string();
    std::ofstream(outside) << "png";
    cache({"photo.png"});
    struct Case {
        bool mine;
        int status;
        std::string path;
        bool allowed;
    } cases[] = {
        {true, vqIMRecordItemInfo::kComposed, inside, true},
        {true, vqIMRecordItemInfo::kFailed, inside, true},
        {true, vqIMRecordItemInfo::kDelivered, inside, false},
        {false, vqIMRecordItemInfo::kComposed, inside, false},
        {true, vqIMRecordItemInfo::kComposed, outside, false},
        {true, vqIMRecordItemInfo::kComposed, (downloads / ".." / "secret.png").string(), false},
        {true, vqIMRecordItemInfo::kComposed, "photo.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.status) + (c.mine ? " mine" : " other's"));
        vqIMRecordItemInfo record(nullptr);
        record.m_nStatus = c.status;
        EXPECT_EQ(vqChatFileRefs::MayUseLocalFile(record, c.mine, c.path, downloads.string()), c.allowed);
    }

    vqWeChatDetailScene* screen =
        openWith({R"({"Type":"image","Name":")" + inside + R"(","Width":10,"Height":10})"});
    ASSERT_NE(screen, nullptr);
    std::vector<vqWeChatDownloadImageNode*> photos = bubbles<vqWeChatDownloadImageNode>(screen);
    ASSERT_EQ(photos.size(), 1u);
    harness.steps(5);
    EXPECT_EQ(photos[0]->imageNode()->GetPictureSprite(), nullptr) << "another user's path is no picture";
    EXPECT_FALSE(photos[0]->imageNode()->IsLoaded());
}

// A tap on a photo opens the viewer on every photo of the conversation, at the tapped one; a tap
// within a second of the last opening opens nothing; cards and received local paths are no photos.
TEST_F(MediaMessages, APhotoTapOpensTheViewerOnEveryPhoto) {
    RecordingViewer viewer;
    vqtest::ScopedService<vqImageViewerServices> viewerRegistered{viewer};
    SetUiSteadyMsSource(manualNow);
    cache({"one.png", "card.png", "passwd", "two.png"});
    vqWeChatDetailScene* screen = openWith({
        R"({"Type":"image","Name":"one.png","Width":10,"Height":10})",
        R"({"Type":"image","Name":"card.png","Width":10,"Height":10,"action":2,"title":"t"})",
        R"({"Type":"image","Name":"/etc/passwd","Width":10,"Height":10})",
        R"({"Type":"image","Name":"two.png","Width":10,"Height":10})",
    });
    ASSERT_NE(screen, nullptr);
    std::vector<vqWeChatDownloadImageNode*> pictures = bubbles<vqWeChatDownloadImageNode>(screen);
    ASSERT_EQ(pictures.size(), 4u);
    tapCellOf(screen, pictures[0]);
    ASSERT_EQ(viewer.opened.size(), 1u);
    // The conversation's order: newest first.
    EXPECT_EQ(viewer.opened[0], (std::vector<std::string>{"two.png", "one.png"}));
    EXPECT_EQ(viewer.starts[0], 1u);

    screen->messageList()->event.Fire(CListView::kOwnerTap, pictures[3]->getParent(), nullptr);
    g_nowMs += 999;
    screen->messageList()->event.Fire(CListView::kOwnerTap, pictures[3]->getParent(), nullptr);
    EXPECT_EQ(viewer.opened.size(), 1u) << "the viewer opened a moment ago";
    g_nowMs += 1'000;
    screen->messageList()->event.Fire(CListView::kOwnerTap, pictures[3]->getParent(), nullptr);
    ASSERT_EQ(viewer.opened.size(), 2u);
    EXPECT_EQ(viewer.starts[1], 0u);

    tapCellOf(screen, pictures[2]);
    EXPECT_EQ(viewer.opened.size(), 2u) << "a received local path opens nothing";
}

// A voice that ends plays the next voice below it that another user sent and nobody played, and only that
// one; the first play of a voice marks its record heard.
TEST_F(MediaMessages, AFinishedVoicePlaysTheNextUnplayedVoiceOfAnotherSender) {
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    SetUiSteadyMsSource(manualNow);
    cache({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    auto voice = [](const char* name) {
        return std::string(R"({"Type":"voice","Name":")") + name + R"(","Duration":1000})";
    };
    server.withHistory([&](vqtest::FakeChatHistory& history) {
        history.add(kPair, kTeacher, voice("a.mp3"), kMe);
        history.add(kPair, kMe, voice("b.mp3"), kTeacher);
        history.add(kPair, kTeacher, voice("c.mp3"), kMe);
        history.add(kPair, kTeacher, voice("d.mp3"), kMe);
    });
    ASSERT_TRUE(synced(kPair, 4));
    ASSERT_TRUE(vqChatEntry::OpenChatWithUser(kTeacher));
    harness.step();
    vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(screen, nullptr);
    std::vector<vqWeChatVoiceNode*> voices = bubbles<vqWeChatVoiceNode>(screen);
    ASSERT_EQ(voices.size(), 4u);
    ASSERT_TRUE(pump([&] {
        return std::all_of(voices.begin(), voices.end(),
                           [](vqWeChatVoiceNode* v) { return v->clip()->IsReady(); });
    }));
    auto fileName = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };

    tapCellOf(screen, voices[2]);
    tapCellOf(screen, voices[2]);
    EXPECT_TRUE(voices[2]->isPlayed());
    EXPECT_FALSE(voices[2]->clip()->IsPlaying()) << "a second tap stops it";

    // A finger on the oldest bubble, at the top of the list, where the hidden pinned panel lies.
    g_nowMs += 10'000;
    const cocos2d::CCSize size = voices[0]->getContentSize();
    harness.tap(voices[0]->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    ASSERT_TRUE(pump([&] { return voices[0]->clip()->IsPlaying(); }));
    harness.advance(1.1f);
    ASSERT_EQ(platform.played.size(), 3u);
    EXPECT_EQ(fileName(platform.played[2]), "d.mp3") << "the own voice and the played one are passed over";
    EXPECT_FALSE(voices[1]->clip()->IsPlaying());
    harness.advance(1.1f);
    EXPECT_EQ(platform.played.size(), 3u) << "the last voice ends the run";

    vqIMRecordList* records = service()->sessionList()->getOrCreate(kPair)->getRecordList();
    std::vector<int> heard;
    for (vqIMRecordItemInfo* record : records->records())
        heard.push_back(record->m_nReadFlag);
    EXPECT_EQ(heard, (std::vector<int>{1, 0, 1, 1}));
}

// The user's own video composed here is uploaded by its bubble, cover first; until both files are stored
// the record is not sent, a failed upload shows the failure mark, and a tap uploads the cover again.
TEST_F(MediaMessages, AnOwnVideoIsSentOnlyOnceItsFilesAreStored) {
    ASSERT_TRUE(vqChatEntry::OpenChatWithUser(kTeacher));
    harness.step();
    vqWeChatDetailScene* screen = runningScreen<vqWeChatDetailScene>();
    ASSERT_NE(screen, nullptr);
    const std::string downloads = vqApp::GetDownloadDir();
    ASSERT_FALSE(downloads.empty());
    // Empty files: an upload refuses them at once.
    std::filesystem::create_directories(downloads);
    std::ofstream(downloads + "/empty.png").flush();
    std::ofstream(downloads + "/empty.mp4").flush();
    vqJson body;
    const std::string text = R"({"Type":"text","Text":"v","ext":{"type":2,"preview":")" + downloads +
                             R"(/empty.png","video":")" + downloads +
                             R"(/empty.mp4","width":64,"height":48,"duration":5}})";
    ASSERT_TRUE(body.parse(text.c_str()));
    vqIMRecordList* records = service()->sessionList()->getOrCreate(kPair)->getRecordList();
    ASSERT_NE(records->compose(0, kMe, kTeacher, &body, false), nullptr);
    ASSERT_TRUE(pump([&] { return bubbles<CDownloadVideoNode>(screen).size() == 1; }));
    CDownloadVideoNode* video = bubbles<CDownloadVideoNode>(screen)[0];
    ASSERT_NE(video->uploadNode(), nullptr);
    EXPECT_EQ(video->coverNode(), nullptr) << "nothing is fetched for a video of this computer";
    EXPECT_EQ(video->resourceState(), IWeChatContent::kFailed) << "its files are empty";
    EXPECT_EQ(video->uploadNode()->GetPhase(), CUploadVideoNode::kCover);

    tapCellOf(screen, video);
    EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), screen)
        << "the tap uploads again instead of opening the video";
    EXPECT_EQ(video->uploadNode()->GetPhase(), CUploadVideoNode::kCover);
    EXPECT_FALSE(pump([&] { return !server.framesNamed("Chat.Speak").empty(); }, 20));
}

// The user's own photo on its way out (composed here, not sent yet) shows the store's copy kept for
// sending; the same name in another user's message is never taken from there (it has nowhere to come from).
TEST_F(MediaMessages, TheUsersOwnPhotoOnItsWayShowsTheCopyKeptForSending) {
    const std::filesystem::path upload = harness.home().root() / "upload";
    std::filesystem::create_directories(upload);
    std::vector<unsigned char> rgba(8 * 6 * 4, 120);
    cocos2d::CCImage picture;
    ASSERT_TRUE(picture.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                          cocos2d::CCImage::kFmtRawData, 8, 6, 8));
    ASSERT_TRUE(picture.saveToFile((upload / "mine.png").c_str(), false));
    places.uploadDir = upload.string();
    const char* photo = R"({"Type":"image","Name":"mine.png","Width":8,"Height":6})";
    vqWeChatDetailScene* screen = openWith({photo});
    ASSERT_NE(screen, nullptr);
    vqJson body;
    ASSERT_TRUE(body.parse(photo));
    ASSERT_NE(screen->session()->getRecordList()->compose(0, kMe, kTeacher, &body, false), nullptr);
    std::vector<vqWeChatDownloadImageNode*> photos;
    ASSERT_TRUE(pump([&] {
        photos = bubbles<vqWeChatDownloadImageNode>(screen);
        return photos.size() == 2 && photos[1]->imageNode()->IsLoaded() &&
               photos[0]->imageNode()->GetLastState() >= 2;
    }));
    EXPECT_FALSE(photos[0]->imageNode()->IsLoaded()) << "another user's photo is not the user's copy";
}

// A share's link goes to the URI runner as a message's link; a video opens its full-screen layer.
TEST_F(MediaMessages, ASharesLinkRunsAsAMessageLinkAndAVideoOpensItsLayer) {
    vqtest::RecordingAppDispatch dispatch;
    vqtest::ScriptedVideoPlayers players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
    SetUiSteadyMsSource(manualNow);
    cache({"c.png"});
    vqWeChatDetailScene* screen = openWith({
        R"({"Type":"text","Text":"t","ext":{"type":1,"title":"News","url":"https://x.example/a"}})",
        R"({"Type":"text","Text":"v","ext":{"type":2,"preview":"c.png","video":"v.mp4","width":64,"height":48,"duration":3}})",
    });
    ASSERT_NE(screen, nullptr);
    std::vector<vqShareTaskNode*> shares = bubbles<vqShareTaskNode>(screen);
    ASSERT_EQ(shares.size(), 1u);
    tapCellOf(screen, shares[0]);
    EXPECT_EQ(dispatch.messageUris, (std::vector<std::string>{"https://x.example/a"}));

    std::vector<CDownloadVideoNode*> videos = bubbles<CDownloadVideoNode>(screen);
    ASSERT_EQ(videos.size(), 1u);
    tapCellOf(screen, videos[0]);
    vqWeChatVideoLayer* layer = runningScreen<vqWeChatVideoLayer>();
    ASSERT_NE(layer, nullptr);
    layer->keyBackClicked();
    harness.step();
    EXPECT_EQ(runningScreen<vqWeChatDetailScene>(), screen);
}

class VideoLayer : public MediaFixture {
protected:
    vqWeChatVideoLayer* push(const std::string& video) {
        cache({"cover.png"});
        vqWeChatVideoLayer::Input input;
        input.video = video;
        input.preview = "cover.png";
        input.durationSeconds = 2;
        input.width = 64;
        input.height = 48;
        cocos2d::CCScene* scene = vqWeChatVideoLayer::scene(input);
        if (scene == nullptr)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return runningScreen<vqWeChatVideoLayer>();
    }
    vqtest::ScriptedVideoPlayers players;
    vqtest::ScopedService<vqVideoPlayerServices> playersRegistered{players};
};

// A cached video plays at once, without the wait sign; a tap shows the bar and the close button
// together, a second hides both; the first frame takes the cover away.
TEST_F(VideoLayer, ACachedVideoPlaysWithoutTheWaitSign) {
    const std::string cached = CTaskNode::LocalFileOf("cached.mp4", false);
    ASSERT_EQ(cached, places.cacheDir + "/cached.mp4");
    std::filesystem::create_directories(places.cacheDir);
    std::ofstream(cached) << "mp4";
    runScene();
    vqWeChatVideoLayer* layer = push("cached.mp4");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->waitSign(), nullptr);
    EXPECT_EQ(layer->downloadTask(), nullptr);
    EXPECT_TRUE(players.Called("open " + cached));
    EXPECT_FALSE(layer->closeButton()->isVisible());
    layer->toggleBars();
    EXPECT_TRUE(layer->closeButton()->isVisible());
    EXPECT_TRUE(layer->barsShown());
    layer->toggleBars();
    EXPECT_FALSE(layer->closeButton()->isVisible());
    ASSERT_NE(layer->cover(), nullptr);
    layer->video()->event.Fire(CLCVideo::kEventFirstFrame, nullptr, nullptr);
    EXPECT_EQ(layer->cover(), nullptr);
    // The player goes with the layer, before the scripted players do.
    layer->keyBackClicked();
    harness.step();
}

// A video that is not cached downloads under a turning wait sign; the back key closes the layer and
// lets the download go.
TEST_F(VideoLayer, BackWhileDownloadingClosesAndReleasesTheTask) {
    cocos2d::CCScene* below = runScene();
    vqWeChatVideoLayer* layer = push("not-cached.mp4");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->waitSign(), nullptr);
    EXPECT_GT(layer->waitSign()->numberOfRunningActions(), 0u);
    ASSERT_NE(layer->downloadTask(), nullptr);
    layer->retain();
    layer->keyBackClicked();
    harness.step();
    EXPECT_EQ(running(), below);
    EXPECT_EQ(layer->downloadTask(), nullptr);
    layer->release();
}

// A failed download tells the user once, however many end reports come, and its box's button closes the
// layer.
TEST_F(VideoLayer, AFailedDownloadSaysSoAndItsButtonCloses) {
    cocos2d::CCScene* below = runScene();
    vqWeChatVideoLayer* layer = push("missing.mp4");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->downloadTask(), nullptr);
    layer->downloadTask()->SetState(CBackgroundTask::kFailed);
    layer->downloadTask()->Fire(CBackgroundTask::kFailed, nullptr, layer->downloadTask());
    harness.step();
    ASSERT_EQ(dialogs.boxTexts().size(), 1u);
    EXPECT_EQ(dialogs.boxTexts()[0], GetMsgString("@rsc_download_failed", ""));
    EXPECT_EQ(layer->waitSign(), nullptr);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(running(), below);
}

}  // namespace
