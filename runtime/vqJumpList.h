#pragma once

#include <string>
#include <vector>

// One task of the launcher's task list.
struct vqJumpListTask {
    std::string showName;
    std::string program;
    std::string workPath;
    std::string param;
    int icon = 0;
};

// Reads the JSON array of {"showname","program","workpath","param","icon"} and has the platform replace
// the launcher's user tasks with it. False for text that is not an array or when the platform cannot.
bool SetJumpListTasks(const char* jsonText);
