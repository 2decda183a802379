/*
 * Exercises the list control, a layout node that wraps a scrolling list: reading rows, removing
 * and replacing them, passing on events, and creation from JSON or a layout widget. The fixture
 * fills lists through row delegates it owns and holds a reference to each list until it has
 * detached them. Tests that look at row nodes step the harness first, since nodes exist only for
 * rows near the view, while cell data exists for all rows. A control without a list has to answer
 * every query with a harmless default.
 */
#include "ui/widgets/content/CLCListView.h"

#include "base/vqJson.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/ListView.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/CListViewTestSupport.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/vqScrollView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
namespace ui = cocos2d::ui;

namespace {

class ListControlTest : public UiSceneTest {
protected:
    ~ListControlTest() override {
        // This body runs before the members are destroyed, so no list still points to a delegate
        // when the delegates vector goes. The release gives back the reference Fill took.
        for (CListView* list : lists) {
            list->SetDelegate(nullptr);
            list->release();
        }
    }
    // A vertical 400 x 1000 list control at (100, 200) with rows of the given heights.
    CLCListView* ListControl(std::vector<float> heights) {
        CLCListView* control = CLCListView::create();
        // The first argument, 1, makes the list vertical, and 7 becomes the control's tag.
        control->InitList(1, 7, "rows", {100, 200}, {400, 1000});
        Fill(control->listView, heights);
        // Set after Fill, so what the list reports while it is being filled stays out of the log.
        control->event.SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
        scene->addChild(control);
        control->Relayout(0);
        return control;
    }
    void Fill(CListView* list, const std::vector<float>& heights) {
        // Held by pointer because the list keeps the delegate's address, which must not change
        // when the vector grows for a second list.
        delegates.push_back(std::make_unique<RowDelegate>(heights));
        list->SetDelegate(delegates.back().get());
        list->retain();  // the delegates die before the scene lets go of the lists
        lists.push_back(list);
        // Ids run from 0 in row order, so a cell's id equals its row index.
        for (size_t i = 0; i < heights.size(); ++i)
            list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    }

    vqtest::FakeScreenApp app;
    EventLog log;
    std::vector<std::unique_ptr<RowDelegate>> delegates;
    std::vector<CListView*> lists;
};

TEST_F(ListControlTest, ReadsRowsWhetherOrNotTheirNodesAreLoaded) {
    // Thirty rows of 100 make 3000 units in a view of 1000. Row 25 starts 2500 down, 1500 below
    // the view's lower edge, so it has cell data but no node.
    CLCListView* control = ListControl(std::vector<float>(30, 100));
    harness.step();
    EXPECT_EQ(control->getTag(), 7);
    EXPECT_EQ(control->name, "rows");
    EXPECT_EQ(control->GetCellCount(), 30);
    ASSERT_NE(control->GetItemAt(0), nullptr);
    EXPECT_EQ(control->GetNodeIndex(control->GetItemAt(2)), 2);
    EXPECT_EQ(control->GetItemAt(25), nullptr) << "far below the view";
    ASSERT_NE(control->GetCellAt(25), nullptr);
    EXPECT_EQ(control->GetCellAt(25)->GetId(), 25);
    // The two indexes just outside the valid range 0 to 29.
    for (int row : {-1, 30}) {
        EXPECT_EQ(control->GetItemAt(row), nullptr);
        EXPECT_EQ(control->GetCellAt(row), nullptr);
    }
    EXPECT_EQ(control->GetViewSize(), CCSize(400, 1000));
}

TEST_F(ListControlTest, WithoutAListAnswersFromItself) {
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":27})"));
    // Both ways of making a control, directly and from JSON of type 27, leave it without a list
    // until one is given to it.
    for (CLCBase* made :
         {static_cast<CLCBase*>(CLCListView::create()), CLCBase::CreateFromJson(&item, 300)}) {
        auto* control = dynamic_cast<CLCListView*>(made);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->listView, nullptr);
        control->setContentSize({300, 200});
        EXPECT_EQ(control->GetViewSize(), CCSize(300, 200));
        EXPECT_EQ(control->getContentSize(), CCSize(300, 200));
        EXPECT_EQ(control->GetCellCount(), 0);
        EXPECT_EQ(control->GetItemAt(0), nullptr);
        EXPECT_EQ(control->GetCellAt(0), nullptr);
        EXPECT_EQ(control->GetNodeIndex(control), -1);
        EXPECT_FALSE(control->AppendCell(vqListViewCellNodeData::createWithId(1)));
        EXPECT_FALSE(control->AddItem(CCNode::create(), -1));
        EXPECT_EQ(control->GetContentOffset(), CCPoint(0, 0));
    }
}

TEST_F(ListControlTest, RemovesEveryRowAndTakesNewOnesAfterwards) {
    CLCListView* control = ListControl(std::vector<float>(30, 100));
    harness.step();
    CCNode* first = control->GetItemAt(0);
    ASSERT_NE(first, nullptr);
    // Keeps the node valid after RemoveAll, so that its parent can still be asked for.
    first->retain();
    control->RemoveAll();
    EXPECT_EQ(control->GetCellCount(), 0);
    EXPECT_EQ(control->GetNodeIndex(first), -1);
    EXPECT_EQ(first->getParent(), nullptr) << "a removed row's node leaves the list";
    first->release();
    EXPECT_TRUE(control->AddItem(CCNode::create(), -1));
    control->Relayout(0);
    harness.step();
    EXPECT_EQ(control->GetCellCount(), 1);
    CLCListView* bare = CLCListView::create();
    bare->RemoveAll();
    EXPECT_EQ(bare->GetCellCount(), 0);
}

TEST_F(ListControlTest, HandsEveryListEventToTheScreenUnchanged) {
    CLCListView* control = ListControl(std::vector<float>(30, 100));
    // These events also come from loading and touching the list; the log skips them so the tap can
    // be compared as an exact pair.
    log.ignored = {CListView::kBeforeReload,      CListView::kAfterReload,     CListView::kScrollAction,
                   CListView::kOwnerRangeChanged, CListView::kOwnerTouchBegan, CListView::kOwnerTouchEnded};
    harness.step();
    log.ids.clear();
    log.nodes.clear();
    // The control covers y 200 to 1200 and rows start at the top, so row 0 spans 1100 to 1200 and
    // 1150 is its middle.
    harness.tap(ccp(300, 1150));  // the top row
    harness.step();
    ASSERT_FALSE(log.ids.empty());
    EXPECT_EQ(log.ids, (std::vector<int>{CListView::kOwnerTap, CListView::kRowTapped}));
    EXPECT_EQ(log.nodes.back(), control->GetItemAt(0));
    log.ids.clear();
    control->listView->Fire(CListView::kShowNext, control->listView, nullptr);
    EXPECT_EQ(log.ids, std::vector<int>{CListView::kShowNext});
}

TEST_F(ListControlTest, AReplacedListStopsReportingAndTheNewOneTakesItsPlace) {
    CLCListView* control = ListControl(std::vector<float>(3, 100));
    CListView* old = control->listView;
    old->retain();
    // Replacing with null, or with the list already in place, must change nothing; removing the
    // current list first could destroy it.
    control->ReplaceList(nullptr);
    control->ReplaceList(old);
    EXPECT_EQ(control->listView, old);
    EXPECT_EQ(old->GetOwner(), &control->event);

    CListView* fresh = CListView::create();
    fresh->InitWithViewSize({50, 50}, CListView::kDirectionVertical, -1);
    Fill(fresh, std::vector<float>(2, 100));
    // A position other than the default shows that the new list takes the old one's place. Its
    // size of 50 x 50 must likewise give way to 400 x 1000.
    old->setPosition(ccp(5, 6));
    control->ReplaceList(fresh);
    EXPECT_EQ(control->listView, fresh);
    EXPECT_EQ(fresh->getParent(), control);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(fresh->getPosition(), ccp(5, 6));
    EXPECT_EQ(fresh->getViewSize(), CCSize(400, 1000));
    EXPECT_EQ(fresh->GetOwner(), &control->event);
    EXPECT_EQ(old->GetOwner(), nullptr);
    log.ids.clear();
    old->Fire(CListView::kShowNext, old, nullptr);
    EXPECT_TRUE(log.ids.empty()) << "the old list reports to nobody";
    fresh->Fire(CListView::kShowNext, fresh, nullptr);
    EXPECT_EQ(log.ids, std::vector<int>{CListView::kShowNext});

    fresh->retain();
    control->removeFromParent();
    // The step drains the autorelease pool, so the control is really gone. The list lives on
    // through the retained references and must not keep an owner pointer into the dead control.
    harness.step();
    EXPECT_EQ(fresh->GetOwner(), nullptr) << "a list that outlives its control forgets it";
    EXPECT_FALSE(fresh->Fire(CListView::kShowNext, fresh, nullptr));
    fresh->release();
    old->release();
}

TEST_F(ListControlTest, AListWidgetTakesItsDirectionAndSize) {
    const CCSize listDefault = CListView::create()->getViewSize();
    // The unknown directions below are told apart by the list's default size, so that size must
    // differ from the widget's.
    ASSERT_NE(listDefault, CCSize(300, 200));
    struct Case {
        int direction;
        bool vertical;
        CCSize view;
    } cases[] = {
        {1, true, {300, 200}},   // vertical
        {2, false, {300, 200}},  // horizontal
        {0, false, {300, 200}},  // none: a list that only scrolls sideways
        {7, true, listDefault},  // unknown: the list as it was made
        {-1, true, listDefault},
    };
    for (const Case& c : cases) {
        const std::string json =
            R"({"version":1,"designSize":[1080,1920],"root":{"kind":"ListView","name":"list","pos":[10,20],)"
            R"("anchor":[0,0],"size":[300,200],"children":[{"kind":"Layout","name":"inside","size":[10,10]}]}})";
        ui::Widget* widget = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        ASSERT_NE(widget, nullptr);
        // Set on the widget after loading, which allows values the enum does not name, such as 7
        // and -1.
        static_cast<ui::ListView*>(widget)->setDirection(static_cast<ui::SCROLLVIEW_DIR>(c.direction));
        auto* control = dynamic_cast<CLCListView*>(CLCBase::CreateFromWidget(CCPoint(0, 0), widget));
        ASSERT_NE(control, nullptr) << c.direction;
        ASSERT_NE(control->listView, nullptr);
        EXPECT_EQ(control->listView->IsVertical(), c.vertical) << c.direction;
        EXPECT_EQ(control->listView->getViewSize(), c.view) << c.direction;
        EXPECT_EQ(control->getPosition(), ccp(10, 20));
        EXPECT_NE(control->FindByName("inside"), nullptr);
    }
}

// A list or scroll widget in a layout takes the window's scale for that layout, as its sibling panels
// do, also where the design scale differs from it (a landscape window: 0.8 of it): it fills the frame
// the layout gives it, and its children keep their places inside it.
TEST_F(ListControlTest, AListOrScrollWidgetFillsItsFrameInTheLayout) {
    // At the layout scale the 1600 x 800 box becomes 800 x 200. The design scale, 0.8 of it, would
    // give 640 x 160, so using the wrong one shows up in the sizes.
    app.layoutScales = CCPoint(0.5f, 0.25f);
    app.designScales = CCPoint(0.4f, 0.2f);
    struct Case {
        const char* kind;
        float anchor;
    } cases[] = {{"ListView", 0}, {"ListView", 0.5f}, {"ScrollView", 0}};
    for (const Case& c : cases) {
        const std::string anchor = std::to_string(c.anchor);
        const std::string box =
            R"("pos":[960,480],"anchor":[)" + anchor + "," + anchor + R"(],"size":[1600,800])";
        const std::string json =
            R"({"version":1,"designSize":[1920,1080],"root":{"kind":"Layout","name":"root","size":[1920,1080],)"
            R"("children":[{"kind":"Layout","name":"frame",)" +
            box + R"(},{"kind":")" + c.kind + R"(","name":"list","direction":1,)" + box +
            R"(,"children":[{"kind":"Layout","name":"inside","pos":[40,80],"size":[10,10]}]}]}})";
        ui::Widget* widget = ui::GUIReader::shareReader()->widgetFromJsonText(json);
        ASSERT_NE(widget, nullptr) << c.kind;
        CLCBase* root = CLCBase::CreateFromWidget(CCPoint(0, 0), widget);
        ASSERT_NE(root, nullptr) << c.kind;
        // The frame is a plain panel with the same box as the list and serves as the reference for
        // position and size.
        CLCBase* frame = root->FindByName("frame");
        CLCBase* list = root->FindByName("list");
        CLCBase* inside = root->FindByName("inside");
        ASSERT_TRUE(frame && list && inside) << c.kind;
        const CCSize size(800, 200);
        EXPECT_EQ(frame->getContentSize(), size) << c.kind;
        EXPECT_EQ(list->getPosition(), frame->getPosition()) << c.kind << " anchor " << c.anchor;
        EXPECT_EQ(list->getContentSize(), size) << c.kind << " anchor " << c.anchor;
        if (auto* lists = dynamic_cast<CLCListView*>(list)) {
            ASSERT_NE(lists->listView, nullptr);
            EXPECT_EQ(lists->GetViewSize(), size) << "anchor " << c.anchor;
        } else {
            auto* area = dynamic_cast<CLCScrollView*>(list);
            ASSERT_TRUE(area && area->scrollView) << c.kind;
            EXPECT_EQ(area->scrollView->getViewSize(), size);
        }
        // Children are placed from the list's anchor, at the layout's scale.
        EXPECT_EQ(inside->getPosition(), ccp(20 + c.anchor * size.width, 20 + c.anchor * size.height))
            << c.kind << " anchor " << c.anchor;
    }
}

}  // namespace
