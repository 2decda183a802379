/*
 * Turns bookstore links into screens and checks which one comes out, then drives the tab host that
 * swaps the mall's main pages. A link goes through vqBookMallHomeScene::scene, which hands back a
 * scene with the screen as its user data, or null when nothing is to be shown. The share user
 * travels beside it in a global parameter, so the link test seeds that before each case and
 * removes it at the end. The tab test works on the host from OfSession and empties it when done.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/channel/vqBookMallChannelScene.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/home/vqBookMallLink.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "runtime/CURI.h"
#include "runtime/vqGlobalParams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using bookmall_test::BookMallFixture;

// The parameter holds a number in pointer form, so it is cast back and not dereferenced. A null
// pointer reads as 0, the value expected after a link to the home page.
intptr_t ShareUser() {
    return reinterpret_cast<intptr_t>(GetGlobalParam(vqBookMallTabHost::kShareUserParam));
}

class BookMallEntry : public BookMallFixture {};

TEST_F(BookMallEntry, LinksOpenWhatTheyNameOrNothing) {
    // Nothing and Told both mean a null scene and differ in whether ToldCount rises. Grid and
    // LimitedTime are one screen class, told apart by limitedTime().
    enum Opens { Nothing, Detail, Home, Told, Grid, LimitedTime };
    struct Case {
        const char* link;
        Opens opens;
        intptr_t shareUser;
    };
    // Every case starts with user 9 as the earlier sharer.
    const Case cases[] = {
        {"vqshell://bookstore?action=detail&bookid=0", Nothing, 9},
        {"vqshell://bookstore?action=detail", Nothing, 9},
        {"vqshell://bookstore?action=detail&bookid=12abc", Nothing, 9},
        {"vqshell://bookstore?action=detail&bookid=99999999999", Nothing, 9},
        {"vqshell://bookstore?action=detail&bookid=501&shareuser=0", Detail, 9},
        {"vqshell://bookstore?action=detail&bookid=501&shareuser=x7", Detail, 9},
        {"vqshell://bookstore?action=detail&bookid=501&shareuser=77", Detail, 77},
        {"vqshell://bookstore?action=channel&channelid=5&type=zz", Nothing, 9},
        {"vqshell://bookstore?action=channel&channelid=5&type=zz&kjchannel=1", Told, 9},
        {"vqshell://bookstore?action=channel&channelid=5", Grid, 9},
        {"vqshell://bookstore?action=channel&channelid=5&type=xs&name=Today", LimitedTime, 9},
        {"vqshell://bookstore?action=channel&channelid=0&type=xs", Nothing, 9},
        {"vqshell://bookstore?action=list&bookid=", Nothing, 9},
        {"vqshell://bookstore?action=other", Home, 0},
        {"vqshell://bookstore", Home, 0},
    };
    for (const Case& c : cases) {
        // Links can overwrite this value (shareuser=77 leaves 77, a home link leaves 0), so
        // without the reset one case would leak into the next.
        SetGlobalParam(vqBookMallTabHost::kShareUserParam, GlobalParamInt(9));
        CURI link(c.link);
        // The count runs on across the cases, so it is compared with its value just before the
        // link.
        const int told = vqAppEntryFactories::ToldCount();
        cocos2d::CCScene* scene = vqBookMallHomeScene::scene(&link);
        // User data is an untyped pointer, so it is cast to the common base first and the
        // dynamic_casts below find the class. With a null scene they give null as well, which fits
        // Nothing and Told.
        cocos2d::CCObject* screen = scene ? static_cast<cocos2d::CCObject*>(scene->getUserData()) : nullptr;
        EXPECT_EQ(dynamic_cast<vqBookMallDetailScene2*>(screen) != nullptr, c.opens == Detail) << c.link;
        EXPECT_EQ(dynamic_cast<vqBookMallHomeScene*>(screen) != nullptr, c.opens == Home) << c.link;
        auto* channel = dynamic_cast<vqBookMallChannelScene*>(screen);
        EXPECT_EQ(channel != nullptr, c.opens == Grid || c.opens == LimitedTime) << c.link;
        if (channel) {
            EXPECT_EQ(channel->limitedTime(), c.opens == LimitedTime) << c.link;
            EXPECT_EQ(channel->channelId(), 5) << c.link;
            EXPECT_EQ(channel->name(), c.opens == LimitedTime ? "Today" : "") << c.link;
        }
        EXPECT_EQ(scene == nullptr, c.opens == Nothing || c.opens == Told) << c.link;
        EXPECT_EQ(vqAppEntryFactories::ToldCount() > told, c.opens == Told) << c.link;
        EXPECT_EQ(ShareUser(), c.shareUser) << c.link;
    }
    EXPECT_EQ(vqBookMallHomeScene::scene(nullptr) != nullptr, true) << "no parameters open the home page";
    RemoveGlobalParam(vqBookMallTabHost::kShareUserParam);
}

// The cut counts characters, not bytes: 40 characters go in and 30 whole ones must come out, which
// is 90 bytes at three bytes each in UTF-8. A cut at 30 bytes would leave ten.
TEST(BookMallLink, NamesAreDecodedAndCutToThirtyCharacters) {
    const std::string chinese = "书";
    std::string longName;
    for (int i = 0; i < 40; ++i)
        longName += chinese;
    CURI link(("vqshell://bookstore?action=channel&name=" + longName + "&id=-12&bad=1.5").c_str());
    EXPECT_EQ(vqBookMallLink::Name(&link, "name").size(), 30 * chinese.size());
    EXPECT_EQ(vqBookMallLink::Int(&link, "id"), -12);
    EXPECT_EQ(vqBookMallLink::Int(&link, "bad"), 0) << "no whole number";
    EXPECT_EQ(vqBookMallLink::Name(nullptr, "name"), "");
    CURI encoded("vqshell://bookstore?action=channel&name=Maths%20%26%20more");
    EXPECT_EQ(vqBookMallLink::Name(&encoded, "name"), "Maths & more") << "link texts come percent-encoded";
}

class BookMallTabs : public BookMallFixture {};

TEST_F(BookMallTabs, SwitchingPopsThePagesAboveAndStandsInPlace) {
    vqBookMallTabHost* host = vqBookMallTabHost::OfSession();
    ASSERT_NE(host, nullptr);
    cocos2d::CCScene* below = harness.director().getRunningScene();
    cocos2d::CCScene* mall = vqBookMallHomeScene::scene(nullptr);
    ASSERT_NE(mall, nullptr);
    harness.director().pushScene(mall);
    harness.step();
    EXPECT_EQ(host->tab(vqBookMallTabHost::kHome), mall) << "the home is tab 0 once shown";
    // Neither index names a tab, and such a switch must leave the running scene alone.
    for (int outside : {-1, 4}) {
        host->switchTo(outside);
        harness.step();
        EXPECT_EQ(harness.director().getRunningScene(), mall);
    }
    cocos2d::CCScene* other = cocos2d::CCScene::create();
    host->setTab(vqBookMallTabHost::kMine, other);
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    // The two pages were pushed straight on the director, so the host's count is set by hand to
    // match them. The switch has to pop that many before the new tab can take the place of the
    // home.
    host->pushedCount = 2;
    host->switchTo(vqBookMallTabHost::kMine);
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), other);
    EXPECT_EQ(host->pushedCount, 0);
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), below) << "the tab stood in place of the home, not above it";
    host->releaseAll();
    EXPECT_EQ(host->tab(vqBookMallTabHost::kHome), nullptr);
}

}  // namespace
