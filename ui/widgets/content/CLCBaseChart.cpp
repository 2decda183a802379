/*
 * Hosts a pie chart node and, when given a width, sizes it to nine tenths of that width and styles
 * it.
 */
#include "ui/widgets/content/CLCBaseChart.h"

#include "ui/layers/vqBaseChart.h"

using namespace cocos2d;

namespace {

// A chart made this high sizes itself to its data.
constexpr float kStartHeight = 10;

}  // namespace

CLCBaseChart::CLCBaseChart() : CLCNodeHost(vqBaseChart::create()) {}

vqBaseChart* CLCBaseChart::GetChart() const { return static_cast<vqBaseChart*>(hosted); }

void CLCBaseChart::SetLayoutWidth(float width) {
    setOpacity(255);
    // A width of 0 keeps the earlier one; 500 gives a chart 450 wide.
    if (width != 0)
        layoutWidth = width;
    vqBaseChart* chart = GetChart();
    if (!chart)
        return;
    chart->setContentSize(CCSize(layoutWidth / 10 * 9, kStartHeight));
    chart->m_bBordered = true;
    chart->m_borderColor = ccc3(250, 250, 250);
    chart->setColor(ccc3(250, 250, 250));
    chart->setOpacity(0);
    chart->m_bFilled = true;
}
