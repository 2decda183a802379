#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"
#include "SyncScreenSvr/core/vqSyncSettings.h"
#include "SyncScreenSvr/vqSyncScreenSvr.h"

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

class vqSyncMediaSvr;
class vqSyncMsgSvr;
class vqSyncHttpServer;
class vqMsgClientSocket;
class vqMediaClientSocket;

// The one process-wide object behind the exports: it owns the running servers and the message client, the
// host's callbacks and the log sink, and turns the message client's socket states into host events.
class vqSyncScreenManager : public vqRefObject {
public:
    static constexpr int kMaxServerAddresses = 10;
    static constexpr size_t kMaxAddressLength = 19;

    // Creates the manager unless it exists; false only when it cannot be made.
    static bool init(bool threaded);
    // Stops everything, drops the manager and lets every ended object go (see the .cpp).
    static void deinit();
    // The manager, retained; empty when the library is not initialised.
    static vqRef<vqSyncScreenManager> current();
    // A level-2 line through the current manager's log; nothing without a manager.
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

    virtual void stopAll();

    bool isThreaded() const { return threaded_; }
    const vqSyncSettings& settings() const { return settings_; }
    const std::string& clientId() const { return clientId_; }

    bool startMsgServer(int port);
    void stopMsgServer();
    bool sendToClients(const char* clientIds, int msgId, const void* data, int size);
    vqRef<vqSyncMsgSvr> msgServer();

    bool startHttpServer(int port, const char* rootFolder);
    void stopHttpServer();
    vqRef<vqSyncHttpServer> httpServer();
    bool updateFileInServer(const char* path, const char* name, bool inMemory, int offset, int total,
                            const void* data, int size);

    // The media relay always runs on its own threads, whatever the mode.
    bool startMediaServer(int port);
    void stopMediaServer();
    vqRef<vqSyncMediaSvr> mediaServer();

    bool setServerInfo(const char* addresses, int port);
    std::vector<std::string> serverAddresses();
    bool startMsgClient();
    void closeMsgClient();
    bool sendMsgToPeer(const char* recvId, int msgId, const void* data, int size);
    bool sendFileToServer(const char* path, const char* name, int offset, int total, const void* data, int size);
    void onMsgClientEvent(int event, const char* sendId, const char* recvId, int msgId, void* data, int size);
    bool isClientConnected() const { return clientConnected_; }

    // One broadcasting and one receiving media client a process, connected to the configured servers.
    bool startMediaClient(bool broadcaster, int port);
    // Closes the client (the host gets event 4) and forgets it.
    void stopMediaClient(bool broadcaster);
    vqRef<vqMediaClientSocket> mediaClient(bool broadcaster);
    // Calls the host's media callback (nothing when none is installed).
    void fireMediaEvent(int event, bool broadcaster);

    void setServerCallback(vqSyncMsgCallback callback, void* user);
    void setClientCallback(vqSyncMsgCallback callback, void* user);
    void setMediaCallback(vqSyncMediaCallback callback, void* user);
    void setLogSink(vqSyncLogCallback callback, void* user);
    // Calls the host's server callback (nothing when none is installed).
    void fireServerEvent(int event, const char* sendId, const char* recvId, int msgId, void* data, int size);
    bool logV(int level, const char* format, va_list arguments);

private:
    explicit vqSyncScreenManager(bool threaded);
    ~vqSyncScreenManager() override;
    vqRef<vqMsgClientSocket> messageClient();

    const bool threaded_;
    const std::string clientId_;
    const vqSyncSettings settings_;
    std::recursive_mutex lock_;  // guards the fields below; never held while calling out
    vqSyncMsgSvr* msgServer_ = nullptr;
    vqSyncHttpServer* httpServer_ = nullptr;
    vqSyncMediaSvr* mediaServer_ = nullptr;
    vqMsgClientSocket* msgClient_ = nullptr;
    vqMediaClientSocket* mediaBroadcaster_ = nullptr;
    vqMediaClientSocket* mediaReceiver_ = nullptr;
    std::vector<std::string> serverAddresses_;
    int serverPort_ = 0;
    std::atomic<int> currentServerIndex_{0};
    std::atomic<bool> clientConnected_{false};
    vqSyncMsgCallback serverCallback_ = nullptr;
    void* serverUser_ = nullptr;
    vqSyncMsgCallback clientCallback_ = nullptr;
    void* clientUser_ = nullptr;
    vqSyncMediaCallback mediaCallback_ = nullptr;
    void* mediaUser_ = nullptr;
    vqSyncLogCallback logSink_ = nullptr;
    void* logUser_ = nullptr;
};
