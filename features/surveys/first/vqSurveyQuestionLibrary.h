#pragma once

#include "app/public/vqSurveyQuestionServices.h"

// The first-design questions and the survey editors of both designs as the resource library reaches them.
class vqSurveyQuestionLibrary : public vqSurveyQuestionServices {
public:
    vqSurveyQuestionList* CreateQuestionList(CListView* list, int firstGroup) override;
    std::vector<std::pair<int, std::string>> Kinds() const override;
    std::string KindName(int questionType, int contentType) const override;
    bool OpenEditorFromTemplate(bool currentDesign, unsigned char* forceUpdate) override;
};
