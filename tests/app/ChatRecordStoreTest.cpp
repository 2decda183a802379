// The chat record store over real files: its journal, main file, archive and counters.
#include "app/shell/CChatFile.h"
#include "app/shell/CChatRecClient.h"
#include "app/shell/CChatTransaction.h"
#include "app/shell/RecentGroupChatSet.h"
#include "base/vqByteBuffer.h"
#include "base/vqClock.h"
#include "base/vqText.h"
#include "testing/TempHome.h"
#include "tests/app/ChatRecordBytes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

using vqtest::le32;

// A group text of zone 300 from user 9, or a one-to-one one to the user 7 when zone is 0.
CChatRecClient* message(const std::string& id, int zone = 300,
                        const char* body = R"({"Type":"text","Text":"hi"})",
                        int flags = CChatRecClient::kArrived | CChatRecClient::kUnread) {
    CChatRecClient* rec = CChatRecClient::create();
    rec->m_strId = id;
    rec->SetParties(0, zone, 9, zone ? 0 : 7);
    rec->SetTime(1000);
    rec->SetBody(body);
    rec->m_nFlags = flags;
    return rec;
}

CChatRecClient* stored(int sequence, int flags = CChatRecClient::kArrived, const std::string& id = "") {
    CChatRecClient* rec = message(id.empty() ? "m" + std::to_string(sequence) : id, 300,
                                  R"({"Type":"text","Text":"hi"})", flags);
    rec->m_nSequence = sequence;
    return rec;
}

std::string fileOf(const std::vector<CChatRecClient*>& records) {
    vqByteBuffer buffer;
    for (CChatRecClient* rec : records)
        EXPECT_TRUE(rec->Write(buffer));
    int size = 0;
    const char* data = buffer.peek(&size);
    return le32(2) + std::string(data ? data : "", static_cast<size_t>(size));
}

std::vector<int> sequencesOf(CChatFile& file, const std::string& path) {
    std::vector<CChatRecClient*> records;
    file.ReadRecordFile(path.c_str(), records);
    std::vector<int> sequences;
    for (CChatRecClient* rec : records) {
        sequences.push_back(rec->m_nSequence);
        rec->release();
    }
    return sequences;
}

// Every record the store holds, by sequence.
std::vector<int> heldSequences(const CChatFile& file) {
    std::vector<int> sequences;
    for (const CChatTransaction* conversation : file.GetConversations())
        for (const CChatRecClient* rec : conversation->GetRecords())
            sequences.push_back(rec->m_nSequence);
    std::sort(sequences.begin(), sequences.end());
    return sequences;
}

class ChatRecordStore : public vqtest::TempHomeTest {
protected:
    std::string path() const { return (home.root() / "ChatList.dat").string(); }
    std::string journal() const { return path() + ".new"; }
    std::string archive() const { return path() + ".old"; }
    bool exists(const std::string& file) const { return std::filesystem::exists(file); }
};

TEST_F(ChatRecordStore, FirstMessageIsJournalledAndTheMainFileWaitsForTheNextSave) {
    CChatFile file;
    ASSERT_TRUE(file.Open(path().c_str()));
    CChatRecClient* rec = message("a");
    ASSERT_TRUE(file.AddRecord(rec, true));
    EXPECT_EQ(rec->m_nSequence, 0);
    EXPECT_FALSE(exists(path()));
    EXPECT_EQ(home.readFile("ChatList.dat.new"), fileOf({rec}));
    struct stat status {};
    ASSERT_EQ(stat(journal().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "chat history is private from the journal's creation";

    ASSERT_TRUE(file.Save(true));
    EXPECT_EQ(home.readFile("ChatList.dat"), fileOf({rec}));
    EXPECT_FALSE(exists(journal()));
}

// A process killed after its journal appends, before any full save, loses no journalled message.
TEST_F(ChatRecordStore, AKilledProcessLosesNoJournalledMessage) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CChatFile file;
        file.Open(path().c_str());
        for (int i = 0; i < 20; ++i)
            file.AddRecord(message("k" + std::to_string(i), i % 2 ? 300 : 0), true);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_FALSE(exists(path())) << "no full save ran";
    CChatFile file;
    ASSERT_TRUE(file.Open(path().c_str()));
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(heldSequences(file), expected);
    EXPECT_EQ(file.GetCount(), 20);
}

TEST_F(ChatRecordStore, TheJournalIsFoldedIntoTheMainFileAfter500Records) {
    CChatFile file;
    ASSERT_TRUE(file.Open(path().c_str()));
    for (int i = 0; i < CChatFile::kMaxJournal; ++i)
        file.AddRecord(message("r" + std::to_string(i), 0, R"({"Type":"text"})", CChatRecClient::kArrived),
                       true);
    EXPECT_FALSE(exists(path()));
    EXPECT_EQ(sequencesOf(file, journal()).size(), 500u);
    file.AddRecord(message("last", 0, R"({"Type":"text"})", CChatRecClient::kArrived), true);
    EXPECT_FALSE(exists(journal()));
    const std::vector<int> written = sequencesOf(file, path());
    ASSERT_EQ(written.size(), 501u);
    EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
}

// What the next open makes of a main file and a journal written by an earlier run.
TEST_F(ChatRecordStore, OpenMergesTheJournalIntoTheMainFile) {
    const int unread = CChatRecClient::kArrived | CChatRecClient::kUnread;
    const int read = CChatRecClient::kArrived;
    const int deleted = CChatRecClient::kArrived | CChatRecClient::kDelete;
    struct Case {
        const char* name;
        std::vector<int> mainSequences;
        std::vector<std::pair<int, int>> journal;  // sequence, flags
        std::vector<int> held;
        int unreadTotal;
    } cases[] = {
        {"a journal record adds its message", {0, 1}, {{2, unread}}, {0, 1, 2}, 1},
        {"the delete bit removes the main record", {0, 1, 2}, {{1, deleted}}, {0, 2}, 0},
        {"without it only the flags change", {0, 1}, {{1, unread}}, {0, 1}, 1},
        {"of one sequence only the later counts", {0}, {{0, unread}, {0, read}}, {0}, 0},
        {"a delete of a missing record leaves nothing", {0}, {{5, deleted}}, {0}, 0},
        {"a journal alone is a history", {}, {{3, read}, {4, unread}}, {3, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CChatRecClient*> main;
        for (int sequence : c.mainSequences)
            main.push_back(stored(sequence));
        std::vector<CChatRecClient*> journalled;
        for (const auto& [sequence, flags] : c.journal)
            journalled.push_back(stored(sequence, flags));
        home.writeFile("ChatList.dat", fileOf(main));
        home.writeFile("ChatList.dat.new", fileOf(journalled));

        CChatFile file;
        ASSERT_TRUE(file.Open(path().c_str()));
        EXPECT_EQ(heldSequences(file), c.held);
        EXPECT_EQ(file.GetCount(), c.unreadTotal);
        file.Close();
    }
}

// A damaged file loads up to its first bad record and the next save rewrites the main file; nothing
// allocates what a length field claims before checking it against the file.
TEST_F(ChatRecordStore, ADamagedFileLoadsUpToItsFirstBadRecord) {
    const std::string good = fileOf({stored(0), stored(1)});
    const std::string third = fileOf({stored(2)}).substr(4);
    std::string badSum = third;
    badSum[4] ^= 0x01;
    std::string hugeLength = third;
    hugeLength.replace(0, 4, le32(0xFFFFFFFFu));
    // The body length field claims 100 MB under a valid checksum.
    std::string hugeBody = third;
    hugeBody.replace(hugeBody.size() - 28 - 4, 4, le32(100u * 1024 * 1024));
    hugeBody.replace(4, 4, le32(vq_string_hash(hugeBody.data() + 8, static_cast<int>(hugeBody.size() - 8))));
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> held;
        bool rewritten;
    } cases[] = {
        {"intact", good + third, {0, 1, 2}, false},
        {"a wrong checksum", good + badSum, {0, 1}, true},
        {"a length of 2^32-1", good + hugeLength, {0, 1}, true},
        {"a body said to be 100 MB", good + hugeBody, {0, 1}, true},
        {"a short tail", good + third.substr(0, third.size() - 3), {0, 1}, true},
        {"zero bytes after the records", good + std::string(64, '\0'), {0, 1}, true},
        {"another version word", le32(3) + good.substr(4), {}, false},
        {"only a version word", le32(2), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home.writeFile("ChatList.dat", c.bytes);
        CChatFile file;
        ASSERT_TRUE(file.Open(path().c_str()));
        EXPECT_EQ(heldSequences(file), c.held);
        if (c.rewritten) {
            EXPECT_EQ(sequencesOf(file, path()), c.held) << "the next save rewrote the main file";
        }
        file.Close();
    }
}

TEST_F(ChatRecordStore, AnotherVersionIsStartedAfreshWhenAppendedTo) {
    home.writeFile("ChatList.dat.new", le32(7) + "junk that is no record");
    CChatFile file;
    ASSERT_TRUE(file.Open(path().c_str()));
    CChatRecClient* rec = message("a");
    file.AddRecord(rec, true);
    EXPECT_EQ(home.readFile("ChatList.dat.new"), fileOf({rec}));
}

// A long history keeps its newest records and moves the oldest to the archive.
TEST_F(ChatRecordStore, ALongHistoryMovesItsOldestRecordsToTheArchive) {
    std::vector<CChatRecClient*> records;
    for (int i = 0; i < 300000; ++i) {
        CChatRecClient* rec = new CChatRecClient();
        rec->m_nSequence = i;
        rec->SetParties(0, 0, 9, 7);
        records.push_back(rec);
    }
    ASSERT_TRUE(CChatFile::WriteRecordFile(path().c_str(), records, 0, records.size(), true));
    for (CChatRecClient* rec : records)
        rec->release();

    CChatFile file;
    ASSERT_TRUE(file.Open(path().c_str()));
    const std::vector<int> held = heldSequences(file);
    ASSERT_EQ(held.size(), CChatFile::kKeptRecords);
    EXPECT_EQ(held.front(), 60000);
    EXPECT_EQ(held.back(), 299999);
    const std::vector<int> archived = sequencesOf(file, archive());
    ASSERT_EQ(archived.size(), 60000u);
    EXPECT_EQ(archived.front(), 0);
    EXPECT_EQ(archived.back(), 59999);
    EXPECT_EQ(sequencesOf(file, path()).size(), CChatFile::kKeptRecords) << "the main file was rewritten";
    CChatRecClient* next = message("new", 0);
    file.AddRecord(next, true);
    EXPECT_EQ(next->m_nSequence, 300000) << "new records are numbered past every loaded one";
}

TEST_F(ChatRecordStore, ClearAllEmptiesEveryConversationAndItsFiles) {
    {
        CChatFile file;
        ASSERT_TRUE(file.Open(path().c_str()));
        file.AddRecord(message("a", 300), true);
        file.AddRecord(message("b", 0), true);
        ASSERT_TRUE(file.Save(true));
        file.AddRecord(message("c", 301), true);
    }
    home.writeFile("ChatList.dat.old", fileOf({stored(0)}));
    CChatFile file;
    ASSERT_TRUE(file.Open(path().c_str()));
    ASSERT_EQ(file.GetCount(), 3);
    file.ClearAll();
    ASSERT_EQ(file.GetConversations().size(), 3u);
    for (CChatTransaction* conversation : file.GetConversations()) {
        EXPECT_TRUE(conversation->GetRecords().empty());
        EXPECT_EQ(conversation->GetCount(), 0);
    }
    EXPECT_EQ(file.GetCount(), 0);
    EXPECT_EQ(home.readFile("ChatList.dat"), le32(2));
    EXPECT_FALSE(exists(journal()));
    EXPECT_FALSE(exists(archive())) << "deleted chats do not stay in the archive";
}

// Later arrivals append to the journal checked at the first one; a journal removed meanwhile is made again
// whole and private, so that the next opening still reads what came after.
TEST_F(ChatRecordStore, ArrivalsAfterTheJournalWasRemovedStartAReadableJournal) {
    CChatFile file;
    ASSERT_TRUE(file.Open(path().c_str()));
    ASSERT_TRUE(file.AddRecord(message("a"), true));
    ASSERT_TRUE(file.AddRecord(message("b"), true));
    EXPECT_EQ(sequencesOf(file, journal()), (std::vector<int>{0, 1}));
    std::filesystem::remove(journal());
    ASSERT_TRUE(file.AddRecord(message("c"), true));
    ASSERT_TRUE(file.AddRecord(message("d"), true));
    EXPECT_EQ(sequencesOf(file, journal()), (std::vector<int>{2, 3}));
    struct stat status {};
    ASSERT_EQ(stat(journal().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Unread counts per conversation and in the store: commands count nowhere, a message handed over twice
// counts once, a mention of the user's name in the zone is kept until one decrease.
TEST_F(ChatRecordStore, CountsUnreadMessagesOncePerConversation) {
    CChatFile file;
    file.SetUser(7, [](int zone) { return zone == 300 ? std::string("Ann's mum") : std::string(); });
    ASSERT_TRUE(file.Open(path().c_str()));
    bool made = false;
    EXPECT_TRUE(file.AddRecord(message("1"), true, &made));
    EXPECT_TRUE(made);
    EXPECT_TRUE(file.AddRecord(message("2", 300, R"({"Type":"CMD","Text":"x"})"), true, &made));
    EXPECT_FALSE(made);
    EXPECT_FALSE(file.AddRecord(message("1"), true, &made)) << "a repeated push is not filed again";
    CChatRecClient* mention = message("3", 300, R"({"Type":"text","Text":"hello @Ann's mum"})");
    file.AddRecord(mention, true);
    file.AddRecord(message("4", 0), true);
    file.AddRecord(message("5", 300, R"({"Type":"text","Text":"@Ann's mum again"})"), true);

    CChatTransaction* group = file.FindGroupConversation(300);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetRecords().size(), 4u);
    EXPECT_EQ(group->GetCount(), 3);
    EXPECT_EQ(group->GetMentionRecord(), mention) << "the first mention stays";
    EXPECT_EQ(file.GetCount(), 4);
    EXPECT_EQ(file.FindGroupConversation(301), nullptr);
    EXPECT_EQ(sequencesOf(file, journal()), (std::vector<int>{0, 1, 2, 3, 4}));

    group->Decrease();
    EXPECT_EQ(group->GetMentionRecord(), nullptr);
    EXPECT_EQ(file.GetCount(), 3);
    group->Reset();
    EXPECT_EQ(file.GetCount(), 1);
}

// Bodies of any size and shape are filed and counted; the type and mention tests read at most 64 KB of a
// body, so a huge one is a text that mentions nobody.
TEST_F(ChatRecordStore, HugeAndBrokenBodiesAreFiledAndCountedWithoutAMention) {
    const std::string mention = R"({"Type":"text","Text":"@Ann's mum )";
    struct Case {
        const char* name;
        std::string body;
        bool counted;
        bool mentions;
    } cases[] = {
        {"not json", "not json {", true, false},
        {"10 MB not json", std::string(10 * 1024 * 1024, 'x'), true, false},
        {"1 MB text", mention + std::string(1024 * 1024, 'y') + R"("})", true, false},
        {"small text", mention + R"(hi"})", true, true},
        {"huge command", R"({"Type":"cmd","Text":")" + std::string(100 * 1024, 'z') + R"("})", true, false},
        {"command", R"({"Type":"cmd","Text":"x"})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& old : {path(), journal()})
            std::filesystem::remove(old);
        CChatFile file;
        file.SetUser(7, [](int) { return std::string("Ann's mum"); });
        ASSERT_TRUE(file.Open(path().c_str()));
        CChatRecClient* record = message("1", 300, c.body.c_str());
        EXPECT_TRUE(file.AddRecord(record, true));
        CChatTransaction* group = file.FindGroupConversation(300);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetCount(), c.counted ? 1 : 0);
        EXPECT_EQ(group->GetMentionRecord() == record, c.mentions);
        EXPECT_EQ(sequencesOf(file, journal()), (std::vector<int>{0})) << "journalled whole";
        file.Close();
    }
}

// A failed save waits before its next unforced try, doubling up to a minute; a successful write ends the
// wait.
TEST_F(ChatRecordStore, AFailedSaveWaitsBeforeItsNextTry) {
    static int64_t now = 1000;
    vq_set_now_source([] { return now; });
    struct Case {
        int failures;
        int64_t waitSeconds;
    } cases[] = {{1, 1}, {2, 2}, {3, 4}, {8, 60}, {9, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failures);
        // A file where the store's folder should be makes every write fail until it is a folder again.
        const std::filesystem::path folder = home.root() / ("share" + std::to_string(c.failures));
        home.writeFile(folder.filename().string(), "not a folder");
        CChatFile file;
        ASSERT_TRUE(file.Open((folder / "ChatList.dat").string().c_str()));
        file.IncreaseBy(1);
        for (int i = 0; i < c.failures; ++i)
            ASSERT_FALSE(file.Save(true));
        std::filesystem::remove(folder);
        std::filesystem::create_directories(folder);
        now += c.waitSeconds - 1;
        EXPECT_FALSE(file.Save(false)) << "still waiting";
        now += 1;
        EXPECT_TRUE(file.Save(false));
        EXPECT_FALSE(file.IsDirty());
        file.IncreaseBy(1);
        EXPECT_TRUE(file.Save(false)) << "a successful write ended the wait";
        file.Close();
    }
    vq_set_now_source(nullptr);
}

TEST(RecentGroupChats, AnAdditionAfterAMinuteOfQuietStartsTheSetAfresh) {
    static int64_t now = 5000;
    vq_set_now_source([] { return now; });
    RecentGroupChatSet set;
    set.Add(1);
    now += 30;
    set.Add(2);
    EXPECT_TRUE(set.Contains(1));
    EXPECT_TRUE(set.Contains(2));
    now += 61;
    set.Add(3);
    EXPECT_FALSE(set.Contains(1));
    EXPECT_FALSE(set.Contains(2));
    EXPECT_TRUE(set.Contains(3));
    vq_set_now_source(nullptr);
}

TEST(ChatRecordKinds, CommandsAndPeersFollowTheBodyAndTheParties) {
    struct Case {
        const char* body;
        bool command;
        int cachedFlag;
    } bodies[] = {
        {R"({"Type":"cmd"})", true, CChatRecClient::kCommand},
        {R"({"Type":"Cmd","Text":"x"})", true, CChatRecClient::kCommand},
        {R"({"Type":"text"})", false, CChatRecClient::kNotCommand},
        {R"({"Text":"no type"})", false, 0},
        {"not json", false, 0},
    };
    for (const Case& c : bodies) {
        CChatRecClient* rec = message("x", 0, c.body, 0);
        EXPECT_EQ(rec->IsCommand(), c.command) << c.body;
        EXPECT_EQ(rec->m_nFlags, c.cachedFlag) << c.body;
    }
    struct Peer {
        int zone, from, to;
        int peer;
        bool group;
    } peers[] = {{300, 9, 0, 300, true}, {0, 9, 7, 9, false}, {0, 7, 9, 9, false}};
    for (const Peer& p : peers) {
        CChatRecClient* rec = CChatRecClient::create();
        rec->SetParties(0, p.zone, p.from, p.to);
        int peer = 0;
        bool group = false;
        rec->GetConversationPeer(7, &peer, &group);
        EXPECT_EQ(peer, p.peer);
        EXPECT_EQ(group, p.group);
    }
}

}  // namespace
