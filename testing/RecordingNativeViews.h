/*
 * Imitates native view creation by numbering views and writing down the calls made on them,
 * without keeping any view state. Ids are not checked: a call with an unknown or released id is
 * recorded like any other.
 */
#pragma once

#include "runtime/CPlatformInterface.h"
#include "testing/ScopedService.h"

#include <string>
#include <vector>

namespace vqtest {

// A platform that makes native views: hands out ids "view1", "view2", ... (or none when `refuse` is set)
// and records every native-view call as one line, e.g. "create view1 parent= kind=4 10,20 30x40".
class RecordingNativeViews : public CPlatformInterface {
public:
    std::string CreateNativeView(const std::string& parentViewId, int kind, int x, int y, int width,
                                 int height) override {
        // A refusal comes before the counter and the log, so it uses up no id and leaves no line;
        // the empty string is the only sign of it.
        if (refuse)
            return std::string();
        std::string id = "view" + std::to_string(++made);
        calls.push_back("create " + id + " parent=" + parentViewId + " kind=" + std::to_string(kind) + " " +
                        Rect(x, y, width, height));
        return id;
    }
    void SetNativeViewRect(const std::string& viewId, int x, int y, int width, int height) override {
        calls.push_back("rect " + viewId + " " + Rect(x, y, width, height));
    }
    void SetNativeViewOpacity(const std::string& viewId, int alpha) override {
        calls.push_back("opacity " + viewId + " " + std::to_string(alpha));
    }
    void ReleaseNativeView(const std::string& viewId) override { calls.push_back("release " + viewId); }
    bool SetNativeViewButton(const std::string& viewId, const std::string& description) override {
        // Buttons go to a separate list, so their order relative to the lines in `calls` is not
        // kept.
        buttons.push_back({viewId, description});
        return true;
    }

    struct Button {
        std::string viewId;
        std::string description;
    };
    bool refuse = false;
    int made = 0;
    std::vector<std::string> calls;
    std::vector<Button> buttons;

private:
    static std::string Rect(int x, int y, int width, int height) {
        return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
               std::to_string(height);
    }
    // Declared last, so it is constructed after the lists above and destroyed before them; they
    // exist for the whole time it does.
    ScopedService<CPlatformInterface> registration_{this};
};

}  // namespace vqtest
