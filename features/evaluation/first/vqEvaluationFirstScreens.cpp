#include "features/evaluation/first/vqEvaluationFirstScreens.h"

#include "features/evaluation/first/children/vqEvaluationChildrenScene.h"
#include "features/evaluation/first/vqEvaluationScreens.h"

vqEvaluationFirstScreens::vqEvaluationFirstScreens() {
    vqEvaluationScreens& screens = vqEvaluationScreens::Get();
    screens.childrenList = [] { return vqEvaluationChildrenScene::scene(); };
}

vqEvaluationFirstScreens::~vqEvaluationFirstScreens() {
    vqEvaluationScreens::Get() = vqEvaluationScreens{};
}
