/*
 * Counts failed sign-ins as timestamped rows in one table, under an account scope and an address
 * scope. The refusal and captcha checks only compare such counts with their limits, so a refusal
 * lifts by itself as rows leave the window.
 */
#include "tools/demo-server/DemoSignInThrottle.h"

#include "tools/demo-server/DemoRouter.h"

#include <utility>

namespace demo {
namespace {

// The scope keeps an account's id and an address apart in the shared key column.
constexpr const char* kAccount = "account";
constexpr const char* kAddress = "address";

}  // namespace

DemoSignInThrottle::DemoSignInThrottle(DemoContext& context, std::string address)
    : context_(context), address_(std::move(address)) {}

int DemoSignInThrottle::failures(const char* scope, const std::string& key) {
    // With the window of 900 seconds, a failure at 1000 still counts at 1899 and no longer at
    // 1900.
    return static_cast<int>(DemoDatabase::toInt(context_.db.selectOne(
        "SELECT COUNT(*) FROM sign_in_failures WHERE scope = ? AND key = ? AND time > ?",
        {std::string(scope), key, context_.sessions.now() - kWindowSeconds}, "0")));
}

bool DemoSignInThrottle::addressRefused() {
    return failures(kAddress, address_) >= kAddressLimit;
}

bool DemoSignInThrottle::accountRefused(int64_t userId) {
    return failures(kAccount, std::to_string(userId)) >= kAccountLimit;
}

bool DemoSignInThrottle::needsCaptcha(int64_t userId) {
    return failures(kAccount, std::to_string(userId)) >= kCaptchaAfter;
}

void DemoSignInThrottle::failed(int64_t userId) {
    const int64_t now = context_.sessions.now();
    // This bound is the exact complement of the one in failures(), so the purge drops only rows
    // that no longer count.
    context_.db.run("DELETE FROM sign_in_failures WHERE time <= ?", {now - kWindowSeconds});
    context_.db.run("INSERT INTO sign_in_failures(scope, key, time) VALUES(?, ?, ?)",
                    {std::string(kAddress), address_, now});
    // Without an account only the address is charged, so guessing names still uses up its limit.
    if (userId != 0)
        context_.db.run("INSERT INTO sign_in_failures(scope, key, time) VALUES(?, ?, ?)",
                        {std::string(kAccount), std::to_string(userId), now});
}

void DemoSignInThrottle::succeeded(int64_t userId) {
    context_.db.run("DELETE FROM sign_in_failures WHERE scope = ? AND key = ?",
                    {std::string(kAccount), std::to_string(userId)});
}

}  // namespace demo
