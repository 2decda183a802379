#pragma once

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace vqtest {

// A fresh demo platform driven over loopback HTTP as any client could drive it: logins, and requests with
// or without a session's cookie, through the HTTP steps of DemoPlatformUser.
class DemoHttpFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }

    httplib::Client client() {
        return httplib::Client("127.0.0.1", DemoPlatformUser::PortOf(platform.baseUrl()));
    }
    // The reply's "result", -1 without a JSON reply.
    static int resultOf(const httplib::Result& answer, vqJson* reply) {
        return DemoPlatformUser::ResultOf(answer, reply);
    }
    // The result of a login with the form; the session's "Cookie" header goes to *session when it opens one,
    // the parsed reply to *reply when given.
    int login(const httplib::Params& form, httplib::Headers* session = nullptr, vqJson* reply = nullptr) {
        std::string cookie;
        const int result =
            DemoPlatformUser::Login(DemoPlatformUser::PortOf(platform.baseUrl()), form, &cookie, reply);
        if (session && result == 0 && !cookie.empty())
            *session = {{"Cookie", cookie}};
        return result;
    }
    int loginWithPassword(const std::string& loginName, const std::string& password,
                          httplib::Headers* session = nullptr) {
        return login({{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent(password)}}, session);
    }
    // The session of a password login; the test fails without one.
    httplib::Headers signIn(const std::string& loginName, const std::string& password) {
        httplib::Headers session;
        EXPECT_EQ(loginWithPassword(loginName, password, &session), 0) << loginName;
        return session;
    }
    int get(const std::string& path, const httplib::Headers& session, vqJson* reply) {
        return resultOf(client().Get(path, session), reply);
    }
    int postForm(const std::string& path, const httplib::Params& form, const httplib::Headers& session,
                 vqJson* reply) {
        return resultOf(client().Post(path, session, form), reply);
    }
    int postJson(const std::string& path, const std::string& body, const httplib::Headers& session,
                 vqJson* reply) {
        return resultOf(client().Post(path, session, body, "application/json"), reply);
    }

    // A remote call as the client sends it (the envelope encoded once more inside the form): its "c" as
    // text, or what went wrong.
    std::string remoteCall(const std::string& path, const std::string& envelope,
                           const httplib::Headers& session, vqJson* reply) {
        auto answer = client().Post(path, session, httplib::Params{{"args", vq_url_encode(envelope, true)}});
        if (!answer)
            return "no answer";
        if (!reply->parse(answer->body.c_str()))
            return "not JSON: " + answer->body;
        return std::to_string(reply->getInt("c", -1));
    }

    // The form with the answer to a new picture captcha, read where the server keeps it.
    httplib::Params withCaptcha(httplib::Params form) {
        vqJson reply;
        EXPECT_EQ(resultOf(client().Get("/api/GetCaptcha.ashx"), &reply), 0);
        const std::string key = reply.getString("captcha_key", "");
        form.emplace("captcha_key", key);
        form.emplace("captcha_code",
                     platform.db().selectOne("SELECT value FROM captchas WHERE key = ?", {key}));
        return form;
    }

    DemoPlatform platform;
};

}  // namespace vqtest
