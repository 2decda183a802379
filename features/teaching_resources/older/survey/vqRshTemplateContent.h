#pragma once

#include <string>
#include <vector>

// One question of a survey template as the viewer shows it.
struct vqRshTemplateQuestion {
    int questionType = 0;  // 1 single choice, 2 multiple choice, 3 fill-in
    int contentType = 0;   // the preset kind of a single choice
    std::string content;
    std::vector<std::string> options;  // choice questions only
};

// The content text of a survey template: its note and its questions, read as outside input. Questions of
// unknown types and entries that are no objects are left out; options come from "options_body", else
// from "options" (as other clients write them).
struct vqRshTemplateContent {
    std::string note;
    std::vector<vqRshTemplateQuestion> questions;

    // False when the text is no JSON object; what it holds otherwise, whatever is missing.
    static bool Read(const std::string& text, vqRshTemplateContent* out);
    // "A", "B", ... "Z", "AA", ... for the option at index.
    static std::string OptionLetter(size_t index);
};
