#pragma once

#include "features/login/registration/vqPersonalInfoItems.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CAreaInfo;
class CLCBase;
class CLCImage;
class CLCCheckButton;
class CLCScrollView;
class CLCText;
class vqAvatarChooser;
class vqHttpParams;
class vqHttpResponse;
class vqJson;

namespace cocos2d {
class CCScene;
}

// The signed-in user's personal information and the fields of its role, filled from the platform on the
// first entry and saved as the user leaves: the basic information always, the role's information once
// something was edited, until the platform took it. The screen pops when the saves succeeded.
class vqRegisterSupplementScene : public CEasyScene, public vqSubjectChoiceOwner {
public:
    static constexpr const char* kLayout = "ui/Register/wsxx.json";
    // Dictionary kinds (rows showing one item of a list; kind 2 shows the subjects).
    enum Kind {
        kPolitical,
        kTitle,
        kSubject,
        kFirstEdu,
        kHighestEdu,
        kEdu,
        kCompanyNature,
        kNation,
        kKindCount
    };

    static vqRegisterSupplementScene* create();
    ~vqRegisterSupplementScene() override;
    // Null when the screen cannot be made.
    static cocos2d::CCScene* scene(bool* leaveFlag, const std::string& displayName,
                                   const std::string& loginName, int userId, bool fromSettings);
    void SetUserInfo(int userId, const std::string& displayName, const std::string& loginName,
                     bool fromSettings, bool* leaveFlag);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    // A picked picture (one image) becomes the avatar being uploaded.
    void OnReturnBuf(const vqReturnRecord& result) override;
    // A photo the crop screen confirmed becomes the avatar being uploaded; false when it does not start.
    bool SaveReturnedImage(int result, void* picture, void*, void* asPng) override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    const std::vector<vqSubjectItem>& GetSubjectList() const override { return m_subjects; }
    const std::vector<const vqSubjectItem*>& GetSelectedSubjects() const override { return m_selected; }
    void SetSelectedSubjects(std::vector<const vqSubjectItem*> subjects) override;

    // The row of that name (null when the layout has none), and the rows the role shows, top first.
    CLCBase* GetRow(const char* name) const;
    std::vector<CLCBase*> GetShownRows() const;
    int GetRole() const { return m_nRole; }
    bool IsChanged() const { return m_bChanged; }
    // The subject text of the chosen subjects: by stage, "stage:name" joined by commas; none text if empty.
    static std::string SubjectText(const std::vector<const vqSubjectItem*>& subjects);
    // "join_party_date": the year alone of a party-joining text.
    static std::string PartyYear(const std::string& text);
    // Shows the text (the none text when empty) in a value that grows its row when it needs more lines.
    void SetRowText(CLCText* control, const std::string& text);
    // Saves (as the back button does); false when there is no API client to save with.
    bool Save();
    // Reduces the picture into a temporary file and uploads it as the user's avatar; false (with the
    // failure box) when it cannot be an avatar or the upload does not start.
    bool UploadAvatar(const std::string& picture);
    const std::string& GetLocalAvatar() const { return m_strLocalAvatar; }
    // The open avatar menu; null while closed.
    CLCBase* GetAvatarMenu() const;
    void OnAvatarUploaded(int result, int userData);

private:
    bool BindRows();
    void ApplyRole();
    void StackRows();
    void Load();
    void Refresh();
    bool EnsureDictionary(int kind);
    void RefreshKind(int kind);
    std::vector<vqDictItem>& ListOf(int kind);
    std::string DictionaryName(int kind, int id);
    CLCText* ValueOf(int kind) const;
    void OnDictionaryReply(int status, vqHttpResponse* response, void* userData);
    void OnSubjectsReply(int status, vqHttpResponse* response, void* userData);
    void OnBasicInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnExtendInfoReply(int status, vqHttpResponse* response, void* userData);
    void ReadRoleFields(vqJson* record);
    void SetPartyText(vqJson* record);
    void OnChangeUserInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnExtendSavedReply(int status, vqHttpResponse* response, void* userData);
    bool SendExtendInfo();
    void AddRoleFields(vqHttpParams* form);
    void OnRowTouched(cocos2d::CCNode* node, int phase);
    bool OnBoxClicked(int id, void* data1, void* data2, void* userData);
    bool OnBackButton(int id, void* data1, void* data2, void* userData);
    void OnBirthPicked(int year, int month, int day);
    void Leave();
    void RefreshAvatar();
    void RefreshAreas();
    // The area of that id (the one picked when it has that id, else the list's) when it lies
    // below the national level; else null.
    CAreaInfo* AreaBelowNation(int id) const;
    // The settings' screens of the name, login-name and area rows; null for other rows.
    cocos2d::CCScene* SettingsSceneOf(CLCBase* row);
    void BindLoginNameRow();
    void TakePickedAreas();
    CLCBase* RowOf(cocos2d::CCNode* node) const;
    bool OnAvatarButton(int id, void* data1, void* data2, void* userData);
    void OnAvatarChoice(int choice);
    void CloseAvatarMenu();
    // Uploads what write puts into a new temporary file; false (with the failure box) when it cannot.
    bool UploadReduced(const std::function<bool(const std::string&)>& write);
    CLCCheckButton* Box(const char* row, const char* name) const;
    bool YesChecked(const char* row) const;
    void SetYes(const char* row, bool yes);
    void CheckOnly(const char* row, int value);
    int FirstChecked(const char* row) const;
    std::string CheckedValues(const char* row) const;
    std::string TextOf(const char* row, const char* name = "time") const;
    void SetText(const char* row, const char* name, const std::string& text);

    int m_nUserId = 0;
    std::string m_strDisplayName;
    std::string m_strLoginName;
    bool m_bFromSettings = true;
    bool* m_pLeaveFlag = nullptr;
    int m_nRole = 0;
    bool m_bChanged = false;
    bool m_bExtendUnsent = true;
    std::vector<vqDictItem> m_lists[5];
    std::vector<vqSubjectItem> m_subjects;
    std::vector<int> m_selectedIds;
    std::vector<const vqSubjectItem*> m_selected;
    CLCScrollView* m_pScroll = nullptr;
    int m_nHometown = 0;  // area ids
    int m_nResidence = 0;
    // What the area picker shows and writes while it is open; the area list holds the areas.
    CAreaInfo* m_pHometownArea = nullptr;
    CAreaInfo* m_pResidenceArea = nullptr;
    CAreaInfo* m_pKeptAreas[2] = {};   // retained: the home town and residence picked
    CLCText* m_pEditedText = nullptr;  // the value the rich editor is open on
    std::string m_strLocalAvatar;      // the picture being uploaded or just uploaded; empty: the server's
    CLCImage* m_pAvatar = nullptr;     // in "Panel_44"
    vqAvatarChooser* m_pAvatarMenu = nullptr;  // retained while open
    std::map<std::string, CLCBase*> m_rows;
};
