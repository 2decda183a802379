#pragma once

#include "engine/core/CCGeometry.h"

#include <string>
#include <vector>

class CLCBase;
class DrawLines;
class vqStudentObject;

// The look of one entry of the wrong-question statistics, cloned from "Panel_38" of the wrong page's
// layout: the user, the count, the average rate and a small trend line of the rates.
class vqHWStatisticsCell {
public:
    // How the trend line sits in its picture: scales, origin, x step and y unit for the first resource
    // search path (whose variant folder drew the picture).
    struct ChartConstants {
        float scaleX = 1, scaleY = 1;
        cocos2d::CCPoint origin;
        float stepX = 0, unitY = 0;
    };
    static ChartConstants ConstantsFor(const std::string& firstSearchPath, const cocos2d::CCSize& picture);
    // A rate of 50 or less lies on the base line; each 10 above it rises one unit.
    static std::vector<cocos2d::CCPoint> PointsOf(const std::vector<float>& rates);

    // Fills a clone of the template; false when a widget is missing.
    static bool Fill(CLCBase* cell, vqStudentObject* entry);
    // Draws the trend line of the rates over the picture.
    static void AddChart(CLCBase* picture, const std::vector<float>& rates);
    // The trend line of a filled cell; null when it has none.
    static DrawLines* ChartOf(CLCBase* cell);
};
