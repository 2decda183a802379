#include "features/evaluation/vqEvaluationRegistration.h"

vqEvaluationRegistration::vqEvaluationRegistration() : vqFeatureRegistration("evaluation") {}
