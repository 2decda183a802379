#include "features/chat/vqImServiceObject.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/UIThreadTasks.h"
#include "features/chat/im/vqIMCmdInfo.h"
#include "features/chat/im/vqImClientObject.h"

namespace {

cocos2d::CCScheduler* scheduler() {
    return cocos2d::CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

vqImServiceObject::~vqImServiceObject() {
    stop();
}

bool vqImServiceObject::start(const std::string& host, int port) {
    stop();
    m_client = new vqImClientObject();
    m_client->setListener(this, static_cast<vqImClientObject::Callback>(&vqImServiceObject::onImCmd));
    m_client->setServer(host, port);
    m_client->setPollWait(0);
    m_self = std::make_shared<vqImServiceObject*>(this);
    m_client->setWaker([self = std::weak_ptr<vqImServiceObject*>(m_self)] {
        engine::postToUIThread([self] {
            if (std::shared_ptr<vqImServiceObject*> service = self.lock())
                (*service)->step(0);
        });
    });
    scheduler()->scheduleSelector(schedule_selector(vqImServiceObject::step), this, kStepSeconds, false);
    return true;
}

void vqImServiceObject::stop() {
    if (!m_client)
        return;
    scheduler()->unscheduleSelector(schedule_selector(vqImServiceObject::step), this);
    m_self.reset();
    vqImClientObject* client = m_client;
    m_client = nullptr;
    client->setListener(nullptr, nullptr);
    client->release();
}

void vqImServiceObject::step(float dt) {
    if (m_client)
        m_client->update(dt);
}

void vqImServiceObject::onImCmd(vqIMCmdInfo* cmd) {
    if (cmd->is("User.LoginAckS")) {
        vqJson ask;
        ask.setInt64("last_ts", 0);
        vqIMCmdInfo request;
        request.build("Chat.GetSessionList", &ask);
        m_client->sendCmd(&request);
        return;
    }
    vqJson reply;
    if (cmd->is("Chat.GetSessionListAckS") && reply.parse(cmd->json()) && reply.getInt("result", 0) != 0)
        m_client->setFault(vqImClientObject::kServiceError);
}
