#include "features/speech/vqPageMath.h"

#include "features/speech/vqHCMEvaluator.h"

vqPageMath::~vqPageMath() {
    if (m_pEvaluator)
        m_pEvaluator->release();
}

bool vqPageMath::StartMathEvaluation(const std::string& requestText) {
    if (!m_pEvaluator) {
        m_pEvaluator = vqHCMEvaluator::create();
        if (!m_pEvaluator)
            return false;
        m_pEvaluator->retain();
    }
    // Every refusal of the evaluator is reported too.
    m_pEvaluator->Start(requestText);
    return true;
}
