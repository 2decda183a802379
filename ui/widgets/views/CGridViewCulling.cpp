#include "engine/core/CCArray.h"
#include "ui/widgets/views/CGridView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

CGridViewCellInfo* CellInfoAt(CCArray* array, unsigned int index) {
    return static_cast<CGridViewCellInfo*>(array->objectAtIndex(index));
}

}  // namespace

// Ungrouped cells lie in their order along the scroll axis, so the band's ends move with the offset and
// a frame touches only the cells they pass. The band holds this frame's and the last frame's windows: a
// cell leaving it is visited once more where it now lies (a thumbnail gives its picture up there).
void CGridView::CullCells() {
    if (!m_pCells || m_pCells->count() == 0)
        return;
    // Groups interleave their cells along the axis: a grouped grid shows them all.
    if (m_bGrouped) {
        if (m_bBandStale) {
            for (unsigned int i = 0; i < m_pCells->count(); ++i)
                SetCulled(i, false);
            m_bBandStale = false;
        }
        return;
    }
    const bool vertical = m_nDirection == kDirectionVertical;
    const float scale = std::max(0.01f, vertical ? getContainer()->getScaleY() : getContainer()->getScaleX());
    const float offset = -(vertical ? getContentOffset().y : getContentOffset().x) / scale;
    const float view = (vertical ? getViewSize().height : getViewSize().width) / scale;
    if (!m_bBandOffsetKnown)
        m_fLastBandOffset = offset;
    m_bBandOffsetKnown = true;
    const float low = std::min(offset, m_fLastBandOffset) - view;
    const float high = std::max(offset, m_fLastBandOffset) + 2 * view;
    m_fLastBandOffset = offset;
    const int count = static_cast<int>(m_pCells->count());
    if (m_bBandStale || m_nBandLast >= count) {
        CullAll(low, high);
        return;
    }
    // Vertical grids run down from the top: the band's first cell is the one highest in it.
    while (m_nBandFirst > 0 && InBand(m_nBandFirst - 1, low, high, true))
        SetCulled(--m_nBandFirst, false);
    while (m_nBandFirst <= m_nBandLast && !InBand(m_nBandFirst, low, high, false))
        SetCulled(m_nBandFirst++, true);
    while (m_nBandLast + 1 < count && InBand(m_nBandLast + 1, low, high, true))
        SetCulled(++m_nBandLast, false);
    while (m_nBandLast >= m_nBandFirst && !InBand(m_nBandLast, low, high, false))
        SetCulled(m_nBandLast--, true);
    if (m_nBandFirst > m_nBandLast)
        CullAll(low, high);
}

void CGridView::CullAll(float low, float high) {
    m_bBandStale = false;
    m_nBandFirst = 0;
    m_nBandLast = -1;
    for (unsigned int i = 0; i < m_pCells->count(); ++i) {
        const bool in = InBand(i, low, high, false);
        SetCulled(i, !in);
        if (in && m_nBandLast < 0)
            m_nBandFirst = static_cast<int>(i);
        if (in)
            m_nBandLast = static_cast<int>(i);
    }
}

// A cell taken out of the container costs no visit: a growing band walks past it, a shrinking one drops
// it.
bool CGridView::InBand(unsigned int index, float low, float high, bool outOfContainer) {
    CGridViewCellInfo* info = CellInfoAt(m_pCells, index);
    if (!info->IsShown())
        return outOfContainer;
    const CCRect box = info->m_pNode->boundingBox();
    if (m_nDirection == kDirectionVertical)
        return box.getMaxY() >= low && box.getMinY() <= high;
    return box.getMaxX() >= low && box.getMinX() <= high;
}

void CGridView::SetCulled(unsigned int index, bool culled) {
    SetCellCulled(CellInfoAt(m_pCells, index), culled);
}

// Only a cell the grid hid itself is shown again; an owner's hidden cell stays hidden.
void CGridView::SetCellCulled(CGridViewCellInfo* info, bool culled) {
    if (info->m_bCulled == culled || !info->m_pNode || (culled && !info->m_pNode->isVisible()))
        return;
    info->m_bCulled = culled;
    info->m_pNode->setVisible(!culled);
}
