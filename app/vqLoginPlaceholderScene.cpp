/*
 * Shows a title and a status line and probes the login server once, off the main thread. onEnter
 * starts the worker; worker and scene share only a reference-counted Check, which pollCheck reads
 * from the scheduler until the result is in. The labels are touched on the scene's side alone.
 */
#include "app/vqLoginPlaceholderScene.h"

#include "base/vqHttpConnect.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "runtime/vqTextTables.h"

#include <atomic>

using namespace cocos2d;

namespace {

constexpr int kCheckSeconds = 5;
constexpr const char* kFont = "微软雅黑";

}  // namespace

// The worker stores reached before done, so whoever sees done true reads the final reached.
struct vqLoginPlaceholderScene::Check {
    std::atomic<bool> done{false};
    std::atomic<bool> reached{false};
};

vqLoginPlaceholderScene* vqLoginPlaceholderScene::scene(const vqHostPort& loginServer) {
    auto* scene = new vqLoginPlaceholderScene();
    if (!scene->initWithServer(loginServer)) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

vqLoginPlaceholderScene::~vqLoginPlaceholderScene() {
    // A std::thread destroyed while still joinable ends the program, so leaving during the check
    // waits for the request.
    if (m_thread.joinable())
        m_thread.join();
}

bool vqLoginPlaceholderScene::initWithServer(const vqHostPort& loginServer) {
    if (!CCScene::init())
        return false;
    m_server = loginServer;
    CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCLabelTTF* title = CCLabelTTF::create(GetRscString("@appchinesename", "Quillan"), kFont, 48);
    title->setPosition(size.width / 2, size.height * 0.6f);
    addChild(title);
    m_pStatus = CCLabelTTF::create("", kFont, 28);
    m_pStatus->setPosition(size.width / 2, size.height * 0.45f);
    addChild(m_pStatus);
    showStatus(GetMsgString("@msg_connecting", "Connecting to the server..."));
    return true;
}

bool vqLoginPlaceholderScene::IsCheckDone() const {
    return m_check && m_check->done.load();
}

void vqLoginPlaceholderScene::onEnter() {
    CCScene::onEnter();
    // Entering again must not start a second check: assigning over an m_thread that is still
    // joinable would also end the program.
    if (m_check)
        return;
    m_check = std::make_shared<Check>();
    std::shared_ptr<Check> check = m_check;
    vqHostPort server = m_server;
    m_thread = std::thread([check, server] {
        vqHttpConnect connection;
        vqHttpRequest request;
        // A host that brings its own scheme keeps it; a port other than 80, 443 included, is
        // written out.
        std::string url = server.host.rfind("http", 0) == 0 ? server.host : "http://" + server.host;
        if (server.port != 80)
            url += ":" + std::to_string(server.port);
        request.setUrl((url + "/").c_str());
        request.timeout = kCheckSeconds;
        bool sent = connection.sendReq(&request);
        vqHttpResponse* response = connection.response();
        // Reaching the server is enough: a 404 or 500 counts too, while a failed send or a status
        // of 0 does not.
        check->reached = sent && response && response->result == 0 && response->status > 0;
        check->done = true;
    });
    schedule(schedule_selector(vqLoginPlaceholderScene::pollCheck), 0.1f);
}

void vqLoginPlaceholderScene::pollCheck(float) {
    if (!m_check->done)
        return;
    unschedule(schedule_selector(vqLoginPlaceholderScene::pollCheck));
    // Setting done is the worker's last step, so this join hardly waits.
    if (m_thread.joinable())
        m_thread.join();
    if (m_check->reached)
        showStatus(
            GetMsgString("@msg_login_unavailable", "The server answered; signing in is not available yet."));
    else
        showStatus(GetMsgString("@error_connectfail", "Could not connect to the server."));
}

void vqLoginPlaceholderScene::showStatus(const std::string& text) {
    m_strStatus = text;
    m_pStatus->setString(text.c_str());
    CCLog("login: %s", text.c_str());
}
