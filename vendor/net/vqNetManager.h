#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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

    // From then on `wake` is called, on a thread of the manager's own, once the socket has something for
    // the next Poll (bytes or a close to read, a finished connect, room for output that waits), and then
    // not again until a Poll has run: the owner waits for its socket instead of polling it on a schedule.
    void SetWaker(std::function<void()> wake);
    // Output was appended outside a Poll: the waker watches for room to send it.
    void OutputAdded() { Rearm(); }

private:
    void Rearm();
    void Watch();
    void StopWatching();
    void CloseSocket();
    void FinishConnect();
    void ReadAvailable();
    void WritePending();
    void Deliver(Event event, int status);

    int m_fd = -1;
    bool m_bConnecting = false;
    Handler m_handler;
    std::unique_ptr<vqNetConnection> m_connection;

    // The waker's side, guarded by m_watchMutex. The watcher polls m_watchFd (with the interrupt, which
    // ends its poll when what it watches changes) while armed; the socket is closed only while it is not
    // polling it.
    std::function<void()> m_wake;
    std::thread m_watcher;
    std::mutex m_watchMutex;
    std::condition_variable m_watchChanged;
    int m_interrupt = -1;
    int m_watchFd = -1;
    short m_watchEvents = 0;
    bool m_bArmed = false;
    bool m_bWatching = false;
    bool m_bStopWatching = false;
};
