#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/classroom/classtest/CClassSetupRoster.h"
#include "features/classroom/classtest/CClassTestHome2.h"
#include "ui/scene/CCommonScene.h"

#include <string>
#include <vector>

class CCTControllerThread;
class CLCListView;
class CLCMultiNodeButton;
class CMyPopEdit;

// One class's keypad set-up: the class's students with their keypads (bound, of another class, unbound
// with the ids proposed for a numbered receiver), binding them all, re-binding one student by a keypad
// press or by programming the keypad, unbinding the class and exporting the list. The class is the
// keypad controller's current class; every change is stored as the students' keypad entries and the
// receiver's entry.
class CClassTestSetupClass : public CCommonScene {
public:
    enum Button { kExport = 1, kBindAll = 2, kUnbind = 3, kBack = 4 };
    // A student list as shown: its caption key and its cells, whose item values are the user ids.
    struct StudentList {
        std::string caption;
        CLCMultiNodeButton* cells;
        bool tappable;
    };

    // Null without a running keypad controller.
    static CClassTestSetupClass* create(CClassTestPlaces places);
    ~CClassTestSetupClass() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Reads the class's students and mapping again, and shows them.
    void Rebuild();
    void ExportMap();
    void BindAll();
    void AskUnbind();
    void OnStudentTap(int userId);

    bool OnBarTap(int id, void* p1, void* p2, void* userData);
    bool OnCellTap(int id, void* p1, void* p2, void* userData);
    bool OnKeypadMessage(int kind, void* message, void* unused, void* userData);

    CLCMultiNodeButton* GetBar() const { return m_pBar; }
    const std::vector<StudentList>& Lists() const { return m_lists; }
    const CClassSetupRoster& Roster() const { return m_roster; }
    bool IsNewClass() const { return m_bNewClass; }
    CMyPopEdit* GetKeypadBox() const { return m_pEdit; }

private:
    explicit CClassTestSetupClass(CClassTestPlaces places) : m_places(std::move(places)) {}
    void RefreshBar();
    // The lists as the roster holds them now.
    void ShowLists();
    void AddGap();
    void AddStudentList(const char* caption, const std::vector<CCTStudentMapping>& students, bool marks,
                        bool tappable);
    cocos2d::CCNode* MakeStudentCell(const CCTStudentMapping& student, bool marks) const;
    CClassSetupRoster::Keypads KeypadKind() const;
    void ApplyStudentKeypad(const std::string& keypadId);
    void SaveClassDevice(const CCTClassMapping& before);
    void OnMembersRead();
    bool OnKeypadBox(int id, void* button, void* box, void* userData);
    void OnSetUserAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnUnbindAnswer(int eventId, int buttonId, void* box, void* sender);
    void CloseKeypadBox();

    CClassTestPlaces m_places;
    CCTControllerThread* m_pController = nullptr;  // retained until the screen leaves
    bool m_bNewClass = false;
    CLCMultiNodeButton* m_pBar = nullptr;
    CLCListView* m_pList = nullptr;
    CClassSetupRoster m_roster;
    std::vector<StudentList> m_lists;
    int m_nEditedUser = 0;
    CMyPopEdit* m_pEdit = nullptr;  // retained while open
    vqMembersWhenRead m_membersRead;
    float m_fScale = 1;
    float m_fFontSize = 30;
};
