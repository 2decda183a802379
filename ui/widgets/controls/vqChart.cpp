/*
 * Builds and draws a chart node of one of four kinds, keeping the data of its kind in one context
 * object picked at creation. Setters store values in that context and mark it dirty, and drawing
 * turns them into screen geometry. Line and bar charts share a path: lay out the axes, place the
 * labels, draw axes and grid, then the data. That order matters because layout may move the origin
 * which the later positions rest on. Pie and ring charts compute points around a circle and fill
 * sectors from them. Labels are children of the chart; contexts hold plain pointers to them.
 */
#include "ui/widgets/controls/vqChart.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

using namespace cocos2d;

namespace {

constexpr int kCircleSides = 30;
// Thirty steps of 0.20943952 radians add up to 6.2831856, one full turn, so this value has to
// change together with kCircleSides.
constexpr float kCircleStep = 0.20943952f;

float DesignScale() {
    return GetScreenStateServices().GetDesignScale();
}

float HorizontalScale() {
    return GetScreenStateServices().GetDesignScales().x;
}

// Values from outside may be NaN or infinite: they count as 0.
float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

// The solid fill calls take channels from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
ccColor4F ColorOf(const ccColor3B& color, GLubyte alpha = 255) {
    return ccColor4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, alpha / 255.0f};
}

// Sets the shared drawing state that later line calls read, so it has to run right before the
// lines it is meant for. Solid fills are unaffected, as they get their colour as an argument.
void UseColor(const ccColor3B& color, float width) {
    ccDrawColor4B(color.r, color.g, color.b, 255);
    ccLineWidth(width);
}

// Approximates the disc by a polygon with kCircleSides corners on the radius. A fully transparent
// disc is skipped before any point is computed.
void FillCircle(const CCPoint& centre, float radius, const ccColor3B& color, GLubyte alpha) {
    if (alpha == 0)
        return;
    CCPoint points[kCircleSides];
    for (int i = 0; i < kCircleSides; ++i)
        points[i] = CCPoint(centre.x + radius * std::cos(i * kCircleStep), centre.y + radius * std::sin(i * kCircleStep));
    ccDrawSolidPoly(points, kCircleSides, ColorOf(color, alpha));
}

// The whole number of points a share of the circle covers, within 0 to 360.
int CirclePoints(float share) {
    // Adding 0.5 before the floor rounds to the nearest point: a share of 0.333 gives 119.88, then
    // 120.38, then 120. Clamping happens while the number is still a double, so a huge share can't
    // overflow the int.
    const double points = std::floor(static_cast<double>(Finite(share)) * 360 + 0.5);
    return static_cast<int>(std::clamp(points, 0.0, 360.0));
}

// The axis position of a value: the interval it falls in by the step fractions (and tick values), else a
// plain share of the range; a value beyond the last interval lands at 0.
float MapAxis(float value, float range, float length, const std::vector<float>& fractions,
              const std::vector<float>& ticks, bool inclusive) {
    // Without step fractions the axis is linear: value 30 in a range of 120 on a length of 200
    // lands at 50. A zero range gives 0 instead of a division by zero.
    if (fractions.empty())
        return range != 0 ? value / range * length : 0;
    // These run along with the loop: before is the screen length of the intervals already passed,
    // start the axis value at which the current interval begins.
    float before = 0;
    float start = 0;
    for (size_t i = 0; i < fractions.size(); ++i) {
        if (!ticks.empty()) {
            // Interval i needs ticks i and i + 1, so a tick list shorter than the fractions ends
            // the search early and the result is 0.
            if (i + 1 >= ticks.size())
                break;
            const float next = ticks[i + 1];
            // The inclusive form puts a value equal to a tick into the interval below it, with
            // 0.001 of tolerance for float rounding. The other form moves such a value to the next
            // interval.
            if (inclusive ? value <= next + 0.001f : value < next) {
                const float span = next - ticks[i];
                // With ticks 0, 10, 100, fractions 0.5 and 0.5 and a length of 200, value 55 lies
                // halfway through the second interval: 100 + 0.5 * 0.5 * 200 = 150.
                return before + (span != 0 ? (value - ticks[i]) / span : 0) * fractions[i] * length;
            }
        } else {
            const float span = range * fractions[i];
            if (start + span > value)
                return before + (span != 0 ? (value - start) / span : 0) * fractions[i] * length;
            start += span;
        }
        before += fractions[i] * length;
    }
    return 0;
}

// The offset of tick i along an axis of that length.
float TickOffset(int i, int ticks, float length, const std::vector<float>& fractions) {
    // Ticks include both ends, so n ticks enclose n - 1 intervals: tick 2 of 5 on a length of 200
    // sits at 2 * 200 / 4 = 100. A single tick stays at 0, which also avoids dividing by zero.
    if (fractions.empty())
        return ticks > 1 ? i * length / (ticks - 1) : 0;
    float offset = 0;
    // Sums the intervals before tick i. A tick past the last fraction stays at the end of the last
    // interval.
    for (int k = 0; k < i && k < static_cast<int>(fractions.size()); ++k)
        offset += fractions[k] * length;
    return offset;
}

}  // namespace

vqChartContext::~vqChartContext() {
    CCLog("Chart destructor");
}
vqChartBarContext::~vqChartBarContext() {
    CCLog("Bar destructor");
}
vqChartPieContext::~vqChartPieContext() {
    CCLog("Pie destructor");
}
vqChartRingContext::~vqChartRingContext() {
    CCLog("Ring destructor");
}

vqChart* vqChart::create(CCSize chartSize, int kind) {
    if (kind < kLine || kind > kRing)
        return nullptr;
    // A new node starts with one reference. A failed init gives it back through release, while
    // success hands it to the autorelease pool, so the caller must add the chart to a parent or
    // retain it to keep it.
    auto* chart = new vqChart();
    if (!chart->initChart(chartSize, kind)) {
        chart->release();
        return nullptr;
    }
    chart->autorelease();
    return chart;
}

// The context is a member and so goes before the base class part. That order is fine because the
// context destructors never touch the labels they point to.
vqChart::~vqChart() = default;

bool vqChart::initChart(CCSize chartSize, int kind) {
    if (!CLCLayout::InitWithSize(chartSize, CCPointZero, ccColor3B{255, 255, 255}))
        return false;
    // The kind accessors compare this field before casting the context, so it must match the
    // context type created below and stay unchanged afterwards.
    type = kind;
    size = chartSize;
    // Makes the background transparent, which lets draw skip the base layer unless a border is
    // enabled.
    setOpacity(0);
    const float scale = DesignScale();
    const float h = HorizontalScale();
    fontSize = 50 * scale;
    switch (kind) {
        case kLine: {
            auto line = std::make_unique<vqChartLineContext>();
            line->dotRadius = 6 * h;
            line->pulseMaxRadius = 12 * h;
            context = std::move(line);
            break;
        }
        case kBar:
            context = std::make_unique<vqChartBarContext>();
            break;
        case kPie:
            context = std::make_unique<vqChartPieContext>();
            break;
        // create has already turned away other kinds, so this branch stands for the ring. For a
        // 400 by 300 chart, half the shorter side is 150, giving radii of 120 and 105.
        default: {
            auto ring = std::make_unique<vqChartRingContext>();
            ring->centre = CCPoint(chartSize.width / 2, chartSize.height / 2);
            const float half = std::min(chartSize.width, chartSize.height) / 2;
            ring->outerRadius = 0.8f * half;
            ring->innerRadius = 0.7f * half;
            ring->valueFontSize = 64 * scale;
            ring->titleFontSize = 24 * scale;
            context = std::move(ring);
            break;
        }
    }
    // Replaces the unscaled defaults of the axes with scaled ones. It has to follow the switch,
    // since axes() reads the context made there.
    if (vqChartAxes* chartAxes = axes()) {
        chartAxes->labelGap = 4 * h;
        chartAxes->axisLineWidth = 3 * h;
        chartAxes->gridLineWidth = 2 * h;
    }
    return true;
}

// The static cast is guarded by the type check, and callers rely on the null result to leave when
// the chart is of another kind.
vqChartLineContext* vqChart::lineContext() const {
    return type == kLine ? static_cast<vqChartLineContext*>(context.get()) : nullptr;
}
vqChartBarContext* vqChart::barContext() const {
    return type == kBar ? static_cast<vqChartBarContext*>(context.get()) : nullptr;
}
vqChartPieContext* vqChart::pieContext() const {
    return type == kPie ? static_cast<vqChartPieContext*>(context.get()) : nullptr;
}
vqChartRingContext* vqChart::ringContext() const {
    return type == kRing ? static_cast<vqChartRingContext*>(context.get()) : nullptr;
}

// Gives the shared axis code one way to reach the axes of a line or bar chart. Pie and ring charts
// give null, which callers must check unless the kind is already known.
vqChartAxes* vqChart::axes() const {
    if (vqChartLineContext* line = lineContext())
        return &line->axes;
    if (vqChartBarContext* bar = barContext())
        return &bar->axes;
    return nullptr;
}

vqChartContext* vqChart::axesContext() const {
    return axes() ? context.get() : nullptr;
}

std::string vqChart::BarLabel(float value) {
    const float shown = Finite(value);
    const double whole = std::trunc(static_cast<double>(shown));
    char text[64];
    // A fraction under 0.1 is dropped, so 12.05 reads "12" while 12.5 reads "12.5". The 2e9 limit
    // keeps the cast within the range of int; larger values take the other format.
    if (std::fabs(shown - whole) < 0.1 && std::fabs(whole) < 2e9)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(whole));
    else
        std::snprintf(text, sizeof text, "%.01f", shown);
    return text;
}

std::string vqChart::PercentLabel(float percent) {
    const float shown = Finite(percent);
    const double whole = std::trunc(static_cast<double>(shown));
    char text[64];
    // Takes a percentage, not a ratio: 25 gives "25%" and 33.3333 gives "33.33%". The doubled
    // percent sign in the format prints a single one.
    if (std::fabs(shown - whole) < 0.01 && std::fabs(whole) < 2e9)
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(whole));
    else
        std::snprintf(text, sizeof text, "%.02f%%", shown);
    return text;
}

// The label takes the font, size and colour the chart has at this moment, so changing those fields
// later leaves existing labels as they are. Being a child, it lives until it is removed or the
// chart goes.
CCLabelTTF* vqChart::MakeLabel(const std::string& text, CCPoint anchor) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), fontName.c_str(), fontSize);
    label->setColor(textColor);
    label->setAnchorPoint(anchor);
    addChild(label);
    return label;
}

void vqChart::setAxes(ccColor3B axisColor, CCPoint origin, float labelGap, float axisLineWidth) {
    vqChartAxes* chartAxes = axes();
    if (!chartAxes)
        return;
    const float h = HorizontalScale();
    chartAxes->axisColor = axisColor;
    chartAxes->origin = origin;
    // Gap and width come in design units and are scaled here, whereas the origin is used as given.
    chartAxes->labelGap = labelGap * h;
    chartAxes->axisLineWidth = axisLineWidth * h;
    context->dirty = 1;
    // On stage the layout runs at once, so MapPoint already sees the final origin after this call.
    // Off stage the dirty mark leaves it to the next draw.
    if (onStage)
        LayoutAxes();
}

void vqChart::setYLabels(const std::vector<std::string>& texts) {
    vqChartAxes* chartAxes = axes();
    if (!chartAxes)
        return;
    // The old labels must leave the chart before the list is cleared, because the list holds the
    // only pointers by which they can be found again.
    for (CCLabelTTF* label : chartAxes->yLabels)
        label->removeFromParent();
    chartAxes->yLabels.clear();
    for (const std::string& text : texts)
        chartAxes->yLabels.push_back(MakeLabel(text, CCPoint(1, 0.5f)));
    int ticks = static_cast<int>(texts.size());
    // Three fractions describe three intervals and so four ticks. With six texts given, only the
    // first four are then placed and PlaceLabels hides the rest.
    if (!chartAxes->yStepFractions.empty())
        ticks = std::min(ticks, static_cast<int>(chartAxes->yStepFractions.size()) + 1);
    chartAxes->yTickCount = ticks;
    context->dirty = 1;
}

void vqChart::addLine(float width, const std::vector<vqChartPoint>& points, ccColor3B color) {
    vqChartLineContext* line = lineContext();
    if (!line)
        return;
    vqChartLine added;
    added.points = points;
    added.color = color;
    // The stroke width is scaled once here; the points stay in axis values and are mapped when
    // drawn.
    added.width = width * HorizontalScale();
    line->lines.push_back(std::move(added));
    line->dirty = 1;
}

void vqChart::addBar(float value, float width, ccColor3B color) {
    vqChartBarContext* bar = barContext();
    if (!bar)
        return;
    vqChartBar added;
    added.value = value;
    added.width = width;
    added.color = color;
    added.label = MakeLabel(BarLabel(value), CCPoint(0.5f, 0));
    // The label has no position yet, so it stays hidden until DrawBars has placed it. Bars that
    // don't fit on the axis therefore show no stray label.
    added.label->setVisible(false);
    bar->bars.push_back(added);
    bar->dirty = 1;
}

void vqChart::addPieSlice(float ratio, ccColor3B color) {
    vqChartPieContext* pie = pieContext();
    if (!pie)
        return;
    vqChartSlice added;
    added.ratio = ratio;
    added.color = color;
    // The ratio is a share of the whole circle, so 0.25 is labelled "25%". The text is fixed here
    // and doesn't follow later changes to the ratio.
    added.label = MakeLabel(PercentLabel(Finite(ratio) * 100), CCPoint(0.5f, 0.5f));
    added.label->setVisible(false);
    pie->slices.push_back(added);
    pie->dirty = 1;
}

void vqChart::setRingCentre(CCPoint centre) {
    if (vqChartRingContext* ring = ringContext()) {
        ring->centre = centre;
        ring->dirty = 1;
    }
}

void vqChart::setRingTextStyle(float valueFontSize, float titleFontSize, ccColor3B valueColor, ccColor3B titleColor) {
    if (vqChartRingContext* ring = ringContext()) {
        const float scale = DesignScale();
        ring->valueFontSize = valueFontSize * scale;
        ring->titleFontSize = titleFontSize * scale;
        ring->valueColor = valueColor;
        ring->titleColor = titleColor;
        ring->dirty = 1;
    }
}

void vqChart::setRingTitle(const std::string& title) {
    if (vqChartRingContext* ring = ringContext()) {
        ring->title = title;
        ring->dirty = 1;
    }
}

void vqChart::onEnter() {
    CLCLayout::onEnter();
    // Only setAxes reads this flag, to choose between laying out at once and waiting for the next
    // draw.
    onStage = true;
}

void vqChart::onExit() {
    onStage = false;
    CLCLayout::onExit();
}

void vqChart::MakeAxisLabels(bool xAxis) {
    vqChartAxes& a = *axes();
    std::vector<CCLabelTTF*>& labels = xAxis ? a.xLabels : a.yLabels;
    // Labels that exist are kept, which is how texts from setYLabels survive the layout. The
    // numeric labels below are a fallback for an empty list.
    if (!labels.empty())
        return;
    // The clamp turns a negative count into no labels and stops a huge one from creating more than
    // 1000 nodes.
    const int ticks = std::clamp(xAxis ? a.xTickCount : a.yTickCount, 0, 1000);
    const float range = xAxis ? a.xRange : a.yRange;
    const std::vector<float>& fractions = xAxis ? a.xStepFractions : a.yStepFractions;
    const std::vector<float>& values = xAxis ? a.xTickValues : a.yTickValues;
    float value = values.empty() ? 0 : values[0];
    for (int i = 0; i < ticks; ++i) {
        char text[64];
        if (i == 0 && values.empty())
            std::snprintf(text, sizeof text, "0");
        else
            std::snprintf(text, sizeof text, "%.02f", Finite(value));
        labels.push_back(MakeLabel(text, xAxis ? CCPoint(0.5f, 0) : CCPoint(1, 0.5f)));
        // The next value comes from the tick values if there is one, else from the step fraction,
        // else from an even division. Range 200 with fractions 0.25 and 0.75 gives 0, 50, 200;
        // range 100 with 11 ticks and no fractions steps by 10.
        if (static_cast<size_t>(i + 1) < values.size())
            value = values[i + 1];
        else if (!fractions.empty() && static_cast<size_t>(i) < fractions.size())
            value += fractions[i] * range;
        else if (ticks > 1)
            value += range / (ticks - 1);
    }
}

// Makes missing labels, then shifts the origin so that the widest y label and the tallest x label
// fit between the margins and the axes. It does nothing while the layout is current, so a direct
// change to the axes fields needs the dirty flag set as well.
void vqChart::LayoutAxes() {
    vqChartAxes* a = axes();
    if (!a || (context->laidOut && !context->dirty))
        return;
    // Both sets must exist before they are measured below.
    MakeAxisLabels(true);
    MakeAxisLabels(false);
    float labelHeight = 0;
    for (CCLabelTTF* label : a->xLabels)
        labelHeight = std::max(labelHeight, label->getContentSize().height * label->getScaleY());
    float labelWidth = 0;
    for (CCLabelTTF* label : a->yLabels)
        labelWidth = std::max(labelWidth, label->getContentSize().width * label->getScaleX());
    // The origin is only ever pushed inwards: with a left margin of 10, a gap of 4 and a widest
    // label of 30, an x of 20 becomes 44, while an x of 60 stays.
    if (a->showYLabels && a->origin.x < leftMargin + a->labelGap + labelWidth)
        a->origin.x = leftMargin + a->labelGap + labelWidth;
    if (a->showXLabels && a->origin.y < bottomMargin + a->labelGap + labelHeight)
        a->origin.y = bottomMargin + a->labelGap + labelHeight;
    // Ticks without a label are dropped, so the grid never has more lines than there are labels.
    a->xTickCount = std::min(a->xTickCount, static_cast<int>(a->xLabels.size()));
    a->yTickCount = std::min(a->yTickCount, static_cast<int>(a->yLabels.size()));
    context->laidOut = 1;
    context->dirty = 0;
}

void vqChart::PlaceLabels() {
    vqChartAxes& a = *axes();
    const CCSize box = getContentSize();
    const float width = box.width - (rightMargin + a.origin.x);
    const float height = box.height - (topMargin + a.origin.y);
    for (size_t i = 0; i < a.xLabels.size(); ++i) {
        // Labels past the tick count stay in the list but are hidden and keep their old position.
        const bool placed = static_cast<int>(i) < a.xTickCount;
        a.xLabels[i]->setVisible(placed && a.showXLabels);
        if (placed)
            a.xLabels[i]->setPosition(CCPoint(a.origin.x + TickOffset(static_cast<int>(i), a.xTickCount, width, a.xStepFractions),
                                              bottomMargin));
    }
    for (size_t i = 0; i < a.yLabels.size(); ++i) {
        const bool placed = static_cast<int>(i) < a.yTickCount;
        a.yLabels[i]->setVisible(placed && a.showYLabels);
        // These labels are anchored at the middle of their right edge, so their text ends labelGap
        // to the left of the axis, centred on the tick.
        if (placed)
            a.yLabels[i]->setPosition(CCPoint(a.origin.x - a.labelGap,
                                              a.origin.y + TickOffset(static_cast<int>(i), a.yTickCount, height, a.yStepFractions)));
    }
}

void vqChart::DrawAxesAndGrid() {
    const vqChartAxes& a = *axes();
    const CCSize box = getContentSize();
    const float right = box.width - rightMargin;
    const float top = box.height - topMargin;
    UseColor(a.axisColor, a.axisLineWidth);
    ccDrawLine(a.origin, CCPoint(right, a.origin.y));
    ccDrawLine(a.origin, CCPoint(a.origin.x, top));
    if (!a.showHorizontalGrid && !a.showVerticalGrid)
        return;
    UseColor(a.gridColor, a.gridLineWidth);
    const float width = box.width - (rightMargin + a.origin.x);
    const float height = box.height - (topMargin + a.origin.y);
    // Starts at 1 because tick 0 lies on the axis itself. Each grid line begins one axis width
    // away from the axis, so it doesn't paint over it.
    for (int i = 1; a.showVerticalGrid && i < a.xTickCount; ++i) {
        const float x = a.origin.x + TickOffset(i, a.xTickCount, width, a.xStepFractions);
        ccDrawLine(CCPoint(x, a.origin.y + a.axisLineWidth), CCPoint(x, top));
    }
    for (int i = 1; a.showHorizontalGrid && i < a.yTickCount; ++i) {
        const float y = a.origin.y + TickOffset(i, a.yTickCount, height, a.yStepFractions);
        ccDrawLine(CCPoint(a.origin.x + a.axisLineWidth, y), CCPoint(right, y));
    }
}

CCPoint vqChart::MapPoint(float x, float y) const {
    const vqChartAxes* a = axes();
    if (!a)
        return CCPointZero;
    const CCSize box = getContentSize();
    // The padding counts twice in the length, once for each end, and once in the returned
    // position, which keeps the data away from both ends of the axis.
    const float width = box.width - (rightMargin + a->origin.x + 2 * a->padX);
    const float height = box.height - (topMargin + a->origin.y + 2 * a->padY);
    const float mx = MapAxis(Finite(x), a->xRange, width, a->xStepFractions, a->xTickValues, false);
    const float my = MapAxis(Finite(y), a->yRange, height, a->yStepFractions, a->yTickValues, true);
    return CCPoint(mx + a->origin.x + a->padX, my + a->origin.y + a->padY);
}

std::vector<float> vqChart::MappingKey() const {
    const vqChartAxes* a = axes();
    const CCSize box = getContentSize();
    std::vector<float> key = {box.width,
                              box.height,
                              rightMargin,
                              topMargin,
                              a->origin.x,
                              a->origin.y,
                              a->padX,
                              a->padY,
                              a->xRange,
                              a->yRange,
                              static_cast<float>(a->xStepFractions.size()),
                              static_cast<float>(a->xTickValues.size()),
                              static_cast<float>(a->yStepFractions.size())};
    // The four lists are joined into one run of numbers. The sizes put in front keep different
    // splits apart, such as {1, 2} with {3} and {1} with {2, 3}; the fourth size follows from the
    // total length.
    for (const std::vector<float>* part :
         {&a->xStepFractions, &a->xTickValues, &a->yStepFractions, &a->yTickValues})
        key.insert(key.end(), part->begin(), part->end());
    return key;
}

void vqChart::MapLine(vqChartLine& line, const std::vector<float>& key) const {
    // Compared by their bytes: points are plain floats and ints, and a NaN equals itself here.
    const bool samePoints =
        line.mappedPoints.size() == line.points.size() &&
        (line.points.empty() || std::memcmp(line.mappedPoints.data(), line.points.data(),
                                            line.points.size() * sizeof(vqChartPoint)) == 0);
    // Mapping is skipped only when points and key both match the last pass. The size check also
    // keeps screenPoints parallel to points, which DrawLines relies on when it uses one index for
    // both.
    if (samePoints && line.mappedKey == key && line.screenPoints.size() == line.points.size())
        return;
    line.screenPoints.clear();
    line.screenPoints.reserve(line.points.size());
    for (const vqChartPoint& point : line.points)
        line.screenPoints.push_back(MapPoint(point.x, point.y));
    line.mappedPoints = line.points;
    line.mappedKey = key;
}

void vqChart::DrawLines() {
    vqChartLineContext* line = lineContext();
    if (!line)
        return;
    LayoutAxes();
    PlaceLabels();
    DrawAxesAndGrid();
    // Taken after LayoutAxes, since that may move the origin, and shared by all lines of this
    // pass.
    const std::vector<float> key = MappingKey();
    for (vqChartLine& each : line->lines) {
        MapLine(each, key);
        if (each.screenPoints.size() >= 2) {
            UseColor(each.color, each.width);
            ccDrawPoly(each.screenPoints.data(), static_cast<unsigned int>(each.screenPoints.size()), false);
        }
        // Dots follow the stroke of their own line so that they lie on top of it.
        for (size_t i = 0; i < each.points.size(); ++i) {
            if (each.points[i].kind == 2)
                FillCircle(each.screenPoints[i], line->dotRadius, each.color, 255);
        }
    }
    const float dt = CCDirector::sharedDirector()->getDeltaTime();
    float radius = line->dotRadius;
    if (!line->pulseShrinking) {
        line->pulseElapsed += dt;
        // With the defaults (dot 6, maximum 12, period 2) the radius grows from 6 to 12 in one
        // second. Time comes from the frame delta, so the speed doesn't depend on the frame rate.
        radius = line->pulseElapsed / line->pulsePeriod * line->pulseMaxRadius + line->dotRadius;
        if (radius >= line->pulseMaxRadius) {
            line->pulseShrinking = true;
            line->pulseElapsed = 0;
        }
    } else {
        // Shrinking counts time twice as fast: with the same defaults, going from 12 back to 6
        // takes half a second.
        line->pulseElapsed += 2 * dt;
        radius = (1 - line->pulseElapsed / line->pulsePeriod) * line->pulseMaxRadius;
        if (radius <= line->dotRadius) {
            line->pulseShrinking = false;
            line->pulseElapsed = 0;
        }
    }
    // A second loop, so that pulsing dots lie above all lines. They share one radius and pulse in
    // step; the faint disc goes first and the solid dot covers its middle.
    for (vqChartLine& each : line->lines) {
        for (size_t i = 0; i < each.points.size(); ++i) {
            if (each.points[i].kind != 4)
                continue;
            FillCircle(each.screenPoints[i], radius, each.color, 80);
            FillCircle(each.screenPoints[i], line->dotRadius, each.color, 255);
        }
    }
}

void vqChart::DrawBars() {
    vqChartBarContext* bar = barContext();
    if (!bar)
        return;
    LayoutAxes();
    PlaceLabels();
    DrawAxesAndGrid();
    const vqChartAxes& a = bar->axes;
    const CCSize box = getContentSize();
    const float width = box.width - leftMargin - rightMargin - a.origin.x - 2 * a.padX;
    const float height = box.height - topMargin - bottomMargin - a.origin.y - 2 * a.padY;
    if (a.xTickCount < 2)
        return;
    // The first bar stands on tick 1, not on the axis: 11 ticks over a width of 1000 give a step
    // of 100 and room for ten bars, centred at 100 to 1000 from the origin.
    const float step = width / (a.xTickCount - 1);
    const size_t shown = std::min(static_cast<size_t>(a.xTickCount - 1), bar->bars.size());
    for (size_t i = 0; i < shown; ++i) {
        const vqChartBar& each = bar->bars[i];
        // A negative or non-finite value counts as 0 and gets no rectangle, but its label is still
        // placed.
        const float value = std::max(0.0f, Finite(each.value));
        const float x = (i + 1) * step + a.origin.x + a.padX;
        const float bottom = a.origin.y + a.axisLineWidth + a.padY;
        // A value above the range rises a little above the plot instead of leaving the chart.
        const float top = a.origin.y + a.padY +
                          (value > a.yRange ? height + 10 * DesignScale() : (a.yRange != 0 ? value / a.yRange * height : 0));
        if (top > bottom)
            ccDrawSolidRect(CCPoint(x - each.width / 2, bottom), CCPoint(x + each.width / 2, top), ColorOf(each.color));
        each.label->setPosition(CCPoint(x, top + 5 * DesignScale()));
        each.label->setVisible(bar->showBarLabels);
    }
}

void vqChart::DrawPie() {
    vqChartPieContext* pie = pieContext();
    if (!pie)
        return;
    if (!pie->laidOut || pie->dirty) {
        for (int i = 0; i < 360; ++i) {
            const double angle = (i + pie->startAngle) * M_PI / 180;
            // Subtracting the sine makes the points run clockwise on screen, as the y axis points
            // up. Each point covers one degree, so an index doubles as an angle counted from
            // startAngle.
            pie->points[i] = CCPoint(pie->centre.x + pie->radius * static_cast<float>(std::cos(angle)),
                                     pie->centre.y - pie->radius * static_cast<float>(std::sin(angle)));
        }
        pie->laidOut = 1;
    }
    int index = 0;
    std::vector<CCPoint> sector;
    for (vqChartSlice& slice : pie->slices) {
        const int count = CirclePoints(slice.ratio);
        sector.assign(1, pie->centre);
        // Includes the end point, so a slice of 90 degrees has 91 points on the arc and shares its
        // last one with the next slice, leaving no gap.
        for (int k = 0; k <= count; ++k)
            sector.push_back(pie->points[(index + k) % 360]);
        if (count > 0) {
            ccDrawSolidPoly(sector.data(), static_cast<unsigned int>(sector.size()), ColorOf(slice.color));
            // The centre goes in first for the fill, which fans out from it, and again here so
            // that the open outline returns to its start.
            sector.push_back(pie->centre);
            UseColor(pie->outlineColor, pie->outlineWidth);
            ccDrawPoly(sector.data(), static_cast<unsigned int>(sector.size()), false);
        }
        // The middle of the arc carries the label: a slice from 0 covering 90 points uses point
        // 45, moved towards the centre by labelRadiusFactor.
        const int labelIndex = (index + count / 2) % 360;
        const CCPoint edge = pie->points[labelIndex];
        slice.label->setPosition(CCPoint(pie->centre.x + (edge.x - pie->centre.x) * pie->labelRadiusFactor,
                                         pie->centre.y + (edge.y - pie->centre.y) * pie->labelRadiusFactor));
        const float ratio = Finite(slice.ratio);
        // Slices under 5% are too small for a label and hide it; those under 20% turn it by the
        // index of their middle point in degrees.
        slice.label->setVisible(pie->showLabels && ratio >= 0.05f);
        slice.label->setRotation(ratio < 0.2f ? static_cast<float>(labelIndex) : 0);
        index = (index + count) % 360;
    }
}

void vqChart::LayoutRing() {
    vqChartRingContext* ring = ringContext();
    for (int i = 0; i <= 360; ++i) {
        const double angle = i * M_PI / 180;
        const float c = static_cast<float>(std::cos(angle));
        const float s = static_cast<float>(std::sin(angle));
        ring->outerPoints[i] = CCPoint(ring->centre.x + ring->outerRadius * c, ring->centre.y - ring->outerRadius * s);
        ring->innerPoints[i] = CCPoint(ring->centre.x + ring->innerRadius * c, ring->centre.y - ring->innerRadius * s);
    }
    // Copying the first point closes the circle exactly, where the sine of a full turn would leave
    // a tiny rounding error.
    ring->outerPoints[360] = ring->outerPoints[0];
    ring->innerPoints[360] = ring->innerPoints[0];
    // The two labels are created together, so checking one is enough. Later layouts reuse them and
    // only refresh text, size, colour and position.
    if (!ring->valueLabel) {
        ring->valueLabel = CCLabelTTF::create("", ring->valueFont.c_str(), ring->valueFontSize);
        ring->valueLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
        addChild(ring->valueLabel);
        ring->titleLabel = CCLabelTTF::create("", ring->titleFont.c_str(), ring->titleFontSize);
        ring->titleLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
        addChild(ring->titleLabel);
    }
    const float total = Finite(ring->total);
    const float percent = total != 0 ? Finite(ring->value) / total * 100 : 0;
    char whole[32];
    std::snprintf(whole, sizeof whole, "%d", static_cast<int>(std::clamp(std::trunc(Finite(ring->value)), -2e9f, 2e9f)));
    // The temporary string from PercentLabel lives until this call ends, so its pointer stays
    // valid for the whole call.
    ring->valueLabel->setString(ring->showPercent ? PercentLabel(percent).c_str() : whole);
    ring->valueLabel->setFontSize(ring->valueFontSize);
    ring->valueLabel->setColor(ring->valueColor);
    ring->valueLabel->setPosition(ring->centre);
    ring->titleLabel->setVisible(!ring->title.empty());
    ring->titleLabel->setString(ring->title.c_str());
    ring->titleLabel->setFontSize(ring->titleFontSize);
    ring->titleLabel->setColor(ring->titleColor);
    // Reads the height of the value label, so it must come after that label's text and font size
    // are set. The title ends up centred just below the value.
    ring->titleLabel->setPosition(CCPoint(ring->centre.x, ring->centre.y - (ring->titleFontSize / 2 +
                                                                             ring->valueLabel->getContentSize().height / 2)));
    ring->laidOut = 1;
}

void vqChart::DrawRing() {
    vqChartRingContext* ring = ringContext();
    if (!ring)
        return;
    if (!ring->laidOut || ring->dirty)
        LayoutRing();
    const float total = Finite(ring->total);
    // The value takes the last part of the circle: 72 of 360 covers 72 points, so j is 288, the
    // rest fills 0 to 288 and the value 288 to 360. A zero total leaves the whole ring to the rest
    // colour.
    const int j = 360 - CirclePoints(total != 0 ? Finite(ring->value) / total : 0);
    std::vector<CCPoint> sector(1, ring->centre);
    for (int i = 0; i <= j; ++i)
        sector.push_back(ring->outerPoints[i]);
    // An empty part holds just the centre and one arc point, which makes no area, so it is
    // skipped.
    if (sector.size() >= 3)
        ccDrawSolidPoly(sector.data(), static_cast<unsigned int>(sector.size()), ColorOf(ring->restColor));
    sector.assign(1, ring->centre);
    for (int i = j; i <= 360; ++i)
        sector.push_back(ring->outerPoints[i]);
    if (sector.size() >= 3)
        ccDrawSolidPoly(sector.data(), static_cast<unsigned int>(sector.size()), ColorOf(ring->valueColor));
    // The hole is an opaque disc painted over the sectors, which is why it comes last and why
    // holeColor should match what lies behind the chart.
    sector.assign(1, ring->centre);
    sector.insert(sector.end(), ring->innerPoints, ring->innerPoints + 361);
    ccDrawSolidPoly(sector.data(), static_cast<unsigned int>(sector.size()), ColorOf(ring->holeColor));
    UseColor(ring->holeColor, 1);
    ccDrawCircle(ring->centre, ring->innerRadius, 0, 360, false);
}

void vqChart::draw() {
    // The chart's own layer is see-through: its full-size quad would cost a blend of every pixel for nothing.
    if (getOpacity() > 0 || borderEnabled)
        CLCLayout::draw();
    // Each of these returns at once unless the chart is of its kind, so a single one does the
    // drawing.
    DrawLines();
    DrawBars();
    DrawPie();
    DrawRing();
}
