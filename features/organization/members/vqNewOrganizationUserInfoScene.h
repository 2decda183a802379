#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;
class vqNewOrganizationMngData;
class vqOrgGenderSheet;

// One member of the school's organisation: picture, name, login name, gender, departments, job title,
// phone, employee number and e-mail. Full management edits the phone, employee number and e-mail and saves
// them with the departments and the job title, changes the member's name, login name, gender and password
// on the platform at once, and removes the member from the school; everyone else sees the page read-only.
class vqNewOrganizationUserInfoScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/xiangqing.json";
    static constexpr const char* kPopupLayout = "ui/Organization/tanchu.json";
    static constexpr size_t kMaxFieldBytes = 50;
    static constexpr size_t kMaxLoginNameBytes = 11;
    enum EditKind { kNone = 0, kPhone = 1, kEmployeeNo = 2, kEmail = 3, kName = 4, kLoginName = 5 };
    // What the SMS confirmation hands back: the account operation to repeat.
    enum AccountKind { kChangeName = 4, kSetLoginName = 5, kChangeGender = 6, kResetPassword = 7 };

    static vqNewOrganizationUserInfoScene* create();
    static cocos2d::CCScene* scene(int userId);
    ~vqNewOrganizationUserInfoScene() override;

    bool init() override;
    void onEnter() override;
    // Closes the gender sheet when it is shown, the page otherwise.
    void keyBackClicked() override;

    // The rows shown, in order (the panels' names); empty until the member was loaded.
    std::vector<std::string> GetShownRows() const;
    CLCBase* GetRow(const char* name) const;
    CLCBase* GetEditBox() const { return m_pEditBox; }
    // Opens the edit box for a field, as the field's row does.
    void OpenEditBox(int kind);
    bool IsSaving() const { return m_bSaving; }
    // The gender sheet of the gender row; its choice runs the gender change.
    void OpenGenderSheet();
    vqOrgGenderSheet* GetGenderSheet() const { return genderSheet; }

    // The account operations, each sent at once: the edit box's name or login name, chosenGender, the
    // password reset. A platform that asks for the manager's device first gets it confirmed by SMS and
    // the operation runs again, reading its input anew.
    void changeName();
    void setLoginName();
    void changeGender();
    void resetPassword();
    void onSmsVerified(int code, int kind);

    std::string name;
    std::string loginName;
    int userId = 0;
    int gender = 0;
    int chosenGender = 0;
    int titleId = 0;
    // The title last read from or saved to the platform: Save sends the title whenever it differs.
    int savedTitleId = 0;
    std::string email;
    std::string phone;
    std::string employeeNo;
    std::vector<int> departments;
    int editKind = kNone;
    vqOrgChangedFlag removed = MakeChangedFlag();
    vqOrgChangedFlag childChanged = MakeChangedFlag();
    vqOrgChangedFlag changedFlag;
    vqNewOrganizationMngData* dataService = nullptr;  // retained once made
    std::vector<int> departIdsToSend;

    void OnMemberDataReply(int status, vqHttpResponse* response, void* userData);
    void OnExtInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnDepartmentsReply(int status, vqHttpResponse* response, void* userData);
    void OnSaveDepartmentsReply(int status, vqHttpResponse* response, void* userData);
    void OnSaveTitleReply(int status, vqHttpResponse* response, void* userData);
    void OnSavePropsReply(int status, vqHttpResponse* response, void* userData);
    void onSavedAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnAccountReply(int status, vqHttpResponse* response, void* userData);
    void onRemoveAnswer(int eventId, int buttonId, void* box, void* sender);
    void onResetAnswer(int eventId, int buttonId, void* box, void* sender);

private:
    vqNewOrganizationUserInfoScene() = default;
    bool editing() const;
    bool takeRows();
    bool prepareEditBox();
    void prepareActions();
    void prepareFieldRows();
    bool post(const char* path, const std::vector<std::pair<const char*, std::string>>& fields,
              SEL_HttpResponse handler);
    void requestMemberData();
    void refresh();
    void refreshDepartments();
    static std::string ValueOrNone(const std::string& value);
    bool checkSavedFields();
    void saveTitle();
    void saveProps();
    void endSave();

    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onSave(int id, void* p1, void* p2, void* userData);
    bool onField(int id, void* p1, void* p2, void* userData);
    bool onEditBoxButton(int id, void* p1, void* p2, void* userData);
    bool onChat(int id, void* p1, void* p2, void* userData);
    bool onRemove(int id, void* p1, void* p2, void* userData);
    bool onResetPassword(int id, void* p1, void* p2, void* userData);
    bool onDepartments(int id, void* p1, void* p2, void* userData);
    bool onGenderRow(int id, void* p1, void* p2, void* userData);
    // Sends the operation of the kind with its value (none for the password reset).
    bool sendAccountOperation(int kind, const std::string& value);
    void onAccountDone(int kind, vqJson* reply);
    bool onTitle(int id, void* p1, void* p2, void* userData);

    CLCBase* m_pRoot = nullptr;
    CLCListView* m_pList = nullptr;
    std::vector<std::pair<std::string, CLCBase*>> m_rows;  // retained, in page order
    CLCBase* m_pEditBox = nullptr;                         // retained
    float m_fDepartmentsLabelHeight = 0;
    float m_fDepartmentsMargin = 0;
    bool m_bLoaded = false;
    // While the save chain runs Save takes no taps.
    bool m_bSaving = false;
    vqOrgGenderSheet* genderSheet = nullptr;  // retained
    // The value each account operation sent last: what the page keeps once the platform took it.
    std::string m_sentText[kResetPassword + 1];
};
