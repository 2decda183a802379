/*
 * Keeps a scroll view inside a control and makes the control's child operations act on the view's
 * container. MakeScrollView creates the view from a layout widget or a copied control; from then
 * on addChild, GetItems and the size calls are redirected to it. FitContent measures the children,
 * shifts them into a box starting at the origin and scrolls to the top; StackRows positions rows
 * and then relies on it. Until the view exists, children stay on the control itself and the
 * scrolling calls do nothing.
 */
#include "ui/widgets/content/CLCScrollView.h"

#include "engine/core/CCArray.h"
#include "engine/core/ui/ScrollView.h"
#include "runtime/CPlatformInterface.h"
#include "ui/widgets/vqScrollView.h"

#include <algorithm>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The layout's scroll directions (none, vertical, horizontal, both) as the engine's; others keep the
// view's default.
bool EngineDirection(int widgetDirection, CCScrollViewDirection* out) {
    static const CCScrollViewDirection kDirections[] = {
        kCCScrollViewDirectionNone, kCCScrollViewDirectionVertical, kCCScrollViewDirectionHorizontal,
        kCCScrollViewDirectionBoth};
    if (widgetDirection < 0 || widgetDirection > 3)
        return false;
    *out = kDirections[widgetDirection];
    return true;
}

// Children that are not controls are passed over; a null node gives an empty list.
std::vector<CLCBase*> ControlsOf(CCNode* node) {
    std::vector<CLCBase*> controls;
    CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (CLCBase* control = CLCBase::AsControl(children->objectAtIndex(i)))
            controls.push_back(control);
    }
    return controls;
}

}  // namespace

CLCScrollView::CLCScrollView() {
    typeCode = kTypeCode;
}

// Undoes the registration from MakeScrollView while the view still exists: the node base class
// releases its children only after this body has run.
CLCScrollView::~CLCScrollView() {
    if (scrollView)
        GetPlatformInterface().UnregisterWheelScrollView(scrollView);
}

// The shorter overloads pass on the child's own z-order and tag, and the null checks keep them
// from reading a null child.
void CLCScrollView::addChild(CCNode* child) {
    addChild(child, child ? child->getZOrder() : 0, child ? child->getTag() : -1);
}

void CLCScrollView::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child ? child->getTag() : -1);
}

void CLCScrollView::addChild(CCNode* child, int zOrder, int tag) {
    // The scroll view itself has to stay a direct child of the control; sent down the first
    // branch, it would be added to itself.
    if (scrollView && child != scrollView)
        scrollView->addChild(child, zOrder, tag);
    else
        CLCBase::addChild(child, zOrder, tag);
}

CCArray* CLCScrollView::GetItems() {
    if (!scrollView)
        return getChildren();
    return scrollView->getContainer() ? scrollView->getContainer()->getChildren() : scrollView->getChildren();
}

// With a view this sets the extent of the scrolled content as well as the control's own size; the
// visible window, getViewSize, is not touched.
void CLCScrollView::SetSize(const CCSize& size) {
    if (scrollView)
        scrollView->setContentSize(size);
    setContentSize(size);
}

CCSize CLCScrollView::GetSize() {
    return scrollView ? scrollView->getContentSize() : getContentSize();
}

// Searches depth first and returns the first match: this control, then its direct child controls,
// then those in the container. Both lists are needed, since children added before the view was
// made sit on the control.
CLCBase* CLCScrollView::FindByName(const char* text) {
    if (!text)
        return nullptr;
    if (name == text)
        return this;
    std::vector<CLCBase*> controls = ControlsOf(this);
    if (scrollView) {
        std::vector<CLCBase*> inner = ControlsOf(scrollView->getContainer());
        controls.insert(controls.end(), inner.begin(), inner.end());
    }
    for (CLCBase* control : controls) {
        if (CLCBase* hit = control->FindByName(text))
            return hit;
    }
    return nullptr;
}

// Call this only while scrollView is null, as both callers check: a second call would overwrite
// the pointer and leave the first view registered for the wheel.
void CLCScrollView::MakeScrollView(const CCSize& viewSize, int direction) {
    scrollView = vqScrollView::create();
    scrollView->initWithViewSize(viewSize);
    scrollView->setContentSize(viewSize);
    scrollView->ignoreAnchorPointForPosition(false);
    scrollView->setAnchorPoint(CCPointZero);
    scrollView->setPosition(CCPointZero);
    CCScrollViewDirection engineDirection;
    if (EngineDirection(direction, &engineDirection))
        scrollView->setDirection(engineDirection);
    CLCBase::addChild(scrollView, scrollView->getZOrder(), scrollView->getTag());
    GetPlatformInterface().RegisterWheelScrollView(scrollView, kWheelPriority);
}

bool CLCScrollView::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    auto* source = dynamic_cast<ui::ScrollView*>(widget);
    if (!source || scrollView)
        return false;
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    setColor(source->getBackGroundColor());
    // Clamped before narrowing to a byte: 300 becomes 255 rather than wrapping to 44.
    setOpacity(static_cast<GLubyte>(std::clamp(source->getBackGroundColorOpacity(), 0, 255)));
    // The view is made before the base initialisation, so that whatever this adds through addChild
    // lands in the container.
    MakeScrollView(getContentSize(), source->getDirection());
    if (!CLCBase::InitFromWidget(widget, anchorOffset))
        return false;
    FitContent();
    return true;
}

bool CLCScrollView::CopyFrom(const CLCBase* src) {
    auto* source = dynamic_cast<CLCScrollView*>(const_cast<CLCBase*>(src));
    // With a source of another type, the control itself as source, or a view already made, only
    // the base copy runs.
    if (!source || source == this || scrollView)
        return CLCBase::CopyFrom(src);
    setOpacity(source->getOpacity());
    setColor(source->getColor());
    setContentSize(source->getContentSize());
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(source->getAnchorPoint());
    setPosition(source->getPosition());
    // -1 is outside EngineDirection's range, so the view keeps its default direction unless the
    // source has a view to copy one from.
    MakeScrollView(source->getContentSize(), -1);
    if (source->scrollView) {
        scrollView->setContentSize(source->scrollView->getContentSize());
        scrollView->setDirection(source->scrollView->getDirection());
    }
    return CLCBase::CopyFrom(src);
}

void CLCScrollView::ScrollToTop(bool animated) {
    if (!scrollView)
        return;
    // The y axis points up and offset 0 shows the bottom of the content, so the top needs view
    // minus content: a view of 300 over content of 800 gives -500. Directions other than vertical
    // get 0.
    const float y = scrollView->getDirection() == kCCScrollViewDirectionVertical
                        ? scrollView->getViewSize().height - scrollView->getContentSize().height
                        : 0;
    scrollView->setContentOffset(ccp(0, y), animated);
}

void CLCScrollView::ScrollToEnd(bool animated) {
    if (!scrollView)
        return;
    if (scrollView->getDirection() == kCCScrollViewDirectionVertical) {
        scrollView->setContentOffset(CCPointZero, animated);
        return;
    }
    // The right end is reached by moving the content left: view 300 and content 900 give -600.
    // Content that fits is not moved.
    const float viewWidth = scrollView->getViewSize().width;
    const float contentWidth = scrollView->getContentSize().width;
    if (contentWidth > viewWidth)
        scrollView->setContentOffset(ccp(viewWidth - contentWidth, 0), animated);
}

void CLCScrollView::SetContentOffset(CCPoint offset, bool animated) {
    if (scrollView)
        scrollView->setContentOffset(offset, animated);
}

void CLCScrollView::SetTouchViewRect(const CCRect& rect, bool clip) {
    if (scrollView)
        scrollView->setTouchViewRect(rect, clip);
}

CCRect CLCScrollView::GetTouchViewRect() {
    return scrollView ? scrollView->getTouchViewRect() : CCRect();
}

void CLCScrollView::StackRows(const std::vector<CLCBase*>& rows) {
    float total = 0;
    for (CLCBase* row : rows)
        total += row->getContentSize().height;
    // Starting from the larger height hangs a short list from the top: rows of 50 and 30 in a
    // control 200 high go to y 150 and 120. The y set is the row's lower edge when its anchor is
    // at the bottom.
    float cursor = std::max(total, getContentSize().height);
    for (CLCBase* row : rows) {
        cursor -= row->getContentSize().height;
        row->setPosition(CCPoint(row->getPositionX(), cursor));
    }
    FitContent();
}

void CLCScrollView::FitContent() {
    if (!scrollView)
        return;
    // The children are copied to a separate list because the last loop takes them out of the array
    // being read here.
    std::vector<CCNode*> items;
    CCArray* children = GetItems();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (child != scrollView)
            items.push_back(child);
    }
    float minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
    for (CCNode* item : items) {
        if (!item->isVisible())
            continue;
        const CCSize size = item->getContentSize();
        const float left = item->getPositionX() - item->getAnchorPoint().x * size.width;
        const float bottom = item->getPositionY() - item->getAnchorPoint().y * size.height;
        minX = std::min(minX, left);
        minY = std::min(minY, bottom);
        maxX = std::max(maxX, left + size.width);
        maxY = std::max(maxY, bottom + size.height);
    }
    // Without a visible item the starting values are still crossed; the box becomes empty and is
    // then widened to the view.
    if (minX > maxX) {
        minX = minY = maxX = maxY = 0;
    }
    CCSize box(maxX - minX, maxY - minY);
    const CCSize view = scrollView->getViewSize();
    // Content narrower than the view keeps its place: items from x 40 to 140 in a view of 300 stay
    // at 40. Wider content is shifted to start at 0: from -20 to 400 the box is 420 and the items
    // move right by 20. Height works the same way.
    if (view.width > box.width) {
        box.width = view.width;
        minX = 0;
    }
    if (view.height > box.height) {
        box.height = view.height;
        minY = 0;
    }
    for (CCNode* item : items) {
        // The extra reference keeps the item alive between parents, and removal without cleanup
        // keeps its actions running. Hidden items are added back too, but without the shift.
        item->retain();
        item->removeFromParentAndCleanup(false);
        if (item->isVisible())
            item->setPosition(item->getPosition() - ccp(minX, minY));
        scrollView->addChild(item, item->getZOrder(), item->getTag());
        item->release();
    }
    scrollView->setContentSize(box);
    ScrollToTop(false);
}
