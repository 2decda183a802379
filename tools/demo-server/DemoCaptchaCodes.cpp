/*
 * Keeps captcha answers in the captchas table: Issue clears it and stores a new row, Take reads
 * that row once and deletes it.
 */
#include "tools/demo-server/DemoCaptchaCodes.h"

#include "tools/demo-server/DemoRouter.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace demo {
namespace {

constexpr int kDigits = 4;

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string DemoCaptchaCodes::Issue(DemoContext& context, std::string* value) {
    value->clear();
    // If libsodium cannot start, the value stays empty. Take refuses an empty value, so the key
    // issued with it cannot be answered.
    if (sodium_init() >= 0) {
        for (int i = 0; i < kDigits; ++i)
            value->push_back(static_cast<char>('0' + randombytes_uniform(10)));
    }
    const std::string key = "cap-" + DemoSessions::NewToken();
    context.db.run("DELETE FROM captchas", {});
    context.db.run("INSERT INTO captchas(key, value, expires) VALUES(?, ?, ?)",
                   {key, *value, context.sessions.now() + kLifetimeSeconds});
    return key;
}

bool DemoCaptchaCodes::Take(DemoContext& context, const std::string& key, const std::string& answer) {
    const std::string value = context.db.selectOne("SELECT value FROM captchas WHERE key = ? AND expires > ?",
                                                   {key, context.sessions.now()});
    // Deleted after the read but before the comparison, so a wrong answer costs the key as well
    // and the next try needs a new picture.
    context.db.run("DELETE FROM captchas WHERE key = ?", {key});
    return !value.empty() && lowered(answer) == value;
}

}  // namespace demo
