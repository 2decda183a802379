#pragma once

#include <functional>
#include <string>

namespace vqtest {

// A virtual X server for tests that need a real display (the clipboard, GTK dialogs): the first call
// starts `Xvfb` on a display number the server picks itself and points DISPLAY at it; the server runs
// until the test process ends. GTK binds to the display it starts on, so one server serves the whole
// process. False, with the reason, when Xvfb cannot start: the caller skips. The first call's screen
// (width x height x depth) is the one the server has.
class VirtualDisplay {
public:
    static bool ensure(std::string* why, const char* screen = "1280x1024x24");
};

// Runs `check` as a program started without a display would, in a fresh process of the test's own: GTK
// keeps a failed start for the whole process, and the display of the tests' process stays as it is. The
// test fails with what `check` answers unless that is empty.
void ExpectWithoutADisplay(const std::function<std::string()>& check);

}  // namespace vqtest
