#include "ui/widgets/vqScrollView.h"

#include <algorithm>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

enum class Towards { kStart, kEnd };

CCPoint OffsetByShare(CCScrollView* view, float fraction, Towards towards) {
    const CCSize viewSize = view->getViewSize();
    const CCSize content = view->getContentSize();
    CCPoint offset = view->getContentOffset();
    if (view->getDirection() == kCCScrollViewDirectionVertical) {
        const float step = fraction * viewSize.height;
        offset.y = towards == Towards::kEnd
                       ? std::min(0.0f, offset.y + step)
                       : std::min(0.0f, std::max(viewSize.height - content.height, offset.y - step));
    } else {
        const float step = fraction * viewSize.width;
        offset.x = towards == Towards::kEnd ? std::max(viewSize.width - content.width, offset.x - step)
                                            : std::min(0.0f, offset.x + step);
    }
    return offset;
}

void ScrollByShare(vqScrollView* view, float fraction, Towards towards) {
    if (view)
        view->setContentOffset(OffsetByShare(view, fraction, towards), true);
}

}  // namespace

CVQEvent WheelScrollKeyEvent;

void vqScrollView::setContentOffset(CCPoint offset, bool animated) {
    CCScrollView::setContentOffset(offset, animated);
}

void ScrollViewBack(vqScrollView* view, float fraction) {
    ScrollByShare(view, fraction, Towards::kStart);
}

void ScrollViewForward(vqScrollView* view, float fraction) {
    ScrollByShare(view, fraction, Towards::kEnd);
}

void SettleViewByShare(CCScrollView* view, float fraction, bool forward) {
    if (!view)
        return;
    view->StopBounce();
    view->setContentOffset(OffsetByShare(view, fraction, forward ? Towards::kEnd : Towards::kStart), false);
    view->relocateContainer(true);
}
