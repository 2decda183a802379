#pragma once

#include "engine/core/ccTypes.h"

// Colour codes of the whiteboard objects: line colours 5003 to 5008, fill colours 6002 to 6007 (6001: no
// fill).
constexpr int kFirstLineColor = 5003;
constexpr int kLastLineColor = 5008;
constexpr int kNoFill = 6001;
constexpr int kFirstFillColor = 6002;
constexpr int kLastFillColor = 6007;

// The colour a code stands for; any other code gives (0, 0, 255).
cocos2d::ccColor3B GetDrawColor(int code);
