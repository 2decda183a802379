/*
 * Checks how a class board turns card reads into user lookups and attendance uploads, from the
 * bare containers up to a started board. A card waits as pending, is looked up, becomes resolved
 * and is handed to the home page; an attendance record goes into a queue and its file, is posted,
 * and its photo follows as a separate upload. The board tests talk to a loopback API with scripted
 * replies. They move the clock with tickAfter and wait with stepUntil, because answers come in
 * through the run loop.
 */
#include "features/classboard/vqClassShowAttendance.h"
#include "features/classboard/vqClassShowCards.h"
#include "features/classboard/vqClassShowObject.h"
#include "runtime/vqStorageKeyServices.h"

#include "app/public/CResourceRef.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedStorageKeys.h"
#include "tests/features/classboard/ClassShowBoardFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// Leading blanks and zeros are skipped and trailing letters ignored, so "0012" and "12abc" both
// give 12. A number of zero counts as no number, so "0" takes the hash just as "A1" does. A number
// too large for an int keeps its low bits: with 32 bits, 99999999999 becomes 1215752191.
TEST(ClassShowCards, KeysAreTheLeadingNumberOrTheByteSum) {
    struct Case {
        const char* text;
        int key;
    } cases[] = {
        {"0012", 12},
        {"  -7", -7},
        {"12abc", 12},
        {"A1", static_cast<int>(vq_string_hash("A1", 2))},
        {"0", static_cast<int>(vq_string_hash("0", 1))},
        {"99999999999", static_cast<int>(99999999999LL)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vqClassShowCards::KeyOf(c.text), c.key);
    }
}

TEST(ClassShowCards, OnlyShortTextsWithoutNulAreCards) {
    EXPECT_TRUE(vqClassShowCards::IsCardText("A1"));
    EXPECT_TRUE(vqClassShowCards::IsCardText(std::string(64, '7')));
    EXPECT_FALSE(vqClassShowCards::IsCardText(std::string(65, '7')));
    // The literal is split so that the escape ends at \0; written as one piece, "\034" would be a
    // single character. The length of 5 keeps the text from ending at the NUL.
    EXPECT_FALSE(vqClassShowCards::IsCardText(std::string("12\0" "34", 5)));
    EXPECT_FALSE(vqClassShowCards::IsCardText(""));
}

TEST(ClassShowCards, TextsOfTheSameKeyAreToldApartAndAFailedLookupIsKept) {
    vqClassShowCards cards;
    // The first three texts share the key 12, so the cards have to be told apart by their full
    // text and not by key alone.
    for (const char* text : {"12", "012", "0012", "B7"})
        cards.AddPending(text);
    cards.AddPending("012");  // already waiting: asked once
    vqJson ann;
    ann.setInt("user_id", 5);
    vqJson bob;
    bob.setInt("user_id", 6);
    // The answers come in another order than the cards were added: Resolve finds the waiting card
    // by its text, not by its place in the queue.
    EXPECT_TRUE(cards.Resolve("012", &bob));
    EXPECT_TRUE(cards.Resolve("12", &ann));
    EXPECT_TRUE(cards.Resolve("0012", nullptr));
    EXPECT_FALSE(cards.Resolve("12", &bob));  // no longer waiting: nothing changes
    ASSERT_NE(cards.FindResolved("12"), nullptr);
    EXPECT_EQ(cards.FindResolved("12")->userId, 5);
    EXPECT_EQ(cards.FindResolved("012")->userId, 6);
    // The object passed in held just a user_id; the message is added when the card is resolved, so
    // pages can read result and msg for good and failed cards alike.
    EXPECT_STREQ(cards.FindResolved("012")->userInfo->getString("msg", ""), "success");
    // Resolving with null still stores an entry, with user 0 and an error result. That entry is
    // what stops a second lookup of the same card.
    vqClassShowCard* failed = cards.FindResolved("0012");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->userId, 0);
    EXPECT_EQ(failed->userInfo->getInt("result", 0), 2);
    EXPECT_STREQ(failed->userInfo->getString("msg", ""), "get userinfo error!");
    // A failed lookup is not asked again during the run.
    cards.AddPending("0012");
    EXPECT_EQ(cards.NextPending(), "B7");
    cards.AddPending("C9");
    // With B7 and C9 waiting, moving B7 behind makes C9 next, so one card that cannot be looked up
    // does not hold back the others.
    cards.MoveBehind("B7");
    EXPECT_EQ(cards.NextPending(), "C9");
}

// Each test gets a temporary home of its own, so no attendance.json is carried over from one test
// to the next.
class ClassShowAttendanceFile : public ::testing::Test {
protected:
    std::string folder() { return home.root().string(); }
    vqtest::TempHome home;
};

TEST_F(ClassShowAttendanceFile, EveryQueuedRecordSurvivesARestartInItsOrder) {
    vqClassShowAttendance queue;
    for (int i = 0; i < 150; ++i) {
        vqClassShowAttendanceRecord record;
        record.card = "card-" + std::to_string(i);
        record.time = 1000 + i;
        record.image = i == 3 ? "img-3" : "";
        ASSERT_TRUE(queue.Add(record));
    }
    ASSERT_TRUE(queue.Save(folder()));
    const std::string path = folder() + "/attendance.json";
    struct stat info{};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    vqJson file;
    ASSERT_TRUE(file.loadFromFile(path.c_str()));
    // The count field holds the index of the last record, not the number of records: 150 records
    // give 149, and an empty queue gives -1.
    EXPECT_EQ(file.getInt("count", 0), 149);
    ASSERT_NE(file.getArray("list"), nullptr);
    EXPECT_EQ(file.getArray("list")->size(), 150u);

    // Serves as the template for loading: the vendor id of 7 seen below comes from here, as the
    // queued records never had it set.
    vqClassShowAttendanceRecord board;
    board.vendorId = 7;
    board.deviceSerial = "serial-1";
    vqClassShowAttendance restarted;
    restarted.Load(folder(), board);
    ASSERT_EQ(restarted.Size(), 150u);
    EXPECT_EQ(restarted.First()->card, "card-0");
    EXPECT_EQ(restarted.First()->time, 1000);
    EXPECT_EQ(restarted.First()->vendorId, 7);
    EXPECT_EQ(restarted.First()->checkType, 100);
    // Removal goes by serial, so each restored record needs one that differs from the others.
    // Three removals take card-0 to card-2 and leave card-3, the one record with a picture, in
    // front.
    restarted.Remove(restarted.First()->serial);
    restarted.Remove(restarted.First()->serial);
    restarted.Remove(restarted.First()->serial);
    EXPECT_EQ(restarted.First()->image, "img-3");
}

TEST_F(ClassShowAttendanceFile, WithoutAFolderNothingIsWrittenOrRead) {
    vqClassShowAttendance queue;
    vqClassShowAttendanceRecord record;
    record.card = "0012";
    ASSERT_TRUE(queue.Add(record));
    // An empty folder must be refused before the file name is joined to it, or the path would
    // become /attendance.json at the root of the file system.
    EXPECT_FALSE(queue.Save(""));
    EXPECT_FALSE(std::filesystem::exists("/attendance.json"));
    // Loading without a folder neither adds records nor clears the queue, so the one added above
    // is still there.
    queue.Load("", record);
    EXPECT_EQ(queue.Size(), 1u);
}

TEST_F(ClassShowAttendanceFile, AFileThatDoesNotReadAddsNothing) {
    struct Case {
        const char* name;
        const char* text;
        size_t records;
    } cases[] = {
        {"not JSON", "{\"count\":3,\"list\":[", 0},
        {"a list of the wrong type", R"({"count":1,"list":"x"})", 0},
        {"items without a card", R"({"count":2,"list":[{"time":5},7,{"card":"c1","time":"late"}]})", 1},
        {"no list", R"({"count":0})", 0},
    };
    // In the third case {"time":5} has no card and 7 is no object, so both are skipped. The item
    // with card c1 is kept although its time is a string, which makes 1 record out of 3 items.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream replaces the file of the case before and is closed at the end of
        // this statement, so Load sees the whole text.
        std::ofstream(folder() + "/attendance.json") << c.text;
        vqClassShowAttendance queue;
        queue.Load(folder(), vqClassShowAttendanceRecord());
        EXPECT_EQ(queue.Size(), c.records);
    }
}

using vqtest::jsonReply;

// Card lookups and attendance uploads of a started board, with scripted replies of the class-board API.
class ClassShowBoardRequests : public vqtest::ClassShowBoardFixture {
protected:
    // The two scripted handlers run on the server's thread and take the mutex before reading the
    // reply lists. A test fills the lists before it causes the request that reads them.
    ClassShowBoardRequests() {
        api.on("POST", "/classshow/api/queryCardUserInfo", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            // The first card reply is used again for each lookup and is not removed. With no
            // script the answer carries no userinfo, which the board takes as a failed lookup.
            return cardReplies.empty() ? jsonReply(R"({"result":1})") : cardReplies.front();
        });
        api.on("POST", "/kaoqin/gate/divavuSwipeCard", [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            vqtest::CannedReply reply =
                attendanceReplies.empty() ? jsonReply(R"({"result":0})") : attendanceReplies.front();
            // Attendance replies are used up in order, but the last one stays and is repeated.
            // With {503, result 5}, the first upload gets 503 and later ones get result 5.
            if (attendanceReplies.size() > 1)
                attendanceReplies.erase(attendanceReplies.begin());
            return reply;
        });
        api.on("POST", "/classshow/api/grantUserLoginToken", jsonReply(R"({"result":3})"));
    }

    // Waits until the board has no request out. Tests call it before the next pacing step, because
    // the board sends one request at a time and would skip its turn otherwise.
    bool answered() {
        return harness.stepUntil([&] { return !board->IsRequestInFlight(); });
    }
    // Gives the text as it is on disk now, or an empty string when there is no file.
    std::string attendanceFile() {
        std::ifstream in(app.GetLoginUserDir() + "/attendance.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::mutex mutex;
    std::vector<vqtest::CannedReply> cardReplies;
    std::vector<vqtest::CannedReply> attendanceReplies;
};

TEST_F(ClassShowBoardRequests, ACardIsLookedUpAndHandedToTheHomePageWithItsUser) {
    cardReplies = {jsonReply(R"({"code":0,"userinfo":{"user_id":2001,"class_id":31,"school_id":9,"phone_no":"13900001111","name":"Ada"}})")};
    // A board whose home page is not up keeps the cards from any page.
    ASSERT_TRUE(board->OnCardScanned("0012"));
    EXPECT_FALSE(board->OnCardScanned("0099"));  // the first read still waits
    ASSERT_TRUE(stepUntilSent("/classshow/api/queryCardUserInfo", 1));
    vqJson query;
    ASSERT_TRUE(query.parse(sentTo("/classshow/api/queryCardUserInfo")[0].body.c_str()));
    // The 2 is the cardVendor of the class information, not the vendorid 7 of the device; the
    // version of 4 is the schoolVersion from the same class information.
    EXPECT_EQ(query.getInt("vendorid", 0), 2);
    EXPECT_STREQ(query.getString("cardid", ""), "0012");
    EXPECT_EQ(query.getInt("version", 0), 4);
    ASSERT_TRUE(harness.stepUntil([&] { return board->GetCards().FindResolved("0012") != nullptr; }));
    tickAfter(1);
    // The card is resolved, but with the home page not up it is not passed on, and so nobody
    // counts as the last card user.
    EXPECT_TRUE(pages.pageEvents.empty());
    EXPECT_EQ(board->GetLastCardUser(), 0);
}

// The platform tells only the board's own session about the school's users: the board's requests carry it.
TEST_F(ClassShowBoardRequests, CardLookupsCarryTheSignedInSession) {
    app.InitUserSession("device-session");
    ASSERT_TRUE(board->OnCardScanned("0012"));
    ASSERT_TRUE(stepUntilSent("/classshow/api/queryCardUserInfo", 1));
    EXPECT_EQ(sentTo("/classshow/api/queryCardUserInfo")[0].cookie("sc1"), "device-session");
}

TEST_F(ClassShowBoardRequests, TheHomePageGetsEachCardWithItsUserAndMaySignInOnlyThatUser) {
    cardReplies = {jsonReply(R"({"code":0,"userinfo":{"user_id":2001,"class_id":31,"phone_no":"13900001111"}})")};
    ASSERT_NO_FATAL_FAILURE(showHome());
    ASSERT_TRUE(board->OnCardScanned("0012"));
    ASSERT_TRUE(harness.stepUntil([&] { return board->GetCards().FindResolved("0012") != nullptr; }));
    // The reply lets the next frame hand the card on, without its second of waiting.
    board->Tick(0.016f);
    ASSERT_EQ(pages.pageEvents, (std::vector<std::string>{"onDivavuScanCard"}));
    vqJson event;
    ASSERT_TRUE(event.parse(pages.pageEventData[0].c_str()));
    // The page gets the card number with the class's cardVendor in front, 2 and "0012" joined by
    // an underscore, while vendorid and deviceid in the same event describe the device.
    EXPECT_STREQ(event.getString("cardno", ""), "2_0012");
    EXPECT_EQ(event.getInt("user_id", 0), 2001);
    EXPECT_EQ(event.getInt("result", -1), 0);
    EXPECT_EQ(event.getInt("vendorid", 0), 7);
    EXPECT_EQ(event.getInt("deviceid", 0), 601);
    EXPECT_EQ(board->GetLastCardUser(), 2001);

    // Another user than the card's is refused here; the card's user is granted a login.
    EXPECT_FALSE(board->EnterVqzo(2002));
    // The refusal must come before anything is sent, so there is no grant request for user 2002 at
    // all.
    EXPECT_TRUE(sentTo("/classshow/api/grantUserLoginToken").empty());
    EXPECT_TRUE(board->EnterVqzo(2001));
    ASSERT_TRUE(stepUntilSent("/classshow/api/grantUserLoginToken", 1));
    vqJson grant;
    ASSERT_TRUE(grant.parse(sentTo("/classshow/api/grantUserLoginToken")[0].body.c_str()));
    EXPECT_EQ(grant.getInt("appid", 0), 1222);
    EXPECT_EQ(grant.getInt("userid", 0), 2001);

    // A minute after the card nobody may be signed in from the page.
    tickAfter(61);
    EXPECT_EQ(board->GetLastCardUser(), 0);
    EXPECT_FALSE(board->EnterVqzo(2001));
}

TEST_F(ClassShowBoardRequests, AFailedLookupReachesThePageAsAnErrorAndIsNotAskedAgain) {
    ASSERT_NO_FATAL_FAILURE(showHome());
    ASSERT_TRUE(board->OnCardScanned("A1"));
    ASSERT_TRUE(harness.stepUntil([&] { return board->GetCards().FindResolved("A1") != nullptr; }));
    board->Tick(0.016f);
    ASSERT_EQ(pages.pageEventData.size(), 1u);
    vqJson event;
    ASSERT_TRUE(event.parse(pages.pageEventData[0].c_str()));
    EXPECT_EQ(event.getInt("result", 0), 2);
    EXPECT_STREQ(event.getString("msg", ""), "get userinfo error!");
    // A failed lookup names no user, so the page is not able to sign anybody in on the strength of
    // this card.
    EXPECT_EQ(board->GetLastCardUser(), 0);

    ASSERT_TRUE(board->OnCardScanned("A1"));
    EXPECT_EQ(pages.pageEvents.size(), 2u);  // at once, from the cache
    tickAfter(5);
    EXPECT_EQ(sentTo("/classshow/api/queryCardUserInfo").size(), 1u);
}

TEST_F(ClassShowBoardRequests, AnAttendanceRecordStaysOnDiskUntilThePlatformTookIt) {
    // The two replies separate transport from result: a 503 means the record was not delivered and
    // has to stay, while a readable answer takes it off the queue even when its result is 5.
    attendanceReplies = {jsonReply("", 503), jsonReply(R"({"result":5})")};
    // A check type of -1 asks for the default, which goes out as 100 below.
    ASSERT_TRUE(board->QueueAttendance("0012", "", -1));
    ASSERT_TRUE(stepUntilSent("/kaoqin/gate/divavuSwipeCard", 1));
    vqJson sent;
    ASSERT_TRUE(sent.parse(sentTo("/kaoqin/gate/divavuSwipeCard")[0].body.c_str()));
    EXPECT_STREQ(sent.getString("cardid", ""), "0012");
    EXPECT_EQ(sent.getInt("checkType", 0), 100);
    EXPECT_EQ(sent.getInt("version", 0), 4);
    EXPECT_EQ(sent.getInt64("time", 0), s_now);
    // The unreachable platform leaves it queued, on disk, for the next pacing step.
    ASSERT_TRUE(answered());
    EXPECT_EQ(board->GetAttendance().Size(), 1u);
    EXPECT_NE(attendanceFile().find("\"card\":\"0012\""), std::string::npos) << attendanceFile();
    // The condition itself moves the clock by 3 seconds on each try, since a retry is started by a
    // later pacing step and not by the failure.
    ASSERT_TRUE(harness.stepUntil([&] {
        tickAfter(3);
        return sentTo("/kaoqin/gate/divavuSwipeCard").size() >= 2;
    }));
    // Taken (its result is only logged): gone from the queue and the file.
    ASSERT_TRUE(harness.stepUntil([&] { return board->GetAttendance().Size() == 0; }));
    vqJson file;
    ASSERT_TRUE(file.parse(attendanceFile().c_str()));
    // With -1 as the index of the last record the list is empty. The fallback of 0 makes a missing
    // field fail the check as well.
    EXPECT_EQ(file.getInt("count", 0), -1);
}

TEST_F(ClassShowBoardRequests, ARequestThatDoesNotAnswerIsGivenUpAfterTwentySeconds) {
    vqtest::CannedReply held = jsonReply(R"({"result":0})");
    // The server keeps this answer back until api.release(), so the board sees a request that
    // hangs rather than one that fails.
    held.holdUntilReleased = true;
    attendanceReplies = {held, jsonReply(R"({"result":0})")};
    ASSERT_TRUE(board->QueueAttendance("0012", "", 1));
    ASSERT_TRUE(stepUntilSent("/kaoqin/gate/divavuSwipeCard", 1));
    tickAfter(3);
    tickAfter(3);
    EXPECT_EQ(sentTo("/kaoqin/gate/divavuSwipeCard").size(), 1u);  // one at a time
    // The three moves add up to 3 + 3 + 21 = 27 seconds, past the limit of twenty. After the first
    // two, 6 seconds in, the request still blocks a second one.
    tickAfter(21);
    ASSERT_TRUE(stepUntilSent("/kaoqin/gate/divavuSwipeCard", 2));
    ASSERT_TRUE(harness.stepUntil([&] { return board->GetAttendance().Size() == 0; }));
    // The late answer to the given-up request changes nothing.
    api.release();
    // Ten frames give the released answer time to arrive, so that the check after them is not
    // passed merely by looking too early.
    harness.steps(10);
    EXPECT_EQ(board->GetAttendance().Size(), 0u);
}

TEST_F(ClassShowBoardRequests, CardLookupsAndAttendanceTakeTurnsWhileBothFail) {
    // An HTTP failure leaves the card pending for another try, unlike an answer without a user,
    // which resolves it as failed.
    cardReplies = {jsonReply("", 503)};
    attendanceReplies = {jsonReply("", 503)};
    ASSERT_NO_FATAL_FAILURE(showHome());
    ASSERT_TRUE(board->OnCardScanned("0002"));
    ASSERT_TRUE(stepUntilSent("/classshow/api/queryCardUserInfo", 1));
    ASSERT_TRUE(answered());
    ASSERT_TRUE(board->QueueAttendance("0001", "", 1));
    ASSERT_TRUE(stepUntilSent("/kaoqin/gate/divavuSwipeCard", 1));
    ASSERT_TRUE(answered());
    // The test brought about the first two requests itself. Each pass now allows one pacing step
    // and waits for the total to grow by one, up to 6.
    for (size_t sent = 3; sent <= 6; ++sent) {
        tickAfter(3);
        ASSERT_TRUE(harness.stepUntil([&] { return api.requests().size() >= sent; }));
        ASSERT_TRUE(answered());
    }
    std::vector<vqtest::RecordedRequest> requests = api.requests();
    ASSERT_GE(requests.size(), 6u);
    // Compares requests 3, 4 and 5 each with the one before it, so the paths must alternate. If
    // one kind kept its turn after a failure, the other would never be sent.
    for (size_t i = 3; i < 6; ++i)
        EXPECT_NE(requests[i].path, requests[i - 1].path) << i;
    EXPECT_EQ(board->GetAttendance().Size(), 1u);
    EXPECT_TRUE(board->GetCards().HasPending());
}

TEST_F(ClassShowBoardRequests, TheAttendancePictureIsSentOnlyAsAResourceOfThePlatform) {
    struct Case {
        const char* image;
        const char* sent;
    } cases[] = {
        {"imfile:abc", "imfile:abc"},
        {"imfile:abc?local=/home/u/.ssh/id_rsa", "imfile:abc"},
        {"photo.jpg", "image:photo.jpg"},
        {"/etc/passwd", ""},
        {"imfile:../../x", ""},
        {"", ""},
    };
    size_t count = 0;
    // A resource reference goes out without its local part, and a bare file name gets the image:
    // prefix. An absolute path or one with ".." is sent as an empty picture, yet the attendance
    // record itself is still uploaded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        ASSERT_TRUE(board->QueueAttendance("0012", c.image, 1));
        ASSERT_TRUE(stepUntilSent("/kaoqin/gate/divavuSwipeCard", ++count));
        ASSERT_TRUE(answered());
        vqJson sent;
        ASSERT_TRUE(sent.parse(sentTo("/kaoqin/gate/divavuSwipeCard").back().body.c_str()));
        // The fallback "?" makes a missing image field differ from an empty one.
        EXPECT_STREQ(sent.getString("image", "?"), c.sent);
    }
}

constexpr const char* kStoreId = "board-key";
constexpr const char* kStoreSecret = "board-secret";
constexpr const char* kStoreToken = "board-token";

// Photos of attendance records: uploads go through the real upload cache to a loopback object store.
class ClassShowAttendancePhotos : public ClassShowBoardRequests {
protected:
    // The background thread is taken down and created again because the upload cache is handed
    // over at creation. Its transport maps the photo's bucket to the loopback store, and the
    // storage keys are set before any upload can ask for them.
    ClassShowAttendancePhotos() {
        session.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        uploads->SetTransport("", store.resolveList({bucketOf("photo.jpg")}));
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads));
    }
    // This body runs before the members are destroyed, so the upload thread has ended by the time
    // the fake store and the storage keys go.
    ~ClassShowAttendancePhotos() override { CBackgroundThread::DestroyBackgroundThread(); }

    static std::string bucketOf(const char* id) {
        std::string key;
        return CResourceRef("imfile", id).GetStorageLocation(&key, 0);
    }
    // Puts the bytes where the resource's own cache path points, which is where the upload looks
    // for the photo, and returns that path so a test can see whether the copy was deleted.
    std::string cachedCopy(const char* reference, const std::string& bytes) {
        const std::string path = CResourceRef(reference).GetCachePath(0);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Works out bucket and key from the resource id, then reads the object; the result is empty
    // when the store has no such object.
    std::optional<std::string> stored(const char* id) {
        std::string key;
        const std::string bucket = CResourceRef("imfile", id).GetStorageLocation(&key, 0);
        return store.object(bucket, key);
    }
    // Reads the try count of the first waiting photo from the file and not from the queue in
    // memory, so it shows what would survive a restart. It gives -1 when no photo is waiting.
    int pendingTries() {
        vqJson file;
        file.parse(attendanceFile().c_str());
        std::vector<vqJsonNode*>* images = file.getArray("pendingimages");
        return images && !images->empty() ? (*images)[0]->value.object->getInt("tries", -1) : -1;
    }
    // Pacing steps until the photo uploads have ended (or a bound is reached).
    bool paceUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 20 && !done(); ++i) {
            tickAfter(3);
            if (!harness.stepUntil([&] { return !board->IsUploadingPhoto(); }))
                return false;
        }
        return done();
    }

    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys session;
};

TEST_F(ClassShowAttendancePhotos, APhotoFollowsItsRecordAndItsCopyGoesOnlyOnceStored) {
    const std::string copy = cachedCopy("imfile:photo.jpg", "jpeg bytes");
    // With a wrong secret the store refuses the upload, while the attendance API, which does not
    // use these keys, goes on answering.
    session.setSecret("spoiled");
    ASSERT_TRUE(board->QueueAttendance("0012", "imfile:photo.jpg", 1));
    ASSERT_TRUE(harness.stepUntil([&] { return board->GetAttendance().Size() == 0; }));
    vqJson sent;
    ASSERT_TRUE(sent.parse(sentTo("/kaoqin/gate/divavuSwipeCard")[0].body.c_str()));
    EXPECT_STREQ(sent.getString("image", ""), "imfile:photo.jpg");
    // The record is gone, its photo waits on disk.
    EXPECT_EQ(board->GetAttendance().ImageCount(), 1u);
    EXPECT_EQ(pendingTries(), 0);

    // The store refuses it: the copy stays and the try is counted, across a restart too.
    ASSERT_TRUE(paceUntil([&] { return pendingTries() == 1; }));
    EXPECT_TRUE(std::filesystem::exists(copy));
    vqClassShowAttendance restarted;
    // A fresh queue reads the same file, so a count of 1 here shows that the failed try was
    // written down and does not start again from 0.
    restarted.Load(app.GetLoginUserDir(), vqClassShowAttendanceRecord());
    ASSERT_NE(restarted.FirstImage(), nullptr);
    EXPECT_EQ(restarted.FirstImage()->tries, 1);

    session.setSecret(kStoreSecret);
    ASSERT_TRUE(paceUntil([&] { return board->GetAttendance().ImageCount() == 0; }));
    EXPECT_EQ(stored("photo.jpg"), std::optional<std::string>("jpeg bytes"));
    // The local copy may go once the store holds the bytes, which the line above has just checked.
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(pendingTries(), -1);
}

TEST_F(ClassShowAttendancePhotos, APhotoThatIsMissingOrKeepsFailingIsGivenUpAndNothingElseIsDeleted) {
    const std::string copy = cachedCopy("imfile:photo.jpg", "jpeg bytes");
    session.setSecret("spoiled");
    // The first photo has no cached copy and the second is refused by the store, so the two give
    // up for different reasons.
    ASSERT_TRUE(board->QueueAttendance("0012", "imfile:gone.jpg", 1));
    ASSERT_TRUE(board->QueueAttendance("0013", "imfile:photo.jpg", 1));
    ASSERT_TRUE(harness.stepUntil([&] {
        board->Tick(0.016f);
        return board->GetAttendance().Size() == 0;
    }));
    ASSERT_TRUE(paceUntil([&] { return board->GetAttendance().ImageCount() == 0; }));
    // Giving up drops the photo from the waiting list but must leave its file in place, because
    // the bytes were never stored anywhere else.
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_FALSE(stored("photo.jpg").has_value());

    // A file that names another file is not taken from disk.
    std::ofstream(app.GetLoginUserDir() + "/attendance.json")
        << R"({"count":-1,"list":[],"pendingimages":[{"image":"/etc/passwd"},{"image":"x?local=/etc/hosts"},)"
           R"({"image":"imfile:photo.jpg","tries":-99}]})";
    vqClassShowAttendance restarted;
    restarted.Load(app.GetLoginUserDir(), vqClassShowAttendanceRecord());
    // Of the three entries the absolute path is dropped, "x?local=/etc/hosts" is cut down to
    // imfile:x, and photo.jpg is kept, which leaves 2.
    ASSERT_EQ(restarted.ImageCount(), 2u);
    EXPECT_EQ(restarted.FirstImage()->image, "imfile:x");
    restarted.RemoveImage("imfile:x");
    ASSERT_NE(restarted.FirstImage(), nullptr);
    EXPECT_EQ(restarted.FirstImage()->image, "imfile:photo.jpg");
    // A negative count from the file is raised to 0; kept at -99 it would allow 99 tries more than
    // a new photo gets.
    EXPECT_EQ(restarted.FirstImage()->tries, 0);
}
}  // namespace
