/*
 * Tests the horizontal tab bar: how it sizes, places and selects its tabs, reports taps, and ties
 * reminder dots to counters, in the student and the parent program. The fixture starts the engine
 * with an empty scene, and its helper makes a bar, adds text tabs and lays them out. A test that
 * changes a tab afterwards lays the bar out again before it reads positions or dots. Fake
 * counters, a fake store of named counters and an event recorder let the tests see what the bar
 * does to the objects around it.
 */
#include "ui/layers/CHorMenuBar.h"

#include "base/vqEdition.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScrollView.h"
#include "runtime/CReminderObject.h"
#include "runtime/vqSessionInfoServices.h"
#include "testing/EngineHarness.h"
#include "tests/ui/layers/ProgramPictures.h"
#include "ui/layers/CReminderNode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using cocos2d::CCSize;

namespace {

// A counter the test sets; selecting its tab resets it.
class TabCounter : public CReminderObject {
public:
    int GetCount() override { return count; }
    void Reset() override { count = 0; }
    int count = 0;
};

// The user's named counters, made on request as the application makes them.
class SubNotices : public vqSessionInfoServices {
public:
    // Gives back the reference that new gave each counter. The map owns the counters, so the
    // pointers handed out by GetSubNotice are borrowed.
    ~SubNotices() override {
        for (auto& [name, counter] : counters)
            counter->release();
    }
    // The same app and key give the same counter again, so a test can look up in the map the very
    // object that the tab was given. The key is the app id and the name joined by a slash, as in
    // "1146/hw_new".
    CReminderObject* GetSubNotice(int appId, const std::string& key, bool create) override {
        const std::string name = std::to_string(appId) + "/" + key;
        auto found = counters.find(name);
        if (found != counters.end())
            return found->second;
        // Without the create flag an unknown name gives null and leaves the map unchanged, so the
        // size of the map tells how many counters were asked for.
        if (!create)
            return nullptr;
        auto* counter = new TabCounter();
        counters[name] = counter;
        return counter;
    }
    std::map<std::string, TabCounter*> counters;
};

// Records the bar's events and the tabs they carry.
class BarEvents : public cocos2d::CCObject {
public:
    // The two lists grow together: ids[i] and items[i] belong to the same event.
    bool OnEvent(int id, void* item, void*, void*) {
        ids.push_back(id);
        items.push_back(item);
        return true;
    }
    std::vector<int> ids;
    std::vector<void*> items;
};

class MenuBar : public ::testing::Test {
protected:
    MenuBar() {
        // The director takes up the new scene when a frame runs, so one step is needed before a
        // test can add nodes to getRunningScene().
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }

    // A bar of the width with tabs of the given texts (font size 20: ASCII characters are 10 wide).
    CHorMenuBar* Bar(float width, const std::vector<std::string>& texts, bool packed = false) {
        CHorMenuBar* bar = CHorMenuBar::create();
        EXPECT_TRUE(bar->InitWithSize({CCSize(width, 60), 20, packed}));
        // Ids start at 100, so the tab at index 2 has id 102 and a test cannot confuse an id with
        // an index.
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_TRUE(bar->AddItem(texts[i].c_str(), static_cast<int>(100 + i), nullptr));
        bar->Layout();
        return bar;
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // pictures and outlasts them.
    vqtest::EngineHarness harness;
    uilayerstest::ProgramPictures pictures;
};

// The parent program's captions keep the bar's font size when selected; unpacked items take the bar's
// height, and the bar never changes its own.
TEST_F(MenuBar, TheParentProgramsTabsKeepTheBarsFontAndHeight) {
    const struct {
        Edition edition;
        bool packed;
        float selectedFont;
        float itemHeight;
        float barHeight;
    } cases[] = {{Edition::Student, false, 23, 30, 54},
                 {Edition::Parent, false, 20, 60, 60},
                 {Edition::Parent, true, 20, 30, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.edition)) + (c.packed ? " packed" : ""));
        // The edition holds for one round of the loop and is set before the bar is made, so
        // making, filling and laying out all see the same program.
        const vqEdition::ScopedForTest edition(c.edition);
        CHorMenuBar* bar = CHorMenuBar::create();
        ASSERT_TRUE(bar->InitWithSize({CCSize(400, 60), 20, c.packed}));
        // In the student program the bar becomes the item height times this factor: 1.5 * 20 = 30,
        // and 30 * 1.8 = 54. In the parent program the factor has no effect and the height stays
        // 60.
        bar->heightFactor = 1.8f;
        for (const char* text : {"ab", "cd"})
            ASSERT_TRUE(bar->AddItem(text, 1, nullptr));
        bar->Layout();
        // The second layout shows that the results do not build up: the selected font is still 23,
        // not enlarged again from 23, and the bar is still 54 high.
        bar->Layout();
        EXPECT_FLOAT_EQ(bar->GetItem(0)->GetLabel()->getFontSize(), c.selectedFont);
        EXPECT_FLOAT_EQ(bar->GetItem(1)->GetLabel()->getFontSize(), 20);
        EXPECT_FLOAT_EQ(bar->GetItem(1)->getContentSize().height, c.itemHeight);
        EXPECT_FLOAT_EQ(bar->getContentSize().height, c.barHeight);
    }
}

// A tab of pictures shows its selected picture in the student program; the parent program makes none.
TEST_F(MenuBar, PictureTabsAreTheStudentProgramsOnly) {
    for (const Edition edition : {Edition::Student, Edition::Parent}) {
        SCOPED_TRACE(edition == Edition::Parent ? "parent" : "student");
        const vqEdition::ScopedForTest scoped(edition);
        CHorMenuBar* bar = CHorMenuBar::create();
        ASSERT_TRUE(bar->InitWithSize({CCSize(400, 60), 20, false}));
        cocos2d::CCSprite* normal = cocos2d::CCSprite::create();
        cocos2d::CCSprite* selected = cocos2d::CCSprite::create();
        const bool student = edition == Edition::Student;
        // In the parent program the call returns false and adds nothing, so the text tab added
        // next becomes the first one there. In the student program the picture tab is the first
        // and is therefore selected.
        EXPECT_EQ(student, bar->AddImageItem(normal, selected, 7));
        EXPECT_EQ(student ? 1 : 0, bar->GetItemCount());
        ASSERT_TRUE(bar->AddItem("ab", 8, nullptr));
        bar->Layout();
        EXPECT_EQ(student, selected->getParent() != nullptr) << "the first tab is selected";
        // Only the picture for the current state hangs in the tab. The normal one has no parent
        // while the tab is selected, and neither has one when the tab was refused.
        EXPECT_EQ(nullptr, normal->getParent());
    }
}

TEST_F(MenuBar, LaysTabsOutSpreadOrPacked) {
    // Three tabs take 63 + 60 + 60 = 183. Spread over 400 they leave four gaps of 217 / 4 = 54.25,
    // so the second tab starts at 54.25 + 63 + 54.25 = 171.5. Eight tabs take 483, more than 300,
    // so the gap stays at 5 and the content grows to 528 and scrolls. Packed tabs count as 181,
    // and half of the remaining 219 is cut to a whole 109.
    struct Case {
        const char* name;
        float width;
        int tabs;
        bool packed;
        std::vector<float> xs;  // of the first tabs
        float contentWidth;
    } cases[] = {
        // Tabs of "ab": label 20 plus two sides of 20 = 60 wide (the first, selected, 23 + 40 = 63).
        {"few spread with equal gaps", 400, 3, false, {(400 - 183) / 4.0f, 2 * (400 - 183) / 4.0f + 63}, 400},
        {"many keep the minimum gap", 300, 8, false, {5, 5 + 63 + 5}, 9 * 5 + 63 + 7 * 60},
        {"packed in the middle edge to edge",
         400,
         3,
         true,
         {static_cast<float>(int((400 - (183 - 2)) / 2)), 0},
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHorMenuBar* bar = Bar(c.width, std::vector<std::string>(c.tabs, "ab"), c.packed);
        EXPECT_FLOAT_EQ(bar->GetItem(0)->getPositionX(), c.xs[0]);
        // Packed tabs have no gap, so the second starts where the first, 63 wide, ends: 109 + 63 =
        // 172. The second entry of xs is read for spread tabs only.
        if (c.packed)
            EXPECT_FLOAT_EQ(bar->GetItem(1)->getPositionX(), c.xs[0] + 63);
        else
            EXPECT_FLOAT_EQ(bar->GetItem(1)->getPositionX(), c.xs[1]);
        EXPECT_FLOAT_EQ(bar->GetScrollView()->getContentSize().width, c.contentWidth);
        EXPECT_EQ(bar->GetItem(1)->m_nLineWidth, c.packed ? 1 : 0);
        if (!c.packed) {
            CHorMenuItem* last = bar->GetItem(c.tabs - 1);
            EXPECT_FLOAT_EQ(c.contentWidth - last->getPositionX() - last->getContentSize().width, c.xs[0])
                << "the gap after the last tab";
        }
    }
    // A scaled tab counts at its scale in the student program's spread, at its content size in the parent's
    // (whose selected caption keeps the bar's font: 60 wide).
    for (const auto& [edition, total] :
         {std::pair{Edition::Student, 63 + 2 * 60.0f}, {Edition::Parent, 60 + 60.0f}}) {
        SCOPED_TRACE(edition == Edition::Parent ? "parent" : "student");
        const vqEdition::ScopedForTest scoped(edition);
        CHorMenuBar* bar = Bar(400, {"ab", "cd"});
        // The scale is set after Bar has laid the tabs out, so another layout is needed for it to
        // count. With two tabs there are three gaps: (400 - 183) / 3 = 72.3 for the student
        // program and (400 - 120) / 3 = 93.3 for the parent program.
        bar->GetItem(1)->setScale(2);
        bar->Layout();
        EXPECT_FLOAT_EQ(bar->GetItem(0)->getPositionX(), (400 - total) / 3);
    }
    CHorMenuBar* tall = CHorMenuBar::create();
    tall->InitWithSize({CCSize(400, 60), 20, false});
    tall->heightFactor = 2;
    tall->AddItem("ab", 1, nullptr);
    tall->Layout();
    EXPECT_FLOAT_EQ(tall->getContentSize().height, 2 * 1.5f * 20);
}

TEST_F(MenuBar, ATapFiresWithTheTabAndLeavesTheSelectionToTheOwner) {
    CHorMenuBar* bar = Bar(400, {"ab", "cd", "ef"});
    auto* events = new BarEvents();
    bar->SetHandler(events, event_selector(BarEvents::OnEvent), nullptr);
    harness.director().getRunningScene()->addChild(bar);
    harness.step();
    // Tab 0 is already selected, so the second tap shows that the current tab fires as well. The
    // first tap would move the index to 1 if the bar selected by itself.
    for (int tab : {1, 0}) {
        CHorMenuItem* item = bar->GetItem(tab);
        harness.tap(item->convertToWorldSpace(ccp(10, 10)));
        harness.advance(0.2f);
    }
    EXPECT_EQ(events->ids, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(events->items, (std::vector<void*>{bar->GetItem(1), bar->GetItem(0)}));
    EXPECT_EQ(bar->GetCurrentIndex(), 0);
    // The bar stays in the scene after the test, so its handler is taken away before the test
    // gives up its reference to the recorder.
    bar->SetHandler(nullptr, nullptr, nullptr);
    events->release();
}

TEST_F(MenuBar, SelectsOnlyOtherExistingTabsAndGrowsTheSelectedText) {
    CHorMenuBar* bar = Bar(400, {"ab", "cd", "ef"});
    // The selected tab itself, an index below the range and one past the last tab all leave the
    // selection as it is.
    for (int ignored : {0, -1, 3})
        bar->SelectItem(ignored);
    EXPECT_EQ(bar->GetCurrentIndex(), 0);
    bar->SelectItemById(102);
    EXPECT_EQ(bar->GetCurrentIndex(), 2);
    // The enlarged size is cut to a whole number: 1.15 * 20 gives 23.
    EXPECT_FLOAT_EQ(bar->GetItem(2)->GetLabel()->getFontSize(), static_cast<int>(1.15f * 20));
    EXPECT_FLOAT_EQ(bar->GetItem(0)->GetLabel()->getFontSize(), 20);
    EXPECT_EQ(bar->GetItem(2)->GetLabel()->getColor(), bar->selectedTextColour);
    // A node that is not a tab gives 0, the same answer as the first tab, so the result alone does
    // not tell whether the node was found.
    EXPECT_EQ(bar->GetItemIndex(bar), 0);
    EXPECT_EQ(bar->GetItemIndex(bar->GetItem(0)), 0);
    EXPECT_EQ(bar->GetItemIndex(bar->GetItem(2)), 2);

    // Removing the tabs keeps the current index at 2, which is past the end of the new row of one
    // tab. Selecting 0 is then a real change, and it must not touch a tab at the old index.
    bar->RemoveAllItems();
    bar->AddItem("gh", 1, nullptr);
    bar->SelectItem(0);
    EXPECT_EQ(bar->GetCurrentIndex(), 0) << "the kept index of a removed tab is not unselected";
}

TEST_F(MenuBar, SelectingATabResetsItsCounterWhileOtherTabsKeepTheirDots) {
    CHorMenuBar* bar = Bar(400, {"ab", "cd"});
    auto* first = new TabCounter();
    auto* second = new TabCounter();
    first->count = 2;
    second->count = 4;
    bar->GetItem(0)->SetReminderObject(first);
    bar->GetItem(1)->SetReminderObject(second);
    // The counters were attached after the first layout, so the dots appear with this one. It also
    // resets the counter of tab 0, which is selected from the start.
    bar->Layout();
    harness.director().getRunningScene()->addChild(bar);
    harness.step();
    EXPECT_EQ(first->count, 0) << "the selected tab's counter";
    EXPECT_EQ(second->count, 4);
    CReminderNode* dot = bar->GetItem(1)->GetReminderDot();
    ASSERT_NE(dot, nullptr);
    // The small picture is the one without a number: the tab shows that something waits, not that
    // it is 4.
    EXPECT_STREQ(dot->GetPicture(), "images/reminderdotsmall.png");
    bar->SelectItem(1);
    EXPECT_EQ(second->count, 0);
    // Counts the dots among the tab's children by type, because a layout or a selection that added
    // a new dot without removing the old one would still pass a check of GetReminderDot.
    int dots = 0;
    for (unsigned i = 0; i < bar->GetItem(1)->getChildrenCount(); ++i)
        dots += dynamic_cast<CReminderNode*>(bar->GetItem(1)->getChildren()->objectAtIndex(i)) != nullptr;
    EXPECT_EQ(dots, 1) << "one dot per tab";
    first->release();
    second->release();
}

// A tab named by an app's counter shows that counter in both programs and clears it when selected; an
// attached counter is the student program's only, and a named one goes before it.
TEST_F(MenuBar, ATabShowsTheNamedCounterOfTheUserAndTheAttachedOneOnlyInTheStudentProgram) {
    const struct {
        Edition edition;
        bool named;
        bool attached;
        bool namedDot;
        bool attachedDot;
    } cases[] = {{Edition::Student, true, true, true, false},
                 {Edition::Student, false, true, false, true},
                 {Edition::Parent, true, false, true, false},
                 {Edition::Parent, true, true, true, false},
                 {Edition::Parent, false, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.edition)) + (c.named ? " named" : "") +
                     (c.attached ? " attached" : ""));
        const vqEdition::ScopedForTest edition(c.edition);
        // Declared before its registration, so the registration ends first and the service is
        // never registered after it is destroyed.
        SubNotices notices;
        const vqServiceRegistration<vqSessionInfoServices> registered{notices};
        CHorMenuBar* bar = Bar(400, {"ab", "cd"});
        auto* attached = new TabCounter();
        attached->count = 3;
        CHorMenuItem* tab = bar->GetItem(1);
        if (c.attached)
            tab->SetReminderObject(attached);
        if (c.named)
            tab->SetReminderNotice(1146, "hw_new");
        bar->Layout();
        // The counter is made while the tab asks for it, so at() throws and fails the test if the
        // bar never requested it under this app and key.
        TabCounter* named = c.named ? notices.counters.at("1146/hw_new") : nullptr;
        CReminderNode* dot = tab->GetReminderDot();
        ASSERT_EQ(dot != nullptr, c.namedDot || c.attachedDot);
        // The count is raised after the layout, so the 0 found below can come only from the
        // selection.
        if (named)
            named->count = 5;
        bar->SelectItem(1);
        EXPECT_EQ(named ? named->count : 0, 0) << "the named counter is cleared by selecting";
        EXPECT_EQ(attached->count, c.attachedDot ? 0 : 3) << "an attached counter not shown is left alone";
        EXPECT_EQ(notices.counters.size(), c.named ? 1u : 0u) << "no counter is made for a tab not named";
        attached->release();
    }
}

}  // namespace
