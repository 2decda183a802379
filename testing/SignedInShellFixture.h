#pragma once

#include "app/shell/AppDelegate.h"
#include "testing/StudentShellApp.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "testing/LoginSessionStores.h"
#include "testing/ShellAppFixture.h"

#include <memory>
#include <string>

namespace vqtest {

// The student client with a signed-in pupil (user 42) as the main scene finds him: its sounds copied, the
// app list read from the given JSON text and the notice counters loaded. No server answers.
class SignedInShellFixture : public ShellAppFixture<> {
public:
    static constexpr int kUserId = 42;

protected:
    SignedInShellFixture() {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":"http://127.0.0.1:1",)"
                      R"("NoticeServer":"127.0.0.1:1","IMServer":"127.0.0.1:1"}})");
    }
    // The application object goes, with its session, while the maker of the session's stores is still
    // registered.
    ~SignedInShellFixture() override { app.reset(); }

    // Starts the application object (a new one unless given), then signs in.
    void startSignedIn(const char* appList, std::unique_ptr<AppDelegate> given = nullptr) {
        startApp(std::move(given));
        signIn();
        vqJson list;
        list.parse(appList);
        list.saveToFile((app->GetUserShareDir() + "applist.json").c_str());
        shell.ReadAppList(false, false);
    }
    // The login reply's user; false when it was refused.
    bool signIn() {
        const std::string headers =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nSet-Cookie: sc1=tok-9; path=/\r\n\r\n";
        const std::string body = R"({"result":0,"uid":42,"user_role":1,"uname":"Ann","login_name":"ann"})";
        vqHttpResponse response;
        response.setResult(0, 200, "");
        response.setBody(headers.c_str(), static_cast<int>(headers.size()), body.c_str(),
                         static_cast<int>(body.size()));
        return app->OnLoginReply(200, &response, false, "ann", "") && app->AppDelegateBase::ShowMainScene() &&
               shell.PrepareMainScene();
    }

    // The signed-in session's stores; only while signed in.
    vqSessionDataStores& stores() { return *sessionStores; }

    LoginSessionStores sessionStores;
};

}  // namespace vqtest
