#pragma once

#include "runtime/CVQEvent.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CLCButton;
class CLCCheckButton;
class CLCEdit;
class CLCLayout;
class CLCListView;
class CMultiContentEdit;
class vqJson;
class vqSelectedRsc;
class vqSideMenu;
class vqTopicObject;

// The screen on which a teacher writes the questions of an online exercise: single and multiple choice,
// true/false and fill-in, each with a title, media, the correct answer and an optional explanation.
// Without a question it starts with the kind menu and writes one question after another of the chosen
// kind, or imports the questions of a homework resource from the library; with a question it edits that
// one and hands it back.
//
// Events to the owner through `event` (id, argument): 1000 the picked resource's title (C string), 1001
// the CCArray of new questions (new mode), 1002 the edited question (edit mode).
class vqTopicEditor : public CEasyScene {
public:
    static constexpr const char* kQuestionLayout = "ui/widgets/topiceditor/zy_tixing.json";
    static constexpr const char* kMenuLayout = "ui/widgets/topiceditor/zy_zuoye.json";
    enum Event { kEventResourcePicked = 1000, kEventNewQuestions = 1001, kEventEdited = 1002 };
    static constexpr int kMaxBlanks = 20;
    static constexpr int kMaxTitleChars = 2000;
    static constexpr int kMaxExplanationChars = 500;
    static constexpr int kMaxBlankChars = 100;
    // The homework resources of the library.
    static constexpr int kHomeworkResourceKind = 256;

    // Edit mode with a question, new mode without; null when the layouts lack a widget or the question
    // has no JSON form.
    static vqTopicEditor* create(vqTopicObject* question);
    ~vqTopicEditor() override;
    // New mode, for owners that construct the screen themselves.
    bool init() override;
    // Pushes the screen in a new scene.
    void Show();
    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    CVQEvent event;

    bool IsEditMode() const { return m_snapshot != nullptr; }
    int GetKind() const { return m_nKind; }
    CLCListView* GetList() const { return m_pList; }
    CLCLayout* GetQuestionLayout() const { return m_pQuestionLayout; }
    CLCLayout* GetMenuPanel() const { return m_pMenuPanel; }
    vqSideMenu* GetKindMenu() const { return m_pKindMenu; }
    CLCEdit* GetTitleEdit() const { return m_pTitleEdit; }
    CLCEdit* GetExplanationEdit() const { return m_pExplanationEdit; }
    const std::vector<CLCCheckButton*>& GetCountBoxes() const { return m_countBoxes; }
    const std::vector<CLCCheckButton*>& GetOptionBoxes() const { return m_optionBoxes; }
    const std::vector<CLCCheckButton*>& GetTrueFalseBoxes() const { return m_trueFalseBoxes; }
    const std::vector<CLCLayout*>& GetBlankRows() const { return m_blankRows; }
    CLCLayout* GetAddBlankRow() const { return m_pAddBlankRow; }
    CLCButton* GetExplanationToggle() const { return m_pToggleButton; }
    cocos2d::CCArray* GetQuestions() const { return m_pQuestions; }
    vqTopicObject* GetQuestion() const { return m_pQuestion; }
    bool IsExplanationExpanded() const { return m_bExplanationExpanded; }

    // Checks the question on screen and saves it into its object; false (with the one message) when the
    // title or the answer is missing.
    bool ValidateAndSave();

    bool OnControlEvent(int id, void* p1, void* p2, void* userData);
    bool OnOptionCountClicked(int id, void* p1, void* p2, void* userData);
    bool OnCorrectOptionClicked(int id, void* p1, void* p2, void* userData);
    bool OnTrueFalseClicked(int id, void* p1, void* p2, void* userData);
    bool OnBlankButtonClicked(int id, void* p1, void* p2, void* userData);
    bool OnToggleExplanationClicked(int id, void* p1, void* p2, void* userData);
    bool OnContentEditorEvent(int id, void* p1, void* p2, void* userData);
    bool OnKindMenuButton(int id, void* p1, void* p2, void* userData);
    bool OnKindMenuClosed(int id, void* p1, void* p2, void* userData);
    void OnKindPicked(cocos2d::CCNode* node, int phase);
    void OnDropConfirmed(int eventId, int buttonId, void* box, void* sender);

private:
    vqTopicEditor();
    bool InitWith(vqTopicObject* question);
    bool TakeMenuPanel();
    bool BindQuestionArea();
    bool TakeTemplates();
    void OpenKindMenu();
    void ChooseKind(int value);
    void TakeLibraryAnswer();
    void PopScreen();

    bool BuildSection();
    bool BuildCommonSection();
    bool BuildChoiceEditor();
    bool BuildTrueFalseEditor();
    bool BuildFillEditor();
    bool BuildExplanationSection(int order);
    bool AddBlankRow(int index, int order, const std::string& text);
    bool BindContentEditor(int which, int rowOrder, int firstItemOrder);
    CLCLayout* AddRow(CLCLayout* sample, int order, int subOrder);
    CLCLayout* AddHeader(int order, const char* key);
    CLCEdit* AddTextRow(int order, const char* hint, int maxChars, const std::string& markup);
    void SortAndLayout();
    void SelectCount(int index);
    void ShowOptionBoxes(int count);
    void SetItemShown(cocos2d::CCNode* item, bool shown);
    void RefreshBlankButtons();

    bool ReadAnswer(vqTopicObject* into, bool forSave);
    std::string BuildItemJsonText();
    bool ImportResource(const vqSelectedRsc* record);
    void ResetEditors(vqTopicObject* question);

    CLCLayout* m_pMenuPanel = nullptr;
    vqSideMenu* m_pKindMenu = nullptr;
    CLCLayout* m_pQuestionLayout = nullptr;
    CLCListView* m_pList = nullptr;
    CLCLayout* m_pSectionHeaderWithToggle = nullptr;
    CLCLayout* m_pSectionHeader = nullptr;
    CLCLayout* m_pTextEditRow = nullptr;
    CLCLayout* m_pContentEditorRow = nullptr;
    CLCLayout* m_pOptionCountRow = nullptr;
    CLCLayout* m_pBlankRow = nullptr;
    CLCLayout* m_pAddBlankTemplate = nullptr;
    CLCLayout* m_pTrueFalseRow = nullptr;
    CLCLayout* m_pCorrectOptionRow = nullptr;
    CLCLayout* m_pAddBlankRow = nullptr;
    CLCEdit* m_pTitleEdit = nullptr;
    CLCEdit* m_pExplanationEdit = nullptr;
    CLCButton* m_pToggleButton = nullptr;
    int m_nKind = 4;
    bool m_bExplanationExpanded = true;
    std::vector<CLCCheckButton*> m_countBoxes;
    std::vector<CLCCheckButton*> m_optionBoxes;
    std::vector<CLCCheckButton*> m_trueFalseBoxes;
    std::vector<CLCLayout*> m_blankRows;
    cocos2d::CCArray* m_pQuestions = nullptr;
    vqTopicObject* m_pQuestion = nullptr;
    std::unique_ptr<vqJson> m_snapshot;
    bool m_bResourcePickPending = false;
    bool m_bEntered = false;
};
