#pragma once

#include <cstdint>
#include <vector>

// Tuning of the simulated pen pressure, read at every computation; the whiteboard's pen settings set them.
// The speed, in drawing units per millisecond, at which the pressure reaches its floor.
extern float PenSpeedCeiling;
// The exponent applied to the speed.
extern float PenSpeedExponent;

// Turns a stroke's timed points into dense samples (x, y, pressure): the pressure falls as the pen moves
// faster, consecutive points are joined by quadratic curves through their midpoints, and the end tapers.
struct CPenSmoother {
    struct Sample {
        float x, y, pressure;
    };

    static CPenSmoother Create();

    // The pressure given to the point, or 0 when it was not taken (too soon or too close).
    float AddInputPoint(float x, float y, int64_t time);
    // Feeds the stroke's last point and runs the pressure down to 0.1 there.
    void Finish(float x, float y);

    std::vector<Sample> samples;
    float lastX = 0;
    float lastY = 0;
    float lastPressure = 0;
    int64_t lastTime = 0;
};
