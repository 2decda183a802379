#pragma once

struct vqNewEvaluationScreens;

// Fills the factory slots of the template screens: the grade template, the title editor and the question
// editor that the details screen opens in template mode.
void FillNewEvaluationTemplateScreens(vqNewEvaluationScreens& screens);
