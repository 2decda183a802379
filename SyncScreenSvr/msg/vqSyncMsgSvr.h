#pragma once

#include "SyncScreenSvr/net/vqTcpClient.h"
#include "SyncScreenSvr/net/vqTcpServer.h"

#include <map>
#include <string>

class vqSyncMsgInfo;
class vqSyncMsgSvr;

// One classroom client's connection to the relay: unregistered until its hello names its id.
class vqSyncMsgSvrClient : public vqTcpClient {
public:
    void closeConnection() override;
    void handleMessage(vqBaseMsg* message) override;
    virtual void dispatch(vqSyncMsgInfo* info);
    virtual bool sendFrame(vqBaseMsg* message);
    // Set once by the hello, on the connection's own step.
    virtual std::string getClientId() const { return clientId_; }

protected:
    ~vqSyncMsgSvrClient() override;
    vqSyncMsgSvr* relayServer() const;

    std::string clientId_;
};

// The message relay: connections announce their id in a hello; messages go unchanged to every named
// connection, and those naming the reserved server id go to the host. File parts go to the HTTP store.
// The relay carries no authentication: the classroom peers rely on that.
class vqSyncMsgSvr : public vqTcpServer {
public:
    using vqBaseMsg = vqMsgSocket::vqBaseMsg;

    void removeClient(vqTcpClient* connection) override;
    vqTcpClient* createClient() override;
    virtual void onClientHello(vqSyncMsgSvrClient* connection);
    virtual void relay(vqSyncMsgSvrClient* connection, vqSyncMsgInfo* info);
    virtual void deliverToHost(vqSyncMsgInfo* info);
    virtual bool sendToClients(const char* ids, int msgId, const void* data, int size);
    virtual void onFilePart(vqSyncMsgSvrClient* connection, vqSyncMsgInfo* info);
    virtual void fireEvent(int event, const char* sendId, const char* recvId, int msgId, void* data, int size);

    size_t registeredCount();

protected:
    ~vqSyncMsgSvr() override = default;
    // Queues frame on every registered connection named in the comma-separated ids; true when the reserved
    // server id was among them. Takes the server's lock.
    bool queueToNamed(const char* ids, vqBaseMsg* frame);

    std::map<std::string, vqSyncMsgSvrClient*> table_;  // no references: a connection leaves before it ends
};
