// A button made from a layout widget or copied from another, and a button shown as a native view.
#include "ui/widgets/controls/CLCButton.h"

#include "base/vqJson.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "engine/core/ui/Button.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

const char* WidgetParam(const std::string& widgetName, const char* suffix) {
    return static_cast<const char*>(GetGlobalParam((widgetName + suffix).c_str()));
}

GLubyte Scaled(GLubyte channel, float factor) {
    return static_cast<GLubyte>(std::min(255.0f, channel * factor));
}

std::string ColorText(const ccColor3B& color) {
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

std::string FullPath(const std::string& path) {
    return path.empty() ? path : CCFileUtils::sharedFileUtils()->fullPathForFilename(path.c_str());
}

}  // namespace

void CLCButton::ApplyTouchParam(const std::string& widgetName) {
    if (!disabled && !IsWidgetTouchDisabled(widgetName))
        RegisterTouch();
}

bool CLCButton::InitFromWidget(ui::Widget* widget, const CCPoint& offset) {
    auto* source = dynamic_cast<ui::Button*>(widget);
    if (!source)
        return false;
    RemoveLook();
    const CCPoint anchorOffset = PlaceOverWidget(widget, offset);
    setOpacity(widget->getOpacity());
    setColor(widget->getColor());
    fillColor = widget->getColor();
    disabled = !widget->isEnabled();
    const std::string widgetName = GetWidgetBaseName(widget);
    ApplyTouchParam(widgetName);
    ForgetDynamicText(&title);
    const char* shown = WidgetParam(widgetName, "_Widget_ShowText");
    title = shown ? shown : source->getTitleText();
    BindDynamicText(&title);
    textColor = source->getTitleColor();
    pressedTextColor = {Scaled(textColor.r, 0.7f), Scaled(textColor.g, 0.7f), Scaled(textColor.b, 0.7f)};
    disabledTextColor = {128, 128, 128};
    fontSize = source->getTitleFontSize() * GetScreenStateServices().GetLayoutScales().y;
    normalImagePath = source->getNormalFileName();
    pressedImagePath = source->getClickedFileName();
    disabledImagePath = source->getDisabledFileName();
    AddStateSprites(widget->getOpacity());
    if (normalSprite)
        setOpacity(0);
    m_fontName = source->getTitleFontName();
    if (!title.empty()) {
        titleLabel = MakeTitleLabel(m_fontName.c_str(), textColor);
        if (titleLabel)
            addChild(titleLabel);
        CentreTitles();
    }
    return CLCBase::InitFromWidget(widget, anchorOffset);
}

bool CLCButton::CopyFrom(const CLCBase* src) {
    auto* source = dynamic_cast<CLCButton*>(const_cast<CLCBase*>(src));
    if (!source || source == this)
        return CLCBase::CopyFrom(src);
    RemoveLook();
    TakePlaceOf(source);
    fillColor = source->getColor();
    disabled = source->disabled;
    imageTint = source->imageTint;
    ForgetDynamicText(&title);
    title = source->title;
    BindDynamicText(&title);
    textColor = source->textColor;
    pressedTextColor = source->pressedTextColor;
    disabledTextColor = source->disabledTextColor;
    fontSize = source->fontSize;
    ApplyTouchParam(source->name);
    normalImagePath = source->normalImagePath;
    pressedImagePath = source->pressedImagePath;
    disabledImagePath = source->disabledImagePath;
    AddStateSprites(source->normalSprite ? source->normalSprite->getOpacity() : 255);
    if (normalSprite)
        setOpacity(0);
    if (source->titleLabel) {
        m_fontName = source->titleLabel->getFontName();
        titleLabel = MakeTitleLabel(m_fontName.c_str(), textColor);
        if (titleLabel)
            addChild(titleLabel);
        CentreTitles();
    }
    return CLCBase::CopyFrom(src);
}

bool CLCButton::CreateNativeView() {
    if (!CLCBase::CreateNativeView())
        return false;
    vqJson look;
    look.setStdString("text", title);
    look.setInt("fontsize", static_cast<int>(std::lround(fontSize)));
    look.setStdString("textcolor", ColorText(textColor));
    look.setStdString("backgroundcolor", ColorText(layerColor));
    look.setStdString("normalimage", FullPath(normalImagePath));
    look.setStdString("clickimage", FullPath(pressedImagePath));
    look.setStdString("disableimage", FullPath(disabledImagePath));
    std::string description;
    look.toString(&description);
    GetPlatformInterface().SetNativeViewButton(nativeViewId, description);
    return true;
}

bool CLCButton::OnNativeViewEvent(vqJson*) {
    // The view's tap is a completed tap, with the same guards (disabled, 200 ms).
    OnButtonTouch(this, kTouchNodeTapped);
    return true;
}
