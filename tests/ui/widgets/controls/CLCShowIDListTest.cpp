/*
 * Checks a control that turns a list of ids into a row or block of name labels, with separators,
 * an ellipsis and a suffix. The fixture supplies fixed names, a recorder for person and group
 * pages and a handler that counts layouts and taps. MakeList sets the mode first and SetIDList
 * then builds and places the labels at once, so many checks need no frame. Frames matter for names
 * that arrive later, which are laid out in batches, and for hiding labels outside the window.
 * Positions are compared as text made by Shown, with y growing upwards, so the first line has the
 * highest y.
 */
#include "ui/widgets/controls/CLCShowIDList.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/GUIReader.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using cocos2d::CCLabelTTF;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Type of 20 units: ASCII letters are 10 wide, lines 24 high.
constexpr float kFontSize = 20;

// Plays the screen that owns the list. The result of OnEvent decides what follows a tap: true
// means the screen has dealt with it, false lets the list open the page itself.
class NameTaps : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void* p2, void*) {
        if (id == CLCShowIDList::kEventLaidOut)
            ++layouts;
        // The id is packed into the first pointer. The second serves as a flag only: not null
        // means that the id is a group.
        if (id == CLCShowIDList::kEventNameTapped)
            taps.push_back({static_cast<int>(reinterpret_cast<intptr_t>(p1)), p2 != nullptr});
        return handles;
    }
    struct Tap {
        int id;
        bool isGroup;
    };
    std::vector<Tap> taps;
    int layouts = 0;
    bool handles = false;
};

class ShowIDListTest : public UiSceneTest {
protected:
    // Names are keyed by id and kind, so person 7 and group 7 would be two entries. Ids without an
    // entry, such as 8 and 9, are the ones whose names come later.
    void SetUp() override {
        UiSceneTest::SetUp();
        names.names[names.Key(1, false)] = "Ann";
        names.names[names.Key(2, false)] = "Bob";
        names.names[names.Key(3, false)] = "Carla";
        names.names[names.Key(4, false)] = "VeryLongNameHere";
        names.names[names.Key(7, true)] = "Class 7";
    }
    // Width and wrapping are set as opposites: a list on one line grows to its text, a wrapping
    // list keeps the width of its box. All of this has to be in place before SetIDList, which lays
    // the names out straight away.
    CLCShowIDList* MakeList(CCSize box, bool wrapping) {
        CLCShowIDList* list = CLCShowIDList::create();
        scene->addChild(list);
        list->InitWithSize(box, CCPoint(0, 0), kWhite);
        list->fontSize = kFontSize;
        list->autoWidth = !wrapping;
        list->wrapLines = wrapping;
        list->event.SetHandler(&events, event_selector(NameTaps::OnEvent), nullptr);
        return list;
    }
    // "text@x,y" of every visible label: names and separators, the ellipsis, then the suffix.
    static std::vector<std::string> Shown(CLCShowIDList* list) {
        std::vector<std::string> shown;
        auto add = [&](CCLabelTTF* label) {
            // A cut list keeps the labels behind its cut but hides them, so they must not count as
            // shown.
            if (!label->isVisible())
                return;
            const CCPoint at = label->getPosition();
            shown.push_back(std::string(label->getString()) + "@" + std::to_string(static_cast<int>(at.x)) + "," +
                            std::to_string(static_cast<int>(at.y)));
        };
        for (CCLabelTTF* label : list->GetLabels())
            add(label);
        if (list->GetEllipsisLabel())
            add(list->GetEllipsisLabel());
        for (CCLabelTTF* label : list->GetSuffixLabels())
            add(label);
        return shown;
    }

    vqtest::FakeScreenApp app;
    vqtest::RecordingNames names;
    vqtest::RecordingPersonInfo pages;
    // Declared after the recorder it points to, so the registration ends before the recorder is
    // destroyed.
    vqtest::ScopedService<vqPersonInfoServices> pagesRegistered{&pages};
    NameTaps events;
};

TEST_F(ShowIDListTest, LaysNamesOutByModeWidthHeightAndSuffix) {
    struct Case {
        const char* what;
        bool wrapping;
        bool fixedHeight;
        CCSize box;
        std::vector<int> ids;
        const char* suffix;
        std::vector<std::string> shown;
        CCSize size;
    } cases[] = {
        {"one line sizes the control", false, false, {10, 10}, {1, 2}, "", {"Ann@0,0", ",@30,0", "Bob@40,0"}, {70, 24}},
        {"one id has no separator", false, false, {10, 10}, {3}, "", {"Carla@0,0"}, {50, 24}},
        {"suffix after the line", false, false, {10, 10}, {1}, "+2", {"Ann@0,0", "+2@30,0"}, {50, 24}},
        {"wrapping list that fits one line", true, false, {200, 10}, {1, 2, 3}, "",
         {"Ann@0,0", ",@30,0", "Bob@40,0", ",@70,0", "Carla@80,0"}, {200, 24}},
        {"names wrap onto a second line", true, false, {60, 10}, {1, 2}, "", {"Ann@0,44", ",@30,44", "Bob@0,0"},
         {60, 68}},
        {"a wide name takes its own line", true, false, {100, 10}, {4, 1}, "",
         {"VeryLongNameHere@0,44", ",@0,0", "Ann@10,0"}, {100, 68}},
        {"fixed height ends in an ellipsis that fits", true, true, {75, 30}, {1, 3}, "",
         {"Ann@0,6", ",@30,6", "...@40,6"}, {75, 30}},
        {"an ellipsis that does not fit replaces the last label", true, true, {65, 30}, {1, 2, 3}, "",
         {"Ann@0,6", "...@30,6"}, {65, 30}},
        {"a long suffix splits over lines", true, false, {60, 10}, {1}, "abcdefgh",
         {"Ann@0,44", "abc@30,44", "defgh@0,0"}, {60, 68}},
        {"a long suffix on a fixed line ends in an ellipsis", true, true, {70, 30}, {1}, "abcdefgh",
         {"Ann@0,6", "a...@30,6"}, {70, 30}},
    };
    for (const Case& c : cases) {
        CLCShowIDList* list = MakeList(c.box, c.wrapping);
        // Height mode and suffix are plain fields, so they are set before SetIDList, whose layout
        // reads them.
        list->fixedHeight = c.fixedHeight;
        list->suffixText = c.suffix;
        list->SetIDList(c.ids, false);
        EXPECT_EQ(Shown(list), c.shown) << c.what;
        EXPECT_EQ(list->getContentSize().width, c.size.width) << c.what;
        EXPECT_EQ(list->getContentSize().height, c.size.height) << c.what;
    }
}

// The first join text measures 30, as its two letters take 20 and its two spaces share 10, which
// puts Bob at 60. The second list shows that a later SetJoinText replaces the separators and moves
// the names and the suffix without waiting for a frame.
TEST_F(ShowIDListTest, AJoinTextSetBeforeOrAfterTheIdsStandsBetweenTheNames) {
    CLCShowIDList* before = MakeList({10, 10}, false);
    before->SetJoinText(" re ");
    before->SetIDList({1, 2}, false);
    EXPECT_EQ(Shown(before), (std::vector<std::string>{"Ann@0,0", " re @30,0", "Bob@60,0"}));
    CLCShowIDList* after = MakeList({10, 10}, false);
    after->suffixText = ":hi";
    after->SetIDList({1, 2}, false);
    after->SetJoinText("/");
    EXPECT_EQ(Shown(after), (std::vector<std::string>{"Ann@0,0", "/@30,0", "Bob@40,0", ":hi@70,0"}));
    EXPECT_EQ(after->getContentSize().width, 100);
}

// A list without a parent still builds its labels but does not report the layout, so the count
// stays at the 1 from the list in the scene.
TEST_F(ShowIDListTest, ReportsEachLayoutToItsScreenOnlyWithAParent) {
    CLCShowIDList* list = MakeList(CCSize(10, 10), false);
    list->SetIDList({1, 2}, false);
    EXPECT_EQ(events.layouts, 1);

    CLCShowIDList* loose = CLCShowIDList::create();
    loose->retain();  // held by the test, no parent
    loose->fontSize = kFontSize;
    loose->event.SetHandler(&events, event_selector(NameTaps::OnEvent), nullptr);
    loose->SetIDList({1}, false);
    EXPECT_EQ(loose->GetLabels().size(), 1u);
    EXPECT_EQ(events.layouts, 1);
    loose->release();
}

// Five names and four separators make nine labels, and the name at position i is label 2 * i. Id 9
// stands at positions 1 and 4, so its single arrival must fill labels 2 and 8, and id 8 fills
// label 6. The texts change at once, while the positions wait for the next frame, so that several
// arrivals share one layout.
TEST_F(ShowIDListTest, NamesThatArriveLaterReplaceTheirLabelsAndAreLaidOutOncePerFrame) {
    CLCShowIDList* list = MakeList(CCSize(10, 10), false);
    list->SetIDList({1, 9, 2, 8, 9}, false);
    ASSERT_EQ(list->GetLabels().size(), 9u);
    // An unknown name has an empty label and not a missing one, which keeps the indices of the
    // others fixed until it arrives.
    EXPECT_STREQ(list->GetLabels()[2]->getString(), "");
    CCLabelTTF* ann = list->GetLabels()[0];
    EXPECT_EQ(events.layouts, 1);

    names.NameArrived(9, false, "Zed");
    names.NameArrived(8, false, "Yu");
    EXPECT_STREQ(list->GetLabels()[2]->getString(), "Zed");  // in place at once
    EXPECT_STREQ(list->GetLabels()[6]->getString(), "Yu");
    EXPECT_EQ(events.layouts, 1);
    harness.step();
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Ann@0,0", ",@30,0", "Zed@40,0", ",@70,0", "Bob@80,0",
                                                     ",@110,0", "Yu@120,0", ",@140,0", "Zed@150,0"}));
    EXPECT_EQ(list->GetLabels()[0], ann);  // the others stay
    EXPECT_EQ(list->getContentSize().width, 180);
    EXPECT_EQ(events.layouts, 2);  // one layout for both names
    // With no arrival since the last layout, a further frame must not lay out again.
    harness.step();
    EXPECT_EQ(events.layouts, 2);
}

// The line needs 70, which fits into 100 but not into 50, so the new width has to wrap it. The
// list goes back to the name service with exactly one request and is laid out again before
// setContentSize returns.
TEST_F(ShowIDListTest, ASizeChangeAsksForTheNamesAgain) {
    CLCShowIDList* list = MakeList(CCSize(100, 10), true);
    list->SetIDList({1, 2}, false);
    const size_t asked = names.listRequests.size();
    list->setContentSize(CCSize(50, 10));
    EXPECT_EQ(names.listRequests.size(), asked + 1);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Ann@0,44", ",@30,44", "Bob@0,0"}));
}

// Takes box, colour and opacity from a panel in place of InitWithSize. The list must still work
// afterwards, which the single label at the end proves.
TEST_F(ShowIDListTest, ALayoutPanelGivesItsBoxAndBackground) {
    const char* json = R"({"version":1,"designSize":[1080,1920],"root":{"kind":"Layout","name":"ids",)"
                       R"("size":[300,60],"bgColor":[10,20,30],"bgOpacity":128}})";
    cocos2d::ui::Widget* widget = cocos2d::ui::GUIReader::shareReader()->widgetFromJsonText(json);
    ASSERT_NE(widget, nullptr);
    CLCShowIDList* list = CLCShowIDList::create();
    scene->addChild(list);
    ASSERT_TRUE(list->InitFromWidget(widget, CCPoint(0, 0)));
    EXPECT_FALSE(list->lazyBuild);
    EXPECT_TRUE(list->layerColor == cocos2d::ccColor3B({10, 20, 30}));
    EXPECT_EQ(list->getOpacity(), 128);
    EXPECT_GT(list->getContentSize().width, 0);
    list->fontSize = kFontSize;
    list->SetIDList({1}, false);
    EXPECT_EQ(Shown(list).size(), 1u);
}

// The false passed along with the empty list is ignored: with no ids there is nothing it could
// describe, so the control stays a group list.
TEST_F(ShowIDListTest, AnEmptyListClearsTheControlAndKeepsItsKind) {
    CLCShowIDList* list = MakeList(CCSize(10, 10), false);
    list->SetIDList({7}, true);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"Class 7@0,0"}));
    list->SetIDList({}, false);
    EXPECT_TRUE(list->GetLabels().empty());
    EXPECT_TRUE(list->isGroup);
}

// Zero and negative ids differ. A tap on 0 is still reported to the screen but opens no page,
// while a tap on -3 is not even reported. A page opens only if the screen leaves the tap
// unhandled, and the kind of the list decides between person and group.
TEST_F(ShowIDListTest, ATapReportsTheIdAndUnhandledOpensThePersonOrGroupPage) {
    struct Case {
        int id;
        bool isGroup;
        bool handled;
        bool fires;
        std::vector<int> persons;
        std::vector<int> groups;
    } cases[] = {
        {1, false, false, true, {1}, {}},
        {7, true, false, true, {}, {7}},
        {1, false, true, true, {}, {}},
        {0, false, false, true, {}, {}},   // no one to open
        {-3, false, false, false, {}, {}}, // not an id
    };
    for (const Case& c : cases) {
        // The recorders are shared by all cases, so they are emptied before each one.
        pages.opened.clear();
        pages.openedGroups.clear();
        events.taps.clear();
        events.handles = c.handled;
        CLCShowIDList* list = MakeList(CCSize(10, 10), false);
        list->SetIDList({c.id}, c.isGroup);
        ASSERT_EQ(list->GetLabels().size(), 1u);
        // The touch handler is called directly with the label, so the test does not depend on
        // where the label stands.
        list->OnNameTouch(list->GetLabels()[0], kTouchNodeTapped);
        // This stops the test on a wrong count, so that taps[0] below is read only if it exists.
        ASSERT_EQ(events.taps.size(), c.fires ? 1u : 0u) << c.id;
        if (c.fires) {
            EXPECT_EQ(events.taps[0].id, c.id);
            EXPECT_EQ(events.taps[0].isGroup, c.isGroup);
        }
        EXPECT_EQ(pages.opened, c.persons) << c.id;
        EXPECT_EQ(pages.openedGroups, c.groups) << c.id;
    }
}

TEST_F(ShowIDListTest, HostileNamesAndLongListsLayOutLiterally) {
    // The name contains format directives and a control character. It has to come out letter for
    // letter, so it must never serve as a format string.
    names.names[names.Key(5, false)] = "%s%n\x01";
    // These two bytes start a three-byte UTF-8 character whose last byte is missing, so measuring
    // the text meets a broken sequence followed by a very long word.
    names.names[names.Key(6, false)] = std::string("\xe4\xb8", 2) + std::string(1000, 'x');
    std::vector<int> ids;
    // The ids run from -1 to 6 and then repeat. Position 6 holds id 5, whose label is number 12,
    // the one checked below.
    for (int i = 0; i < 10000; ++i)
        ids.push_back(i % 8 - 1);  // duplicates, negatives, 0 and the hostile names
    CLCShowIDList* list = MakeList(CCSize(300, 30), true);
    list->fixedHeight = true;
    list->SetIDList(ids, false);
    // Negative ids and duplicates keep their places: 10,000 ids give 19,999 labels, separators
    // included.
    ASSERT_EQ(list->GetLabels().size(), 2 * ids.size() - 1);
    EXPECT_STREQ(list->GetLabels()[12]->getString(), "%s%n\x01");
    ASSERT_NE(list->GetEllipsisLabel(), nullptr);
    EXPECT_EQ(list->getContentSize().height, 30);
}

// Gives consecutive ids, so IdsFrom(1000, 3) is 1000, 1001 and 1002, and a position in the list
// can be worked out from the id.
std::vector<int> IdsFrom(int first, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

// Both the names that stream in and those known from the start are made here, so that equal ids
// give equal texts.
std::string UserName(int id) {
    return "User " + std::to_string(id);
}

// 200 names (399 labels) arriving one per frame: the first at the next frame, then one layout per 25
// arrivals (a sixteenth of the labels), and the rest once a frame passes without one. The result is the
// layout of the names known from the start.
TEST_F(ShowIDListTest, NamesStreamingInOnePerFrameAreLaidOutInBatchesToTheSameResult) {
    const std::vector<int> ids = IdsFrom(1000, 200);
    CLCShowIDList* list = MakeList(CCSize(1000, 10), true);
    list->SetIDList(ids, false);
    ASSERT_EQ(list->GetLabels().size(), 399u);
    ASSERT_EQ(events.layouts, 1);
    std::vector<int> layoutsAfter;
    // The arrival at i = 0 is laid out at once, those from 1 to 24 only wait, and i = 25 is the
    // 25th since then and brings the next layout. The one at i = 26 is left waiting for the pause
    // below.
    for (int i = 0; i < 27; ++i) {
        names.NameArrived(ids[static_cast<size_t>(i)], false, UserName(ids[static_cast<size_t>(i)]));
        harness.step();
        layoutsAfter.push_back(events.layouts);
    }
    EXPECT_EQ(layoutsAfter[0], 2);   // the first of the stream at once
    EXPECT_EQ(layoutsAfter[24], 2);  // 24 waiting
    EXPECT_EQ(layoutsAfter[25], 3);  // the 25th since the last layout
    EXPECT_EQ(layoutsAfter[26], 3);
    // Id 1026 is at position 26, so its label is number 52. It has its text although its layout is
    // still due.
    EXPECT_STREQ(list->GetLabels()[52]->getString(), "User 1026");  // the text in place at once
    harness.step();
    EXPECT_EQ(events.layouts, 4);  // the stream paused
    harness.step();
    EXPECT_EQ(events.layouts, 4);

    for (size_t i = 27; i < ids.size(); ++i) {
        names.NameArrived(ids[i], false, UserName(ids[i]));
        harness.step();
    }
    // A frame without an arrival lays out whatever is left of the last batch, so both lists are
    // compared in their final state.
    harness.step();
    harness.step();
    // By now all 200 names have arrived, so this list gets them in a single layout, which serves
    // as the reference.
    CLCShowIDList* known = MakeList(CCSize(1000, 10), true);
    known->SetIDList(ids, false);
    harness.step();
    EXPECT_EQ(Shown(list), Shown(known));
    EXPECT_EQ(list->getContentSize().height, known->getContentSize().height);
}

// 1,000 names of 80 and commas of 10 in lines of 1,000: about 4,000 high, twice the 1,920 window.
TEST_F(ShowIDListTest, ALongListDrawsOnlyTheLabelsWithinTheWindow) {
    const std::vector<int> ids = IdsFrom(100, 1000);
    for (int id : ids)
        names.names[names.Key(id, false)] = UserName(id);
    CLCShowIDList* list = MakeList(CCSize(1000, 10), true);
    list->SetIDList(ids, false);
    ASSERT_GT(list->getContentSize().height, 3000);
    // At 0 the window covers the lower part of the list, at -2000 the upper part. Going back to 0
    // shows that labels hidden in between appear again.
    for (float shift : {0.0f, -2000.0f, 0.0f}) {
        list->setPosition(CCPoint(0, shift));
        harness.step();
        int shown = 0;
        for (CCLabelTTF* label : list->GetLabels()) {
            const float y = label->getPositionY() + shift;
            // A label that only touches an edge of the window still counts as inside, so a line
            // that is partly visible has to be drawn.
            const bool inWindow = y + label->getContentSize().height >= 0 && y <= 1920;
            EXPECT_EQ(label->isVisible(), inWindow) << label->getString() << " at " << y;
            shown += label->isVisible() ? 1 : 0;
        }
        EXPECT_GT(shown, 0) << shift;
    }

    // A cut list keeps the labels past its cut hidden, inside the window too.
    CLCShowIDList* cut = MakeList(CCSize(1000, 30), true);
    cut->fixedHeight = true;
    cut->SetIDList(ids, false);
    // Taken before a frame has run, this is the result of the layout alone. The frame that follows
    // updates visibility by the window and must not bring back labels that the cut has hidden,
    // though they lie within the window.
    const std::vector<std::string> laidOut = Shown(cut);
    ASSERT_LT(laidOut.size(), 40u);
    harness.step();
    EXPECT_EQ(Shown(cut), laidOut);
}

}  // namespace
