#pragma once

#include "base/vqBoundedHttpServer.h"
#include "browser/server/vqMiniHttpHandler.h"
#include "runtime/CThreadObject.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The local web-app server: serves web-app packages, local files and canned replies to the client's own
// web views over HTTP on the loopback host (see vqMiniHttpHandler for what it answers). It listens on the
// first free port of 35091 to 35190 on its own thread; only one instance serves at a time, a new one
// waits until the previous one has ended. A port it cannot bind again after a restart is never retried:
// the search runs again (then any free loopback port) with a new token, so a program that took the port
// never receives the token. Its listener holds slow clients to the same bounds as the demo platform's (a
// request head within five seconds and 32 KB, a capped number of connections per address), so another
// local user can neither stall the client's own requests nor make it hold their headers.
class vqMiniHttpServer : public CThreadObject {
public:
    static constexpr int kFirstPort = 35091;
    static constexpr int kPortCount = 100;

    explicit vqMiniHttpServer(std::string host = "127.0.0.1");
    ~vqMiniHttpServer() override;

    // UI thread: starts the listening thread (the owner keeps its reference).
    bool StartWithRoot(const vqLocalServerPlaces& places);
    // Any thread: the port once the listener is bound, waiting at most waitMs for it; 0 when none is.
    int GetPort(int waitMs) const;
    // The run's token that every request must carry; "" before the first bind.
    std::string GetToken() const;
    // "http://host:port", or "" while no listener is bound.
    std::string GetBaseUrl() const;
    // The current listener is closed and opened again (on the same port when it can be).
    void RequestRestart();
    // UI thread, back in the foreground: a running server is no longer paused, and asks itself (within 2
    // seconds) whether it still answers; when it does not, its listener is opened again. One check at a
    // time.
    void CheckOnline();
    bool IsChecking() const { return m_probing.load(); }
    // How many times a listener has started accepting.
    int ListenCount() const { return m_listens.load(); }

    vqMiniHttpHandler& Handler() { return m_handler; }
    const std::string& Host() const { return m_host; }

    void Run() override;

private:
    // Binds a new listener as the rules above say; false when no port could be bound.
    bool bindListener(vqBoundedHttpServer& server);
    void setBound(int port, const std::string& token);
    void serveUntilRestart(vqBoundedHttpServer& server);
    void probe(const std::string& url);

    const std::string m_host;
    vqMiniHttpHandler m_handler;
    std::atomic<bool> m_restartRequested{false};
    std::atomic<int> m_port{0};
    std::atomic<int> m_listens{0};
    std::thread m_probe;
    std::atomic<bool> m_probing{false};
    mutable std::mutex m_boundLock;
    mutable std::condition_variable m_boundChanged;
    std::string m_token;  // guarded by m_boundLock

    // The instance that owns the listening loop, and the port its search reached, for the process.
    static std::atomic<vqMiniHttpServer*> s_current;
    static std::atomic<int> s_lastPort;
};
