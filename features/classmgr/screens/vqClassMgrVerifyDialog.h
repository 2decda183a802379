#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "engine/core/CCNode.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class CLCBase;
class CLCButton;
class CLCEdit;
class vqHttpResponse;

// Hears that the operator proved the account with an SMS code.
class vqClassMgrVerifyListener {
public:
    virtual ~vqClassMgrVerifyListener() = default;
    virtual void OnSmsVerified() = 0;
};

// The SMS verification a management screen asks for before a dangerous action: the code goes to the
// signed-in account's login name, the platform checks it and grants a period that the process-wide
// management context keeps. The dialog is a child of the screen (its listener), which it outlives never:
// leaving the tree stops the countdown and drops the requests in flight.
class vqClassMgrVerifyDialog : public cocos2d::CCNode {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/tk.json";
    static constexpr int kCountdownSeconds = 60;
    static constexpr int kZOrder = 200;

    // op: what the code is for ("opschool"); warningKey: the MsgStrings text of the warning line. Null when
    // the layout cannot be read.
    static vqClassMgrVerifyDialog* create(vqClassMgrVerifyListener* listener, const char* op,
                                          const char* warningKey);
    ~vqClassMgrVerifyDialog() override;
    void onExit() override;

    // Stops the countdown and takes the dialog away.
    void Close();
    CLCBase* GetTree() const { return m_pTree; }
    int GetCountdown() const { return m_nCountdown; }

private:
    vqClassMgrVerifyDialog() = default;
    bool Init(vqClassMgrVerifyListener* listener, const char* op, const char* warningKey);
    void StopCountdown();
    void StopWaiting();
    bool OnSendClicked(int id, void* p1, void* p2, void* userData);
    void OnSendReply(int status, vqHttpResponse* response, void* userData);
    void OnCountdownTick(float dt);
    bool OnConfirmClicked(int id, void* p1, void* p2, void* userData);
    void OnCheckReply(int status, vqHttpResponse* response, void* userData);
    bool OnCancelClicked(int id, void* p1, void* p2, void* userData);

    vqClassMgrVerifyListener* m_pListener = nullptr;
    CLCBase* m_pTree = nullptr;  // child
    CLCButton* m_pSend = nullptr;
    CLCEdit* m_pCode = nullptr;
    vqLoginClientHolder m_login;
    std::string m_strOp;
    int m_nCountdown = kCountdownSeconds;
    int m_nWaiting = 0;
};
