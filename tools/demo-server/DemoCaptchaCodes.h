#pragma once

#include <cstdint>
#include <string>

namespace demo {

struct DemoContext;

// The picture captchas' answers, which never leave the server: four digits under a random key, good for one
// check within five minutes. A new captcha replaces the ones before, so that only the picture on screen
// answers.
class DemoCaptchaCodes {
public:
    static constexpr int64_t kLifetimeSeconds = 300;

    // A new key; the digits its picture shows go to *value.
    static std::string Issue(DemoContext& context, std::string* value);
    // True when the answer, in any letter case, is the key's; the key is used up either way.
    static bool Take(DemoContext& context, const std::string& key, const std::string& answer);
};

}  // namespace demo
