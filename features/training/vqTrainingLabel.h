#pragma once

#include "engine/core/ccTypes.h"

#include <string>

class CVQLabelTTF;

// A label of the directory's cells in the controls' font, wrapped within width (one line for 0); texts
// longer than kTrainingMaxLabelText are cut before they are laid out.
constexpr size_t kTrainingMaxLabelText = 2000;
CVQLabelTTF* TrainingLabel(const std::string& text, float size, float width, const cocos2d::ccColor3B& colour);
