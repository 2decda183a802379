#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "engine/core/CCNode.h"

#include <functional>
#include <string>

class CLCBase;
class CLCButton;
class CLCEdit;
class vqHttpResponse;

// The SMS verification a teacher page asks for before a change the platform guards: the code ("opschool")
// goes to the signed-in account, the platform checks it and grants a period that the management context
// keeps; then the page's pending change goes on. A failed check keeps the dialog open for another code. The
// send button takes no taps from the tap until its reply and through its 60-second countdown, and one check
// is on its way at a time. UI thread only; leaving the tree drops the requests in flight.
class vqSchoolMgrSmsGate : public cocos2d::CCNode {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/tk.json";
    static constexpr int kZOrder = 200;

    // warningKey: the MsgStrings text of the warning line. Null when the layout cannot be read.
    static vqSchoolMgrSmsGate* create(const char* warningKey, std::function<void()> onVerified);
    ~vqSchoolMgrSmsGate() override;
    void onExit() override;

    void Close();
    CLCBase* GetTree() const { return m_pTree; }
    CLCButton* GetSendButton() const { return m_pSend; }

private:
    vqSchoolMgrSmsGate() = default;
    bool Build(const char* warningKey);
    void StopWaiting();
    bool OnSendClicked(int id, void* p1, void* p2, void* userData);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    bool OnConfirmClicked(int id, void* p1, void* p2, void* userData);
    void OnCheckReply(int status, vqHttpResponse* response, void* userData);
    bool OnCancelClicked(int id, void* p1, void* p2, void* userData);
    void OnVerifiedAnswered(int answer, int value, void* p1, void* p2);

    std::function<void()> m_onVerified;
    CLCBase* m_pTree = nullptr;  // child
    CLCButton* m_pSend = nullptr;
    CLCEdit* m_pCode = nullptr;
    vqLoginClientHolder m_login;
    int m_nWaiting = 0;
    bool m_bSending = false;
    bool m_bChecking = false;
};
