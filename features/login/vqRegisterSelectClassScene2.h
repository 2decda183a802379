#pragma once

#include "features/login/vqRegisterItems.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class vqRegisterInputPhoneNoScene;

namespace cocos2d {
class CCScene;
}

// The classes of a head teacher who heads several, each with its school, and the teacher's phone under
// them: a confirmed class goes back to the teacher's-phone screen, which opens its registration form.
class vqRegisterSelectClassScene2 : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/xzbj.json";

    // The phone screen stays below, retained, and owns the classes.
    static cocos2d::CCScene* scene(const std::string& phone, vqRegisterInputPhoneNoScene* phoneScreen);
    ~vqRegisterSelectClassScene2() override;

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    size_t GetRowCount() const { return m_rows.size(); }
    // The row's node in the list, null out of range.
    CLCBase* GetRow(size_t index) const { return index < m_rows.size() ? m_rows[index] : nullptr; }

private:
    vqRegisterSelectClassScene2(std::string phone, vqRegisterInputPhoneNoScene* phoneScreen);
    bool initScreen();
    void AddRow(const vqRegisterClassItem& item);
    void AddFooter();
    void OnRowTouched(cocos2d::CCNode* node, int phase);
    void OnClassAnswered(int eventId, int buttonId, void* box, void* sender);
    bool OnBackButton(int id, void* data1, void* data2, void* userData);

    std::string m_strPhone;
    vqRegisterInputPhoneNoScene* m_pPhoneScreen;  // retained
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;     // retained, out of the tree
    CLCBase* m_pFooterTemplate = nullptr;  // retained, out of the tree
    std::vector<CLCBase*> m_rows;          // in the list, in class order
    size_t m_nAsking = 0;                  // the row the open question is about
};
