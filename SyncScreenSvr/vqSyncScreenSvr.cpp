#include "SyncScreenSvr/vqSyncScreenSvr.h"

#include "SyncScreenSvr/core/vqBaseThread.h"
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/media/vqMediaClientSocket.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdarg>
#include <cstring>

namespace {

using Manager = vqRef<vqSyncScreenManager>;

Manager manager() { return vqSyncScreenManager::current(); }

}  // namespace

extern "C" {

bool init_sync_svr(bool threaded) { return vqSyncScreenManager::init(threaded); }

void deinit_sync_svr(void) { vqSyncScreenManager::deinit(); }

bool sync_svr_thread_roll(float) {
    if (!manager()) {
        return false;
    }
    vqRollRegistry::step();
    vqBaseThread::joinWorkers(0);  // joins the workers that already ended
    return true;
}

char* get_sync_svr_listen_ip(void) {
    // The IPv4 addresses of this machine's interfaces, loopback left out: what classroom clients can reach.
    // Read from the interfaces rather than by resolving the host name, which here often names only a
    // loopback address and may ask a name server.
    static char list[256];
    std::memset(list, 0, sizeof(list));
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return list;
    }
    size_t used = 0;
    for (ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK)) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof(text));
        size_t length = std::strlen(text) + 1;
        // The list ends with one more NUL, so the texts must leave that byte free.
        if (used + length >= sizeof(list)) {
            break;
        }
        std::memcpy(list + used, text, length);
        used += length;
    }
    freeifaddrs(interfaces);
    return list;
}

bool start_sync_msg_svr(int port) {
    Manager m = manager();
    return m && m->startMsgServer(port);
}

void stop_sync_msg_svr(void) {
    if (Manager m = manager()) {
        m->stopMsgServer();
    }
}

bool set_sync_svr_callback(vqSyncMsgCallback callback, void* user) {
    Manager m = manager();
    if (m) {
        m->setServerCallback(callback, user);
    }
    return bool(m);
}

bool send_msg_to_client(const char* clientIds, int msgId, void* data, int size) {
    Manager m = manager();
    return m && m->sendToClients(clientIds, msgId, data, size);
}

bool set_sync_server_info(const char* addresses, int port) {
    Manager m = manager();
    return m && m->setServerInfo(addresses, port);
}

bool set_sync_client_callback(vqSyncMsgCallback callback, void* user) {
    Manager m = manager();
    if (m) {
        m->setClientCallback(callback, user);
    }
    return bool(m);
}

bool start_sync_msg_client(void) {
    Manager m = manager();
    return m && m->startMsgClient();
}

void close_sync_msg_client(void) {
    if (Manager m = manager()) {
        m->closeMsgClient();
    }
}

const char* get_client_self_id(void) {
    // The id lives as long as the manager; the host reads it between init and deinit.
    Manager m = manager();
    return m ? m->clientId().c_str() : "";
}

bool send_msg_to_peer(const char* recvId, int msgId, void* data, int size) {
    Manager m = manager();
    return m && m->sendMsgToPeer(recvId, msgId, data, size);
}

bool start_sync_http_svr(int port, const char* rootFolder) {
    Manager m = manager();
    return m && m->startHttpServer(port, rootFolder);
}

void stop_sync_http_svr(void) {
    if (Manager m = manager()) {
        m->stopHttpServer();
    }
}

bool send_file_to_server(const char* path, const char* name, int offset, int total, void* data, int size) {
    Manager m = manager();
    return m && m->sendFileToServer(path, name, offset, total, data, size);
}

bool update_screenshot_to_server(void* jpeg, int size) {
    Manager m = manager();
    return m && m->sendFileToServer("/screenshot", "", 0, size, jpeg, size);
}

bool update_file_in_server(const char* path, const char* name, bool flag, int offset, int total, void* data,
                           int size) {
    Manager m = manager();
    return m && m->updateFileInServer(path, name, flag, offset, total, data, size);
}

bool sync_screen_log(int level, const char* format, ...) {
    Manager m = manager();
    if (!m || !format) {
        return false;
    }
    va_list arguments;
    va_start(arguments, format);
    bool written = m->logV(level, format, arguments);
    va_end(arguments);
    return written;
}

bool set_sync_screen_log_func(vqSyncLogCallback callback, void* user) {
    Manager m = manager();
    if (m) {
        m->setLogSink(callback, user);
    }
    return bool(m);
}

bool start_sync_media_svr(int port) {
    Manager m = manager();
    return m && m->startMediaServer(port);
}

bool stop_sync_media_svr(void) {
    Manager m = manager();
    if (m) {
        m->stopMediaServer();
    }
    return bool(m);
}

bool start_sync_media_client_boardcast(int port) {
    Manager m = manager();
    return m && m->startMediaClient(true, port);
}

bool start_sync_media_client_receiver(int port) {
    Manager m = manager();
    return m && m->startMediaClient(false, port);
}

bool stop_sync_media_client_boardcast(void) {
    Manager m = manager();
    if (m) {
        m->stopMediaClient(true);
    }
    return bool(m);
}

bool stop_sync_media_client_receiver(void) {
    Manager m = manager();
    if (m) {
        m->stopMediaClient(false);
    }
    return bool(m);
}

bool send_sync_media_data(struct vqSyncMediaData* data) {
    Manager m = manager();
    vqRef<vqMediaClientSocket> broadcaster = m && data ? m->mediaClient(true) : vqRef<vqMediaClientSocket>();
    return broadcaster && broadcaster->sendMediaRecord(data);
}

bool set_sync_client_media_callback(vqSyncMediaCallback callback, void* user) {
    Manager m = manager();
    if (m) {
        m->setMediaCallback(callback, user);
    }
    return bool(m);
}

}  // extern "C"
