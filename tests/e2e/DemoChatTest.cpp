#include "app/AppDelegateBase.h"
#include "base/vqJson.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqIMRecordList.h"
#include "features/chat/core/vqIMSessionItemInfo.h"
#include "features/chat/core/vqImChatDB.h"
#include "features/chat/vqImServiceObject.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::DemoPlatformSession;

// The record bodies' texts of a session as the client's store holds them, oldest first.
std::vector<std::string> storedTexts(const std::string& path, const char* sessionId) {
    vqImChatDB reader(path);
    vqJsonRows rows;
    std::vector<std::string> texts;
    if (!reader.open() || !reader.getRecordPage(sessionId, 1000, 0, &rows))
        return texts;
    for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
        vqJson body;
        body.parse((*at)->getString("body", ""));
        texts.push_back(*body.getString("Text", "") ? body.getString("Text", "")
                                                    : std::string("cmd ") + body.getString("Cmd", ""));
    }
    return texts;
}

// After a pupil signs in, the chat service fetches the class chat and a teacher's chat from the platform into
// the pupil's store: a message its sender withdrew is gone, a withdraw by someone else is not obeyed. A
// message the pupil sends reaches the platform once and is acknowledged; one sent as someone else is refused.
TEST_F(DemoPlatformSession, PupilsChatIsFetchedStoredAndAnswered) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    const vqHostPort& im = app.GetServerEntries().Get(vqServerEntries::kIMServer);
    auto* service = new vqImServiceObject();
    ASSERT_TRUE(service->start(im.host, im.port));
    const std::string path = vqImChatDB::pathFor(app.GetUserShareDir(), 2001);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return storedTexts(path, "1001-2001").size() == 2 && storedTexts(path, "601").size() == 5; }));
    EXPECT_EQ(storedTexts(path, "601"),
              (std::vector<std::string>{"Good morning, class!", "Good morning!", "cmd CancleMessage",
                                        "cmd CancleMessage", "Homework is on page 12."}));
    EXPECT_EQ(storedTexts(path, "1001-2001"),
              (std::vector<std::string>{"Please see me after class.", "Yes, teacher."}));

    vqJson body;
    body.parse(R"({"Type":"text","Text":"I will come at noon."})");
    ASSERT_TRUE(service->sendMessage(0, 2001, 1001, &body, true));
    vqIMRecordItemInfo* sent = service->getUserSession(2001, 1001)->getRecordList()->records().back();
    ASSERT_TRUE(harness.stepUntil([&] { return sent->m_nStatus == vqIMRecordItemInfo::kDelivered; }));
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM chats WHERE session_id = ? AND cb_id = ? AND from_id = 2001",
                      {std::string("1001-2001"), sent->cbId()}),
              "1");

    ASSERT_TRUE(service->sendMessage(0, 2002, 1001, &body, true));
    vqIMRecordItemInfo* forged = service->getUserSession(2002, 1001)->getRecordList()->records().back();
    ASSERT_TRUE(harness.stepUntil([&] { return forged->m_nStatus == vqIMRecordItemInfo::kFailed; }));
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM chats WHERE session_id = '1001-2002'", {}), "0");

    service->stop();
    service->release();
    EXPECT_EQ(storedTexts(path, "1001-2001").back(), "I will come at noon.");
}

}  // namespace
