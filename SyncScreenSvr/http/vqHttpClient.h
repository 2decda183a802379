#pragma once

#include "SyncScreenSvr/http/vqHttpSocket.h"
#include "SyncScreenSvr/net/vqTcpClient.h"
#include "SyncScreenSvr/net/vqTcpServer.h"

#include <atomic>
#include <string>

// One connection of an HTTP server: dispatches each request by method and writes the responses. The
// server only answers requests; it never closes a connection after a response (the peer or the 120-second
// idle time-out does).
class vqHttpClient : public vqTcpClient {
public:
    using vqHttpMsg = vqHttpSocket::vqHttpMsg;

    void handleMessage(vqBaseMsg* message) override;
    vqMsgSocket* createSocket(int handle) override;

    virtual void onGet(const std::string& path, const vqHttpMsg& request);
    virtual void onPost(const std::string& path, const vqHttpMsg& request);
    virtual void onHead(const std::string& path, const vqHttpMsg& request);
    virtual void onUpload(const std::string& path, const vqHttpMsg& request);
    virtual void sendError(int status);
    // Serves a file of the file layer (1 byte to 20 MiB); 404 otherwise.
    virtual void sendFile(int status, const std::string& path, bool headOnly);
    virtual void sendData(int status, const void* data, size_t length, const char* contentType);
    virtual void dispatchRequest(const vqHttpMsg& request);

    static constexpr int kIdleTimeoutSeconds = 120;
    static constexpr int64_t kMaxServedFile = 20 * 1024 * 1024;

protected:
    ~vqHttpClient() override = default;
    bool keepAlive() const { return keepAlive_; }

private:
    void queueResponse(vqHttpMsg* response);
    std::atomic<bool> keepAlive_{false};
};

// Common base of the library's HTTP servers.
class vqHttpServer : public vqTcpServer {
protected:
    ~vqHttpServer() override = default;
};
