/*
 * Picks the layout file that suits the screen and turns it into widgets or controls. A variant is
 * the same path with a word before its extension, and a variant that cannot be used falls back to
 * the next candidate and at last to the plain path. LoadLayoutWidget tries candidates by reading
 * them, OrientedLayoutPath by asking whether the file exists. LoadLayoutControlTree turns variants
 * off for its own load and reads exactly the path it is given.
 */
#include "ui/scene/vqLayoutVariant.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/ui/GUIReader.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/scene/vqWidgetControls.h"

#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

ui::Widget* ReadLayout(const std::string& path) {
    return ui::GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
}

// "Y.json" with "3X4" -> "Y3X4.json"; empty when the path has no '.'.
std::string VariantPath(const std::string& path, const char* word) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    return path.substr(0, dot) + word + path.substr(dot);
}

const char* ShapeVariant(vqScreenShape shape) {
    switch (shape) {
        case vqScreenShape::Ratio4X3:
            return "4X3";
        case vqScreenShape::Ratio3X2:
            return "3X2";
        case vqScreenShape::Ratio18X9:
            return "18X9";
        case vqScreenShape::Other:
            break;
    }
    return nullptr;
}

ui::Widget* TryVariant(const std::string& path, const char* word) {
    if (!word)
        return nullptr;
    std::string variant = VariantPath(path, word);
    return variant.empty() ? nullptr : ReadLayout(variant);
}

}  // namespace

// Takes the nearest of three ratios for a landscape frame: 1024 by 768 gives "3X4", 1280 by 800
// (1.6) gives "2X3", and 2400 by 1080 gives "9X16", as do ties. Portrait, square and empty frames
// give null.
const char* ChooseAspectVariant(const CCSize& frame) {
    if (!(frame.width > frame.height) || frame.height <= 0)
        return nullptr;
    const float r = frame.width / frame.height;
    const float d43 = std::fabs(r - 1.3333334f);
    const float d32 = std::fabs(r - 1.5f);
    const float d169 = std::fabs(r - 1.7777778f);
    if (d43 < d32 && d43 < d169)
        return "3X4";
    if (d32 < d43 && d32 < d169)
        return "2X3";
    return "9X16";
}

ui::Widget* LoadLayoutWidget(const char* path) {
    const std::string file = path ? path : "";
    vqScreenStateServices& app = GetScreenStateServices();
    if (app.IsLayoutVariantsOff())
        return ReadLayout(file);
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (view) {
        if (ui::Widget* widget = TryVariant(file, ChooseAspectVariant(view->getFrameSize())))
            return widget;
    }
    // Reached when the frame has no aspect word, as in portrait, or when its variant did not load.
    if (ui::Widget* widget = TryVariant(file, ShapeVariant(app.GetScreenShape())))
        return widget;
    return ReadLayout(file);
}

std::string OrientedLayoutPath(const char* path, vqOrientation orientation) {
    const std::string file = path ? path : "";
    if (orientation != vqOrientation::Landscape)
        return file;
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    const char* aspect = view ? ChooseAspectVariant(view->getFrameSize()) : nullptr;
    // A landscape screen without a file for its own ratio still prefers the "9X16" one to the
    // plain path.
    for (const char* word : {aspect, "9X16"}) {
        const std::string variant = word ? VariantPath(file, word) : std::string();
        if (!variant.empty() && CCFileUtils::sharedFileUtils()->isFileExist(variant))
            return variant;
    }
    return file;
}

vqOrientation LaidOutOrientation() {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    const CCPoint scales = GetScreenStateServices().GetLayoutScales();
    if (!view || scales.x <= 0 || scales.y <= 0)
        return vqOrientation::Portrait;
    const CCSize& frame = view->getFrameSize();
    // The sides are compared in layout units, not pixels: a frame of 1000 by 800 with scales 2 and
    // 1 is 500 by 800, so Portrait.
    return frame.width / scales.x > frame.height / scales.y ? vqOrientation::Landscape
                                                            : vqOrientation::Portrait;
}

cocos2d::CCNode* LoadLayoutControlTree(const char* path, LayoutScales scales) {
    vqScreenStateServices& app = GetScreenStateServices();
    app.SetLayoutVariantsOff(true);
    ui::Widget* tree = LoadLayoutWidget(path);
    app.SetLayoutVariantsOff(false);
    // The scales are taken from the tree's size before the controls are created from it.
    if (tree && scales == LayoutScales::OfTree)
        app.ComputeDesignScales(tree->getSize());
    return tree ? vqWidgetControls::CreateFromWidget(tree, cocos2d::CCPointZero) : nullptr;
}
