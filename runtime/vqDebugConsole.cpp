/*
 * Shows printed lines in one label on a dark panel, both kept in a single shared state. The first
 * print opens the panel, and later prints append to its label. Closing drops panel and text but
 * leaves printing enabled, while disabling also makes later prints return early; nothing here
 * enables them again.
 */
#include "runtime/vqDebugConsole.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"

#include <cstdarg>
#include <string>

using cocos2d::CCLabelTTF;
using cocos2d::CCLayerColor;

namespace {

constexpr float kInset = 10;
constexpr float kFontSize = 20;

// panel and text are set and cleared together, so a non-null panel means that text can be used.
struct Console {
    bool enabled = true;
    CCLayerColor* panel = nullptr;  // retained
    CCLabelTTF* text = nullptr;     // a child of the panel
};

Console& console() {
    static Console state;
    return state;
}

void openPanel(Console& state) {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCSize view = director->getVisibleSize();
    cocos2d::CCPoint origin = director->getVisibleOrigin();
    float width = view.width * 0.7f;
    float height = view.height * 0.2f;
    state.panel = CCLayerColor::create(cocos2d::ccColor4B{0, 0, 0, 200}, width, height);
    // This reference keeps the panel valid even if its scene goes away; CloseDebugConsole releases
    // it.
    state.panel->retain();
    // The position is the panel's lower left corner: in a view 600 high the panel is 120 high and
    // sits 480 above the origin.
    state.panel->setPosition(cocos2d::CCPoint(origin.x, origin.y + view.height - height));
    state.text =
        CCLabelTTF::create("", "", kFontSize, cocos2d::CCSize(width - 2 * kInset, height - 2 * kInset),
                           cocos2d::kCCTextAlignmentLeft);
    state.text->setAnchorPoint(cocos2d::CCPoint(0, 1));
    state.text->setPosition(cocos2d::CCPoint(kInset, height - kInset));
    state.panel->addChild(state.text);
    if (cocos2d::CCScene* scene = director->getRunningScene())
        scene->addChild(state.panel, 0x7fffffff);
}

}  // namespace

void DebugPrint(const char* format, ...) {
    Console& state = console();
    if (!state.enabled || !format)
        return;
    if (!state.panel)
        openPanel(state);
    // The label itself holds the earlier lines, so its text is copied, extended and set again.
    std::string text = state.text->getString();
    va_list args;
    va_start(args, format);
    vqAppendFormatV(&text, format, args);
    va_end(args);
    state.text->setString((text + "\n").c_str());
}

void CloseDebugConsole() {
    Console& state = console();
    if (!state.panel)
        return;
    state.panel->removeFromParent();
    state.panel->release();
    state.panel = nullptr;
    state.text = nullptr;
}

void DisableDebugConsole() {
    console().enabled = false;
    CloseDebugConsole();
}

CCLayerColor* GetDebugConsole() {
    return console().panel;
}
