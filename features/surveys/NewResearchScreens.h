#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}

// The screens the survey list and the answering screen open that are built elsewhere: the survey view,
// the template view, the survey editor and the question editor. Each factory is called while the named
// parameters of its screen are set ("NewResearchInfo", "NewResearchViewType", ...) and returns a new
// scene, or null when there is none; tests put recording factories in their place.
class NewResearchScreens {
public:
    using Factory = std::function<cocos2d::CCScene*()>;
    static Factory& SurveyView();
    static Factory& TemplateView();
    static Factory& Editor();
    static Factory& QuestionEditor();
};
