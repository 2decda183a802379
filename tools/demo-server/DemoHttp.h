#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace demo {

using NameValues = std::vector<std::pair<std::string, std::string>>;

// One request as the routes see it: decoded query and form fields, the cookies, the raw body.
struct DemoRequest {
    std::string method;
    std::string path;
    NameValues query;
    NameValues form;
    NameValues cookies;
    std::string body;
    // The client's address, which sign-in failures are counted by too.
    std::string remoteAddress;

    // The first value of the name in the query, then in the form; empty when absent.
    std::string param(const std::string& name) const;
    // That value as a number; 0 when absent or not one.
    int64_t intParam(const std::string& name) const;
    bool has(const std::string& name) const;
    std::string cookie(const std::string& name) const;
};

struct DemoReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    NameValues headers;
};

// Url-encoded "a=1&b=2" text into its decoded pairs ('+' is a space).
NameValues ParseUrlEncoded(const std::string& text);
// A Cookie header's "a=1; b=2" into its pairs.
NameValues ParseCookieHeader(const std::string& text);

}  // namespace demo
