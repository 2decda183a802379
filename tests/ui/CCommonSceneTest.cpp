/*
 * Runs a bare CCommonScene inside a headless engine and checks how its button row, title, main
 * area and window size respond to calls and taps. The fixture starts a base scene, and its push
 * helper builds a screen, wraps it in a scene of its own and steps one frame so that the director
 * switches to it. Expected sizes are taken relative to the screen's base main area, which footers
 * and headers then cut into. Fake application and window peers supply the layout scale, the screen
 * shape and the desktop area, so they have to be set before the screen is created.
 */
#include "runtime/vqEventIds.h"
#include "ui/scene/CCommonScene.h"

#include "base/vqEdition.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/ui/Label.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqGlobalParams.h"
#include "tests/ui/UiTestScene.h"
#include "ui/scene/CNewCommonTitle.h"
#include "ui/widgets/CListView.h"
#include "testing/FakeScreenApp.h"
#include "testing/FakeScreenPeers.h"
#include "testing/RecordingNames.h"
#include "ui/common/CDynaTextMng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Resizes the headless window as the platform layer resizes the real one.
class WindowPeers : public vqtest::FakeScreenPeers {
public:
    explicit WindowPeers(vqtest::EngineHarness& harness) : m_harness(harness) {}
    cocos2d::CCSize GetWorkAreaSize() override { return workArea; }
    // Records the request first and then resizes the harness, so a test can compare the list of
    // calls while the screen sees a window that really changed size.
    void ResizeGLView(bool maximised, int width, int height) override {
        resizes.push_back({maximised, width, height});
        m_harness.resize(width, height);
    }
    struct Resize {
        bool maximised;
        int width, height;
        // Lets EXPECT_EQ compare whole vectors of requests, including the maximised flag.
        bool operator==(const Resize&) const = default;
    };
    CCSize workArea{1920, 1040};
    std::vector<Resize> resizes;

private:
    vqtest::EngineHarness& m_harness;
};

class TestCommonScreen : public CCommonScene {
public:
    // Button order and window policy are set before init(), because the layout is built there and
    // a later change would come too late for it. A failed init() deletes the screen and gives
    // null. A good one is autoreleased, so the caller must add it to a parent or retain it to keep
    // it past the frame.
    static TestCommonScreen* create(std::vector<int> order, int policy = kKeepWindow) {
        auto* screen = new TestCommonScreen();
        screen->buttonOrder = std::move(order);
        screen->windowPolicy = policy;
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
};

class CommonScreenTest : public ::testing::Test {
protected:
    // The peers keep a reference to the harness, so the harness must be declared, and therefore
    // constructed, before them. Members are destroyed in reverse order, which lets the harness
    // outlive both fakes.
    CommonScreenTest() : harness(CCSize(1080, 1920), 160), peers(harness) {
        // Without VQ_SOURCE_DIR the layouts are looked up in ./res/, so the test must then be
        // started from the source directory.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        base = cocos2d::CCScene::create();
        // A scene has to be running before a screen is pushed: popping the last scene in cocos2d
        // ends the director, and the back key tests need somewhere to return to.
        harness.director().runWithScene(base);
        harness.step();
    }
    // The file utilities are a process-wide singleton that was given this fixture's resource root,
    // so they are purged before the next test sets up.
    ~CommonScreenTest() override { vqtest::EngineHarness::purgeFileUtils(); }

    // Gives null when the screen could not be built, so callers whose test depends on it assert
    // the result. pushScene() only names the next scene; the step makes it the running one.
    TestCommonScreen* Push(std::vector<int> order, int policy = CCommonScene::kKeepWindow) {
        TestCommonScreen* screen = TestCommonScreen::create(std::move(order), policy);
        if (!screen)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(screen);
        harness.director().pushScene(scene);
        harness.step();
        return screen;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeScreenApp app;
    WindowPeers peers;
    cocos2d::CCScene* base = nullptr;
};

struct OrderCase {
    const char* name;
    std::vector<int> order;
    // Widgets missing from this list are expected to be hidden, so a case states the complete
    // result and not just a part of it.
    std::vector<std::pair<const char*, float>> shown;  // button and its x
};

// The layout's "ok" button is 120 wide at x 1005: each further button sits 132 to the left.
const OrderCase kOrderCases[] = {
    {"NoButtons", {}, {}},
    {"SetupThenOk", {2, 1}, {{"setup", 1005}, {"ok", 873}}},
    {"UnknownCodesAreSkipped", {9, 12, 0, 3}, {{"share", 1005}, {"send", 873}}},
    {"AllNine",
     {1, 2, 3, 4, 5, 6, 7, 8, 9},
     {{"ok", 1005},
      {"setup", 873},
      {"send", 741},
      {"search", 609},
      {"delete", 477},
      {"prev", 345},
      {"next", 213},
      {"more", 81},
      {"share", -51}}},
};

class CommonScreenButtons : public CommonScreenTest, public ::testing::WithParamInterface<OrderCase> {};

// The x values follow 1005 - 132 * n, with n counted over the buttons shown. For nine buttons the
// last is at 1005 - 8 * 132 = -51, so the row runs past the left edge and is not squeezed. A
// skipped code leaves no gap: {9, 12, 0, 3} puts "send" at 873, directly beside "share".
TEST_P(CommonScreenButtons, ShowsTheListedButtonsFromRightToLeft) {
    const OrderCase& c = GetParam();
    TestCommonScreen* screen = Push(c.order);
    ASSERT_NE(screen, nullptr);
    // Goes through all nine names, not just the expected ones, so that a button shown by mistake
    // is noticed as well.
    for (const char* name : {"ok", "setup", "send", "search", "delete", "prev", "next", "more", "share"}) {
        auto shown = std::find_if(c.shown.begin(), c.shown.end(),
                                  [&](const auto& s) { return !strcmp(s.first, name); });
        cocos2d::ui::Widget* button = screen->GetWidget("top", name);
        // A hidden button is not found by GetWidget() at all, so null is the passing result here.
        if (shown == c.shown.end()) {
            EXPECT_EQ(button, nullptr) << name << " should be hidden";
            continue;
        }
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FLOAT_EQ(button->getPositionX(), shown->second) << name;
        EXPECT_FLOAT_EQ(button->getPositionY(), 75) << name;
    }
    // The back button is not governed by the order list: it must be there even in the case with no
    // buttons.
    EXPECT_NE(screen->GetWidget("top", "back"), nullptr);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, CommonScreenButtons, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommonScreenTest, MainAreaIsTheLayoutsMainPanelScaled) {
    // The scale must be in place before the push, since the layout is measured while the screen is
    // initialised.
    app.layoutScales = CCPoint(0.5f, 0.5f);
    TestCommonScreen* screen = Push({});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mainSize, CCSize(540, 886));  // 0.5 x 1770 rounded up past the seam
    // With neither footer nor header the current area equals the base area. The footer and header
    // tests rely on this when they subtract from baseMainSize.
    EXPECT_EQ(screen->baseMainSize, screen->mainSize);
    EXPECT_EQ(screen->mainPosition, CCPoint(0, 0));
}

// The design size keeps the short side at 1080 and takes the long side from the shape. A 1024x768
// window is 4:3, so its design is 1080 * 4 / 3 = 1440 wide and 1080 high; turned upright, the same
// shape gives 1080x1440.
TEST_F(CommonScreenTest, EachWindowShapeLoadsALayoutOfItsShape) {
    struct Case {
        CCSize window;
        vqScreenShape shape;  // what the application found at start-up
        CCSize design;
    } cases[] = {
        {{1920, 1080}, vqScreenShape::Other, {1920, 1080}},
        {{1024, 768}, vqScreenShape::Ratio4X3, {1440, 1080}},
        {{1440, 960}, vqScreenShape::Ratio3X2, {1620, 1080}},
        {{1080, 1920}, vqScreenShape::Other, {1080, 1920}},
        {{768, 1024}, vqScreenShape::Ratio4X3, {1080, 1440}},
        {{800, 1200}, vqScreenShape::Ratio3X2, {1080, 1620}},
        {{1080, 2160}, vqScreenShape::Ratio18X9, {1080, 2160}},
    };
    for (const Case& c : cases) {
        // Both the window and the reported shape are changed before create(): the window tells
        // which way up the layout is, the shape tells its ratio.
        harness.resize(static_cast<int>(c.window.width), static_cast<int>(c.window.height));
        app.shape = c.shape;
        // This screen is not put into a scene. Only the autorelease pool holds it, which is enough
        // for the checks in this pass of the loop.
        TestCommonScreen* screen = TestCommonScreen::create({1, 2});
        ASSERT_NE(screen, nullptr) << c.window.width;
        // The bar is checked relative to the design width, not the window's: for 1080 the first
        // button is at 1080 - 75 = 1005, the same x as in the button cases, and for 1440 it is at
        // 1365.
        EXPECT_EQ(screen->layoutRoot->getSize(), c.design) << c.window.width;
        // The first listed button stands at the right end of the bar, the title in its middle.
        EXPECT_FLOAT_EQ(screen->GetWidget("top", "ok")->getPositionX(), c.design.width - 75)
            << c.window.width;
        EXPECT_FLOAT_EQ(screen->GetWidget("top", "title")->getPositionX(), c.design.width / 2)
            << c.window.width;
    }
}

TEST_F(CommonScreenTest, BackKeyPopsTheScreen) {
    ASSERT_NE(Push({}), nullptr);
    EXPECT_NE(harness.director().getRunningScene(), base);
    // backKey() reports that the key was taken, but the scene change waits for the next frame,
    // hence the step before the running scene is compared.
    EXPECT_TRUE(harness.backKey());
    harness.step();
    EXPECT_EQ(harness.director().getRunningScene(), base);
}

TEST_F(CommonScreenTest, TheParentProgramsTitleKeepsItsFontSize) {
    // Must be alive while the titles are set, since the edition decides whether a long title is
    // shrunk. The next test sets the same long texts without it and expects smaller sizes.
    const vqEdition::ScopedForTest parent(Edition::Parent);
    TestCommonScreen* screen = Push({});
    auto* title = static_cast<cocos2d::ui::Label*>(screen->GetWidget("top", "title"));
    const float initial = title->getFontSize();
    for (const std::string& text : {std::string(200, 'W'), std::string(45, 'W'), std::string("Notices")}) {
        screen->SetTitle(text.c_str());
        EXPECT_FLOAT_EQ(title->getFontSize(), initial) << text.size();
    }
}

TEST_F(CommonScreenTest, LongTitleShrinksInStepsButNotBelowHalfItsFirstSize) {
    TestCommonScreen* screen = Push({});
    auto* title = static_cast<cocos2d::ui::Label*>(screen->GetWidget("top", "title"));
    const float initial = title->getFontSize();

    screen->SetTitle(std::string(200, 'W').c_str());
    // Shrinking stops once the size has dropped below half, so the last step may land a little
    // under it. With a first size of 44, half is 22 and the lower bound is trunc(20.9) - 1 = 19,
    // so sizes from 19 to just under 22 pass.
    EXPECT_LT(title->getFontSize(), initial / 2);
    EXPECT_GE(title->getFontSize(), std::trunc(initial / 2 * 0.95f) - 1);

    screen->SetTitle(std::string(45, 'W').c_str());  // fits after a few steps
    EXPECT_LT(title->getFontSize(), initial);
    EXPECT_GE(title->getFontSize(), initial / 2);
    // A title that can be made to fit ends up within 95 percent of the main area's width. The 200
    // letters above have no such check, because the size limit stops them first.
    EXPECT_LE(title->getContentSize().width, 0.95f * screen->mainSize.width);

    // A short title after a long one proves that the first size is remembered; shrinking from the
    // current size would leave every later title small.
    screen->SetTitle("Notices");  // starts again from the first size
    EXPECT_FLOAT_EQ(title->getFontSize(), initial);
    std::string text;
    screen->GetTitleText(&text);
    EXPECT_EQ(text, "Notices");
}

TEST_F(CommonScreenTest, ATitleNamingAUserShowsTheNameWhenItArrives) {
    // The recorder holds back the answer to a name request, so the test decides when the name
    // arrives. The text service must be registered before SetTitle(), which is what triggers the
    // request.
    vqtest::RecordingNames names;
    CDynaTextMng texts;
    vqtest::ScopedService<vqDynaTextServices> textsRegistered{&texts};
    TestCommonScreen* screen = Push({});
    screen->SetTitle("Homework of #(U42)");
    ASSERT_EQ(names.fetches.size(), 1u);
    // The title is not set again after the answer: the screen has to replace the placeholder in
    // the title it already shows.
    names.AnswerFetch(true, "Mia");
    std::string text;
    screen->GetTitleText(&text);
    EXPECT_EQ(text, "Homework of Mia");
}

TEST_F(CommonScreenTest, TitleFromTheNamedParameterOnFirstEntry) {
    // Global parameters carry a plain pointer, so the text is given static storage and stays valid
    // for whoever reads it.
    static const char kTitle[] = "Homework";
    SetGlobalParam("common_title", const_cast<char*>(kTitle));
    TestCommonScreen* screen = Push({});
    std::string text;
    screen->GetTitleText(&text);
    EXPECT_EQ(text, kTitle);
    // The parameter is used up by the first entry. If it stayed, the next screen pushed would take
    // over the same title.
    EXPECT_EQ(GetGlobalParam("common_title"), nullptr);
}

TEST_F(CommonScreenTest, SecondFooterReplacesTheFirst) {
    TestCommonScreen* screen = Push({});
    const CCSize base = screen->baseMainSize;
    cocos2d::CCNode* first = cocos2d::CCNode::create();
    first->setContentSize(CCSize(1080, 200));
    // The first argument is a gap between footer and main area that counts towards the height: 200
    // + 4 = 204 is taken from the main area, and its origin rises by the same amount.
    screen->SetFooterNode(4, first, {200, 200, 200}, nullptr);
    EXPECT_EQ(screen->mainSize, CCSize(base.width, base.height - 204));
    EXPECT_EQ(screen->mainPosition, CCPoint(0, 204));

    cocos2d::CCNode* second = cocos2d::CCNode::create();
    second->setContentSize(CCSize(1080, 100));
    screen->SetFooterNode(0, second, {200, 200, 200}, nullptr);
    // The old footer can still be read after it is detached, because no frame has run since it was
    // created and the autorelease pool still holds it.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), screen);
    // Measured from the base area, not from what the first footer left: the result is base - 100,
    // where stacking both would give base - 304.
    EXPECT_EQ(screen->mainSize, CCSize(base.width, base.height - 100));
    EXPECT_EQ(screen->mainPosition, CCPoint(0, 100));
    // The first footer had a gap of 4 and the second has none, so a colour layer left over here
    // would belong to the replaced footer.
    int separators = 0;  // colour layers besides the layout's root control
    for (cocos2d::CCObject* child : *screen->getChildren())
        separators += child != screen->rootControl && dynamic_cast<cocos2d::CCLayerColor*>(child) != nullptr;
    EXPECT_EQ(separators, 0);
}

// Heights add up to 60 + 90 = 150. The last node stands at y 0 and the first on top of it at y 90.
TEST_F(CommonScreenTest, StackedFootersCountTheirHeights) {
    TestCommonScreen* screen = Push({});
    cocos2d::CCArray* nodes = cocos2d::CCArray::create();
    for (float height : {60.0f, 90.0f}) {
        cocos2d::CCNode* node = cocos2d::CCNode::create();
        node->setContentSize(CCSize(1080, height));
        nodes->addObject(node);
    }
    screen->SetFooterNodes(0, nodes, {0, 0, 0}, nullptr);
    EXPECT_EQ(screen->mainPosition, CCPoint(0, 150));
    // First node on top.
    EXPECT_EQ(static_cast<cocos2d::CCNode*>(nodes->objectAtIndex(0))->getPositionY(), 90);
    EXPECT_EQ(static_cast<cocos2d::CCNode*>(nodes->objectAtIndex(1))->getPositionY(), 0);
}

TEST_F(CommonScreenTest, AHeaderBandTakesTheTopOfTheMainAreaAndKeepsTheFooter) {
    TestCommonScreen* screen = Push({});
    const CCSize base = screen->baseMainSize;
    cocos2d::CCNode* footer = cocos2d::CCNode::create();
    footer->setContentSize(CCSize(1080, 100));
    screen->SetFooterNode(0, footer, {0, 0, 0}, nullptr);
    cocos2d::CCNode* header = cocos2d::CCNode::create();
    header->setContentSize(CCSize(1080, 150));
    auto* view = cocos2d::extension::CCScrollView::create(CCSize(10, 10));
    screen->SetHeaderNode(8, header, {236, 236, 236}, view);

    // Footer 100, header 150 and gap 8 together take 258 from the height. Only the footer moves
    // the origin, so it stays at 100. The scroll view was made 10x10 on purpose, so matching the
    // main area shows that it was resized.
    EXPECT_EQ(screen->mainSize, CCSize(base.width, base.height - 258));
    EXPECT_EQ(screen->mainPosition, CCPoint(0, 100));
    EXPECT_EQ(view->getViewSize(), screen->mainSize);
    // The band's top edge is the main area's top, the node at the band's top.
    const CCPoint top = header->convertToWorldSpace(CCPoint(0, 150));
    EXPECT_FLOAT_EQ(top.y, screen->baseMainPosition.y + base.height);

    cocos2d::CCNode* second = cocos2d::CCNode::create();
    second->setContentSize(CCSize(1080, 50));
    screen->SetFooterNode(0, second, {0, 0, 0}, nullptr);
    // The sum is worked out anew as 50 + 150 + 8 = 208: the header's share must survive the
    // exchange of the footer.
    EXPECT_EQ(screen->mainSize, CCSize(base.width, base.height - 208)) << "a new footer keeps the header";
}

TEST_F(CommonScreenTest, StackedHeaderNodesGoFirstOnTop) {
    TestCommonScreen* screen = Push({});
    const CCSize base = screen->baseMainSize;
    cocos2d::CCArray* nodes = cocos2d::CCArray::create();
    for (float height : {40.0f, 60.0f}) {
        cocos2d::CCNode* node = cocos2d::CCNode::create();
        node->setContentSize(CCSize(1080, height));
        nodes->addObject(node);
    }
    // Despite its name, this call stacks the array's nodes as a header band: their 40 + 60 = 100
    // comes off the main area.
    screen->SetScrollContent(0, nodes, {236, 236, 236}, nullptr);
    EXPECT_EQ(screen->mainSize, CCSize(base.width, base.height - 100));
    // Compares top edges in world coordinates, because the nodes may sit inside a parent whose own
    // origin differs from the screen's.
    auto top = [](cocos2d::CCObject* node) {
        auto* shown = static_cast<cocos2d::CCNode*>(node);
        return shown->convertToWorldSpace(CCPoint(0, shown->getContentSize().height)).y;
    };
    EXPECT_FLOAT_EQ(top(nodes->objectAtIndex(0)), screen->baseMainPosition.y + base.height);
    EXPECT_FLOAT_EQ(top(nodes->objectAtIndex(1)), screen->baseMainPosition.y + base.height - 40);
}

TEST_F(CommonScreenTest, TitleTapJumpsTheCurrentListToItsEndAndBack) {
    TestCommonScreen* screen = Push({});
    // Run before the "curlistview" parameter is set, so the handler meets a null list and must
    // return without touching it.
    screen->OnTitleClicked(nullptr, 2);  // no list: nothing happens

    // The content, at least 40 * 100 = 4000 high, is far taller than the 1000 high view, so start
    // and end are different offsets. In a scroll view whose content origin is at the bottom,
    // offset 0 shows the end, and view height minus content height, a negative number, shows the
    // start.
    CListView* list = CListView::create();
    list->InitWithViewSize(CCSize(1080, 1000), 1, 0);
    for (int i = 0; i < 40; ++i) {
        cocos2d::CCNode* row = cocos2d::CCNode::create();
        row->setContentSize(CCSize(1080, 100));
        list->AddNode(row);
    }
    screen->addChild(list);
    list->Reload();
    SetGlobalParam("curlistview", list);

    screen->OnTitleClicked(nullptr, 2);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 0);  // the end
    screen->OnTitleClicked(nullptr, 2);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, list->getViewSize().height - list->getContentSize().height);
    // The parameter is a bare pointer to this list; left in place it would outlive the list and be
    // found by a later title tap.
    RemoveGlobalParam("curlistview");
}

class CommandScreen : public TestCommonScreen {
public:
    // Records the id and still passes the command on, so the screen's own handling, such as going
    // back for the icon, takes place as well.
    bool OnCommand(int id, void* p1, void* p2, void* user) override {
        commands.push_back(id);
        return CCommonScene::OnCommand(id, p1, p2, user);
    }
    std::vector<int> commands;
};

TEST_F(CommonScreenTest, DrawnTitleBarTakesTheTopAndItsIconGoesBack) {
    // Built by hand because the inherited create() would make a TestCommonScreen, which records no
    // commands.
    auto* screen = new CommandScreen();
    ASSERT_TRUE(screen->init());
    screen->autorelease();
    // Popping the scene drops its hold on the screen. This extra reference keeps the recorded
    // commands readable until the release at the end.
    screen->retain();  // it is popped below
    cocos2d::CCScene* own = cocos2d::CCScene::create();
    own->addChild(screen);
    harness.director().pushScene(own);
    harness.step();

    screen->UseNewTitleBar({38, 126, 214}, "Notices", false, {255, 255, 255});
    CNewCommonTitle* bar = screen->GetNewTitleBar();
    ASSERT_NE(bar, nullptr);
    // The drawn bar takes the place of the layout's bar, which must no longer be found.
    EXPECT_EQ(screen->GetWidget(nullptr, "top"), nullptr);
    const float height = bar->getContentSize().height;
    EXPECT_FLOAT_EQ(height, 2.6f * 45);
    // The bar is 2.6 * 45 = 117 high and its top is at 1921, one past the 1920 window, so its y is
    // 1804. The main area then reaches 1804 + 1.99 = 1805.99, slightly under the bar.
    EXPECT_NEAR(bar->getPositionY() + height, 1921, 0.01);  // the whole window, the seam overlapped
    EXPECT_NEAR(screen->mainSize.height, bar->getPositionY() + 1.99f, 0.01);

    bar->AddButton("images/ico/arrow.png", 5);
    // The new button gets its place only when the bar is laid out again, and the tap below depends
    // on that place.
    bar->UpdateLayout();
    harness.step();
    harness.tap(CCPoint(1080 - 40, bar->getPositionY() + height / 2));  // the button at the right end
    harness.step();
    EXPECT_EQ(screen->commands, std::vector<int>{5});

    harness.tap(CCPoint(30, bar->getPositionY() + height / 2));
    // Two frames pass before the check, leaving room for both the icon's command and the scene
    // change it causes.
    harness.step();
    harness.step();
    EXPECT_EQ(screen->commands, (std::vector<int>{5, CNewCommonTitle::kIconId}));
    EXPECT_EQ(harness.director().getRunningScene(), base);
    screen->release();
}

class WindowEvents : public cocos2d::CCObject {
public:
    // The maximised flag travels as an integer inside the first pointer argument, so it is cast
    // back and never dereferenced.
    void OnEvent(int, void* maximised, void*, void*) {
        reports.push_back(reinterpret_cast<intptr_t>(maximised));
    }
    std::vector<intptr_t> reports;
};

TEST_F(CommonScreenTest, WorkAreaPolicyFillsTheDesktopAndTheScreenBelowGetsItsSizeBack) {
    WindowEvents events;
    CGlobalEvent::AddListener(vqEvents::kWindowSizeChanged, 0, &events,
                              (SEL_GlobalEventHandler)&WindowEvents::OnEvent, nullptr);
    ASSERT_NE(Push({}), nullptr);
    // The default policy leaves the window alone, so the first screen must not ask for a resize.
    EXPECT_TRUE(peers.resizes.empty());

    ASSERT_NE(Push({}, CCommonScene::kWorkArea), nullptr);
    EXPECT_EQ(peers.resizes, (std::vector<WindowPeers::Resize>{{true, 1920, 1040}}));

    harness.director().popScene();
    harness.step();
    // The size given back is the 1080x1920 that the window had before the second screen took the
    // work area, and the maximised flag is cleared with it.
    EXPECT_EQ(peers.resizes.back(), (WindowPeers::Resize{false, 1080, 1920}));
    EXPECT_EQ(events.reports, (std::vector<intptr_t>{1, 0}));
    // The listener is a local object, so it has to be unregistered before it goes out of scope.
    CGlobalEvent::RemoveListenersOf(&events);
}

}  // namespace
