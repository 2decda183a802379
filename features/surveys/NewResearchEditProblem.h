#pragma once

#include "features/surveys/NewResearchProblemInfo.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCListView;
class CMultiContentEdit;
class NewResearchInfo;

// Edits one question of the survey being composed: its kind, text, whether it must be answered (with the
// least length of a fill-in answer), an attachment and up to 22 options. It changes the given question in
// place on the first save, else inserts a new one (before the question at the insertion position, or at
// the end). Made while "NewResearchInfo" and "NewResearchProblemUploadTask" are set; kinds 4 to 8 of
// "NewResearchProblemType" open prepared single-choice questions.
class NewResearchEditProblem : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewResearch/tjtm.json";
    static constexpr int kAppId = 1026;
    static constexpr size_t kMaxOptions = 22;
    static constexpr int kOptionChars = 128;

    CREATE_FUNC(NewResearchEditProblem);
    static cocos2d::CCScene* scene(int insertAt);
    ~NewResearchEditProblem() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool SaveQuestion();
    void AddOption(const std::string& text);
    void DeleteOption(CLCBase* row);
    void SelectKind(int kind);
    void ToggleRequired();
    // "Button_30": save and close; "Button_29": save and start the next question.
    void Done();
    void SaveAndNext();

    int GetKindShown() const { return kindShown; }
    const NewResearchProblemInfo& GetWork() const { return work; }
    const std::vector<CLCBase*>& GetOptionRows() const { return optionRows; }
    CLCEdit* GetOptionEdit(size_t row) const;
    CLCEdit* GetTextEdit() const { return textEdit; }
    CLCEdit* GetMinimumEdit() const { return minimumEdit; }
    CLCCheckButton* GetRequiredBox() const { return requiredBox; }
    CLCCheckButton* GetKindBox(int kind) const { return kindBoxes[kind - 1]; }
    CLCListView* GetList() const { return list; }
    CMultiContentEdit* GetAttachment() const { return attachment; }

private:
    NewResearchEditProblem() = default;
    bool ReadParameters();
    bool InitControls();
    void ApplyPreset(int kind);
    void BuildList();
    void AddRow(CLCBase* row, int order);
    CLCBase* MakeOptionRow(const std::string& text);
    void Reletter();
    void SortAndLayout();
    void StartNewQuestion();
    bool OnKindClicked(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnRequiredClicked(int id, void* p1, void* p2, void* userData);
    bool OnQuestionTextEvent(int id, void* p1, void* p2, void* userData);
    bool OnOptionEvent(int id, void* p1, void* p2, void* userData);
    bool OnDeleteOptionClicked(int id, void* p1, void* p2, void* userData);
    void OnLeaveAnswered(int eventId, int buttonId, void* box, void* sender);

    NewResearchInfo* survey = nullptr;
    NewResearchProblemInfo* question = nullptr;
    NewResearchProblemInfo work;
    int kindShown = 1;
    bool editingExisting = false;
    int insertAt = 0;
    cocos2d::CCObject* uploads = nullptr;
    bool fromPreview = false;
    CMultiContentEdit* attachment = nullptr;  // retained
    CLCListView* list = nullptr;
    // "Panel_40", "Panel_43", "Panel_44", "Panel_25", "Panel_47", "Panel_49"; retained.
    CLCBase* prototypes[6] = {};
    CLCBase* rows[4] = {};             // the fixed rows: required, text head, text, attachment head
    CLCBase* addRow = nullptr;         // retained
    std::vector<CLCBase*> optionRows;  // retained
    CLCCheckButton* kindBoxes[3] = {};
    CLCCheckButton* requiredBox = nullptr;
    CLCEdit* minimumEdit = nullptr;
    CLCEdit* textEdit = nullptr;
    int nextOrder = 1;
};
