#pragma once

#include "features/classroom/classtest/CClassTestHome2.h"
#include "ui/scene/CCommonScene.h"

#include <vector>

class CBottomListView;
class CCTControllerThread;
class CLCListView;
class CLCMultiNodeButton;
class CLCSwitchs;

// The receiver's set-up screen: the classes bound to the connected keypad receiver, each opening the
// class's set-up screen, and adding a class the teacher teaches. It holds the running keypad controller
// while it lives; going, it gives the receiver its white list back and stops collecting answers.
class CClassTestSetup : public CCommonScene {
public:
    enum Button { kAdd = 1, kBack = 2 };
    enum Answer { kPickOk = 1 };

    // Null without a running keypad controller.
    static CClassTestSetup* create(CClassTestPlaces places);
    ~CClassTestSetup() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;

    // The back key: always leaves.
    void OnLeave();
    // The top bar: leaves for code 2.
    void OnBack(int code);
    void RebuildList();
    // Makes the class the receiver's current one and opens its set-up; another teacher's class can only be
    // removed from the receiver.
    void OpenClassSetup(int classId);
    void PickClass();

    bool OnBarTap(int id, void* p1, void* p2, void* userData);
    bool OnClassRowTap(int id, void* p1, void* p2, void* userData);
    bool OnPickTap(int id, void* p1, void* p2, void* userData);
    bool OnPickerClosed(int id, void* p1, void* p2, void* userData);
    bool OnDeviceMessage(int kind, void* message, void* unused, void* userData);

    CLCMultiNodeButton* GetBar() const { return m_pBar; }
    CLCListView* GetList() const { return m_pList; }
    // The class rows, in order; each has one item whose value is the class id.
    const std::vector<CLCMultiNodeButton*>& ClassRows() const { return m_rows; }
    CLCSwitchs* GetPickList() const { return m_pRadio; }
    CLCMultiNodeButton* GetPickButton() const { return m_pPickOk; }

private:
    explicit CClassTestSetup(CClassTestPlaces places) : m_places(std::move(places)) {}
    void AddButtonBar();
    void AddClassRow(int classId);
    bool IsOwnClass(int classId) const;
    void SaveClassDevice();
    void ClosePicker();
    void OnForeignAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnPulledOutAnswer(int eventId, int buttonId, void* box, void* sender);

    CClassTestPlaces m_places;
    CCTControllerThread* m_pController = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    CLCMultiNodeButton* m_pBar = nullptr;
    std::vector<CLCMultiNodeButton*> m_rows;
    CBottomListView* m_pPicker = nullptr;  // retained while shown
    CLCSwitchs* m_pRadio = nullptr;
    CLCMultiNodeButton* m_pPickOk = nullptr;
    float m_fScale = 1;
    float m_fFontSize = 30;
    bool m_bBackDisabled = false;
    int m_nForeignClass = 0;
};
