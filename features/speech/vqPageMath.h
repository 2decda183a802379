#pragma once

#include "browser/vqPageMathServices.h"

class vqMathEvaluator;

// Pages' math judgements through the cloud handwriting-math evaluator, made on first use and kept.
class vqPageMath : public vqPageMathServices {
public:
    ~vqPageMath() override;
    bool StartMathEvaluation(const std::string& requestText) override;

private:
    vqMathEvaluator* m_pEvaluator = nullptr;  // one reference held
};
