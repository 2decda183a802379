#pragma once

#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CClassMgrClassInfo;
class vqClassMgrStudentPicker;
class vqClassMgrTeacherPicker;

// Where a class manager chooses how to add pupils or teachers to a class: typed in by hand, imported
// from a spreadsheet, or picked from the school. Each entry makes fresh pickers, so a pick after
// adding someone starts from fresh lists.
class vqClassMgrAppendScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMgr/append.json";
    static constexpr int kTeacherKind = 3;

    static vqClassMgrAppendScene* create();
    // A new scene with the screen of the class (retained) and the member kind (3 teachers, else pupils).
    static cocos2d::CCScene* scene(CClassMgrClassInfo* classInfo, int kind);
    ~vqClassMgrAppendScene() override;

    bool init() override;
    void onEnter() override;

    vqClassMgrTeacherPicker* GetTeacherPicker() const { return m_pTeacherPicker; }
    vqClassMgrStudentPicker* GetStudentPicker() const { return m_pStudentPicker; }

private:
    vqClassMgrAppendScene() = default;
    using CEasyScene::OnBackClicked;
    bool OnBackClicked(int id, void* p1, void* p2, void* userData);
    bool onByHandClicked(int id, void* p1, void* p2, void* userData);
    bool onImportClicked(int id, void* p1, void* p2, void* userData);
    bool onPickClicked(int id, void* p1, void* p2, void* userData);
    void MakePickers();

    CClassMgrClassInfo* m_pClass = nullptr;  // retained
    int m_nKind = 1;
    bool m_bEntered = false;
    vqClassMgrTeacherPicker* m_pTeacherPicker = nullptr;  // retained
    vqClassMgrStudentPicker* m_pStudentPicker = nullptr;  // retained
};
