/*
 * Runs CJsonSocket against a fake chat server, with a hand-driven clock in place of real time. The
 * socket's worker logs in, sends and reconnects on its own, while events for the owner and answers
 * for the senders arrive as the harness steps the UI loop. Tests therefore wait for traffic with
 * the server's waitForFrames and for callbacks with stepUntil. A test that ends its socket early
 * calls Stop, then release, then clears the pointer, because the fixture's destructor does the
 * same for a socket that is left.
 */
#include "runtime/im/CJsonSocket.h"

#include "base/vqJson.h"
#include "runtime/im/CJsonMsg.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/FakeImServer.h"
#include "testing/ManualIMClock.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kToken[] = "secret-login-token";

// Records the socket's events on the UI thread.
class Owner : public cocos2d::CCObject {
public:
    struct Event {
        int code;
        std::string name;
        std::string cbId;
    };
    bool OnSocketEvent(int id, void* p1, void*, void*) {
        auto* message = static_cast<CJsonMsg*>(p1);
        // The name and id are copied out here, so tests can read them after the message itself is
        // gone. An event without a message is kept with empty strings.
        events.push_back(Event{id, message ? message->GetName() : "", message ? message->GetCbId() : ""});
        return true;
    }
    std::vector<Event> events;
};

// A screen that sent messages and hears how each went: the acknowledgement's name, or "" when not sent.
class Sender : public cocos2d::CCObject {
public:
    static void OnAck(cocos2d::CCObject* target, CJsonMsg* ack, int value) {
        static_cast<Sender*>(target)->answers.emplace_back(value, ack ? ack->GetName() : "");
    }
    std::vector<std::pair<int, std::string>> answers;
};

// The application object as far as the socket asks it: the socket it registers while its worker runs.
class SocketApp : public vqtest::FakeApp {
public:
    void RegisterSocket(CBSDSocket* socket) override { registered = socket; }
    void UnregisterSocket(CBSDSocket* socket) override {
        // Compares first, so a socket that unregisters late cannot wipe the entry of a newer one.
        if (registered == socket)
            registered = nullptr;
    }
    // Atomic because the tests poll it while the socket's worker runs.
    std::atomic<CBSDSocket*> registered{nullptr};
};

// Puts the four-byte big-endian length in front of the payload; the server's sendRaw then passes
// the bytes on as they are, broken JSON included.
std::string frameBytes(const std::string& payload) {
    std::string wire;
    for (int shift = 24; shift >= 0; shift -= 8)
        wire.push_back(static_cast<char>((payload.size() >> shift) & 0xFF));
    return wire + payload;
}

// A port nothing listens on: bound, then let go.
int closedPort() {
    // The port in the address stays 0, so bind picks a free one. After the close a connect to that
    // port is refused, which gives a failed connect without waiting for a timeout.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class JsonSocket : public ::testing::Test {
protected:
    // Makes app the application object that the socket finds while the fixture lives.
    JsonSocket() : registered(app) {}
    // The socket is stopped before the sender and owner are released, since until then it may
    // still have answers or events for them.
    ~JsonSocket() override {
        if (socket) {
            socket->Stop();
            socket->release();
        }
        sender->release();
        owner->release();
    }

    vqIMSession session() {
        vqIMSession made;
        made.deviceId = 2;
        made.deviceName = "desk-7";
        made.version = 301;
        made.shareDir = harness.home().dataRoot().string() + "/";
        // The loopback address has to be listed for the redirection test: the socket follows a
        // redirection to a listed host and ignores others.
        made.allowedHosts = {"127.0.0.1"};
        return made;
    }
    // An empty device name marks a setup the caller did not give, and session() fills it in,
    // because a default argument cannot call a member function. With autoAdvance false the test
    // itself moves the time through clock->advance.
    void open(int port, bool autoAdvance = true, vqIMSession setup = vqIMSession()) {
        if (setup.deviceName.empty())
            setup = session();
        auto made = std::make_unique<vqtest::ManualIMClock>(autoAdvance);
        // The plain pointer is taken before ownership moves into the socket. It belongs to the
        // current socket, and the next open() replaces it.
        clock = made.get();
        socket = CJsonSocket::create(std::move(setup), std::move(made));
        // By the cocos2d convention create() returns an autoreleased object. This reference keeps
        // it alive across harness steps and is the one the later release() gives back.
        socket->retain();
        socket->SetHandler(owner, event_selector(Owner::OnSocketEvent), nullptr);
        ASSERT_TRUE(socket->Connect("127.0.0.1", port, kToken, 60, false));
    }
    void open() { open(server.port()); }
    // A chat message that waits for its acknowledgement and calls the sender back with the value.
    CJsonMsg* chat(const char* text, int value) {
        vqJson body;
        body.setString("text", text);
        CJsonMsg* message = CJsonMsg::create();
        // With an ack name and no id the message makes a fresh id, so every chat can be matched to
        // its own acknowledgement.
        message->Set("Chat.Speak", nullptr, &body, "Chat.SpeakAckS");
        message->SetCallback(sender, &Sender::OnAck, value);
        return message;
    }
    // Lists the chat texts that arrived over one connection, in order of arrival. Connections are
    // counted from 1, so after one reconnect the newer link is number 2.
    std::vector<std::string> textsOn(int connection) {
        std::vector<std::string> texts;
        for (const auto& frame : server.framesNamed("Chat.Speak")) {
            vqJson body;
            body.parse(frame.body.c_str());
            if (frame.connection == connection)
                texts.push_back(body.getString("text", ""));
        }
        return texts;
    }

    vqtest::EngineHarness harness;
    SocketApp app;
    vqtest::ScopedAppServices registered;
    vqtest::FakeImServer server;
    Owner* owner = new Owner();
    Sender* sender = new Sender();
    vqtest::ManualIMClock* clock = nullptr;
    CJsonSocket* socket = nullptr;
};

TEST_F(JsonSocket, LogsInWithTheTokenThenSendsQueuedMessagesAndCallsBackOnTheirAcks) {
    open();
    // Queued right after Connect, possibly before the login is through; the check of the first
    // frame below shows that the login still goes out first.
    socket->Send(chat("first", 1));
    ASSERT_TRUE(server.waitForFrames("Chat.Speak", 1));

    auto logins = server.framesNamed("User.Login");
    ASSERT_EQ(logins.size(), 1u);
    vqJson login;
    ASSERT_TRUE(login.parse(logins[0].body.c_str()));
    EXPECT_STREQ(login.getString("token", ""), kToken);
    EXPECT_EQ(login.getInt("device_id", 0), 2);
    EXPECT_STREQ(login.getString("device_name", ""), "desk-7");
    EXPECT_EQ(login.getInt("version", 0), 301);
    EXPECT_EQ(server.frames().front().name, "User.Login");

    // The acknowledgement reaches the sender on the UI thread, so nothing arrives until the
    // harness steps.
    ASSERT_TRUE(harness.stepUntil([&] { return sender->answers.size() == 1; }));
    EXPECT_EQ(sender->answers[0], std::make_pair(1, std::string("Chat.SpeakAckS")));
    EXPECT_TRUE(owner->events.empty()) << "an acknowledgement goes to its sender only";
    EXPECT_EQ(app.registered.load(), socket);
}

TEST_F(JsonSocket, RefusedLoginPostsItsCodeEndsTheWorkerAndTellsSendersNotSent) {
    const struct Case {
        int result;
        int code;
    } cases[] = {{10101, CJsonSocket::kLoginRefused},
                 {10105, CJsonSocket::kLoginLocked},
                 {10106, CJsonSocket::kLoginDenied}};
    for (const Case& c : cases) {
        owner->events.clear();
        sender->answers.clear();
        // Queued before open(), so the very first login of the new socket gets this result.
        server.queueLoginResults({c.result});
        open();
        socket->Send(chat("never", 4));
        // The event and the answer come separately, so the wait needs both before either is
        // checked.
        ASSERT_TRUE(harness.stepUntil([&] { return !owner->events.empty() && !sender->answers.empty(); }))
            << c.result << ": " << owner->events.size() << " events, " << sender->answers.size()
            << " answers";
        EXPECT_EQ(owner->events[0].code, c.code);
        EXPECT_EQ(sender->answers[0], std::make_pair(4, std::string()));
        // These codes are final: the worker ends by itself and unregisters, where other refusals
        // lead to another login after a pause.
        EXPECT_TRUE(harness.stepUntil([&] { return !socket->IsRunning(); }));
        EXPECT_EQ(server.framesNamed("Chat.Speak").size(), 0u);
        EXPECT_EQ(app.registered.load(), nullptr);
        socket->Stop();
        socket->release();
        // Cleared so that the next open() starts afresh and the destructor does not release the
        // socket a second time.
        socket = nullptr;
    }
}

// The delay doubles after each failed connect, refused login and server close, and only an accepted login
// brings it back to the start.
TEST_F(JsonSocket, BackoffDoublesUntilALoginIsAccepted) {
    // Five pauses, each twice the one before. The sixth would be 3200 * 2 = 6400, which the first
    // part checks.
    const std::vector<int> doubling = {200, 400, 800, 1600, 3200};
    // Lets each pause pass once it is asked for, and checks its length.
    auto passPauses = [&] {
        for (size_t i = 0; i < doubling.size(); ++i) {
            // The clock does not move by itself here, so the worker stays in pause i until
            // advance() lets exactly that length pass.
            ASSERT_TRUE(clock->waitForSleeps(i + 1));
            EXPECT_EQ(clock->sleeps()[i], doubling[i]) << i;
            clock->advance(doubling[i]);
        }
    };

    open(closedPort(), false);
    passPauses();
    // Stops at the request for the sixth pause; Stop then has to end a worker that is still inside
    // it.
    ASSERT_TRUE(clock->waitForSleeps(doubling.size() + 1));
    EXPECT_EQ(clock->sleeps().back(), 6400);
    socket->Stop();
    socket->release();
    socket = nullptr;

    // Five refused logins use up the five pauses from 200 to 3200, and the sixth login is
    // accepted.
    server.queueLoginResults({1, 1, 1, 1, 1, 0});
    open(server.port(), false);
    passPauses();
    socket->Send(chat("after", 1));
    ASSERT_TRUE(server.waitForFrames("Chat.Speak", 1));
    EXPECT_TRUE(server.waitForFrames("User.Login", 6));  // each connection's reader records its own login

    // A server close after the accepted login starts from the first delay again.
    ASSERT_TRUE(server.send("Net.Close", "{\"result\":3,\"desc\":\"bye\"}"));
    ASSERT_TRUE(clock->waitForSleeps(doubling.size() + 1));
    // This is the sixth pause of the second socket. Without the reset by the accepted login it
    // would be 6400 again.
    EXPECT_EQ(clock->sleeps().back(), 200);
}

// Silence is broken by a ping once the interval has passed since the last send; a send starts it again.
// A network that goes away under unacknowledged bytes ends the link in half a minute, not after the
// system's quarter of an hour of retries; a quiet line is probed.
TEST_F(JsonSocket, ItsConnectionGivesUpOnUnacknowledgedBytesAfterThirtySeconds) {
    open();
    // A login frame at the server proves that the connection is up, so the handle can be queried.
    ASSERT_TRUE(server.waitForFrames("User.Login", 1));
    int timeout = 0;
    socklen_t length = sizeof timeout;
    ASSERT_EQ(::getsockopt(socket->GetHandle(), IPPROTO_TCP, TCP_USER_TIMEOUT, &timeout, &length), 0);
    // TCP_USER_TIMEOUT is in milliseconds, so this is 30 seconds.
    EXPECT_EQ(timeout, 30000);
    int keepAlive = 0;
    ASSERT_EQ(::getsockopt(socket->GetHandle(), SOL_SOCKET, SO_KEEPALIVE, &keepAlive, &length), 0);
    EXPECT_EQ(keepAlive, 1);
}

TEST_F(JsonSocket, PingGoesOutAfterAMinuteWithoutSending) {
    open(server.port(), false);
    ASSERT_TRUE(server.waitForFrames("User.Login", 1));
    // In clock time the login is at 0 s and the chat at 30 s. The steps below reach 89 s, which is
    // 59 s after the chat, and then 90 s, which completes its minute.
    clock->advance(30000);
    socket->Send(chat("at half a minute", 1));
    // The chat has to be on the wire before time moves on, or its send would be stamped with a
    // later time.
    ASSERT_TRUE(server.waitForFrames("Chat.Speak", 1));
    clock->advance(59000);  // a minute after the login, under one after the message
    clock->advance(1000);
    ASSERT_TRUE(server.waitForFrames("Ping", 1));
    const auto frames = server.frames();
    EXPECT_EQ(frames.back().name, "Ping");
    EXPECT_EQ(frames.back().body, "");
    // A ping counted from the login would have gone out at 60 s, before the chat's minute was
    // over. The frame just before the last one being the chat shows that only one ping came after
    // it.
    EXPECT_EQ(frames[frames.size() - 2].name, "Chat.Speak") << "no ping before the minute was over";
}

// A broken stream ends the connection at once and the socket logs in again: nothing of it reaches the owner.
TEST_F(JsonSocket, BrokenStreamClosesTheConnectionAndReconnects) {
    // The first case announces 0x00200001 = 2097153 bytes and sends no body, so the header alone
    // has to end the connection.
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"length above the limit", std::string("\x00\x20\x00\x01", 4)},
        {"length zero", std::string("\x00\x00\x00\x00", 4)},
        {"body that is not JSON", frameBytes(std::string("Notice.New\x00{\"cb_id\":\x00", 22))},
        {"body with bytes after it", frameBytes(std::string("Notice.New\x00{}\x00z", 15))},
        {"part of a header, then the end", std::string("\x00\x00", 2)},
    };
    open();
    ASSERT_TRUE(server.waitForFrames("User.Login", 1));
    int logins = 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(server.sendRaw(c.bytes)) << c.what;
        // Two bytes are a legal start of a header and the socket would simply wait for the rest.
        // This case alone needs the server to close, and it is the only one of size 2.
        if (c.bytes.size() == 2)
            server.closeConnection();
        // Each connection makes one login, so logins is also the number of connections that must
        // have ended by now. It is raised before the wait for the next login.
        EXPECT_TRUE(server.waitForEnded(logins)) << c.what;
        EXPECT_TRUE(server.waitForFrames("User.Login", ++logins)) << c.what;
    }
    // Gives a stray event the chance to be delivered before the list is found empty.
    harness.steps(3);
    EXPECT_TRUE(owner->events.empty());
}

TEST_F(JsonSocket, RepeatedMessageIsAcknowledgedEachTimeButPostedOnce) {
    open();
    ASSERT_TRUE(server.waitForFrames("User.Login", 1));
    // Two frames with id n-1 and one with n-2 must give three acknowledgements but two events.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(server.send("Notice.New", "{\"cb_id\":\"n-1\",\"title\":\"Trip\"}"));
    ASSERT_TRUE(server.send("Notice.New", "{\"cb_id\":\"n-2\"}"));
    ASSERT_TRUE(server.waitForFrames("Notice.NewAckC", 3));
    ASSERT_TRUE(harness.stepUntil([&] { return owner->events.size() == 2; }));
    // The steps after the second event would bring out a third one, if the repeat had been posted
    // as well.
    harness.steps(3);
    ASSERT_EQ(owner->events.size(), 2u);
    EXPECT_EQ(owner->events[0].code, CJsonSocket::kNewMessage);
    EXPECT_EQ(owner->events[0].name, "Notice.New");
    EXPECT_EQ(owner->events[0].cbId, "n-1");
    EXPECT_EQ(owner->events[1].cbId, "n-2");
    // The repeat is answered with its own id, and the acknowledgement carries nothing else.
    EXPECT_EQ(server.framesNamed("Notice.NewAckC")[1].body, "{\"cb_id\":\"n-1\"}");

    // The ids outlive the socket: a new one for the same user knows the repeat.
    socket->Pause();
    socket->Stop();
    socket->release();
    socket = nullptr;
    owner->events.clear();
    open();
    ASSERT_TRUE(server.waitForFrames("User.Login", 2));
    ASSERT_TRUE(server.send("Notice.New", "{\"cb_id\":\"n-1\"}"));
    // The server keeps its frames across sockets: three acknowledgements from before and one for
    // this repeat.
    ASSERT_TRUE(server.waitForFrames("Notice.NewAckC", 4));
    harness.steps(3);
    EXPECT_TRUE(owner->events.empty());
}

TEST_F(JsonSocket, AfterAReconnectUnacknowledgedMessagesGoBeforeNewerOnes) {
    // Without an acknowledgement A stays pending, so it has to be sent again after the connection
    // is lost.
    server.setAckChats(false);
    open(server.port(), false);
    socket->Send(chat("A", 1));
    ASSERT_TRUE(server.waitForFrames("Chat.Speak", 1));
    server.closeConnection();
    ASSERT_TRUE(clock->waitForSleeps(1));  // the worker saw the end and waits before it reconnects
    // B is queued while there is no connection, behind A, which is still waiting for its answer.
    socket->Send(chat("B", 2));
    server.setAckChats(true);
    clock->advance(clock->sleeps().back());
    // Three chats in all: A on the first connection, then A and B on the second.
    ASSERT_TRUE(server.waitForFrames("Chat.Speak", 3));
    EXPECT_EQ(textsOn(1), std::vector<std::string>{"A"});
    EXPECT_EQ(textsOn(2), (std::vector<std::string>{"A", "B"}));
    ASSERT_TRUE(harness.stepUntil([&] { return sender->answers.size() == 2; }));
}

// The login token only goes to configured hosts: a redirection elsewhere is not followed.
TEST_F(JsonSocket, RedirectionIsFollowedOnlyToConfiguredHosts) {
    vqtest::FakeImServer second;
    server.redirectNextLogin("127.0.0.1", second.port());
    open();
    ASSERT_TRUE(second.waitForFrames("User.Login", 1));
    vqJson login;
    login.parse(second.framesNamed("User.Login")[0].body.c_str());
    EXPECT_STREQ(login.getString("token", ""), kToken);
    socket->Send(chat("moved", 1));
    EXPECT_TRUE(second.waitForFrames("Chat.Speak", 1));
    // The socket now reports the port it was sent to, not the one given to Connect.
    EXPECT_EQ(socket->GetPort(), second.port());
    socket->Stop();
    socket->release();
    socket = nullptr;

    vqtest::FakeImServer third;
    third.redirectNextLogin("im.elsewhere.example", second.port());
    open(third.port());
    ASSERT_TRUE(third.waitForFrames("User.Login", 1));
    // The fake server answered this login with the redirection and not with a result. An accepted
    // login is sent by hand so that the same connection can go on to carry chats.
    ASSERT_TRUE(third.send("User.LoginAckS", "{\"result\":0}"));  // the redirection was ignored
    socket->Send(chat("stayed", 2));
    EXPECT_TRUE(third.waitForFrames("Chat.Speak", 1));
    // Still the one login from the first half, so the token did not go there again.
    EXPECT_EQ(second.framesNamed("User.Login").size(), 1u);
}

// A logout or pause ends the traffic from the UI thread; the worker notices at once and logs in again.
TEST_F(JsonSocket, ShutdownFromAnotherThreadIsNoticedAtOnce) {
    open();
    ASSERT_TRUE(server.waitForFrames("User.Login", 1));
    // Registration happens on the worker's side, so a login at the server does not yet prove that
    // the pointer is set.
    ASSERT_TRUE(harness.stepUntil([&] { return app.registered.load() != nullptr; }));
    app.registered.load()->Shutdown();
    EXPECT_TRUE(server.waitForEnded(1));
    EXPECT_TRUE(server.waitForFrames("User.Login", 2));
}

TEST_F(JsonSocket, StopTellsEverySenderStillWaitingThatItsMessageWasNotSent) {
    server.setAckChats(false);
    open();
    socket->Send(chat("sent, never acknowledged", 1));
    ASSERT_TRUE(server.waitForFrames("Chat.Speak", 1));
    server.closeConnection();
    // Depending on timing this one is still queued or already sent over a new connection.
    // Acknowledgements are off, so either way it has no answer when Stop comes.
    socket->Send(chat("maybe queued", 2));
    socket->Stop();
    ASSERT_TRUE(harness.stepUntil([&] { return sender->answers.size() == 2; }));
    // The answers keep the order in which the messages were sent, each with an empty name for not
    // sent.
    EXPECT_EQ(sender->answers[0], std::make_pair(1, std::string()));
    EXPECT_EQ(sender->answers[1], std::make_pair(2, std::string()));
}

TEST_F(JsonSocket, ConnectionLogKeepsTheTokenOut) {
    vqIMSession setup = session();
    setup.writeLog = true;
    setup.rootDir = harness.home().dataRoot().string() + "/";
    // Result 7 is an ordinary refusal: it is logged and followed by a second login, so the token
    // passes through the worker twice.
    server.queueLoginResults({7});
    open(server.port(), true, setup);
    ASSERT_TRUE(server.waitForFrames("User.Login", 2));
    socket->Stop();
    socket->release();
    socket = nullptr;
    // Read after Stop, when the worker no longer writes to the log.
    std::ifstream in(setup.rootDir + "log/imlog.txt");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finding the refusal proves that a log was written; without it the next check would also pass
    // on an empty or absent file.
    EXPECT_NE(log.find("LoginFail: 7"), std::string::npos) << log;
    EXPECT_EQ(log.find(kToken), std::string::npos) << log;
}

}  // namespace
