/*
 * Shows a percentage as a picture cut to length, with an optional text over it. MakeBar loads the
 * picture and stretches it to the content size of that moment, so the size has to be set before it
 * runs. SetPercent cuts the picture and refreshes the text. UpdateLabel creates the label on the
 * first visit or change of percent after a format is set.
 */
#include "ui/widgets/controls/CLCProgress.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/LoadingBar.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// Keeps the text above the bar even when MakeBar adds a new picture after the label.
constexpr int kLabelZOrder = 10;

}  // namespace

CLCProgress::CLCProgress() {
    typeCode = kTypeCode;
    gap = borderGap = lrBorderGap = tbBorderGap = 0;
}

void CLCProgress::visit() {
    UpdateLabel(false);
    CLCBase::visit();
}

bool CLCProgress::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    setOpacity(0);
    setColor(widget->getColor());
    auto* bar = dynamic_cast<ui::LoadingBar*>(widget);
    // A widget that is not a loading bar gives an empty path, so MakeBar makes no picture and the
    // percent is 0.
    barImagePath = bar ? bar->getTextureFileName() : "";
    if (!CLCBase::InitFromWidget(widget, anchorOffset))
        return false;
    MakeBar(widget->getColor());
    SetPercent(bar ? bar->getPercent() : 0);
    return true;
}

bool CLCProgress::CopyFrom(const CLCBase* src) {
    auto* source = dynamic_cast<const CLCProgress*>(src);
    if (!source)
        return CLCBase::CopyFrom(src);
    auto* from = const_cast<CLCProgress*>(source);
    gap = source->gap;
    borderGap = source->borderGap;
    lrBorderGap = source->lrBorderGap;
    tbBorderGap = source->tbBorderGap;
    barImagePath = source->barImagePath;
    ignoreAnchorPointForPosition(false);
    setContentSize(from->getContentSize());
    setPosition(from->getPosition());
    setAnchorPoint(from->getAnchorPoint());
    setColor(from->getColor());
    setOpacity(from->getOpacity());
    textFormat = source->textFormat;
    textFontName = source->textFontName;
    textFontSize = source->textFontSize;
    if (!CLCBase::CopyFrom(src))
        return false;
    MakeBar(from->getColor());
    percent = -1;  // shows the source's value whatever this one held
    SetPercent(source->percent);
    return true;
}

void CLCProgress::Clear() {
    CLCBase::Clear();
    // Both pointers are tested before use elsewhere; null lets the next visit create a label
    // afresh.
    m_pBar = nullptr;
    m_pLabel = nullptr;
}

void CLCProgress::MakeBar(const ccColor3B& tint) {
    if (m_pBar) {
        m_pBar->removeFromParentAndCleanup(true);
        m_pBar = nullptr;
    }
    m_pBar = barImagePath.empty() ? nullptr : CCSprite::create(barImagePath.c_str());
    if (!m_pBar)
        return;
    // Taken before the cut below, since setTextureRect changes the sprite's content size. Scale
    // and cut both work from the whole picture: one 200 wide in a box of 100 gets scale 0.5, and
    // at 35 percent a cut of 70 shows 35 wide.
    barImageSize = m_pBar->getContentSize();
    const CCSize box = getContentSize();
    m_pBar->setScaleX(barImageSize.width > 0 ? box.width / barImageSize.width : 0);
    m_pBar->setScaleY(barImageSize.height > 0 ? box.height / barImageSize.height : 0);
    m_pBar->setColor(tint);
    m_pBar->ignoreAnchorPointForPosition(false);
    m_pBar->setAnchorPoint(CCPointZero);
    m_pBar->setPosition(CCPointZero);
    // A new picture is whole: cut it to the percent already held.
    m_pBar->setTextureRect(CCRect(0, 0, barImageSize.width * percent / 100, barImageSize.height));
    addChild(m_pBar);
}

void CLCProgress::SetPercent(int value) {
    if (value == percent)
        return;
    // Values outside the range are pulled to its ends: 150 is held as 100 and -5 as 0.
    percent = std::clamp(value, 0, 100);
    if (m_pBar)
        m_pBar->setTextureRect(CCRect(0, 0, barImageSize.width * percent / 100, barImageSize.height));
    UpdateLabel(true);
}

// With percent 35, "%d%%" gives "35%". Any other percent sign, even one at the very end, is copied
// as it stands.
std::string CLCProgress::FormatText() const {
    // "%d" and "%%" as printf reads them; the owner's format never reaches printf itself.
    std::string text;
    for (size_t i = 0; i < textFormat.size(); ++i) {
        if (textFormat[i] == '%' && i + 1 < textFormat.size() && textFormat[i + 1] == 'd') {
            text += std::to_string(percent);
            ++i;
        } else if (textFormat[i] == '%' && i + 1 < textFormat.size() && textFormat[i + 1] == '%') {
            text += '%';
            ++i;
        } else {
            text += textFormat[i];
        }
    }
    return text;
}

void CLCProgress::UpdateLabel(bool force) {
    if (textFormat.empty() || textFormat.size() >= kMaxFormatLength)
        return;
    const CCPoint centre(getContentSize().width / 2, getContentSize().height / 2);
    if (m_pLabel) {
        // The call from visit stops here once a label exists, so a changed format or text colour
        // shows with the next change of percent.
        if (!force)
            return;
        m_pLabel->setColor(textColor);
        m_pLabel->setString(FormatText().c_str());
        m_pLabel->setPosition(centre);
        return;
    }
    m_pLabel = CCLabelTTF::create(FormatText().c_str(), textFontName.c_str(), textFontSize, false, false,
                                  kControlFontWeight);
    if (!m_pLabel)
        return;
    m_pLabel->ignoreAnchorPointForPosition(false);
    m_pLabel->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pLabel->setPosition(centre);
    m_pLabel->setColor(textColor);
    addChild(m_pLabel, kLabelZOrder);
    sortAllChildren();
}
