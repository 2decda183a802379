#pragma once

#include "engine/core/CCObject.h"

#include <vector>

namespace cocos2d {

class CCKeypadDelegate;

enum ccKeypadMSGType {
    kTypeBackClicked = 1,
    kTypeMenuClicked,
};

// Delivers the back and menu keys. The most recently added delegate hears a key first (a pop-up
// before the screen below it); a delegate that calls acceptKeypadMSG stops the key there.
// Delegates added or removed while a key is delivered take effect afterwards.
class CCKeypadDispatcher : public CCObject {
public:
    ~CCKeypadDispatcher() override;

    void addDelegate(CCKeypadDelegate* delegate);
    void removeDelegate(CCKeypadDelegate* delegate);
    void forceAddDelegate(CCKeypadDelegate* delegate);
    void forceRemoveDelegate(CCKeypadDelegate* delegate);
    // Returns whether a delegate accepted the key.
    bool dispatchKeypadMSG(ccKeypadMSGType type);
    // Called by a delegate while it handles a key: the key goes no further.
    void acceptKeypadMSG() { m_bAccepted = true; }
    unsigned int delegateCount() const { return static_cast<unsigned int>(m_delegates.size()); }

private:
    struct PendingOp {
        bool add;
        CCKeypadDelegate* delegate;
    };

    std::vector<CCKeypadDelegate*> m_delegates;  // oldest first
    std::vector<PendingOp> m_pending;
    std::vector<CCKeypadDelegate*> m_removedDuringDispatch;
    bool m_bLocked = false;
    bool m_bAccepted = false;
};

}  // namespace cocos2d
