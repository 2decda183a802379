#include "app/AppDelegateBase.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqIMSessionList.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/im/vqImClientObject.h"
#include "features/chat/vqImServiceObject.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using vqtest::DemoPlatformSession;

constexpr int kHistory = 100000;

// A class chat of a hundred thousand messages, seeded straight into the platform's database: the pupil's
// first catch-up fetches the whole of it in the platform's largest pages, the class shows in the chat list
// while the rest comes, and the catch-up ends with every message stored once.
TEST_F(DemoPlatformSession, AHundredThousandMessageClassChatIsCaughtUp) {
    ASSERT_TRUE(
        platform.db().run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                          "INSERT INTO chats(session_id, zone_id, from_id, to_id, ts, cb_id, body) "
                          "SELECT '602', 602, 2016, 0, 1600000000000 + i, 'bulk-' || i, "
                          "'{\"Type\":\"text\",\"Text\":\"m' || i || '\"}' FROM n",
                          {int64_t{kHistory}}));
    const std::string onPlatform = dbValue("SELECT COUNT(*) FROM chats WHERE session_id = '602'", {});
    ASSERT_TRUE(signIn("pupil19", "pupil123"));
    const vqHostPort& im = app.GetServerEntries().Get(vqServerEntries::kIMServer);
    auto* service = new vqImServiceObject();
    ASSERT_TRUE(service->start(im.host, im.port));
    vqIMSessionItemInfo* classChat = nullptr;
    bool listedWhileCatchingUp = false;
    auto caughtUp = [&] {
        classChat = service->sessionList()->find("602");
        vqIMRecordList* records = classChat ? classChat->recordListIfMade() : nullptr;
        if (records == nullptr)
            return false;
        if (records->isSyncing())
            listedWhileCatchingUp = listedWhileCatchingUp || classChat->m_nLocalLastId != 0;
        return !records->isSyncing() && classChat->m_nLocalNeedMore == 0 && classChat->m_nLocalLastId != 0;
    };
    // A guard against a fault, far above what the catch-up takes on a loaded machine.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!caughtUp() && std::chrono::steady_clock::now() < guard)
        harness.step();
    ASSERT_TRUE(caughtUp());
    EXPECT_TRUE(listedWhileCatchingUp);
    EXPECT_EQ(service->client()->linkState(), vqImClientObject::kLoggedIn) << "never closed as stalled";
    vqImChatDB reader(vqImChatDB::pathFor(app.GetUserShareDir(), 2019));
    ASSERT_TRUE(reader.open());
    vqJsonRows rows;
    ASSERT_TRUE(reader.getRecordPage("602", 2 * kHistory, 0, &rows));
    EXPECT_EQ(std::to_string(rows.size()), onPlatform);
    service->stop();
    service->release();
}

}  // namespace
