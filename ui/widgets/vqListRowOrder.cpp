#include "ui/widgets/vqListRowOrder.h"

#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

#include <algorithm>

using namespace cocos2d;

void vqListRowOrder::Add(int id, CLCBase* row) {
    if (!row || m_rows.count(id))
        return;
    m_rows[id] = row;
    m_order.push_back(id);
    m_pList->AddItem(row, -1);
}

void vqListRowOrder::Remove(int id) {
    auto found = m_rows.find(id);
    if (found == m_rows.end() || id == m_nDragged)
        return;
    if (vqListViewCellNodeData* cell = m_pList->GetCellAt(m_pList->GetNodeIndex(found->second)))
        m_pList->RemoveCell(cell);
    m_rows.erase(found);
    m_order.erase(std::find(m_order.begin(), m_order.end(), id));
}

void vqListRowOrder::Clear() {
    if (m_nDragged >= 0)
        m_lifted.PutDown();
    m_nDragged = -1;
    m_rows.clear();
    m_order.clear();
    m_pList->listView->RemoveAllCells();
}

CLCBase* vqListRowOrder::Row(int id) const {
    auto found = m_rows.find(id);
    return found == m_rows.end() ? nullptr : found->second;
}

void vqListRowOrder::Arrange() {
    for (size_t position = 0; position < m_order.size(); ++position)
        m_rows[m_order[position]]->SetLayoutOrder(static_cast<int>(position), 0, 0);
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

// The row stays in its place, hidden, while a copy follows the finger; the list carries the drag from here.
bool vqListRowOrder::Lift(CCNode* node) {
    if (IsDragging())
        return false;
    for (const auto& [id, row] : m_rows)
        if (row == node && m_lifted.Lift(row, m_pScreen, m_nLiftedZ, m_pList)) {
            row->RemoveTouchNode(row);
            m_nDragged = id;
            return true;
        }
    return false;
}

bool vqListRowOrder::OnListEvent(int id, void* touch, const PutDown& putDown) {
    CCPoint location;
    switch (vqLiftedRow::ReadListEvent(id, touch, IsDragging(), &location)) {
        case vqLiftedRow::Touch::NotATouch:
            return false;
        case vqLiftedRow::Touch::LetBe:
            return true;
        case vqLiftedRow::Touch::Moved:
            FollowFinger(location);
            break;
        case vqLiftedRow::Touch::Ended:
            EndDrag(putDown);
            break;
    }
    m_pList->Relayout(0);
    return true;
}

// Over another row the dragged row and that row change places.
void vqListRowOrder::FollowFinger(const CCPoint& location) {
    m_lifted.Follow(location, 0);
    for (auto& [id, row] : m_rows) {
        if (id == m_nDragged || !vqLiftedRow::Covers(row, location))
            continue;
        std::iter_swap(std::find(m_order.begin(), m_order.end(), m_nDragged),
                       std::find(m_order.begin(), m_order.end(), id));
        Arrange();
        return;
    }
}

void vqListRowOrder::EndDrag(const PutDown& putDown) {
    if (!IsDragging())
        return;
    m_lifted.PutDown();
    CLCBase* row = m_rows[m_nDragged];
    m_nDragged = -1;
    row->setVisible(true);
    if (putDown)
        putDown(row);
}
