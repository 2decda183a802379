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
    // The student names of a pick, in bold: the highlighted ones in the highlight colour.
    void AddStudentNames(const std::vector<int>& ids);
    // The finished control, autoreleased; the record keeps its plain text.
    CLCEdit* Finish(CCTLogBase* record);

private:
    explicit CCTLogText(CLCEdit* control);

    CLCEdit* edit;
    float fontSize;
    bool bold = false;
    cocos2d::ccColor3B color;
};
