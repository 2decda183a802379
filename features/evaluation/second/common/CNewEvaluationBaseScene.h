#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"

// The base of every second-design evaluation screen: the first design's white status bar and back key, and
// its helpers for panels and growing text rows.
class CNewEvaluationBaseScene : public CEvaluationBaseScene {};
