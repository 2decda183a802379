/*
 * Turns the nodes gathered by AddNode into rows of a vertical list and shows that list as a pop-up
 * on the running scene, placed against an anchor, a preset point or the screen centre. Show
 * measures the nodes first, then limits the view, builds the list and places the result. The list
 * reports back to OnListEvent, which turns a row tap or a refused touch into a call of Close.
 * Close and onExit share the closing flag, which tells a choice or cancel from leaving the scene
 * in another way.
 */
#include "ui/widgets/popups/CNodeSelect.h"

#include "base/vqEdition.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/CListView.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr const char* kBackground = "images/btn/round.png";
constexpr float kWidthShare = 0.8f;
constexpr float kHeightShare = 0.6f;

// The node's rectangle on screen, its size grown by its own and every ancestor's scale.
CCRect WorldRect(CCNode* node) {
    // The lower left corner is the smaller of the two converted corners, so it holds even when a
    // flip swaps them. The converted corners do not give the size: that is the node's own size
    // times the scales up the parent chain. A node 100 wide at scale 0.5 in a parent at scale 2 is
    // 100 wide here.
    const CCSize size = node->getContentSize();
    const CCPoint a = node->convertToWorldSpace(CCPointZero);
    const CCPoint b = node->convertToWorldSpace(ccp(size.width, size.height));
    float scaleX = 1;
    float scaleY = 1;
    for (CCNode* n = node; n; n = n->getParent()) {
        scaleX *= n->getScaleX();
        scaleY *= n->getScaleY();
    }
    return CCRect(std::min(a.x, b.x), std::min(a.y, b.y), size.width * scaleX, size.height * scaleY);
}

}  // namespace

CNodeSelect* CNodeSelect::create() {
    auto* select = new CNodeSelect();
    if (!select->init()) {
        delete select;
        return nullptr;
    }
    select->autorelease();
    return select;
}

CNodeSelect::~CNodeSelect() {
    // Gives back the references taken by AddNode, one for each entry, so a node added twice is
    // released twice.
    for (CCNode* node : nodes)
        node->release();
    CC_SAFE_RELEASE(list);
}

bool CNodeSelect::AddNode(CCNode* node) {
    if (!node)
        return false;
    node->retain();
    nodes.push_back(node);
    return true;
}

bool CNodeSelect::Show(CCNode* anchor, ccColor3B bgColor, GLubyte opacity) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (nodes.empty() || !scene)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    const CCSize screen = scene->getContentSize();
    // Whole units and at least 1, so the line does not vanish at small scales: a scale of 0.4
    // gives 1, a scale of 1.6 gives 3.
    const float separator = std::max(1.0f, std::trunc(2 * s));
    CCSize content(0, separator * (nodes.size() - 1));
    for (CCNode* node : nodes) {
        content.width = std::max(content.width, node->getContentSize().width * node->getScaleX());
        content.height += node->getContentSize().height * node->getScaleY();
    }
    const float gap = 30 * s;
    float heightLimit = kHeightShare * screen.height;
    // The x of the preset alone decides whether it counts. An anchor takes precedence over it.
    const bool placed = anchor || presetPosition.x != 1e10f;
    CCRect anchorRect;
    if (anchor) {
        anchorRect = WorldRect(anchor);
        const float below = anchorRect.origin.y;
        const float above = screen.height - anchorRect.origin.y - anchorRect.size.height;
        // The list must fit on the roomier side of the anchor. With a screen 1000 high, an anchor
        // at y 300 that is 100 high and a gap of 30, there is 300 below and 600 above, so the
        // limit is the smaller of 600 and 570. A preset point does not lower the limit.
        heightLimit = std::min(heightLimit, std::max(below, above) - gap);
    } else if (placed) {
        anchorRect = CCRect(presetPosition.x, presetPosition.y, 0, 0);
    }
    const CCSize view(std::min(content.width, kWidthShare * screen.width),
                      std::min(content.height, heightLimit));
    // An anchor as high as the screen leaves no room on either side and makes the limit negative;
    // the pop-up then stays off the scene.
    if (view.width <= 0 || view.height <= 0)
        return false;
    CC_SAFE_RELEASE(list);
    list = CListView::create();
    if (!list)
        return false;
    list->retain();
    list->swallowTouches = true;
    list->claimAllTouches = true;
    list->setTouchPriority(kTouchPriority);
    if (!list->InitWithViewSize(view, CListView::kDirectionVertical, 0))
        return false;
    // The parent program keeps the gap between the items but draws no separator in it.
    const bool parent = vqEdition::IsParent();
    // Node rows and gap rows alternate, so a row's position in the list is not the node's index.
    // OnListEvent therefore looks the tapped node up by its pointer.
    for (CCNode* node : nodes) {
        list->AddNode(node);
        CCNode* gapRow =
            parent ? CCNode::create()
                   : CCLayerColor::create(ccc4(separatorColor.r, separatorColor.g, separatorColor.b, 255),
                                          view.width, separator);
        gapRow->setContentSize(CCSize(view.width, separator));
        list->AddNode(gapRow);
    }
    list->Reload();
    list->ScrollToBeginning(false);
    list->setPosition(ccp(margin, margin));
    list->SetHandler(this, event_selector(CNodeSelect::OnListEvent), nullptr);
    list->setTouchPriority(kTouchPriority);
    addChild(list);

    scene->addChild(this, kZOrder);
    const CCSize size(view.width + 2 * margin - 2, view.height + 2 * margin - 2);
    setContentSize(size);
    if (!placed) {
        setPosition(ccp((screen.width - size.width) / 2, (screen.height - size.height) / 2));
    } else {
        const float below = anchorRect.origin.y;
        const float above = screen.height - anchorRect.origin.y - anchorRect.size.height;
        // The same comparison that bounded the height picks the side; y grows upwards, and equal
        // room puts the pop-up above the anchor.
        float y = below > above ? anchorRect.origin.y - gap - size.height
                                : anchorRect.origin.y + anchorRect.size.height + gap;
        float x = anchorRect.origin.x + anchorRect.size.width / 2 - size.width / 2;
        // A pop-up centred on its anchor is moved back inside, a gap from the edge it crossed.
        // With a screen 640 wide, a pop-up 300 wide and an anchor centre at 600, x starts at 450,
        // ends past the edge and becomes 310.
        if (x + size.width > screen.width)
            x = screen.width - size.width - gap;
        else if (x < 0)
            x = gap;
        setPosition(ccp(x, y));
    }
    // The parent program colours the pop-up itself instead of a rounded picture under the items.
    if (parent) {
        // Order -1 draws the colour behind the list, which was added with the default order.
        addChild(
            CCLayerColor::create(ccc4(bgColor.r, bgColor.g, bgColor.b, opacity), size.width, size.height),
            -1);
        return true;
    }
    auto* background = extension::CCScale9Sprite::create(kBackground);
    if (background) {
        background->setContentSize(size);
        background->setAnchorPoint(CCPointZero);
        background->setColor(bgColor);
        background->setOpacity(opacity);
        addChild(background, -1);
    }
    return true;
}

bool CNodeSelect::OnListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kRowTapped) {
        auto found = std::find(nodes.begin(), nodes.end(), static_cast<CCNode*>(p1));
        // A separator row is no choice.
        if (found == nodes.end())
            return true;
        // The index is stored before Close fires, so the handler can already read it. A node added
        // twice yields the index of its first entry.
        selectedIndex = static_cast<int>(found - nodes.begin());
        Close(kChosen, *found);
        return true;
    }
    if (id == CListView::kTouchRefused) {
        Close(kCancelled, nullptr);
        return true;
    }
    return false;
}

// Reports one outcome and then drops the handler; a second call finds closing set and does
// nothing.
void CNodeSelect::Close(int id, CCNode* node) {
    if (closing)
        return;
    // Leaving the parent may drop the last other reference, and the members are still needed
    // afterwards.
    retain();
    // Must be set before removeFromParent, which runs onExit: with the flag still false, onExit
    // would clear the handler before the event is fired.
    closing = true;
    removeFromParent();
    // The owner's handler may open other pop-ups; the touch that closed this one must not reach them.
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // The former state is put back afterwards rather than plain true, so dispatching that was
    // already off stays off.
    const bool dispatching = dispatcher->isDispatchEvents();
    dispatcher->setDispatchEvents(false);
    Fire(id, this, node);
    dispatcher->setDispatchEvents(dispatching);
    ClearHandler();
    release();
}

void CNodeSelect::onExit() {
    CCLayer::onExit();
    // Leaving the scene any other way drops the target without an event.
    if (!closing)
        ClearHandler();
}
