#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCTouchDelegateProtocol.h"

#include <vector>

namespace cocos2d {

class CCTargetedTouchHandler;
class CCTouch;
class CCTouchHandler;

enum {
    CCTOUCHBEGAN,
    CCTOUCHMOVED,
    CCTOUCHENDED,
    CCTOUCHCANCELLED,
    ccTouchMax,
};

// Hands touches to delegates.
//
// Targeted delegates are asked in ascending priority (lower numbers first); at equal priority the
// most recently registered first, so a pop-up registered after the screen below sees the touch
// first. A delegate that claims a touch gets its moves, end or cancel; with swallowing, no later
// delegate sees the touch. Standard delegates then get the touches nobody swallowed.
//
// Delegates added or removed while touches are being delivered take effect when the delivery is
// over; a removed delegate gets nothing more, not even the end of a touch it claimed.
class CCTouchDispatcher : public CCObject, public EGLTouchDelegate {
public:
    CCTouchDispatcher() = default;
    ~CCTouchDispatcher() override;
    bool init();

    // Off: touches are dropped (a screen between its init and its onEnter, say).
    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }

    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();
    // Moves a registered delegate to a new priority.
    void setPriority(int priority, CCTouchDelegate* delegate);

    CCTouchHandler* findHandler(CCTouchDelegate* delegate);
    // With includePending, answers for the registrations as they will be once the current delivery
    // is over (additions and removals requested during it included), so a delegate re-registering
    // from inside a touch callback is not added twice.
    CCTouchHandler* findHandler(CCTouchDelegate* delegate, bool includePending);

    // Whether a swallowing delegate delivered before this one keeps every touch (a modal box is up
    // above it): input that follows the touches' rule, such as the wheel, leaves it alone then. A
    // delegate not registered counts as delivered last.
    bool isBehindModal(CCTouchDelegate* delegate);

    // The touch most recently delivered (any phase), or null.
    CCTouch* getLastTouch() { return m_pLastTouch; }

    void touchesBegan(CCSet* touches, CCEvent* event) override;
    void touchesMoved(CCSet* touches, CCEvent* event) override;
    void touchesEnded(CCSet* touches, CCEvent* event) override;
    void touchesCancelled(CCSet* touches, CCEvent* event) override;
    void touches(CCSet* touches, CCEvent* event, unsigned int index);

private:
    struct PendingOp {
        enum Kind { Add, Remove, RemoveAll, Priority } kind;
        CCTouchHandler* handler;  // retained, for Add
        CCTouchDelegate* delegate;
        int priority;
    };

    void insertHandler(std::vector<CCTouchHandler*>& list, CCTouchHandler* handler);
    void addHandler(CCTouchHandler* handler);
    void removeNow(CCTouchDelegate* delegate);
    void removeAllNow();
    void setPriorityNow(int priority, CCTouchDelegate* delegate);
    void applyPending();
    bool isRemoved(CCTouchHandler* handler) const;
    void dispatchTargeted(CCSet* touches, CCSet* remaining, CCEvent* event, unsigned int index);
    void setLastTouch(CCTouch* touch);

    std::vector<CCTouchHandler*> m_targetedHandlers;  // retained, in delivery order
    std::vector<CCTouchHandler*> m_standardHandlers;
    std::vector<PendingOp> m_pending;
    std::vector<CCTouchHandler*> m_removedDuringDispatch;
    bool m_bLocked = false;
    bool m_bDispatchEvents = true;
    CCTouch* m_pLastTouch = nullptr;
};

}  // namespace cocos2d
