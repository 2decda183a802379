#pragma once

#include <cstdint>
#include <string>

class vqJson;

// The task centre's page event ("_taskcenter_event"): type 1 asks for the task messages; the page always
// hears success.
class vqTaskCenterEvent {
public:
    // Listens to the event for as long as the web views run.
    static void Listen();
    static std::string OnEvent(int64_t browserId, vqJson* data);
};
