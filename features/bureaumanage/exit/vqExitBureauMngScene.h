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

// The confirmation of leaving the bureau oneself (kind 1) or removing another member from it (kind 2),
// each with an SMS code sent to the operator's own account. UI thread only.
class vqExitBureauMngScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/BureauManager/yccr.json";

    // The record is not retained: the staff list that opens the page holds it while the page shows.
    static vqExitBureauMngScene* create(vqSchoolMngData* record);
    static cocos2d::CCScene* scene(vqSchoolMngData* record);
    ~vqExitBureauMngScene() override;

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
    explicit vqExitBureauMngScene(vqSchoolMngData* record) : mngData(record) {}
    bool Removes() const;
    void ShowPerson();
    void StopWaiting();

    vqSchoolMngData* mngData;
    CLCButton* codeButton = nullptr;
    CLCEdit* codeField = nullptr;
    vqLoginClientHolder smsClient;
    // A tap on a button whose request is on its way sends nothing more.
    bool m_codePending = false;
    bool m_confirmPending = false;
    int m_nWaiting = 0;
};
