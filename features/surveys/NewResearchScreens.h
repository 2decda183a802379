#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}

// The screens the survey list, the survey view and the answering screen open: the survey view, the
// template view, the survey editor, the question editor and the statistics. Each factory is called while
// the named parameters of its screen are set ("NewResearchInfo", "NewResearchViewType", ...) and returns a
// new scene, or null when there is none; the registration sets those this client has, tests put recording
// factories in their place.
class NewResearchScreens {
public:
    using Factory = std::function<cocos2d::CCScene*()>;
    static Factory& SurveyView();
    static Factory& TemplateView();
    static Factory& Editor();
    static Factory& QuestionEditor();
    static Factory& Statistics();
};
