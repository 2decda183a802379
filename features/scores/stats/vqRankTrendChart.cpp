/*
 * Draws a pupil's class and grade rank history as two lines in an area the caller supplies.
 * vqRankVisibility decides which records the viewer gets; the code here styles the chart, sets the
 * axis ranges and switches between lines and notice. The points go back to the caller, both lists
 * empty when nothing could be drawn.
 */
#include "features/scores/stats/vqRankTrendChart.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/scores/stats/vqStatisticSections.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/vqChart.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kGrid = {211, 211, 211};
constexpr ccColor3B kClassLine = {251, 161, 199};
constexpr ccColor3B kGradeLine = {130, 222, 181};

}  // namespace

vqRankVisibility::Trend vqRankTrendChart::Draw(CLCBase* area, CCNode* notice, vqJson* store,
                                               const vqRankVisibility::Viewer& viewer, int shownExamId,
                                               float (*range)(size_t)) {
    vqRankVisibility::Trend trend;
    if (!area || !notice)
        return trend;
    area->setOpacity(0);
    area->removeAllChildren();
    const float h = vqStatisticSections::ScaleX();
    const float v = vqStatisticSections::ScaleY();
    vqChart* chart = vqChart::create(area->getContentSize(), vqChart::kLine);
    if (!chart)
        return trend;
    chart->topMargin = chart->bottomMargin = 20 * h * v;
    chart->leftMargin = chart->rightMargin = 20 * h * h;
    chart->fontSize = 40 * v;
    chart->textColor = kBlack;
    chart->setAxes(kBlack, CCPointZero, 16, 2);
    vqChartAxes& axes = chart->lineContext()->axes;
    axes.padX = 30 * h;
    axes.padY = 0;
    axes.gridColor = kGrid;
    axes.gridLineWidth = h;
    axes.showVerticalGrid = 0;
    chart->setYLabels({"0", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"});
    area->addChild(chart);
    std::vector<vqJsonNode*>* records = store ? store->getArray("records") : nullptr;
    const size_t n = records ? records->size() : 0;
    // The range function is called only for n above 0. n counts hidden records too, because a
    // point keeps the index of its record: with 5 records StepRange gives 4, and the last record's
    // point sits at x = 4.
    if (n > 0) {
        trend = vqRankVisibility::Points(store, viewer, shownExamId);
        axes.xRange = range(n);
        axes.yRange = 1.0f;
    }
    // Without a single point the bare axes stay in the area under the notice. One filled list is
    // enough for the chart.
    if (trend.classPoints.empty() && trend.gradePoints.empty()) {
        notice->setVisible(true);
        return trend;
    }
    chart->addLine(1.0f, trend.classPoints, kClassLine);
    chart->addLine(1.0f, trend.gradePoints, kGradeLine);
    notice->setVisible(false);
    return trend;
}
