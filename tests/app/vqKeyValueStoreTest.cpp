/*
 * Runs the key-value store against a fake HTTP server on the local machine and checks both sides:
 * the request that was sent and the answer the caller gets. A test scripts a reply, starts a read
 * or write, and steps the engine until the caller object has recorded a result, its user data and
 * a text. The store asks a function for its HTTP client, which lets the last test run it with no
 * client at all.
 */
#include "app/public/vqKeyValueStore.h"

#include "runtime/CVQHttpClient.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Caller : public cocos2d::CCObject {
public:
    void onAnswer(int result, void* userData, const char* text) {
        // The text is copied, so an answer can be checked after the callback has returned. A null
        // text becomes "(null)", which keeps it apart from the empty text many cases expect.
        answers.push_back({result, userData, text ? text : "(null)"});
    }
    struct Answer {
        int result;
        void* userData;
        std::string text;
    };
    std::vector<Answer> answers;
};

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        client = CVQHttpClient::create();
        // This reference keeps the client alive for the whole test; TearDown gives it back.
        client->retain();
        ASSERT_TRUE(client->Start("127.0.0.1", nullptr, server.port(), 1));
        store = new vqKeyValueStore([this] { return client; }, "s1gn", 11);
    }
    // Requests are cancelled and the workers stopped and waited for before the client is released,
    // so no worker is still running on it when it goes away.
    void TearDown() override {
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
        store->release();
    }
    void reply(const std::string& method, const std::string& path, int status, const std::string& body) {
        vqtest::CannedReply canned;
        canned.status = status;
        canned.contentType = "application/json";
        canned.body = body;
        server.on(method, path, canned);
    }
    // Runs one call and returns its first answer, or -99 when none came. The old answers must go
    // first, since the wait ends as soon as one is present.
    Caller::Answer answerOf(const std::function<void()>& call) {
        caller.answers.clear();
        call();
        EXPECT_TRUE(harness.stepUntil([&] { return !caller.answers.empty(); }));
        return caller.answers.empty() ? Caller::Answer{-99, nullptr, ""} : caller.answers[0];
    }

    vqtest::EngineHarness harness;
    vqtest::FakeHttpServer server;
    CVQHttpClient* client = nullptr;
    vqKeyValueStore* store = nullptr;
    Caller caller;
};

TEST_F(KeyValueStoreTest, ReadSendsTheServiceParametersAndAnswersTheValue) {
    reply("GET", "/ssp/kv/pget.ashx", 200, R"({"result":0,"value":"blue"})");
    int data = 0;
    Caller::Answer answer = answerOf([&] {
        store->GetServerValue("LobbyLogo_1001_2", &caller, kvcallback_selector(Caller::onAnswer), &data);
    });
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.text, "blue");
    // The pointer has to come back unchanged; what it points to plays no part.
    EXPECT_EQ(answer.userData, &data);
    const vqtest::RecordedRequest request = server.requests().at(0);
    // The whole query is compared, so the order of the parameters is fixed as well.
    EXPECT_EQ(request.query, "app_id=11&sign=s1gn&key=LobbyLogo_1001_2");
}

TEST_F(KeyValueStoreTest, ReadAndWriteAnswersFollowTheReply) {
    // A read succeeds on status 200 with valid JSON: {"result":5} still gives 0, with an empty
    // text because there is no value. A write does look at "result": 3 gives -1 with the server's
    // msg as text, while a missing "result" counts as success. The msg of a successful write,
    // "fine", is not passed on.
    struct Case {
        const char* method;
        int status;
        std::string body;
        int result;
        std::string text;
    } cases[] = {
        {"GET", 200, R"({"result":5})", 0, ""},
        {"GET", 500, R"({"value":"x"})", -1, ""},
        {"GET", 200, "not json", -1, ""},
        {"POST", 200, R"({"result":0,"msg":"fine"})", 0, ""},
        {"POST", 200, R"({"result":3,"msg":"too long"})", -1, "too long"},
        {"POST", 200, R"({"code":0})", 0, ""},
        {"POST", 502, "", -1, ""},
    };
    for (const Case& c : cases) {
        // A method starting with G selects /ssp/kv/pget.ashx, the other one /ssp/kv/pset.ashx.
        reply(c.method, std::string("/ssp/kv/p") + (c.method[0] == 'G' ? "get" : "set") + ".ashx", c.status,
              c.body);
        Caller::Answer answer = answerOf([&] {
            if (c.method[0] == 'G')
                store->GetServerValue("k", &caller, kvcallback_selector(Caller::onAnswer), nullptr);
            else
                store->PutServerValue("k", "v", &caller, kvcallback_selector(Caller::onAnswer), nullptr,
                                      false);
        });
        EXPECT_EQ(answer.result, c.result) << c.method << " " << c.body;
        EXPECT_EQ(answer.text, c.text) << c.method << " " << c.body;
    }
}

TEST_F(KeyValueStoreTest, WriteSendsTheValueAsFormAndKeysCannotAddParameters) {
    reply("POST", "/ssp/kv/pset.ashx", 200, R"({"result":0})");
    answerOf([&] {
        // Unescaped, this key would end at "a" and add a second app_id of 12. The value has an
        // ampersand too, which would cut the form field short.
        store->PutServerValue("a&app_id=12", "{\"x\":1}&y", &caller, kvcallback_selector(Caller::onAnswer),
                              nullptr, false);
    });
    const vqtest::RecordedRequest request = server.requests().at(0);
    EXPECT_EQ(request.queryValue("key"), "a&app_id=12");
    EXPECT_EQ(request.queryValue("app_id"), "11");
    EXPECT_EQ(request.formValue("value"), "{\"x\":1}&y");
}

// Another app's values are read only when the reply names the key asked for and carries a value.
TEST_F(KeyValueStoreTest, AKeyedReadTakesOnlyTheValueOfTheKeyItAskedFor) {
    struct Case {
        const char* body;
        int result;
        const char* text;
    };
    // The second Id differs from the requested key in its last digit alone. Unlike a plain read,
    // which answers 0 for a missing value, a keyed read treats a missing value or a missing Id as
    // a failure.
    const Case cases[] = {
        {R"({"result":0,"Id":"rsc_his_41_2","value":"{}"})", 0, "{}"},
        {R"({"result":0,"Id":"rsc_his_41_1","value":"{}"})", -1, ""},
        {R"({"result":0,"value":"{}"})", -1, ""},
        {R"({"result":0,"Id":"rsc_his_41_2"})", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        reply("GET", "/ssp/kv/pget.ashx", 200, c.body);
        Caller::Answer answer = answerOf([&] {
            store->GetKeyedValue("rsc_his_41_2", 1062, &caller, kvcallback_selector(Caller::onAnswer),
                                 nullptr);
        });
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.text, c.text);
    }
    // The app id passed to the call, 1062, takes the place of the 11 the store was built with.
    EXPECT_EQ(server.requests().at(0).query, "app_id=1062&sign=s1gn&key=rsc_his_41_2");
}

// A write for another app goes under that app's id.
TEST_F(KeyValueStoreTest, AWriteForAnotherAppNamesThatApp) {
    reply("POST", "/ssp/kv/pset.ashx", 200, R"({"result":0})");
    Caller::Answer answer = answerOf([&] {
        // The last argument names the app; the writes above leave it out and go under 11.
        store->PutServerValue("rsc_his_41_0", "{}", &caller, kvcallback_selector(Caller::onAnswer), nullptr,
                              false, 1062);
    });
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(server.requests().at(0).queryValue("app_id"), "1062");
}

TEST(KeyValueStore, WithoutAnApiClientTheCallerHearsAtOnce) {
    Caller caller;
    // No engine is stepped in this test, so both answers must be given inside the calls
    // themselves, before they return.
    vqKeyValueStore* offline = new vqKeyValueStore([] { return nullptr; }, "s1gn", 11);
    offline->GetServerValue("k", &caller, kvcallback_selector(Caller::onAnswer), nullptr);
    offline->PutServerValue("k", "v", &caller, kvcallback_selector(Caller::onAnswer), nullptr, true);
    ASSERT_EQ(caller.answers.size(), 2u);
    EXPECT_EQ(caller.answers[0].result, -1);
    EXPECT_EQ(caller.answers[1].result, -1);
    offline->release();
    EXPECT_EQ(vqKeyValueStore::LobbyLogoKey(1001, 2), "LobbyLogo_1001_2");
}

}  // namespace
