#include "app/shell/CChatFile.h"
#include "app/shell/CChatRecClient.h"
#include "testing/TempHome.h"
#include "tests/app/ChatRecordBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using vqtest::le32;

// The check value written before a record: its bytes summed, shifted by 0, 8, 16 and 24 bits in turn.
uint32_t byteSum(const std::string& bytes) {
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        sum += static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
    return sum;
}

CChatRecClient* record(const std::string& id, int sequence) {
    CChatRecClient* rec = CChatRecClient::create();
    rec->m_strId = id;
    rec->m_nSequence = sequence;
    return rec;
}

using ChatRecordFile = vqtest::TempHomeTest;

// The written file is the version and the records, each framed by its length and check value, byte for
// byte as the layout gives it.
TEST_F(ChatRecordFile, RecordsAreWrittenByteForByte) {
    const std::string path = (home.root() / "chat.dat").string();
    struct Case {
        const char* name;
        std::string id;
        const char* body;
    } cases[] = {
        {"no id and no body", "", nullptr},
        {"id and body", "77", "hi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChatRecClient* rec = record(c.id, 5);
        rec->SetTime(0x100000002LL);
        rec->SetParties(3, 0, 41, 42);
        rec->SetBody(c.body);
        rec->m_nFlags = CChatRecClient::kArrived | CChatRecClient::kUnread;
        ASSERT_TRUE(CChatFile::WriteRecordFile(path.c_str(), {rec}, 0, 1, true));

        const std::string body = c.body ? std::string(c.body) + '\0' : std::string();
        std::string tail = le32(5) + c.id + '\0' + '\x03' + le32(2) + le32(1) + le32(3) + le32(0) + le32(41) +
                           le32(42) + le32(static_cast<uint32_t>(body.size())) + body;
        const std::string expected =
            le32(2) + le32(static_cast<uint32_t>(tail.size())) + le32(byteSum(tail)) + tail;
        EXPECT_EQ(home.readFile("chat.dat"), expected);
        EXPECT_EQ(tail.size(), c.id.size() + body.size() + 34);
        if (c.id.empty() && !c.body) {
            EXPECT_EQ(expected.size(), 4u + 42u);
        }
    }
}

// Records of all conversations are sorted by sequence; equal sequences keep the order they were collected
// in.
TEST_F(ChatRecordFile, EqualSequencesKeepTheirCollectionOrder) {
    CChatFile file;
    ASSERT_TRUE(file.Open((home.root() / "chat.dat").string().c_str()));
    const std::pair<const char*, int> records[][2] = {{{"a", 2}, {"b", 1}}, {{"c", 1}, {"d", 0}}};
    for (int zone = 0; zone < 2; ++zone) {
        for (const auto& [id, sequence] : records[zone]) {
            CChatRecClient* rec = record(id, sequence);
            rec->SetParties(0, 100 + zone, 5, 0);
            file.AddRecord(rec, false);
        }
    }
    ASSERT_TRUE(file.Save(true));

    const std::string bytes = home.readFile("chat.dat");
    std::vector<std::string> ids;
    size_t at = 4;
    while (at + 8 <= bytes.size()) {
        const uint32_t n = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                       << 8;
        ids.push_back(bytes.substr(at + 12, 1));
        at += 8 + n;
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(ids, (std::vector<std::string>{"d", "b", "c", "a"}));
}

// Only a change writes: an unchanged store is left alone, a changed empty one holds just the version, the
// journal goes once the main file is written, and a file that cannot be made keeps the change for the
// next try.
TEST_F(ChatRecordFile, OnlyAChangedFileIsWritten) {
    const std::filesystem::path path = home.root() / "chat.dat";
    const std::filesystem::path journal = home.writeFile("chat.dat.new", "old records");
    CChatFile file;
    ASSERT_TRUE(file.Open(path.string().c_str()));
    EXPECT_TRUE(file.Save(false));
    EXPECT_FALSE(std::filesystem::exists(path));

    file.Reset();
    EXPECT_TRUE(file.Save(false));
    EXPECT_FALSE(std::filesystem::exists(path)) << "a reset of nothing changes nothing";

    file.IncreaseBy(2);
    file.DecreaseBy(5);
    EXPECT_EQ(file.GetCount(), 0);
    const std::filesystem::path blocker = home.writeFile("blocker", "a file where a folder should be");
    CChatFile blocked;
    ASSERT_TRUE(blocked.Open((blocker / "chat.dat").string().c_str()));
    blocked.IncreaseBy(1);
    EXPECT_FALSE(blocked.Save(true));
    EXPECT_TRUE(blocked.IsDirty());
    blocked.Close();

    ASSERT_TRUE(file.Save(false));
    EXPECT_EQ(home.readFile("chat.dat"), le32(2));
    EXPECT_FALSE(std::filesystem::exists(journal));
}

TEST(ChatRecord, CountsOneWhileUnread) {
    CChatRecClient* rec = CChatRecClient::create();
    rec->m_nFlags = CChatRecClient::kArrived;
    EXPECT_EQ(rec->GetCount(), 0);
    rec->Increase();
    rec->Increase();
    EXPECT_EQ(rec->GetCount(), 1);
    rec->Decrease();
    EXPECT_EQ(rec->GetCount(), 0);
    rec->Increase();
    rec->Reset();
    EXPECT_EQ(rec->GetCount(), 0);
    EXPECT_EQ(rec->m_nFlags, CChatRecClient::kArrived);
    EXPECT_FALSE(rec->m_strId.empty()) << "a record has an id before the message gives its own";
}

// Which records belong to the chat on screen, for the signed-in user 7.
TEST(ChatRecord, BelongsToTheChatOnScreenByZoneOrByTheOtherPerson) {
    struct Case {
        int zone, from, to;
        int peer;
        bool peerIsZone;
        bool belongs;
    } cases[] = {
        {300, 9, 0, 300, true, true},                                // the zone's chat
        {301, 9, 0, 300, true, false}, {0, 9, 7, 300, true, false},  // a person's message in a zone chat
        {300, 9, 0, 9, false, false},                                // a zone record in a person's chat
        {0, 9, 7, 9, false, true},                                   // from the person on screen
        {0, 7, 9, 9, false, true},                                   // the user's own message to them
        {0, 7, 8, 9, false, false},    {0, 8, 7, 9, false, false},
    };
    for (const Case& c : cases) {
        CChatRecClient* rec = CChatRecClient::create();
        rec->SetParties(1, c.zone, c.from, c.to);
        EXPECT_EQ(rec->BelongsToOpenChat(c.peer, c.peerIsZone, 7), c.belongs)
            << c.zone << " " << c.from << "->" << c.to << " peer " << c.peer;
    }
}

}  // namespace
