/*
 * Fills a statistics row with a user's figures and hangs a trend line on the row's picture. The
 * line's constants are given for each variant's picture at its drawn size; ConstantsFor scales
 * them to the size the picture has now, and PointsOf turns the rates into heights. AddChart adds
 * the line as a tagged child of the picture, and ChartOf finds it again by the same widget names
 * and tag.
 */
#include "features/homework/student/vqHWStatisticsCell.h"

#include "engine/core/CCFileUtils.h"
#include "features/homework/charts/DrawLines.h"
#include "features/homework/common/vqStudentObject.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kLineColor = {120, 191, 94};
constexpr int kChartTag = 0x5eed;

// A null parent gives null, so Fill can search inside a missing panel and needs to check just the
// innermost widgets.
template <typename Control>
Control* Find(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<Control*>(parent->FindByName(name)) : nullptr;
}

std::string FirstSearchPath() {
    // Without a search path, ConstantsFor falls through to its last row.
    const std::vector<std::string> paths = CCFileUtils::sharedFileUtils()->getSearchPaths();
    return paths.empty() ? std::string() : paths.front();
}


}  // namespace

vqHWStatisticsCell::ChartConstants vqHWStatisticsCell::ConstantsFor(const std::string& path,
                                                                    const CCSize& picture) {
    struct Row {
        float width, height, originX, originY, step, unit;
    };
    // The pictures of each variant folder; any other folder draws like "4x3/".
    const Row row = path == "win32/"  ? Row{680, 220, 118, 46, 56, 30}
                    : path == "9x16/" ? Row{1480, 380, 314, 82, 110, 48}
                                      : Row{1000, 380, 180, 82, 80, 49};
    ChartConstants chart;
    // A "win32/" picture shown at 340 by 110 has both scales 0.5, so the origin is (59, 23), the
    // step 28 and the unit 15.
    chart.scaleX = picture.width / row.width;
    chart.scaleY = picture.height / row.height;
    chart.origin = CCPoint(row.originX * chart.scaleX, row.originY * chart.scaleY);
    chart.stepX = row.step * chart.scaleX;
    chart.unitY = row.unit * chart.scaleY;
    return chart;
}

std::vector<CCPoint> vqHWStatisticsCell::PointsOf(const std::vector<float>& rates) {
    std::vector<CCPoint> points;
    points.reserve(rates.size());
    // The rate is cut to a whole number first: 73.9 gives 23, and 50.8 or 40 gives 0. x stays 0,
    // as the line gets its spacing separately through setStep.
    for (float rate : rates)
        points.emplace_back(0.0f, static_cast<float>(std::max(0, static_cast<int>(rate) - 50)));
    return points;
}

bool vqHWStatisticsCell::Fill(CLCBase* cell, vqStudentObject* entry) {
    // The panels reuse widget names: "Label_19_0_0" is the user's name in one and the count in
    // another, and "Image_122" is a mark in one and the chart's picture in another. Each lookup
    // must start from its own panel.
    CLCBase* user = Find<CLCBase>(cell, "Panel_18_1");
    CLCBase* figures = Find<CLCBase>(cell, "Panel_18_1_1");
    CLCBase* chartPanel = Find<CLCBase>(cell, "Panel_18_1_1_2");
    CLCBase* frame = Find<CLCBase>(user, "Image_121");
    CLCBase* mark = Find<CLCBase>(user, "Image_122");
    auto* logo = Find<CLCImage>(user, "_userImage");
    auto* name = Find<CLCText>(user, "Label_19_0_0");
    auto* count = Find<CLCText>(figures, "Label_19_0_0");
    auto* average = Find<CLCText>(figures, "Label_19_0");
    CLCBase* picture = Find<CLCBase>(chartPanel, "Image_122");
    if (!frame || !mark || !logo || !name || !count || !average || !picture)
        return false;
    frame->setVisible(false);
    mark->setVisible(false);
    logo->SetUserLogo(entry->id, false);
    name->SetNickName(entry->id, false, "%s");
    char text[32];
    std::snprintf(text, sizeof text, "%d", entry->count);
    count->SetText(text);
    // An average of 87.46 prints as "87.5%".
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(entry->average));
    average->SetText(text);
    AddChart(picture, entry->rates);
    return true;
}

// Meant to run once for each clone: a second call would add another line under the same tag.
void vqHWStatisticsCell::AddChart(CLCBase* picture, const std::vector<float>& rates) {
    const CCSize size = picture->getContentSize();
    const ChartConstants chart =
        ConstantsFor(FirstSearchPath(), size);
    DrawLines* line = DrawLines::create(picture);
    line->setPosition(CCPointZero);
    line->setColor(kLineColor);
    line->setOrigin(chart.origin);
    line->setStep(chart.stepX);
    line->setValueScale(chart.unitY);
    line->setPoints(PointsOf(rates));
    line->setTag(kChartTag);
    picture->addChild(line);
}

DrawLines* vqHWStatisticsCell::ChartOf(CLCBase* cell) {
    CLCBase* picture = Find<CLCBase>(Find<CLCBase>(cell, "Panel_18_1_1_2"), "Image_122");
    return picture ? dynamic_cast<DrawLines*>(picture->getChildByTag(kChartTag)) : nullptr;
}
