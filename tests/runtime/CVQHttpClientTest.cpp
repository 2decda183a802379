#include "runtime/CVQHttpClient.h"

#include "runtime/vqEventIds.h"
#include "runtime/vqNetDiagnosisServices.h"
#include "runtime/vqLoginServices.h"
#include "tests/runtime/HttpClientFixture.h"

#include "base/vqDigest.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpRequest.h"
#include "base/vqUrl.h"
#include "testing/ScopedService.h"
#include "testing/RecordingLoginServices.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using runtime_test::HttpClientTest;
using runtime_test::Requester;

std::string md5Hex(const std::string& text) {
    char out[33];
    vq_md5_hex(text.data(), static_cast<int>(text.size()), out);
    return out;
}

TEST_F(HttpClientTest, RepliesReachTheCallbackOnlyWhenTheUiThreadPumps) {
    replyJson("/a", R"({"result":0,"msg":"ok"})");
    int data = 0;
    ASSERT_TRUE(client->Request("/a", &requester, onReply(), &data));
    ASSERT_TRUE(waitForHandOver());
    EXPECT_TRUE(requester.answers.empty()) << "no frame has run yet";
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    const Requester::Answer& answer = requester.answers[0];
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.userData, &data);
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    EXPECT_EQ(server.requests()[0].method, "GET");
}

TEST_F(HttpClientTest, UrgentRequestQueuedAfterTenNormalOnesRunsNext) {
    for (int i = 0; i < 10; ++i)
        server.on("GET", "/n" + std::to_string(i), gates.handler("n" + std::to_string(i)));
    server.on("GET", "/urgent", gates.handler("urgent"));
    for (int i = 0; i < 10; ++i)
        client->Request(("/n" + std::to_string(i)).c_str(), &requester, onReply(), nullptr);
    // The four workers are busy with the first four; six normal requests wait when the urgent one arrives.
    ASSERT_TRUE(server.waitForRequests(4));
    auto* urgent = new vqHttpRequest();
    urgent->setUrl("/urgent");
    ASSERT_TRUE(client->Enqueue(urgent, &requester, onReply(), nullptr, CVQHttpClient::kQueueUrgent, false));
    gates.open(paths()[0].substr(1));
    ASSERT_TRUE(server.waitForRequests(5));
    EXPECT_EQ(paths()[4], "/urgent");
    gates.openAll();
    ASSERT_TRUE(pumpUntil([&] { return requester.answers.size() == 11; }));
}

TEST_F(HttpClientTest, SerialRequestsNeverOverlap) {
    for (const char* name : {"s1", "s2", "n1", "n2", "n3"})
        server.on("GET", std::string("/") + name, gates.handler(name));
    for (const char* name : {"s1", "s2"}) {
        auto* request = new vqHttpRequest();
        request->setUrl((std::string("/") + name).c_str());
        client->Enqueue(request, &requester, onReply(), nullptr, CVQHttpClient::kQueueSerial, false);
    }
    for (const char* name : {"/n1", "/n2", "/n3"})
        client->Request(name, &requester, onReply(), nullptr);
    // All four workers are now held: the second serial request is not among them.
    ASSERT_TRUE(server.waitForRequests(4));
    std::vector<std::string> started = paths();
    std::sort(started.begin(), started.end());
    EXPECT_EQ(started, (std::vector<std::string>{"/n1", "/n2", "/n3", "/s1"}));
    gates.open("s1");
    ASSERT_TRUE(server.waitForRequests(5));
    EXPECT_EQ(paths()[4], "/s2");
    std::vector<std::string> events = gates.events();
    auto endOfFirst = std::find(events.begin(), events.end(), "end s1");
    auto startOfSecond = std::find(events.begin(), events.end(), "start s2");
    EXPECT_LT(endOfFirst, startOfSecond);
    gates.openAll();
    ASSERT_TRUE(pumpUntil([&] { return requester.answers.size() == 5; }));
}

class SingleWorkerClientTest : public HttpClientTest {
protected:
    void SetUp() override { start(1); }
};

TEST_F(SingleWorkerClientTest, CancelDuringTransferCompletesWithoutCallback) {
    server.on("GET", "/held", gates.handler("held"));
    replyJson("/after", R"({"result":0})");
    Requester other;
    client->Request("/held", &requester, onReply(), nullptr);
    client->Request("/queued", &requester, onReply(), nullptr);
    ASSERT_TRUE(server.waitForRequests(1));
    client->CancelRequestsOf(&requester);
    EXPECT_EQ(requester.retainCount(), 1u) << "the cancelled records let go of their target";
    gates.open("held");
    // One worker: the request behind the cancelled one is answered only after it.
    client->Request("/after", &other, onReply(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !other.answers.empty(); }));
    EXPECT_TRUE(requester.answers.empty());
    EXPECT_EQ(paths(), (std::vector<std::string>{"/held", "/after"})) << "the waiting request was dropped";
}

TEST_F(SingleWorkerClientTest, ReleasedTargetGetsNoCallback) {
    replyJson("/a", R"({"result":0})");
    bool destroyed = false;
    auto* leaving = new Requester(&destroyed);
    client->Request("/a", leaving, onReply(), nullptr);
    leaving->release();  // the screen closes: only the request's record still holds it
    EXPECT_FALSE(destroyed);
    client->Request("/a", &requester, onReply(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    EXPECT_TRUE(destroyed) << "released with its record, without being called";
}

// Each answer takes the UI thread kAnswerMicros on the delivery clock.
constexpr int64_t kAnswerMicros = CVQHttpClient::kDeliveryBudgetMicros * 3 / 4;
int64_t gDeliveryMicros = 0;

class SlowRequester : public Requester {
public:
    void onSlowReply(int status, vqHttpResponse* response, void* userData) {
        onReply(status, response, userData);
        gDeliveryMicros += kAnswerMicros;
    }
};

TEST_F(SingleWorkerClientTest, BurstOfRepliesIsSpreadOverFramesInOrder) {
    gDeliveryMicros = 0;
    client->SetDeliveryClock([] { return gDeliveryMicros; });
    SlowRequester slow;
    constexpr int kReplies = 5;
    int order[kReplies];
    for (int i = 0; i < kReplies; ++i) {
        std::string path = "/r" + std::to_string(i);
        replyJson(path, R"({"result":)" + std::to_string(i) + "}");
        client->Request(path.c_str(), &slow, httpresponse_selector(SlowRequester::onSlowReply), &order[i]);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (harness.director().crossThreadQueue().pending() < kReplies &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(harness.director().crossThreadQueue().pending(), static_cast<size_t>(kReplies));

    // Within the budget two answers fit in a frame: the second starts before it is spent, a third would not.
    std::vector<size_t> answeredAfterFrame;
    for (int frame = 0; frame < 3; ++frame) {
        harness.step();
        answeredAfterFrame.push_back(slow.answers.size());
    }
    EXPECT_EQ(answeredAfterFrame, (std::vector<size_t>{2, 4, 5}));
    for (int i = 0; i < kReplies; ++i) {
        EXPECT_EQ(slow.answers[i].userData, &order[i]) << i;
        EXPECT_EQ(slow.answers[i].result, i) << "parsed and delivered in the order received";
    }
}

// The owner of a client that lets it go from inside one of its answers, as a relogin does.
class ClientOwner : public Requester {
public:
    explicit ClientOwner(CVQHttpClient** client) : client_(client) {}
    void onReplyReleasing(int status, vqHttpResponse* response, void* userData) {
        onReply(status, response, userData);
        CVQHttpClient* client = std::exchange(*client_, nullptr);
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
    }

private:
    CVQHttpClient** client_;
};

TEST_F(SingleWorkerClientTest, AnswerThatReleasesItsOwnClientEndsTheDelivery) {
    replyJson("/a", R"({"result":0})");
    replyJson("/b", R"({"result":0})");
    ClientOwner owner(&client);
    client->Request("/a", &owner, httpresponse_selector(ClientOwner::onReplyReleasing), nullptr);
    client->Request("/b", &owner, httpresponse_selector(ClientOwner::onReplyReleasing), nullptr);
    // Both answers wait for the UI thread before it runs a frame.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (harness.director().crossThreadQueue().pending() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(harness.director().crossThreadQueue().pending(), 2u);
    harness.step();
    harness.step();
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(owner.answers.size(), 1u) << "a released client answers nobody";
}

TEST_F(HttpClientTest, StatusIsTheTransferResultWhenTheTransferFails) {
    vqtest::CannedReply held;
    held.holdUntilReleased = true;
    server.on("GET", "/slow", held);
    client->Request("/slow", &requester, onReply(), nullptr, nullptr, true, 0, 1);
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    EXPECT_EQ(requester.answers[0].status, 28) << "libcurl's time-out";
    server.release();

    server.on("GET", "/missing", vqtest::CannedReply{404, "text/plain", "gone"});
    client->Request("/missing", &requester, onReply(), nullptr, nullptr, false);
    ASSERT_TRUE(pumpUntil([&] { return requester.answers.size() == 2; }));
    EXPECT_EQ(requester.answers[1].status, 404);
    EXPECT_FALSE(requester.answers[1].hasResponse) << "no response was wanted";
}

TEST_F(HttpClientTest, BuildersSendTheirFormsAndBodies) {
    replyJson("/r", R"({"result":0})");
    vqJson object;
    object.setString("name", "a b&c");
    vqHttpParams params;
    params.add("x", "1 2");
    params.add("y", "&=");
    client->Request("/r", &requester, onReply(), nullptr, &object);
    client->RequestJsonBody("/r", &requester, onReply(), nullptr, true, &object);
    client->PostForm("/r", &requester, onReply(), nullptr, true, &params);
    ASSERT_TRUE(pumpUntil([&] { return requester.answers.size() == 3; }));
    auto requests = server.requests();
    auto find = [&](auto predicate) { return std::find_if(requests.begin(), requests.end(), predicate); };
    auto jsonForm = find([](const vqtest::RecordedRequest& r) { return !r.formValue("json").empty(); });
    ASSERT_NE(jsonForm, requests.end());
    EXPECT_EQ(jsonForm->method, "POST");
    EXPECT_EQ(jsonForm->formValue("json"), R"({"name":"a b&c"})");
    auto jsonBody = find([](const vqtest::RecordedRequest& r) { return r.body == R"({"name":"a b&c"})"; });
    ASSERT_NE(jsonBody, requests.end());
    EXPECT_NE(jsonBody->header("Content-Type").find("application/json"), std::string::npos);
    auto form = find([](const vqtest::RecordedRequest& r) { return !r.formValue("x").empty(); });
    ASSERT_NE(form, requests.end());
    EXPECT_EQ(form->formValue("x"), "1 2");
    EXPECT_EQ(form->formValue("y"), "&=");
}

TEST_F(HttpClientTest, RemoteCallSendsTheEnvelopeEncodedTwice) {
    replyJson("/rpc", R"({"result":0})");
    vqJson params;
    params.setString("text", "a b");
    params.setInt("n", 3);
    ASSERT_TRUE(client->CallRpc("/rpc", "order.get", &params, &requester, onReply(), nullptr));
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    const vqtest::RecordedRequest request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    ASSERT_EQ(request.body.rfind("args=", 0), 0u);
    EXPECT_NE(request.body.find("a%2520b"), std::string::npos)
        << "the space, encoded twice: " << request.body;
    EXPECT_NE(request.body.find("%257B%2522m%2522"), std::string::npos) << "braces and quotes too";

    vqJson envelope;
    ASSERT_TRUE(envelope.parse(vq_url_decode(request.formValue("args")).c_str()))
        << request.formValue("args");
    EXPECT_STREQ(envelope.getString("m", ""), "order.get");
    std::string rid = envelope.getString("rid", "");
    EXPECT_EQ(rid.size(), 16u);
    EXPECT_STREQ(envelope.getChildString("v", "text", ""), "a b");
    EXPECT_EQ(envelope.getChildInt("v", "n", 0), 3);
}

TEST_F(HttpClientTest, LoginTokenTravelsAsCookieAndRequestsKeepTheServerHost) {
    replyJson("/c", R"({"result":0})");
    client->SetSessionCookie("tok123");
    EXPECT_GT(client->GetTokenStamp(), 0);
    client->Request("/c", &requester, onReply(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    EXPECT_EQ(server.requests()[0].cookie("sc1"), "tok123");
}

TEST_F(HttpClientTest, ConnectAddressIsDialledWithTheServerNameAsHost) {
    shutDown();
    replyJson("/h", R"({"result":0})");
    client = CVQHttpClient::create();
    client->retain();
    client->Start("api.example", "127.0.0.1", server.port(), 1);
    client->Request("/h", &requester, onReply(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    EXPECT_EQ(requester.answers[0].status, 200);
    EXPECT_EQ(server.requests()[0].header("Host").rfind("api.example", 0), 0u);
}

class Diagnosis : public cocos2d::CCObject {
public:
    void onProbe(int status, vqHttpResponse* response, void*) {
        statuses.push_back(status);
        traced = response && response->trace.size() > 0;
    }
    std::vector<int> statuses;
    bool traced = false;
};

class ProbeHandler : public vqNetDiagnosisServices {
public:
    SEL_HttpResponse GetProbeHandler() override { return httpresponse_selector(Diagnosis::onProbe); }
};

TEST_F(HttpClientTest, ProbeAnswersTheDiagnosisHandlerWithATrace) {
    ProbeHandler handlers;
    vqtest::ScopedService<vqNetDiagnosisServices> registered(&handlers);
    Diagnosis diagnosis;
    ASSERT_TRUE(client->Probe("/", &diagnosis));
    ASSERT_TRUE(pumpUntil([&] { return !diagnosis.statuses.empty(); }));
    EXPECT_TRUE(diagnosis.traced);
}

TEST_F(HttpClientTest, NetworkLogHidesCookiesLoginDataAndSecretMembers) {
    app.logEnabled = true;
    app.netLogMode = 0;
    replyJson("/secret", R"({"result":0,"token":"server-token-1","name":"visible"})");
    replyJson("/user/sso", R"({"result":0,"token":"login-token-2"})");
    client->SetSessionCookie("cookie-token-3");
    client->Request("/secret", &requester, onReply(), nullptr);
    client->Login("13800000000", nullptr, nullptr, nullptr, "hunter22", nullptr, nullptr, 201, 274,
                  &requester, onReply(), 0, 0, nullptr, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return requester.answers.size() == 2; }));
    std::string log = app.netLogText();
    EXPECT_NE(log.find("visible"), std::string::npos) << "the log is written";
    for (const std::string& secret : {std::string("server-token-1"), std::string("login-token-2"),
                                      std::string("cookie-token-3"), md5Hex("hunter22")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }
}

// A log that keeps nothing is handed no trace; once it keeps lines, the next request's trace reaches it.
TEST_F(HttpClientTest, NetworkLogGetsTracesOnlyWhileItKeepsThem) {
    app.logEnabled = true;
    app.netLogMode = 0;
    app.netLogKept = false;
    replyJson("/traced", R"({"result":0,"name":"visible"})");
    client->Request("/traced", &requester, onReply(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return requester.answers.size() == 1; }));
    EXPECT_EQ(app.netLogText(), "");

    app.netLogKept = true;
    client->Request("/traced", &requester, onReply(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return requester.answers.size() == 2; }));
    EXPECT_NE(app.netLogText().find("/traced"), std::string::npos);
}

}  // namespace

namespace {

using runtime_test::HttpClientTest;
using runtime_test::Requester;

class LoginTest : public HttpClientTest {
protected:
    bool login(const char* password, const char* smsCode, const char* externalId = nullptr,
               const char* userToken = nullptr) {
        return client->Login("13800000000", nullptr, smsCode, nullptr, password, externalId, userToken, 201,
                             274, &requester, onReply(), 0, 9, nullptr, nullptr);
    }
    vqtest::RecordedRequest onlyRequest() {
        EXPECT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
        return server.requests().at(0);
    }
};

TEST_F(LoginTest, SendsTheLoginNameAndExactlyOneCredential) {
    replyJson("/user/sso", R"({"result":0})");
    struct Case {
        const char* password;
        const char* sms;
        const char* token;
        const char* field;
        std::string value;
        int tag;
    };
    const Case cases[] = {
        {"secret1", "4321", nullptr, "sms_code", "4321", 0},
        {"secret1", nullptr, "tok", "pwd", "", 9},
        {nullptr, nullptr, "tok", "user_token", "tok", 9},
    };
    for (const Case& c : cases) {
        requester.answers.clear();
        size_t before = server.requests().size();
        ASSERT_TRUE(login(c.password, c.sms, nullptr, c.token)) << c.field;
        ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
        vqtest::RecordedRequest request = server.requests().at(before);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/user/sso");
        EXPECT_EQ(request.formValue("uid"), "13800000000");
        int credentials = 0;
        for (const char* field : {"qr_code", "sms_code", "auth_code", "pwd", "user_token"}) {
            credentials += request.formValue(field).empty() ? 0 : 1;
        }
        EXPECT_EQ(credentials, 1) << c.field;
        EXPECT_FALSE(request.formValue(c.field).empty()) << c.field;
        EXPECT_EQ(request.formValue("Tag"), std::to_string(c.tag)) << c.field;
        EXPECT_EQ(request.formValue("device_name"), "device-1");
        EXPECT_EQ(request.formValue("context"), "Y2xpZW50");
        EXPECT_EQ(request.formValue("clientType"), "7");
        EXPECT_EQ(request.formValue("appid"), "201");
        if (std::string(c.field) == "pwd") {
            EXPECT_EQ(request.formValue("pwd"), md5Hex("secret1"));
            EXPECT_EQ(request.formValue("pwd").find_first_not_of("0123456789abcdef"), std::string::npos);
        }
        if (std::string(c.field) == "user_token") {
            EXPECT_EQ(request.formValue("mode"), "1");
        }
    }
}

TEST_F(LoginTest, RefusesWithoutCredentialOrDeviceName) {
    EXPECT_FALSE(login(nullptr, ""));
    EXPECT_TRUE(dialogs.boxes.empty());

    app.deviceName.clear();
    EXPECT_FALSE(login("secret1", nullptr));
    EXPECT_EQ(dialogs.log, (std::vector<std::string>{"close", "messagebox"}));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@error_logindevicenamennull");
    ASSERT_EQ(dialogs.boxes[0].buttons.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].buttons[0].text, "@btntxt_ok");
    EXPECT_EQ(dialogs.boxes[0].buttons[0].id, vqAnswers::kOk);

    // Nothing was queued: the next request is the first the server sees.
    replyJson("/next", R"({"result":0})");
    client->Request("/next", &requester, onReply(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    EXPECT_EQ(paths(), std::vector<std::string>{"/next"});
    EXPECT_EQ(requester.retainCount(), 1u) << "the dropped login record let go of the caller";
}

TEST_F(LoginTest, ReplyWithCodeOnlyReachesTheCallerAsResult) {
    struct Case {
        const char* body;
        int result;
        bool hidesWaitingBox;
    };
    const Case cases[] = {
        {R"({"code":0})", 0, false},
        {R"({"code":5,"msg":"no"})", 5, true},
        {R"({"msg":"neither"})", -1, true},
    };
    for (const Case& c : cases) {
        requester.answers.clear();
        dialogs.log.clear();
        replyJson("/user/sso", c.body);
        ASSERT_TRUE(login("secret1", nullptr));
        ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
        EXPECT_EQ(requester.answers[0].status, 200);
        EXPECT_EQ(requester.answers[0].result, c.result) << c.body;
        EXPECT_EQ(!dialogs.log.empty() && dialogs.log.back() == "hide", c.hidesWaitingBox) << c.body;
    }
}

// The login record holds the caller until its reply is handled; a client that goes first (the relogin
// client is replaced while its login is pending) must still let the caller go.
TEST_F(LoginTest, PendingLoginLetsGoOfTheCallerWhenItsClientGoesFirst) {
    struct Case {
        const char* name;
        bool inTransfer;
    };
    const Case cases[] = {{"waiting in the queue", false}, {"answered after the stop", true}};
    server.on("POST", "/user/sso", gates.handler("login"));
    for (const Case& c : cases) {
        shutDown();
        start(1);
        if (!c.inTransfer)
            client->SetPaused(true);
        ASSERT_TRUE(login("secret1", nullptr)) << c.name;
        EXPECT_EQ(requester.retainCount(), 2u) << c.name;
        if (c.inTransfer) {
            ASSERT_TRUE(server.waitForRequests(1)) << c.name;
            client->CancelRequestsOf(nullptr);
            client->Stop();
            gates.open("login");
            client->WaitForWorkers();  // the reply is in, never to be delivered
        }
        shutDown();
        harness.step();  // the client's last reference goes with the frame's pool
        EXPECT_EQ(requester.retainCount(), 1u) << c.name;
        EXPECT_TRUE(requester.answers.empty()) << c.name;
    }
}

TEST_F(LoginTest, ExternalAccountThatNeedsCompletingPushesTheSupplementScene) {
    vqtest::RecordingLoginServices screens;
    vqtest::ScopedService<vqLoginServices> registered(&screens);
    app.externalHost = "127.0.0.1";
    app.externalPort = server.port();
    server.on("POST", "/login.ashx",
              vqtest::CannedReply{200, "application/json",
                                  R"({"code":10199,"real_name":"Lin","user_type":2,"user_role":3,)"
                                  R"("province_id":11,"city_id":12,"county_id":13,"school_id":14})"});
    ASSERT_TRUE(login("plain-pass", nullptr, "ext-42"));
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(pumpUntil([&] { return screens.record != nullptr; }));
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_TRUE(requester.answers.empty()) << "the supplement screen answers the caller";
    const CVQHttpClient::vqLoginParam& record = *screens.record;
    EXPECT_EQ(record.realName, "Lin");
    EXPECT_EQ(record.userType, 2);
    EXPECT_EQ(record.userRole, 3);
    EXPECT_EQ(record.provinceId, 11);
    EXPECT_EQ(record.schoolId, 14);
    EXPECT_EQ(record.noSchool, 0);
    EXPECT_STREQ(static_cast<const char*>(record.userValue), "ext-42");

    vqtest::RecordedRequest request = server.requests().at(0);
    EXPECT_EQ(request.path, "/login.ashx");
    EXPECT_EQ(request.formValue("tpid"), "ext-42");
    EXPECT_EQ(request.formValue("tpln"), "13800000000");
    EXPECT_EQ(request.formValue("tppd"), "plain-pass");
    EXPECT_EQ(request.formValue("Tag"), "9");

    server.on("POST", "/login.ashx", vqtest::CannedReply{200, "application/json", R"({"code":10198})"});
    screens.record.reset();
    ASSERT_TRUE(login("plain-pass", nullptr, "ext-43"));
    ASSERT_TRUE(pumpUntil([&] { return screens.record != nullptr; }));
    EXPECT_EQ(screens.record->noSchool, 1);
    EXPECT_EQ(screens.record->provinceId, 0);
}

TEST_F(LoginTest, ExternalAccountLoginAnswersTheCallerOtherwise) {
    app.externalHost = "127.0.0.1";
    app.externalPort = server.port();
    server.on("POST", "/login.ashx", vqtest::CannedReply{200, "application/json", R"({"code":0})"});
    requester.userDataIsText = true;
    ASSERT_TRUE(login("plain-pass", nullptr, "ext-42"));
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    EXPECT_EQ(requester.answers[0].result, 0);
    EXPECT_EQ(requester.answers[0].userText, "ext-42");

    // Without a screen to complete the account the caller still hears the reply.
    requester.answers.clear();
    server.on("POST", "/login.ashx", vqtest::CannedReply{200, "application/json", R"({"code":10198})"});
    ASSERT_TRUE(login("plain-pass", nullptr, "ext-42"));
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    EXPECT_EQ(requester.answers[0].result, 10198);
}

}  // namespace

namespace {

using runtime_test::HttpClientTest;

// Routes every path to the loopback server under a server name, as the server table does.
class Router : public cocos2d::CCObject {
public:
    explicit Router(int port) : port_(port) {}
    const char* resolve(const char* url, const char** outHostHeader, int* outPort) {
        urls.push_back(url);
        *outHostHeader = "routed.example";
        *outPort = port_;
        return "127.0.0.1";
    }
    std::vector<std::string> urls;

private:
    int port_;
};

TEST_F(HttpClientTest, ServerResolverRoutesRequestsUntilItsOwnerLetsGo) {
    shutDown();
    replyJson("/r", R"({"result":0})");
    client = CVQHttpClient::create();
    client->retain();
    // The client's own host cannot be reached: only the resolver's answer leads to the server.
    client->Start("unreachable.invalid", nullptr, 1, 1);
    auto* router = new Router(server.port());
    client->SetServerResolver(router, (CVQHttpClient::SEL_ResolveServer)&Router::resolve);
    client->Request("/r", &requester, onReply(), nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !requester.answers.empty(); }));
    EXPECT_EQ(requester.answers[0].status, 200);
    EXPECT_EQ(router->urls, std::vector<std::string>{"/r"});
    EXPECT_EQ(server.requests()[0].header("Host").rfind("routed.example", 0), 0u);

    router->release();  // only the client holds it now: the resolver is forgotten
    const char* hostHeader = nullptr;
    int port = 0;
    EXPECT_STREQ(client->ResolveServer("/r", &hostHeader, &port), "unreachable.invalid");
    EXPECT_EQ(port, 1);
    EXPECT_STREQ(hostHeader, "");
}

}  // namespace
