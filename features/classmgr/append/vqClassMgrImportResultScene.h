#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class CClassStudentImportResultInfo;
class CLCBase;
class CLCListView;

// The rows of a pupil import: the failed ones with their phones and the platform's message, then those
// added. Without failures the success part takes the room of the failure part.
class vqClassMgrImportResultScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/import.json";

    static vqClassMgrImportResultScene* create();
    // A new scene with the screen of the class (retained) whose import results it shows.
    static cocos2d::CCScene* scene(CClassMgrClassInfo* classInfo, int mode);
    ~vqClassMgrImportResultScene() override;

    bool init() override;
    void onEnter() override;

    CLCListView* GetFailureList() const { return m_pFailures; }
    CLCListView* GetSuccessList() const { return m_pSuccesses; }

private:
    vqClassMgrImportResultScene() = default;
    void AddFailure(CClassStudentImportResultInfo* row);
    void AddSuccess(CClassStudentImportResultInfo* row);
    void ShowMessage(CLCBase* row, const std::string& message);
    CLCBase* AddRow(CLCListView* list, CLCBase* rowTemplate);
    void PlaceParts(int failures);
    using CEasyScene::OnBackClicked;
    bool OnBackClicked(int id, void* p1, void* p2, void* userData);
    bool OnFinishClicked(int id, void* p1, void* p2, void* userData);

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    int m_nMode = 1;
    bool m_bFilled = false;
    CLCListView* m_pFailures = nullptr;
    CLCListView* m_pSuccesses = nullptr;
    // Row templates, retained: "mingzi", "fuqin", "tishi" of the failures, "biaoti", "xinxi" of the
    // successes.
    CLCBase* m_pName = nullptr;
    CLCBase* m_pPhone = nullptr;
    CLCBase* m_pMessage = nullptr;
    CLCBase* m_pHeader = nullptr;
    CLCBase* m_pSuccess = nullptr;
};
