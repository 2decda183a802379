/*
 * Keeps each login code as a database row whose user_id tells its state: 0 while waiting, the
 * confirming account afterwards. Issue inserts the row, Confirm fills in the user and Take deletes
 * it, after which the code is unknown again.
 */
#include "tools/demo-server/DemoQrCodes.h"

#include "tools/demo-server/DemoRouter.h"

#include <random>

namespace demo {

namespace {

constexpr int kCodeLength = 24;

std::string randomCode() {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The array has 36 characters and a terminating zero, so the last index to pick is 37 - 2 =
    // 35.
    std::uniform_int_distribution<size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string code = "qr-";
    for (int i = 0; i < kCodeLength; ++i)
        code.push_back(kAlphabet[pick(generator)]);
    return code;
}

}  // namespace

std::string DemoQrCodes::Issue(DemoContext& context) {
    const std::string code = randomCode();
    context.db.run("INSERT INTO qr_logins(code, user_id) VALUES(?, 0)", {code});
    return code;
}

DemoQrCodes::State DemoQrCodes::StateOf(DemoContext& context, const std::string& code) {
    const std::string user = context.db.selectOne("SELECT user_id FROM qr_logins WHERE code = ?", {code});
    if (user.empty())
        return State::Unknown;
    return user == "0" ? State::Waiting : State::Confirmed;
}

bool DemoQrCodes::Confirm(DemoContext& context, const std::string& code, int64_t userId) {
    // Only a waiting code is accepted, so a later call cannot put another account on a confirmed
    // one.
    if (StateOf(context, code) != State::Waiting)
        return false;
    context.db.run("UPDATE qr_logins SET user_id = ? WHERE code = ?", {userId, code});
    return true;
}

int64_t DemoQrCodes::Take(DemoContext& context, const std::string& code) {
    const int64_t userId =
        DemoDatabase::toInt(context.db.selectOne("SELECT user_id FROM qr_logins WHERE code = ?", {code}, "0"));
    // A waiting code keeps its row, so the desktop can ask again until it is confirmed.
    if (userId != 0)
        context.db.run("DELETE FROM qr_logins WHERE code = ?", {code});
    return userId;
}

}  // namespace demo
