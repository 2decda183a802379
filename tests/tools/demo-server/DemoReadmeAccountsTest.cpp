#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The accounts table of the README, a row for each line: the accounts first ... first + count - 1, their
// phones and ids counted up the same way.
struct ReadmeRow {
    const char* prefix;
    int first;
    int count;
    const char* password;
    int64_t firstPhone;
    int64_t firstId;
    bool locked;
};

const ReadmeRow kReadme[] = {
    {"teacher.wang", 0, 1, "teach123", 13900001001, 1001, false},
    {"teacher.li", 0, 1, "teach123", 13900001002, 1002, false},
    {"teacher.zhao", 0, 1, "teach123", 13900001003, 1003, false},
    {"pupil", 1, 29, "pupil123", 13900002001, 2001, false},
    {"pupil", 30, 1, "pupil123", 13900002030, 2030, true},
    {"parent", 1, 10, "parent123", 13900003001, 3001, false},
};

struct ReadmeAccount {
    std::string loginName;
    std::string password;
    std::string phone;
    int64_t id;
    bool locked;
};

std::vector<ReadmeAccount> readmeAccounts() {
    std::vector<ReadmeAccount> accounts;
    for (const ReadmeRow& row : kReadme) {
        for (int i = 0; i < row.count; ++i) {
            char number[16] = "";
            if (row.first > 0)
                std::snprintf(number, sizeof number, "%02d", row.first + i);
            accounts.push_back({std::string(row.prefix) + number, row.password,
                                std::to_string(row.firstPhone + i), row.firstId + i, row.locked});
        }
    }
    return accounts;
}

class DemoReadmeAccounts : public vqtest::DemoHttpFixture {
protected:
    // The SMS tab has the code sent to the phone typed, then signs in with the phone and the code.
    int smsLogin(const std::string& phone, vqJson* reply) {
        char digest[33];
        vqJson sent;
        const httplib::Params send = {{"phone", phone},
                                      {"op", "smslogin"},
                                      {"vcode", "1"},
                                      {"md5", vq_md5_hex("1demo-slt", 9, digest)}};
        EXPECT_EQ(postForm("/api/sendvericode1.ashx", send, {}, &sent), 0) << phone;
        return login({{"uid", phone}, {"sms_code", "246810"}}, nullptr, reply);
    }
};

// Every account of the README signs in with its password and, on the SMS tab, with its phone; the locked
// one is refused both ways.
TEST_F(DemoReadmeAccounts, EachSignsInWithItsPasswordAndWithItsPhone) {
    const int expected[] = {demo::kResultOk, demo::kResultLocked};
    for (const ReadmeAccount& account : readmeAccounts()) {
        const int result = expected[account.locked ? 1 : 0];
        vqJson byPassword;
        EXPECT_EQ(login({{"uid", account.loginName}, {"pwd", demo::DemoPasswords::AsSent(account.password)}},
                        nullptr, &byPassword),
                  result)
            << account.loginName;
        vqJson bySms;
        EXPECT_EQ(smsLogin(account.phone, &bySms), result) << account.loginName << " " << account.phone;
        if (result == demo::kResultOk) {
            EXPECT_EQ(byPassword.getInt64("uid", 0), account.id) << account.loginName;
            EXPECT_EQ(bySms.getInt64("uid", 0), account.id)
                << account.phone << " names " << account.loginName;
        }
    }
}

// The head teacher holds the notices app, so the client lets her write one, and her notice to her class
// reaches its pupils; she also holds class moments for her district and edits the school-news portal.
TEST_F(DemoReadmeAccounts, TheHeadTeacherWritesANoticeToHerClass) {
    const httplib::Headers session = signIn("teacher.wang", "teach123");
    vqJson powers;
    ASSERT_EQ(get("/rest/app_power/power.ashx", session, &powers), 0) << "the notices app is hers";
    std::vector<vqJsonNode*>* apps = powers.getArray("data");
    ASSERT_NE(apps, nullptr);
    std::vector<int> ids;
    for (vqJsonNode* app : *apps)
        ids.push_back(app->getObject() ? app->getObject()->getInt("app_id", 0) : 0);
    EXPECT_EQ(ids, (std::vector<int>{1005, 1054, 1104}));

    vqJson published;
    ASSERT_EQ(
        postJson(
            "/notice/base/publishnoticejsonv2",
            R"({"title":"Sports day","content":"Bring trainers.","type":1,"scopes":[{"type":32,"id":601}]})",
            session, &published),
        0);
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT COUNT(*) FROM notice_receivers r JOIN notices n ON n.id = r.notice_id "
                  "JOIN users u ON u.id = r.user_id "
                  "WHERE n.title = 'Sports day' AND u.class_id = 601 AND u.role = 1",
                  {}),
              "15");
}

}  // namespace
