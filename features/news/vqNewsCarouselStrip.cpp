#include "features/news/vqNewsCarouselStrip.h"

#include "app/public/vqShellServices.h"
#include "features/news/vqNewsArticleCell.h"
#include "runtime/vqScreenStateServices.h"
#include "engine/core/CCTouch.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

float swipeDistance() {
    return vqNewsCarouselStrip::kSwipeDistance * GetScreenStateServices().GetDesignScale();
}

// A picture that goes stops its download, which would otherwise keep it alive until the download ends.
void drop(CDownloadImageNode* picture) {
    if (!picture)
        return;
    picture->CancelTask();
    picture->removeFromParent();
}

}  // namespace

CLCBase* vqNewsCarouselStrip::Build(const std::string& text, const CLCBase* rowTemplate) {
    Forget();
    m_items = vqNewsCarouselItem::ParseText(text);
    if (m_items.empty() || !rowTemplate)
        return nullptr;
    m_pRow = CLCBase::Clone(rowTemplate);
    if (!m_pRow)
        return nullptr;
    m_pRow->setVisible(true);
    m_pRow->SetLayoutOrder(-1, 0, 0);
    if (CLCBase* marker = FindChildAs<CLCBase>(m_pRow, "Image_39"))
        marker->setVisible(false);
    // The caption and the dots stay above the pictures, which come and go.
    for (const char* name : {"Panel_49", "Label_83"})
        if (CLCBase* over = FindChildAs<CLCBase>(m_pRow, name))
            over->setZOrder(kOverPictures);
    Show();
    if (m_pFront)
        m_pFront->SetOpacity(255);
    return m_pRow;
}

void vqNewsCarouselStrip::Forget() {
    drop(m_pFront);
    drop(m_pBack);
    for (CCNode* dot : m_dots)
        dot->removeFromParent();
    m_items.clear();
    m_nCurrent = 0;
    m_pRow = nullptr;
    m_pFront = nullptr;
    m_pBack = nullptr;
    m_shownImg.clear();
    m_dots.clear();
    m_fTimer = 0;
    m_fFade = 0;
    m_bSwipe = false;
}

void vqNewsCarouselStrip::Tick(float dt) {
    if (m_items.empty())
        return;
    m_fTimer += dt;
    m_fFade += dt;
    if (m_fTimer < kSeconds) {
        if (m_pFront && m_pFront->GetOpacity() < 255)
            m_pFront->SetOpacity(static_cast<GLubyte>(std::min(255.0f, m_fFade / kFadeSeconds * 255)));
        return;
    }
    Step(1);
}

float vqNewsCarouselStrip::SecondsToNextTick() const {
    if (m_pFront && m_pFront->GetOpacity() < 255)
        return 0;
    return std::max(0.0f, kSeconds - m_fTimer);
}

void vqNewsCarouselStrip::TouchBegan(const CCPoint& location) {
    m_touchStart = location;
    m_bSwipe = false;
}

void vqNewsCarouselStrip::TouchMoved(const CCPoint& location) {
    m_fDx = m_touchStart.x - location.x;
    m_fDy = m_touchStart.y - location.y;
    if (std::fabs(m_fDx) > swipeDistance() && std::fabs(m_fDy) < swipeDistance())
        m_bSwipe = true;
}

void vqNewsCarouselStrip::TouchEnded() {
    const bool swiped = m_bSwipe && std::fabs(m_fDx) > 1 && std::fabs(m_fDy) < swipeDistance();
    m_bSwipe = false;
    if (swiped && !m_items.empty())
        Step(m_fDx > 0 ? 1 : -1);
}

// A carousel's links are typed by whoever edits it: they run with a banner's limits.
bool vqNewsCarouselStrip::OpenCurrent() const {
    if (m_items.empty())
        return false;
    return GetShellServices().RunURIFrom(m_items[m_nCurrent].url.c_str(), vqUriOrigin::Banner);
}

// Moves by one item, the last after the first and the first after the last, and starts both clocks again.
void vqNewsCarouselStrip::Step(int by) {
    const int count = static_cast<int>(m_items.size());
    m_nCurrent = static_cast<size_t>((static_cast<int>(m_nCurrent) + by + count) % count);
    m_fTimer = 0;
    m_fFade = 0;
    Show();
}

// The new picture comes in transparent over the last one, which stays until the next change. The picture
// on show coming again (the one item of a carousel) stays as it is: fading it in over itself shows nothing
// but costs a redraw each frame.
void vqNewsCarouselStrip::Show() {
    if (!m_pRow)
        return;
    const vqNewsCarouselItem& item = m_items[m_nCurrent];
    if (auto* caption = FindChildAs<CLCText>(m_pRow, "Label_83"))
        caption->SetText(item.text.c_str());
    const bool sameShown =
        m_pFront && m_pFront->GetOpacity() == 255 && !item.img.empty() && item.img == m_shownImg;
    m_shownImg = item.img;
    if (sameShown) {
        ShowDots();
        return;
    }
    drop(m_pBack);
    m_pBack = m_pFront;
    if (m_pBack) {
        m_pBack->SetOpacity(255);
        m_pBack->setZOrder(0);
    }
    m_pFront = nullptr;
    CLCBase* slot = FindChildAs<CLCBase>(m_pRow, "Image_15");
    if (slot && !item.img.empty())
        m_pFront = vqNewsReplaceWithDownloadImage(slot->getParent(), slot, 0, 0, item.img);
    if (m_pFront) {
        m_pFront->SetOpacity(0);
        m_pFront->setZOrder(1);
    }
    ShowDots();
}

void vqNewsCarouselStrip::ShowDots() {
    for (CCNode* dot : m_dots)
        dot->removeFromParent();
    m_dots.clear();
    CLCBase* panel = FindChildAs<CLCBase>(m_pRow, "Panel_49");
    CLCBase* other = FindChildAs<CLCBase>(panel, "Image_50");
    CLCBase* current = FindChildAs<CLCBase>(panel, "Image_51");
    for (const char* spare : {"Image_50", "Image_51"})
        if (CLCBase* node = FindChildAs<CLCBase>(m_pRow, spare))
            node->setVisible(false);
    if (!other || !current)
        return;
    other->setVisible(false);
    current->setVisible(false);
    const float width = other->getContentSize().width;
    const float first = other->getPositionX();
    for (size_t i = 0; i < m_items.size(); ++i) {
        CLCBase* dot = CLCBase::Clone(i == m_nCurrent ? current : other);
        if (!dot)
            continue;
        dot->setVisible(true);
        dot->setPositionX(first + width * static_cast<float>(i));
        panel->addChild(dot);
        m_dots.push_back(dot);
    }
}

bool vqNewsCarouselStrip::TakeListTouch(int listEvent, cocos2d::CCNode* row, cocos2d::CCTouch* touch) {
    if (!touch || !IsRow(CLCBase::AsControl(row)))
        return false;
    if (listEvent == CListView::kOwnerTouchBegan)
        TouchBegan(touch->getLocation());
    else if (listEvent == CListView::kOwnerTouchMoved)
        TouchMoved(touch->getLocation());
    else
        TouchEnded();
    return true;
}
