#include "app/AppDelegateBase.h"
#include "base/vqJson.h"
#include "runtime/im/CJsonMsg.h"
#include "runtime/im/CJsonSocket.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using vqtest::DemoPlatformSession;

// Hears the IM socket: acknowledgements of its chat messages (value and result) and other events.
class ImUser : public cocos2d::CCObject {
public:
    static void OnAck(cocos2d::CCObject* target, CJsonMsg* ack, int value) {
        static_cast<ImUser*>(target)->acks.emplace_back(value,
                                                        ack ? ack->GetBody()->getInt("result", -1) : -2);
    }
    bool OnSocketEvent(int id, void*, void*, void*) {
        events.push_back(id);
        return true;
    }
    std::vector<std::pair<int, int>> acks;
    std::vector<int> events;
};

// The IM connection of a session, as the shell opens it from the application object.
CJsonSocket* openImSocket(AppDelegateBase& app, ImUser* user, const std::string& token) {
    const vqHostPort& im = app.GetServerEntries().Get(vqServerEntries::kIMServer);
    vqIMSession session;
    session.deviceId = app.GetDeviceKind();
    session.deviceName = app.GetDeviceName();
    session.version = app.GetClientVersion();
    session.shareDir = app.GetUserShareDir();
    session.allowedHosts = {im.host};
    CJsonSocket* socket = CJsonSocket::create(session);
    socket->retain();
    socket->SetHandler(user, event_selector(ImUser::OnSocketEvent), nullptr);
    EXPECT_TRUE(socket->Connect(im.host.c_str(), im.port, token.c_str(), app.GetServerEntries().GetHeartBeatSeconds(), false));
    return socket;
}

void speak(CJsonSocket* socket, ImUser* user, const char* text, int value) {
    vqJson body;
    body.setInt("to", 2002);
    body.setString("text", text);
    CJsonMsg* message = CJsonMsg::create();
    message->Set("Chat.Speak", nullptr, &body, "Chat.SpeakAckS");
    message->SetCallback(user, &ImUser::OnAck, value);
    socket->Send(message);
}

// The signed-in pupil's session token opens the IM connection to the platform's IM server, which logs it in
// and acknowledges a chat message. A logout or pause of the application ends the connection, which then logs
// in again by itself.
TEST_F(DemoPlatformSession, SignedInPupilTalksOverTheImConnection) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_EQ(app.GetServerEntries().Get(vqServerEntries::kIMServer).host, "127.0.0.1");
    auto* user = new ImUser();
    CJsonSocket* socket = openImSocket(app, user, app.GetSessionValue());

    speak(socket, user, "hello", 1);
    ASSERT_TRUE(harness.stepUntil([&] { return user->acks.size() == 1; }));
    EXPECT_EQ(user->acks[0], std::make_pair(1, 0));

    app.GetSockets().CloseAll();
    speak(socket, user, "still there?", 2);
    ASSERT_TRUE(harness.stepUntil([&] { return user->acks.size() == 2; }));
    EXPECT_EQ(user->acks[1], std::make_pair(2, 0));
    EXPECT_TRUE(user->events.empty());
    socket->Stop();
    socket->release();
    user->release();
}

// A token without a live session is refused: the owner hears code 0 and the waiting message is not sent.
TEST_F(DemoPlatformSession, ImLoginWithoutALiveSessionIsRefused) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    auto* user = new ImUser();
    CJsonSocket* socket = openImSocket(app, user, "not-a-session");
    speak(socket, user, "hello", 3);
    ASSERT_TRUE(harness.stepUntil([&] { return !user->events.empty() && !user->acks.empty(); }));
    EXPECT_EQ(user->events, std::vector<int>{CJsonSocket::kLoginRefused});
    EXPECT_EQ(user->acks[0], std::make_pair(3, -2));
    socket->Stop();
    socket->release();
    user->release();
}

}  // namespace
