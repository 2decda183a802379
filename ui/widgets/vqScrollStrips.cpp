#include "ui/widgets/vqScrollStrips.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/extensions/CCScrollView.h"

#include <algorithm>
#include <cmath>

using cocos2d::CCPoint;
using cocos2d::extension::CCScrollView;

namespace {

// Moves one strip; true when it was held at an end.
bool MoveStrip(CCScrollView* strip, float dx) {
    const float low = std::min(strip->minContainerOffset().x, strip->maxContainerOffset().x);
    const float high = strip->maxContainerOffset().x;
    const CCPoint offset = strip->getContentOffset();
    const float wanted = offset.x + dx;
    const float x = std::clamp(wanted, low, high);
    strip->setContentOffset(CCPoint(x, offset.y), false);
    return x != wanted;
}

}  // namespace

vqScrollStrips* vqScrollStrips::create() {
    auto* strips = new vqScrollStrips();
    strips->autorelease();
    return strips;
}

CCScrollView* vqScrollStrips::MakeStrip(const cocos2d::CCSize& viewSize, float contentWidth) {
    cocos2d::CCNode* content = cocos2d::CCNode::create();
    content->setContentSize(cocos2d::CCSize(contentWidth, viewSize.height));
    CCScrollView* strip = CCScrollView::create(viewSize, content);
    strip->setDirection(cocos2d::extension::kCCScrollViewDirectionHorizontal);
    strip->setBounceable(false);
    strip->setTouchEnabled(false);
    strip->setAnchorPoint(CCPoint(0, 0));
    return strip;
}

vqScrollStrips::~vqScrollStrips() {
    StopCoasting();
}

void vqScrollStrips::SetHeader(CCScrollView* header) {
    m_header = header;
}

void vqScrollStrips::AddRow(CCScrollView* row) {
    if (row && std::find(m_rows.begin(), m_rows.end(), row) == m_rows.end())
        m_rows.push_back(row);
}

void vqScrollStrips::RemoveRow(CCScrollView* row) {
    m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), row), m_rows.end());
}

void vqScrollStrips::ClearRows() {
    m_rows.clear();
}

void vqScrollStrips::Detach() {
    StopCoasting();
    m_state = kIdle;
    m_header = nullptr;
    m_rows.clear();
}

float vqScrollStrips::Offset() const {
    return m_header ? m_header->getContentOffset().x : 0;
}

bool vqScrollStrips::ScrollColumnsBy(float dx) {
    if (!m_header || m_header->getContainer() == nullptr ||
        m_header->getContainer()->getContentSize().width < m_header->getViewSize().width)
        return false;
    bool held = MoveStrip(m_header, dx);
    for (CCScrollView* row : m_rows)
        held = MoveStrip(row, dx) || held;
    if (held && m_state == kCoasting)
        StopCoasting();
    return held;
}

void vqScrollStrips::Begin(const CCPoint& point) {
    StopCoasting();
    m_state = kIdle;
    m_lastPoint = point;
    m_previousPoint = point;
}

bool vqScrollStrips::Move(const CCPoint& point, bool inside) {
    const float dx = point.x - m_lastPoint.x;
    const float dy = point.y - m_lastPoint.y;
    bool moved = false;
    if (std::fabs(dx) > std::fabs(dy)) {
        m_state = kDragging;
        if (inside) {
            ScrollColumnsBy(dx);
            moved = true;
        }
    }
    m_previousPoint = m_lastPoint;
    m_lastPoint = point;
    return moved;
}

void vqScrollStrips::End(bool inside) {
    m_decay = kDecay;
    m_velocity = m_lastPoint.x - m_previousPoint.x;
    m_releaseStep = std::fabs(m_velocity);
    if (m_state != kDragging)
        return;
    m_state = kCoasting;
    if (!inside || m_releaseStep < 1)
        return;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqScrollStrips::UpdateInertia), this, 0, false);
    m_scheduled = true;
}

void vqScrollStrips::Cancel() {
    m_state = kIdle;
}

void vqScrollStrips::UpdateInertia(float) {
    if (m_state != kCoasting) {
        StopCoasting();
        return;
    }
    m_velocity *= m_decay;
    ScrollColumnsBy(m_velocity);
    m_decay = std::fabs(m_velocity) / m_releaseStep * m_decay;
    if (std::fabs(m_velocity) < 1)
        StopCoasting();
}

void vqScrollStrips::StopCoasting() {
    if (!m_scheduled)
        return;
    m_scheduled = false;
    cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqScrollStrips::UpdateInertia), this);
}
