#pragma once

#include "engine/core/CCGeometry.h"

#include <vector>

// The fan of a pie sector drawn with one circle sample per unit of radius: the centre, then the samples
// i (at 2 pi i / steps, steps being the radius in whole units) with first <= i <= last.
std::vector<cocos2d::CCPoint> SectorFan(const cocos2d::CCPoint& centre, float radius, double first, double last);
