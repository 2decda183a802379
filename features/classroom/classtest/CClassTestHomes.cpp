/*
 * Keeps the class-test homes in three slots but never more than one alive: each opening closes and
 * releases what the slots hold, stores a new home and then shows it. Phone events go to slot 0
 * only and are queued there until its page is ready.
 */
#include "features/classroom/classtest/CClassTestHomes.h"

#include "base/vqJson.h"
#include "features/classroom/classtest/CClassTestHome2.h"
#include "runtime/CPlatformInterface.h"

#include <cstring>

namespace {

CClassTestHome2* g_homes[3] = {nullptr, nullptr, nullptr};

CClassTestHome2* Fresh(int slot) {
    CClassTestHomes::CloseAll();
    g_homes[slot] = new CClassTestHome2(CClassTestPlaces::ForProgram());
    return g_homes[slot];
}

}  // namespace

bool CClassTestHomes::Open(int mode, bool fromResourceCentre, const std::string& indexId) {
    return Fresh(0)->Show(mode, indexId, fromResourceCentre);
}

bool CClassTestHomes::OpenKeypadApp(int kind) {
    // Kind 1 takes slot 2 and any other kind slot 1; slot 0 belongs to the main home.
    return Fresh(kind == 1 ? 2 : 1)->ShowKeypadApp(kind);
}

void CClassTestHomes::CloseAll() {
    for (CClassTestHome2*& home : g_homes) {
        if (!home)
            continue;
        home->Close();
        home->release();
        home = nullptr;
    }
}

CClassTestHome2* CClassTestHomes::Main() {
    return g_homes[0];
}

bool CClassTestHomes::RouteTeachToolEvent(int cmd, vqJson& event) {
    if (std::strstr(event.getString("event", ""), "-enter")) {
        GetPlatformInterface().BringMainWindowToFront();
        Open(1, false);
    }
    if (!g_homes[0])
        return false;
    g_homes[0]->HandleTestEvent(cmd, event, true);
    return true;
}
