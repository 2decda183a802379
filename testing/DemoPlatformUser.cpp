#include "testing/DemoPlatformUser.h"

#include "tools/demo-server/DemoPasswords.h"

namespace vqtest {

DemoPlatformUser::DemoPlatformUser(const std::string& baseUrl) : port_(PortOf(baseUrl)) {}

int DemoPlatformUser::PortOf(const std::string& baseUrl) {
    return std::stoi(baseUrl.substr(baseUrl.rfind(':') + 1));
}

int DemoPlatformUser::Login(int port, const httplib::Params& form, std::string* cookie, vqJson* reply) {
    httplib::Client http("127.0.0.1", port);
    auto answer = http.Post("/user/sso", form);
    // Without a response the header is "", and so is the cookie. "sc1=abc; Path=/" is cut to
    // "sc1=abc".
    const std::string header = answer ? answer->get_header_value("Set-Cookie") : "";
    *cookie = header.substr(0, header.find(';'));
    return ResultOf(answer, reply);
}

bool DemoPlatformUser::signIn(const std::string& loginName, const std::string& password) {
    const httplib::Params form = {{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent(password)}};
    std::string cookie;
    Login(port_, form, &cookie);
    if (cookie.rfind("sc1=", 0) != 0)
        return false;
    // Skips the 4 characters of "sc1=". An empty value counts as not signed in.
    token_ = cookie.substr(4);
    return !token_.empty();
}

httplib::Headers DemoPlatformUser::headers() const {
    if (token_.empty())
        return {};
    return {{"Cookie", "sc1=" + token_}};
}

int DemoPlatformUser::ResultOf(const httplib::Result& answer, vqJson* reply) {
    vqJson parsed;
    vqJson* into = reply ? reply : &parsed;
    // The reply is parsed even when the caller passes no vqJson, because the result is read from
    // it. A failed request, a body that does not parse and a missing "result" all give -1.
    return answer && into->parse(answer->body.c_str()) ? into->getInt("result", -1) : -1;
}

int DemoPlatformUser::get(const std::string& path, vqJson* reply) {
    httplib::Client http("127.0.0.1", port_);
    return ResultOf(http.Get(path, headers()), reply);
}

int DemoPlatformUser::post(const std::string& path, const httplib::Params& form, vqJson* reply) {
    httplib::Client http("127.0.0.1", port_);
    return ResultOf(http.Post(path, headers(), form), reply);
}

int DemoPlatformUser::postBody(const std::string& path, const std::string& body, const char* contentType,
                               vqJson* reply) {
    httplib::Client http("127.0.0.1", port_);
    return ResultOf(http.Post(path, headers(), body, contentType), reply);
}

}  // namespace vqtest
