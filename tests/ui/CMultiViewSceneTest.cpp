/*
 * Runs a tabbed screen on a real director and checks which page it shows, how pages are made and
 * kept, and how the tab bar takes room from the main area. PagedScreen declares its pages and
 * records every attempt to make one; CreatePages then shows the chosen page, and others are made
 * when selected. The chosen tab is kept in a settings document saved to a file, so a second app
 * object on the same file stands for a restart. Each test makes its settings app before the screen
 * that uses it.
 */
#include "ui/scene/CMultiViewScene.h"

#include "base/vqEdition.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "runtime/vqGlobalParams.h"
#include "testing/EngineHarness.h"
#include "testing/FakeScreenApp.h"
#include "testing/TempHome.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/CListView.h"

#include "engine/core/ui/Layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCSize;

namespace {

// The stored cases spell this key out in their JSON, so both have to change together.
const char* const kTabKey = "test_tab";

// The signed-in user's settings document, kept in a real file of the test's home.
class UserSettingsApp : public vqtest::FakeScreenApp {
public:
    // Reads path and not file, which has been moved from. A missing file is allowed and leaves no
    // stored page, as one of the stored cases checks.
    explicit UserSettingsApp(std::filesystem::path file) : path(std::move(file)) {
        document.loadFromFile(path.c_str());
    }
    vqJson* GetUserSettingsDocument() override { return &document; }
    // Writes the whole document, so that a later app object can load what the screen stored.
    bool SaveUserSettingsDocument() override { return document.saveToFile(path.c_str()); }

    std::filesystem::path path;
    vqJson document;
};

// Pages are lists filling the main area; types with a factory that fails give null.
class PagedScreen : public CMultiViewScene {
public:
    // The fields are set before init and the pages declared after it. The pages themselves are not
    // made until CreatePages.
    static PagedScreen* create(int pages, const char* key, std::vector<int> failingTypes = {},
                               bool atBottom = false) {
        auto* screen = new PagedScreen();
        screen->tabKey = key ? key : "";
        screen->tabBarAtBottom = atBottom;
        screen->failing = std::move(failingTypes);
        // A screen whose init failed is not yet autoreleased, so it is deleted here and the caller
        // gets null.
        if (!screen->init()) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        screen->Declare(pages);
        return screen;
    }

    void Declare(int pages) {
        // Types start at 10 so that a test can tell a type from an index: page 2 has type 12.
        for (int i = 0; i < pages; ++i)
            AddPage(("page " + std::to_string(i)).c_str(), 10 + i, nullptr);
    }

    CCNode* CreatePage(int index, int type, vqJson*) override {
        // Recorded before the failure check, so a page that could not be made counts as an attempt
        // too.
        created.push_back(index);
        for (int bad : failing) {
            if (bad == type)
                return nullptr;
        }
        CListView* list = CListView::create();
        list->measureAll = true;
        // Size and position are read at the time of the call, so a page fits the area left at that
        // moment and is not resized here later.
        list->InitWithViewSize(mainSize, CListView::kDirectionVertical, -1);
        list->setPosition(mainPosition);
        // 40 rows of 100 make 4000, more than the 1920 of the screen, so every page can scroll.
        for (int row = 0; row < 40; ++row)
            list->AddNode(cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 255), mainSize.width, 100));
        list->Reload();
        return list;
    }

    std::vector<int> created;
    std::vector<int> failing;
};

class MultiViewScreenTest : public ::testing::Test {
protected:
    MultiViewScreenTest() : harness(CCSize(1080, 1920), 160) {
        // Without the variable the resources are looked up under the current directory.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        // The pushed scenes need one beneath them, so that popScene in Close has a scene to go
        // back to.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    ~MultiViewScreenTest() override {
        // The parameter is global and outlives the fixture; left in place, it could hand the next
        // test a page that is gone.
        RemoveGlobalParam("curlistview");
        vqtest::EngineHarness::purgeFileUtils();
    }

    std::filesystem::path SettingsFile() const { return home.dataRoot() / "user" / "settings.json"; }
    void WriteSettings(const std::string& json) {
        // The folder has to exist before the file can be written into it.
        std::filesystem::create_directories(SettingsFile().parent_path());
        // writeFile gets a path relative to the home's root, so the full path is cut down first.
        home.writeFile(std::filesystem::relative(SettingsFile(), home.root()).string(), json);
    }

    // A screen pushed on the director, as a feature opens it.
    PagedScreen* Open(PagedScreen* screen) {
        // Passes a failed create on, so that the test's own assertion reports it.
        if (!screen)
            return nullptr;
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        // The holder scene owns the screen from here on, so pointers to it are not to be used
        // after Close.
        holder->addChild(screen);
        harness.director().pushScene(holder);
        harness.step();
        return screen;
    }
    void Close() {
        harness.director().popScene();
        harness.step();
    }

    // Declared before the harness and so destroyed after it, which keeps the folder there while
    // the engine shuts down.
    vqtest::TempHome home;
    vqtest::EngineHarness harness;
};

TEST_F(MultiViewScreenTest, OnePageShowsNoTabBarAndKeepsTheWholeMainArea) {
    UserSettingsApp app(SettingsFile());
    PagedScreen* screen = Open(PagedScreen::create(1, nullptr));
    ASSERT_NE(screen, nullptr);
    // Taken before CreatePages, because that is where the tab bar gets its room.
    const CCSize before = screen->mainSize;
    screen->CreatePages(-1);

    // The bar object exists even with one page; it is just not added to the screen.
    EXPECT_EQ(screen->GetTabBar()->getParent(), nullptr);
    EXPECT_EQ(screen->mainSize.height, before.height);
    EXPECT_EQ(screen->GetCurrentPageType(), 10);
    ASSERT_NE(screen->GetCurrentPage(), nullptr);
    EXPECT_EQ(screen->GetCurrentPage()->getParent(), screen);
}

// Below a page's last row the screen's own background shows, not the black of the window.
TEST_F(MultiViewScreenTest, ThePagesStandOnTheScreensOpaqueBackground) {
    UserSettingsApp app(SettingsFile());
    PagedScreen* screen = Open(PagedScreen::create(2, nullptr));
    ASSERT_NE(screen, nullptr);
    auto* root = dynamic_cast<cocos2d::ui::Layout*>(screen->layoutRoot);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getBackGroundColorOpacity(), 255);
    const cocos2d::ccColor3B colour = root->getBackGroundColor();
    // The three channels add up to 765 at most, so a sum above 600 means a light colour.
    EXPECT_GT(colour.r + colour.g + colour.b, 600) << "a dark background";
}

TEST_F(MultiViewScreenTest, ReopensOnThePageTheUserLeft) {
    {
        // This app ends with the block, so the second one can learn the chosen page only from the
        // file.
        UserSettingsApp app(SettingsFile());
        PagedScreen* screen = Open(PagedScreen::create(3, kTabKey));
        ASSERT_NE(screen, nullptr);
        screen->CreatePages(-1);
        EXPECT_EQ(screen->GetCurrentPageType(), 10);
        CHorMenuBar* bar = screen->GetTabBar();
        ASSERT_NE(bar->getParent(), nullptr);
        // Fires the bar's tap event with the second tab, so no touch position is needed.
        bar->Fire(CHorMenuBar::kTapEvent, bar->GetItem(1), nullptr);
        EXPECT_EQ(screen->GetCurrentPageType(), 11);
        EXPECT_EQ(bar->GetCurrentIndex(), 1);
        Close();
    }
    UserSettingsApp reopened(SettingsFile());
    PagedScreen* screen = Open(PagedScreen::create(3, kTabKey));
    ASSERT_NE(screen, nullptr);
    screen->CreatePages(-1);
    EXPECT_EQ(screen->GetCurrentPageType(), 11);
    // Only page 1 is made on reopening; the first page is not built on the way.
    EXPECT_EQ(screen->created, std::vector<int>{1});
}

struct StoredCase {
    const char* name;
    const char* settings;  // null: no settings file
    // Handed to CreatePages; -1 asks for the stored page.
    int index;
    int shownType;
};

// Three pages make 0 to 2 valid, so a stored 7 or -3 falls back to page 0 with type 10. A given 5
// does so too and does not fall back to the stored 2.
const StoredCase kStoredCases[] = {
    {"StoredIndexWhenNoneGiven", R"({"test_tab":2})", -1, 12},
    {"GivenIndexWinsOverStored", R"({"test_tab":2})", 1, 11},
    {"StoredIndexOutOfRangeGivesFirst", R"({"test_tab":7})", -1, 10},
    {"NegativeStoredIndexGivesFirst", R"({"test_tab":-3})", -1, 10},
    {"StoredValueOfAnotherTypeGivesFirst", R"({"test_tab":"two"})", -1, 10},
    {"NoSettingsFileGivesFirst", nullptr, -1, 10},
    {"GivenIndexOutOfRangeGivesFirst", R"({"test_tab":2})", 5, 10},
};

class MultiViewStoredPage : public MultiViewScreenTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(MultiViewStoredPage, ShowsThePageItChooses) {
    const StoredCase& c = GetParam();
    // Written before the app is made, because the app loads the file in its constructor.
    if (c.settings)
        WriteSettings(c.settings);
    UserSettingsApp app(SettingsFile());
    PagedScreen* screen = Open(PagedScreen::create(3, kTabKey));
    ASSERT_NE(screen, nullptr);
    screen->CreatePages(c.index);
    EXPECT_EQ(screen->GetCurrentPageType(), c.shownType);
    // Types are 10 plus the index, so subtracting 10 gives the tab that must be marked.
    EXPECT_EQ(screen->GetTabBar()->GetCurrentIndex(), c.shownType - 10);
}

// The names become parts of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MultiViewStoredPage, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiViewScreenTest, CreatesEachPageOnceAndKeepsItWhileHidden) {
    UserSettingsApp app(SettingsFile());
    PagedScreen* screen = Open(PagedScreen::create(3, kTabKey));
    ASSERT_NE(screen, nullptr);
    screen->CreatePages(0);
    CCNode* first = screen->GetCurrentPage();
    // The global always has to follow the shown page, and it is checked again after the switch
    // below.
    EXPECT_EQ(GetGlobalParam("curlistview"), first);
    EXPECT_EQ(screen->GetPageByType(11), nullptr);

    const auto children = screen->getChildrenCount();
    EXPECT_TRUE(screen->SelectPage(0));
    // Selecting the page that is already shown succeeds without adding it a second time.
    EXPECT_EQ(screen->getChildrenCount(), children);

    EXPECT_TRUE(screen->SelectPageByType(11));
    // A hidden page leaves the node tree but is kept by the screen, so the same node comes back
    // below.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(GetGlobalParam("curlistview"), screen->GetPageByType(11));
    EXPECT_TRUE(screen->SelectPage(0));
    EXPECT_EQ(screen->GetCurrentPage(), first);
    // Page 0 is not made again on the way back, and the refused selections make nothing.
    EXPECT_EQ(screen->created, (std::vector<int>{0, 1}));
    EXPECT_FALSE(screen->SelectPage(3));
    EXPECT_FALSE(screen->SelectPageByType(99));
}

TEST_F(MultiViewScreenTest, PageThatCannotBeMadeLeavesThePreviousOneShown) {
    UserSettingsApp app(SettingsFile());
    // Type 11 is page 1, so the first page can be made and the second cannot.
    PagedScreen* screen = Open(PagedScreen::create(2, kTabKey, {11}));
    ASSERT_NE(screen, nullptr);
    screen->CreatePages(0);
    CCNode* first = screen->GetCurrentPage();

    EXPECT_FALSE(screen->SelectPage(1));
    EXPECT_EQ(screen->GetCurrentPage(), first);
    EXPECT_EQ(first->getParent(), screen);
    EXPECT_EQ(screen->GetTabBar()->GetCurrentIndex(), 0);
    // The failed choice is not stored either: 0 is left from CreatePages, while the default -1
    // would mean that nothing had been written.
    EXPECT_EQ(app.document.getInt(kTabKey, -1), 0);
}

TEST_F(MultiViewScreenTest, TitleTapScrollsTheShownPageToItsTop) {
    UserSettingsApp app(SettingsFile());
    // Both types fail, so the screen has tabs but no page at all.
    PagedScreen* empty = Open(PagedScreen::create(2, kTabKey, {10, 11}));
    ASSERT_NE(empty, nullptr);
    empty->CreatePages(-1);
    EXPECT_EQ(empty->GetCurrentPage(), nullptr);
    empty->OnTitleClicked(nullptr, 2);  // nothing to scroll
    Close();

    PagedScreen* screen = Open(PagedScreen::create(2, kTabKey));
    screen->CreatePages(-1);
    auto* list = static_cast<CListView*>(screen->GetCurrentPage());
    const float top = list->getContentOffset().y;
    // Moves the list 1500 away from its top, which the 4000 of rows leave room for.
    list->setContentOffset(ccp(0, top + 1500), false);
    screen->OnTitleClicked(nullptr, 2);
    // No harness step runs after the click, so the list has to jump at once and not by an
    // animation.
    EXPECT_EQ(list->getContentOffset().y, top);
    EXPECT_EQ(list->GetFirstVisible(), 0);
}

TEST_F(MultiViewScreenTest, BarAtTheBottomLiftsTheMainArea) {
    UserSettingsApp app(SettingsFile());
    for (bool atBottom : {false, true}) {
        PagedScreen* screen = Open(PagedScreen::create(2, nullptr, {}, atBottom));
        ASSERT_NE(screen, nullptr);
        const cocos2d::CCPoint origin = screen->mainPosition;
        const CCSize size = screen->mainSize;
        screen->CreatePages(-1);
        // The bar takes its own height plus the separator's from the main area.
        const float taken = screen->GetTabBar()->getContentSize().height + screen->lineHeight;
        EXPECT_EQ(screen->mainSize.height, size.height - taken) << atBottom;
        // With the bar on top only the height shrinks. At the bottom the area also moves up by the
        // same amount, and the bar stands at the old origin.
        EXPECT_EQ(screen->mainPosition.y, origin.y + (atBottom ? taken : 0)) << atBottom;
        EXPECT_EQ(screen->GetTabBar()->getPositionY(),
                  atBottom ? origin.y : origin.y + size.height - screen->GetTabBar()->getContentSize().height);
        Close();
    }
}

// The parent program always puts the bar on top and under it each separator that has a thickness, the
// second one only there; a second separator of thickness 0 leaves the same area as the student program.
TEST_F(MultiViewScreenTest, TheParentProgramStacksTwoSeparatorsUnderATopBar) {
    UserSettingsApp app(SettingsFile());
    const struct {
        Edition edition;
        bool atBottom;
        float second;
        float taken;  // besides the bar
        int lines;    // colour layers laid beside the bar
    } cases[] = {{Edition::Student, false, 6, 4, 1},
                 {Edition::Parent, false, 0, 4, 1},
                 {Edition::Parent, false, 6, 10, 2},
                 {Edition::Parent, true, 6, 10, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.edition)) + " " + std::to_string(c.second));
        // Set before the screen is made and undone at the end of each round, so one case does not
        // reach into the next.
        const vqEdition::ScopedForTest edition(c.edition);
        PagedScreen* screen = Open(PagedScreen::create(2, nullptr, {}, c.atBottom));
        ASSERT_NE(screen, nullptr);
        // The thicknesses must be set before CreatePages, which lays out the bar and its
        // separators.
        screen->lineHeight = 4;
        screen->secondLineHeight = c.second;
        screen->secondLineColor = {200, 0, 0};
        const cocos2d::CCPoint origin = screen->mainPosition;
        const CCSize size = screen->mainSize;
        const int before = static_cast<int>(screen->getChildrenCount());
        screen->CreatePages(-1);
        const float bar = screen->GetTabBar()->getContentSize().height;
        // For the parent program with a second separator of 6 this takes 4 + 6 = 10 besides the
        // bar. The student program ignores the 6 and takes 4.
        EXPECT_EQ(screen->mainSize.height, size.height - bar - c.taken);
        EXPECT_EQ(screen->mainPosition.y, origin.y) << "the bar is on top";
        EXPECT_EQ(screen->GetTabBar()->getPositionY(), origin.y + size.height - bar);
        int lines = 0;
        cocos2d::CCArray* children = screen->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* layer =
                dynamic_cast<cocos2d::CCLayerColor*>(static_cast<CCNode*>(children->objectAtIndex(i)));
            // Separators are told from other colour layers by a height of at most 6, the thickest
            // in the table; a thicker case would need a higher limit here. The bar is excluded by
            // pointer.
            if (layer && layer != screen->GetTabBar() && layer->getContentSize().height <= 6)
                ++lines;
        }
        EXPECT_EQ(lines, c.lines);
        // Only a lower bound, because the bar and the shown page become children too.
        EXPECT_GE(static_cast<int>(screen->getChildrenCount()), before + c.lines);
        Close();
    }
}

TEST_F(MultiViewScreenTest, RebuiltPagesShowTheStoredPageAndForgetTheReleasedOnes) {
    UserSettingsApp app(SettingsFile());
    PagedScreen* screen = Open(PagedScreen::create(3, kTabKey));
    ASSERT_NE(screen, nullptr);
    screen->CreatePages(2);
    CCNode* old = screen->GetCurrentPage();
    // Keeps the page alive after the screen lets it go, so that its parent can still be checked.
    old->retain();

    screen->RemoveAllPages();
    EXPECT_EQ(screen->GetCurrentPage(), nullptr);
    EXPECT_EQ(old->getParent(), nullptr);
    // The global must not go on pointing to a page the screen has released.
    EXPECT_EQ(GetGlobalParam("curlistview"), nullptr);
    EXPECT_EQ(screen->GetTabBar()->GetItemCount(), 0);

    // Removing the pages empties the tab bar too, so they are declared anew before CreatePages.
    screen->Declare(3);
    screen->CreatePages(-1);
    // The index given to the first CreatePages was stored, so -1 finds page 2 again.
    EXPECT_EQ(screen->GetCurrentPageType(), 12);
    // The second 2 shows that the page was built anew and the old node was not used again.
    EXPECT_EQ(screen->created, (std::vector<int>{2, 2}));
    EXPECT_EQ(screen->GetTabBar()->GetItemCount(), 3);
    old->release();
}

}  // namespace
