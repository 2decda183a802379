#pragma once

#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class vqJson;
class CHWItemAnswer;
class CHWClassStatInfo;

// One question item of a first-design homework: what the teacher asked (kind, content, options, answer
// key, explanation), what the shown pupil answered and whether it is right, and the item's statistics per
// class. The classroom logs fill items from their own data and show their content.
class CHWItemInfo : public cocos2d::CCObject {
public:
    static CHWItemInfo* create();
    ~CHWItemInfo() override;

    // Reads the item's keys; a vote's explanation carries its settings and is emptied. Always true.
    virtual bool ParseJson(vqJson* item);
    // Writes what a new homework sends of the item. Always true.
    virtual bool SaveJson(vqJson* out);

    // The kind's title from the text tables; shortForm cuts it before a "(" that is not its first
    // character.
    static std::string GetKindTitle(int item_type, int sub_type, bool shortForm);

    bool IsAnswerable() const;
    bool HasCorrectAnswer() const;
    // 1 + the "|" of the key, bounded so that a hostile key cannot ask for thousands of inputs.
    int GetBlankCount() const;
    // Options offered and shown: options_count within 0 to 26.
    int GetOptionCount() const;

    std::string GetCorrectAnswerText() const;
    std::string GetMyAnswerText() const;
    // The text key of answerState.
    const char* GetAnswerStateText() const;

    // Takes the entry of classId (or appends one) and reads its counts from stat. Always true.
    bool SetClassItemStat(int classId, vqJson* stat);
    // The entry of classId, else the one of all classes (0), else null.
    class CHWClassItemStatInfo* FindClassItemStat(int classId) const;

    // What the classroom logs read of a question record: false when it names no question.
    bool ReadJson(vqJson* json);
    // The content as display controls, not built, appended to out in order; returns how many. Text
    // items that name no size of their own take the item's font size. Read in the restricted mode.
    int CreateShowControls(cocos2d::CCArray* out) const;
    bool IsTrueFalse() const { return item_type == 3; }
    bool HasOptionDigits() const { return item_type <= 5; }

    std::string hw_id;
    std::string item_md5;
    int item_id = 0;
    int item_type = 0;
    int sub_type = 0;
    int item_score = 0;
    int priority = 0;
    // 1 right, 2 wrong, 3 undecided.
    int answerState = 3;
    // JSON text {"list":[content items]}; an upload item adds "extra", its preselected upload kinds.
    std::string item_context;
    int options_count = 0;
    std::string correct_answer;
    std::string explain;
    // Upload kinds preselected for the pupil: 1 text, 2 picture with voice, 4 voice, 8 picture list,
    // 16 documents; 0 means 4.
    int uploadKinds = 0;
    bool voteMulti = false;
    int voteResultMode = 2;
    // CHWClassItemStatInfo entries, owned.
    cocos2d::CCArray* classItemStats = nullptr;
    CHWClassStatInfo* classStat = nullptr;
    CHWItemAnswer* myAnswer = nullptr;
    int answerUserId = 0;
    // An answer kept locally, shown when myAnswer is absent.
    std::string answerText;
    float designScale = 1.0f;
    float fontSize = 0;

    // The class test's own question id, which its logs key questions by.
    std::string questionId;
    // Set once a log record was made for the question, so that it is logged once.
    int loggedByUserId = 0;

protected:
    CHWItemInfo();
};
