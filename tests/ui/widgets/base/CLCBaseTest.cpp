/*
 * Drives CLCBase through a small subclass whose content is one block of a chosen height, so that
 * the expected sizes and positions can be worked out by hand. Tests set a control's fields or read
 * them from a JSON item, call Build, and compare the stack of caption, tag, bar and content with
 * the sum of its parts. EventLog receives what the control reports and decides by its answer
 * whether the default reaction runs. MakeBlock puts controls into the live scene, where visits,
 * taps, entering and leaving reach them.
 */
#include "ui/widgets/base/CLCBase.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/ui/Layout.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingTimeBars.h"
#include "ui/common/vqImageViewerTool.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// A control whose content is a plain block of a chosen height; it can be told to fail its build.
class BlockControl : public CLCBase {
public:
    CREATE_FUNC(BlockControl);
    bool BuildContent() override {
        // Counted before the failure check, so a failed attempt counts as a build too.
        ++builds;
        if (failContent)
            return false;
        // Build works out contentWidth before it calls this, so the block fills the width left
        // beside a caption or a picture.
        contentNode = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 255), contentWidth, blockHeight);
        addChild(contentNode);
        return true;
    }
    void OnDefaultClick() override { ++defaultClicks; }
    void TogglePlay() override { ++toggles; }
    void OnProgressExtraButton() override { ++extraPresses; }
    void OnViewerImagesChanged() override { ++viewerChanges; }

    float blockHeight = 50;
    bool failContent = false;
    int builds = 0;
    int defaultClicks = 0;
    int toggles = 0;
    int extraPresses = 0;
    int viewerChanges = 0;
};

// A picture list that records whose pictures it was told to drop.
class RecordingViewer : public vqImageViewerTool {
public:
    static RecordingViewer* create() {
        auto* viewer = new RecordingViewer();
        // Returned without a lasting reference: a test that goes on using the viewer over a frame
        // has to retain it.
        viewer->autorelease();
        return viewer;
    }
    // Called while the owner is being destroyed, so the pointer is kept for comparing and must not
    // be followed.
    void RemoveImagesOf(cocos2d::CCObject* owner) override { removedOwners.push_back(owner); }
    // True tells the control that pictures were dropped in the viewer, which makes it call
    // OnViewerImagesChanged.
    bool SyncAfterView() override { return dropped; }

    std::vector<cocos2d::CCObject*> removedOwners;
    bool dropped = false;
};

// Records the events of a control and answers them with `handled`.
class EventLog : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void* p2, void*) {
        events.push_back({id, p1, p2});
        // False means not handled and lets the control go on to its default reaction.
        return handled;
    }
    struct Fired {
        int id;
        void* p1;
        void* p2;
    };
    std::vector<Fired> events;
    bool handled = false;
};

std::unique_ptr<vqJson> Parse(const char* text) {
    // The caller owns the result. In a call such as InitFromJson(Parse(text).get(), 300) the
    // temporary lives until the call is over.
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text)) << text;
    return json;
}

class ControlTest : public UiSceneTest {
protected:
    BlockControl* MakeBlock() {
        BlockControl* control = BlockControl::create();
        control->typeCode = 1;
        // The layout width in the sums below: 400, less the side gaps and whatever stands beside
        // the content.
        control->layoutWidth = 400;
        scene->addChild(control);
        return control;
    }

    vqtest::FakeScreenApp app;
};

TEST_F(ControlTest, RecordsTheContentOriginInForceWhenReadAndKeepsItThroughCopies) {
    const auto item = Parse(R"({"type":1,"text":"Draft"})");
    // Read with no scope open, so it gets the default origin.
    CLCBase* outside = CLCBase::CreateFromJson(item.get(), 400);
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(outside->IsOwnContent());  // outside unless the caller says otherwise
    CLCBase* own = nullptr;
    auto readOwn = [&] {
        // Scopes nest: the inner one sets its own origin and, at its closing brace, gives back the
        // one of the outer scope.
        CLCContentOriginScope scope(vqContentOrigin::Own);
        own = CLCBase::CreateFromJson(item.get(), 400);
        {
            CLCContentOriginScope inner(vqContentOrigin::Outside);
            EXPECT_EQ(CLCContentOriginScope::Current(), vqContentOrigin::Outside);
        }
        EXPECT_EQ(CLCContentOriginScope::Current(), vqContentOrigin::Own);
        return;  // the scope restores on every exit path
    };
    readOwn();
    EXPECT_EQ(CLCContentOriginScope::Current(), vqContentOrigin::Outside);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsOwnContent());
    // A rebuild, a save or a copy later on goes by the recorded origin.
    own->layoutWidth = 400;
    // No scope is open any more; the build and the copy have just the origin stored in the control
    // to go by.
    ASSERT_TRUE(own->Build());
    EXPECT_TRUE(own->IsOwnContent());
    CLCBase* copy = CLCBase::Clone(own);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsOwnContent());
    {
        // Reading an item again replaces the recorded origin, so this control changes from outside
        // to own content.
        CLCContentOriginScope scope(vqContentOrigin::Own);
        ASSERT_TRUE(outside->InitFromJson(item.get(), 400));  // read again: the origin now in force
    }
    EXPECT_TRUE(outside->IsOwnContent());
}

TEST_F(ControlTest, ReadsTheCommonKeysOfAContentItem) {
    const float d = CLCBase::GetDefaultGap();
    // A "tbbordergap" of 0 counts as not set and gives 0.75 of the default gap, and a negative
    // "gap" gives the default gap. "nogap" works just where the control allows it, and then beats
    // "gap". "cr" colours the caption and needs a "name" to have an effect. "d" is in
    // milliseconds, 1500 being 1.5 seconds, and an absurdly long one becomes 0. A type that is a
    // string, absent, or 4 for this control makes the read fail.
    struct Case {
        const char* item;
        bool allowNoGap;
        bool ok;
        float gap, tbBorderGap;
        std::string caption;
        cocos2d::ccColor3B captionColor;
        float duration;
    } cases[] = {
        {R"({"type":1})", false, true, d, 0.75f * d, "", {128, 128, 128}, 0},
        {R"({"type":1,"gap":10,"tbbordergap":0})", false, true, 10, 0.75f * d, "", {128, 128, 128}, 0},
        {R"({"type":1,"nogap":1,"gap":10})", false, true, 10, 0.75f * d, "", {128, 128, 128}, 0},
        {R"({"type":1,"nogap":1,"gap":10})", true, true, 0, 0, "", {128, 128, 128}, 0},
        {R"({"type":1,"cr":"1,2,3"})", false, true, d, 0.75f * d, "", {128, 128, 128}, 0},
        {R"({"type":1,"cr":"1,2,3","name":{"text":"Cap"}})", false, true, d, 0.75f * d, "Cap", {1, 2, 3}, 0},
        {R"({"type":1,"d":1500})", false, true, d, 0.75f * d, "", {128, 128, 128}, 1.5f},
        {R"({"type":1,"d":1000000000,"gap":-5})", false, true, d, 0.75f * d, "", {128, 128, 128}, 0},
        {R"({"type":"1","gap":"x","name":[1]})", false, false, d, 0.75f * d, "", {128, 128, 128}, 0},
        {R"({"type":4})", false, false, d, 0.75f * d, "", {128, 128, 128}, 0},
        {R"({})", false, false, d, 0.75f * d, "", {128, 128, 128}, 0},
    };
    for (const Case& c : cases) {
        BlockControl* control = BlockControl::create();
        control->allowNoGap = c.allowNoGap;
        EXPECT_EQ(control->InitFromJson(Parse(c.item).get(), 300), c.ok) << c.item;
        // The fields of a refused item are not compared.
        if (!c.ok)
            continue;
        EXPECT_FLOAT_EQ(control->gap, c.gap) << c.item;
        EXPECT_FLOAT_EQ(control->tbBorderGap, c.tbBorderGap) << c.item;
        EXPECT_EQ(control->caption, c.caption) << c.item;
        EXPECT_EQ(control->captionColor.r, c.captionColor.r) << c.item;
        EXPECT_FLOAT_EQ(control->duration, c.duration) << c.item;
        // The width passed in is stored for the later Build.
        EXPECT_FLOAT_EQ(control->layoutWidth, 300) << c.item;
    }
    // A null item is refused, not read.
    EXPECT_FALSE(BlockControl::create()->InitFromJson(nullptr, 0));
}

TEST_F(ControlTest, KeepsTheCaptionAlignmentOfAContentItemToLeftCentreOrRight) {
    // Values outside 0 to 2 go to the nearer end: 99 becomes 2 and -7 becomes 0.
    const struct {
        const char* item;
        int align;
    } cases[] = {
        {R"({"type":1,"name":{"text":"Cap","align":1}})", 1},
        {R"({"type":1,"name":{"text":"Cap","align":2}})", 2},
        {R"({"type":1,"name":{"text":"Cap","align":99}})", 2},
        {R"({"type":1,"name":{"text":"Cap","align":-7}})", 0},
    };
    for (const auto& c : cases) {
        BlockControl* control = BlockControl::create();
        ASSERT_TRUE(control->InitFromJson(Parse(c.item).get(), 300)) << c.item;
        EXPECT_EQ(control->captionAlign, c.align) << c.item;
    }
}

TEST_F(ControlTest, ReadsTheSaveFlagFromTheShareFolder) {
    struct Case {
        const char* file;  // null: no file
        int flag;
    } cases[] = {
        {R"({"save_flag":0})", 0},
        {R"({"save_flag":1})", 1},
        {R"({"save_flag":2})", 2},
        {R"({"save_flag":3})", 3},
        {nullptr, 0},
        {"{broken", 0},
    };
    for (const Case& c : cases) {
        // Removes the last case's file, so that the null case really runs without one.
        std::filesystem::remove(harness.home().root() / "share/s.json");
        if (c.file)
            harness.home().writeFile("share/s.json", c.file);
        // An absent file and one that doesn't parse both read as 0.
        EXPECT_EQ(CLCBase::ReadSaveFlag((harness.home().root() / "share").string()), c.flag)
            << (c.file ? c.file : "missing");
    }
    EXPECT_EQ(CLCBase::ReadSaveFlag(""), 0);
}

TEST_F(ControlTest, SavesItsTypeWithNoFlagSet) {
    ASSERT_EQ(CLCBase::GetSaveFlag(), 0);  // the tests' share folder has no "s.json"
    BlockControl* control = BlockControl::create();
    control->allowNoGap = true;
    // With flag 0 the save writes the type alone: "nvi" was in the item read here but doesn't come
    // back out.
    ASSERT_TRUE(control->InitFromJson(Parse(R"({"type":20,"nvi":1})").get(), 0));
    vqJson saved;
    // The item is stored under the given key, so one document can hold it beside others.
    ASSERT_TRUE(control->SaveToJson(&saved, "item"));
    std::string text;
    ASSERT_TRUE(saved.toString(&text));
    EXPECT_EQ(text, R"({"item":{"type":20}})");
}

TEST_F(ControlTest, TakesNameOrderAndChildrenFromAWidget) {
    // The name ends at the first "&" and the order is the number after it: "a&3&5" gives 3. With
    // no number there, as in "item&x", the order is 0.
    struct Case {
        const char* widgetName;
        std::string name;
        int order;
    } cases[] = {
        {"item&12", "item", 12}, {"item", "item", 0}, {"item&", "item", 0},
        {"item&x", "item", 0},   {"a&3&5", "a", 3},   {"", "", 0},
    };
    for (const Case& c : cases) {
        cocos2d::ui::Layout* widget = cocos2d::ui::Layout::create();
        widget->setName(c.widgetName);
        widget->setTag(7);
        widget->addChild(cocos2d::ui::Widget::create());  // no control for a bare widget: skipped
        BlockControl* control = BlockControl::create();
        ASSERT_TRUE(control->InitFromWidget(widget, CCPoint(0, 0)));
        EXPECT_EQ(control->name, c.name) << c.widgetName;
        EXPECT_EQ(control->layoutOrder, c.order) << c.widgetName;
        // The widget's tag is taken over unchanged, apart from the order in the name.
        EXPECT_EQ(control->getTag(), 7);
        EXPECT_EQ(control->getChildrenCount(), 0u);
    }
}

TEST_F(ControlTest, FindsTheFirstNamedControlDepthFirstThroughControlsOnly) {
    BlockControl* root = MakeBlock();
    BlockControl* a = BlockControl::create();
    BlockControl* deep = BlockControl::create();
    BlockControl* b = BlockControl::create();
    BlockControl* hidden = BlockControl::create();
    CCNode* plain = CCNode::create();
    a->name = "a";
    deep->name = "twin";
    b->name = "twin";
    hidden->name = "hidden";
    root->addChild(a);
    // The tree is root with a, b and plain; `deep` sits in a and `hidden` in plain. Going depth
    // first, the search meets `deep` before `b`, though `b` is nearer to the root.
    a->addChild(deep);
    root->addChild(b);
    root->addChild(plain);
    plain->addChild(hidden);
    EXPECT_EQ(root->FindByName("twin"), deep);
    EXPECT_EQ(root->FindByName("a"), a);
    // The search goes down through controls and stops at a plain node, so what lies below one
    // can't be found by name.
    EXPECT_EQ(root->FindByName("hidden"), nullptr);
    // Names are compared with their case.
    EXPECT_EQ(root->FindByName("TWIN"), nullptr);
}

TEST_F(ControlTest, StacksVisibleChildrenByOrderAndKeepsPinnedOnesFromTheTop) {
    BlockControl* root = MakeBlock();
    // The two gaps differ to show their places: borderGap goes above the stack and tbBorderGap
    // below it.
    root->borderGap = 10;
    root->tbBorderGap = 5;
    root->setContentSize(CCSize(400, 200));
    auto addChild = [&](int order, int sub, float height) {
        BlockControl* child = BlockControl::create();
        // Sorted by order, then by sub-order, whatever the order of adding: (1, 0), (1, 1), (2,
        // 0).
        child->SetLayoutOrder(order, sub, 0);
        child->setContentSize(CCSize(100, height));
        root->addChild(child);
        return child;
    };
    BlockControl* last = addChild(2, 0, 30);
    BlockControl* first = addChild(1, 0, 20);
    BlockControl* second = addChild(1, 1, 40);
    BlockControl* invisible = addChild(0, 0, 1000);
    // Takes no room: its height of 1000 would show at once in the sum below.
    invisible->setVisible(false);
    BlockControl* pinned = addChild(0, 0, 10);
    // A pinned child stays out of the stack and keeps its distance from the top edge. The height
    // shrinks from 200 to 105, so its y goes from 150 to 105 - 50 = 55.
    pinned->keepTopDistance = 1;
    pinned->setPosition(CCPoint(7, 150));  // 50 below the old top

    root->LayoutChildren(false);

    // The visible stacked children are 20 + 40 + 30 = 90 high, which makes the control 105 high.
    // The width stays as it was.
    EXPECT_FLOAT_EQ(root->getContentSize().height, 10 + 90 + 5);
    EXPECT_FLOAT_EQ(root->getContentSize().width, 400);
    EXPECT_FLOAT_EQ(first->getPositionY(), 105 - 10 - 20);
    EXPECT_FLOAT_EQ(second->getPositionY(), 105 - 10 - 60);
    EXPECT_FLOAT_EQ(last->getPositionY(), 105 - 10 - 90);
    EXPECT_FLOAT_EQ(pinned->getPositionY(), 105 - 50);
    EXPECT_FLOAT_EQ(pinned->getPositionX(), 7);
}

TEST_F(ControlTest, BuildsTheSameChildrenTwiceAndReportsEachBuild) {
    BlockControl* control = MakeBlock();
    EventLog log;
    control->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
    ASSERT_TRUE(control->Build());
    // The second build clears what the first one made; otherwise there would be two blocks.
    ASSERT_TRUE(control->Build());
    EXPECT_EQ(control->getChildrenCount(), 1u);
    EXPECT_TRUE(control->IsBuilt());
    // A rebuild is reported like the first build, so a listener must expect the event more than
    // once.
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].id, CLCBase::kEventBuilt);
    const float gap = CLCBase::GetDefaultGap();
    // One element: the block with a top and bottom margin of tbBorderGap.
    EXPECT_FLOAT_EQ(control->getContentSize().height, 50 + 2 * control->tbBorderGap);
    // With lrBorderGap left alone, the side margin is the default gap.
    EXPECT_FLOAT_EQ(control->contentNode->getContentSize().width, 400 - 2 * gap);
    EXPECT_EQ(control->contentNode->getPosition(), CCPoint(gap, control->tbBorderGap));
}

TEST_F(ControlTest, AFailedBuildIsTriedAgainAtTheNextVisit) {
    BlockControl* control = MakeBlock();
    control->failContent = true;
    control->needsRebuild = true;
    harness.step();
    EXPECT_FALSE(control->IsBuilt());
    // The visit clears the request even though the build failed, so the flag doesn't tell that
    // content is still wanted; IsBuilt does.
    EXPECT_FALSE(control->needsRebuild);
    control->failContent = false;
    EXPECT_TRUE(control->RestoreContent(false));
    EXPECT_TRUE(control->IsBuilt());
    // One failed attempt during the visit and one good one from RestoreContent.
    EXPECT_EQ(control->builds, 2);
}

TEST_F(ControlTest, ReleasesAndRestoresLazyContentButOnlyPassesItOnOtherwise) {
    BlockControl* lazy = MakeBlock();
    ASSERT_TRUE(lazy->Build());
    // Asked directly, a lazy control throws its children away and remembers that it did, so
    // RestoreContent knows it has to build them again.
    lazy->ReleaseContent(false);
    EXPECT_TRUE(lazy->IsContentReleased());
    EXPECT_EQ(lazy->getChildrenCount(), 0u);
    lazy->RestoreContent(false);
    EXPECT_FALSE(lazy->IsContentReleased());
    EXPECT_EQ(lazy->getChildrenCount(), 1u);

    BlockControl* holder = MakeBlock();
    // Without lazy building the holder doesn't drop its own children; it hands the request down to
    // them.
    holder->lazyBuild = false;
    BlockControl* inner = BlockControl::create();
    inner->layoutWidth = 100;
    holder->addChild(inner);
    ASSERT_TRUE(inner->Build());
    holder->ReleaseContent(false);
    EXPECT_EQ(holder->getChildrenCount(), 1u);  // the holder keeps its children, the inner control releases
    EXPECT_TRUE(inner->IsContentReleased());
    // A child released through its parent keeps its content: only a lazy control asked directly clears.
    EXPECT_EQ(inner->getChildrenCount(), 1u);
}

TEST_F(ControlTest, LeavingTheSceneClearsOnlyBuiltNonLazyControls) {
    BlockControl* lazy = MakeBlock();
    ASSERT_TRUE(lazy->Build());
    BlockControl* direct = MakeBlock();
    ASSERT_TRUE(direct->Build());
    // Set after the build: what counts is the value at the time the control leaves the scene.
    direct->lazyBuild = false;
    direct->cachedOrigin.x = 5;
    // The scene holds the lasting reference, so without these the controls would be gone before
    // they can be checked.
    lazy->retain();
    direct->retain();
    lazy->removeFromParentAndCleanup(true);
    direct->removeFromParentAndCleanup(true);
    // The lazy control keeps its content for a later return. The other one is emptied and has to
    // be built again.
    EXPECT_TRUE(lazy->built);
    EXPECT_EQ(lazy->getChildrenCount(), 1u);
    EXPECT_FALSE(direct->built);
    EXPECT_EQ(direct->getChildrenCount(), 0u);
    // The cached origin is marked as unknown too, so the stale 5 can't be used after the control
    // gets a new place.
    EXPECT_FLOAT_EQ(direct->cachedOrigin.x, CLCBase::kNoCachedOrigin);
    lazy->release();
    direct->release();
}

TEST_F(ControlTest, AnUnhandledClickRunsTheDefaultReaction) {
    BlockControl* control = MakeBlock();
    control->layoutOrder = 4;
    EventLog log;
    control->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
    // Phase 0, the start of a touch, reports nothing; phase 2, its end, is the click.
    control->OnClick(control, 0);
    control->OnClick(control, 2);
    log.handled = true;
    control->OnClick(control, 2);
    // Three calls, two clicks, one default reaction: the second click was answered by the handler.
    EXPECT_EQ(control->defaultClicks, 1);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].id, CLCBase::kEventClick);
    EXPECT_EQ(log.events[0].p1, control);
    // The second event value is the layout order itself, stored in the pointer; it must not be
    // followed.
    EXPECT_EQ(reinterpret_cast<intptr_t>(log.events[0].p2), 4);

    log.events.clear();
    control->OnItemTouch(control, 2);
    // 100 in place of a touch phase means a long press and is reported under its own event id.
    control->OnItemTouch(control, 100);
    control->OnTouch1006(control, 2);
    // Phase 1 reports nothing here, so four calls leave three events.
    control->OnTouch1007(control, 1);
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].id, CLCBase::kEventItemTouch);
    EXPECT_EQ(log.events[1].id, CLCBase::kEventItemLongPress);
    EXPECT_EQ(log.events[2].id, CLCBase::kEvent1006);
}

TEST_F(ControlTest, ABackgroundPictureSitsBesideOrInsideTheContentAndItsTapNotifies) {
    // Beside the content, the picture takes its width of 40 and the gap of 10 from the 400, which
    // leaves 350 and puts its centre at 350 + 10 + 20. With fitHeight it is scaled to the block's
    // height of 50 and lies inside the content, 25 from the right edge, and the content keeps the
    // full 400.
    struct Case {
        bool fitHeight;
        float contentWidth;  // of a 400-wide control with a gap of 10 and a 40-wide picture
        float pictureX;      // the picture's centre in the content
        float pictureHeight;
    };
    const Case cases[] = {
        {false, 350, 10 + 350 + 20, 40},
        {true, 400, 400 - 25, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitHeight);
        BlockControl* control = MakeBlock();
        control->gap = 10;
        control->lrBorderGap = 0;
        control->blockHeight = 50;
        cocos2d::CCSprite* picture = cocos2d::CCSprite::create("images/waiting.png");
        ASSERT_NE(picture, nullptr);
        // The picture is still looked at after the control has let go of it.
        picture->retain();
        picture->setScale(40.0f / picture->getContentSize().width);
        control->SetBackgroundSprite(picture, c.fitHeight, false);
        // The second build clears the content that holds the picture, so the control has to keep
        // the picture alive and attach it to the new content.
        for (int build = 0; build < 2; ++build) {
            ASSERT_TRUE(control->Build());
            EXPECT_FLOAT_EQ(control->contentWidth, c.contentWidth);
            EXPECT_EQ(picture->getParent(), control->contentNode) << "the same picture at every build";
            EXPECT_FLOAT_EQ(picture->getPositionX(), c.pictureX);
            EXPECT_FLOAT_EQ(picture->getPositionY(), 25);
        }
        EXPECT_FLOAT_EQ(picture->getScale() * picture->getContentSize().height, c.pictureHeight);
        EventLog log;
        control->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
        harness.step();
        // A point in the picture's own unscaled coordinates; the conversion applies its scale.
        harness.tap(picture->convertToWorldSpace(CCPoint(32, 32)));
        advanceMs(20);
        advanceMs(20);
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(log.events[0].id, CLCBase::kEventNotify);
        // The event carries the picture itself, not the layout order.
        EXPECT_EQ(log.events[0].p2, picture);
        control->SetBackgroundSprite(nullptr, false, false);
        ASSERT_TRUE(control->Build());
        // Without the picture the content gets the full width back at the next build.
        EXPECT_FLOAT_EQ(control->contentWidth, 400);
        EXPECT_EQ(picture->getParent(), nullptr);
        picture->release();
        control->removeFromParent();
    }
}

TEST_F(ControlTest, ATouchableContentReportsItsTapsAndLongPresses) {
    for (bool append : {false, true}) {
        SCOPED_TRACE(append);
        BlockControl* control = MakeBlock();
        control->layoutOrder = 3;
        control->contentTouchable = true;
        // Both ways of taking touches must report the same events.
        control->touchAppend = append;
        ASSERT_TRUE(control->Build());
        EventLog log;
        control->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
        harness.step();
        const CCPoint inside = control->contentNode->convertToWorldSpace(CCPoint(100, 25));
        harness.tap(inside);
        advanceMs(20);
        advanceMs(20);
        harness.touchBegin(inside);
        // Holds the finger for 30 x 20 = 600 ms, long enough for a long press.
        for (int i = 0; i < 30; ++i)
            advanceMs(20);
        harness.touchEnd(inside);
        advanceMs(20);
        std::vector<int> ids;
        for (const auto& fired : log.events)
            ids.push_back(fired.id);
        ASSERT_GE(ids.size(), 2u);
        // Compares the first two events; lifting the finger after the long press may add another.
        EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 2),
                  (std::vector<int>{CLCBase::kEventItemTouch, CLCBase::kEventItemLongPress}));
        EXPECT_EQ(reinterpret_cast<intptr_t>(log.events[0].p2), 3);
        control->removeFromParent();
    }
}

TEST_F(ControlTest, MovesTheAnchorWithoutMovingTheControl) {
    BlockControl* control = MakeBlock();
    control->setContentSize(CCSize(200, 100));
    // With the anchor ignored, the position would name the lower left corner, and moving the
    // anchor would need no correction.
    control->ignoreAnchorPointForPosition(false);
    control->setAnchorPoint(CCPoint(0, 0));
    control->setPosition(CCPoint(10, 20));
    CCPoint before = control->convertToWorldSpace(CCPoint(0, 0));
    control->SetAnchorPointKeepPosition(CCPoint(0.5f, 0.5f));
    // The position moves by the anchor's share of the size: 10 + 0.5 x 200 = 110 and 20 + 0.5 x
    // 100 = 70.
    EXPECT_EQ(control->getPosition(), CCPoint(110, 70));
    EXPECT_EQ(control->convertToWorldSpace(CCPoint(0, 0)), before);
}

TEST_F(ControlTest, FindsItsScreenAmongItsAncestors) {
    CCNode* screen = CCNode::create();
    // A screen is recognised by its node type, not by its class, so a plain node can play one
    // here.
    screen->setNodeType(CLCBase::kSceneNodeType);
    scene->addChild(screen);
    BlockControl* outer = BlockControl::create();
    BlockControl* inner = BlockControl::create();
    screen->addChild(outer);
    outer->addChild(inner);
    EXPECT_EQ(inner->GetOwnerScene(), screen);
    // The tests' own scene doesn't carry that type, so the climb ends without a result.
    EXPECT_EQ(MakeBlock()->GetOwnerScene(), nullptr);
}

TEST_F(ControlTest, CancelsItsRequestsWhenItDies) {
    BlockControl* control = BlockControl::create();
    control->retain();
    control->release();
    // The frame's end drops the reference that create() left for later; with it the control dies
    // and cancels its requests.
    harness.step();
    ASSERT_FALSE(app.cancelled.empty());
    // Just the address is compared: the object is gone.
    EXPECT_EQ(app.cancelled.back(), control);
}

}  // namespace

namespace {

// A caption on its own line with its bar, beside the content or none; the stack sums up.
TEST_F(ControlTest, StacksCaptionSeparatorAndContent) {
    // A caption starting with "@" is looked up in the string table, so "@cap" shows as "Caption";
    // other captions are shown as they are.
    UseTextTables(R"({"RscStrings":{"cap":"Caption"}})");
    struct Case {
        const char* what;
        const char* caption;
        bool sepLine;
        bool barExpected;
    } cases[] = {
        {"caption line", "@cap", true, true},
        {"caption beside", "Caption", false, false},
        {"no caption", nullptr, false, false},
    };
    for (const Case& c : cases) {
        BlockControl* control = MakeBlock();
        // Three different gaps, so a sum that uses the wrong one doesn't come out right.
        control->tbBorderGap = 10;
        control->lrBorderGap = 20;
        control->gap = 15;
        control->SetCaption(c.caption, c.sepLine, 30, {1, 2, 3});
        ASSERT_TRUE(control->Build()) << c.what;
        const float height = control->getContentSize().height;
        const float bar = control->sepBarHeight;
        EXPECT_EQ(bar, 4) << c.what;  // max(2, 4 × design scale 1)
        if (!c.caption) {
            EXPECT_EQ(control->captionNode, nullptr);
            EXPECT_FLOAT_EQ(height, 10 + 50 + 10) << c.what;
            continue;
        }
        ASSERT_NE(control->captionLabel, nullptr) << c.what;
        EXPECT_EQ(control->captionLabel->getString(), std::string("Caption"));
        const float captionHeight = control->captionNode->getContentSize().height;
        const float captionWidth = control->captionNode->getContentSize().width;
        if (c.sepLine) {
            // caption, gap, bar, gap, block, each with tbBorderGap around the stack.
            EXPECT_FLOAT_EQ(height, 10 + captionHeight + 10 + bar + 10 + 50 + 10) << c.what;
            EXPECT_EQ(control->captionNode->getPosition(), CCPoint(20, height - 10 - captionHeight));
            EXPECT_EQ(control->contentNode->getPosition(), CCPoint(20, 10));
        } else {
            // Side by side, the taller of the two sets the row's height and a lower caption is
            // centred in it. The content starts after the side margin of 20, the caption and the
            // gap of 15, and gets what is left of 400 - 2 x 20.
            const float row = std::max(captionHeight, 50.0f);
            EXPECT_FLOAT_EQ(height, 10 + row + 10) << c.what;
            EXPECT_FLOAT_EQ(control->contentNode->getPositionX(), 20 + 15 + captionWidth) << c.what;
            EXPECT_FLOAT_EQ(control->contentNode->getContentSize().width, 400 - 40 - 15 - captionWidth);
            EXPECT_FLOAT_EQ(control->captionNode->getPositionY(), 10 + (row - captionHeight) / 2);
        }
    }
}

TEST_F(ControlTest, PutsTheMediaBarUnderTheContentOrOverItsBottomEdge) {
    vqtest::RecordingTimeBars bars;
    const float bar = vqtest::RecordingTimeBar::kHeight;
    struct Case {
        int durationMs;
        bool visible;
        bool allowed;
        // A bar that is not visible is still made but takes no height. It lies below the content's
        // lower edge at 10 - bar, ready to be shown without a new layout. With no duration, or
        // when bars are not allowed, none is made.
        float height;  // with tbBorderGap 10 and a block of 50
        bool made;
        float barY;
    } cases[] = {
        {1500, true, true, 10 + 50 + bar + 10, true, 10},   // no gap between the content and the bar
        {1500, false, true, 10 + 50 + 10, true, 10 - bar},  // hanging from the block's bottom edge
        {1500, true, false, 10 + 50 + 10, false, 0},
        {0, true, true, 10 + 50 + 10, false, 0},
    };
    for (const Case& c : cases) {
        vqJson item;
        ASSERT_TRUE(item.parse(("{\"type\":1,\"d\":" + std::to_string(c.durationMs) + "}").c_str()));
        BlockControl* control = MakeBlock();
        ASSERT_TRUE(control->InitFromJson(&item, 400));
        // Set after the item is read, because reading fills in tbBorderGap itself.
        control->tbBorderGap = 10;
        control->progressBarVisible = c.visible;
        control->progressBarAllowed = c.allowed;
        ASSERT_TRUE(control->Build());
        EXPECT_FLOAT_EQ(control->getContentSize().height, c.height) << c.durationMs << c.visible << c.allowed;
        if (!c.made) {
            EXPECT_EQ(control->progressBar, nullptr) << c.durationMs << c.allowed;
            continue;
        }
        auto* made = dynamic_cast<vqtest::RecordingTimeBar*>(control->progressBar);
        ASSERT_NE(made, nullptr);
        EXPECT_FLOAT_EQ(made->layout.duration, 1.5f);
        EXPECT_FLOAT_EQ(made->layout.width, control->contentWidth);
        EXPECT_EQ(made->layout.playStateId, 1000);
        EXPECT_EQ(made->isVisible(), c.visible);
        EXPECT_EQ(made->getPosition(), CCPoint(control->lrBorderGap, c.barY));
        // The content is placed from the top, so a visible bar lengthens the control below it.
        EXPECT_EQ(control->contentNode->getPositionY(), c.height - 10 - 50);
    }
}

TEST_F(ControlTest, AnswersTheMediaBarsButtons) {
    vqtest::RecordingTimeBars bars;
    BlockControl* control = MakeBlock();
    // Without a duration Build would make no bar to press.
    control->duration = 3;
    ASSERT_TRUE(control->Build());
    auto* bar = dynamic_cast<vqtest::RecordingTimeBar*>(control->progressBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->event.Fire(1000, nullptr, nullptr));
    EXPECT_TRUE(bar->event.Fire(1001, nullptr, nullptr));
    EXPECT_TRUE(bar->event.Fire(1002, nullptr, nullptr));
    // 1004 is not answered by the base class; a control that has a full-screen mode, such as
    // CLCVideo, handles it itself.
    EXPECT_FALSE(bar->event.Fire(1004, nullptr, nullptr));
    // 1000 and 1001 each toggle the playing and switch the bar to the other of the two states;
    // 1002 goes to the extra button's method.
    EXPECT_EQ(bar->playStates, (std::vector<int>{1001, 1000}));
    EXPECT_EQ(control->toggles, 2);
    EXPECT_EQ(bar->armed, 1);
    EXPECT_EQ(control->extraPresses, 1);
}

TEST_F(ControlTest, CentresTheDeleteBadgeOnTheContentBoxCornerAtEveryBuild) {
    BlockControl* control = MakeBlock();
    control->tbBorderGap = 10;
    control->lrBorderGap = 20;
    control->cardInsetX = 5;
    control->cardInsetY = 6;
    cocos2d::CCNode* badge = CCNode::create();
    badge->setContentSize(CCSize(32, 32));
    control->SetDeleteBadge(badge);
    // The badge outlives a rebuild: the same node is attached again and placed by the new height.
    for (int build = 0; build < 2; ++build) {
        ASSERT_TRUE(control->Build());
        const float height = control->getContentSize().height;
        EXPECT_EQ(badge->getParent(), control);
        // The upper left corner of the content box: 20 + 5 from the left and 10 + 6 below the top.
        // The middle anchor puts the badge's centre there.
        EXPECT_EQ(badge->getPosition(), CCPoint(20 + 5, height - 10 - 6));
        EXPECT_EQ(badge->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    }
    control->SetDeleteBadge(nullptr);
    EXPECT_EQ(badge->getParent(), nullptr);
}

TEST_F(ControlTest, TakesItsPicturesOutOfASharedViewerWhenItDiesAndHearsOfPicturesDroppedThere) {
    RecordingViewer* shared = RecordingViewer::create();
    shared->retain();
    BlockControl* control = MakeBlock();
    control->SetImageViewer(shared);
    // The frame's end drops the reference left by create(), so the counts below are exact.
    harness.step();  // only the test and the control hold the viewer now
    EXPECT_EQ(shared->retainCount(), 2u);
    shared->dropped = true;
    control->retain();
    // Leaving and entering again makes the control ask the viewer, which now answers that pictures
    // were dropped. The extra reference carries the control through the gap.
    control->removeFromParent();
    scene->addChild(control);  // entering again after the viewer closed
    EXPECT_EQ(control->viewerChanges, 1);
    ASSERT_TRUE(control->Build());
    control->Clear();  // a shared viewer outlives the content
    EXPECT_EQ(control->imageViewer, shared);
    control->removeFromParent();
    // The control's end takes its pictures out of the shared viewer and gives back its reference,
    // so one is left, the test's.
    control->release();
    EXPECT_EQ(shared->removedOwners, std::vector<cocos2d::CCObject*>{control});
    EXPECT_EQ(shared->retainCount(), 1u);
    shared->release();

    BlockControl* owner = MakeBlock();
    RecordingViewer* own = RecordingViewer::create();
    own->retain();
    owner->SetImageViewer(own);
    // Makes the viewer part of the content: Clear lets go of it, while the shared one above
    // stayed.
    owner->ownsImageViewer = true;
    harness.step();
    owner->Clear();  // its own viewer goes with its content
    EXPECT_EQ(owner->imageViewer, nullptr);
    EXPECT_EQ(own->retainCount(), 1u);
    own->release();
}

TEST_F(ControlTest, ALongCaptionBesideTheContentWrapsAndAFixedColumnCentresTheContent) {
    BlockControl* control = MakeBlock();
    control->lrBorderGap = 0;
    control->gap = 10;
    control->SetCaption("A caption far longer than two thirds of the width", false, 30, {0, 0, 0});
    ASSERT_TRUE(control->Build());
    // A caption beside the content gets at most two thirds of the width, about 266.7 here; the
    // half unit allows for rounding.
    EXPECT_LE(control->captionNode->getContentSize().width, 400.0f * 2 / 3 + 0.5f);
    EXPECT_GT(control->captionNode->getContentSize().height, 40);  // more than one line

    BlockControl* fixed = MakeBlock();
    fixed->lrBorderGap = 0;
    fixed->gap = 10;
    // A fixed column: "Cap" is narrower, but the content still starts at 100 + 10, so the contents
    // of several controls can line up.
    fixed->captionWidth = 100;
    fixed->SetCaption("Cap", false, 30, {0, 0, 0});
    fixed->blockHeight = 10;
    ASSERT_TRUE(fixed->Build());
    // 400 - (10 + 100) left for the content, which fills it and so starts right after the column.
    EXPECT_FLOAT_EQ(fixed->contentNode->getContentSize().width, 290);
    EXPECT_FLOAT_EQ(fixed->contentNode->getPositionX(), 110);
}

}  // namespace

namespace {

// Where a tag goes and whether a separator bar follows the caption or tag line.
TEST_F(ControlTest, PlacesTextAndPictureTagsAndBarsOnlyAfterALine) {
    std::filesystem::create_directories(harness.home().root() / "res/images/multicontent");
    // The picture tag loads its image from this path, so a picture has to be there before
    // SetShrinkTag is called.
    std::filesystem::copy_file(harness.home().root() / "res/images/waiting.png",
                               harness.home().root() / "res/images/multicontent/shrink.png");
    struct Case {
        const char* what;
        bool captionLine;
        int tag;  // 0 none, 1 text, 2 picture
        bool bar;
    } cases[] = {
        {"caption line and text tag", true, 1, true},
        {"text tag alone", false, 1, true},
        {"picture tag alone", false, 2, false},
        {"nothing", false, 0, false},
    };
    for (const Case& c : cases) {
        BlockControl* control = MakeBlock();
        control->tbBorderGap = 10;
        control->lrBorderGap = 20;
        control->gap = 5;
        if (c.captionLine)
            control->SetCaption("Caption", true, 30, {0, 0, 0});
        if (c.tag == 1)
            control->SetTagText("Tag");
        if (c.tag == 2)
            control->SetShrinkTag();
        ASSERT_TRUE(control->Build()) << c.what;
        const float height = control->getContentSize().height;
        // The bar comes with one more tbBorderGap of 10. It follows a caption line or a text tag's
        // line; a picture tag makes no line.
        const float bar = c.bar ? control->sepBarHeight + 10 : 0;
        float lineHeight = 0;
        // A text tag shares the caption's line, so the two together add just the caption's height.
        if (c.captionLine)
            lineHeight = control->captionNode->getContentSize().height + 10;
        else if (c.tag == 1)
            lineHeight = control->tagNode->getContentSize().height + 10;
        else if (c.tag == 2)  // a picture taller than the content pushes what follows down
            lineHeight = std::max(0.0f, control->tagNode->getContentSize().height - 50);
        EXPECT_FLOAT_EQ(height, 10 + lineHeight + bar + 50 + 10) << c.what;
        if (c.tag == 0) {
            EXPECT_EQ(control->tagNode, nullptr);
            continue;
        }
        ASSERT_NE(control->tagNode, nullptr) << c.what;
        const CCSize tag = control->tagNode->getContentSize();
        // The position is the tag's lower edge, and a picture tag may be scaled, so its top needs
        // the scale.
        const float tagTop = control->tagNode->getPositionY() + tag.height * control->tagNode->getScaleY();
        if (c.tag == 1) {
            EXPECT_EQ(control->tagKind, 1);
            // Set against the right side, inside the margin of 20 and two gaps of 5.
            EXPECT_FLOAT_EQ(control->tagNode->getPositionX(), 400 - 20 - 2 * 5 - tag.width) << c.what;
            if (c.captionLine) {
                const float captionMiddle =
                    control->captionNode->getPositionY() + control->captionNode->getContentSize().height / 2;
                // Beside a caption the tag is centred on the caption's height; alone it starts at
                // the top of the stack.
                EXPECT_FLOAT_EQ(control->tagNode->getPositionY() + tag.height / 2, captionMiddle) << c.what;
            } else {
                EXPECT_FLOAT_EQ(tagTop, height - 10) << c.what;
            }
        } else {
            EXPECT_EQ(control->tagKind, 2);
            EXPECT_FLOAT_EQ(control->tagNode->getPositionX(), CLCBase::GetDefaultGap());
            EXPECT_FLOAT_EQ(tagTop, height - 10) << c.what;  // level with the content's top
        }
    }
}

TEST_F(ControlTest, ADisabledTagGreysAndStopsTakingTaps) {
    BlockControl* control = MakeBlock();
    control->SetTagText("Tag");
    ASSERT_TRUE(control->Build());
    EventLog log;
    control->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
    CCNode* tag = control->tagNode;
    // Taken once and used for both taps, as the tag keeps its place when it is disabled.
    const CCPoint centre = tag->convertToWorldSpace(CCPoint(tag->getContentSize().width / 2, 5));
    harness.tap(centre);
    harness.steps(2);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].id, CLCBase::kEventClick);
    control->DisableTag();
    EXPECT_FALSE(control->tagActive);
    // The grey is set on the existing label, without a rebuild.
    EXPECT_EQ(control->tagLabel->getColor().r, 166);
    harness.tap(centre);
    harness.steps(2);
    // Still the one event of the first tap.
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(ControlTest, DrawsACardOnlyWithASideInsetAndRaisesTheChildrenAboveIt) {
    // A card needs both an accepted kind and a side inset above 0. Kind 5 is refused and draws
    // none, though its inset is 8.
    struct Case {
        int kind;
        float insetX;
        bool kindAccepted;
        bool card;
    } cases[] = {{1, 0, true, false}, {1, 8, true, true}, {4, 8, true, true}, {5, 8, false, false}};
    // The card pictures as the program ships them.
    const char* source = std::getenv("VQ_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::filesystem::copy_file(std::filesystem::path(source) / "res/images/btn/bround.png",
                               harness.home().root() / "res/images/btn/bround.png");
    for (const Case& c : cases) {
        BlockControl* control = MakeBlock();
        EXPECT_EQ(control->SetRoundBackground(c.kind, {9, 9, 9}), c.kindAccepted) << c.kind;
        control->cardInsetX = c.insetX;
        control->cardInsetY = 4;
        control->tbBorderGap = 10;
        ASSERT_TRUE(control->Build());
        // The vertical inset counts with or without a card: 2 x (10 + 4) + 50 = 78 in each case.
        EXPECT_FLOAT_EQ(control->getContentSize().height, 2 * (10 + 4) + 50) << c.kind;
        // The card is a second child of the control, so the content is raised to z order 1 to stay
        // in front of it.
        const bool raised = control->contentNode->getZOrder() == 1;
        EXPECT_EQ(raised, c.card) << c.kind << " " << c.insetX;
        EXPECT_EQ(control->getChildrenCount(), c.card ? 2u : 1u) << c.kind << " " << c.insetX;
    }
}

}  // namespace

namespace {

TEST_F(ControlTest, CountsAsVisibleInAScrollViewWithinItsMargin) {
    cocos2d::extension::CCScrollView* view = cocos2d::extension::CCScrollView::create(CCSize(200, 300));
    view->getContainer()->setContentSize(CCSize(200, 2000));
    scene->addChild(view);
    view->setContentOffset(CCPoint(0, -1000));  // shows container y 1000..1300
    // The controls are 60 high, so one at y 940 ends at 1000 and just touches the shown part,
    // which counts as visible. At 930 it ends at 990 and needs the margin of 20, which stretches
    // the range down to 980. At 1301 a margin of 5 reaches up to 1305.
    struct Case {
        float y;
        float margin;
        bool visible;
    } cases[] = {
        {1100, 0, true}, {1290, 0, true}, {1301, 0, false}, {1301, 5, true},
        {940, 0, true},  {930, 0, false}, {930, 20, true},  {0, 0, false},
    };
    for (const Case& c : cases) {
        BlockControl* control = BlockControl::create();
        control->setContentSize(CCSize(100, 60));
        control->setPosition(CCPoint(10, c.y));
        view->getContainer()->addChild(control);
        EXPECT_EQ(control->IsVisibleInScrollView(view, c.margin), c.visible) << c.y << " margin " << c.margin;
    }
    // Without a scroll view the answer is no.
    EXPECT_FALSE(MakeBlock()->IsVisibleInScrollView(nullptr, 0));
}

}  // namespace
