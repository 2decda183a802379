#include "tests/features/chat/ChatSyncFixture.h"

#include "base/vqJson.h"
#include "features/chat/core/vqIMRecordList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using chattest::ChatSyncFixture;

class WithdrawOnAck : public ChatSyncFixture {};

// A message withdrawn while it is on its way has no id to withdraw yet: the acknowledgement that gives it
// one sends the withdraw, and a refusal (nothing was kept) sends none.
TEST_F(WithdrawOnAck, AMessageWithdrawnOnItsWayIsWithdrawnOnceItsAcknowledgementNamesIt) {
    vqIMSessionItemInfo* session = open("3-7");
    vqIMRecordList* list = session->getRecordList();
    list->checkSync();
    answerAll();
    struct Case {
        int errorCode;
        size_t withdraws;
    } cases[] = {{0, 1}, {10202, 0}};
    int64_t id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorCode);
        vqJson body;
        body.parse(textBody("oops").c_str());
        vqIMRecordItemInfo* record = list->compose(0, 3, 7, &body, true);
        ASSERT_NE(record, nullptr);
        const std::string cbId = record->cbId();
        ASSERT_EQ(takeSpeaks(false).size(), 1u) << "the message is on its way";
        ASSERT_TRUE(list->cancelRecord(cbId));
        EXPECT_TRUE(takeSpeaks(false).empty()) << "no id to withdraw yet";
        vqJson ack;
        ack.setStdString("cb_id", cbId);
        ack.setInt64("msg_id", ++id);
        ack.setInt64("ts", 777000 + id);
        if (c.errorCode)
            ack.setInt("errorCode", c.errorCode);
        list->onSpeakAck(&ack);
        EXPECT_EQ(takeSpeaks(false).size(), c.withdraws);
    }
}

}  // namespace
