#include "app/server/vqHttpClients.h"

#include "engine/core/CCCommon.h"
#include "runtime/CVQHttpClient.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Clients whose workers did not end when they were released: let go of once their workers have left. Never
// destroyed, so a client still kept when the process ends stays reachable from here.
std::mutex gKeptClientsMutex;
std::vector<CVQHttpClient*>& gKeptClients = *new std::vector<CVQHttpClient*>();

}  // namespace

bool vqHttpClients::ReleaseHttpClient(CVQHttpClient* client) {
    LetGoOfKeptClients();
    if (!client)
        return true;
    client->CancelRequestsOf(nullptr);
    client->SetPaused(true);
    client->Stop();
    // Idle workers leave at once; one in a transfer leaves after it. The UI thread never waits for a
    // transfer: such a client is kept and let go of at a later release, once its workers have left.
    if (client->IsTransferring()) {
        cocos2d::CCLog("HttpSocket not deleted");
        std::lock_guard<std::mutex> lock(gKeptClientsMutex);
        gKeptClients.push_back(client);
        return false;
    }
    client->WaitForWorkers();
    client->release();
    return true;
}

void vqHttpClients::LetGoOfKeptClients() {
    std::vector<CVQHttpClient*> ended;
    {
        std::lock_guard<std::mutex> lock(gKeptClientsMutex);
        auto stillBusy = std::partition(gKeptClients.begin(), gKeptClients.end(),
                                        [](CVQHttpClient* client) { return client->IsTransferring(); });
        ended.assign(stillBusy, gKeptClients.end());
        gKeptClients.erase(stillBusy, gKeptClients.end());
    }
    for (CVQHttpClient* client : ended) {
        client->WaitForWorkers();
        client->release();
    }
}

void vqHttpClients::WaitForKeptClients() {
    // The clients stay kept (and reachable): what they still hold goes with them at a later release, and
    // a client something else still holds is never let go of twice.
    std::lock_guard<std::mutex> lock(gKeptClientsMutex);
    for (CVQHttpClient* client : gKeptClients)
        client->WaitForWorkers();
}
