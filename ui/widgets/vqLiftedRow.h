#pragma once

#include "engine/core/CCGeometry.h"

namespace cocos2d {
class CCNode;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqListViewCellNodeData;

// A row of a list picked up to be put elsewhere: the row stays hidden in its place (its cell keeps the
// place, so the rows below do not move up under the finger) while a copy of it
// follows the finger over the screen, and the list does not scroll with the finger until it is put down.
// The owner moves the rows as the finger passes over them and shows its row again when it is put down
// (rows may have been made anew meanwhile).
class vqLiftedRow {
public:
    // What a list's owner event means to the drag.
    enum class Touch { NotATouch, LetBe, Moved, Ended };

    vqLiftedRow() = default;
    ~vqLiftedRow();
    vqLiftedRow(const vqLiftedRow&) = delete;
    vqLiftedRow& operator=(const vqLiftedRow&) = delete;

    // The copy stands over the row's place on the screen; false, and nothing lifted, when it cannot be made.
    bool Lift(CLCBase* row, cocos2d::CCNode* screen, int zOrder, CLCListView* list);
    // The copy's left edge at x (screen space); it keeps the height it had under the finger at the first
    // move.
    void Follow(const cocos2d::CCPoint& location, float x);
    // The copy goes and the list scrolls again.
    void PutDown();
    bool IsLifted() const { return m_pCopy != nullptr; }
    CLCBase* GetCopy() const { return m_pCopy; }

    // A list owner event (id, the touch as its second value): none of the list's touches, one to let be
    // (no drag, a tap, a touch's start), a move (with location in world space) or the end of the drag.
    static Touch ReadListEvent(int id, void* touch, bool lifted, cocos2d::CCPoint* location);
    // The point (world space) lies on the node's box.
    static bool Covers(cocos2d::CCNode* node, const cocos2d::CCPoint& world);

private:
    CLCBase* m_pCopy = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    vqListViewCellNodeData* m_pCell = nullptr;  // retained while lifted
    bool m_bFirstMove = true;
    float m_fOffset = 0;
};
