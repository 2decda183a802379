#pragma once

#include "SyncScreenSvr/core/vqBaseThread.h"

#include <netinet/in.h>

#include <cstdint>
#include <string>

// One TCP socket handle on an active object, so that every connection has its own step. Sockets are
// non-blocking in use: a step polls with a zero time-out and does what is ready.
class vqSocket : public vqBaseThread {
public:
    vqSocket() = default;

    virtual bool attach(int handle);
    virtual bool create(int type, int protocol);
    virtual bool resolve(const char* host, int port);
    virtual bool bind(int port);
    // Starts a connection on handle (the object's own for -1). "Would block" counts as started.
    virtual bool connectTo(const sockaddr_in& address, int handle);
    virtual bool listen(int backlog);
    virtual bool listenOn(int port, bool blocking);
    // Accepts one pending connection, non-blocking; writes the peer's dotted address when asked.
    virtual bool accept(int* handle, std::string* peer);
    virtual int closeSocket();

    void setTimeout(int seconds, int handle);
    // One poll with a zero time-out. 0 with the flags set, -1 without a handle or when polling fails.
    int poll(bool* readable, bool* writable, bool* error);

    int handle() const { return handle_; }
    const sockaddr_in& address() const { return address_; }
    // The local port the handle is bound to; 0 when there is none.
    int localPort() const;

protected:
    ~vqSocket() override;
    void onEnd() override { closeSocket(); }
    int wakeHandle() const override { return handle_; }

    std::atomic<int> handle_{-1};  // read unlocked by the worker's idle wait
    sockaddr_in address_{};
    int timeout_ = 20;
};

namespace vqSocketIo {
bool setNonBlocking(int handle);
// True for the errors that mean "try again later" on a non-blocking socket.
bool wouldBlock(int error);
}  // namespace vqSocketIo
