/*
 * Keeps the busy count and the waiting box in step with one page request: Started raises them, and
 * Finished, GiveUp or the destructor lowers them through End.
 */
#include "features/homework_v1/lists/HWPageLoad.h"

#include "engine/core/ccTypes.h"
#include "runtime/vqDialogServices.h"
#include "ui/scene/CEasyScene.h"

HWPageLoad::~HWPageLoad() { End(); }

void* HWPageLoad::Ticket(bool firstPage) const {
    // Load number and page kind share one value: load 3 for a first page gives 7, from which
    // Finished reads 7 / 2 = 3 and 7 & 1 = 1.
    return reinterpret_cast<void*>(static_cast<intptr_t>(m_ticket * 2 + (firstPage ? 1 : 0)));
}

void HWPageLoad::Started(bool underWaitingBox) {
    m_loading = true;
    CEasyScene::ChangeCurrentBusyCount(1);
    if (underWaitingBox && !m_waiting) {
        m_waiting = true;
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, cocos2d::ccc3(255, 255, 255), cocos2d::ccc3(0, 0, 0));
    }
}

void HWPageLoad::GiveUp() {
    // Replies carrying the old number no longer match in Finished.
    ++m_ticket;
    End();
}

bool HWPageLoad::Finished(void* ticket, bool* firstPage) {
    const auto value = reinterpret_cast<intptr_t>(ticket);
    if (value / 2 != m_ticket)
        return false;
    *firstPage = (value & 1) != 0;
    End();
    return true;
}

// Each flag is cleared as its effect is undone, so repeated calls don't lower the count twice.
void HWPageLoad::End() {
    if (m_loading) {
        m_loading = false;
        CEasyScene::ChangeCurrentBusyCount(-1);
    }
    if (m_waiting) {
        m_waiting = false;
        GetDialogServices().HideWaitingBox();
    }
}
