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
