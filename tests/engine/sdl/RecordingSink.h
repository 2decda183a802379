/*
 * An InputSink that turns each call into a line of text, so that a test can compare a whole run of
 * input with one list, order included. Nothing is filtered or merged, and a call made twice shows
 * up as two lines. Tests spell these lines out, so a change of format here breaks their
 * expectations.
 */
#pragma once

#include "engine/sdl/InputSink.h"

#include <string>
#include <vector>

namespace sdltest {

// Writes each input it gets as one line: "began 10,30", "key 3", "wheel 8 120 30 40", ...
class RecordingSink : public engine::sdl::InputSink {
public:
    std::vector<std::string> lines;
    // The answer closeRequested gives; the request is recorded whether it is granted or refused.
    bool allowClose = true;

    void touchBegan(int x, int y) override { add("began", x, y); }
    void touchMoved(int x, int y) override { add("moved", x, y); }
    void touchEnded(int x, int y) override { add("ended", x, y); }
    void touchCancelled(int x, int y) override { add("cancelled", x, y); }
    void hover(int x, int y) override { add("hover", x, y); }
    bool key(cocos2d::CCEGLView::Key key) override
    {
        lines.push_back("key " + std::to_string(static_cast<int>(key)));
        return true;
    }
    void textInput(const std::string& utf8) override { lines.push_back("text " + utf8); }
    void composition(const std::string& utf8) override { lines.push_back("compose " + utf8); }
    void wheel(int modifiers, int delta, int x, int y) override
    {
        lines.push_back("wheel " + std::to_string(modifiers) + " " + std::to_string(delta) + " " + std::to_string(x) +
                        " " + std::to_string(y));
    }
    void resized(int w, int h) override { lines.push_back("size " + std::to_string(w) + "x" + std::to_string(h)); }
    // One call serves both directions: false is written as restored.
    void minimized(bool minimized) override { lines.push_back(minimized ? "minimized" : "restored"); }
    bool closeRequested() override
    {
        lines.push_back("close?");
        return allowClose;
    }

private:
    // Common form of the inputs that carry only a position, such as "hover 5,6".
    void add(const char* what, int x, int y)
    {
        lines.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

}  // namespace sdltest
