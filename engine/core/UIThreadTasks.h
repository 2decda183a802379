#pragma once

#include <functional>

namespace engine {

// Any thread: the task runs on the UI thread at the start of the next frame of the director that exists
// now, and a loop that waits wakes for it; false (the task dropped) when there is none. Unlike
// CCDirector::runOnUIThread it holds while the director is being torn down, so a worker that may outlive
// the director posts through it.
bool postToUIThread(std::function<void()> task);

}  // namespace engine
