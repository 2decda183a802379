#include "features/home/vqHomePageScene.h"

#include "features/home/vqAppListScene.h"
#include "features/login/signin/vqQRLoginScene.h"
#include "features/login/signin/vqSelectAccount.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqBannerInfo.h"
#include "features/home/vqNewAppCell.h"
#include "app/public/CAppInfo.h"
#include "app/public/vqRewardsServices.h"
#include "app/zones/vqZoneList.h"
#include "app/switches/vqClientSwitches.h"
#include "app/public/vqAvatarChooser.h"
#include "engine/core/CCImage.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCEGLView.h"
#include "runtime/CGlobalEvent.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqEventIds.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingAds.h"
#include "testing/RecordingLoginRoads.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPopMsg.h"
#include "testing/SignedInShellFixture.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/layers/CReminderNode.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "engine/core/CCLabelTTF.h"
#include "ui/widgets/controls/CLCFlatButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CPopEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The home page made from the program's own layout, without a signed-in user.
class HomePage : public vqtest::AppTestFixture {
protected:
    HomePage() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }

    vqHomePageScene* makePage() {
        vqHomePageScene* page = vqHomePageScene::create();
        EXPECT_NE(page, nullptr);
        return page;
    }

    static cocos2d::CCArray* apps(int count) {
        cocos2d::CCArray* list = cocos2d::CCArray::create();
        for (int i = 0; i < count; ++i) {
            CAppInfo* info = CAppInfo::create();
            info->m_nAppId = 1000 + i;
            info->m_strName = "app " + std::to_string(i);
            list->addObject(info);
        }
        return list;
    }

    static cocos2d::CCArray* newsRows(int count) {
        cocos2d::CCArray* rows = cocos2d::CCArray::create();
        for (int i = 0; i < count; ++i) {
            CLCLayout* row = CLCLayout::create();
            row->InitWithSize(cocos2d::CCSize(1080, 200), cocos2d::CCPointZero, cocos2d::ccWHITE);
            rows->addObject(row);
        }
        return rows;
    }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::RecordingAds ads;
    vqtest::ScopedService<vqAdServices> adsRegistered{ads};
};

TEST_F(HomePage, CounterAmountsShowInTenThousandsWithOneDecimalBelowAThousand) {
    struct Case {
        int amount;
        const char* shown;
    } cases[] = {{0, "0"},           {9999, "9999"},         {10000, "1W"},           {12345, "1.2W"},
                 {10999, "1W"},      {10005000, "1000.5W"},   {10015000, "1001W"},     {-3, "-3"}};
    for (const Case& c : cases)
        EXPECT_EQ(vqHomePageScene::FormatAmount(c.amount), c.shown) << c.amount;
}

// Four tiles to a row on the portrait layout; the all-apps tile always follows the last app tile and
// opens a new row when the apps fill theirs; more than twelve apps show eleven.
TEST_F(HomePage, TheGridShowsAtMostElevenAppsAndTheAllAppsTileInRowsOfFour) {
    vqHomePageScene* page = makePage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetGridColumns(), 4);
    cocos2d::CCNode* grid = page->GetGridContainer();
    const float tileHeight = 260;
    struct Case {
        int apps;
        unsigned tiles;
        int rows;
    } cases[] = {{0, 1, 1}, {3, 4, 1}, {7, 8, 2}, {8, 9, 3}, {12, 13, 4}, {13, 12, 3}, {40, 12, 3}};
    for (const Case& c : cases) {
        page->LayoutAppGrid(apps(c.apps));
        ASSERT_NE(grid->getChildren(), nullptr);
        EXPECT_EQ(grid->getChildren()->count(), c.tiles) << c.apps;
        EXPECT_FLOAT_EQ(grid->getContentSize().height, c.rows * tileHeight) << c.apps;
        auto* last = static_cast<cocos2d::CCNode*>(grid->getChildren()->lastObject());
        auto* cell = static_cast<vqNewAppCell*>(last->getUserData());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetApp(), nullptr) << "the all-apps tile comes last";
        EXPECT_FLOAT_EQ(last->getPositionY(), 0) << c.apps;
    }
}

// Every answer takes the waiting box of its request away. A page asked for before the list was rebuilt
// is not shown: the rows start again from page 0.
TEST_F(HomePage, NewsOfAListThatWasRebuiltIsDroppedAndNoAnswerLeavesTheWaitingBox) {
    vqHomePageScene* page = makePage();
    ASSERT_NE(page, nullptr);
    CListView* list = page->GetListView()->listView;
    const int fixedRows = list->GetCellCount();
    EXPECT_TRUE(page->OnNewsPage(1, newsRows(10), 0));
    EXPECT_EQ(list->GetCellCount(), fixedRows + 10);
    EXPECT_EQ(page->GetNewsPage(), 1);

    page->RebuildList();
    EXPECT_EQ(page->GetNewsPage(), 0);
    const int rebuiltRows = list->GetCellCount();
    dialogs.waitingShown = true;
    EXPECT_FALSE(page->OnNewsPage(1, newsRows(10), 0));
    EXPECT_EQ(list->GetCellCount(), rebuiltRows);
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_FALSE(page->IsNewsLoading());

    dialogs.waitingShown = true;
    EXPECT_FALSE(page->OnNewsPage(0, nullptr, 1));
    EXPECT_FALSE(dialogs.waitingShown);
}

// Two banners: each stays 6 s; at the change the old picture lies on top and fades out over 2 s while the
// new one stands underneath; after the second the cycle starts again with the first.
TEST_F(HomePage, TwoBannersTakeTurnsEverySixSecondsTheOldOneFadingOutOverTwo) {
    vqHomePageScene* page = makePage();
    ASSERT_NE(page, nullptr);
    harness.director().runWithScene(vqWrapLayer(page));
    harness.step();
    vqBannerInfo::vqBannerGroupInfo group;
    group.type = 0;
    group.items.resize(2);
    group.items[0].linkUrl = "https://example.invalid/first";
    group.items[1].linkUrl = "https://example.invalid/second";
    // Nothing answers there: the background's picture stays as the placeholder.
    group.items[0].image = "http://127.0.0.1:1/first.png";
    group.items[1].image = "http://127.0.0.1:1/second.png";
    page->RebuildCarousel(&group);
    ASSERT_EQ(page->GetCarouselSize(), 2u);
    auto picture = [&](size_t item) {
        return dynamic_cast<CLCLayout*>(page->GetCarouselHolder(item)->getChildByTag(101));
    };
    auto banner = [&](size_t item) {
        return picture(item) ? dynamic_cast<CLCImage*>(picture(item)->getChildByTag(102)) : nullptr;
    };
    for (size_t item : {0u, 1u}) {
        ASSERT_NE(banner(item), nullptr) << "each banner shows its own picture over the placeholder";
        EXPECT_EQ(banner(item)->GetTypeText(), group.items[item].image);
    }
    auto opacity = [&](size_t item) {
        const int shown = picture(item) && picture(item)->GetBackgroundPicture()
                              ? picture(item)->GetBackgroundPicture()->getOpacity()
                              : -1;
        EXPECT_EQ(shown, banner(item)->getOpacity()) << "the banner fades with its placeholder";
        return shown;
    };
    auto z = [&](size_t item) { return page->GetCarouselHolder(item)->getZOrder(); };

    // Frames of an eighth of a second add up exactly.
    const float frame = 0.125f;
    harness.step(frame);
    EXPECT_EQ(page->GetCarouselIndex(), 0);
    harness.advance(5.75f, frame);
    EXPECT_EQ(page->GetCarouselIndex(), 0);
    harness.advance(0.25f, frame);
    EXPECT_EQ(page->GetCarouselIndex(), 1);
    EXPECT_GT(z(0), z(1)) << "the old picture lies on top";
    harness.advance(1.0f, frame);
    EXPECT_NEAR(opacity(0), 127, 2);
    EXPECT_EQ(opacity(1), 255);
    harness.advance(1.25f, frame);
    EXPECT_EQ(opacity(0), 0);
    harness.advance(3.75f, frame);
    EXPECT_EQ(page->GetCarouselIndex(), 0);
    EXPECT_GT(z(1), z(0));

    group.items.clear();
    page->RebuildCarousel(&group);
    EXPECT_EQ(page->GetCarouselSize(), 0u);
}

// The carousel keeps the loop awake only while a picture fades: between pictures it lets the loop rest until
// the next one is due.
TEST_F(HomePage, TheCarouselLetsTheLoopRestBetweenPictures) {
    vqHomePageScene* page = makePage();
    ASSERT_NE(page, nullptr);
    harness.director().runWithScene(vqWrapLayer(page));
    harness.step();
    vqBannerInfo::vqBannerGroupInfo group;
    group.items.resize(2);
    page->RebuildCarousel(&group);
    ASSERT_EQ(page->GetCarouselSize(), 2u);
    cocos2d::CCDirector& director = harness.director();
    const float frame = 0.125f;
    harness.step(frame);
    harness.advance(1.0f, frame);
    EXPECT_TRUE(harness.mayRest()) << "the first picture stands still";
    harness.advance(5.0f, frame);
    ASSERT_EQ(page->GetCarouselIndex(), 1);
    EXPECT_EQ(director.getIdleSeconds(), 0) << "the old picture fades out";
    harness.advance(2.25f, frame);
    EXPECT_TRUE(harness.mayRest()) << "nothing moves until the next picture";
}

// The ad system's two slots join the banners at the places their zones ask for; the first slot wins a tie
// and an ad whose place is never reached stays out. A banner list without banners leaves the ads alone.
TEST_F(HomePage, AdsJoinTheCarouselAtThePlacesTheirZonesAskFor) {
    struct Case {
        const char* name;
        int banners;
        std::map<int, int> places;
        std::vector<int> kinds;
    } cases[] = {
        {"no ads", 2, {}, {1, 1}},
        {"the first slot first", 2, {{0, 0}}, {2, 1, 1}},
        {"the second slot between the banners", 2, {{1, 1}}, {1, 3, 1}},
        {"a tie: the second is left out", 2, {{0, 0}, {1, 0}}, {2, 1, 1}},
        {"a place past the end is the last one", 1, {{0, 9}}, {1, 2}},
        {"no zone: left out", 2, {{0, -1}}, {1, 1}},
        {"ads only", 0, {{0, 0}, {1, 1}}, {2, 3}},
    };
    vqHomePageScene* page = makePage();
    ASSERT_NE(page, nullptr);
    harness.director().runWithScene(vqWrapLayer(page));
    harness.step();
    for (const Case& c : cases) {
        ads.slotPlaces = c.places;
        vqBannerInfo::vqBannerGroupInfo group;
        group.items.resize(static_cast<size_t>(c.banners));
        page->RebuildCarousel(&group);
        std::vector<int> kinds;
        for (size_t i = 0; i < page->GetCarouselSize(); ++i)
            kinds.push_back(page->GetCarouselKind(i));
        EXPECT_EQ(kinds, c.kinds) << c.name;
    }
}

// An ad stays for its switch delay and two seconds more (six without a delay), fading in over the old
// banner, which then goes; the ads of an answer that came while the page was covered join at its entry.
TEST_F(HomePage, AnAdStaysItsDelayAndTwoSecondsFadingInOverTheOldBanner) {
    vqHomePageScene* page = makePage();
    ASSERT_NE(page, nullptr);
    harness.director().runWithScene(vqWrapLayer(page));
    harness.step();
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    vqBannerInfo::vqBannerGroupInfo group;
    group.items.resize(1);
    page->RebuildCarousel(&group);
    ads.slotPlaces = {{0, 1}};
    ads.switchDelay = 5;
    CGlobalEvent::Fire(vqEvents::kSwitchesRead, nullptr, nullptr);
    EXPECT_EQ(page->GetCarouselSize(), 1u) << "not while the page is covered";
    harness.director().popScene();
    harness.step();
    ASSERT_EQ(page->GetCarouselSize(), 2u);
    ASSERT_EQ(page->GetCarouselKind(1), 2);

    EXPECT_EQ(page->GetCarouselIndex(), 0) << "the entry's frame shows the first";
    const float frame = 0.125f;
    harness.advance(5.875f, frame);
    EXPECT_EQ(page->GetCarouselIndex(), 0);
    harness.advance(0.125f, frame);
    ASSERT_EQ(page->GetCarouselIndex(), 1) << "the banner's six seconds";
    auto* view = dynamic_cast<cocos2d::CCLayerColor*>(page->GetCarouselHolder(1)->getChildren()->objectAtIndex(0));
    ASSERT_NE(view, nullptr);
    harness.advance(1.0f, frame);
    EXPECT_NEAR(view->getOpacity(), 127, 2);
    EXPECT_GT(page->GetCarouselHolder(1)->getZOrder(), page->GetCarouselHolder(0)->getZOrder());
    EXPECT_TRUE(page->GetCarouselHolder(0)->isVisible());
    harness.advance(1.25f, frame);
    EXPECT_EQ(view->getOpacity(), 255);
    EXPECT_FALSE(page->GetCarouselHolder(0)->isVisible()) << "the old banner goes once the ad is in";
    harness.advance(4.5f, frame);
    EXPECT_EQ(page->GetCarouselIndex(), 1);
    harness.advance(0.25f, frame);
    EXPECT_EQ(page->GetCarouselIndex(), 0) << "five seconds and two more";

    ads.switchDelay = 0;
    page->RebuildCarousel(&group);
    harness.step(frame);
    ASSERT_EQ(page->GetCarouselIndex(), 0);
    harness.advance(6.0f, frame);
    ASSERT_EQ(page->GetCarouselIndex(), 1);
    harness.advance(5.75f, frame);
    EXPECT_EQ(page->GetCarouselIndex(), 1);
    harness.advance(0.25f, frame);
    EXPECT_EQ(page->GetCarouselIndex(), 0) << "six seconds without a delay";
}

// The counters show "-" until their numbers arrive; the asset list brings the gold coins.
TEST_F(HomePage, TheGoldTileShowsTheCoinsOnceTheAssetListArrives) {
    vqHomePageScene* page = makePage();
    ASSERT_NE(page, nullptr);
    page->ResetCounterTexts();
    auto gold = [&] {
        CLCBase* card = CLCBase::AsControl(page->GetListView()->listView->GetNodeAt(0));
        auto* text = dynamic_cast<CLCText*>(card ? card->FindByName("gold_number") : nullptr);
        return text ? text->GetDisplayText() : std::string("(none)");
    };
    EXPECT_EQ(gold(), "-");
    CGlobalEvent::Fire(vqEvents::kAssetsLoaded, nullptr, nullptr);
    EXPECT_EQ(gold(), "0") << "no user, no coins";
}

// The platform files recommendations under its own role codes; the period runs from the local date 31 days
// back (in the previous month across a month end) to today; the zone goes along only with a school and a
// zone of the user's home-page power.
TEST(HomePageRecommendations, TheQueryCarriesTheRoleCodeThePeriodAndTheZoneWhenThereIsOne) {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 2;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const time_t now = std::mktime(&local);
    const std::string period = "&dt1=2026-01-30&dt2=2026-03-02";
    struct Case {
        int role;
        int school;
        int zone;
        std::string path;
    } cases[] = {
        {1, 501, 601, "?role=1" + period + "&sch=%5B601%2C501%5D"},
        {2, 501, 0, "?role=4" + period + "&sch=%5B0%2C501%5D"},
        {3, 0, 601, "?role=2" + period},
        {3, 501, -1, "?role=2" + period},
        {4, 0, -1, "?role=10" + period},
        {9, 0, -1, "?role=10" + period},
        {0, 0, -1, "?role=2" + period},
        {-5, 0, -1, "?role=2" + period},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqHomePageScene::RecommendPath(c.role, now, c.school, c.zone),
                  "/rest/zonegarden/getRecommendInf.ashx" + c.path)
            << c.role << " " << c.school << " " << c.zone;
}

// The home page of a signed-in pupil without a class, the personal settings' screens and the pop-up
// message window recorded.
class SignedInHomePage : public vqtest::SignedInShellFixture {
protected:
    void SetUp() override {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        startSignedIn(R"({"result":0,"app":[]})");
    }

    // A new page, entered as the running scene's layer.
    vqHomePageScene* runPage() {
        vqHomePageScene* page = vqHomePageScene::create();
        if (!page)
            return nullptr;
        auto* scene = cocos2d::CCScene::create();
        scene->addChild(page);
        harness.director().runWithScene(scene);
        harness.step();
        return page;
    }

    // The node's rectangle in the window.
    static cocos2d::CCRect WorldBox(cocos2d::CCNode* node) {
        const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPointZero);
        const cocos2d::CCPoint high = node->convertToWorldSpace(
            cocos2d::CCPoint(node->getContentSize().width, node->getContentSize().height));
        return cocos2d::CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    vqtest::RecordingMySetup setup;
    vqtest::ScopedService<vqMySetupServices> setupRegistered{setup};
    vqtest::RecordingPopMsg popMsg;
    vqtest::ScopedService<vqPopMsgServices> popMsgRegistered{popMsg};
};

// The home page reporting the size of each picture it hands on for upload instead of uploading it.
class PictureRecordingHomePage : public vqHomePageScene {
public:
    static PictureRecordingHomePage* create() {
        auto* page = new PictureRecordingHomePage();
        if (!page->init()) {
            delete page;
            return nullptr;
        }
        page->autorelease();
        return page;
    }
    void OnReturnFile(const char* path, int, int) override {
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        cocos2d::image::Pixels pixels;
        const bool jpeg = cocos2d::image::sniffFormat(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                      bytes.size()) == cocos2d::image::Format::Jpeg;
        if (jpeg && cocos2d::image::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), pixels))
            sizes.emplace_back(pixels.width, pixels.height);
        else
            sizes.emplace_back(-1, -1);
    }
    std::vector<std::pair<int, int>> sizes;
};

int64_t g_uiNowMs = 0;
int64_t UiTestNow() {
    return g_uiNowMs;
}

// The user info opens the avatar chooser over the page; its buttons ask for the camera or the stored
// pictures (both refused here), cancel asks for nothing. The card shows the user's own picture; the
// nickname inside it keeps its own taps.
TEST_F(SignedInHomePage, TheUserInfoOpensTheAvatarChooserWhoseButtonsAskForCameraOrStorage) {
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    cocos2d::CCScene* scene = harness.director().getRunningScene();
    CLCBase* info = nullptr;
    for (int row = 0; row < 3 && !info; ++row) {
        CLCBase* node = CLCBase::AsControl(page->GetListView()->listView->GetNodeAt(row));
        info = node ? node->FindByName("Panel_17") : nullptr;
    }
    ASSERT_NE(info, nullptr);
    auto tapAt = [&](cocos2d::CCNode* node, cocos2d::CCPoint at) {
        harness.tap(node->convertToWorldSpace(at));
        harness.steps(3);
    };
    const struct {
        const char* button;
        std::vector<std::string> asked;
    } cases[] = {{"Button_2", {}}, {"Button_3", {"camera"}}, {"Button_4", {"camera", "write_external_storage"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        tapAt(info, cocos2d::CCPoint(90, 100));
        vqAvatarChooser* chooser = page->GetAvatarChooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->getParent(), scene);
        cocos2d::CCNode* button = chooser->GetMenu()->FindByName(c.button);
        ASSERT_NE(button, nullptr);
        tapAt(button, cocos2d::CCPoint(button->getContentSize().width / 2, button->getContentSize().height / 2));
        EXPECT_EQ(page->GetAvatarChooser(), nullptr);
        EXPECT_EQ(webViews.screenPermissions, c.asked);
    }
    auto* picture = dynamic_cast<CLCImage*>(info->FindByName("_userImage"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->userId, kUserId) << "the card shows the user's own picture";
    cocos2d::CCNode* nickname = info->FindByName("_UserNickName");
    ASSERT_NE(nickname, nullptr);
    tapAt(nickname, cocos2d::CCPoint(nickname->getContentSize().width / 2, nickname->getContentSize().height / 2));
    EXPECT_EQ(page->GetAvatarChooser(), nullptr) << "the nickname has its own taps";
}

// While the device's first permissions are still to be asked for, the first touch on the page asks for
// them, and only that: it reaches nothing below. Later touches reach the page.
TEST_F(SignedInHomePage, TheFirstTouchAsksForTheDevicesFirstPermissionsWhileTheyAreToBeAsked) {
    vqHomePageScene* plain = runPage();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetFirstTouchCover(), nullptr);

    app->SetInitialAccessPrompt(true);
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetFirstTouchCover(), nullptr);
    CLCBase* info = nullptr;
    for (int row = 0; row < 3 && !info; ++row) {
        CLCBase* node = CLCBase::AsControl(page->GetListView()->listView->GetNodeAt(row));
        info = node ? node->FindByName("Panel_17") : nullptr;
    }
    ASSERT_NE(info, nullptr);
    const cocos2d::CCPoint onTheAvatar = info->convertToWorldSpace(cocos2d::CCPoint(90, 100));
    harness.tap(onTheAvatar);
    harness.steps(3);
    EXPECT_EQ(page->GetFirstTouchCover(), nullptr);
    EXPECT_EQ(webViews.screenPermissions, std::vector<std::string>{"initial_access"});
    EXPECT_FALSE(app->IsInitialAccessPromptAsked());
    EXPECT_EQ(page->GetAvatarChooser(), nullptr) << "the first touch went to the cover only";
    ASSERT_TRUE(harness.stepUntil([&] { return page->isRunning(); }));
    harness.tap(onTheAvatar);
    harness.steps(3);
    EXPECT_NE(page->GetAvatarChooser(), nullptr);
    EXPECT_EQ(webViews.screenPermissions.size(), 1u);
}

// The header buttons stand over the banner carousel and take their taps before it, for a pupil and for a
// teacher alike: the switch-account button opens the accounts, the banner's link stays shut.
TEST_F(SignedInHomePage, TheHeaderButtonsOverTheBannersTakeTheirTapsFirst) {
    vqtest::RecordingLoginServices login;
    vqtest::ScopedService<vqLoginServices> loginRegistered{login};
    int accountScenes = 0;
    login.selectAccountScene = [&] {
        ++accountScenes;
        return cocos2d::CCScene::create();
    };
    for (const int role : {vqHomePageScene::kStudentRole, 2}) {
        app->GetLoginUserInfo()->m_nUserRole = role;
        vqHomePageScene* page = runPage();
        ASSERT_NE(page, nullptr) << role;
        vqBannerInfo::vqBannerGroupInfo group;
        group.items.resize(1);
        group.items[0].linkUrl = "https://school.test/banner";
        page->RebuildCarousel(&group);
        harness.steps(2);
        CLCBase* button = page->GetSwitchAccountButton();
        ASSERT_NE(button, nullptr) << role;
        const cocos2d::CCSize size = button->getContentSize();
        harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
        EXPECT_EQ(accountScenes, 1) << role;
        accountScenes = 0;
    }
}

// Each tile of the card reports its tap; the gold coins, the message centre and the level open their pages.
TEST_F(SignedInHomePage, TheCardsTilesReportTheirTapAndOpenTheirPages) {
    installTextTables(R"({"MsgStrings":{"msg_homepage_gold":"gold tile","msg_homepage_msgcenter":"message tile",)"
                      R"("msg_homepage_level":"level tile","msg_homepage_redflower":"flower tile"}})");
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    auto find = [&](const char* name) {
        for (int row = 0; row < 3; ++row) {
            CLCBase* node = CLCBase::AsControl(page->GetListView()->listView->GetNodeAt(row));
            if (CLCBase* found = node ? node->FindByName(name) : nullptr)
                return found;
        }
        return static_cast<CLCBase*>(nullptr);
    };
    const struct {
        const char* tile;
        const char* statistic;
        std::vector<std::string> opened;
    } cases[] = {{"gold", "gold tile", {"gold coins"}},
                 {"lv", "message tile", {"message centre"}},
                 {"Panel_lv", "level tile", {"experience"}},
                 {"flower", "flower tile", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        setup.screens.clear();
        CLCBase* tile = find(c.tile);
        ASSERT_NE(tile, nullptr);
        const cocos2d::CCSize& size = tile->getContentSize();
        harness.tap(tile->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(3);
        EXPECT_EQ(setup.screens, c.opened);
        ASSERT_FALSE(platformServices.statEvents.empty());
        EXPECT_NE(platformServices.statEvents.back().find(c.statistic), std::string::npos)
            << platformServices.statEvents.back();
        harness.director().popToRootScene();
        ASSERT_TRUE(harness.stepUntil([&] { return page->isRunning(); }));
    }
}

// Banners that come while the page shows lie behind the card's own controls, which keep their taps: the
// tiles, the level and the user info of a parent's or a teacher's card open their pages, not the banner.
TEST_F(SignedInHomePage, TheCardsControlsKeepTheirTapsOverBannersThatCameWhileItShowed) {
    for (const int role : {vqHomePageScene::kParentRole, 3}) {
        SCOPED_TRACE(role);
        app->GetLoginUserInfo()->m_nUserRole = role;
        vqHomePageScene* page = runPage();
        ASSERT_NE(page, nullptr);
        vqBannerInfo::vqBannerGroupInfo group;
        group.items.resize(1);
        group.items[0].linkUrl = "https://school.test/banner";
        page->RebuildCarousel(&group);
        harness.steps(2);
        CLCBase* card = CLCBase::AsControl(page->GetListView()->listView->GetNodeAt(0));
        ASSERT_NE(card, nullptr);
        auto tapMiddle = [&](CLCBase* node) {
            const cocos2d::CCSize& size = node->getContentSize();
            harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
            harness.steps(3);
        };
        const struct {
            const char* control;
            std::vector<std::string> opened;
        } cases[] = {{"gold", {"gold coins"}}, {"lv", {"message centre"}}, {"Panel_lv", {"experience"}}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.control);
            setup.screens.clear();
            CLCBase* control = card->FindByName(c.control);
            ASSERT_NE(control, nullptr);
            tapMiddle(control);
            EXPECT_EQ(setup.screens, c.opened);
            harness.director().popToRootScene();
            ASSERT_TRUE(harness.stepUntil([&] { return page->isRunning(); }));
        }
        CLCBase* info = card->FindByName("Panel_17");
        ASSERT_NE(info, nullptr);
        harness.tap(info->convertToWorldSpace(cocos2d::CCPoint(90, 100)));
        harness.steps(3);
        EXPECT_NE(page->GetAvatarChooser(), nullptr) << "the user info opens the avatar chooser";
    }
}

// The level bar draws "LV" and the level over its middle in the layout label's looks, the label hidden,
// and fills with the share of the level reached; a new rank shows at once.
TEST_F(SignedInHomePage, TheLevelBarCaptionsTheLevelAndFillsWithItsProgress) {
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    CLCBase* level = nullptr;
    for (int row = 0; row < 3 && !level; ++row) {
        CLCBase* node = CLCBase::AsControl(page->GetListView()->listView->GetNodeAt(row));
        level = node ? node->FindByName("Panel_lv") : nullptr;
    }
    ASSERT_NE(level, nullptr);
    auto* bar = dynamic_cast<CLCProgress*>(level->FindByName("ProgressBar_lv"));
    auto* label = dynamic_cast<CLCText*>(level->FindByName("Label_lv"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible()) << "the bar draws the caption";
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    ASSERT_NE(user, nullptr);
    for (const auto& [rank, caption, percent] :
         {std::tuple{0, "LV0", 0}, {350, "LV3", 50}, {1299, "LV12", 99}}) {
        user->m_nRank = rank;
        CGlobalEvent::Fire(vqEvents::kRankChanged, nullptr, nullptr);
        ASSERT_NE(bar->GetTextLabel(), nullptr) << rank;
        EXPECT_STREQ(bar->GetTextLabel()->getString(), caption);
        EXPECT_EQ(bar->GetPercent(), percent);
        EXPECT_FLOAT_EQ(bar->textFontSize, label->fontSize);
        EXPECT_EQ(bar->GetTextLabel()->getPosition().x, bar->getContentSize().width / 2);
    }
}

// In the tall window the banner's own picture keeps the band between the counters and the user info
// (where a banner draws its caption) to itself: a teacher's level bar stands in the card's upper part,
// beside the user's picture, clear of the header buttons. A pupil's card carries the banner alone: the
// pupil's level bar stands in the pupil's own panel, right of the picture, clear of the name and counters.
TEST_F(SignedInHomePage, TheLevelBarStandsBesideTheUsersPictureAndLeavesTheBannerFree) {
    for (const int role : {vqHomePageScene::kStudentRole, 3}) {
        app->GetLoginUserInfo()->m_nUserRole = role;
        vqHomePageScene* page = runPage();
        ASSERT_NE(page, nullptr) << role;
        CLCBase* card = CLCBase::AsControl(page->GetListView()->listView->GetNodeAt(0));
        ASSERT_NE(card, nullptr) << role;
        const bool pupil = role == vqHomePageScene::kStudentRole;
        CLCBase* owner = pupil ? CLCBase::AsControl(page->GetListView()->listView->GetNodeAt(1)) : card;
        ASSERT_NE(owner, nullptr) << role;
        if (pupil) {
            EXPECT_EQ(card->FindByName("Panel_lv"), nullptr) << "no level bar over the banner";
        }
        CLCBase* frame = card->FindByName("background");
        CLCBase* level = owner->FindByName("Panel_lv");
        CLCBase* picture = owner->FindByName("_userImage");
        ASSERT_TRUE(frame && level && picture) << role;
        const cocos2d::CCRect bar = WorldBox(level);
        if (!pupil) {
            EXPECT_GE(bar.getMinY(), WorldBox(frame).getMidY()) << role;
        }
        for (const char* button : {"Button_100", "Button_101"})
            EXPECT_FALSE(bar.intersectsRect(WorldBox(card->FindByName(button)))) << role << " " << button;
        const cocos2d::CCRect avatar = WorldBox(picture);
        EXPECT_GE(bar.getMinY(), avatar.getMinY()) << role;
        EXPECT_LE(bar.getMaxY(), avatar.getMaxY()) << role;
        EXPECT_GE(bar.getMinX(), avatar.getMaxX()) << role;
        if (pupil) {
            EXPECT_LE(bar.getMaxX(), WorldBox(owner).getMaxX()) << "inside the pupil's panel";
            for (const char* part : {"star_number", "Panel_9"})
                EXPECT_FALSE(bar.intersectsRect(WorldBox(owner->FindByName(part)))) << part;
        }
    }
}

// The rewards' screens, recorded by name.
class RecordingRewards : public vqRewardsServices {
public:
    cocos2d::CCScene* CreateFlowerListScene() override { return Record("flowers"); }
    cocos2d::CCScene* CreateSignInScene() override { return Record("sign-in"); }
    cocos2d::CCScene* CreateSignInTeacherScene() override { return Record("teacher sign-in"); }
    std::vector<std::string> opened;

private:
    cocos2d::CCScene* Record(const char* name) {
        opened.emplace_back(name);
        return cocos2d::CCScene::create();
    }
};

// Red flowers and sign-ins open where the user's school uses them (forms 201, 202, 302 and 601-799, for
// pupils also 210); elsewhere a box says they are not used. Pupils and parents sign in themselves; a
// teacher with a class (201) gets the statistics.
TEST_F(SignedInHomePage, TheFlowerAndSignTilesOpenTheRewardsWhereTheSchoolUsesThem) {
    RecordingRewards rewards;
    vqtest::ScopedService<vqRewardsServices> rewardsRegistered{rewards};
    struct Case {
        int role;
        int form;  // 0: no zone
        int tile;  // the tile's flag
        std::vector<std::string> opened;
        const char* box;
    } cases[] = {
        {1, 0, 2, {}, "@msg_redflower_unsupport"},  {1, 0, 8, {}, "@msg_signin_unsupport"},
        {1, 210, 2, {"flowers"}, nullptr},          {3, 210, 2, {}, "@msg_redflower_unsupport"},
        {3, 650, 2, {"flowers"}, nullptr},          {1, 201, 8, {"sign-in"}, nullptr},
        {3, 201, 8, {"teacher sign-in"}, nullptr},  {2, 202, 8, {"sign-in"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.role) + " " + std::to_string(c.form) + " " + std::to_string(c.tile));
        app->GetLoginUserInfo()->m_nUserRole = c.role;
        const std::string zone = R"({"zone_id":7,"zone_name":"Z","mode_form":)" + std::to_string(c.form) + "}";
        vqJson zones;
        ASSERT_TRUE(zones.parse(("{\"zone\":[" + (c.form ? zone : std::string()) + "]}").c_str()));
        ASSERT_TRUE(zones.saveToFile((app->GetUserShareDir() + "zonelist.json").c_str()));
        stores().Zones().LoadZoneListFromCache(true);
        rewards.opened.clear();
        vqHomePageScene* page = runPage();
        ASSERT_NE(page, nullptr);
        dialogs.boxes.clear();
        cocos2d::CCNode tile;
        tile.setTag(c.tile);
        page->OnCounterTile(&tile, kTouchNodeTapped);
        EXPECT_EQ(rewards.opened, c.opened);
        EXPECT_EQ(dialogs.boxTexts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        harness.director().popToRootScene();
        harness.step();
    }
}

// The scan button asks for the camera under a new request id and waits for the scanner's answer under it;
// while that request is pending another tap asks nothing.
TEST_F(SignedInHomePage, TheScanButtonAsksForTheCameraAndWaitsForTheScannersAnswer) {
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    page->OnScanButton(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    ASSERT_EQ(webViews.permissionAsks.size(), 1u);
    const int request = page->GetPendingRequestId();
    EXPECT_NE(request, 0);
    EXPECT_EQ(webViews.permissionAsks[0], "camera " + std::to_string(request));
    page->OnScanButton(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    EXPECT_EQ(webViews.permissionAsks.size(), 1u);
    EXPECT_EQ(page->GetPendingRequestId(), request);
}

// A confirmed crop is written as JPEG scaled by one factor until its longer side is 516 pixels; a cancelled
// one hands nothing on. The crop is square unless a delegate asks otherwise.
TEST_F(SignedInHomePage, ACroppedPictureIsHandedOnAsAJpegNoLongerThan516Pixels) {
    PictureRecordingHomePage* page = PictureRecordingHomePage::create();
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->GetClipAspectRatio(), 1.0f);
    struct Case {
        int result, width, height;
        std::vector<std::pair<int, int>> handedOn;
    } cases[] = {{1, 600, 400, {{516, 344}}},
                 {1, 400, 600, {{344, 516}}},
                 {1, 300, 200, {{300, 200}}},
                 {1, 2000, 2000, {{516, 516}}},
                 {2, 600, 400, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        page->sizes.clear();
        cocos2d::image::Pixels pixels;
        pixels.width = c.width;
        pixels.height = c.height;
        pixels.rgba.assign(static_cast<size_t>(c.width) * c.height * 4, 180);
        auto* image = new cocos2d::CCImage();
        ASSERT_TRUE(image->initWithPixels(pixels, false));
        EXPECT_TRUE(page->SaveReturnedImage(c.result, image, nullptr, nullptr));
        image->release();
        EXPECT_EQ(page->sizes, c.handedOn);
    }
}

// Five taps on the nickname, each less than 3 s after the one before, show the device's identity and copy
// it; a slower tap or a press of 11 s starts the count again.
TEST_F(SignedInHomePage, FiveQuickTapsOnTheNicknameShowTheDeviceIdentity) {
    platformServices.deviceId = "dev-7";
    SetUiNowMsSource(&UiTestNow);
    struct Case {
        const char* name;
        std::vector<std::pair<int64_t, int64_t>> presses;  // start and length in ms
        bool shown;
    } cases[] = {
        {"five taps a second apart", {{0, 100}, {1000, 100}, {2000, 100}, {3000, 100}, {4000, 100}}, true},
        {"just under 3 s apart", {{0, 50}, {2950, 50}, {5900, 50}, {8850, 50}, {11800, 50}}, true},
        {"four taps", {{0, 100}, {1000, 100}, {2000, 100}, {3000, 100}}, false},
        {"the fifth after a pause of 3 s", {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}, {6000, 0}}, false},
        {"a slow tap, then five quick ones",
         {{0, 0}, {1000, 0}, {5000, 0}, {6000, 0}, {7000, 0}, {8000, 0}, {9000, 0}, {10000, 0}}, true},
        {"a press of 11 s among them",
         {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}, {4000, 11000}, {16000, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        platformServices.clipboard.clear();
        vqHomePageScene* page = vqHomePageScene::create();
        ASSERT_NE(page, nullptr);
        for (const auto& [start, length] : c.presses) {
            g_uiNowMs = 1000000 + start;
            page->OnNicknameTouch(nullptr, kTouchNodeBegan);
            g_uiNowMs += length;
            page->OnNicknameTouch(nullptr, kTouchNodeTapped);
        }
        const std::vector<std::string> identity =
            c.shown ? std::vector<std::string>{"DeviceID=dev-7 \r\n DeviceToken="} : std::vector<std::string>{};
        EXPECT_EQ(dialogs.boxTexts(), identity);
        EXPECT_EQ(platformServices.clipboard, identity);
    }
    SetUiNowMsSource(nullptr);
}

// The input box over the running scene, if one shows.
CPopEdit* ShownInputBox() {
    cocos2d::CCArray* children = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* box = dynamic_cast<CPopEdit*>(static_cast<cocos2d::CCObject*>(children->objectAtIndex(i)));
        if (box && !box->IsClosed())
            return box;
    }
    return nullptr;
}

// With the diagnostic log on, a press of 11 s on the nickname, released on it or off it, asks for the host
// that every web app is opened at: OK hands the typed host on (an empty text gives the apps their own
// addresses again), Cancel hands nothing on, nor does a text that is no host. Without the log the press
// asks nothing.
TEST_F(SignedInHomePage, ALongPressOnTheNicknameSetsTheWebAppHostOnlyWithTheDiagnosticLog) {
    SetUiNowMsSource(&UiTestNow);
    struct Case {
        const char* name;
        bool log;
        int releasePhase;
        std::string typed;
        int buttonIndex;  // 0 OK, 1 Cancel
        std::vector<std::string> domains;
        std::vector<std::string> toasts;
    } cases[] = {
        {"without the log", false, kTouchNodeTapped, "", 0, {}, {}},
        {"a host and port", true, kTouchNodeTapped, " 192.168.1.20:8080 ", 0, {"192.168.1.20:8080"}, {}},
        {"released off the name", true, kTouchNodeReleased, "apps.school.test/h5", 0, {"apps.school.test/h5"}, {}},
        {"nothing typed", true, kTouchNodeTapped, "", 0, {""}, {}},
        {"cancelled", true, kTouchNodeTapped, "10.0.0.2", 1, {}, {}},
        {"with a scheme of its own", true, kTouchNodeTapped, "https://10.0.0.2", 0, {}, {"@msg_webapp_domain_invalid"}},
        {"with a space inside", true, kTouchNodeTapped, "10.0.0.2 x", 0, {}, {"@msg_webapp_domain_invalid"}},
        {"longer than 80 characters", true, kTouchNodeTapped, std::string(90, 'a'), 0, {std::string(80, 'a')}, {}},
    };
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        webViews.webAppDomains.clear();
        dialogs.toasts.clear();
        app->GetLogs().SetFileLogOn(c.log);
        const size_t boxes = dialogs.boxes.size();
        g_uiNowMs = 1000000;
        page->OnNicknameTouch(nullptr, kTouchNodeBegan);
        g_uiNowMs += 11000;
        page->OnNicknameTouch(nullptr, c.releasePhase);
        CPopEdit* box = ShownInputBox();
        ASSERT_EQ(box != nullptr, c.log);
        if (box) {
            ASSERT_NE(box->edit, nullptr);
            harness.typeText(c.typed.c_str());
            box->OnButtonEvent(CLCFlatButton::kEventCellTapped, nullptr,
                               reinterpret_cast<void*>(static_cast<intptr_t>(c.buttonIndex)), nullptr);
            EXPECT_TRUE(box->IsClosed());
            harness.advance(0.2f);
        }
        EXPECT_EQ(webViews.webAppDomains, c.domains);
        EXPECT_EQ(dialogs.toastTexts(), c.toasts);
        EXPECT_EQ(dialogs.boxes.size(), boxes) << "a long press is no tap";
    }
    // A release whose press went to something else is neither a long press nor a tap.
    app->GetLogs().SetFileLogOn(true);
    const size_t boxes = dialogs.boxes.size();
    g_uiNowMs = 2000000;
    page->OnNicknameTouch(nullptr, kTouchNodeTapped);
    EXPECT_EQ(ShownInputBox(), nullptr);
    EXPECT_EQ(dialogs.boxes.size(), boxes);
    SetUiNowMsSource(nullptr);
}

// The box for a password change the platform demands shows once per demand; its OK reports the settings
// page's click under the label text of the change and opens a pupil's own password change, and the
// password recovery for anyone else; Cancel opens nothing.
TEST_F(SignedInHomePage, TheDemandedPasswordChangeIsAskedOnceAndOpensTheChangeOfTheUsersKind) {
    installTextTables(R"({"RscStrings":{"setup_self_modifypassword":"Change password label"},)"
                      R"("MsgStrings":{"setup_self_modifypassword":"Change password message"}})");
    const std::string click = R"(14_click {"btn":"Change password label"} 0)";
    struct Case {
        int role;
        int button;
        int passwordChanges;
        std::vector<int> recoveryModes;
        std::vector<std::string> statistics;
    } cases[] = {
        {1, vqAnswers::kOk, 1, {}, {click}},
        {3, vqAnswers::kOk, 0, {3}, {click}},
        {2, vqAnswers::kOk, 0, {3}, {click}},
        {1, 1001, 0, {}, {}},
    };
    vqHomePageScene* page = vqHomePageScene::create();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.role) + " " + std::to_string(c.button));
        setup.passwordChanges = 0;
        loginScenes.findPasswordModes.clear();
        platformServices.statEvents.clear();
        dialogs.boxes.clear();
        app->GetLoginUserInfo()->m_nUserRole = c.role;
        CGlobalEvent::Fire(vqEvents::kPasswordChangeDemanded, nullptr, nullptr);
        EXPECT_TRUE(dialogs.boxes.empty()) << "no demand, no box";
        app->SetForceChangePassword(true);
        CGlobalEvent::Fire(vqEvents::kPasswordChangeDemanded, nullptr, nullptr);
        CGlobalEvent::Fire(vqEvents::kPasswordChangeDemanded, nullptr, nullptr);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, "@msg_force_change_pwd");
        EXPECT_FALSE(app->IsForceChangePassword());
        dialogs.boxes[0].press(c.button);
        EXPECT_EQ(setup.passwordChanges, c.passwordChanges);
        EXPECT_EQ(loginScenes.findPasswordModes, c.recoveryModes);
        EXPECT_EQ(platformServices.statEvents, c.statistics);
    }
}

// Once the friend list has been saved, the platform's notice to read pops up once per page and holds a
// no-class prompt that has used up its five showings back as if it had just been shown.
TEST_F(SignedInHomePage, TheNoticeToReadPopsUpOnceAndHoldsTheNoClassPromptBack) {
    struct Case {
        const char* notice;
        int promptsLeft;
        int popUps;
        bool prompted;
    } cases[] = {
        {"", 0, 0, true},
        {"Please read the new school rules.", 0, 1, false},
        {"Please read the new school rules.", 3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.notice) + " " + std::to_string(c.promptsLeft));
        popMsg.shown.clear();
        vqJson* settings = app->GetUserSettings();
        settings->getObject("setting", true)->setString("varvar.notice.read", c.notice);
        settings->setInt("noChildMsgCount", c.promptsLeft);
        settings->setInt64("noChildMsgTime", 1000);
        vqHomePageScene* page = runPage();
        ASSERT_NE(page, nullptr);
        CGlobalEvent::Fire(vqEvents::kFriendListChanged, nullptr, nullptr);
        CGlobalEvent::Fire(vqEvents::kFriendListChanged, nullptr, nullptr);
        EXPECT_EQ(static_cast<int>(popMsg.shown.size()), c.popUps);
        if (c.popUps) {
            EXPECT_EQ(popMsg.shown[0], c.notice);
        }
        EXPECT_EQ(page->IsNoClassPromptShown(), c.prompted);
        harness.director().popToRootScene();
    }
}

// The chat, contacts and "me" tabs of the pupil's bar carry the badges of their counters; home has none
// and is the one shown in the selected colour.
TEST_F(SignedInHomePage, TheTabsOfTheBarCarryTheBadgesOfTheirCountersAndHomeIsMarked) {
    vqHomePageScene* page = vqHomePageScene::create();
    ASSERT_NE(page, nullptr);
    CLCBase* bar = CLCBase::AsControl(page->FindControl("Panel_icon"));
    ASSERT_NE(bar, nullptr);
    for (const char* name : {"home", "mail", "tolmo", "me"})
        EXPECT_EQ(bar->FindByName(name), nullptr) << name << ": the pupil's bar has the look ending in 2";
    const struct {
        const char* tab;
        bool badge;
        bool marked;
    } cases[] = {
        {"home2", false, true}, {"mail2", true, false}, {"tolmo2", true, false}, {"me2", true, false}};
    for (const auto& c : cases) {
        auto* tab = dynamic_cast<CLCButton*>(bar->FindByName(c.tab));
        ASSERT_NE(tab, nullptr) << c.tab;
        EXPECT_EQ(tab->getChildByTag(CReminderNode::kTag) != nullptr, c.badge) << c.tab;
        ASSERT_NE(tab->titleLabel, nullptr) << c.tab;
        const cocos2d::ccColor3B colour = tab->titleLabel->getColor();
        EXPECT_EQ(colour.r == 0 && colour.g == 158 && colour.b == 150, c.marked) << c.tab;
        EXPECT_EQ(tab->getTouchPriority(), -10) << c.tab << ": before the list rows under the bar";
    }
}

// While the commerce switch is on the gold tile counts tasks, with a dot for any; switched off it shows the
// gold coins again, without the dot.
TEST_F(SignedInHomePage, TheGoldTileCountsTasksWhileTheCommerceSwitchIsOn) {
    installTextTables(R"({"RscStrings":{"taskcountname":"Tasks","currency_goldcoin_name":"Gold"}})");
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    auto tile = [&](const char* name) {
        for (int row = 0; row < 3; ++row) {
            CLCBase* node = CLCBase::AsControl(page->GetListView()->listView->GetNodeAt(row));
            CLCBase* gold = node ? node->FindByName("gold") : nullptr;
            if (auto* text = dynamic_cast<CLCText*>(gold ? gold->FindByName(name) : nullptr))
                return text;
        }
        return static_cast<CLCText*>(nullptr);
    };
    ASSERT_TRUE(tile("Label_68") && tile("gold_number"));
    auto dot = [&]() { return dynamic_cast<CReminderNode*>(tile("Label_68")->getChildByTag(CReminderNode::kTag)); };
    EXPECT_EQ(tile("Label_68")->GetDisplayText(), "Gold");
    EXPECT_EQ(dot(), nullptr);

    stores().Switches().ApplyAppOptions(1, -1);
    CGlobalEvent::Fire(vqEvents::kAppOptionsChanged, nullptr, nullptr);
    EXPECT_EQ(tile("Label_68")->GetDisplayText(), "Tasks");
    ASSERT_NE(dot(), nullptr);
    CGlobalEvent::Fire(vqEvents::kTaskMessages, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(-3)));
    EXPECT_EQ(tile("gold_number")->GetDisplayText(), "3");
    harness.step();
    EXPECT_GT(dot()->GetCount(), 0);
    CGlobalEvent::Fire(vqEvents::kAssetsLoaded, nullptr, nullptr);
    EXPECT_EQ(tile("gold_number")->GetDisplayText(), "3") << "coins do not show over the tasks";
    CGlobalEvent::Fire(vqEvents::kTaskMessages, nullptr, nullptr);
    harness.step();
    EXPECT_EQ(dot()->GetCount(), 0);

    stores().Switches().ApplyAppOptions(0, -1);
    CGlobalEvent::Fire(vqEvents::kAppOptionsChanged, nullptr, nullptr);
    EXPECT_EQ(tile("Label_68")->GetDisplayText(), "Gold");
    EXPECT_EQ(dot(), nullptr);
    EXPECT_EQ(tile("gold_number")->GetDisplayText(), "0");
}

// The pupil's home page in a client turned to landscape (angle 90): the window is 1920 x 1080.
class LandscapeHomePage : public SignedInHomePage {
protected:
    void SetUp() override {
        writeSettings(
            R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":"http://127.0.0.1:1",)"
            R"("NoticeServer":"127.0.0.1:1","IMServer":"127.0.0.1:1"},"landscape":{"rotateangle":90}})");
        SignedInHomePage::SetUp();
        ASSERT_TRUE(app->GetWindowShape().IsLandscape());
        ASSERT_EQ(harness.view().getFrameSize().width, 1920);
        ASSERT_EQ(harness.view().getFrameSize().height, 1080);
    }

    // Each name is found under root and lies inside the window, not squeezed out of shape by a portrait
    // design stretched to the wide window: the layout was made for this window (scale 1).
    void ExpectLaidOutForTheWindow(CLCBase* root, std::initializer_list<const char*> names) {
        ASSERT_NE(root, nullptr);
        EXPECT_FLOAT_EQ(appServices.GetLayoutScales().x, 1);
        EXPECT_FLOAT_EQ(appServices.GetLayoutScales().y, 1);
        for (const char* name : names) {
            CLCBase* node = root->FindByName(name);
            ASSERT_NE(node, nullptr) << name;
            const cocos2d::CCRect box = WorldBox(node);
            EXPECT_GE(box.getMinX(), -0.5f) << name;
            EXPECT_GE(box.getMinY(), -0.5f) << name;
            EXPECT_LE(box.getMaxX(), 1920.5f) << name;
            EXPECT_LE(box.getMaxY(), 1080.5f) << name;
        }
    }
};

// The page is made from its landscape design: the card stays in the page, left of the list, which
// starts with the grid of five tiles a row, two tiles high until its first layout; a pupil's own panel
// carries the user info and the counters; "no more news" appends no end spacer.
TEST_F(LandscapeHomePage, ThePupilsCardStandsBesideTheListWhichStartsWithTheGrid) {
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    CLCBase* root = CLCBase::AsControl(page->FindControl(nullptr));
    ExpectLaidOutForTheWindow(root,
                              {"Panel_icon",    "home2",       "mail2",       "tolmo2",         "me2",
                               "Panel_8",       "background",  "Panel_lv",    "ProgressBar_lv", "Label_lv",
                               "Button_100",    "Button_101",  "xues",        "Panel_17",       "_userImage",
                               "_UserNickName", "star_number", "Panel_9",     "gold",           "flower",
                               "sign",          "lv",          "gold_number", "flower_number",  "sign_number",
                               "lv_number",     "Label_68"});
    CLCBase* card = root->FindByName("Panel_8");
    CLCBase* pupil = root->FindByName("xues");
    ASSERT_TRUE(card && pupil);
    EXPECT_EQ(card->FindByName("Panel_9"), nullptr) << "a pupil's counters are those of the pupil's panel";
    EXPECT_EQ(card->FindByName("Panel_17"), nullptr);
    EXPECT_TRUE(pupil->isVisible());
    EXPECT_EQ(page->GetSwitchAccountButton(), card->FindByName("Button_100"));

    CListView* list = page->GetListView()->listView;
    ASSERT_EQ(list->GetCellCount(), 2) << "the grid and a gap, no card rows";
    EXPECT_EQ(list->GetNodeAt(0), page->GetGridContainer());
    const cocos2d::CCRect listBox = WorldBox(page->GetListView());
    EXPECT_LE(WorldBox(card).getMaxX(), listBox.getMinX() + 0.5f) << "the card stands left of the list";
    EXPECT_LE(WorldBox(pupil).getMaxX(), listBox.getMinX() + 0.5f);
    EXPECT_LE(listBox.getMaxX(), 1920.5f);
    EXPECT_EQ(page->GetGridColumns(), 5);
    EXPECT_FLOAT_EQ(page->GetGridContainer()->getContentSize().height, 2 * 240);

    EXPECT_FALSE(page->OnNewsPage(0, nullptr, 0));
    EXPECT_EQ(list->GetCellCount(), 2) << "no end spacer in landscape";
}

// A teacher's card keeps its own user info and counters; the pupil's panel is dropped and the bar has the
// plain tabs.
TEST_F(LandscapeHomePage, ATeachersCardKeepsItsOwnInfoAndCounters) {
    app->GetLoginUserInfo()->m_nUserRole = 3;
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    CLCBase* root = CLCBase::AsControl(page->FindControl(nullptr));
    ExpectLaidOutForTheWindow(
        root, {"home", "mail", "tolmo", "me", "Panel_8", "Panel_17", "Panel_9", "gold_number"});
    EXPECT_EQ(root->FindByName("xues"), nullptr);
    EXPECT_EQ(root->FindByName("home2"), nullptr);
    CLCBase* card = root->FindByName("Panel_8");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->FindByName("Panel_17"), nullptr);
    EXPECT_NE(card->FindByName("Panel_9"), nullptr);
    EXPECT_EQ(page->GetListView()->listView->GetNodeAt(0), page->GetGridContainer());
}

// The user info opens the avatar chooser of the landscape design over the whole window; its buttons work.
// Over a screen whose design is still a portrait one, the chooser takes the portrait design.
TEST_F(LandscapeHomePage, TheAvatarChooserCoversTheWideWindowAndItsButtonsWork) {
    vqHomePageScene* page = runPage();
    ASSERT_NE(page, nullptr);
    CLCBase* pupil = CLCBase::AsControl(page->FindControl("xues"));
    CLCBase* info = pupil ? pupil->FindByName("Panel_17") : nullptr;
    ASSERT_NE(info, nullptr);
    harness.tap(info->convertToWorldSpace(cocos2d::CCPoint(80, 100)));
    harness.steps(3);
    vqAvatarChooser* chooser = page->GetAvatarChooser();
    ASSERT_NE(chooser, nullptr);
    ExpectLaidOutForTheWindow(chooser->GetMenu(), {"Panel_40", "Button_2", "Button_3", "Button_4"});
    const cocos2d::CCRect shade = WorldBox(chooser->GetMenu()->FindByName("Panel_40"));
    EXPECT_FLOAT_EQ(shade.size.width, 1920);
    EXPECT_FLOAT_EQ(shade.size.height, 1080);
    cocos2d::CCNode* button = chooser->GetMenu()->FindByName("Button_3");
    harness.tap(button->convertToWorldSpace(
        cocos2d::CCPoint(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    harness.steps(3);
    EXPECT_EQ(page->GetAvatarChooser(), nullptr);
    EXPECT_EQ(webViews.screenPermissions, std::vector<std::string>{"camera"});

    // Over a screen still laid out from a portrait design, the chooser comes in that design too and
    // covers the same window.
    CEasyScene* portrait = CEasyScene::create();
    ASSERT_TRUE(portrait->LoadLayoutAsControls("ui/MySetup/my_modify_nickname.json"));
    ASSERT_LT(appServices.GetLayoutScales().y, 1);
    vqAvatarChooser* over = vqAvatarChooser::Open(portrait, 1, {-110, -120}, nullptr);
    ASSERT_NE(over, nullptr);
    const cocos2d::CCRect stretched = WorldBox(over->GetMenu()->FindByName("Panel_40"));
    EXPECT_FLOAT_EQ(stretched.size.width, 1920);
    EXPECT_FLOAT_EQ(stretched.size.height, 1080);
}

// The page's other screens (all apps, account switch, QR login confirmation) come with landscape designs
// that hold every widget they look up.
TEST_F(LandscapeHomePage, ThePagesOtherScreensHaveLandscapeDesignsWithTheirWidgets) {
    {
        cocos2d::CCScene* scene = vqAppListScene::scene(nullptr);
        ASSERT_NE(scene, nullptr);
        harness.director().runWithScene(scene);
        harness.step();
        vqAppListScene* screen = vqAppListScene::Current();
        ASSERT_NE(screen, nullptr);
        ExpectLaidOutForTheWindow(CLCBase::AsControl(screen->FindControl(nullptr)),
                                  {"ListView_100", "Panel_title", "Return", "Label_title", "Button_38"});
        // The list fills its frame, the window below the title, and its rows (the sections) lie within it.
        auto* list = dynamic_cast<CLCListView*>(screen->FindControl("ListView_100"));
        ASSERT_TRUE(list && list->listView);
        const cocos2d::CCRect frame = WorldBox(list);
        EXPECT_FLOAT_EQ(frame.getMinX(), 0);
        EXPECT_FLOAT_EQ(frame.getMinY(), 0);
        EXPECT_FLOAT_EQ(frame.size.width, 1920);
        EXPECT_FLOAT_EQ(frame.getMaxY(), WorldBox(screen->FindControl("Panel_title")).getMinY());
        EXPECT_EQ(list->GetViewSize(), frame.size);
        ASSERT_GT(list->listView->GetCellCount(), 0);
        for (int row = 0; row < list->listView->GetCellCount(); ++row) {
            const cocos2d::CCRect box = WorldBox(list->listView->GetNodeAt(row));
            EXPECT_GE(box.getMinX(), -0.5f) << row;
            EXPECT_LE(box.getMaxX(), 1920.5f) << row;
        }
    }
    {
        vqSelectAccount* screen = vqSelectAccount::create();
        ASSERT_NE(screen, nullptr);
        ExpectLaidOutForTheWindow(CLCBase::AsControl(screen->FindControl(nullptr)),
                                  {"Panel_1", "scrollview_icon", "Button_2", "Button_4", "Label_title"});
    }
    {
        vqQRLoginScene* screen = vqQRLoginScene::create();
        ASSERT_NE(screen, nullptr);
        CLCBase* root = CLCBase::AsControl(screen->FindControl(nullptr));
        ExpectLaidOutForTheWindow(root, {"bu1", "bu2", "toux", "name"});
        CLCBase* avatar = root ? root->FindByName("toux") : nullptr;
        ASSERT_NE(avatar, nullptr);
        EXPECT_FLOAT_EQ(avatar->getContentSize().width, avatar->getContentSize().height)
            << "the picture stays square";
    }
}

}  // namespace
