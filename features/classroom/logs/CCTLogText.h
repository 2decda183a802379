#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

class CCTLogBase;
class CLCEdit;

// The read-only text of a random pick, a quick answer or red flowers: runs of text added one by one, each
// in the bold flag and colour current when it is added.
class CCTLogText {
public:
    // Null when the control cannot be made.
    static CCTLogText* Make(float width);
    ~CCTLogText();

    void SetBold(bool on) { bold = on; }
    void SetColor(const cocos2d::ccColor3B& value) { color = value; }
    void AddRun(const std::string& run);
    // A user's display name as a run; the record's text names the user by code.
    void AddName(int userId);
    // The student names of a pick, in bold: the highlighted ones in the highlight colour.
    void AddStudentNames(const std::vector<int>& ids);
    // The finished control, autoreleased; the record keeps its text with each name as its nickname code,
    // so that the cell can have missing names fetched and show them when they come.
    CLCEdit* Finish(CCTLogBase* record);

private:
    explicit CCTLogText(CLCEdit* control);
    void AddStyledRun(const std::string& run);

    CLCEdit* edit;
    float fontSize;
    bool bold = false;
    cocos2d::ccColor3B color;
    std::string coded;
};
