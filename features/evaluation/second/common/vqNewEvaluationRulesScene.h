#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"

// The evaluation rules, as their layout carries them.
class vqNewEvaluationRulesScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/guiz.json";
    // Null when the layout cannot be loaded.
    static vqNewEvaluationRulesScene* create();

private:
    bool SetUp();
};
