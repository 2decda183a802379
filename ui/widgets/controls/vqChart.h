#pragma once

#include "ui/widgets/base/CLCLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
}

// A point of a line in axis values; kind 2 draws a dot there, 4 a pulsing dot.
struct vqChartPoint {
    float x = 0;
    float y = 0;
    int kind = 0;
    int extra = 0;
};

// The axes of line and bar charts. Step fractions give each interval between ticks its share of the axis;
// tick values the value at each tick.
struct vqChartAxes {
    float labelGap = 4;
    cocos2d::ccColor3B axisColor = {0, 0, 0};
    float axisLineWidth = 3;
    cocos2d::ccColor3B gridColor = {211, 211, 211};
    float gridLineWidth = 2;
    unsigned char showHorizontalGrid = 1;
    unsigned char showVerticalGrid = 1;
    cocos2d::CCPoint origin;
    float xRange = 100;
    float yRange = 100;
    int xTickCount = 11;
    int yTickCount = 11;
    float padX = 0;
    float padY = 0;
    std::vector<cocos2d::CCLabelTTF*> xLabels;  // children of the chart
    std::vector<cocos2d::CCLabelTTF*> yLabels;
    std::vector<float> xStepFractions;
    std::vector<float> xTickValues;
    std::vector<float> yStepFractions;
    std::vector<float> yTickValues;
    unsigned char showXLabels = 1;
    unsigned char showYLabels = 1;
};

class vqChartContext {
public:
    virtual ~vqChartContext();
    unsigned char laidOut = 0;
    unsigned char dirty = 0;
};

struct vqChartLine {
    std::vector<vqChartPoint> points;
    cocos2d::ccColor3B color = {0, 0, 0};
    float width = 1;
    std::vector<cocos2d::CCPoint> screenPoints;
    // What screenPoints were mapped from: the points and the chart's mapping key of that pass.
    std::vector<vqChartPoint> mappedPoints;
    std::vector<float> mappedKey;
};

class vqChartLineContext : public vqChartContext {
public:
    vqChartAxes axes;
    std::vector<vqChartLine> lines;
    float pulsePeriod = 2.0f;
    float pulseElapsed = 0;
    float dotRadius = 6;
    float pulseMaxRadius = 12;
    bool pulseShrinking = false;
};

struct vqChartBar {
    float value = 0;
    cocos2d::ccColor3B color = {0, 0, 0};
    float width = 1;
    cocos2d::CCLabelTTF* label = nullptr;  // a child of the chart
};

class vqChartBarContext : public vqChartContext {
public:
    ~vqChartBarContext() override;
    vqChartAxes axes;
    std::vector<vqChartBar> bars;
    unsigned char showBarLabels = 0;
};

struct vqChartSlice {
    float ratio = 0;
    cocos2d::ccColor3B color = {0, 0, 0};
    cocos2d::CCLabelTTF* label = nullptr;  // a child of the chart
};

class vqChartPieContext : public vqChartContext {
public:
    ~vqChartPieContext() override;
    cocos2d::CCPoint centre;
    float radius = 0;
    float outlineWidth = 2.0f;
    cocos2d::ccColor3B outlineColor = {255, 255, 255};
    float labelRadiusFactor = 2.0f / 3;
    int startAngle = 0;
    cocos2d::CCPoint points[360];
    unsigned char showLabels = 1;
    std::vector<vqChartSlice> slices;
};

class vqChartRingContext : public vqChartContext {
public:
    vqChartRingContext() { dirty = 1; }
    ~vqChartRingContext() override;
    cocos2d::CCPoint centre;
    float outerRadius = 0;
    float innerRadius = 0;
    std::string valueFont = "宋体";
    float valueFontSize = 64;
    cocos2d::ccColor3B valueColor = {0, 167, 144};
    std::string titleFont = "宋体";
    float titleFontSize = 24;
    cocos2d::ccColor3B titleColor = {166, 166, 166};
    cocos2d::ccColor3B restColor = {166, 166, 166};
    cocos2d::ccColor3B holeColor = {255, 255, 255};
    cocos2d::CCPoint outerPoints[361];
    cocos2d::CCPoint innerPoints[361];
    float value = 72;
    float total = 360;
    bool showPercent = true;
    cocos2d::CCLabelTTF* valueLabel = nullptr;  // children of the chart, made on first layout
    cocos2d::CCLabelTTF* titleLabel = nullptr;
    std::string title;
};

// The chart control of the statistics screens: a line chart (kind 0), a bar chart (1) on axes with grid and
// labels, a pie (2) with percentage labels, or a ring (3) showing one value against a total. Operations of
// another kind do nothing.
class vqChart : public CLCLayout {
public:
    enum Kind { kLine = 0, kBar = 1, kPie = 2, kRing = 3 };

    // Null for a kind outside 0 to 3.
    static vqChart* create(cocos2d::CCSize size, int type);
    ~vqChart() override;

    void setAxes(cocos2d::ccColor3B axisColor, cocos2d::CCPoint origin, float labelGap, float axisLineWidth);
    void setYLabels(const std::vector<std::string>& texts);
    void addLine(float width, const std::vector<vqChartPoint>& points, cocos2d::ccColor3B color);
    void addBar(float value, float width, cocos2d::ccColor3B color);
    void addPieSlice(float ratio, cocos2d::ccColor3B color);
    void setRingCentre(cocos2d::CCPoint centre);
    void setRingTextStyle(float valueFontSize, float titleFontSize, cocos2d::ccColor3B valueColor,
                          cocos2d::ccColor3B titleColor);
    void setRingTitle(const std::string& title);

    void onEnter() override;
    void onExit() override;
    void draw() override;

    vqChartLineContext* lineContext() const;
    vqChartBarContext* barContext() const;
    vqChartPieContext* pieContext() const;
    vqChartRingContext* ringContext() const;
    // Where a value lands in a line chart (its axes as last laid out).
    cocos2d::CCPoint MapPoint(float x, float y) const;

    // The label texts of the kinds.
    static std::string BarLabel(float value);
    static std::string PercentLabel(float percent);

    int type = kLine;
    std::unique_ptr<vqChartContext> context;
    float topMargin = 0;
    float bottomMargin = 0;
    float leftMargin = 0;
    float rightMargin = 0;
    cocos2d::CCSize size;
    std::string fontName = "宋体";
    float fontSize = 50;
    cocos2d::ccColor3B textColor = {0, 0, 0};
    bool onStage = false;

private:
    vqChart() = default;
    bool initChart(cocos2d::CCSize chartSize, int kind);
    vqChartAxes* axes() const;
    vqChartContext* axesContext() const;
    cocos2d::CCLabelTTF* MakeLabel(const std::string& text, cocos2d::CCPoint anchor);
    // Everything MapPoint depends on, so that a pass maps a line again only when this or its points changed.
    std::vector<float> MappingKey() const;
    void MapLine(vqChartLine& line, const std::vector<float>& key) const;
    void LayoutAxes();
    void MakeAxisLabels(bool xAxis);
    void PlaceLabels();
    void DrawAxesAndGrid();
    void DrawLines();
    void DrawBars();
    void DrawPie();
    void DrawRing();
    void LayoutRing();
};
