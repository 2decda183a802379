#pragma once

struct vqSurveyTemplate;
class NewResearchInfo;

// A survey of the current design started from a survey template of the resource library: its title, its
// note as the description, and its first-design questions as the single-choice, multiple-choice and fill-in
// questions of this design (the preset kinds are single choices with their options; a question's text is
// its plain text; must-answer and a fill-in's least length are kept; records of unknown kinds are skipped).
class NewResearchFromTemplate {
public:
    // False when the template's content holds no question list.
    static bool Read(const vqSurveyTemplate& shared, NewResearchInfo* survey);
};
