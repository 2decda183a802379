#pragma once

#include "engine/core/CCNode.h"
#include "features/classmgr/screens/vqClassMgrVerifyDialog.h"

namespace cocos2d {
class CCNode;
}
class CClassMgrClassInfo;
class vqHttpResponse;

// The dissolution of a class from its detail screen: the head teacher proves the account with an SMS
// code once within the period the platform grants, then confirms; the dissolved class's screen closes
// and the user's zones are read again. A child of the detail screen, found again on the next tap.
class vqClassMgrDissolveFlow : public cocos2d::CCNode, public vqClassMgrVerifyListener {
public:
    static constexpr int kTag = 0x4D15;

    // Starts on the detail screen (the flow it holds, or a new one); false when nothing could start.
    static bool Start(cocos2d::CCNode* detail, CClassMgrClassInfo* classInfo);
    ~vqClassMgrDissolveFlow() override;

    void OnSmsVerified() override {}
    vqClassMgrVerifyDialog* GetVerifyDialog() const { return m_pDialog; }

private:
    vqClassMgrDissolveFlow() = default;
    void StartDissolve();
    void OpenVerifyDialog();
    void OnDissolveConfirmed(int eventId, int buttonId, void* box, void* sender);
    void RequestDeleteClass();
    void OnClassDeleted(int status, vqHttpResponse* response, void* userData);
    void OnDissolvedAnswered(int eventId, int buttonId, void* box, void* sender);

    CClassMgrClassInfo* m_pClass = nullptr;       // retained
    vqClassMgrVerifyDialog* m_pDialog = nullptr;  // retained; a child of the detail screen while open
};
