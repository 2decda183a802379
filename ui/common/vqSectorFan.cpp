#include "ui/common/vqSectorFan.h"

#include <cmath>

std::vector<cocos2d::CCPoint> SectorFan(const cocos2d::CCPoint& centre, float radius, double first, double last) {
    std::vector<cocos2d::CCPoint> points{centre};
    const int steps = static_cast<int>(radius);
    if (steps <= 0)
        return points;
    const double step = 2 * M_PI / steps;
    for (int i = 0; i <= steps; ++i) {
        if (i >= first && i <= last)
            points.emplace_back(centre.x + std::cos(i * step) * radius, centre.y + std::sin(i * step) * radius);
    }
    return points;
}
