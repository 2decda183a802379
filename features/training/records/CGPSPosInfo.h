#pragma once

#include <cmath>

// A position in degrees; kUnknown in either value means the position is not known.
struct CGPSPosInfo {
    static constexpr float kUnknown = 10000;

    bool IsKnown() const { return lon != kUnknown && lat != kUnknown; }
    // The position when both values are finite and on the globe, else unknown.
    static CGPSPosInfo Checked(double lon, double lat) {
        if (!std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lon) > 180 || std::fabs(lat) > 90)
            return {};
        return {static_cast<float>(lon), static_cast<float>(lat)};
    }

    float lon = kUnknown;
    float lat = kUnknown;
};
