#pragma once

#include <mutex>
#include <vector>

// The raw sockets other subsystems open, kept so that a logout or a pause can close them all at once.
// Each entry points at its owner's handle variable; a handle closed here is written back as -1 so the
// owner sees it is gone. Any thread.
class vqSocketRegistry {
public:
    // Adds the variable unless it is listed already.
    void Register(int* handle);
    // Removes the first occurrence.
    void Unregister(int* handle);
    // Closes the handle (unless it is -1) and removes the entry.
    void CloseAndUnregister(int* handle);
    // Closes every listed handle that is not -1; the list itself stays.
    void CloseAll();

private:
    mutable std::mutex m_lock;
    std::vector<int*> m_handles;
};
