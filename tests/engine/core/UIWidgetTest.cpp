/*
 * Checks how widgets answer touches, where they place their children and which picture they show
 * for a state or a percentage. The fixture builds a running scene with a touch group and a root
 * layout as large as the window; the widgets under test mostly hang below that root and report to
 * one event log. Touch tests send points through the harness and compare the log, while picture
 * tests write small PNG files and look up the visible sprite among a widget's nodes. The text
 * field test needs no touches and works with a harness of its own.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/ui/Button.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Layout.h"
#include "engine/core/ui/LoadingBar.h"
#include "engine/core/ui/Slider.h"
#include "engine/core/ui/TextField.h"
#include "engine/core/ui/TouchGroup.h"
#include "testing/EngineHarness.h"
#include "tests/engine/core/TestPictures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::ui;

namespace {

// Records the touch events of the widgets it listens to, as "name:type".
class EventLog : public CCObject {
public:
    void onTouch(CCObject* sender, int type) {
        // The numbers seen in the expectations are 0 for a press, 1 for a move, 2 for a release
        // inside the widget and 3 for a release outside or a cancel, so "ok:0", "ok:2" is a plain
        // tap on "ok".
        events.push_back(std::string(static_cast<Widget*>(sender)->getName()) + ":" + std::to_string(type));
        // Comes after the entry is written, because removal may drop the last reference to the
        // sender and its name could then no longer be read.
        if (removeOnEnd && type == TOUCH_EVENT_ENDED)
            static_cast<Widget*>(sender)->removeFromParent();
    }
    void onCheck(CCObject*, CheckBoxEventType type) { checks.push_back(type); }
    void onSlide(CCObject* sender, SliderEventType) {
        percents.push_back(static_cast<Slider*>(sender)->getPercent());
    }
    std::vector<std::string> events;
    std::vector<int> checks;
    std::vector<int> percents;
    bool removeOnEnd = false;
};

class Widgets : public ::testing::Test {
protected:
    Widgets() {
        scene = CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
        group = TouchGroup::create();
        scene->addChild(group);
        root = Layout::create();
        root->setSize(CCSize(800, 600));
        group->addWidget(root);
    }

    // The anchor is the lower-left corner, so `rect` is the area the button covers in its parent's
    // coordinates: CCRect(50, 50, 100, 100) under the root answers from (50, 50) to (150, 150).
    // Without a parent the button goes under the root; either way the parent owns it, and the
    // returned pointer is valid only while it stays there.
    Button* button(const char* name, CCRect rect, Widget* parent = nullptr) {
        Button* b = Button::create();
        b->setName(name);
        b->setAnchorPoint(CCPointZero);
        b->setPosition(rect.origin);
        b->setSize(rect.size);
        b->addTouchEventListener(&log, toucheventselector(EventLog::onTouch));
        (parent ? parent : root)->addChild(b);
        return b;
    }

    vqtest::EngineHarness harness{CCSize(800, 600)};
    CCScene* scene = nullptr;
    TouchGroup* group = nullptr;
    Layout* root = nullptr;
    EventLog log;
};

using Strings = std::vector<std::string>;

// The picture of the given kind a widget shows (at the given z-order, when one is given).
template <typename Kind>
Kind* pictureOf(Widget* widget, std::optional<int> zOrder = std::nullopt) {
    CCObject* child = nullptr;
    // The qualified call matters: a widget's own getChildren() lists child widgets only, while the
    // sprites it draws with are found in the list of the CCNode base.
    CCARRAY_FOREACH(widget->CCNode::getChildren(), child) {
        auto* kind = dynamic_cast<Kind*>(child);
        // Takes the first visible match and ends in null when there is none. A z-order is needed
        // where several pictures show at once, as in a slider, whose progress is at -2 and ball at
        // -1.
        if (kind && kind->isVisible() && (!zOrder || kind->getZOrder() == *zOrder))
            return kind;
    }
    return nullptr;
}

// A plain picture of the given size in the harness's folder; returns its path.
std::string writePicture(vqtest::EngineHarness& harness, const char* name, int width, int height) {
    const auto png = enginetest::makePng(width, height, [](int x, int) {
        return enginetest::Rgba{static_cast<std::uint8_t>(x), 0, 0, 255};
    });
    // Built from the byte range, since PNG data contains zero bytes that would cut short a string
    // made from a plain char pointer.
    return harness.home().writeFile(name, std::string(png.begin(), png.end()));
}

TEST_F(Widgets, TouchEventsFollowWhereTheTouchEnds) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, CCPoint>> steps;  // b(egin), m(ove), e(nd), c(ancel)
        Strings expected;
    } cases[] = {
        {"tap inside", {{'b', {50, 50}}, {'e', {50, 50}}}, {"ok:0", "ok:2"}},
        {"drag within", {{'b', {20, 20}}, {'m', {80, 80}}, {'e', {80, 80}}}, {"ok:0", "ok:1", "ok:2"}},
        {"release outside",
         {{'b', {50, 50}}, {'m', {300, 300}}, {'e', {300, 300}}},
         {"ok:0", "ok:1", "ok:3"}},
        {"back inside before release",
         {{'b', {50, 50}}, {'m', {300, 300}}, {'m', {60, 60}}, {'e', {60, 60}}},
         {"ok:0", "ok:1", "ok:1", "ok:2"}},
        {"cancelled", {{'b', {50, 50}}, {'c', {50, 50}}}, {"ok:0", "ok:3"}},
        {"begins outside", {{'b', {150, 50}}, {'e', {50, 50}}}, {}},
    };
    button("ok", CCRect(0, 0, 100, 100));
    // One button serves all the cases, so each touch that reaches it must be finished by an end or
    // a cancel. The widget is chosen at the press: a touch that begins at (150, 50) stays unheard
    // even when it is released over the button.
    for (const Case& c : cases) {
        log.events.clear();
        for (const auto& [kind, point] : c.steps) {
            if (kind == 'b')
                harness.touchBegin(point);
            if (kind == 'm')
                harness.touchMove(point);
            if (kind == 'e')
                harness.touchEnd(point);
            if (kind == 'c')
                harness.touchCancel(point);
        }
        EXPECT_EQ(log.events, c.expected) << c.name;
    }
}

TEST_F(Widgets, HiddenDisabledOrUntouchableWidgetsAreNotHit) {
    struct Case {
        const char* name;
        void (*spoil)(Button* b, Layout* panel);
    } cases[] = {
        {"hidden", [](Button* b, Layout*) { b->setVisible(false); }},
        {"disabled", [](Button* b, Layout*) { b->setEnabled(false); }},
        {"touch off", [](Button* b, Layout*) { b->setTouchEnabled(false); }},
        {"parent hidden", [](Button*, Layout* panel) { panel->setVisible(false); }},
        {"outside clipping parent",
         [](Button*, Layout* panel) {
             panel->setClippingEnabled(true);
             // The button still covers (50, 50), but the panel now ends at 40, so the tap falls on
             // the part that is clipped away.
             panel->setSize(CCSize(40, 40));
         }},
    };
    for (const Case& c : cases) {
        // Each case spoils its button or panel for good, so the next one starts with new ones.
        root->removeAllChildren();
        Layout* panel = Layout::create();
        panel->setSize(CCSize(200, 200));
        root->addChild(panel);
        Button* b = button("ok", CCRect(0, 0, 100, 100), panel);
        c.spoil(b, panel);
        log.events.clear();
        harness.tap(CCPoint(50, 50));
        EXPECT_TRUE(log.events.empty()) << c.name;
    }
}

TEST_F(Widgets, TheTopmostWidgetTakesTheTouch) {
    Button* low = button("low", CCRect(0, 0, 100, 100));
    button("later", CCRect(0, 0, 100, 100));
    harness.tap(CCPoint(50, 50));
    EXPECT_EQ(log.events, (Strings{"later:0", "later:2"}));

    log.events.clear();
    // At equal z-order the widget added later lies on top; a higher z-order outweighs that, so the
    // same tap now goes to "low".
    low->setZOrder(5);
    harness.tap(CCPoint(50, 50));
    EXPECT_EQ(log.events, (Strings{"low:0", "low:2"}));

    log.events.clear();
    // The child covers 10 to 30 on both axes, so (15, 15) lies in both buttons; the child takes
    // the touch and its parent hears nothing.
    button("child", CCRect(10, 10, 20, 20), low);
    harness.tap(CCPoint(15, 15));
    EXPECT_EQ(log.events, (Strings{"child:0", "child:2"}));
}

TEST_F(Widgets, ATouchNoWidgetTakesReachesTheHandlersBelow) {
    struct Below : CCLayer {
        bool ccTouchBegan(CCTouch*, CCEvent*) override {
            ++began;
            return true;
        }
        int began = 0;
    };
    Below* below = new Below();
    below->init();
    below->autorelease();
    below->setTouchMode(kCCTouchesOneByOne);
    // A larger number is served later, so this layer is asked only about touches that the group
    // has let pass.
    below->setTouchPriority(10);
    below->setTouchEnabled(true);
    scene->addChild(below);
    button("ok", CCRect(0, 0, 100, 100));

    harness.tap(CCPoint(50, 50));
    EXPECT_EQ(below->began, 0);
    // This point is inside the root layout, which covers the whole window: the root does not take
    // touches by itself.
    harness.tap(CCPoint(300, 300));
    EXPECT_EQ(below->began, 1);
}

TEST_F(Widgets, AScrollViewAboveKeepsOutTouchesBeyondItsView) {
    // The group sits in a 100x100 view at the origin; its button lies partly outside the view.
    group->removeFromParent();
    auto* view = extension::CCScrollView::create(CCSize(100, 100));
    view->addChild(group);
    scene->addChild(view);
    button("ok", CCRect(50, 50, 100, 100));
    // The button reaches from 50 to 150 and the view ends at 100, so (140, 140) is on the button
    // but out of view, while (80, 80) is inside both.
    harness.tap(CCPoint(140, 140));
    EXPECT_TRUE(log.events.empty());
    harness.tap(CCPoint(80, 80));
    EXPECT_EQ(log.events, (Strings{"ok:0", "ok:2"}));
}

TEST_F(Widgets, AWidgetRemovedByItsOwnHandlerEndsCleanly) {
    log.removeOnEnd = true;
    button("ok", CCRect(0, 0, 100, 100));
    harness.tap(CCPoint(50, 50));
    harness.step();
    EXPECT_EQ(log.events, (Strings{"ok:0", "ok:2"}));
    EXPECT_EQ(root->getChildByName("ok"), nullptr);
}

TEST_F(Widgets, ChildrenArePlacedFromTheParentsAnchorPoint) {
    // A 200x100 panel centred on (300, 400) has its lower-left corner at (200, 350); its children
    // start at its anchor point.
    Layout* panel = Layout::create();
    panel->setSize(CCSize(200, 100));
    panel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    panel->setPosition(300, 400);
    root->addChild(panel);
    Widget* child = Widget::create();
    child->setAnchorPoint(CCPointZero);
    child->setPosition(10, 20);
    panel->addChild(child);

    EXPECT_EQ(panel->convertToWorldSpace(CCPointZero), CCPoint(200, 350));
    // Counted from the anchor point at (300, 400): 300 + 10 and 400 + 20. Counted from the panel's
    // lower-left corner it would be (210, 370).
    EXPECT_EQ(child->convertToWorldSpace(CCPointZero), CCPoint(310, 420));
}

TEST_F(Widgets, RendererNodesStayOutOfTheWidgetTree) {
    Button* b = button("ok", CCRect(0, 0, 100, 100));
    b->setTitleText("OK");
    button("inner", CCRect(0, 0, 10, 10), b);
    // Only "inner" counts, not the nodes that draw the button and its title. That is also why
    // removeAllChildren() below can empty the list and leave the title in place.
    ASSERT_EQ(b->getChildren()->count(), 1u);
    EXPECT_STREQ(static_cast<Widget*>(b->getChildren()->objectAtIndex(0))->getName(), "inner");
    b->removeAllChildren();
    EXPECT_EQ(b->getChildren()->count(), 0u);
    EXPECT_STREQ(b->getTitleText(), "OK");
}

TEST_F(Widgets, ButtonShowsThePictureOfItsState) {
    const auto png = enginetest::makePng(4, 4, [](int, int) { return enginetest::Rgba{255, 0, 0, 255}; });
    const std::string normal = harness.home().writeFile("n.png", std::string(png.begin(), png.end()));
    const std::string pressed = harness.home().writeFile("p.png", std::string(png.begin(), png.end()));
    const std::string disabled = harness.home().writeFile("d.png", std::string(png.begin(), png.end()));
    Button* b = button("ok", CCRect(0, 0, 100, 100));
    b->loadTextures(normal.c_str(), pressed.c_str(), disabled.c_str());
    EXPECT_STREQ(b->shownState(), "normal");

    harness.touchBegin(CCPoint(50, 50));
    EXPECT_STREQ(b->shownState(), "pressed");
    harness.touchMove(CCPoint(300, 300));
    EXPECT_STREQ(b->shownState(), "normal");
    harness.touchEnd(CCPoint(300, 300));

    // Not bright only changes the look: the button still answers touches.
    b->setBright(false);
    EXPECT_FALSE(b->isBright());
    EXPECT_STREQ(b->shownState(), "disabled");
    log.events.clear();
    harness.tap(CCPoint(50, 50));
    EXPECT_EQ(log.events, (Strings{"ok:0", "ok:2"}));
    // Finishing a touch must go back to the look that fits the bright flag, not simply to
    // "normal".
    EXPECT_STREQ(b->shownState(), "disabled");

    b->setBright(true);
    EXPECT_STREQ(b->shownState(), "normal");
}

TEST_F(Widgets, CheckBoxTogglesOnATapInsideOnly) {
    CheckBox* box = CheckBox::create();
    box->setName("box");
    box->setAnchorPoint(CCPointZero);
    box->setSize(CCSize(50, 50));
    box->addEventListenerCheckBox(&log, checkboxselectedeventselector(EventLog::onCheck));
    root->addChild(box);

    harness.tap(CCPoint(25, 25));
    EXPECT_TRUE(box->getSelectedState());
    // Pressed inside and released outside: the state stays selected and no event is sent, so the
    // list at the end holds two entries for three touches.
    harness.touchBegin(CCPoint(25, 25));
    harness.touchEnd(CCPoint(200, 200));
    EXPECT_TRUE(box->getSelectedState());
    harness.tap(CCPoint(25, 25));
    EXPECT_FALSE(box->getSelectedState());
    EXPECT_EQ(log.checks, (std::vector<int>{CHECKBOX_STATE_EVENT_SELECTED, CHECKBOX_STATE_EVENT_UNSELECTED}));
}

TEST_F(Widgets, SliderFollowsTheTouchAlongItsBar) {
    Slider* slider = Slider::create();
    slider->setAnchorPoint(CCPointZero);
    slider->setPosition(100, 0);
    slider->setSize(CCSize(200, 20));
    slider->addEventListenerSlider(&log, sliderpercentchangedselector(EventLog::onSlide));
    root->addChild(slider);

    harness.touchBegin(CCPoint(150, 10));
    harness.touchMove(CCPoint(250, 10));
    harness.touchMove(CCPoint(400, 10));
    harness.touchEnd(CCPoint(400, 10));
    // The bar runs from x = 100 to 300, so 150 gives 50 / 200 = 25 percent and 250 gives 75. At
    // 400 the result would be 150 and is held at 100. The release at the same point adds no entry.
    EXPECT_EQ(log.percents, (std::vector<int>{25, 75, 100}));
}

TEST_F(Widgets, LoadingBarCutsItsPictureAtThePercentage) {
    const std::string file = writePicture(harness, "bar.png", 40, 10);
    struct Case {
        LoadingBarType direction;
        int percent;
        CCRect textureRect;  // the part of the picture that shows
        float x;             // where that part starts in the bar
    } cases[] = {
        {LoadingBarTypeLeft, 30, CCRect(0, 0, 12, 10), 0},
        {LoadingBarTypeRight, 30, CCRect(28, 0, 12, 10), 140},
        {LoadingBarTypeLeft, 100, CCRect(0, 0, 40, 10), 0},
        {LoadingBarTypeRight, 0, CCRect(40, 0, 0, 10), 200},
    };
    // The picture is 40 pixels wide and the bar 200 points, a scale of 5. At 30 percent 12 pixels
    // show: from the left they are 0 to 12, placed at 0; from the right they are 28 to 40, placed
    // at 200 - 12 * 5 = 140. At 0 percent the part has no width and sits at the far edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.percent));
        LoadingBar* bar = LoadingBar::create();
        bar->loadTexture(file.c_str());
        bar->setSize(CCSize(200, 20));
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        CCSprite* picture = pictureOf<CCSprite>(bar);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTextureRect(), c.textureRect);
        // The visible part keeps the whole bar's scale: 5 bar points per picture pixel, not squeezed.
        EXPECT_FLOAT_EQ(picture->getScaleX(), 5);
        EXPECT_FLOAT_EQ(picture->getScaleY(), 2);
        EXPECT_FLOAT_EQ(picture->getPositionX(), c.x);
    }

    // A nine-part bar is narrowed instead, so that its rounded ends stay whole.
    LoadingBar* nine = LoadingBar::create();
    nine->setScale9Enabled(true);
    nine->loadTexture(file.c_str());
    nine->setSize(CCSize(200, 20));
    nine->setPercent(40);
    auto* nineParts = pictureOf<extension::CCScale9Sprite>(nine);
    ASSERT_NE(nineParts, nullptr);
    EXPECT_EQ(nineParts->getPreferredSize(), CCSize(80, 20));
}

TEST_F(Widgets, SliderShowsItsBallForTheStateAndCutsItsProgress) {
    const std::string bar = writePicture(harness, "bar.png", 50, 10);
    // The three balls differ in size, 10, 14 and 8 pixels, so the size of the visible sprite tells
    // which of them is on show.
    const std::string normal = writePicture(harness, "ball.png", 10, 10);
    const std::string pressed = writePicture(harness, "ballPressed.png", 14, 14);
    const std::string disabled = writePicture(harness, "ballDisabled.png", 8, 8);
    const std::string layout = R"({"version":1,"root":{"kind":"Slider","pos":[100,0],"anchor":[0,0],"size":[200,20],"percent":25,)"
                               R"("bar":")" + bar + R"(","progress":")" + bar + R"(","ball":")" + normal +
                               R"(","ballPressed":")" + pressed + R"(","ballDisabled":")" + disabled + R"("}})";
    auto* slider = dynamic_cast<Slider*>(GUIReader::shareReader()->widgetFromJsonText(layout));
    ASSERT_NE(slider, nullptr);
    root->addChild(slider);
    EXPECT_STREQ(slider->shownBallState(), "normal");

    // The progress shows the first quarter of its picture at the bar's scale.
    CCSprite* progress = pictureOf<CCSprite>(slider, -2);
    ASSERT_NE(progress, nullptr);
    // 25 percent of 50 pixels is 12.5, and at scale 200 / 50 = 4 that covers 50 points, a quarter
    // of the bar. The cut is not rounded to whole pixels.
    EXPECT_EQ(progress->getTextureRect(), CCRect(0, 0, 12.5f, 10));
    EXPECT_FLOAT_EQ(progress->getScaleX(), 4);

    harness.touchBegin(CCPoint(200, 10));
    EXPECT_STREQ(slider->shownBallState(), "pressed");
    // The pressed ball is centred on the value the touch moved to.
    CCSprite* shown = pictureOf<CCSprite>(slider, -1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getContentSize(), CCSize(14, 14));
    // The touch at x = 200 is 100 points along a bar that starts at 100. The sprite is placed by
    // its left edge, so half of the 14 point ball is taken off. With the 10 point ball's half the
    // pressed one would sit off centre.
    EXPECT_FLOAT_EQ(shown->getPositionX(), 100 - 7);
    harness.touchEnd(CCPoint(200, 10));
    EXPECT_STREQ(slider->shownBallState(), "normal");

    slider->setBright(false);
    EXPECT_STREQ(slider->shownBallState(), "disabled");

    // Without pressed and disabled pictures the normal ball stays on show.
    slider->loadSlidBallTextures(normal.c_str(), "", "");
    // The slider is still not bright here, so this is the fallback for the disabled look; the
    // touch that follows tries the one for the pressed look.
    EXPECT_STREQ(slider->shownBallState(), "normal");
    harness.touchBegin(CCPoint(200, 10));
    EXPECT_STREQ(slider->shownBallState(), "normal");
    harness.touchEnd(CCPoint(200, 10));
}

TEST(TextFieldText, MaxLengthCountsCharactersAndPasswordsShowStars) {
    vqtest::EngineHarness harness;
    TextField* field = TextField::create();
    field->setPlaceHolder("name");
    EXPECT_STREQ(field->getVirtualRenderer()->getString(), "name");

    field->setMaxLength(3);
    field->setMaxLengthEnabled(true);
    // Four characters, each three bytes long in UTF-8. The limit of 3 keeps three whole
    // characters, nine bytes; counted in bytes it would leave only the first.
    field->setText("中文字符");
    EXPECT_STREQ(field->getStringValue(), "中文字");

    // One star stands for each character, not for each byte. Password mode stays on to the end,
    // yet the placeholder is shown as written and not as stars.
    field->setPasswordEnabled(true);
    EXPECT_STREQ(field->getVirtualRenderer()->getString(), "***");
    field->setText("");
    EXPECT_STREQ(field->getVirtualRenderer()->getString(), "name");
}

}  // namespace
