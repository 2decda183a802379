#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"

#include "SyncScreenSvr/core/vqSyncText.h"
#include "SyncScreenSvr/http/vqSyncHttpServer.h"
#include "SyncScreenSvr/msg/vqSyncFanOutWorker.h"
#include "SyncScreenSvr/msg/vqSyncMsgInfo.h"
#include "SyncScreenSvr/vqSyncLogTime.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

vqSyncMsgSvrClient::~vqSyncMsgSvrClient() {
    vqSyncScreenManager::log("client is free .  this=0x%8x time=%s\r\n", vqSyncLogTime::objectId(this),
                             vqSyncLogTime::now().c_str());
}

vqSyncMsgSvr* vqSyncMsgSvrClient::relayServer() const { return static_cast<vqSyncMsgSvr*>(server()); }

void vqSyncMsgSvrClient::closeConnection() {
    vqSyncScreenManager::log("client is breaked!! this=0x%8x time=%s\r\n", vqSyncLogTime::objectId(this),
                             vqSyncLogTime::now().c_str());
    vqTcpClient::closeConnection();
}

void vqSyncMsgSvrClient::handleMessage(vqBaseMsg* message) {
    if (message->getType() != 0) {
        return;
    }
    auto* info = new vqSyncMsgInfo;
    vqRef<vqSyncMsgInfo> owned(info);
    if (info->parse(message->getPayload(), static_cast<size_t>(message->getPayloadLength()))) {
        dispatch(info);
    }
}

void vqSyncMsgSvrClient::dispatch(vqSyncMsgInfo* info) {
    vqSyncMsgSvr* server = relayServer();
    if (!server) {
        return;
    }
    if (info->kind() == vqSyncMsgInfo::kHello) {
        const char* id = info->senderId();
        if (clientId_.empty() && id[0] != '\0' && std::strcmp(id, vqSyncMsgInfo::kServerId) != 0) {
            clientId_ = id;
            server->onClientHello(this);
        }
        return;
    }
    // Only a client that said hello speaks, and only under the id it announced.
    if (clientId_.empty() || clientId_ != info->senderId()) {
        return;
    }
    if (info->kind() == vqSyncMsgInfo::kFilePart) {
        server->onFilePart(this, info);
    } else {
        server->relay(this, info);
    }
}

bool vqSyncMsgSvrClient::sendFrame(vqBaseMsg* message) { return send(message); }

int vqSyncMsgSvrClient::onStep() {
    vqSyncMsgSvr* server = relayServer();
    if (server && clientId_.empty() && (vqSyncTime::now() - acceptedAt_) * 1000.0 >= server->helloTimeoutMs()) {
        vqSyncScreenManager::log("client said no hello in time this=0x%8x time=%s\r\n", vqSyncLogTime::objectId(this),
                                 vqSyncLogTime::now().c_str());
        closeConnection();
        return 0;
    }
    return vqTcpClient::onStep();
}

void vqSyncMsgSvr::removeClient(vqTcpClient* connection) {
    std::string id = static_cast<vqSyncMsgSvrClient*>(connection)->getClientId();
    vqSyncScreenManager::log("-----async----- client breaked id=%s ------------\r\n", id.c_str());
    if (!id.empty()) {
        {
            std::lock_guard guard(lock_);
            table_.erase(id);
        }
        fireEvent(2, vqSyncMsgInfo::kServerId, id.c_str(), 0, nullptr, 0);
    }
    vqTcpServer::removeClient(connection);
}

vqTcpClient* vqSyncMsgSvr::createClient() {
    auto* connection = new vqSyncMsgSvrClient;
    vqSyncScreenManager::log("recv new client connect this=0x%8x time=%s\r\n", vqSyncLogTime::objectId(connection),
                             vqSyncLogTime::now().c_str());
    return connection;
}

void vqSyncMsgSvr::onClientHello(vqSyncMsgSvrClient* connection) {
    std::string id = connection->getClientId();
    vqSyncScreenManager::log("-----async----- recv new client id=%s ------------\r\n", id.c_str());
    {
        std::lock_guard guard(lock_);
        table_.emplace(id, connection);  // the first connection that announced an id keeps it
    }
    fireEvent(1, vqSyncMsgInfo::kServerId, id.c_str(), 0, nullptr, 0);
}

bool vqSyncMsgSvr::startThreaded(int port) {
    if (!openListener(port)) {
        return false;
    }
    // A few workers, so a message to a whole class is written in parallel without a thread per receiver.
    // They exist before the first connection, so every receiver's frames take the same road.
    unsigned workers = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u);
    {
        std::lock_guard guard(lock_);
        for (unsigned i = 0; i < workers; ++i) {
            auto* worker = new vqSyncFanOutWorker;
            if (!worker->startThread()) {
                worker->stop();
                break;
            }
            fanOut_.push_back(worker);
        }
    }
    if (!startThread()) {
        stopFanOut();
        return false;
    }
    return true;
}

void vqSyncMsgSvr::onEnd() {
    vqTcpServer::onEnd();
    stopFanOut();
}

void vqSyncMsgSvr::stopFanOut() {
    std::vector<vqSyncFanOutWorker*> workers;
    {
        std::lock_guard guard(lock_);
        workers.swap(fanOut_);
    }
    for (vqSyncFanOutWorker* worker : workers) {
        worker->stop();
    }
}

void vqSyncMsgSvr::sendToReceiver(vqSyncMsgSvrClient* receiver, vqBaseMsg* frame) {
    if (fanOut_.empty()) {
        receiver->sendFrame(frame);
        return;
    }
    size_t index = std::hash<const void*>()(receiver) % fanOut_.size();
    fanOut_[index]->add(receiver, frame);
}

bool vqSyncMsgSvr::queueToNamed(const char* ids, vqBaseMsg* frame) {
    bool hostNamed = false;
    // Empty pieces are kept as empty ids; a repeated id is sent to twice.
    std::string copy = ids ? ids : "";
    std::vector<char*> pieces;
    vq_split_in_place(copy.data(), ',', &pieces);
    std::lock_guard guard(lock_);
    for (const char* piece : pieces) {
        auto found = table_.find(piece);
        if (found != table_.end()) {
            sendToReceiver(found->second, frame);
        } else if (std::strcmp(piece, vqSyncMsgInfo::kServerId) == 0) {
            hostNamed = true;
        }
    }
    return hostNamed;
}

void vqSyncMsgSvr::relay(vqSyncMsgSvrClient* connection, vqSyncMsgInfo* info) {
    vqSyncScreenManager::log("-----async----- recv client msg id=%s  recvID=%s------------\r\n",
                             connection->getClientId().c_str(), info->receiverId());
    vqRef<vqBaseMsg> frame(vqSyncMsgInfo::toFrame(info));
    if (!frame) {
        return;
    }
    if (queueToNamed(info->receiverId(), frame.get())) {
        deliverToHost(info);
    }
}

void vqSyncMsgSvr::deliverToHost(vqSyncMsgInfo* info) {
    fireEvent(3, info->senderId(), info->receiverId(), info->msgId(), info->data(), info->dataLength());
}

bool vqSyncMsgSvr::sendToClients(const char* ids, int msgId, const void* data, int size) {
    vqSyncScreenManager::log("-----async----- send msg to client recvID=%s------------\r\n", ids ? ids : "");
    auto* info = new vqSyncMsgInfo;
    vqRef<vqSyncMsgInfo> owned(info);
    if (size < 0 || (size > 0 && !data) || !info->build(vqSyncMsgInfo::kMessage, vqSyncMsgInfo::kServerId, ids ? ids : "", msgId, size, data)) {
        return true;
    }
    vqRef<vqBaseMsg> frame(vqSyncMsgInfo::toFrame(info));
    if (frame) {
        queueToNamed(ids, frame.get());
    }
    return true;
}

void vqSyncMsgSvr::onFilePart(vqSyncMsgSvrClient* connection, vqSyncMsgInfo* info) {
    vqSyncFilePart part;
    if (!part.parse(info->data(), static_cast<size_t>(info->dataLength()))) {
        return;
    }
    std::string id = connection->getClientId();
    if (vqRef<vqSyncScreenManager> manager = vqSyncScreenManager::current()) {
        if (vqRef<vqSyncHttpServer> store = manager->httpServer()) {
            store->updateFile(id.c_str(), part.path, part.name, false, part.offset, part.total, part.bytes,
                              part.length);
        }
    }
    vqSyncScreenManager::log("-----async----- update http file id=%s path=%s file=%s len=%d ------------", id.c_str(),
                             part.path, part.name, part.length);
}

void vqSyncMsgSvr::fireEvent(int event, const char* sendId, const char* recvId, int msgId, void* data, int size) {
    if (vqRef<vqSyncScreenManager> manager = vqSyncScreenManager::current()) {
        manager->fireServerEvent(event, sendId, recvId, msgId, data, size);
    }
}

size_t vqSyncMsgSvr::registeredCount() {
    std::lock_guard guard(lock_);
    return table_.size();
}
