#pragma once

#include "features/teaching_resources/older/CRscItemsEdit.h"

#include <string>

class vqRscExplanation;

// The editor of a test of the older library (type 3): filed under a textbook node with a test kind or
// under a category with grades, a title, keywords, a note and homework items. Made with the opener's
// "ForceUpdate" flag and, to modify one, the record in "RscInfo". Send checks the form, uploads the files
// added here and saves the test. Until the user silences it, a first-use explanation comes first.
class CTestEdit : public CRscItemsEdit {
public:
    static constexpr int kType = 3;
    static constexpr int kCategoryCourse = 10010000;
    static constexpr int kHomeworkKind = 2;
    static constexpr int kExplainApp = 1010;
    static constexpr int kExplainSub = 3;

    static CTestEdit* create();
    static cocos2d::CCScene* scene();
    ~CTestEdit() override;

    bool init() override;
    // Shows what tests are again.
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;

    // The textbook filing shows the kinds, the category filing the grades.
    void ShowTextbookFiling(bool textbook) override;
    const char* CheckForm() override;

    bool IsBuilt() const { return built; }
    vqRscExplanation* GetExplanation() const { return explanation; }

private:
    CTestEdit();
    void StartForm() override;
    void BuildForm() override;
    bool HasNothingToLose() const override;
    Queueing AddUploads(CUploadFiles* batch) override;
    bool FillForm(vqHttpParams* form) override;
    void Saved() override;
    void MakeFilings();
    bool GradeCode(int* code) const;
    std::string ContentText() const;

    vqRscExplanation* explanation = nullptr;  // retained
    int sentGrades = 0;
    std::string sentContent;
};
