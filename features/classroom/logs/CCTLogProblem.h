#pragma once

#include "features/classroom/logs/CCTLogBase.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class CCTLogAnswer;
class CHWItemInfo;

// One class-test question with the students' answers.
class CCTLogProblem : public CCTLogBase {
public:
    static CCTLogProblem* create();
    ~CCTLogProblem() override;

    // False, holding no question, when "p" is missing or does not read as a question.
    bool ReadKindJson(vqJson* kind) override;
    // False without a question.
    bool WriteKindJson(vqJson* out) override;
    void GetTitle(std::string* out) override;
    // The files of the question's content, unless the question is a stored one (it has an md5).
    bool AddUploadFiles(CUploadFiles* batch) override;
    // The question, a separator and the summary line, from the top down; null without a question.
    cocos2d::CCNode* CreateContentNode(float width) override;

    // Percent of the answers that are right, rounded down.
    int GetCorrectRate();
    // Option digits shown as letters, or as the right/wrong texts of a true/false question.
    void GetCorrectAnswerText(std::string* out);
    void GetAnswerText(std::string* out, CCTLogAnswer* answer);

    // Retained.
    void SetItemInfo(CHWItemInfo* item);
    CHWItemInfo* ItemInfo() const { return m_pItemInfo; }
    void AddAnswer(CCTLogAnswer* answer);
    cocos2d::CCArray* Answers() const { return m_pAnswers; }

    // Students expected to answer.
    int total = 0;

private:
    CCTLogProblem();
    bool IsRight(CCTLogAnswer* answer) const;
    // One option digit as the text a reader sees.
    void AppendOptionText(std::string* out, char digit) const;
    // Questions with option digits show each digit converted; others show the text as it is.
    void AppendConverted(std::string* out, const std::string& text) const;
    // The correct answer, how many answered and how well, and for a parent or teacher what each related
    // user of the record's class answered; true when one of those answers is wrong.
    bool BuildSummary(std::string* out);
    // What that user answered, or the not-submitted text; true when the answer is wrong.
    bool AppendAnswerOf(std::string* out, int userId);

    CHWItemInfo* m_pItemInfo = nullptr;
    cocos2d::CCArray* m_pAnswers = nullptr;
};
