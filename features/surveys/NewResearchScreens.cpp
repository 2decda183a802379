/*
 * Keeps one factory per screen in a function-local static, empty until assigned and handed out by
 * reference, so that an assignment through an accessor is what later callers of it get.
 */
#include "features/surveys/NewResearchScreens.h"

NewResearchScreens::Factory& NewResearchScreens::SurveyView() {
    static Factory factory;
    return factory;
}

NewResearchScreens::Factory& NewResearchScreens::TemplateView() {
    static Factory factory;
    return factory;
}

NewResearchScreens::Factory& NewResearchScreens::Editor() {
    static Factory factory;
    return factory;
}

NewResearchScreens::Factory& NewResearchScreens::QuestionEditor() {
    static Factory factory;
    return factory;
}

NewResearchScreens::Factory& NewResearchScreens::Statistics() {
    static Factory factory;
    return factory;
}
