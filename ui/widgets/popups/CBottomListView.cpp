/*
 * Stacks header nodes, an optional list and footer nodes in one coloured panel and moves it in
 * from an edge of the scene. AddItem and CreateListView only collect the parts; BuildContent then
 * detaches the old panel, lets Layout size and place everything, and starts the animation. Layout
 * measures header and footer first, because the list gets what they leave of maxHeight.
 * CreateListView also sets the panel colour and separator height, so it has to run before AddItem
 * if the separators are to use them.
 */
#include "ui/widgets/popups/CBottomListView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CExpandNode.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kPanelZOrder = 100;
// A temporary height for the list while its rows are measured; Layout replaces it with the real
// one.
constexpr float kListProbeHeight = 10;

// Zero without a running scene, which would leave a panel created then with no width and no
// maxHeight.
CCSize SceneSize() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene ? scene->getContentSize() : CCSizeZero;
}

}  // namespace

CBottomListView* CBottomListView::create() {
    auto* view = new CBottomListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CBottomListView::~CBottomListView() {
    CC_SAFE_RELEASE(listView);
    CC_SAFE_RELEASE(items);
    CC_SAFE_RELEASE(bottomItems);
}

bool CBottomListView::init() {
    if (!CPopLayer::init())
        return false;
    items = CCArray::create();
    items->retain();
    bottomItems = CCArray::create();
    bottomItems->retain();
    // Keeps the line at least one unit thick: a scale of 0.4 would give 0.8 and is raised to 1.
    separatorHeight = std::max(1.0f, 2 * designScale);
    stackMargin = CLCBase::GetDefaultGap() / 2;
    const CCSize scene = SceneSize();
    width = scene.width;
    // Only a default: CBottomPopBase::Show raises it by the height of its button bar.
    maxHeight = scene.height / 3;
    return true;
}

// The node is only collected here and gets its parent and position at the next Layout. Null is
// refused.
bool CBottomListView::AddItem(CCNode* node, bool separatorAfter) {
    if (!node)
        return false;
    items->addObject(node);
    if (separatorAfter) {
        CLCEmpty* separator = CLCEmpty::CreateSeparator(separatorHeight, panelColor);
        separator->Build();
        items->addObject(separator);
    }
    return true;
}

// Makes the list with the width the panel has now, so a different width must be set before this
// call. A second call replaces the earlier list.
CListView* CBottomListView::CreateListView(float spacing, ccColor3B color) {
    panelColor = color;
    separatorHeight = spacing;
    CListView* list = CListView::create();
    list->InitWithViewSize(CCSize(width, kListProbeHeight), CListView::kDirectionVertical, spacing);
    list->setPosition(CCPointZero);
    // Ahead of the layer, without swallowing: the list scrolls and the layer still sees taps on its rows.
    list->setTouchPriority(kTouchPriority - 1);
    list->retain();
    CC_SAFE_RELEASE(listView);
    listView = list;
    return list;
}

float CBottomListView::StackHeight(CCArray* nodes) {
    float height = 0;
    for (unsigned i = 0; i < nodes->count(); ++i) {
        auto* node = static_cast<CCNode*>(nodes->objectAtIndex(i));
        height += node->getContentSize().height * node->getScaleY();
    }
    return height;
}

// Nodes that already have a parent are left alone, so Layout can run again over the same arrays
// without adding a child twice.
void CBottomListView::JoinPanel(CCArray* nodes) {
    for (unsigned i = 0; i < nodes->count(); ++i) {
        auto* node = static_cast<CCNode*>(nodes->objectAtIndex(i));
        if (!node->getParent())
            panel->addChild(node);
    }
}

// Places each node below the last, counting from its top edge; returns the bottom of the stack.
float CBottomListView::StackDown(CCArray* nodes, float top) {
    for (unsigned i = 0; i < nodes->count(); ++i) {
        auto* node = static_cast<CCNode*>(nodes->objectAtIndex(i));
        const float height = node->getContentSize().height * node->getScaleY();
        top -= height;
        // A position is where the anchor sits, so the anchor's share of the height is added to the
        // lower edge: from top 100, a node 40 high with anchor 0.5 gets its lower edge at 60 and y
        // 80. The x the node came with is kept.
        const CCPoint anchor = node->isIgnoreAnchorPointForPosition() ? CCPointZero : node->getAnchorPoint();
        node->setPosition(ccp(node->getPositionX(), top + anchor.y * height));
    }
    return top;
}

void CBottomListView::Layout() {
    if (!panel) {
        panel = CCLayerColor::create(ccc4(panelColor.r, panelColor.g, panelColor.b, 255));
        addChild(panel, kPanelZOrder);
    } else if (!panel->getParent()) {
        addChild(panel, kPanelZOrder);
    }
    panel->setColor(panelColor);
    const float headerHeight = StackHeight(items);
    JoinPanel(items);
    if (listView && !listView->getParent())
        panel->addChild(listView);
    const float footerHeight = StackHeight(bottomItems);
    JoinPanel(bottomItems);

    float listHeight = 0;
    if (listView) {
        const float listWidth = listView->getViewSize().width;
        // The rows are loaded and measured at the probe height first, since the content height
        // read below depends on them.
        listView->setViewSize(CCSize(listWidth, kListProbeHeight));
        listView->Reload();
        listView->MeasureAllFrom(0);
        // With maxHeight 300, a header of 50 and a footer of 40, the list gets at most 210 and
        // scrolls beyond that. The lower bound of 0 prevents a negative height when header and
        // footer alone exceed the limit.
        listHeight = std::max(0.0f, std::min(listView->getContentSize().height,
                                             maxHeight - headerHeight - footerHeight));
        listView->setViewSize(CCSize(listWidth, listHeight));
        listView->Reload();
        // Only the first layout jumps to the first row; later ones do not ask the list to scroll.
        if (!builtOnce)
            listView->ScrollToBeginning(false);
    }
    // The two margins come on top of maxHeight, which limits only the three parts.
    panel->setContentSize(CCSize(width, footerHeight + headerHeight + 2 * stackMargin + listHeight));
    float top = StackDown(items, panel->getContentSize().height - stackMargin);
    if (listView) {
        top -= listHeight;
        listView->setPosition(ccp(listView->getPositionX(), top));
    }
    StackDown(bottomItems, top);
    builtOnce = true;
}

bool CBottomListView::BuildContent() {
    if (listView)
        listView->removeFromParent();
    if (panel)
        panel->removeFromParent();
    Layout();
    const float sceneHeight = SceneSize().height;
    const float height = panel->getContentSize().height;
    const bool fromBottom = direction == kFromBottom;
    // The position is the panel's lower edge: in a scene 1000 high, a panel of 300 with offset 0
    // rests at 0 from the bottom or at 700 from the top.
    const CCPoint rest = fromBottom ? ccp(x, offset) : ccp(x, sceneHeight - height - offset);
    // A slide still running from an earlier build would otherwise go on moving the panel against
    // the new one.
    panel->stopAllActions();
    if (offset < 0.01f) {
        // From the bottom, a panel 300 high starts at -300, just out of sight, and moves up to 0.
        panel->setPosition(fromBottom ? ccp(x, offset - height) : ccp(x, sceneHeight + height - offset));
        panel->runAction(CCMoveTo::create(kSlideSeconds, rest));
    } else {
        // Revealed from the edge it stands at: growing upwards from the bottom, or down from the top.
        panel->setPosition(rest);
        CExpandNode::create()->Reveal(kSlideSeconds, panel, fromBottom ? CExpandNode::kBottomEdge : CExpandNode::kTopEdge);
    }
    return true;
}
