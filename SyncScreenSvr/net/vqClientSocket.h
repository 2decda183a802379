#pragma once

#include "SyncScreenSvr/net/vqMsgSocket.h"

#include <string>
#include <vector>

// A framed socket that makes outgoing connections: to one address, or to a list of addresses raced
// against each other, the first that answers winning.
class vqClientSocket : public vqMsgSocket {
public:
    // Ends a connection or an attempt with state 2; nothing when idle.
    virtual void close();
    // One address; always runs on its own worker thread.
    bool connect(const char* host, int port);
    // Every address at once; the worker runs in the roll when roll is true, else on its own thread.
    bool connectAny(const std::vector<std::string>& addresses, int port, bool roll);

protected:
    ~vqClientSocket() override = default;
};
