#include "features/evaluation/vqEvaluationRegistration.h"

#include "features/evaluation/first/vqEvaluationEntry.h"
#include "features/evaluation/first/vqEvaluationScreens.h"

vqEvaluationRegistration::vqEvaluationRegistration()
    : vqFeatureRegistration("evaluation"),
      m_firstDesign(kFirstDesignAppId, [](const vqAppEntry&) { return CreateEvaluationHomeScene(); }) {
    const auto set = [](auto slot) { return [slot] { return static_cast<bool>(vqEvaluationScreens::Get().*slot); }; };
    AddScreenSlot("evaluation children list", set(&vqEvaluationScreens::childrenList), "the children list");
    AddScreenSlot("evaluation statistics", set(&vqEvaluationScreens::statistics), "the evaluation statistics");
    AddScreenSlot("evaluation history", set(&vqEvaluationScreens::historyTotal), "the evaluation history");
    AddScreenSlot("evaluation term picker", set(&vqEvaluationScreens::termPicker), "the term picker");
    AddScreenSlot("evaluation question editor", set(&vqEvaluationScreens::questionEditor), "the question editor");
}
