#include "app/server/vqSocketRegistry.h"

#include "engine/core/CCCommon.h"
#include "runtime/im/CBSDSocket.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Linux lets go of the descriptor even when close reports an error, so the variable is cleared either
// way: a number kept there could name a file opened later, which the next close would take away.
void closeHandle(int* handle) {
    if (*handle == -1)
        return;
    if (::close(*handle) != 0)
        cocos2d::CCLog("closing socket %d failed: %s", *handle, std::strerror(errno));
    *handle = -1;
}

}  // namespace

void vqSocketRegistry::Register(int* handle) {
    if (!handle)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    if (std::find(m_handles.begin(), m_handles.end(), handle) == m_handles.end())
        m_handles.push_back(handle);
}

void vqSocketRegistry::Unregister(int* handle) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = std::find(m_handles.begin(), m_handles.end(), handle);
    if (found != m_handles.end())
        m_handles.erase(found);
}

void vqSocketRegistry::Register(CBSDSocket* socket) {
    if (!socket)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    if (std::find(m_sockets.begin(), m_sockets.end(), socket) == m_sockets.end())
        m_sockets.push_back(socket);
}

void vqSocketRegistry::Unregister(CBSDSocket* socket) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_sockets.erase(std::remove(m_sockets.begin(), m_sockets.end(), socket), m_sockets.end());
}

void vqSocketRegistry::CloseAndUnregister(int* handle) {
    if (!handle)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    closeHandle(handle);
    auto found = std::find(m_handles.begin(), m_handles.end(), handle);
    if (found != m_handles.end())
        m_handles.erase(found);
}

void vqSocketRegistry::CloseAll() {
    cocos2d::CCLogDetail("CloseAllSocket...");
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (int* handle : m_handles)
            closeHandle(handle);
        // Under the lock: an owner that unregisters waits for this, so no socket goes away mid-call.
        for (CBSDSocket* socket : m_sockets)
            socket->Shutdown();
    }
    cocos2d::CCLogDetail("CloseAllSocket over");
}
