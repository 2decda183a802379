#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CLCButton;
class CLCEdit;
class vqHttpResponse;
class vqSchoolMngData;

// The confirmation of leaving the school (no record, or kind 1) or removing a teacher from it (kind 2),
// each with an SMS code sent to the operator's phone. UI thread only.
class vqExitShoolMngScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/ycbx.json";

    // The record (may be null) is not retained: its opener holds it while this page shows.
    static vqExitShoolMngScene* create(vqSchoolMngData* record);
    static cocos2d::CCScene* scene(vqSchoolMngData* record);
    ~vqExitShoolMngScene() override;

    bool init() override;
    void onExit() override;

    bool sendCode(int id, void* p1, void* p2, void* userData);
    void onSendCodeReply(int status, vqHttpResponse* response, void* userData);
    bool confirm(int id, void* p1, void* p2, void* userData);
    void onExitReply(int status, vqHttpResponse* response, void* userData);
    void onResultClosed(int answer, int value, void* p1, void* p2);
    void onZonesReread(int result, int userData);

    CLCButton* CodeButton() const { return codeButton; }

private:
    explicit vqExitShoolMngScene(vqSchoolMngData* record) : mngData(record) {}
    int Kind() const;
    bool Removes() const { return Kind() == 2; }
    void ShowPerson();
    void StopWaiting();
    void ReturnToHome();

    vqSchoolMngData* mngData;
    CLCButton* codeButton = nullptr;
    CLCEdit* codeField = nullptr;
    vqLoginClientHolder smsClient;
    // A tap on a button whose request is on its way sends nothing more.
    bool m_codePending = false;
    bool m_confirmPending = false;
    int m_nWaiting = 0;
};
