#pragma once

#include "features/login/teacher/vqCertificationScreen.h"

#include <vector>

class CLCListView;
class CLCEdit;
class CLCImage;

// A certification by teacher's certificate: full name, certificate number and its picture, read only.
class vqTeacherCertificationScene : public vqCertificationScreen {
public:
    static constexpr const char* kLayout = "ui/TeacherCertification/zgz.json";
    // A new scene holding the screen; an empty scene when it cannot be made.
    static cocos2d::CCScene* scene(int mode);
    ~vqTeacherCertificationScene() override;
    void onEnter() override;

    CLCEdit* GetNameEdit() const { return m_pName; }
    CLCEdit* GetNumberEdit() const { return m_pNumber; }
    CLCImage* GetPicture() const;
    CLCListView* GetList() const { return m_pList; }

private:
    explicit vqTeacherCertificationScene(int mode) : vqCertificationScreen(mode) {}
    bool initScreen();

    CLCListView* m_pList = nullptr;
    std::vector<CLCBase*> m_rows;  // retained, in the layout's order
    CLCEdit* m_pName = nullptr;
    CLCEdit* m_pNumber = nullptr;
};
