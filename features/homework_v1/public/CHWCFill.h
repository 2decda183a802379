#pragma once

#include "features/homework_v1/public/CHWCProblem.h"

class CLCClickText;
class CLCMultiEdit;

// A fill-in problem (type 6): 1 to 20 blanks from the menu (any number from a stored item), its key the
// blanks' answers joined with "|".
class CHWCFill : public CHWCProblem {
public:
    static constexpr int kMostFromMenu = 20;
    static constexpr int kAnswerChars = 100;

    static CHWCFill* create();

    bool Build() override;
    bool LoadFromJson(vqJson* item) override;
    bool SaveToJson(vqJson* item, bool uploadForm) override;
    // Spreads the words of the first blank over as many blanks.
    virtual bool SplitFirstAnswer(bool relayout);
    void SetBlankCount(int count);

    int blankCount = 1;
    CLCClickText* countText = nullptr;
    CLCMultiEdit* answerEdit = nullptr;

protected:
    CHWCFill() : CHWCProblem(6) {}

private:
    // Makes blankCount rows, row i keeping texts[i].
    void MakeRows(const std::vector<std::string>& texts, bool relayout);
    std::vector<std::string> RowTexts() const;
    bool OnCountTapped(int id, void* p1, void* p2, void* userData);
    bool OnCountChosen(int id, void* p1, void* p2, void* userData);
};
