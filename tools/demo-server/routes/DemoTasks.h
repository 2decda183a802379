#pragma once

// The demo's tasks: the task centre's page lists them and the home page's count is of those still open.

namespace demo {

struct DemoTask {
    const char* title;
    const char* state;
    bool done;
};

inline constexpr DemoTask kDemoTasks[] = {
    {"Sign in on five school days this week", "3 of 5 days - 10 points", false},
    {"Finish an exercise pack", "Any pack from Exercise packs - 20 points", false},
    {"Read a school news article", "Done - 5 points", true},
    {"Hand in this week's homework on time", "Due Friday - 30 points", false},
};

inline int OpenDemoTaskCount() {
    int open = 0;
    for (const DemoTask& task : kDemoTasks)
        open += task.done ? 0 : 1;
    return open;
}

}  // namespace demo
