#pragma once

#include "features/login/registration/vqRegisterItems.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;
class vqRegisterJoinClassByPhoneScene;

namespace cocos2d {
class CCScene;
}

// The screen a class list was opened from: it owns the classes and hears which one was confirmed.
class vqClassChoiceOwner {
public:
    virtual ~vqClassChoiceOwner() = default;
    virtual const std::vector<vqRegisterClassItem>& GetClassList() const = 0;
    // The list confirmed this class; the owner acts on it when it shows again.
    virtual void SetChosenClass(size_t index) = 0;
};

// The classes of a head teacher who heads several, each with its school: the one the user confirms goes
// back to the screen the list was opened from, and the list leaves.
class vqRegisterSelectClassScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/xzbj.json";

    // The phone screen stays below, retained, and owns the classes.
    static cocos2d::CCScene* scene(vqRegisterJoinClassByPhoneScene* phoneScreen);
    ~vqRegisterSelectClassScene() override;

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    size_t GetRowCount() const { return m_rows.size(); }
    // The row's node in the list, null out of range.
    CLCBase* GetRow(size_t index) const { return index < m_rows.size() ? m_rows[index] : nullptr; }

protected:
    // owner is the screen itself, seen as the owner of the classes.
    vqRegisterSelectClassScene(CEasyScene* screen, vqClassChoiceOwner* owner);
    static cocos2d::CCScene* Wrap(vqRegisterSelectClassScene* list);
    // A clone of the footer template, shown, for the list to end with; null when there is none.
    CLCBase* CloneFooter() const;
    // Called once the rows are in, before the list is laid out.
    virtual void AddFooter(CLCListView* /*list*/) {}

private:
    bool initScreen();
    void AddRow(const vqRegisterClassItem& item);
    void OnRowTouched(cocos2d::CCNode* node, int phase);
    void OnClassAnswered(int eventId, int buttonId, void* box, void* sender);
    bool OnBackButton(int id, void* data1, void* data2, void* userData);

    CEasyScene* m_pScreen;  // retained
    vqClassChoiceOwner* m_pOwner;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;     // retained, out of the tree
    CLCBase* m_pFooterTemplate = nullptr;  // retained, out of the tree
    std::vector<CLCBase*> m_rows;          // in the list, in class order
    size_t m_nAsking = 0;                  // the row the open question is about
};
