#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "engine/core/CCNode.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/vqPickerDelegate.h"

#include <vector>

class CClassMgrClassInfo;
class CClassMgrSchoolInfo;
class CLCBase;
class vqClassMgrClassDetailScene;
class vqHttpResponse;

// The head teacher hands the class to another teacher from its detail screen: a picker offers the
// class's and the school's teachers, then the detail screen's code panel "tanc_yanz" asks for an SMS code
// sent to the head teacher's login name and sends it with the choice. A child of the detail screen, found
// again on the next tap; the picker screen holds it as its source.
class vqClassMgrTransferFlow : public cocos2d::CCNode, public vqPickerDelegate {
public:
    static constexpr int kTag = 0x7A55;
    static constexpr int kCountdownSeconds = 60;
    enum Group { kClassTeachers = 1, kSchoolTeachers = 2 };

    // Starts on the detail screen (the flow it holds, or a new one); false when nothing could start.
    static bool Start(cocos2d::CCNode* detail, CClassMgrClassInfo* classInfo);
    ~vqClassMgrTransferFlow() override;

    bool isSingleSelect() override { return false; }
    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    bool validateSelection(vqPickerScene* scene, const std::vector<int>& ids) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;

    // The panel while a transfer uses it; null otherwise.
    CLCBase* GetCodePanel() const { return m_pPanel; }
    int GetChosenTeacher() const { return m_nChosen; }
    int GetCountdown() const { return m_nCountdown; }

private:
    vqClassMgrTransferFlow();
    bool Attach(vqClassMgrClassDetailScene* detail, CClassMgrClassInfo* classInfo);
    void OpenPicker();
    void AddTeachers(int level, int group, cocos2d::CCArray* out);
    void onPickerTeachersLoaded(int status, int userValue);
    static std::vector<int> ChosenTeachers(vqPickerScene* scene, const std::vector<int>& ids);
    void OpenCodePanel(int teacherId);
    void ShowPanel(bool shown);
    void ResetSendButton();
    bool onSendTransferCodeClicked(int id, void* p1, void* p2, void* userData);
    void onTransferCodeSent(int status, vqHttpResponse* response, void* userData);
    void onTransferCountdownTick(float dt);
    bool onTransferConfirmed(int id, void* p1, void* p2, void* userData);
    void onTransferred(int status, vqHttpResponse* response, void* userData);
    bool onCancelClicked(int id, void* p1, void* p2, void* userData);
    void Waiting();
    void Answered();

    vqClassMgrClassDetailScene* m_pDetail = nullptr;  // the parent
    CClassMgrClassInfo* m_pClass = nullptr;           // retained
    CClassMgrSchoolInfo* m_pSchool = nullptr;         // retained
    CLCBase* m_pPanelControl = nullptr;               // "tanc_yanz" of the detail layout
    CLCBase* m_pPanel = nullptr;                      // the same while a transfer uses it
    vqPickerNotifier* m_pNotifier = nullptr;          // the picker screen until it goes
    vqLoginClientHolder m_login;
    int m_nChosen = 0;
    int m_nCountdown = 0;
    int m_nWaiting = 0;
};
