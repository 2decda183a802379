#pragma once

// Fills the first design's screen slots (children list, history, term picker, statistics, question editor)
// while it lives; empties them when it goes.
class vqEvaluationFirstScreens {
public:
    vqEvaluationFirstScreens();
    ~vqEvaluationFirstScreens();
    vqEvaluationFirstScreens(const vqEvaluationFirstScreens&) = delete;
    vqEvaluationFirstScreens& operator=(const vqEvaluationFirstScreens&) = delete;
};
