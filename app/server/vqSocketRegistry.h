#pragma once

#include <mutex>
#include <vector>

class CBSDSocket;

// The raw sockets other subsystems open, kept so that a logout or a pause can close them all at once.
// Each entry points at its owner's handle variable; a handle closed here is written back as -1 so the
// owner sees it is gone. Socket objects whose worker owns the handle are only shut down: their worker
// sees the end at once and closes the handle itself, so its number is never reused under it. Any thread.
class vqSocketRegistry {
public:
    void Register(CBSDSocket* socket);
    // Returns once no close-all is reaching the socket, so its owner may then destroy it.
    void Unregister(CBSDSocket* socket);
    // Adds the variable unless it is listed already.
    void Register(int* handle);
    // Removes the first occurrence.
    void Unregister(int* handle);
    // Closes the handle (unless it is -1) and removes the entry.
    void CloseAndUnregister(int* handle);
    // Closes every listed handle that is not -1 and shuts every listed socket down; the list itself stays.
    void CloseAll();

private:
    mutable std::mutex m_lock;
    std::vector<int*> m_handles;
    std::vector<CBSDSocket*> m_sockets;
};
