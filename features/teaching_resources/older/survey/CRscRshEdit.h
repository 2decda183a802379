#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>

class CLCButton;
class CLCEdit;
class CLCSelectKPExt;
class CLCSwitchs;
class CListView;
class CRscInfo;
class CUploadFiles;
class vqHttpParams;
class vqHttpResponse;
class vqSurveyQuestionList;

// The editor of a survey template of the older library (type 5): its category node, grades, title, note,
// keywords and first-design questions. Made with the opener's "ForceUpdate" flag and, to modify one, the
// record in "RscInfo". Send checks the form, uploads the files added here and saves the template.
class CRscRshEdit : public CCommonScene {
public:
    static constexpr int kType = 5;
    static constexpr int kCategoryCourse = 10010002;
    static constexpr int kFirstCategoryCourse = 10010000;
    static constexpr int kMaxTextCount = 128;
    static constexpr int kFirstQuestionGroup = 1;
    static constexpr int kAddButtonGroup = 1001;
    static constexpr const char* kKpSection = "rsc.edit.kpext";
    static constexpr const char* kAddPath = "/rest/hwtemplate/addtemplate.ashx";
    static constexpr const char* kModifyPath = "/rest/hwtemplate/modifytemplate.ashx";

    static CRscRshEdit* create();
    static cocos2d::CCScene* scene();
    ~CRscRshEdit() override;

    bool init() override;
    void onEnter() override;
    void OnSendButton(cocos2d::CCObject* sender, int event) override;
    void OnBackButton(cocos2d::CCObject* sender, int event) override;

    bool OnAddQuestionClicked(int id, void* p1, void* p2, void* userData);
    bool OnQuestionKindChosen(int id, void* p1, void* p2, void* userData);
    bool OnEditKey(int id, void* p1, void* p2, void* userData);
    // The message key of the first check that fails, or null when the form may be sent.
    const char* CheckForm();

    CListView* GetList() const { return listView; }
    CLCSelectKPExt* GetNodePicker() const { return nodePicker; }
    CLCSwitchs* GetGrades() const { return gradeSwitch; }
    CLCEdit* GetTitleEdit() const { return titleEdit; }
    CLCEdit* GetKeywordEdit() const { return keywordEdit; }
    CLCEdit* GetNoteEdit() const { return noteEdit; }
    CLCButton* GetAddButton() const { return addButton; }
    vqSurveyQuestionList* GetQuestions() const { return questions; }

private:
    CRscRshEdit() = default;
    void BuildForm();
    void AddNodePicker();
    CLCEdit* AddEdit(const char* caption, int position, bool multiLine, int flags);
    void LoadRecord();
    // The add button follows the last question, whatever groups the questions took.
    void PlaceAddButton();
    void Relayout();
    void ShowMessage(const char* key);
    void OnUploadState(int state, void* userData);
    bool Save();
    std::string ContentText() const;
    void FillForm(vqHttpParams* form, int gradeCode, const std::string& content) const;
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);
    void UpdateRecord(int gradeCode);
    bool OnSavedClosed(int id, void* p1, void* p2, void* userData);
    bool OnAbortAnswer(int id, void* p1, void* p2, void* userData);
    void DropUploads();

    CListView* listView = nullptr;
    CLCSelectKPExt* nodePicker = nullptr;  // retained
    CLCSwitchs* gradeSwitch = nullptr;     // retained
    CLCEdit* titleEdit = nullptr;
    CLCEdit* keywordEdit = nullptr;
    CLCEdit* noteEdit = nullptr;
    CLCButton* addButton = nullptr;             // retained
    vqSurveyQuestionList* questions = nullptr;  // retained
    bool isAdmin = false;
    bool built = false;
    CRscInfo* record = nullptr;  // retained
    unsigned char* forceUpdate = nullptr;
    CUploadFiles* uploads = nullptr;  // retained
    std::string sentContent;
    int sentGrades = 0;
};
