// A chat client made of the chat's own code alone, for the crash tests: it runs the chat service of one
// user on a store folder against the test's loopback server until the test kills it.
//   chat_crash_driver <store> <port> run                 catch up and send, then send a probe to "3-8"
//   chat_crash_driver <store> <port> compose <n>         compose n messages to "3-7" at once, then run
//   chat_crash_driver <store> <port> compose-and-die <n> compose n messages before any login and die
//   chat_crash_driver <store> <port> die-at-write <n>    run with the n-th store write killing the process
//   chat_crash_driver <store> <port> die-at-frame <n>    compose 2 messages to "3-7", run n frames and die
// Unsent records of this user are handed to the send queue once sessions are known, as the conversation
// screen's ready reports do.
#include "base/vqJson.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/im/vqImClientObject.h"
#include "features/chat/vqImServiceObject.h"
#include "testing/EngineHarness.h"
#include "testing/FailingSqliteVfs.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMe = 3;

void compose(vqImServiceObject* service, const char* sessionPeer, int count, const std::string& prefix) {
    for (int i = 0; i < count; ++i) {
        vqJson body;
        body.setString("Type", "text");
        body.setStdString("Text", prefix + std::to_string(i));
        service->sendMessage(0, kMe, std::atoi(sessionPeer), &body, true);
    }
}

bool inStep(vqImServiceObject* service) {
    if (!service->hasSessionList())
        return false;
    for (vqIMSessionItemInfo* session : service->sessionList()->sessions()) {
        vqIMRecordList* list = session->recordListIfMade();
        if (list != nullptr && (list->isSyncing() || list->queuedCount() != 0))
            return false;
    }
    return true;
}

// What a crash left composed and unsent goes out when its conversation shows it.
void reportReady(vqImServiceObject* service) {
    for (vqIMSessionItemInfo* session : service->sessionList()->sessions()) {
        vqIMRecordList* list = session->getRecordList();
        list->queryLatest();
        for (vqIMRecordItemInfo* record : list->records()) {
            if (record->isMine() && record->m_nStatus < vqIMRecordItemInfo::kSent)
                record->resend();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    std::string store = argv[1];
    int port = std::atoi(argv[2]);
    std::string mode = argv[3];
    int count = argc > 4 ? std::atoi(argv[4]) : 0;
    vqtest::EngineHarness harness;
    const char* vfs = nullptr;
    if (mode == "die-at-write") {
        vqtest::FailingSqliteVfs::install();
        vfs = vqtest::FailingSqliteVfs::kName;
    }
    auto* service = new vqImServiceObject();
    service->setStorePath(store, vfs);
    service->setUser(kMe, [](vqImLogin* login) {
        login->token = "token-3";
        return true;
    });
    if (!service->start("127.0.0.1", port))
        return 3;
    service->client()->setPollWait(10);
    if (mode == "die-at-write")
        vqtest::FailingSqliteVfs::install().failFromWrite(count, vqtest::FailingSqliteVfs::Failure::Kill);
    if (mode == "compose" || mode == "compose-and-die")
        compose(service, "7", count, "m");
    if (mode == "die-at-frame")
        compose(service, "7", 2, "f");
    if (mode == "compose-and-die")
        ::raise(SIGKILL);
    bool reported = false;
    bool probed = false;
    for (int frame = 1;; ++frame) {
        if (mode == "die-at-frame" && frame > count)
            ::raise(SIGKILL);
        harness.step();
        service->step(0);
        if (!reported && service->hasSessionList()) {
            reported = true;
            reportReady(service);
        }
        if (!probed && inStep(service)) {
            probed = true;
            compose(service, "8", 1, "probe");
        }
    }
}
