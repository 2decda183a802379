#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CLCBase;
class vqJson;

// One question of a resource: its JSON form, the read-only rows that show its content, answer and
// explanation, and its answer as text.
class CNewTestItemInfo : public cocos2d::CCObject {
public:
    enum ItemType {
        kNotice = 1,
        kSubjective = 2,
        kJudge = 3,
        kSingleChoice = 4,
        kMultiChoice = 5,
        kFill = 6
    };

    static CNewTestItemInfo* create();

    // Always true: missing members keep their defaults.
    virtual bool ReadJson(vqJson& json);
    // With a key the item is written into that member object (made when absent).
    virtual bool WriteJson(vqJson* json, const char* key);
    // Appends the content rows, the answer line (types 3 to 6) and the explanation (types 2 to 6), each
    // with the group tag and the next order of counter. False when the content has no rows.
    bool BuildControls(std::vector<CLCBase*>* rows, int groupTag, int* counter);
    void BuildExplainControls(std::vector<CLCBase*>* rows, int groupTag, int* counter);
    // The content rows alone; false when the content has none.
    bool BuildContentControls(std::vector<CLCBase*>* rows, int groupTag, int* counter);
    std::string GetAnswerText() const;
    bool HasAnswer() const;

    int item_type = 0;
    int sub_type = 0;
    int priority = 0;
    std::string item_context;
    int options_count = 0;
    std::string correct_answer;
    std::string explain;
    float font_size = 35;
    // The width of the list the rows go into.
    float row_width = 1000;

private:
    // The controls of a content JSON text's "list"; edit controls read-only.
    std::vector<CLCBase*> ControlsOf(const std::string& text) const;
};
