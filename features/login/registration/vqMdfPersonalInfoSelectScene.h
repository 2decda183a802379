#pragma once

#include "features/login/registration/vqPersonalInfoItems.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class CLCText;

namespace cocos2d {
class CCScene;
}

// The choice of a personal-information value: one item of a dictionary, or the teacher's subjects grouped by
// school stage. The choice goes into the value text (its layout order holds the chosen item's value, 0 for
// none) as the screen leaves; nothing is sent from here. For the political state (kind 0) the party-joining
// year is asked for in a pop-up, unless the state chosen is one without a party.
class vqMdfPersonalInfoSelectScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/xuanze.json";
    static constexpr const char* kYearLayout = "ui/Register/time.json";
    static constexpr int kPoliticalState = 0;
    static constexpr int kSubjects = 2;
    static constexpr int kEarliestPartyYear = 1920;

    // A dictionary choice; items and partyText may be null (no rows; no year asked). Null when the layout
    // cannot be loaded.
    static cocos2d::CCScene* scene(const std::string& title, CLCText* target, int kind,
                                   const std::vector<vqDictItem>* items, CLCText* partyText);
    // The subjects of owner, grouped by stage.
    static cocos2d::CCScene* scene(const std::string& title, CLCText* target, vqSubjectChoiceOwner* owner);
    ~vqMdfPersonalInfoSelectScene() override;

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // The rows in list order.
    const std::vector<CLCBase*>& GetRows() const { return m_rows; }
    // Whether a typed joining year is accepted: after the earliest and not after this year.
    static bool IsPartyYear(const std::string& typed, int thisYear);
    // The year pop-up while it is open.
    CLCBase* GetYearPopup() const { return m_pYearPopup; }
    bool OnYearConfirmed(int id, void* data1, void* data2, void* userData);

private:
    vqMdfPersonalInfoSelectScene(std::string title, CLCText* target, int kind);
    bool initScreen();
    void AddSubjectRows();
    void AddDictRows();
    void OnRowTouched(cocos2d::CCNode* node, int phase);
    void ChooseOnly(size_t row);
    void AskPartyYear();
    void CloseYearPopup();
    void OnYearPopupTouched(cocos2d::CCNode* node, int phase);
    bool OnConfirm(int id, void* data1, void* data2, void* userData);
    bool OnLeave(int id, void* data1, void* data2, void* userData);

    std::string m_strTitle;
    CLCText* m_pTarget;  // retained
    int m_nKind;
    const std::vector<vqDictItem>* m_pItems = nullptr;
    vqSubjectChoiceOwner* m_pSubjects = nullptr;
    CLCText* m_pPartyText = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    CLCBase* m_pHeaderTemplate = nullptr;             // retained, out of the tree
    CLCBase* m_pSubjectTemplate = nullptr;            // retained, out of the tree
    CLCBase* m_pDictTemplate = nullptr;               // retained, out of the tree
    std::vector<CLCBase*> m_rows;                     // in the list
    std::vector<const vqSubjectItem*> m_rowSubjects;  // per row; null for headers and dictionary rows
    CLCBase* m_pYearPopup = nullptr;                  // retained while open
};
