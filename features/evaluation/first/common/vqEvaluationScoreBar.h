#pragma once

#include <string>

class CLCBase;

// Draws one quality item's bar in a cell: "Image_22" grows to value over maxValue of its height with the
// "Image_24" cap on top and the value ("Label_39") above it, "Label_23" the item's name. Nothing for a null
// cell, an empty title or a maximum of 0 or below; a value above the maximum fills the bar, one below 0
// draws none.
void FillEvaluationScoreBar(const std::string& title, CLCBase* row, float maxValue, float value);
