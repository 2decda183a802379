/*
 * Collects counted items, turns them into pie sectors and draws those sectors as part of the
 * rounded layer's drawing. addItem stores counts and retained labels; layout checks them against
 * the total, fills a shortfall, sorts and leaves angles in the items; AfterDrawShape turns the
 * angles into point fans again on each draw. Items therefore have to be added before layout.
 * Drawing a leader line also shows and places the item's label, so label positions depend on the
 * last draw and not on layout.
 */
#include "ui/layers/vqBaseChart.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDrawingPrimitives.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSectorFan.h"
#include "ui/common/vqStdFontSize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
constexpr float kNoDataFontSize = 60;
constexpr float kLabelWidth = 200;
// A chart made this high sizes itself to its content.
constexpr float kGrowHeight = 10;
// One colour more than kMostItems, because layout may append the remainder to a full list of 20.
// The index is the item's place after sorting, so the largest count takes the first colour unless
// it brought its own.
constexpr ccColor3B kColours[vqBaseChart::kMostItems + 1] = {
    {128, 183, 224}, {43, 122, 161}, {248, 221, 114}, {167, 136, 82},  {138, 80, 164},  {229, 121, 145},
    {160, 139, 182}, {183, 197, 232}, {173, 212, 87}, {0, 255, 255},   {220, 20, 60},   {0, 100, 0},
    {139, 0, 139},   {72, 61, 139},   {255, 20, 147}, {105, 105, 105}, {178, 34, 34},   {34, 139, 34},
    {220, 220, 220}, {255, 215, 0},   {32, 32, 32},
};

double NormalisedAngle(float angle) { return angle < 0 ? angle + 360.0 : angle; }

}  // namespace

vqBaseChart* vqBaseChart::create() {
    auto* chart = new (std::nothrow) vqBaseChart();
    if (!chart)
        return nullptr;
    if (!chart->init()) {
        delete chart;
        return nullptr;
    }
    chart->autorelease();
    return chart;
}

vqBaseChart::~vqBaseChart() {
    for (Item& item : items)
        CC_SAFE_RELEASE(item.label);
}

bool vqBaseChart::init() {
    if (!CCLayerRound::init())
        return false;
    scale = GetScreenStateServices().GetDesignScale();
    margin = 40 * scale;
    labelFontSize = static_cast<float>(StdFontSize(35));
    legendGap = 20 * scale;
    return true;
}

// Null text counts as empty and gives a sector without a label. Item is a plain struct whose
// copies share the label pointer, so the single retain here is matched by the single release in
// the destructor, however often sorting moves the items.
bool vqBaseChart::addItem(const char* text, int count, int explode, const ccColor3B* color) {
    Item item;
    item.text = text ? text : "";
    item.count = count;
    item.explode = explode;
    if (color) {
        item.hasColor = true;
        item.color = *color;
    }
    if (!item.text.empty()) {
        item.label = CCLabelTTF::create(GetRscString(item.text.c_str()), kFont, labelFontSize,
                                        CCSize(kLabelWidth, labelFontSize), kCCTextAlignmentLeft);
        if (item.label) {
            item.label->setColor(ccc3(0, 0, 0));
            item.label->retain();
        }
    }
    items.push_back(item);
    return true;
}

void vqBaseChart::LayoutSectors() {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.count > b.count; });
    float angle = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        item.startAngle = angle;
        // Whole degrees, rounded down, in 64 bits so that count * 360 cannot overflow. Counts 5, 1
        // and 1 of 7 end at 257, 308 and 359: the last item is stretched to take up what the
        // rounding lost.
        item.endAngle = angle + static_cast<float>(static_cast<int64_t>(item.count) * 360 / total);
        if (i + 1 == items.size() || item.endAngle >= 360)
            item.endAngle = 359;
        angle = item.endAngle;
        // hasColor stays false for a palette colour, so a later layout hands colours out again by
        // the new order.
        if (!item.hasColor)
            item.color = kColours[std::min(i, static_cast<size_t>(kMostItems))];
        if (item.label) {
            // Labels stay hidden until DrawLeaderLine places them; without leader lines they are
            // not seen at all.
            item.label->setVisible(false);
            if (!item.label->getParent())
                addChild(item.label);
        }
    }
}

bool vqBaseChart::layout(int newTotal) {
    total = newTotal;
    hidden = false;
    if (static_cast<int>(items.size()) > kMostItems)
        return false;
    const float width = getContentSize().width;
    const float rememberedHeight = getContentSize().height;
    // Both values are reset on each call, so a caller that wants leader lines has to set
    // showLeaderLines after layout.
    showLeaderLines = false;
    pieRatio = 1;
    // The height is not known yet, so y runs down from the top edge as a negative offset; the loop
    // over the children below lifts them by the final height.
    float y = -margin;
    if (titleNode) {
        const CCSize size = titleNode->getContentSize();
        titleNode->setPosition(ccp((width - size.width) / 2 + margin, y - size.height));
        if (!titleNode->getParent())
            addChild(titleNode);
        y -= size.height + margin;
    }
    if (total != 0) {
        int64_t sum = 0;
        for (const Item& item : items)
            sum += item.count;
        if (sum > total)
            return false;
        // The added item makes the counts sum up to the total, which LayoutSectors needs for a
        // closed circle.
        if (sum < total)
            addItem("@labeltxt_stat_other", static_cast<int>(total - sum), 0, nullptr);
        pieDiameter = (width - 2 * margin) * pieRatio;
        LayoutSectors();
        y -= pieDiameter;
    } else if (!noDataLabel) {
        noDataLabel = CCLabelTTF::create(GetRscString("@labeltxt_stat_nodata"), kFont, kNoDataFontSize * scale,
                                         CCSize(std::max(1.0f, width - 2 * margin), 0), kCCTextAlignmentCenter);
        if (noDataLabel) {
            noDataLabel->setColor(noDataColor);
            noDataLabel->ignoreAnchorPointForPosition(false);
            noDataLabel->setAnchorPoint(ccp(0.5f, 1));
            noDataLabel->setPosition(ccp(width / 2, y));
            addChild(noDataLabel);
            y -= noDataLabel->getContentSize().height + 2 * margin;
        }
    }
    // With width 400, margin 40, no title, labelFontSize 35 and labelRadiusExtra 0, the pie is 320
    // across, y ends at -360 and the height becomes 400 + 70 = 470. Any remembered height other
    // than exactly kGrowHeight is kept.
    const float height = rememberedHeight == kGrowHeight
                             ? margin - y + 2 * labelRadiusExtra + 2 * labelFontSize
                             : rememberedHeight;
    if (CCArray* children = getChildren()) {
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
            child->setPosition(ccp(child->getPosition().x, child->getPosition().y + height));
        }
    }
    centre = ccp(width / 2, height / 2);
    setContentSize(CCSize(width, height));
    return true;
}

std::vector<CCPoint> vqBaseChart::SectorOf(const Item& item) const {
    const float radius = pieDiameter / 2;
    // SectorFan gets its range in steps, with as many steps to the full circle as the radius has
    // units. For radius 160, a sector from 0 to 90 degrees runs from 0 to 40, and the added 1
    // takes it to 41, over the start of its neighbour, so no gap shows between them.
    double first = NormalisedAngle(item.startAngle) / 360.0 * radius;
    double last = NormalisedAngle(item.endAngle) / 360.0 * radius + 1;
    if (first > last)
        std::swap(first, last);
    std::vector<CCPoint> fan = SectorFan(centre, radius, first, last);
    // Any non-zero explode moves the sector by the same kExplodeDistance, along the line from the
    // centre to the middle point of its fan. A zero length has no direction and would divide by
    // zero.
    if (item.explode && fan.size() > 1) {
        const CCPoint middle = fan[fan.size() / 2];
        const float dx = middle.x - centre.x, dy = middle.y - centre.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 0) {
            const CCPoint offset(kExplodeDistance * dx / length, kExplodeDistance * dy / length);
            for (CCPoint& point : fan)
                point = point + offset;
        }
    }
    return fan;
}

void vqBaseChart::DrawLeaderLine(const Item& item, const std::vector<CCPoint>& fan) const {
    if (!item.label || fan.size() < 2)
        return;
    const CCPoint& inner = fan[fan.size() / 2];
    const float r1 = pieDiameter / 2, r2 = labelRadiusExtra + r1;
    // fan[0] is the sector's own tip, so the difference is a pure radius vector even for an
    // exploded sector. With r1 160 and labelRadiusExtra 40 it is stretched by 1.25. AfterDrawShape
    // has already turned away tiny pies, so r1 is not 0.
    const CCPoint outer = centre + (inner - fan[0]) * (r2 / r1);
    ccDrawLine(inner, outer);
    const bool right = outer.x > centre.x;
    item.label->setVisible(true);
    item.label->ignoreAnchorPointForPosition(false);
    // The label's near edge sits on the line's end, so the text grows away from the pie on both
    // sides.
    item.label->setAnchorPoint(ccp(right ? 0 : 1, 0.5f));
    item.label->setHorizontalAlignment(right ? kCCTextAlignmentLeft : kCCTextAlignmentRight);
    item.label->setPosition(outer);
}

void vqBaseChart::AfterDrawShape() {
    // Below one and a half points a circle has no steps to draw.
    if (hidden || total == 0 || pieDiameter / 2 < 1.5f)
        return;
    for (const Item& item : items) {
        const std::vector<CCPoint> fan = SectorOf(item);
        const ccColor3B& c = item.color;
        ccDrawSolidPoly(fan.data(), static_cast<unsigned>(fan.size()),
                        ccc4f(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
        if (showLeaderLines)
            DrawLeaderLine(item, fan);
    }
}
