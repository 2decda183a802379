#include "SyncScreenSvr/vqSyncScreenManager.h"

#include "SyncScreenSvr/net/vqRollReadiness.h"

#include "SyncScreenSvr/core/vqBaseThread.h"
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/http/vqSyncHttpServer.h"
#include "SyncScreenSvr/media/vqMediaClientSocket.h"
#include "SyncScreenSvr/media/vqMediaLog.h"
#include "SyncScreenSvr/media/vqSyncMediaSvr.h"
#include "SyncScreenSvr/msg/vqMsgClientSocket.h"
#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"
#include "base/vqFile.h"
#include "base/vqText.h"

#include <sys/random.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

std::mutex gManagerLock;
vqSyncScreenManager* gManager = nullptr;

// Shut-down steps the roll this often, waiting up to 10 ms a step while workers remain (about 10 s in
// all); objects whose workers did not end by then are left alive rather than freed under them.
constexpr int kShutdownRollSteps = 1000;

// "vqid_" and 32 hex digits from the system's cryptographic random source, so that other classroom PCs
// cannot guess a client's id from the time it started.
std::string makeClientId() {
    unsigned char bytes[16];
    size_t filled = 0;
    while (filled < sizeof(bytes)) {
        ssize_t n = getrandom(bytes + filled, sizeof(bytes) - filled, 0);
        if (n > 0) {
            filled += static_cast<size_t>(n);
        }
    }
    return "vqid_" + vq_hex_string(bytes, sizeof(bytes), vqHexCase::Lower);
}

void clientEventSink(int event, const char* sendId, const char* recvId, int msgId, void* data, int size, void*) {
    if (vqRef<vqSyncScreenManager> manager = vqSyncScreenManager::current()) {
        manager->onMsgClientEvent(event, sendId, recvId, msgId, data, size);
    }
}

// Takes an owned active object out of a field; stopping it hands our reference to the object.
template <class T>
void stopAndForget(std::recursive_mutex& lock, T*& field) {
    T* object = nullptr;
    {
        std::lock_guard guard(lock);
        object = field;
        field = nullptr;
    }
    if (object) {
        object->stop();
    }
}

}  // namespace

vqSyncScreenManager::vqSyncScreenManager(bool threaded)
    : threaded_(threaded), clientId_(makeClientId()), settings_(vqSyncSettings::load()) {
    vqMediaLog::setEnabled(settings_.mediaLog);
}

vqSyncScreenManager::~vqSyncScreenManager() {
    stopAll();
    // A client kept after a failed attempt is idle: stopping it is all that is left.
    stopAndForget(lock_, msgClient_);
}

bool vqSyncScreenManager::init(bool threaded) {
    std::lock_guard guard(gManagerLock);
    if (!gManager) {
        gManager = new (std::nothrow) vqSyncScreenManager(threaded);
    }
    return gManager != nullptr;
}

void vqSyncScreenManager::deinit() {
    vqRef<vqSyncScreenManager> manager = current();
    if (manager) {
        manager->stopAll();
        vqSyncScreenManager* owned = nullptr;
        {
            std::lock_guard guard(gManagerLock);
            owned = gManager;
            gManager = nullptr;
        }
        if (owned) {
            owned->release();
        }
        manager = vqRef<vqSyncScreenManager>();
    }
    // Every stopped object ends on its worker or in the roll and is released by a later roll step. Step
    // while waiting for the workers, since some are stopped only by a roll step (a media graph whose close
    // finishes there), until nothing is left, so no late worker touches what the host unloads.
    bool workersDone = false;
    for (int step = 0; step < kShutdownRollSteps; ++step) {
        vqRollRegistry::step();
        workersDone = vqBaseThread::joinWorkers(workersDone ? 0 : 10);
        if (workersDone && vqRollRegistry::empty()) {
            break;
        }
    }
    vqRollRegistry::teardown();
    vqRollReadiness::release();
    // The file store of this library's copy of the file layer goes too, so the host may unload us.
    vq_mem_file_release();
}

vqRef<vqSyncScreenManager> vqSyncScreenManager::current() {
    std::lock_guard guard(gManagerLock);
    return vqRef<vqSyncScreenManager>::retained(gManager);
}

void vqSyncScreenManager::log(const char* format, ...) {
    vqRef<vqSyncScreenManager> manager = current();
    if (!manager) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    manager->logV(2, format, arguments);
    va_end(arguments);
}

void vqSyncScreenManager::stopAll() {
    stopMsgServer();
    closeMsgClient();
    stopMediaClient(true);
    stopMediaClient(false);
    stopHttpServer();
    stopMediaServer();
}

bool vqSyncScreenManager::startMsgServer(int port) {
    stopMsgServer();
    auto* server = new (std::nothrow) vqSyncMsgSvr;
    if (!server) {
        return false;
    }
    bool started = threaded_ ? server->startThreaded(port) : server->startRolling(port);
    std::lock_guard guard(lock_);
    msgServer_ = server;  // kept also when the start failed, until the next start or stop
    return started;
}

void vqSyncScreenManager::stopMsgServer() { stopAndForget(lock_, msgServer_); }

vqRef<vqSyncMsgSvr> vqSyncScreenManager::msgServer() {
    std::lock_guard guard(lock_);
    return vqRef<vqSyncMsgSvr>::retained(msgServer_);
}

bool vqSyncScreenManager::sendToClients(const char* clientIds, int msgId, const void* data, int size) {
    vqRef<vqSyncMsgSvr> server = msgServer();
    return server && server->sendToClients(clientIds, msgId, data, size);
}

bool vqSyncScreenManager::startHttpServer(int port, const char* rootFolder) {
    stopHttpServer();
    auto* server = new (std::nothrow) vqSyncHttpServer;
    if (!server) {
        return false;
    }
    bool started = threaded_ ? server->startThreaded(port) : server->startRolling(port);
    if (started) {
        server->setRootFolder(rootFolder ? rootFolder : "");
    }
    std::lock_guard guard(lock_);
    httpServer_ = server;
    return started;
}

void vqSyncScreenManager::stopHttpServer() { stopAndForget(lock_, httpServer_); }

vqRef<vqSyncHttpServer> vqSyncScreenManager::httpServer() {
    std::lock_guard guard(lock_);
    return vqRef<vqSyncHttpServer>::retained(httpServer_);
}

bool vqSyncScreenManager::updateFileInServer(const char* path, const char* name, bool inMemory, int offset,
                                             int total, const void* data, int size) {
    vqRef<vqSyncHttpServer> store = httpServer();
    return !store || store->updateFile(vqSyncMsgInfo::kServerId, path, name, inMemory, offset, total, data, size);
}

bool vqSyncScreenManager::startMediaServer(int port) {
    stopMediaServer();
    auto* server = new (std::nothrow) vqSyncMediaSvr;
    if (!server) {
        return false;
    }
    server->setReceiverQueueLimit(settings_.maxReceiverQueueBytes);
    bool started = server->startThreaded(port);
    std::lock_guard guard(lock_);
    mediaServer_ = server;
    return started;
}

void vqSyncScreenManager::stopMediaServer() { stopAndForget(lock_, mediaServer_); }

vqRef<vqSyncMediaSvr> vqSyncScreenManager::mediaServer() {
    std::lock_guard guard(lock_);
    return vqRef<vqSyncMediaSvr>::retained(mediaServer_);
}

bool vqSyncScreenManager::setServerInfo(const char* addresses, int port) {
    std::vector<std::string> list;
    // NUL-separated texts ending at an empty one, as get_sync_svr_listen_ip gives them.
    for (const char* text = addresses; text && *text && list.size() < kMaxServerAddresses;) {
        size_t length = std::strlen(text);
        if (length > kMaxAddressLength) {
            break;
        }
        list.emplace_back(text, length);
        text += length + 1;
    }
    std::lock_guard guard(lock_);
    serverAddresses_ = std::move(list);
    serverPort_ = port;
    currentServerIndex_ = -1;
    return true;
}

std::vector<std::string> vqSyncScreenManager::serverAddresses() {
    std::lock_guard guard(lock_);
    return serverAddresses_;
}

vqRef<vqMsgClientSocket> vqSyncScreenManager::messageClient() {
    std::lock_guard guard(lock_);
    return vqRef<vqMsgClientSocket>::retained(msgClient_);
}

bool vqSyncScreenManager::startMsgClient() {
    vqRef<vqMsgClientSocket> client;
    std::vector<std::string> addresses;
    int port = 0;
    {
        std::lock_guard guard(lock_);
        if (msgClient_) {
            return false;
        }
        msgClient_ = new (std::nothrow) vqMsgClientSocket(clientId_, clientEventSink, nullptr);
        if (!msgClient_) {
            return false;
        }
        client = vqRef<vqMsgClientSocket>::retained(msgClient_);
        addresses = serverAddresses_;
        port = serverPort_;
    }
    return client->start(addresses, port, currentServerIndex_, threaded_);
}

void vqSyncScreenManager::closeMsgClient() {
    if (vqRef<vqMsgClientSocket> client = messageClient()) {
        client->close();
    }
}

bool vqSyncScreenManager::sendMsgToPeer(const char* recvId, int msgId, const void* data, int size) {
    vqRef<vqMsgClientSocket> client = messageClient();
    return client && clientConnected_ && client->sendMessage(recvId, msgId, data, size);
}

bool vqSyncScreenManager::sendFileToServer(const char* path, const char* name, int offset, int total,
                                           const void* data, int size) {
    vqRef<vqMsgClientSocket> client = messageClient();
    return client && clientConnected_ && client->sendFile(path, name, offset, total, data, size);
}

void vqSyncScreenManager::onMsgClientEvent(int event, const char* sendId, const char* recvId, int msgId,
                                           void* data, int size) {
    vqMsgClientSocket* ended = nullptr;
    vqSyncMsgCallback callback = nullptr;
    void* user = nullptr;
    {
        std::lock_guard guard(lock_);
        if (event == vqMsgClientSocket::kEventConnected) {
            currentServerIndex_ = msgId;
            clientConnected_ = msgId >= 0;
        } else if (event == vqMsgClientSocket::kEventDisconnected) {
            clientConnected_ = false;
            if (msgId == vqMsgClientSocket::kReasonFailed) {
                currentServerIndex_ = -1;
            } else {
                ended = msgClient_;
                msgClient_ = nullptr;
            }
        }
        callback = clientCallback_;
        user = clientUser_;
    }
    if (ended) {
        ended->stop();
    }
    if (callback) {
        callback(event, sendId, recvId, msgId, data, size, user);
    }
}

bool vqSyncScreenManager::startMediaClient(bool broadcaster, int port) {
    vqRef<vqMediaClientSocket> client;
    std::vector<std::string> addresses;
    {
        std::lock_guard guard(lock_);
        vqMediaClientSocket*& field = broadcaster ? mediaBroadcaster_ : mediaReceiver_;
        if (field) {
            return false;
        }
        field = new (std::nothrow) vqMediaClientSocket(broadcaster);
        if (!field) {
            return false;
        }
        client = vqRef<vqMediaClientSocket>::retained(field);
        addresses = serverAddresses_;
    }
    if (client->start(addresses, port, threaded_)) {
        return true;
    }
    // Nothing to connect to: no client is kept, so that a later start may try again.
    stopMediaClient(broadcaster);
    return false;
}

void vqSyncScreenManager::stopMediaClient(bool broadcaster) {
    if (vqRef<vqMediaClientSocket> client = mediaClient(broadcaster)) {
        client->shutDown();
    }
    stopAndForget(lock_, broadcaster ? mediaBroadcaster_ : mediaReceiver_);
}

vqRef<vqMediaClientSocket> vqSyncScreenManager::mediaClient(bool broadcaster) {
    std::lock_guard guard(lock_);
    return vqRef<vqMediaClientSocket>::retained(broadcaster ? mediaBroadcaster_ : mediaReceiver_);
}

void vqSyncScreenManager::fireMediaEvent(int event, bool broadcaster) {
    vqSyncMediaCallback callback = nullptr;
    void* user = nullptr;
    {
        std::lock_guard guard(lock_);
        callback = mediaCallback_;
        user = mediaUser_;
    }
    if (callback) {
        callback(event, broadcaster, nullptr, user);
    }
}

void vqSyncScreenManager::setServerCallback(vqSyncMsgCallback callback, void* user) {
    std::lock_guard guard(lock_);
    serverCallback_ = callback;
    serverUser_ = user;
}

void vqSyncScreenManager::setClientCallback(vqSyncMsgCallback callback, void* user) {
    std::lock_guard guard(lock_);
    clientCallback_ = callback;
    clientUser_ = user;
}

void vqSyncScreenManager::setMediaCallback(vqSyncMediaCallback callback, void* user) {
    std::lock_guard guard(lock_);
    mediaCallback_ = callback;
    mediaUser_ = user;
}

void vqSyncScreenManager::setLogSink(vqSyncLogCallback callback, void* user) {
    std::lock_guard guard(lock_);
    logSink_ = callback;
    logUser_ = user;
}

void vqSyncScreenManager::fireServerEvent(int event, const char* sendId, const char* recvId, int msgId, void* data,
                                          int size) {
    vqSyncMsgCallback callback = nullptr;
    void* user = nullptr;
    {
        std::lock_guard guard(lock_);
        callback = serverCallback_;
        user = serverUser_;
    }
    if (callback) {
        callback(event, sendId, recvId, msgId, data, size, user);
    }
}

bool vqSyncScreenManager::logV(int level, const char* format, va_list arguments) {
    char text[4096];
    int length = std::vsnprintf(text, sizeof(text), format, arguments);
    if (length < 0 || length >= static_cast<int>(sizeof(text))) {
        return false;
    }
    vqSyncLogCallback sink = nullptr;
    void* user = nullptr;
    {
        std::lock_guard guard(lock_);
        sink = logSink_;
        user = logUser_;
    }
    if (sink) {
        sink(level, text, user);
    } else {
        std::fputs(text, stderr);
    }
    return true;
}
