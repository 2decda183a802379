#pragma once

#include "engine/core/CCObject.h"

#include <string>

class CClassMgrClassInfo;

// Asking to join a class: from a scanned class link (the class is fetched and the user confirms) or from
// a class the user already chose, up to the join result screen. The screen that starts it keeps it; once
// that screen is gone, replies reach nothing. UI thread only.
class vqClassMgrJoinFlow : public cocos2d::CCObject {
public:
    static vqClassMgrJoinFlow* create();
    ~vqClassMgrJoinFlow() override;

    // A scanned text: a class link asks for its class, anything else tells the user it is no class code.
    void JoinScanned(const char* text);
    // Sends the application for the class (retained until the reply).
    void JoinClass(CClassMgrClassInfo* classInfo);

    CClassMgrClassInfo* GetClass() const { return m_pClass; }

private:
    vqClassMgrJoinFlow() = default;
    void SetClass(CClassMgrClassInfo* classInfo);
    void OnClassInfo(int status, int userValue);
    void OnJoinConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnApplied(int status, int userValue);
    void ShowFailure(const char* text);

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    int m_nScannedId = 0;
};
