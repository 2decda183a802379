/*
 * Declares the survey template form as a set of overrides on the shared template editor. The
 * public handlers serve the add button and its menu of question kinds, while the private hooks
 * build, fill and save the form. Its getters hand out pointers without a new reference.
 */
#pragma once

#include "features/teaching_resources/older/CRscTemplateEdit.h"

#include <string>

class CLCSelectKPExt;
class CLCSwitchs;
class vqSurveyQuestionList;

// The editor of a survey template (type 5): its category node, grades, title, note, keywords and
// first-design questions, which the surveys lend.
class CRscRshEdit : public CRscTemplateEdit {
public:
    static constexpr int kType = 5;
    static constexpr int kCategoryCourse = 10010002;
    // Limit for the title and the keywords; the note is created with 0 instead.
    static constexpr int kMaxTextCount = 128;
    // Group 0 holds the category picker and the grade switch, so questions start behind them.
    static constexpr int kFirstQuestionGroup = 1;

    static CRscRshEdit* create();
    static cocos2d::CCScene* scene();
    ~CRscRshEdit() override;

    bool init() override;
    bool OnAddQuestionClicked(int id, void* p1, void* p2, void* userData);
    bool OnQuestionKindChosen(int id, void* p1, void* p2, void* userData);
    const char* CheckForm() override;

    CLCSelectKPExt* GetNodePicker() const { return nodePicker; }
    CLCSwitchs* GetGrades() const { return gradeSwitch; }
    vqSurveyQuestionList* GetQuestions() const { return questions; }

private:
    CRscRshEdit();
    void BuildForm() override;
    bool HasNothingToLose() const override;
    Queueing AddUploads(CUploadFiles* batch) override;
    bool FillForm(vqHttpParams* form) override;
    void Saved() override;
    void AddNodePicker();
    void LoadRecord();
    std::string ContentText() const;

    CLCSelectKPExt* nodePicker = nullptr;       // retained
    CLCSwitchs* gradeSwitch = nullptr;          // retained
    vqSurveyQuestionList* questions = nullptr;  // retained
    // Set with sentGrades in FillForm and read in Saved.
    std::string sentContent;
    int sentGrades = 0;
};
