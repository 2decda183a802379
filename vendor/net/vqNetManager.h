#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// A small event kit for one outgoing TCP connection that runs on its owner's thread: Poll waits on the
// socket for at most the given time and delivers what happened to the handler on the calling thread.
// Bytes to send wait in the output buffer until a poll can write them; received bytes collect in the
// input buffer until the handler consumes them.
class vqNetConnection {
public:
    void Append(const char* data, size_t size) { m_output.append(data, size); }
    size_t OutputSize() const { return m_output.size(); }
    const std::string& Input() const { return m_input; }
    void Consume(size_t size) { m_input.erase(0, size); }

private:
    friend class vqNetManager;
    std::string m_output;
    std::string m_input;
};

class vqNetManager {
public:
    enum class Event { Poll, Connect, Receive, Close };
    // status: for Connect 0 on success, else the error; for Receive the number of bytes that arrived.
    using Handler = std::function<void(vqNetConnection& connection, Event event, int status)>;

    vqNetManager() = default;
    // Closes the connection without telling the handler.
    ~vqNetManager();
    vqNetManager(const vqNetManager&) = delete;
    vqNetManager& operator=(const vqNetManager&) = delete;

    // Starts connecting to "tcp://host:port"; null when the address is bad or the attempt failed at once.
    // A second call replaces the first connection.
    vqNetConnection* Connect(const std::string& address, Handler handler);
    // Waits up to waitMs for the socket, then delivers a poll event and what the socket had to say.
    void Poll(int waitMs);

private:
    void CloseSocket();
    void FinishConnect();
    void ReadAvailable();
    void WritePending();
    void Deliver(Event event, int status);

    int m_fd = -1;
    bool m_bConnecting = false;
    Handler m_handler;
    std::unique_ptr<vqNetConnection> m_connection;
};
