#pragma once

#include <netinet/in.h>

#include <mutex>
#include <string>

// One BSD socket handle (IPv4, stream or datagram) that the client's own TCP and UDP code builds on:
// resolving, connecting with the time-outs and buffer sizes the servers expect, listening, and sending all
// of a buffer or nothing.
//
// One thread owns the object and is the only one that closes its handle; another thread stops a blocked
// call with Shutdown, which never closes, so a handle number is never reused under its owner.
class CBSDSocket {
public:
    static constexpr int kDefaultTimeout = 20;
    static constexpr int kBufferSize = 65536;

    CBSDSocket() = default;
    virtual ~CBSDSocket();
    CBSDSocket(const CBSDSocket&) = delete;
    CBSDSocket& operator=(const CBSDSocket&) = delete;

    // Closes the current handle and takes the given one.
    virtual bool Attach(int handle);
    // A new IPv4 socket of the type (SOCK_STREAM, SOCK_DGRAM) with the time-out applied.
    virtual bool Create(int type, int protocol);
    virtual bool CreateBroadcastUdp();
    // Stores the first IPv4 address of the name with the port.
    virtual bool ResolveHost(const char* host, int port);
    virtual bool Bind(int port);
    // Connects the open handle; then both buffers are set to kBufferSize.
    virtual bool Connect(const sockaddr* address, socklen_t length);
    virtual bool Listen(int backlog);
    // Resolves, makes a new socket of the type and connects it.
    virtual bool ConnectHost(int type, const char* host, int port, int protocol);
    virtual bool StartServer(int port);
    // The accepted handle, and the peer's dotted address when asked.
    virtual bool Accept(int* handle, std::string* address);
    virtual bool AcceptInto(CBSDSocket* other, std::string* address);
    // Sends every byte (a reset peer never raises SIGPIPE); the length, 0 for an empty buffer, else -1.
    virtual int Send(const void* data, int length, int flags);
    // One receive: bytes, 0 at an orderly close, -1 on error or time-out.
    virtual int Receive(void* buffer, int size, int flags);
    // Owner's thread: closes an open handle; 0 when it was closed already.
    virtual int Close();
    // Null address: the broadcast address.
    virtual bool SendToText(const void* data, int length, const char* address, int port);
    // The address and port in host order.
    virtual bool SendTo(const void* data, int length, uint32_t address, int port);
    virtual bool SendToAddress(const void* data, int length, const sockaddr_in& address);

    // Send time-out seconds / 2, receive time-out seconds; 0 on success or with no handle.
    int SetTimeout(int seconds);
    // Any thread: ends the connection's traffic so that a blocked or polling owner sees the end at once.
    // The handle stays open until its owner closes it.
    void Shutdown();
    // Bytes waiting to be read; -1 on error.
    int GetReadableSize() const;

    int GetHandle() const;
    bool IsOpen() const { return GetHandle() != -1; }
    const sockaddr_in& GetAddress() const { return m_address; }
    int GetTimeout() const { return m_nTimeout; }

private:
    // Replaces the handle under the lock that Shutdown takes.
    void SetHandle(int handle);
    bool ApplyTimeout();

    mutable std::mutex m_handleLock;
    int m_handle = -1;
    sockaddr_in m_address{};
    int m_nTimeout = kDefaultTimeout;
};
