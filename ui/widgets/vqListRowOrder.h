#pragma once

#include "ui/widgets/vqLiftedRow.h"

#include <functional>
#include <map>
#include <vector>

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CLCBase;
class CLCListView;

// The rows of a list in the user's own order: a long press lifts a row, moving it over another row swaps
// the two, and letting go puts it down. The owner adds the rows, tells it of long presses and hands it the
// list's events; a row lifted lets go of its press, which the owner gives back when it is put down.
// UI thread only.
class vqListRowOrder {
public:
    // A lifted row was put down; the row may listen to presses again.
    using PutDown = std::function<void(CLCBase* row)>;

    vqListRowOrder(cocos2d::CCNode* screen, int liftedZ) : m_pScreen(screen), m_nLiftedZ(liftedZ) {}

    void SetList(CLCListView* list) { m_pList = list; }
    // Appended to the list, below the others.
    void Add(int id, CLCBase* row);
    // Forgotten and taken out of the list; the others keep their order.
    void Remove(int id);
    void Clear();
    // The row's long press: false when a drag runs or the row is not one of the list's.
    bool Lift(cocos2d::CCNode* row);
    // A list owner event (its id and second value); false when it is none of the list's touches.
    bool OnListEvent(int id, void* touch, const PutDown& putDown);
    bool IsDragging() const { return m_nDragged >= 0; }
    // The row ids from the top down.
    const std::vector<int>& Order() const { return m_order; }
    CLCBase* Row(int id) const;
    // Lays the list out in the order.
    void Arrange();

private:
    void FollowFinger(const cocos2d::CCPoint& location);
    void EndDrag(const PutDown& putDown);

    cocos2d::CCNode* m_pScreen;
    int m_nLiftedZ;
    CLCListView* m_pList = nullptr;
    std::vector<int> m_order;
    std::map<int, CLCBase*> m_rows;
    // The row picked up, -1 when none, and its copy under the finger.
    int m_nDragged = -1;
    vqLiftedRow m_lifted;
};
