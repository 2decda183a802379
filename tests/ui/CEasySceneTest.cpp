/*
 * Runs whole screens inside a test engine while fake application and peer objects record what the
 * screens report to the outside. Most tests write small JSON layouts whose root name tells which
 * file was read, create a screen, add it to the running scene and compare the fakes' lists
 * afterwards. Adding a screen enters it at once, whereas a screen that was never added dies only
 * when a harness step empties the autorelease pool. That makes the order of create, add, step and
 * remove part of what is tested. The rest covers path selection, back key routing and turning
 * layout widgets into live controls.
 */
#include "runtime/vqEventIds.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include "engine/core/CCTouchDispatcher.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqDebugConsole.h"
#include "runtime/vqGlobalParams.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/widgets/popups/vqUiDialogServices.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqPageAdPicture.h"
#include "engine/core/ui/Label.h"
#include "ui/widgets/CSwitchNode.h"
#include "ui/widgets/base/CLCBase.h"
#include "testing/ScopedService.h"
#include "testing/FakeScreenApp.h"
#include "testing/FakeScreenPeers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// The nearest of 4/3, 3/2 and 16/9 wins: 1280 x 800 is 1.6, which is 0.1 from 3/2 but 0.18 from
// 16/9, so it reads 2X3. Square and portrait windows have no aspect variant and give null.
TEST(LayoutVariant, AspectOfLandscapeWindows) {
    struct Case {
        CCSize frame;
        const char* variant;
    } cases[] = {
        {{1024, 768}, "3X4"},   {{1440, 960}, "2X3"},    {{1280, 800}, "2X3"},
        {{1920, 1080}, "9X16"}, {{1700, 1200}, "3X4"},  // 17/12 lies a hair nearer 4/3 in single precision
        {{2560, 1080}, "9X16"}, {{1080, 1920}, nullptr}, {{1000, 1000}, nullptr},
    };
    for (const Case& c : cases) {
        const char* got = ChooseAspectVariant(c.frame);
        EXPECT_STREQ(got, c.variant) << c.frame.width << "x" << c.frame.height;
    }
}

// The fakes are members, so every test starts with empty records and default switches.
class ScreenTest : public UiSceneTest {
protected:
    vqtest::FakeScreenApp app;
    vqtest::FakeScreenPeers peers;
};

// One window and application setup, the variant files that exist for it, and the root name that
// must come back.
struct VariantCase {
    const char* name;
    CCSize frame;
    vqScreenShape shape;
    bool variantsOff;
    std::vector<const char*> variantFiles;  // besides the plain file
    const char* loaded;                     // root name of the file read
};

// The cases fix the search order: aspect of the window, then the shape the application reports,
// then the plain file. With 1024 x 768 the aspect word is 3X4; if only 2X3 and 4X3 exist, 2X3 is
// passed over, since the next aspect is no substitute, and the reported shape picks 4X3. A
// portrait window skips the aspect step, and switching variants off skips both.
const VariantCase kVariantCases[] = {
    {"ThreeFourWindow", {1024, 768}, vqScreenShape::Other, false, {"3X4", "2X3", "9X16"}, "3X4"},
    {"MissingAspectFallsToShape", {1024, 768}, vqScreenShape::Ratio4X3, false, {"2X3", "4X3"}, "4X3"},
    {"MissingEverythingReadsPlain", {1440, 960}, vqScreenShape::Other, false, {"3X4", "9X16"}, "plain"},
    {"WideWindow", {1920, 1080}, vqScreenShape::Ratio18X9, false, {"9X16", "18X9"}, "9X16"},
    {"PortraitTriesOnlyShape", {1080, 1920}, vqScreenShape::Ratio18X9, false, {"9X16", "18X9"}, "18X9"},
    {"PortraitWithoutShape", {1080, 1920}, vqScreenShape::Other, false, {"9X16", "3X4"}, "plain"},
    {"VariantsOff", {1024, 768}, vqScreenShape::Ratio3X2, true, {"3X4", "3X2"}, "plain"},
};

class LayoutVariantLoad : public ScreenTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(LayoutVariantLoad, ReadsTheFileForTheWindowShape) {
    const VariantCase& c = GetParam();
    harness.resize(static_cast<int>(c.frame.width), static_cast<int>(c.frame.height));
    app.shape = c.shape;
    app.variantsOff = c.variantsOff;
    // The second argument becomes the name of the root widget, which is how the test can tell the
    // files apart after loading.
    WriteLayout("ui/Test/Screen.json", "plain");
    for (const char* word : c.variantFiles)
        WriteLayout(std::string("ui/Test/Screen") + word + ".json", word);
    cocos2d::ui::Widget* root = LoadLayoutWidget("ui/Test/Screen.json");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->getName(), c.loaded);
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutVariantLoad, ::testing::ValuesIn(kVariantCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The variant word goes in front of the extension. Without a dot there is no such place, so the
// plain file is read although a 3X4 neighbour exists for this window.
TEST_F(ScreenTest, PathWithoutADotIsReadWithoutVariants) {
    harness.resize(1024, 768);
    WriteLayout("ui/Test/Plain", "plain");
    WriteLayout("ui/Test/Plain3X4", "3X4");
    cocos2d::ui::Widget* root = LoadLayoutWidget("ui/Test/Plain");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->getName(), "plain");
    // A file that does not exist gives null instead of an empty widget.
    EXPECT_EQ(LoadLayoutWidget("ui/Test/Missing.json"), nullptr);
}

// A screen that reads its layout without variants shows, in a landscape application, the file of its
// window's aspect, else its 1920 x 1080 design, else the file itself; a portrait application always the
// file itself, even in a wide window.
TEST_F(ScreenTest, LandscapeScreensTakeTheirLandscapeDesign) {
    struct Case {
        CCSize frame;
        vqOrientation orientation;
        // A 4X3 entry here is a word for a reported shape, not for a window aspect, so this lookup
        // passes it by and ends at the plain file.
        std::vector<const char*> variantFiles;
        std::string chosen;
    } cases[] = {
        {{1920, 1080}, vqOrientation::Landscape, {"9X16", "3X4"}, "ui/Test/Oriented9X16.json"},
        {{1024, 768}, vqOrientation::Landscape, {"9X16", "3X4"}, "ui/Test/Oriented3X4.json"},
        {{1024, 768}, vqOrientation::Landscape, {"9X16"}, "ui/Test/Oriented9X16.json"},
        {{1080, 1920}, vqOrientation::Landscape, {"9X16"}, "ui/Test/Oriented9X16.json"},
        {{1920, 1080}, vqOrientation::Landscape, {"4X3"}, "ui/Test/Oriented.json"},
        {{1920, 1080}, vqOrientation::Portrait, {"9X16"}, "ui/Test/Oriented.json"},
        {{1080, 1920}, vqOrientation::Portrait, {"9X16"}, "ui/Test/Oriented.json"},
    };
    int round = 0;
    for (const Case& c : cases) {
        // Each case has its own files: the engine remembers where it found a name.
        const std::string stem = "ui/Test" + std::to_string(++round) + "/Oriented";
        harness.resize(static_cast<int>(c.frame.width), static_cast<int>(c.frame.height));
        WriteLayout(stem + ".json", "plain");
        for (const char* word : c.variantFiles)
            WriteLayout(stem + word + ".json", word);
        // The table spells paths with the stem ui/Test/Oriented; swapping that prefix for the stem
        // of the round turns ui/Test/Oriented3X4.json into ui/Test2/Oriented3X4.json in the second
        // case.
        std::string expected = c.chosen;
        expected.replace(0, std::string("ui/Test/Oriented").size(), stem);
        EXPECT_EQ(OrientedLayoutPath((stem + ".json").c_str(), c.orientation), expected)
            << c.frame.width << "x" << c.frame.height
            << (c.orientation == vqOrientation::Landscape ? " landscape" : " portrait");
    }
    // A path without an extension comes back unchanged even for a landscape application.
    EXPECT_EQ(OrientedLayoutPath("ui/Test/Plain", vqOrientation::Landscape), "ui/Test/Plain");
}

// Keeps the event number of every back click it receives, so tests can check both that the key
// arrived and how often.
class RecordingScreen : public CEasyScene {
public:
    // The macro returns an autoreleased object: unless a parent retains it, the screen is gone
    // after the next step.
    CREATE_FUNC(RecordingScreen);
    void OnBackClicked(cocos2d::CCObject*, int event) override { backs.push_back(event); }
    std::vector<int> backs;
};

cocos2d::CCTouchDispatcher* Dispatcher() {
    return cocos2d::CCDirector::sharedDirector()->getTouchDispatcher();
}

// Creating a screen turns touch dispatch off for the whole application, and either its first entry
// or its death must turn it on again. A screen dropped before it was shown would otherwise leave
// the application deaf to touches.
TEST_F(ScreenTest, TouchesWaitForTheFirstEntryAndComeBackWhenAScreenDiesUnshown) {
    RecordingScreen* screen = RecordingScreen::create();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Dispatcher()->isDispatchEvents());
    harness.step();  // never shown: the pool releases it
    EXPECT_TRUE(Dispatcher()->isDispatchEvents());
    // Requests are cancelled exactly once, even for a screen that never entered.
    EXPECT_EQ(app.cancelled.size(), 1u);

    screen = RecordingScreen::create();
    EXPECT_FALSE(Dispatcher()->isDispatchEvents());
    scene->addChild(screen);
    // No step is needed, because adding to a running scene enters the child within the call.
    EXPECT_TRUE(Dispatcher()->isDispatchEvents());
}

// What a screen says about its page, how long it is drawn, and the stay record expected from it.
struct StayCase {
    const char* name;
    int appId;
    int subId;
    const char* desc;
    // Zero means the screen is never added to the scene at all.
    int frames;
    // Empty when no record may be made.
    std::optional<vqtest::FakeScreenApp::Stay> recorded;
};

// Ninety frames must be recorded as 2, whole seconds plus one: at sixty frames a second that is
// 1.5 seconds, cut to 1, plus 1. Leaving out the application id, the description or the drawing
// each suppresses the record on its own.
const StayCase kStayCases[] = {
    {"WholeSecondsPlusOne", 1002, 3, "notice list", 90,
     vqtest::FakeScreenApp::Stay{1002, 3, "notice list", 2}},
    {"NoAppId", 0, 0, "notice list", 90, std::nullopt},
    {"NoDescription", 1002, 0, "", 90, std::nullopt},
    {"NeverDrawn", 1002, 0, "notice list", 0, std::nullopt},
};

class PageStayTime : public ScreenTest, public ::testing::WithParamInterface<StayCase> {};

// The stay is looked for only after the screen is dead, so the page fields may be set at any time
// before that.
TEST_P(PageStayTime, IsRecordedWhenTheScreenDies) {
    const StayCase& c = GetParam();
    RecordingScreen* screen = RecordingScreen::create();
    screen->pageAppId = c.appId;
    screen->pageSubId = c.subId;
    screen->pageDesc = c.desc;
    if (c.frames > 0) {
        scene->addChild(screen);
        harness.steps(c.frames);
        screen->removeFromParent();
    }
    // Empties the pool, which is what ends the screen in the case that was never added.
    harness.step();
    if (c.recorded)
        EXPECT_EQ(app.stays, std::vector<vqtest::FakeScreenApp::Stay>{*c.recorded});
    else
        EXPECT_TRUE(app.stays.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PageStayTime, ::testing::ValuesIn(kStayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Supplies a member function with the handler's signature; the test counts registrations and does
// not fire the event.
class Listener : public cocos2d::CCObject {
public:
    void OnEvent(int, void*, void*, void*) {}
};

// Separates two moments that usually coincide. Leaving the scene cancels the requests even though
// somebody still holds the screen, while the listeners and the report of its destruction wait for
// the last reference.
TEST_F(ScreenTest, AScreenTakenOffCancelsItsRequestsAtOnceAndDropsItsListenersWhenItGoes) {
    // Other parts of the engine may have listeners of their own, so the test compares with this
    // count instead of zero.
    const int listenersBefore = CGlobalEvent::ListenerCount();
    RecordingScreen* screen = RecordingScreen::create();
    CGlobalEvent::AddListener(vqEvents::kWindowSizeChanged, 0, screen,
                              (SEL_GlobalEventHandler)&Listener::OnEvent, nullptr);
    scene->addChild(screen);
    harness.step();
    screen->retain();  // as a request waiting for its reply holds it
    screen->removeFromParent();
    harness.step();
    EXPECT_EQ(app.cancelled, std::vector<cocos2d::CCObject*>{screen});
    // Still alive through the extra reference, although it has left the scene and a step has
    // passed.
    EXPECT_TRUE(peers.destroyed.empty());
    screen->release();
    harness.step();
    EXPECT_EQ(CGlobalEvent::ListenerCount(), listenersBefore);
    EXPECT_EQ(peers.destroyed, std::vector<CEasyScene*>{screen});
}

// Entry makes the screen the current one and hands out font sizes, page and status bar colour;
// leaving must undo what would otherwise point to a dead screen.
TEST_F(ScreenTest, EntryPublishesTheScreenAndItsScales) {
    app.designScales = CCPoint(0.8f, 0.9f);
    WriteLayout("ui/Test/Screen.json", "plain");
    RecordingScreen* screen = RecordingScreen::create();
    ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));
    screen->pageAppId = 12;
    scene->addChild(screen);

    EXPECT_EQ(CEasyScene::GetCurrentScene(), screen);
    EXPECT_EQ(GetGlobalParam("curscene"), screen);
    ASSERT_EQ(app.published.size(), 1u);
    // Divided by the horizontal scale of 0.8 these are 45, 45, 40, 35, 30 and 25; the vertical 0.9
    // would not give whole sizes.
    const int expectedFonts[6] = {36, 36, 32, 28, 24, 20};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(app.published[0].fontSizes[i], expectedFonts[i]) << i;
    EXPECT_EQ(app.pages, (std::vector<vqtest::FakeScreenApp::Page>{{12, screen}}));
    // The value does not fit a positive int, so it is cast the same way the fake stores it.
    EXPECT_EQ(peers.statusColors, std::vector<int>{static_cast<int>(0xFF009E96u)});

    // Leaving clears both ways of reaching the current screen, reports page 0 without a screen and
    // stops media once.
    screen->removeFromParent();
    EXPECT_EQ(CEasyScene::GetCurrentScene(), nullptr);
    EXPECT_EQ(GetGlobalParam("curscene"), nullptr);
    EXPECT_EQ(app.pages.back(), (vqtest::FakeScreenApp::Page{0, nullptr}));
    EXPECT_EQ(peers.mediaStops, 1);
}

// Text printed before any screen exists opens a console that has to find a parent later. The
// entering screen adopts it rather than opening a second one, so the pointer taken earlier stays
// valid.
TEST_F(ScreenTest, StartUpConsoleMovesOntoTheEnteringScreen) {
    DebugPrint("starting");
    cocos2d::CCLayerColor* console = GetDebugConsole();
    ASSERT_NE(console, nullptr);
    RecordingScreen* screen = RecordingScreen::create();
    scene->addChild(screen);
    EXPECT_EQ(console->getParent(), screen);
    EXPECT_EQ(console->getZOrder(), 250);
    // The console is reached through a global function and could otherwise carry over into the
    // next test.
    CloseDebugConsole();
}

// A sub id other than zero keeps the screen out of the page reports on entry and on leaving alike,
// whereas page 12 without one is reported both times in the test of entry above.
TEST_F(ScreenTest, SubPageIsNeverTheCurrentPage) {
    RecordingScreen* screen = RecordingScreen::create();
    screen->pageAppId = 12;
    screen->pageSubId = 4;
    scene->addChild(screen);
    screen->removeFromParent();
    EXPECT_TRUE(app.pages.empty());
}

// Puts a loaded screen into a scene of its own on top of the director's stack, since the key is
// meant for the topmost screen only.
class BackKeyTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        WriteLayout("ui/Test/Screen.json", "plain");
        cocos2d::CCScene* own = cocos2d::CCScene::create();
        screen = RecordingScreen::create();
        ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));
        own->addChild(screen);
        harness.director().pushScene(own);
        // A pushed scene becomes the running one only with the next frame; without this step the
        // key would meet the old scene.
        harness.step();
    }
    void TearDown() override {
        // Also covers a test that stopped at a failed assertion while the box was up.
        HideWaitingBox();
        ScreenTest::TearDown();
    }
    // Not owned: the pushed scene keeps it alive.
    RecordingScreen* screen = nullptr;
};

// The key arrives through the same handler as a tap on the screen's back button, with event 2.
TEST_F(BackKeyTest, ReachesTheTopScreen) {
    harness.backKey();
    EXPECT_EQ(screen->backs, std::vector<int>{2});
}

// A waiting box or a web view swallows the key. Swallowed keys are not kept for later: after two
// of them the next key brings the count to 1, not 3.
TEST_F(BackKeyTest, IgnoredWhileSomethingElseHoldsIt) {
    // Has to succeed, or the empty list below would prove nothing about the box.
    ASSERT_TRUE(ShowWaitingBox(nullptr, nullptr, kWhite, kBlack));
    harness.backKey();
    HideWaitingBox();

    peers.webViewTakesBack = true;
    harness.backKey();
    peers.webViewTakesBack = false;

    EXPECT_TRUE(screen->backs.empty());
    harness.backKey();
    EXPECT_EQ(screen->backs.size(), 1u);
}

TEST_F(BackKeyTest, StaysWithAnOpenMessageBoxInsteadOfTheScreenBelow) {
    vqUiDialogServices dialogs;
    // Declared after the services it registers, so the registration ends before they are
    // destroyed.
    vqtest::ScopedService<vqDialogServices> registered(dialogs);
    GetDialogServices().ShowMsgBox("question", nullptr, kMsgBoxOk | kMsgBoxCancel, nullptr, nullptr);
    ASSERT_EQ(GetDialogServices().GetOpenMsgBoxCount(), 1);
    harness.backKey();
    EXPECT_TRUE(screen->backs.empty());

    // The box is closed here by hand and must be counted out after a step before the second key
    // can show that the screen gets it again.
    GetDialogServices().CloseCurrentPopup();
    harness.step();
    ASSERT_EQ(GetDialogServices().GetOpenMsgBoxCount(), 0);
    harness.backKey();
    EXPECT_EQ(screen->backs, std::vector<int>{2});
}

// The scanner's window lies over the screen without the focus: the key closes it, the next one is the
// screen's.
TEST_F(BackKeyTest, ClosesAnOpenScannerBeforeTheScreen) {
    peers.scannerOpen = true;
    harness.backKey();
    EXPECT_FALSE(peers.scannerOpen);
    EXPECT_TRUE(screen->backs.empty());
    harness.backKey();
    EXPECT_EQ(screen->backs, std::vector<int>{2});
}

// The handler is called directly, past the routing of keys, so it is the screen's own check for
// being on top that must refuse.
TEST_F(BackKeyTest, IgnoredWhenTheScreenIsNotOnTop) {
    // Keeps the screen valid for the direct call and the look at its list, whatever the scene
    // change releases.
    screen->retain();
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    screen->innerKeyBackClicked();
    EXPECT_TRUE(screen->backs.empty());
    screen->release();
}

// Covers lookup by panel and name. Without a panel only direct children of the root are found:
// help is, but save lies inside bottom and needs its panel named. An unknown panel gives null and
// does not fall back to searching elsewhere.
TEST_F(ScreenTest, FindsWidgetsByPanelAndName) {
    WriteLayout("ui/Test/Screen.json", "plain",
                R"({"kind":"Layout","name":"bottom","pos":[0,0],"size":[1080,150],"children":[
                     {"kind":"Button","name":"save","pos":[100,20],"size":[200,100]},
                     {"kind":"Layout","name":"inner","children":[{"kind":"Label","name":"hint","text":"x"}]}]},
                   {"kind":"Button","name":"help","pos":[50,60],"size":[80,40]})");
    app.layoutScales = CCPoint(0.5f, 2.0f);
    RecordingScreen* screen = RecordingScreen::create();
    ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));

    EXPECT_STREQ(screen->GetWidget("bottom", "save")->getName(), "save");
    EXPECT_STREQ(screen->GetWidget(nullptr, "help")->getName(), "help");
    EXPECT_STREQ(screen->GetWidgetIn("bottom", "inner", "hint")->getName(), "hint");
    EXPECT_EQ(screen->GetWidget("top", "save"), nullptr);
    EXPECT_EQ(screen->GetWidget("bottom", "nothing"), nullptr);

    CCPoint pos;
    CCSize size;
    // The rectangle is scaled per axis: position 50, 60 becomes 25, 120 and size 80 x 40 becomes
    // 40 x 80 with scales 0.5 and 2.
    ASSERT_TRUE(screen->GetWidgetRect(nullptr, "help", &pos, &size));
    EXPECT_EQ(pos, CCPoint(25, 120));
    EXPECT_EQ(size, CCSize(40, 80));
    // Fails because save is not a direct child of the root.
    EXPECT_FALSE(screen->GetWidgetRect(nullptr, "save", &pos, &size));

    // Here a missing panel name means the panel bottom, unlike in the lookups above, so save is
    // found and help is not. The button is both greyed and closed to touches.
    EXPECT_TRUE(screen->DisableBottomButton(nullptr, "save"));
    EXPECT_FALSE(screen->GetWidget("bottom", "save")->isBright());
    EXPECT_FALSE(screen->GetWidget("bottom", "save")->isTouchEnabled());
    EXPECT_FALSE(screen->DisableBottomButton(nullptr, "help"));
}

// The title is anchored at its centre, so its right edge is at 540 plus half its width, and the
// icon's centre lies half an icon further on. Label and icon are measured, not assumed, to keep
// the test independent of the font.
TEST_F(ScreenTest, BusyIconStandsBesideTheTitleWhileLoadsArePending) {
    WriteLayout("ui/Test/Screen.json", "plain",
                R"({"kind":"Layout","name":"top","pos":[0,1770],"size":[1080,150],"children":[
                     {"kind":"Label","name":"title","pos":[540,75],"anchor":[0.5,0.5],"text":"Notices","fontSize":100}]})");
    RecordingScreen* screen = RecordingScreen::create();
    ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));
    scene->addChild(screen);
    // Changing the count does nothing visible by itself; the update call after it adds or removes
    // the icon.
    screen->busyCount = 1;
    screen->UpdateTitleBusyIcon();
    cocos2d::CCNode* icon = screen->GetBusyIcon();
    ASSERT_NE(icon, nullptr);
    cocos2d::ui::Widget* title = screen->GetWidget("top", "title");
    const CCSize label = title->getContentSize();
    EXPECT_NEAR(icon->getContentSize().height * icon->getScaleY(), 0.6f * label.height, 0.01);
    const float iconWidth = icon->getContentSize().width * icon->getScaleX();
    EXPECT_NEAR(icon->getPositionX(), 540 + label.width / 2 + iconWidth / 2, 0.01);
    // The title's height is relative to its panel, the icon's to the screen, hence the panel's
    // 1770 on top of 75.
    EXPECT_NEAR(icon->getPositionY(), 1770 + 75, 0.01);

    screen->busyCount = 0;
    screen->UpdateTitleBusyIcon();
    EXPECT_EQ(screen->GetBusyIcon(), nullptr);
}

// The window has the 3X4 aspect and that file exists, yet the plain one must be read.
TEST_F(ScreenTest, LayoutAsControlsNeverUsesVariants) {
    harness.resize(1024, 768);
    WriteLayout("ui/Test/Screen.json", "plain");
    WriteLayout("ui/Test/Screen3X4.json", "3X4");
    RecordingScreen* screen = RecordingScreen::create();
    ASSERT_TRUE(screen->LoadLayoutAsControls("ui/Test/Screen.json"));
    // The application's own switch must read the same after the load as before it.
    EXPECT_FALSE(app.variantsOff);
    // This way of loading fills the control tree only, so the widget root stays null.
    EXPECT_EQ(screen->layoutRoot, nullptr);
    CLCBase* root = CLCBase::AsControl(screen->rootControl);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "plain");
    // No name stands for the root control itself, which can also be found by its own name.
    EXPECT_EQ(screen->FindControl(nullptr), screen->rootControl);
    EXPECT_EQ(screen->FindControl("plain"), screen->rootControl);
    EXPECT_EQ(screen->FindControl("3X4"), nullptr);
    // A missing file is reported by the result.
    EXPECT_FALSE(RecordingScreen::create()->LoadLayoutAsControls("ui/Test/Missing.json"));
}

// Loading widgets also creates a control above them at order 1000, ready to take controls later.
// The widgets are not moved into it.
TEST_F(ScreenTest, LayoutGetsAnEmptyRootControlAboveIt) {
    WriteLayout("ui/Test/Screen.json", "plain");
    RecordingScreen* screen = RecordingScreen::create();
    ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));
    ASSERT_NE(screen->rootControl, nullptr);
    EXPECT_EQ(screen->rootControl->getParent(), screen);
    EXPECT_EQ(screen->rootControl->getZOrder(), 1000);
    EXPECT_EQ(screen->rootControl->getChildrenCount(), 0u) << "the layout itself stays widgets";
    // Before any layout is loaded there is no root control to return.
    EXPECT_EQ(RecordingScreen::create()->FindControl(nullptr), nullptr);
}

// Types 0 to 6 run clockwise from the top left corner to the bottom left, 7 is the middle of the
// left side, and -1 is treated like 7. The x offset is added to the anchor point, while y counts
// downwards: type 3 gives 1000 + 10 and 1000 - 20. The unequal sides keep a swapped axis from
// passing.
TEST(PageAdPlacement, CentreFollowsThePlacementType) {
    const CCSize parent(1000, 2000);
    struct Case {
        int type;
        CCPoint centre;
    } cases[] = {
        {0, {10, 1980}}, {1, {510, 1980}}, {2, {1010, 1980}}, {3, {1010, 980}}, {4, {1010, -20}},
        {5, {510, -20}}, {6, {10, -20}},   {7, {10, 980}},    {-1, {10, 980}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqPageAdPicture::Centre(c.type, 10, 20, parent), c.centre) << "type " << c.type;
}

// Type 5 hangs from the middle of the bottom edge. With scales of 0.5 the offset 40 becomes 20 to
// the right of 540, and -200 becomes 100 upwards, as y counts down.
TEST_F(ScreenTest, PageAdPictureFloatsAtItsPlaceAndReportsTaps) {
    app.designScales = CCPoint(0.5f, 0.5f);
    WriteLayout("ui/Test/Screen.json", "plain");
    vqPageAdItem item;
    item.picture = "images/waiting.png";
    item.type = 5;
    item.x = 40;
    item.y = -200;  // up from the bottom edge
    peers.adItem = item;
    RecordingScreen* screen = RecordingScreen::create();
    // The screen is asked for its picture after it was removed, when the scene no longer keeps it
    // alive.
    screen->retain();
    ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));
    scene->addChild(screen);
    cocos2d::CCNode* picture = screen->GetPageAdImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), CCSize(50, 50));  // 100 x 100 design units
    EXPECT_EQ(picture->getPosition(), CCPoint(540 + 20, 100));
    // Above the root control, which stands at 1000.
    EXPECT_EQ(picture->getZOrder(), 10000);

    harness.step();
    harness.tap(CCPoint(560, 100));
    harness.step();
    EXPECT_EQ(peers.adClicks, std::vector<CEasyScene*>{screen});

    screen->removeFromParent();
    EXPECT_EQ(screen->GetPageAdImage(), nullptr);
    screen->release();
}

// The switch moves from the form to the screen, so its position must be converted: 100 + 50 and
// 200 + 60. Caption and font size come along, and the check box leaves the layout, so that a
// second lookup finds nothing.
TEST_F(ScreenTest, CheckBoxBecomesASwitchInItsPlace) {
    WriteLayout("ui/Test/Screen.json", "plain",
                R"({"kind":"Layout","name":"form","pos":[100,200],"size":[800,400],"children":[
                     {"kind":"CheckBox","name":"remember","pos":[50,60],"anchor":[0,0],"size":[96,96],
                      "label":"Remember me","labelFontSize":40}]})");
    RecordingScreen* screen = RecordingScreen::create();
    ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));
    scene->addChild(screen);
    CSwitchNode* node = screen->CreateSwitchFromWidget(screen->GetWidget("form", "remember"), true);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), screen);
    EXPECT_EQ(node->getPosition(), CCPoint(150, 260));
    EXPECT_STREQ(node->GetLabel()->getStringValue(), "Remember me");
    EXPECT_FLOAT_EQ(node->GetLabel()->getFontSize(), 40);
    EXPECT_EQ(screen->GetWidget("form", "remember"), nullptr);
    EXPECT_EQ(screen->CreateSwitchFromWidget(nullptr, true), nullptr);
}

// Each text field is replaced by an editor that takes over its place, size, font size and
// placeholder. Without a border the editor is a direct child of the screen; with one it sits
// inside a frame.
TEST_F(ScreenTest, TextFieldsBecomeRichEditorsInTheirPlace) {
    WriteLayout("ui/Test/Screen.json", "plain",
                R"({"kind":"Layout","name":"form","pos":[100,200],"size":[800,400],"children":[]},
                   {"kind":"TextField","name":"message","pos":[150,260],"anchor":[0,0],"size":[600,120],
                    "fontSize":40,"placeholder":"Say something"},
                   {"kind":"TextField","name":"note","pos":[150,600],"anchor":[0.5,0.5],"size":[400,100],
                    "fontSize":30})");
    RecordingScreen* screen = RecordingScreen::create();
    ASSERT_TRUE(screen->LoadLayout("ui/Test/Screen.json"));
    scene->addChild(screen);
    const cocos2d::ccColor3B black{0, 0, 0}, grey{150, 150, 150}, white{255, 255, 255};
    CRichEdit* edit = screen->CreateRichEditByName(nullptr, "message", CRichEdit::kInputMultiLine, black, grey, 0, 0);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->getParent(), screen);
    EXPECT_EQ(edit->getPosition(), CCPoint(150, 260));
    EXPECT_EQ(edit->getViewSize(), CCSize(600, 120));
    EXPECT_FLOAT_EQ(edit->defaultFontSize, 40);
    EXPECT_TRUE(edit->IsPlaceHolderShown());
    // Only the framed editor below has a touch layer, and that layer is the frame.
    EXPECT_EQ(edit->GetTouchLayer(), nullptr);
    EXPECT_EQ(screen->GetWidget(nullptr, "message"), nullptr);

    CRichEdit* framed = screen->CreateRichEditFromWidget(screen->GetWidget(nullptr, "note"), 0, black, grey, 4,
                                                         true, white);
    ASSERT_NE(framed, nullptr);
    cocos2d::CCNode* frame = framed->getParent();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getParent(), screen);
    EXPECT_EQ(static_cast<cocos2d::CCNode*>(framed->GetTouchLayer()), frame);
    // The field is anchored at its centre, so its corner is half its size away, at -50, 550. The
    // border of 4 pushes the frame out to -54, 546 and makes it 408 x 108, which leaves the editor
    // exactly over the old field.
    EXPECT_EQ(frame->getPosition(), CCPoint(150 - 200 - 4, 600 - 50 - 4));
    EXPECT_EQ(frame->getContentSize(), CCSize(408, 108));
    EXPECT_EQ(framed->getPosition(), CCPoint(4, 4));
    EXPECT_FALSE(framed->IsPlaceHolderShown()) << "an empty field gives no placeholder";
    EXPECT_EQ(screen->CreateRichEditByName(nullptr, "missing", 0, black, grey, 0, 0), nullptr);
}

}  // namespace

namespace {

// A screen made for a scene either stands in it as its user object or, failing to initialise, is gone.
TEST_F(ScreenTest, ANewScreenIsHeldByItsSceneOrDeletedWhenItCannotStart) {
    // Can be told to fail its start, and reports its own destruction through a flag that outlives
    // it.
    struct Probe : CEasyScene {
        bool starts = true;
        bool* deleted = nullptr;
        ~Probe() override { *deleted = true; }
        bool init() override { return starts && CEasyScene::init(); }
    };
    for (bool starts : {true, false}) {
        bool deleted = false;
        auto* screen = new Probe();
        screen->starts = starts;
        // Must be set before the call below, which may already delete the screen; the destructor
        // writes through this pointer unchecked.
        screen->deleted = &deleted;
        // Takes a screen that is new and not yet initialised and runs init itself, so the caller
        // must not touch the pointer after a null result.
        cocos2d::CCScene* scene = CEasyScene::SceneOfNew(screen);
        EXPECT_EQ(scene != nullptr, starts);
        if (scene) {
            EXPECT_EQ(scene->getUserObject(), screen);
        }
        EXPECT_EQ(deleted, !starts) << "a screen that cannot start is gone at once";
        // Empties the pool while the flag is still in scope, because the destructor of a screen
        // that did start writes to it too.
        harness.step();
    }
    EXPECT_EQ(CEasyScene::SceneOfNew(nullptr), nullptr);
}

}  // namespace
