#include "app/AppDelegateBase.h"
#include "base/vqJson.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/im/vqImClientObject.h"
#include "features/chat/vqImServiceObject.h"
#include "testing/StallingTcpRelay.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using vqtest::DemoPlatformSession;

constexpr int kTeacherLi = 1002, kPupil16 = 2016, kPupil19 = 2019, kClass = 602;

// The cb ids of a session in a chat store, in the order the conversation shows them, of those asked for.
std::vector<std::string> storedOf(const std::string& path, const std::set<std::string>& wanted) {
    vqImChatDB reader(path);
    vqJsonRows rows;
    std::vector<std::string> ids;
    if (!reader.open() || !reader.getRecordPage(std::to_string(kClass).c_str(), 100000, 0, &rows))
        return ids;
    for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
        const std::string cbId = (*at)->getString("cb_id", "");
        if (wanted.count(cbId))
            ids.push_back(cbId);
    }
    return ids;
}

// Two members signed in with the client's chat and a third one, in the class chat of Junior 1, Class 2.
// The platform's side of pupil19's link goes quiet in the middle of a frame while the others talk on: the
// link is left after its bound, the client comes back after its back-off, and its catch-up gives it every
// message once, in the platform's order, as the other two hold them.
class DemoChatStalledLink : public DemoPlatformSession {
protected:
    vqImServiceObject* startMember(int userId, int port, std::function<int64_t()> clock = nullptr) {
        auto* service = new vqImServiceObject();
        const std::string token = platform.server().sessions().open(userId);
        service->setUser(userId, [token](vqImLogin* login) {
            login->token = token;
            return true;
        });
        service->setStorePath(storePath(userId));
        if (clock)
            service->setClientClock(std::move(clock));
        EXPECT_TRUE(service->start("127.0.0.1", port));
        members.push_back(service);
        return service;
    }
    std::string storePath(int userId) {
        return (harness.home().dataRoot() / ("member" + std::to_string(userId) + ".db")).string();
    }
    // Sent, and acknowledged by the platform before the next is sent.
    std::string say(vqImServiceObject* from, int userId, const std::string& text) {
        vqJson body;
        body.setString("Type", "text");
        body.setStdString("Text", text);
        EXPECT_TRUE(from->sendMessage(kClass, userId, 0, &body, true));
        vqIMRecordItemInfo* record = from->getZoneSession(kClass)->getRecordList()->records().back();
        record->retain();
        EXPECT_TRUE(harness.stepUntil([&] { return record->m_nStatus == vqIMRecordItemInfo::kDelivered; }));
        const std::string cbId = record->cbId();
        record->release();
        sent.insert(cbId);
        return cbId;
    }
    std::vector<std::string> platformOrder() {
        std::vector<std::string> ids;
        for (const demo::DbRow& row : platform.db().select(
                 "SELECT cb_id FROM chats WHERE session_id = ? ORDER BY id", {std::to_string(kClass)}))
            if (sent.count(row[0]))
                ids.push_back(row[0]);
        return ids;
    }
    void TearDown() override {
        for (vqImServiceObject* service : members) {
            service->stop();
            service->release();
        }
        DemoPlatformSession::TearDown();
    }

    std::vector<vqImServiceObject*> members;
    std::set<std::string> sent;
    int64_t pupil19Seconds = 1000;
};

TEST_F(DemoChatStalledLink, EveryMessageArrivesOnceInThePlatformsOrderAfterTheHeal) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    const vqHostPort& im = app.GetServerEntries().Get(vqServerEntries::kIMServer);
    vqtest::StallingTcpRelay relay(im.port);
    auto* teacher = new vqImServiceObject();
    ASSERT_TRUE(teacher->start(im.host, im.port));
    members.push_back(teacher);
    vqImServiceObject* pupil16 = startMember(kPupil16, im.port);
    vqImServiceObject* pupil19 = startMember(kPupil19, relay.port(), [this] { return pupil19Seconds; });
    const std::string teacherPath = vqImChatDB::pathFor(app.GetUserShareDir(), kTeacherLi);

    say(teacher, kTeacherLi, "before the stall");
    say(pupil16, kPupil16, "me too");
    ASSERT_TRUE(harness.stepUntil([&] { return storedOf(storePath(kPupil19), sent).size() == 2; }));

    // A frame that declares 300 bytes and carries 40, then nothing more of the platform's.
    relay.stall(std::string("\x00\x00\x01\x2c", 4) + "Chat.SessionUpt" + std::string(25, '\0'));
    for (int i = 0; i < 5; ++i) {
        say(teacher, kTeacherLi, "teacher " + std::to_string(i));
        say(pupil16, kPupil16, "pupil " + std::to_string(i));
    }
    harness.advance(1.0f, 0.25f);
    EXPECT_EQ(storedOf(storePath(kPupil19), sent).size(), 2u) << "the stalled link brought nothing";

    // The stall is found on the client's own clock...
    const int64_t stalledAt = pupil19Seconds;
    while (pupil19->client()->linkState() == vqImClientObject::kLoggedIn && pupil19Seconds - stalledAt < 120) {
        ++pupil19Seconds;
        harness.advance(1.0f, 0.25f);
    }
    EXPECT_LE(pupil19Seconds - stalledAt, vqImClientObject::kPingAfterSeconds + vqImClientObject::kAnswerSeconds + 2);
    // ...and the link comes back after its back-off, however long a loaded machine takes to connect: that
    // clock stands still meanwhile, so a slow connection is not taken for one that timed out.
    ASSERT_TRUE(harness.stepUntil([&] {
        return relay.accepted() == 2 && pupil19->client()->linkState() == vqImClientObject::kLoggedIn;
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return storedOf(storePath(kPupil19), sent).size() == sent.size(); }));
    const std::vector<std::string> order = platformOrder();
    EXPECT_EQ(storedOf(storePath(kPupil19), sent), order);
    ASSERT_TRUE(harness.stepUntil([&] {
        return storedOf(storePath(kPupil16), sent) == order && storedOf(teacherPath, sent) == order;
    }));
    EXPECT_EQ(pupil19->client()->linkState(), vqImClientObject::kLoggedIn);
}

}  // namespace
