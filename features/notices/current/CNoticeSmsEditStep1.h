#pragma once

#include "app/public/SelectorRange.h"
#include "features/notices/current/CMyEasyScene.h"

#include <string>
#include <vector>

class CLCButton;
class CLCCheckButton;
class CLCEdit;
class CLCText;

// The first step of an SMS notice: the receivers (picked with the surveys' audience selector), the kinds of
// members to reach and the text of at most 51 characters on one line. The next step finds this screen
// through "VAR_SMS_CONTENT" while it lives.
class CNoticeSmsEditStep1 : public CMyEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene2/mass1.json";
    static constexpr int kAppId = 1005;
    static constexpr int kTextChars = 51;
    static constexpr int kRoleBoxes = 4;

    CREATE_FUNC(CNoticeSmsEditStep1);
    static cocos2d::CCScene* scene();
    ~CNoticeSmsEditStep1() override;

    bool init() override;

    void OnRangeSelected(const SelectorRange& result);
    bool Validate();
    void GoToStep2();
    std::string GetSmsText() const;
    void ShowRoles(bool shown);

    const SelectorRange& GetRange() const { return range; }
    CLCCheckButton* GetRoleBox(int i) const { return roleBoxes[i]; }
    bool AreRolesShown() const { return rolesShown; }
    CLCEdit* GetSmsEdit() const { return smsEdit; }
    CLCText* GetReceiverLabel() const { return receiverLabel; }
    CLCButton* GetChooseButton() const { return chooseButton; }
    CLCButton* GetNextButton() const { return nextButton; }
    CLCBase* GetPanel(int i) const { return stackedPanels[i]; }

private:
    CNoticeSmsEditStep1() = default;
    bool OnButtonClicked(int id, void* p1, void* p2, void* userData);

    SelectorRange range;
    CLCText* receiverLabel = nullptr;
    CLCCheckButton* roleBoxes[kRoleBoxes] = {};
    bool rolesShown = true;
    // "Panel_71", "Panel_55_0", "TextField_76", "Panel_77", top to bottom.
    CLCBase* stackedPanels[4] = {};
    CLCEdit* smsEdit = nullptr;
    CLCButton* chooseButton = nullptr;
    CLCButton* nextButton = nullptr;
};
