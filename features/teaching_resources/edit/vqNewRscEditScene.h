#pragma once

#include "features/teaching_resources/edit/vqRscShareScope.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCListView;
class CLCSwitchs;
class CLCText;
class CNewRscEditProblem;
class CNewRscEditTypeBase;
class CNewRscInfo;
class CUploadFiles;
class vqHttpParams;
class vqHttpResponse;
class vqJson;
class vqRscNodeSearch;

// Where a teacher creates a resource ("LimitType" the kinds allowed) or modifies one ("RscInfo"), or an
// auditor corrects a found one ("RscIsFindError"): the textbook node, the sharing scope, title,
// description, a revision note when modifying, and one tab per kind. Saving checks the form, uploads the
// files added here, registers the documents and sends the resource; the caller's "ForceUpdate" byte and
// the record tell the home and the viewer to show it anew.
class vqNewRscEditScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewRsc/bianji.json";
    static constexpr const char* kRememberSection = "rsccnt.edit.kp";
    // Kinds in the order of their tabs and content; each kind's rows sort under its base.
    static constexpr int kKindOrder[] = {16, 32, 64, 128, 256, 2048, 4096, 512, 1024};
    static constexpr int kMicroLessonKind = 0x200;

    // Null without "LimitType" or when the layout does not load.
    static vqNewRscEditScene* create();
    ~vqNewRscEditScene() override;

    bool init() override;
    void onEnter() override;

    // A problem kind's add menu asked for a micro-lesson from the library; false when it cannot open.
    bool PickMicroLesson(CNewRscEditProblem* kind);
    static std::string& FormatRscMsg(std::string& out, const char* key);

    bool OnSaveClicked(int id, void* p1, void* p2, void* userData);
    bool OnReturnClicked(int id, void* p1, void* p2, void* userData);
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    bool OnPathButton(int id, void* p1, void* p2, void* userData);
    void OnUploadEvent(int code, void* userData);
    void OnRegisterReply(int status, vqHttpResponse* response, void* userData);
    void OnSubmitReply(int status, vqHttpResponse* response, void* userData);
    bool OnSavedMessageClosed(int id, void* p1, void* p2, void* userData);

    // For tests: what the screen shows now.
    CLCListView* GetList() const { return m_pList; }
    CLCSwitchs* GetScope() const { return m_pScope; }
    CLCEdit* GetTitleEdit() const { return m_pTitle; }
    CLCEdit* GetNoteEdit() const { return m_pNote; }
    CLCEdit* GetReviseEdit() const { return m_pRevise; }
    CLCText* GetPathText() const { return m_pPathText; }
    int GetCurrentKind() const { return m_nCurrentKind; }
    CNewRscEditTypeBase* GetKind(int type) const;
    vqRscNodeSearch& GetNodeSearch() const { return *m_search; }
    CLCCheckButton* GetTab(int type) const;

private:
    vqNewRscEditScene() = default;
    bool TakePanels();
    void Build();
    void AddRow(CLCBase* row, int order);
    void ShowPath();
    void AddScope();
    void SetUpTabs(int current);
    void ShowKinds();
    bool AddKind(int type, int orderBase, vqJson* content);
    void LayoutList();
    void TakePickedMicroLesson();
    void OnPathChosen(int result);
    // The steps of a save.
    bool CheckForm();
    void Register();
    void Submit();
    void AddContentFields(vqHttpParams& form);
    void UpdateRecord(vqJson* reply);
    static void Tell(const char* key);

    CLCListView* m_pList = nullptr;
    std::vector<CLCBase*> m_panels;  // retained, by their names' order
    CLCText* m_pPathText = nullptr;
    CLCSwitchs* m_pScope = nullptr;  // retained
    std::vector<vqRscShareScope::Item> m_scopeItems;
    CLCEdit* m_pTitle = nullptr;
    CLCEdit* m_pNote = nullptr;
    CLCEdit* m_pRevise = nullptr;
    std::vector<CLCCheckButton*> m_tabs;  // by kKindOrder
    std::unique_ptr<vqRscNodeSearch> m_search;
    std::vector<CNewRscEditTypeBase*> m_kinds;  // retained
    int m_nCurrentKind = 16;
    int m_nTypeMask = 0;
    int m_nLimitMask = 0;
    int m_nLimitKinds = 0;
    int m_nShareValue = vqRscShareScope::kNational;
    CNewRscInfo* m_pRecord = nullptr;  // retained
    char* m_pForceUpdate = nullptr;    // the caller's
    bool m_bFindError = false;
    bool m_bBuilt = false;
    CNewRscEditProblem* m_pWaitingKind = nullptr;
    CUploadFiles* m_pUploads = nullptr;  // retained
    std::vector<std::string> m_docPaths;
    std::string m_strSummary;
    std::string m_strContent;
    std::string m_strTitle;
    std::string m_strNote;
    int m_nSentScope = 0;
};
