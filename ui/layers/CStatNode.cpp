/*
 * Lays out a titled statistic as a pie with a legend or as horizontal bars. AddItem collects
 * values, then ShowStat checks them, removes the previous chart and runs one layout with a y that
 * falls from 0 at the top. When the height is known, all children are moved up so that the content
 * starts at the bottom. Pie sectors are not nodes: LayoutPie leaves angles, colours and a centre,
 * and AfterDrawShape paints from them.
 */
#include "ui/layers/CStatNode.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSectorFan.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CCLayerRectangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
constexpr ccColor3B kBlack{0, 0, 0};
constexpr ccColor3B kColours[CStatNode::kColourCount] = {
    {255, 0, 0},     {0, 255, 0},    {0, 0, 255},    {255, 255, 0},   {255, 0, 255},  {255, 127, 0},
    {255, 228, 196}, {138, 43, 226}, {220, 20, 60},  {0, 255, 255},   {220, 20, 60},  {0, 100, 0},
    {139, 0, 139},   {72, 61, 139},  {255, 20, 147}, {105, 105, 105}, {178, 34, 34},  {34, 139, 34},
    {220, 220, 220}, {255, 215, 0},  {32, 32, 32},   {240, 248, 255}, {95, 158, 160}, {255, 127, 80},
    {0, 0, 139},     {255, 140, 0},  {30, 144, 255},
};

// Summed in 64 bits, as several int values together may exceed an int.
int64_t SumOf(const std::vector<CStatNode::Item>& items) {
    int64_t sum = 0;
    for (const CStatNode::Item& item : items)
        sum += item.value;
    return sum;
}

// A width of 0 would mean no limit in cocos2d, so it is raised to at least 1. The height of 0 lets
// the label grow with its wrapped lines.
CCLabelTTF* MakeLabel(const char* text, float fontSize, float width, CCTextAlignment align) {
    CCLabelTTF* label = CCLabelTTF::create(text, kFont, fontSize, CCSize(std::max(width, 1.0f), 0), align,
                                           kCCVerticalTextAlignmentTop);
    if (label)
        label->setAnchorPoint(CCPointZero);
    return label;
}

// The fan of one sector: the centre, then the circle's steps from the start to one past the end angle.
std::vector<CCPoint> SectorPoints(const CCPoint& centre, float radius, int startAngle, int endAngle) {
    // The number of steps round the circle follows the radius, so larger pies get finer edges. A
    // radius of 120.7 gives 120 steps, and a sector from 90 to 180 degrees runs from step 30 to
    // 61.
    const int steps = static_cast<int>(radius);
    return SectorFan(centre, radius, (startAngle % 360) / 360.0 * steps, (endAngle % 360) / 360.0 * steps + 1);
}

}  // namespace

CStatNode* CStatNode::create() {
    auto* node = new CStatNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool CStatNode::init() {
    if (!CCLayerRound::init())
        return false;
    // The layouts depend on these measures, so they are set before a node is handed out.
    scale = GetScreenStateServices().GetDesignScale();
    margin = 40 * scale;
    rowGap = 20 * scale;
    titleFontSize = static_cast<float>(StdFontSize(35));
    itemFontSize = static_cast<float>(StdFontSize(30));
    return true;
}

// The label is wrapped to the content width at this moment, so set the node's width and border
// colour first. Its position is set by the next ShowStat.
bool CStatNode::SetTitle(const char* text) {
    if (title)
        title->removeFromParent();
    title = MakeLabel(GetRscString(text ? text : ""), titleFontSize, getContentSize().width - 2 * margin,
                      kCCTextAlignmentCenter);
    if (!title)
        return false;
    title->setColor(m_borderColor);
    addChild(title);
    return true;
}

// Takes any value; checking waits for ShowStat, when the total is known. The angles and colour are
// filled in by the layout.
bool CStatNode::AddItem(const char* name, int value) {
    items.push_back({name ? name : "", value, 0, 0, nullptr});
    return true;
}

bool CStatNode::CheckValues(int newTotal, int newMode) const {
    // A total of 0 is accepted whatever the items and the mode are, because ShowStat then shows
    // the "no data" text.
    if (newTotal == 0)
        return true;
    if (newTotal < 0 || (newMode != kPie && newMode != kBars))
        return false;
    for (const Item& item : items) {
        if (item.value < 0 || item.value > newTotal)
            return false;
    }
    // Pie sectors share one circle, so their sum may not exceed the total, while each bar is
    // measured alone. Values 8 and 7 with a total of 10 pass as bars and fail as a pie.
    return newMode == kBars || SumOf(items) <= newTotal;
}

bool CStatNode::ShowStat(int newTotal, int newMode) {
    // Checked before anything is removed, so a refused call leaves the previous chart in place.
    if (!CheckValues(newTotal, newMode))
        return false;
    // Only the nodes of the last chart go; the title is not in this list and stays.
    for (CCNode* node : chartNodes)
        node->removeFromParent();
    chartNodes.clear();
    boxWidths.clear();
    noData = nullptr;
    total = newTotal;
    mode = newMode;
    float y = -margin;
    if (title)
        PlaceCentred(title, &y);
    if (total == 0) {
        noData = MakeLabel(GetRscString("@labeltxt_stat_nodata"), scale * titleFontSize,
                           getContentSize().width - 2 * margin, kCCTextAlignmentCenter);
        if (noData) {
            noData->setColor(noDataColour);
            addChild(noData);
            // Listed with the chart nodes so that the next ShowStat removes it too.
            chartNodes.push_back(noData);
            PlaceCentred(noData, &y);
        }
    } else if (mode == kPie) {
        LayoutPie(&y);
    } else {
        LayoutBars(&y);
    }
    // The layout went down from the top; the node's content starts at its bottom.
    const float height = -y;
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->setPosition(child->getPosition() + ccp(0, height));
    }
    // The centre is a plain point, not a child, so it needs the same shift separately.
    pieCentre = pieCentre + ccp(0, height);
    setContentSize(CCSize(getContentSize().width, height));
    return true;
}

// y is the lower edge of what has been placed so far. With a margin of 40, a label 50 high and y
// at -40, the label's bottom is at -90 and y ends at -130.
void CStatNode::PlaceCentred(CCLabelTTF* label, float* y) {
    const CCSize size = label->getContentSize();
    *y -= size.height;
    label->setPosition(ccp((getContentSize().width - size.width) / 2, *y));
    *y -= margin;
}

// Needs item.colour set and a total other than 0; both layouts assign the colour first, and
// ShowStat does not lay out items for a total of 0. A value of 25 out of 200 reads " (25,12.50%)"
// after the name.
CCNode* CStatNode::MakeRow(const Item& item, float boxWidth, float rowWidth) {
    char figures[64];
    const double percent = static_cast<double>(item.value) * 100 / total;
    std::snprintf(figures, sizeof figures, " (%d,%.2f%%)", item.value, percent);
    CCLabelTTF* label = MakeLabel((item.name + figures).c_str(), itemFontSize, rowWidth - boxWidth - rowGap,
                                  kCCTextAlignmentLeft);
    CCLayerRectangle* box = CCLayerRectangle::create();
    CCNode* row = CCNode::create();
    box->m_bFilled = true;
    box->m_bBordered = true;
    box->m_borderColor = kBlack;
    box->setColor(*item.colour);
    box->setOpacity(255);
    box->setContentSize(CCSize(boxWidth, itemFontSize));
    const float labelHeight = label ? label->getContentSize().height : 0;
    // A wrapped label can be taller than the box, so the row takes the larger height and centres
    // both in it.
    const float height = std::max(itemFontSize, labelHeight);
    row->setContentSize(CCSize(rowWidth, height));
    box->setPosition(ccp(0, (height - itemFontSize) / 2));
    row->addChild(box);
    if (label) {
        label->setColor(kBlack);
        label->setPosition(ccp(boxWidth + rowGap, (height - labelHeight) / 2));
        row->addChild(label);
    }
    return row;
}

void CStatNode::LayoutPie(float* y) {
    // What the items leave of the total becomes one more item, so that the circle is full. It is
    // added before sorting and takes its place by size.
    const int64_t sum = SumOf(items);
    if (sum < total)
        items.push_back({GetRscString("@labeltxt_stat_other"), static_cast<int>(total - sum), 0, 0, nullptr});
    // Sorted before angles and colours are handed out, since both follow the order. Equal values
    // keep the order they were added in.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.value > b.value; });
    const float width = getContentSize().width;
    chartSize = (width - 2 * margin) * chartFactor;
    // For a total of 100, values 50, 30 and 20 give 0-180, 180-288 and 288-359. Each share is
    // rounded down and the last sector takes what is left over. The end stops at 359 because
    // SectorPoints would fold 360 back to 0. The product is 64-bit, as a value above about 5.9
    // million times 360 overflows an int.
    int64_t angle = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        item.startAngle = static_cast<int>(std::min<int64_t>(angle, 359));
        angle += static_cast<int64_t>(item.value) * 360 / total;
        item.endAngle = (i + 1 == items.size() || angle > 359) ? 359 : static_cast<int>(angle);
        item.colour = &kColours[i % kColourCount];
    }
    CCLayerRound* legend = CCLayerRound::create();
    // The three margins are those left of the pie, between pie and legend, and right of the
    // legend.
    const float legendWidth = width - chartSize - 3 * margin;
    float legendHeight = 0;
    std::vector<CCNode*> rows;
    // All rows are made first, because placing them from the top down needs the legend's full
    // height.
    for (const Item& item : items) {
        const float box = 1.5f * itemFontSize;
        boxWidths.push_back(box);
        CCNode* row = MakeRow(item, box, legendWidth - 2 * rowGap);
        legendHeight += row->getContentSize().height + (rows.empty() ? 0 : rowGap);
        rows.push_back(row);
    }
    legendHeight += 2 * rowGap;
    // Rows of 30 and 60 with a gap of 20 make a legend 150 high; they land at 100 and 20, leaving
    // one gap above and below.
    float rowY = legendHeight - rowGap;
    for (CCNode* row : rows) {
        rowY -= row->getContentSize().height;
        row->setPosition(ccp(rowGap, rowY));
        legend->addChild(row);
        rowY -= rowGap;
    }
    legend->setContentSize(CCSize(legendWidth, legendHeight));
    legend->setColor(m_borderColor);
    // The taller of pie and legend sets the height used, and the other is centred against it.
    const float block = std::max(chartSize, legendHeight);
    legend->setPosition(ccp(chartSize + 2 * margin, *y - block + (block - legendHeight) / 2));
    addChild(legend);
    chartNodes.push_back(legend);
    pieCentre = ccp(chartSize / 2 + margin, *y - block / 2);
    *y -= block + margin;
}

void CStatNode::LayoutBars(float* y) {
    const float width = getContentSize().width;
    chartSize = (width - 2 * margin) * chartFactor;
    const float line = std::max(1.0f, std::round(2 * scale));
    const float top = *y;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        item.colour = &kColours[i % kColourCount];
        // chartSize is the length of the whole total, not of the largest item: 50 out of 200 on a
        // length of 300 gives 75.
        const float box = static_cast<float>(static_cast<double>(item.value) * chartSize / total);
        boxWidths.push_back(box);
        CCNode* row = MakeRow(item, box, width - 2 * margin - line);
        *y -= row->getContentSize().height;
        // Rows start to the right of the axis line, so the bars do not cover it.
        row->setPosition(ccp(margin + line, *y));
        addChild(row);
        chartNodes.push_back(row);
        *y -= rowGap;
    }
    // The axis is made after the rows because its length is their height, including the gap below
    // the last one.
    const float rowsHeight = top - *y;
    CCLayerColor* axis = CCLayerColor::create(ccc4(0, 0, 0, 255), line, rowsHeight);
    axis->setPosition(ccp(margin, *y));
    CCLayerColor* base = CCLayerColor::create(ccc4(0, 0, 0, 255), width - 2 * margin, line);
    base->setPosition(ccp(margin, *y));
    for (CCNode* node : {static_cast<CCNode*>(axis), static_cast<CCNode*>(base)}) {
        addChild(node);
        chartNodes.push_back(node);
    }
    *y -= margin;
}

void CStatNode::AfterDrawShape() {
    const float radius = chartSize / 2;
    // Below one and a half points a circle has no steps to draw.
    if (mode != kPie || total == 0 || radius < 1.5f)
        return;
    // Each sector is filled first and outlined afterwards, so its own fill does not hide its
    // border.
    for (const Item& item : items) {
        std::vector<CCPoint> points = SectorPoints(pieCentre, radius, item.startAngle, item.endAngle);
        const ccColor3B& c = *item.colour;
        ccDrawSolidPoly(points.data(), static_cast<unsigned>(points.size()),
                        ccc4f(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
        ccDrawColor4B(m_borderColor.r, m_borderColor.g, m_borderColor.b, 255);
        ccDrawPoly(points.data(), static_cast<unsigned>(points.size()), true);
    }
}
