// A classroom under load, driven through the threaded library as a host runs it (no roll steps): 200
// clients connecting at once, silent connections, a peer that stops reading, messages between everyone,
// and clients uploading one file in parallel while it is fetched. Nothing may be lost, and once everyone
// left every object and descriptor the library took is given back.
#include "SyncScreenSvr/core/vqRefObject.h"
#include "SyncScreenSvr/http/vqSyncHttpServer.h"
#include "SyncScreenSvr/msg/vqMsgClientSocket.h"
#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "testing/TempHome.h"
#include "tests/SyncScreenSvr/RawRelayPeer.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <curl/curl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using syncTest::Event;
using syncTest::EventLog;

constexpr int kClients = 200;
constexpr int kSilent = 20;
constexpr int kRounds = 10;
constexpr int kUploaders = 4;
constexpr int kPart = 16 * 1024;
constexpr int kParts = 128;
constexpr int kMarker = 777;

std::string clientId(int i) {
    char id[32];
    std::snprintf(id, sizeof(id), "vqid_load%03d", i);
    return id;
}

// The status of a GET, with its body; 0 when the transfer failed.
long fetch(const std::string& url, std::string* body) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(bytes, size * count);
            return size * count;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, body);
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    }
    curl_easy_cleanup(curl);
    return status;
}

class SyncLoad : public vqtest::TempHomeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(vqSyncScreenManager::init(true));
        manager = vqSyncScreenManager::current();
        manager->setLogSink(syncTest::LogLines::sink, &log);
        manager->setServerCallback(EventLog::sink, &host);
        ASSERT_TRUE(manager->startMsgServer(0));
        root = (home.root() / "root").string();
        ASSERT_TRUE(manager->startHttpServer(0, root.c_str()));
        relay = manager->msgServer();
        store = manager->httpServer();
        relay->setHelloTimeout(2000);  // long enough for a client of a loaded machine to say hello
        relay->setPeerQueueLimit(256 * 1024);
        curl_global_init(CURL_GLOBAL_DEFAULT);  // what libcurl keeps for the process is not ours to give back
        descriptors = syncTest::openDescriptors();
        objects = vqRefObject::liveObjects();
    }
    void TearDown() override {
        curl_global_cleanup();
        relay = vqRef<vqSyncMsgSvr>();
        store = vqRef<vqSyncHttpServer>();
        manager = vqRef<vqSyncScreenManager>();
        vqSyncScreenManager::deinit();
    }
    size_t hostCount(int event, const std::string& id) {
        size_t n = 0;
        for (const Event& e : host.ofKind(event)) {
            n += e.recvId == id;
        }
        return n;
    }
    std::vector<Event> fromSender(EventLog& inbox, const std::string& sender) {
        std::vector<Event> found;
        for (const Event& e : inbox.ofKind(vqMsgClientSocket::kEventMessage)) {
            if (e.sendId == sender) {
                found.push_back(e);
            }
        }
        return found;
    }

    vqRef<vqSyncScreenManager> manager;
    vqRef<vqSyncMsgSvr> relay;
    vqRef<vqSyncHttpServer> store;
    syncTest::LogLines log;
    EventLog host;
    std::string root;
    size_t descriptors = 0;
    int objects = 0;
    std::list<EventLog> inboxes;  // outlive the clients, which report until the library shut down
};

TEST_F(SyncLoad, ClassroomUnderLoadLosesNothingAndGivesBackEveryDescriptor) {
    int port = relay->listenPort();
    std::vector<vqMsgClientSocket*> clients;
    std::vector<EventLog*> inbox;
    std::vector<std::unique_ptr<syncTest::RawRelayPeer>> silent;
    for (int i = 0; i < kClients; ++i) {
        inbox.push_back(&inboxes.emplace_back());
        clients.push_back(new vqMsgClientSocket(clientId(i), EventLog::sink, inbox.back()));
    }
    for (int i = 0; i < kClients; ++i) {
        ASSERT_TRUE(clients[i]->start({"127.0.0.1"}, port, -1, true));
        if (i % (kClients / kSilent) == 0) {
            silent.push_back(std::make_unique<syncTest::RawRelayPeer>(port, 0));
        }
    }
    ASSERT_TRUE(host.waitFor(
        [](const std::vector<Event>& events) { return syncTest::countKind(events, 1) == kClients; }));
    for (auto& peer : silent) {
        EXPECT_TRUE(peer->closedByRelay()) << "a connection that said no hello is closed";
    }
    auto slow = std::make_unique<syncTest::RawRelayPeer>(port, 4096);
    ASSERT_TRUE(slow->sayHello("vqid_slow"));
    ASSERT_TRUE(host.waitFor(
        [](const std::vector<Event>& events) { return syncTest::countKind(events, 1) == kClients + 1; }));

    // Uploaders send the same file in parts at the same time while it is fetched over and over.
    std::string content(size_t(kPart) * kParts, '\0');
    for (size_t i = 0; i < content.size(); ++i) {
        content[i] = static_cast<char>((i * 7 + i / kPart) % 253);
    }
    std::atomic<bool> uploading{true};
    std::atomic<bool> fetchedInOrder{true};
    std::string url = "http://127.0.0.1:" + std::to_string(store->listenPort()) + "/class/shared.bin";
    std::thread fetcher([&] {
        while (uploading) {
            std::string body;
            long status = fetch(url, &body);
            // Before the first part lands the file is not there yet; a 404's body is its error page.
            bool inOrder = status == 404 || (status == 200 && content.compare(0, body.size(), body) == 0);
            if (!inOrder) {
                fetchedInOrder = false;
            }
        }
    });
    for (int part = 0; part < kParts; ++part) {
        for (int u = 0; u < kUploaders; ++u) {
            ASSERT_TRUE(clients[u]->sendFile("/class", "shared.bin", part * kPart,
                                             static_cast<int>(content.size()),
                                             content.data() + size_t(part) * kPart, kPart));
        }
    }
    for (int u = 0; u < kUploaders; ++u) {
        ASSERT_TRUE(clients[u]->sendMessage(vqSyncMsgInfo::kServerId, kMarker, "done", 4));
    }

    // Meanwhile everyone talks: the host to the whole class, each client to its neighbour, and the host
    // floods the peer that stopped reading.
    std::string everyone;
    for (int i = 0; i < kClients; ++i) {
        everyone += (i ? "," : "") + clientId(i);
    }
    std::string flood(1024, 'f');
    for (int round = 0; round < kRounds; ++round) {
        std::string text = "round " + std::to_string(round);
        ASSERT_TRUE(
            manager->sendToClients(everyone.c_str(), round, text.data(), static_cast<int>(text.size())));
        for (int i = 0; i < kClients; ++i) {
            ASSERT_TRUE(clients[i]->sendMessage(clientId((i + 1) % kClients).c_str(), round, text.data(),
                                                static_cast<int>(text.size())));
        }
        for (int k = 0; k < 800; ++k) {
            manager->sendToClients("vqid_slow", k, flood.data(), static_cast<int>(flood.size()));
        }
    }
    for (int i = 0; i < kClients; ++i) {
        ASSERT_TRUE(inbox[i]->waitFor([](const std::vector<Event>& events) {
            return syncTest::countKind(events, vqMsgClientSocket::kEventMessage) == 2 * kRounds;
        })) << clientId(i);
        std::vector<Event> fromHost = fromSender(*inbox[i], vqSyncMsgInfo::kServerId);
        std::vector<Event> fromNeighbour = fromSender(*inbox[i], clientId((i + kClients - 1) % kClients));
        ASSERT_EQ(fromHost.size(), size_t(kRounds));
        ASSERT_EQ(fromNeighbour.size(), size_t(kRounds));
        for (int round = 0; round < kRounds; ++round) {
            EXPECT_EQ(fromHost[round].msgId, round);
            EXPECT_EQ(fromNeighbour[round].data, "round " + std::to_string(round));
        }
    }
    EXPECT_TRUE(host.waitFor([](const std::vector<Event>& events) {
        for (const Event& e : events) {
            if (e.event == 2 && e.recvId == "vqid_slow") {
                return true;
            }
        }
        return false;
    })) << "the peer that stopped reading leaves";
    EXPECT_EQ(host.count(2), 1u) << "nobody else was dropped";

    ASSERT_TRUE(host.waitFor([](const std::vector<Event>& events) {
        size_t markers = 0;
        for (const Event& e : events) {
            markers += e.event == 3 && e.msgId == kMarker;
        }
        return markers == kUploaders;
    }));
    uploading = false;
    fetcher.join();
    EXPECT_TRUE(fetchedInOrder) << "a fetch during the uploads saw a part out of place";
    EXPECT_TRUE(home.readFile("root/class/shared.bin") == content);
    std::string fetched;
    EXPECT_EQ(fetch(url, &fetched), 200);
    EXPECT_TRUE(fetched == content);

    for (vqMsgClientSocket* client : clients) {
        client->close();
        client->stop();
    }
    silent.clear();
    slow.reset();
    EXPECT_TRUE(syncTest::waitUntil([&] {
        return relay->clientCount() == 0 && store->clientCount() == 0 &&
               vqRefObject::liveObjects() == objects && syncTest::openDescriptors() == descriptors;
    })) << "connections "
        << relay->clientCount() << ", objects " << vqRefObject::liveObjects() - objects << ", descriptors "
        << int(syncTest::openDescriptors()) - int(descriptors);
    EXPECT_EQ(relay->registeredCount(), 0u);
}

}  // namespace
