/*
 * Shows a carousel of images above an optional row of nodes, both over an optional background
 * picture. Init only stores the sizes; BuildContent creates the layer and its parts from them and
 * from the images and rowNodes arrays. Clear remembers the centred image, so that the next build
 * returns to it. Events of the carousel and the row pass through OnViewEvent and OnRowEvent to the
 * owner.
 */
#include "ui/widgets/content/CLCCoverFlow.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/views/CCoverFlowView.h"

using namespace cocos2d;

CLCCoverFlow::CLCCoverFlow() : images(CCArray::create()), rowNodes(CCArray::create()) {
    typeCode = kTypeCode;
    gap = borderGap = lrBorderGap = tbBorderGap = 0;
    // The arrays come from create and would be freed with the frame; they are held until the
    // destructor.
    images->retain();
    rowNodes->retain();
}

CLCCoverFlow::~CLCCoverFlow() {
    CC_SAFE_RELEASE(view);
    CC_SAFE_RELEASE(images);
    CC_SAFE_RELEASE(rowNodes);
}

bool CLCCoverFlow::Init(float newHeight, float newRowHeight, CCSize newItemSize, CCSize newItemSpacing,
                        float width) {
    setOpacity(255);
    // A width of 0 keeps the present layout width.
    if (width != 0)
        layoutWidth = width;
    height = newHeight;
    rowHeight = newRowHeight;
    itemSize = newItemSize;
    itemSpacing = newItemSpacing;
    return true;
}

// Reads the index while the view still exists, then detaches the handler so the old view can no
// longer report here, and gives up the reference taken in AddCarousel.
void CLCCoverFlow::Clear() {
    if (view) {
        currentIndex = view->CentreIndex();
        view->ClearHandler();
        view->release();
        view = nullptr;
    }
    CLCBase::Clear();
}

bool CLCCoverFlow::BuildContent() {
    const float width = contentWidth;
    CCLayer* layer = CCLayer::create();
    layer->setContentSize(CCSize(width, height));
    // Later children are drawn over earlier ones, so the background has to go in first.
    AddBackground(layer, width);
    AddRow(layer, width);
    AddCarousel(layer, width);
    addChild(layer);
    contentNode = layer;
    return true;
}

void CLCCoverFlow::AddBackground(CCNode* layer, float width) {
    CCSprite* picture = backgroundImage.empty() ? nullptr : CCSprite::create(backgroundImage.c_str());
    const CCSize size = picture ? picture->getContentSize() : CCSizeZero;
    // A missing picture or one without extent is left out, which also keeps the divisions below
    // from dividing by zero.
    if (!picture || size.width <= 0 || size.height <= 0)
        return;
    // Each axis is stretched on its own, so proportions are not kept: a picture of 200 by 100 on
    // an area of 600 by 400 is scaled by 3 and 4.
    picture->setScaleX(width / size.width);
    picture->setScaleY(height / size.height);
    picture->ignoreAnchorPointForPosition(false);
    picture->setAnchorPoint(CCPointZero);
    picture->setPosition(CCPointZero);
    layer->addChild(picture);
}

void CLCCoverFlow::AddRow(CCNode* layer, float width) {
    if (rowNodes->count() == 0)
        return;
    CLCMultiNodeButton* row = CLCMultiNodeButton::create();
    if (!row)
        return;
    row->gap = row->borderGap = row->lrBorderGap = row->tbBorderGap = 0;
    row->layoutWidth = width;
    row->fixedHeight = rowHeight;
    for (unsigned int i = 0; i < rowNodes->count(); ++i) {
        auto* node = static_cast<CCNode*>(rowNodes->objectAtIndex(i));
        // After a rebuild the node may still belong to the earlier row, and a node can have just
        // one parent. The array's reference keeps it alive while detached, and skipping cleanup
        // keeps its actions.
        node->removeFromParentAndCleanup(false);
        // The node's index in rowNodes becomes its value in the row.
        row->AddNode(node, static_cast<int>(i));
    }
    row->layerColor = rowColor;
    row->setColor(rowColor);
    row->setOpacity(rowOpacity);
    row->event.SetHandler(this, event_selector(CLCCoverFlow::OnRowEvent), nullptr);
    row->Build();
    row->setPosition(CCPointZero);
    layer->addChild(row);
}

void CLCCoverFlow::AddCarousel(CCNode* layer, float width) {
    view = CCoverFlowView::create();
    if (!view)
        return;
    // Held in addition to the layer's own reference, so Clear can still ask the view for its
    // index.
    view->retain();
    // The row takes the bottom of the control and the carousel the rest: at a height of 400 with a
    // row of 100, it is 300 high and starts at 100.
    view->InitWithSizes(CCSize(width, height - rowHeight), itemSize, itemSpacing);
    view->SetHandler(this, event_selector(CLCCoverFlow::OnViewEvent), nullptr);
    for (unsigned int i = 0; i < images->count(); ++i)
        view->AddItem(static_cast<CCNode*>(images->objectAtIndex(i)));
    view->ReloadItems();
    // A remembered index wins over the view's own start; a negative one means none is remembered.
    view->ScrollToIndex(currentIndex >= 0 ? currentIndex : view->StartIndex(), false);
    view->setPosition(ccp(0, rowHeight));
    layer->addChild(view);
}

// Passes these three events on with their ids unchanged and hands the owner's answer back to the
// view; other ids count as not handled.
bool CLCCoverFlow::OnViewEvent(int id, void* p1, void* p2, void*) {
    if (id != CCoverFlowView::kEventFillCell && id != CCoverFlowView::kEventCentred &&
        id != CCoverFlowView::kEventScaled)
        return false;
    return event.Fire(id, p1, p2);
}

// Taps in the row get an id of this control, so the owner can tell them from the carousel's
// events.
bool CLCCoverFlow::OnRowEvent(int id, void* p1, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    return event.Fire(kEventRowTapped, p1, p2);
}
