#pragma once

#include "base/vqJson.h"

#include <httplib.h>

#include <string>

namespace vqtest {

// One user of a started demo platform over loopback HTTP, as a hostile or an ordinary client drives it:
// signs in with a password and sends requests with the session's cookie.
class DemoPlatformUser {
public:
    explicit DemoPlatformUser(const std::string& baseUrl);

    // False when the platform set no session cookie.
    bool signIn(const std::string& loginName, const std::string& password);
    // The reply's "result" (-1 when no JSON came) with the reply parsed into *reply when given.
    int get(const std::string& path, vqJson* reply = nullptr);
    int post(const std::string& path, const httplib::Params& form, vqJson* reply = nullptr);
    int postBody(const std::string& path, const std::string& body, const char* contentType,
                 vqJson* reply = nullptr);
    // The "sc1" cookie's value; "" before a sign-in.
    const std::string& token() const { return token_; }

    static int ResultOf(const httplib::Result& answer, vqJson* reply);
    // The port of a base URL "http://127.0.0.1:<port>".
    static int PortOf(const std::string& baseUrl);
    // A login with the form: its result, with the "Set-Cookie" header's first part ("" without one) and
    // the parsed reply when given.
    static int Login(int port, const httplib::Params& form, std::string* cookie, vqJson* reply = nullptr);

private:
    httplib::Headers headers() const;

    int port_;
    std::string token_;
};

}  // namespace vqtest
