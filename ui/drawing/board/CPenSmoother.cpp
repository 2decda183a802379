#include "ui/drawing/board/CPenSmoother.h"

#include <algorithm>
#include <cmath>

float PenSpeedCeiling = 2.0f;
float PenSpeedExponent = 0.5f;

namespace {

using Samples = std::vector<CPenSmoother::Sample>;

// A run between two samples never takes more steps than this, whatever the distance (coordinates from a
// file or a peer can be absurd).
constexpr double kMaxSteps = 10000;
// Nor does a stroke hold more samples than this.
constexpr size_t kMaxSamples = 200000;

int StepCount(double value) {
    return std::isfinite(value) ? static_cast<int>(std::min(value, kMaxSteps)) : 0;
}

bool IsFull(const Samples& buffer) {
    return buffer.size() >= kMaxSamples;
}

void AppendSample(Samples& buffer, float x, float y, float p) {
    if (IsFull(buffer) || (!buffer.empty() && buffer.back().x == x && buffer.back().y == y))
        return;
    if (buffer.size() == buffer.capacity())
        buffer.reserve(buffer.capacity() + (buffer.capacity() + 3) / 4);
    buffer.push_back({x, y, p});
}

void LineTo(Samples& buffer, float x, float y, float p) {
    if (buffer.empty()) {
        buffer.push_back({x, y, p});
        return;
    }
    const CPenSmoother::Sample from = buffer.back();
    const int n = std::max({StepCount(std::fabs(p - from.pressure) / 0.1) + 1, StepCount(5.0 * std::fabs(x - from.x)),
                            StepCount(5.0 * std::fabs(y - from.y))});
    const float dx = (x - from.x) / n, dy = (y - from.y) / n, dp = (p - from.pressure) / n;
    float cx = from.x, cy = from.y, cp = from.pressure;
    for (int k = 1; k < n && !IsFull(buffer); ++k) {
        cx += dx;
        cy += dy;
        cp += dp;
        AppendSample(buffer, cx, cy, cp);
    }
    AppendSample(buffer, x, y, p);
}

void QuadTo(Samples& buffer, float sx, float sy, float ps, float ex, float ey, float pe, float cx, float cy) {
    const double l = std::hypot(cx - sx, cy - sy), m = std::hypot(ex - cx, ey - cy);
    const int count = StepCount((l + m) * 3.14);
    for (int i = 1; i < count && !IsFull(buffer); ++i) {
        const float t = static_cast<float>(i) / count, u = 1 - t;
        LineTo(buffer, u * u * sx + 2 * t * u * cx + t * t * ex, u * u * sy + 2 * t * u * cy + t * t * ey,
               ps + (pe - ps) * t);
    }
}

float WidthFromSpeed(float lastPressure, float stepFactor, float lastX, float lastY, int64_t lastTime, float x,
                     float y, int64_t time) {
    const float d = std::hypot(x - lastX, y - lastY);
    const float dt = static_cast<float>(time - lastTime);
    const float c = PenSpeedCeiling;
    const float v = std::pow(d / dt, PenSpeedExponent);
    const float target = std::max((c - std::min(c, v)) / c, 0.05f);
    const float allowed = d * stepFactor;
    if (allowed < std::fabs(target - lastPressure))
        return lastPressure + (target > lastPressure ? allowed : -allowed);
    return target;
}

// The samples of a run made from the buffer's last one, appended after it.
void AppendRun(Samples& buffer, const Samples& run) {
    for (size_t i = 1; i < run.size(); ++i)
        AppendSample(buffer, run[i].x, run[i].y, run[i].pressure);
}

}  // namespace

CPenSmoother CPenSmoother::Create() {
    CPenSmoother smoother;
    smoother.samples.reserve(100);
    return smoother;
}

float CPenSmoother::AddInputPoint(float x, float y, int64_t time) {
    if (samples.empty()) {
        samples.push_back({x, y, 0.3f});
        lastX = x, lastY = y, lastTime = time, lastPressure = 0.3f;
        return lastPressure;
    }
    if (time - lastTime < 20 || std::hypot(x - lastX, y - lastY) < 0.5f)
        return 0;
    const float stepFactor = samples.size() < 5 ? 0.2f : 0.05f;
    const float speedPressure = WidthFromSpeed(lastPressure, stepFactor, lastX, lastY, lastTime, x, y, time);
    const float pressure = (speedPressure + lastPressure) * 0.5f;
    Samples run;
    run.reserve(51);
    run.push_back(samples.back());
    if (samples.size() == 1)
        LineTo(run, (lastX + x) / 2, (lastY + y) / 2, pressure);
    else
        QuadTo(run, samples.back().x, samples.back().y, samples.back().pressure, (lastX + x) / 2, (lastY + y) / 2,
               pressure, lastX, lastY);
    AppendRun(samples, run);
    lastX = x, lastY = y, lastTime = time, lastPressure = pressure;
    return pressure;
}

void CPenSmoother::Finish(float x, float y) {
    if (samples.empty())
        return;
    Samples run;
    run.reserve(51);
    run.push_back(samples.back());
    LineTo(run, x, y, 0.1f);
    AppendRun(samples, run);
}
