#pragma once

#include <cstddef>
#include <string>

typedef void CURL;

// A raw byte stream to a server, over TLS for "https://" URLs (certificate and host name always verified)
// and plain TCP for "http://": the connection is made, nothing is sent. Protocols of our own (the
// WebSocket client) speak through it. One thread at a time.
class vqStreamConnect {
public:
    vqStreamConnect() = default;
    ~vqStreamConnect();
    vqStreamConnect(const vqStreamConnect&) = delete;
    vqStreamConnect& operator=(const vqStreamConnect&) = delete;

    // Resolves, connects and shakes hands within the time; false when any step fails.
    bool Open(const std::string& url, int timeoutMillis);
    // Writes every byte, waiting up to timeoutMillis in total for the socket to take them.
    bool SendAll(const void* data, size_t size, int timeoutMillis);
    // Waits up to waitMillis for bytes and reads what is there: the count, 0 when nothing came in time, -1
    // when the connection ended or failed.
    long Receive(void* buffer, size_t size, int waitMillis);
    void Close();
    bool IsOpen() const { return easy_ != nullptr; }
    // The CA bundle to trust instead of the system's (tests).
    void SetCaFile(const std::string& path) { caFile_ = path; }

private:
    bool Wait(bool forWrite, int millis);

    CURL* easy_ = nullptr;
    std::string caFile_;
};
