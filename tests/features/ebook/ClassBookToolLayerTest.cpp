/*
 * Drives the class book tool bar through taps and checks which buttons end up selected, what the
 * scene is told, what is stored and how the bar fits its width. The fixture builds a book, puts a
 * bar over it in the running scene and hands the bar one event recorder that collects the taps of
 * the whole test. Choices pass from one bar to the next through the "classtool" user settings, so
 * anything a bar should start from, including rights and settings, is put in place before the bar
 * is built.
 */
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/tools/CClassBookToolButton.h"
#include "features/ebook/tools/CClassBookToolLayer.h"
#include "tests/features/ebook/EbookFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// What the bar told the scene.
class ToolEvents : public cocos2d::CCObject {
public:
    // The bar passes the tapped button as an untyped pointer, so the cast holds only while the
    // second argument is a CClassBookToolButton. The id sent beside it must be that button's own.
    bool On(int id, void* button, void*, void*) {
        ids.push_back(id);
        EXPECT_EQ(id, static_cast<CClassBookToolButton*>(button)->GetId());
        return true;
    }
    std::vector<int> ids;
};

class ClassBookToolBar : public ebooktest::EbookScreen {
protected:
    // Returns null when the layer can't be created or set up, so callers assert the result before
    // they tap. The handler is attached before the layer joins the scene.
    CClassBookToolLayer* bar(bool withBoard, int status = 0, float width = 1900) {
        CBookInfo* shown = book("[]");
        shown->status = status;
        CClassBookToolLayer* layer = CClassBookToolLayer::create();
        if (!layer || !layer->InitWithBook(cocos2d::CCSize(width, 80), shown, withBoard))
            return nullptr;
        layer->SetHandler(&events, event_selector(ToolEvents::On), nullptr);
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(layer);
        return layer;
    }
    // Ids without a button on this bar are skipped, so a choice whose buttons are not shown never
    // appears in the set. A bar built without board colours reports none of 70 to 72.
    static std::set<int> selected(CClassBookToolLayer* layer) {
        std::set<int> ids;
        for (int id = 1; id <= 72; ++id) {
            if (CClassBookToolButton* button = layer->FindButton(id); button && button->IsSelected())
                ids.insert(id);
        }
        return ids;
    }
    static vqJson* stored() { return vqApp::GetUserSettings()->getObject("classtool", true); }
    ToolEvents events;
};

TEST_F(ClassBookToolBar, TappedButtonsShowTheirToolsChoicesAndTellTheScene) {
    // Must be written before the bar is built, because the bar takes its starting choices from
    // here. 75 lies outside the board ids 70 to 72.
    stored()->setInt("boardcr", 75);
    CClassBookToolLayer* layer = bar(true);
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ((std::set<int>{1, 70}), selected(layer))
        << "the mouse, and a stored board colour out of range reads as the first";

    // The rows run in order on one bar and each starts from what the row before left. Tapping 2
    // shows 31 again only because 31 was tapped just before, and 72 is still selected once the
    // mouse is chosen.
    const struct {
        int tapped;
        std::set<int> shown;
    } taps[] = {
        {25, {2, 10, 25, 70}},  // a width takes the pen and the current colour
        {31, {2, 31, 70}},      // a highlighter takes the pen alone
        {2, {2, 31, 70}},       // the pen comes back with its highlighter
        {42, {3, 42, 70}},      // a rubber size takes the rubber
        {72, {3, 42, 72}},      // a board colour changes nothing else
        {1, {1, 72}},
    };
    for (const auto& t : taps) {
        tap(layer->FindButton(t.tapped));
        EXPECT_EQ(t.shown, selected(layer)) << "after " << t.tapped;
    }
    std::vector<int> expected;
    for (const auto& t : taps)
        expected.push_back(t.tapped);
    // One event comes for each tap, in tap order. Tapping 25 also selects the pen, but only 25 is
    // reported.
    EXPECT_EQ(expected, events.ids);
}

TEST_F(ClassBookToolBar, TheChoicesOutliveTheBar) {
    CClassBookToolLayer* layer = bar(true);
    ASSERT_NE(nullptr, layer);
    tap(layer->FindButton(23));
    tap(layer->FindButton(13));
    tap(layer->FindButton(71));
    layer->removeFromParent();
    harness.step(0);

    EXPECT_EQ(23, stored()->getInt("line", 0));
    EXPECT_EQ(13, stored()->getInt("cr", 0));
    EXPECT_EQ(71, stored()->getInt("boardcr", 0));
    // Asked of the class while no bar is in the scene, so the colour can't come from a live layer.
    const cocos2d::ccColor3B board = CClassBookToolLayer::GetBoardColor();
    EXPECT_EQ(220, board.r);

    CClassBookToolLayer* again = bar(false);
    ASSERT_NE(nullptr, again);
    // The pen is tapped first so that the drawing info describes it; width and colour then come
    // from the ids 23 and 13 that the removed bar stored.
    tap(again->FindButton(2));
    vqClassBookDrawInfo info;
    ASSERT_TRUE(again->GetDrawInfo(&info));
    EXPECT_EQ(5, info.width) << "width 4 draws 5 wide";
    EXPECT_EQ(255, info.colour.b);
}

TEST_F(ClassBookToolBar, BoardColoursAndEditingToolsShowOnlyWhereTheyApply) {
    // The id lists are samples, and an id in neither list is not checked. With admin rights,
    // status 200 swaps button 65 for 66, and the internal setting adds 62, 63, 64 and 67.
    const struct {
        bool withBoard;
        bool admin;
        bool internal;
        int status;
        std::set<int> present;
        std::set<int> absent;
    } cases[] = {
        {false, false, false, 0, {1, 2, 3, 44}, {70, 50, 65, 66, 63}},
        {true, false, false, 0, {70, 71, 72}, {50, 65}},
        {false, true, false, 0, {50, 51, 52, 65}, {66, 62, 63, 64, 67, 70}},
        {false, true, false, 200, {66}, {65}},
        {false, true, true, 0, {62, 63, 64, 67}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "board " << c.withBoard << " admin " << c.admin << " internal "
                                        << c.internal << " status " << c.status);
        // The session is shared by all rows, so rights given in one row would carry over into the
        // next without this.
        session.powers.clear();
        if (c.admin)
            session.powers[1175].zones = {0};
        // Written as 0 too, so that a 1 from another row can't linger.
        vqApp::GetShareSettings()->setChildInt("setting", "internal", c.internal ? 1 : 0);
        CClassBookToolLayer* layer = bar(c.withBoard, c.status);
        ASSERT_NE(nullptr, layer);
        for (int id : c.present)
            EXPECT_NE(nullptr, layer->FindButton(id)) << id;
        for (int id : c.absent)
            EXPECT_EQ(nullptr, layer->FindButton(id)) << id;
        layer->removeFromParent();
    }
}

TEST_F(ClassBookToolBar, AddPageClearsEveryOtherChoice) {
    // Button 63 is present only with both this right and the internal setting, as the table of the
    // test above shows.
    session.powers[1175].zones = {0};
    vqApp::GetShareSettings()->setChildInt("setting", "internal", 1);
    CClassBookToolLayer* layer = bar(false);
    ASSERT_NE(nullptr, layer);
    // Gives the pen, a colour and a width something to lose, so the check after the next tap can't
    // pass on an untouched bar.
    tap(layer->FindButton(25));
    tap(layer->FindButton(63));
    EXPECT_EQ(std::set<int>{63}, selected(layer));
    vqClassBookDrawInfo info;
    // False differs from the mouse, which is a tool of its own and makes GetDrawInfo return true.
    EXPECT_FALSE(layer->GetDrawInfo(&info)) << "no drawing tool is chosen";
}

TEST_F(ClassBookToolBar, ABarWiderThanTheBookShrinksToItAndStillTakesTaps) {
    session.powers[1175].zones = {0};
    CClassBookToolLayer* layer = bar(true, 0, 600);
    ASSERT_NE(nullptr, layer);
    const cocos2d::CCRect shown = layer->GetBar()->boundingBox();
    EXPECT_GE(shown.getMinX(), 0);
    // The half unit leaves room for rounding in the scaled width.
    EXPECT_LE(shown.getMaxX(), 600.5f);
    tap(layer->FindButton(21));
    EXPECT_EQ((std::set<int>{2, 10, 21, 70}), selected(layer));
}

// Between the side bars of a narrow window the bar puts its groups in rows of its height instead of
// shrinking them: every button keeps its size, lies inside the bar and apart from the others, and works.
TEST_F(ClassBookToolBar, ABarInANarrowBookWrapsItsGroupsIntoRowsAtFullSize) {
    session.powers[1175].zones = {0};
    CClassBookToolLayer* layer = bar(true, 0, 400);
    ASSERT_NE(nullptr, layer);
    const float height = layer->getContentSize().height;
    EXPECT_GT(height, 80);
    // With rows 80 high, a height of 160 leaves 0, while 200 would leave 40 and fail.
    EXPECT_FLOAT_EQ(0, std::fmod(height, 80.0f)) << "whole rows";
    EXPECT_FLOAT_EQ(1, layer->GetBar()->getScale());
    // Gives a node's box in world space, so that buttons and the layer can be compared although
    // their parents differ. The content size is unscaled, so the scales of the node and its parent
    // are multiplied in; a scale further up would not be counted in the size.
    const auto box = [](cocos2d::CCNode* node) {
        const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPointZero);
        const cocos2d::CCSize size = node->getContentSize();
        return cocos2d::CCRect(low.x, low.y, size.width * node->getScaleX() * node->getParent()->getScaleX(),
                               size.height * node->getScaleY() * node->getParent()->getScaleY());
    };
    const cocos2d::CCRect frame = box(layer);
    std::vector<std::pair<int, cocos2d::CCRect>> shown;
    for (int id : {1, 2, 10, 11, 12, 13, 20, 25, 30, 32, 3, 40, 44, 70, 72, 50, 51, 52, 65}) {
        CClassBookToolButton* button = layer->FindButton(id);
        ASSERT_NE(nullptr, button) << id;
        const cocos2d::CCRect at = box(button);
        EXPECT_GE(at.getMinX(), frame.getMinX() - 0.5f) << id;
        EXPECT_LE(at.getMaxX(), frame.getMaxX() + 0.5f) << id;
        EXPECT_GE(at.getMinY(), frame.getMinY() - 0.5f) << id;
        EXPECT_LE(at.getMaxY(), frame.getMaxY() + 0.5f) << id;
        // Each button is compared with those placed before it, which covers every pair once.
        for (const auto& [other, otherAt] : shown)
            EXPECT_FALSE(at.intersectsRect(otherAt)) << id << " over " << other;
        shown.emplace_back(id, at);
    }
    tap(layer->FindButton(21));
    EXPECT_EQ((std::set<int>{2, 10, 21, 70}), selected(layer));
    tap(layer->FindButton(51));
    // Calling back() on an empty vector is undefined, so the test stops here if no tap was
    // reported.
    ASSERT_FALSE(events.ids.empty());
    EXPECT_EQ(51, events.ids.back()) << "a button of the last row";
}

TEST(ClassBookToolButton, AMissingImageMakesNoButton) {
    // Creation alone succeeds without an image; the failure shows only in the result of
    // InitWithImage.
    CClassBookToolButton* button = CClassBookToolButton::create();
    EXPECT_FALSE(button->InitWithImage("no-such-tool", 99, false));
}

}  // namespace
