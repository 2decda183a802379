/*
 * Keeps one replaceable factory per screen, so that a screen can be opened without its class being
 * known to the opener. Each accessor returns a reference to its own function-local static, so an
 * assignment through it is seen by later callers. A factory starts empty, and calling an empty
 * std::function throws, so test it first.
 */
#include "features/surveys/first/CResearchScreens.h"

CResearchScreens::Factory& CResearchScreens::Detail() {
    static Factory factory;
    return factory;
}

CResearchScreens::Factory& CResearchScreens::OutboxResult() {
    static Factory factory;
    return factory;
}

CResearchScreens::Factory& CResearchScreens::Editor() {
    static Factory factory;
    return factory;
}

CResearchScreens::Factory& CResearchScreens::Preview() {
    static Factory factory;
    return factory;
}

CResearchScreens::Factory& CResearchScreens::Statistics() {
    static Factory factory;
    return factory;
}

CResearchScreens::Factory& CResearchScreens::UserAnswers() {
    static Factory factory;
    return factory;
}

CResearchScreens::Factory& CResearchScreens::Respondents() {
    static Factory factory;
    return factory;
}

CResearchScreens::Factory& CResearchScreens::ClassList() {
    static Factory factory;
    return factory;
}

CResearchScreens::Factory& CResearchScreens::Browser() {
    static Factory factory;
    return factory;
}

CResearchScreens::Factory& CResearchScreens::FillAnswers() {
    static Factory factory;
    return factory;
}
