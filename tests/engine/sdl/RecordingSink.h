#pragma once

#include "engine/sdl/InputSink.h"

#include <string>
#include <vector>

namespace sdltest {

// Writes each input it gets as one line: "began 10,70", "text \x04\x01", "wheel -2 34 256 0", ...
class RecordingSink : public engine::sdl::InputSink {
public:
    std::vector<std::string> lines;
    bool editorAttached = false;
    bool allowClose = true;

    void touchBegan(const cocos2d::CCPoint& p) override { add("began", p); }
    void touchMoved(const cocos2d::CCPoint& p) override { add("moved", p); }
    void touchEnded(const cocos2d::CCPoint& p) override { add("ended", p); }
    void touchCancelled(const cocos2d::CCPoint& p) override { add("cancelled", p); }
    void backKey() override { lines.push_back("back"); }
    bool isEditorAttached() override { return editorAttached; }
    void insertText(const std::string& utf8) override { lines.push_back("text " + utf8); }
    void setCompositionText(const std::string& utf8) override { lines.push_back("compose " + utf8); }
    void deleteBackward() override { lines.push_back("delete"); }
    void wheel(int modifiers, int delta, int x, int y) override
    {
        lines.push_back("wheel " + std::to_string(modifiers) + " " + std::to_string(delta) + " " + std::to_string(x) +
                        " " + std::to_string(y));
    }
    void surfaceSizeChanged(int w, int h) override { lines.push_back("size " + std::to_string(w) + "x" + std::to_string(h)); }
    void enterBackground() override { lines.push_back("background"); }
    void enterForeground() override { lines.push_back("foreground"); }
    bool closeRequested() override
    {
        lines.push_back("close?");
        return allowClose;
    }

private:
    void add(const char* what, const cocos2d::CCPoint& p)
    {
        lines.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)));
    }
};

}  // namespace sdltest
