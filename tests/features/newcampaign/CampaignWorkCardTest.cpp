#include "features/newcampaign/works/vqCLCWork.h"

#include "features/newcampaign/works/vqCLCWorkComment.h"
#include "features/newcampaign/works/vqMiniImageListView.h"
#include "testing/FakeDownloadImageNodes.h"
#include "tests/features/newcampaign/CampaignWorksFixture.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Picture = vqMiniImageListView::Picture;

class RecordingViewer : public vqImageViewerServices {
public:
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        starts.push_back(request.start);
        counts.push_back(request.cells.size());
        return nullptr;
    }
    std::vector<size_t> starts;
    std::vector<size_t> counts;
};

// Reports the card's actions as the list would get them.
class RecordingDelegate : public vqWorkDelegate {
public:
    CLCBase* createCommentView(vqWorkData*) override { return nullptr; }
    void onCommentResized(vqWorkData*, cocos2d::CCNode*) override {}
    void scrollListBy(vqWorkData*, cocos2d::CCNode*, float dy) override { scrolls.push_back(dy); }
    int onWorkAction(vqWorkData*, cocos2d::CCNode*, int action, int value) override {
        actions.push_back({action, value});
        return 1;
    }
    std::vector<std::pair<int, int>> actions;
    std::vector<float> scrolls;
};

class CampaignWorkCard : public vqtest::CampaignWorksFixture {
protected:
    vqCLCWork* card(const std::string& content, int rights = 0, int flowers = 0, int award = 0,
                    bool pinned = false) {
        vqWorkData* work = Work(31, content, rights);
        work->awardFlower = flowers;
        work->awardLevel = award;
        work->isRecommend = pinned;
        vqCampWorksMgr::getInstance()->retainTemplates();
        vqCLCWork* made = vqCLCWork::create(cocos2d::CCSize(500, 1680), &delegate, work);
        vqCampWorksMgr::getInstance()->releaseTemplates();
        return made;
    }
    vqMiniImageListView* gallery(const std::vector<Picture>& pictures) {
        vqMiniImageListView* view = vqMiniImageListView::create(cocos2d::CCSize(320, 1000));
        view->lrBorderGap = view->tbBorderGap = 10;
        view->gap = 4;
        view->setPictures(pictures);
        return view;
    }
    RecordingDelegate delegate;
    vqtest::FakeDownloadImageNodes nodes;
    RecordingViewer viewer;
    vqtest::ScopedService<vqImageViewerServices> viewerRegistered{viewer};
};

TEST_F(CampaignWorkCard, SectionsStackFromTheNameRowDownAsTheWorkHasThem) {
    const std::string pictures =
        R"("main": {"type": 21, "imagelist": [{"rsc": "a.png", "w": 400, "h": 200}]})";
    const struct {
        std::string content;
        int rights;
        int flowers;
        std::vector<std::string> sections;
    } cases[] = {
        {R"({"name": "Plain", "main": {"type": 10, "text": "Hello"}})", 0, 0, {"name", "main", "author"}},
        {R"({"name": "Full", "note": "A note", "kp": {"course": 1},)" + pictures +
             R"(, "attachment": {"type": 52, "doclist": [{"rsc": "d.pdf", "docname": "d.pdf"}]}})",
         vqWorkData::WorkRightFlower,
         0,
         {"name", "flower", "main", "note", "kp", "attachment", "author"}},
        {"{" + pictures + "}", vqWorkData::WorkRightFlower, 1, {"name", "main", "author"}},
        {"not json", vqWorkData::WorkRightFlower, 0, {"name", "flower", "author"}},
        {R"({"main": {"type": 9999}})", 0, 0, {"name", "author"}},
    };
    for (const auto& c : cases) {
        vqCLCWork* made = card(c.content, c.rights, c.flowers);
        ASSERT_NE(made, nullptr) << c.content;
        EXPECT_EQ(made->sections(), c.sections) << c.content;
    }
}

TEST_F(CampaignWorkCard, TheNameRowShowsTheBadgeTheFlowerMarkAndThePinLabel) {
    const struct {
        int award;
        int flowers;
        int rights;
        bool pinned;
        const char* badge;
        bool flowerShown;
        const char* pinLabel;  // null: no pin button
        int pinAction;
    } cases[] = {
        {256, 0, vqWorkData::WorkRightRecommend, false, "ui/NewCampaign/class.png", false, "Pin on top", 4},
        {16384, 2, vqWorkData::WorkRightRecommend, true, "ui/NewCampaign/mainschool.png", true, "Unpin", 5},
        {0, 1, 0, true, nullptr, true, nullptr, 0},
        {-5, 0, 0, false, nullptr, false, nullptr, 0},
    };
    for (const auto& c : cases) {
        delegate.actions.clear();
        vqCLCWork* made = card(R"({"name": "Work"})", c.rights, c.flowers, c.award, c.pinned);
        ASSERT_NE(made, nullptr);
        CLCBase* badge = made->nameRow()->FindByName("badge");
        EXPECT_EQ(badge != nullptr, c.badge != nullptr) << c.award;
        if (c.badge) {
            EXPECT_STREQ(vqCLCWork::BadgeOf(c.award), c.badge);
        }
        EXPECT_EQ(made->flowerIcon()->isVisible(), c.flowerShown) << c.award;
        EXPECT_EQ(made->nameRow()->FindByName("Button_111"), nullptr);
        if (!c.pinLabel) {
            EXPECT_EQ(made->pinButton(), nullptr);
            continue;
        }
        ASSERT_NE(made->pinButton(), nullptr);
        EXPECT_EQ(FindChildAs<CLCText>(made->pinButton(), "Label_off")->text, c.pinLabel);
        made->onPinClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
        EXPECT_EQ(delegate.actions, (std::vector<std::pair<int, int>>{{c.pinAction, 0}}));
    }
}

TEST_F(CampaignWorkCard, AFlowerGivenTakesThePanelAwayAndTheAuthorRowReportsItsNames) {
    vqCLCWork* made = card(R"({"name": "Work"})", vqWorkData::WorkRightFlower);
    ASSERT_NE(made->flowerPanel(), nullptr);
    made->onFlowerPanelClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    const float before = made->getContentSize().height;
    const float panel = made->flowerPanel()->getContentSize().height;
    made->onFlowerGiven();
    EXPECT_EQ(made->flowerPanel(), nullptr);
    EXPECT_TRUE(made->flowerIcon()->isVisible());
    EXPECT_FLOAT_EQ(made->getContentSize().height, before - panel);
    for (int event : {3000, 3001, 3002, 3003, 42})
        made->onUserInfoEvent(event, nullptr, nullptr, nullptr);
    EXPECT_EQ(delegate.actions, (std::vector<std::pair<int, int>>{{3, 0}, {6, 501}, {7, 601}, {8, 2002}}));
}

TEST_F(CampaignWorkCard, TheGalleryFitsOnePictureOrShowsThumbnailsUpToNine) {
    const Picture wide{"a.png", 400, 200};
    const float side = (300 - 8 * 4) / 9.0f;
    const struct {
        std::vector<Picture> pictures;
        cocos2d::CCSize large;  // 0 x 0: no large picture
        size_t thumbs;
        float height;
    } cases[] = {
        {{wide}, {300, 150}, 0, 170},
        {{wide, wide, wide}, {300, 150}, 3, 20 + 300 + 4 + side},
        {{{"b.png", 0, 0}}, {300, 300}, 0, 320},
        {{{"c.png", 400, 0}}, {300, 300}, 0, 320},
        {{{"d.png", 0, 400}}, {300, 300}, 0, 320},
        {std::vector<Picture>(10, wide), {0, 0}, 0, 0},
        {{}, {0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        vqMiniImageListView* view = gallery(c.pictures);
        EXPECT_FLOAT_EQ(view->getContentSize().height, c.height) << c.pictures.size();
        EXPECT_EQ(view->thumbnails().size(), c.thumbs) << c.pictures.size();
        if (c.large.width == 0) {
            EXPECT_EQ(view->largePicture(), nullptr);
            continue;
        }
        ASSERT_NE(view->largePicture(), nullptr);
        EXPECT_FLOAT_EQ(view->largePicture()->getContentSize().width, c.large.width);
        EXPECT_FLOAT_EQ(view->largePicture()->getContentSize().height, c.large.height);
        EXPECT_FLOAT_EQ(view->largePicture()->getPositionX(), (320 - c.large.width) / 2);
        for (size_t k = 0; k < view->thumbnails().size(); ++k) {
            EXPECT_FLOAT_EQ(view->thumbnails()[k]->getPositionX(), 10 + k * (side + 4));
            EXPECT_FLOAT_EQ(view->thumbnails()[k]->getContentSize().width, side);
        }
    }
}

TEST_F(CampaignWorkCard, ATappedThumbnailShowsLargeAndTheLargePictureOpensTheViewerOnIt) {
    vqMiniImageListView* view = gallery({{"a.png", 400, 200}, {"b.png", 200, 400}, {"c.png", 300, 300}});
    ASSERT_EQ(view->thumbnails().size(), 3u);
    view->onThumbClicked(view->thumbnails()[2], 0);
    EXPECT_EQ(view->shownIndex(), 0) << "only the end of a touch counts";
    view->onThumbClicked(view->thumbnails()[1], 2);
    EXPECT_EQ(view->shownIndex(), 1);
    EXPECT_FLOAT_EQ(view->largePicture()->getContentSize().width, 150) << "fitted into the square";
    EXPECT_FLOAT_EQ(view->largePicture()->getContentSize().height, 300);
    view->onThumbClicked(view->thumbnails()[2], 2);
    EXPECT_EQ(view->shownIndex(), 2);
    view->onPictureClicked(view->largePicture(), 2);
    EXPECT_EQ(viewer.starts, (std::vector<size_t>{2}));
    EXPECT_EQ(viewer.counts, (std::vector<size_t>{3}));
}

TEST_F(CampaignWorkCard, ACommentLayerPassesItsBlocksEventsAndANullBlockLeavesItEmpty) {
    vqWorkData* work = Work(31);
    vqCLCWorkComment* empty = vqCLCWorkComment::create(&delegate, work);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->widget(), nullptr);
    EXPECT_FLOAT_EQ(empty->getContentSize().height, 0);
    // A delegate whose block is a recorded one.
    struct Blocks : RecordingDelegate {
        CLCBase* createCommentView(vqWorkData*) override {
            CLCBase* block = CLCLayout::create();
            block->setContentSize(cocos2d::CCSize(500, 120));
            return block;
        }
        void onCommentResized(vqWorkData*, cocos2d::CCNode*) override { ++resized; }
        int resized = 0;
    } blocks;
    vqCLCWorkComment* layer = vqCLCWorkComment::create(&blocks, work);
    ASSERT_NE(layer->widget(), nullptr);
    CVQEvent& events = layer->widget()->event;
    events.Fire(vqCommentServices::kEventShare, nullptr, nullptr);
    events.Fire(vqCommentServices::kEventDeleteContent, nullptr, nullptr);
    events.Fire(vqCommentServices::kEventMoveView, reinterpret_cast<void*>(static_cast<intptr_t>(-35)),
                nullptr);
    EXPECT_EQ(blocks.actions, (std::vector<std::pair<int, int>>{{2, 0}, {1, 0}}));
    EXPECT_EQ(blocks.scrolls, (std::vector<float>{-35}));
    const struct {
        float height;
        float shown;
        int resized;
    } sizes[] = {{121, 120, 0}, {-50, 0, 1}, {1e9f, 1e9f, 2}, {NAN, 0, 3}};
    for (const auto& s : sizes) {
        layer->widget()->setContentSize(cocos2d::CCSize(500, s.height));
        events.Fire(vqCommentServices::kEventResized, nullptr, nullptr);
        EXPECT_FLOAT_EQ(layer->getContentSize().height, s.shown) << s.height;
        EXPECT_EQ(blocks.resized, s.resized) << s.height;
    }
}

}  // namespace
