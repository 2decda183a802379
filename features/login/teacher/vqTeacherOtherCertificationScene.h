/*
 * Declares a screen that is made through scene(), as its constructor is private, and that fills
 * its list when first entered with a record.
 */
#pragma once

#include "features/login/teacher/vqCertificationScreen.h"

#include <string>

class CLCListView;

// A certification of the other kind: full name and phone number, read only.
class vqTeacherOtherCertificationScene : public vqCertificationScreen {
public:
    static constexpr const char* kLayout = "ui/TeacherCertification/qt.json";
    static cocos2d::CCScene* scene(int mode);
    ~vqTeacherOtherCertificationScene() override;
    void onEnter() override;

    CLCListView* GetList() const { return m_pList; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetPhone() const { return m_strPhone; }

private:
    explicit vqTeacherOtherCertificationScene(int mode) : vqCertificationScreen(mode) {}
    bool initScreen();
    bool OnCertificateButton(int id, void* p1, void* p2, void* userData);
    void HidePanels();

    CLCListView* m_pList = nullptr;     // a child
    CLCBase* m_pRowTemplate = nullptr;  // retained
    // This and the phone number are copied from the record on first entry; without a record both
    // stay empty.
    std::string m_strName;
    std::string m_strPhone;
};
