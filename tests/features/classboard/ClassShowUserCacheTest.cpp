#include "features/classboard/vqClassShowUserCache.h"

#include "app/public/CReturnBuf.h"
#include "features/classboard/vqClassShowObject.h"
#include "features/classboard/vqSyncFaceUserCache.h"
#include "app/public/CResourceRef.h"
#include "base/vqBase64.h"
#include "engine/core/image/ImageCodec.h"
#include "base/vqArray.h"
#include "base/vqJson.h"
#include "testing/TempHome.h"
#include "tests/features/classboard/ClassShowBoardFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

vqClassShowUserItem user(int userId, int signId, const std::string& card, int deleted = 0) {
    vqClassShowUserItem item;
    item.ints[vqClassShowUserItem::kUserId] = userId;
    item.ints[vqClassShowUserItem::kSignId] = signId;
    item.ints[vqClassShowUserItem::kDeleted] = deleted;
    item.texts[vqClassShowUserItem::kCard] = card;
    return item;
}

class ClassShowUserCache : public ::testing::Test {
protected:
    std::string path() { return (home.root() / "usercache" / "userinfo.dat").string(); }
    vqClassShowUserFile fileOnDisk() {
        std::ifstream in(path(), std::ios::binary);
        vqClassShowUserFile file;
        file.Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        return file;
    }
    vqtest::TempHome home;
};

TEST_F(ClassShowUserCache, ANewSignIdOfAUserReplacesItsRecordAndTheFileIsWrittenWithoutTheOldOne) {
    vqClassShowUserFile file;
    file.schoolId = 501;
    file.users = {user(2001, 10, "0012"), user(2002, 11, "0013"), user(2001, 12, "0099")};
    ASSERT_TRUE(vqClassShowUserFile().Parse(file.Serialize()));
    {
        std::string bytes = file.Serialize();
        vqClassShowUserCache writer;
        ASSERT_TRUE(writer.Save(path()));  // makes the folder
        std::ofstream(path(), std::ios::binary) << bytes;
    }
    vqClassShowUserCache cache;
    ASSERT_TRUE(cache.Load(path()));
    EXPECT_EQ(cache.GetSchoolId(), 501);
    EXPECT_EQ(cache.Size(), 2u);
    ASSERT_NE(cache.FindByUserId(2001), nullptr);
    EXPECT_EQ(cache.FindByUserId(2001)->ints[vqClassShowUserItem::kSignId], 12);
    EXPECT_EQ(cache.FindByCard("0012"), nullptr);
    EXPECT_EQ(cache.FindByCard("0099"), cache.FindByUserId(2001));
    vqClassShowUserFile rewritten = fileOnDisk();
    ASSERT_EQ(rewritten.users.size(), 2u);
    EXPECT_EQ(rewritten.users[0].ints[vqClassShowUserItem::kSignId], 11);
    EXPECT_EQ(rewritten.users[1].ints[vqClassShowUserItem::kSignId], 12);
    struct stat info{};
    ASSERT_EQ(stat(path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ClassShowUserCache, ADeletedUserIsHeldButFoundByNeitherIdNorCardAndLeftOutOfAFullWrite) {
    vqClassShowUserCache cache;
    cache.SetSchoolId(501);
    EXPECT_TRUE(cache.AddItem(user(2001, 10, "0012")));
    EXPECT_TRUE(cache.AddItem(user(2001, 10, "other")));  // the same sign id changes nothing
    EXPECT_FALSE(cache.AddItem(user(2001, 11, "0012", 1)));
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.FindByUserId(2001), nullptr);
    EXPECT_EQ(cache.FindByCard("0012"), nullptr);
    EXPECT_TRUE(cache.AddItem(user(2002, 12, "0013")));
    ASSERT_TRUE(cache.Save(path()));
    vqClassShowUserFile written = fileOnDisk();
    ASSERT_EQ(written.users.size(), 1u);
    EXPECT_EQ(written.users[0].ints[vqClassShowUserItem::kUserId], 2002);
}

TEST_F(ClassShowUserCache, AnUnusableOrForeignFileStartsAFreshCache) {
    struct Case {
        const char* name;
        std::string bytes;
        int cacheSchool;
        size_t users;
    } cases[] = {
        {"missing", "", 0, 0},
        {"another signature", std::string("\x01\x02\x03\x04", 4) + std::string(40, '\0'), 0, 0},
        {"another school's", "", 502, 0},
        {"a broken last record", "", 0, 1},
    };
    vqClassShowUserFile good;
    good.schoolId = 501;
    good.users = {user(2001, 10, "0012")};
    cases[2].bytes = good.Serialize();
    cases[3].bytes = good.Serialize() + std::string("\xff\xff", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path());
        if (!c.bytes.empty()) {
            std::filesystem::create_directories(home.root() / "usercache");
            std::ofstream(path(), std::ios::binary) << c.bytes;
        }
        vqClassShowUserCache cache;
        cache.SetSchoolId(c.cacheSchool);
        ASSERT_TRUE(cache.Load(path()));
        EXPECT_EQ(cache.Size(), c.users);
        // The file is written anew: it reads, for the cache's school, with what the cache holds.
        vqClassShowUserFile rewritten = fileOnDisk();
        EXPECT_EQ(rewritten.users.size(), c.users);
        EXPECT_TRUE(rewritten.complete);
        if (c.cacheSchool) {
            EXPECT_EQ(rewritten.schoolId, c.cacheSchool);
        }
    }
}

}  // namespace

namespace {

using vqtest::jsonReply;

// A user object of the class-board API.
std::string apiUser(int userId, int signId, const std::string& extra = "") {
    return R"({"userid":)" + std::to_string(userId) + R"(,"signid":)" + std::to_string(signId) +
           R"(,"schoolid":501,"classid":31,"card":"c)" + std::to_string(userId) + "\"" + extra + "}";
}

// The board's school on a fake class-board API: the bind list hands out pages of the users above the
// sign id asked for, the names list names every user it is asked about.
class ClassShowUserSync : public vqtest::ClassShowBoardFixture {
protected:
    ClassShowUserSync() {
        api.on("POST", "/classshow/api/userbindlist", [this](const vqtest::RecordedRequest& request) {
            vqJson asked;
            asked.parse(request.body.c_str());
            std::lock_guard<std::mutex> lock(mutex);
            if (!failures.empty()) {
                vqtest::CannedReply reply = failures.front();
                failures.erase(failures.begin());
                return reply;
            }
            if (asked.getInt("schoolid", 0) != 501)
                return jsonReply(R"({"result":0,"data":[]})");
            std::string page;
            int count = 0;
            for (const auto& [signId, user] : school) {
                if (signId > asked.getInt("signid", 0) && count++ < asked.getInt("pagesize", 0))
                    page += (page.empty() ? "" : ",") + user;
            }
            return jsonReply(R"({"result":0,"data":[)" + page + "]}");
        });
        api.on("POST", "/classshow/api/usernameList", [](const vqtest::RecordedRequest& request) {
            vqJson asked;
            asked.parse(request.body.c_str());
            vqArray ids = {10, sizeof(int), 0, 0, nullptr};
            asked.getIntArray("userids", &ids);
            std::string names;
            for (int i = 0; i < ids.count; ++i) {
                const int id = static_cast<int*>(ids.data)[i];
                names += std::string(names.empty() ? "" : ",") + R"({"userid":)" + std::to_string(id) +
                         R"(,"name":"Pupil )" + std::to_string(id) + "\"}";
            }
            std::free(ids.data);
            return jsonReply(R"({"code":0,"namelist":[)" + names + "]}");
        });
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ClassShowBoardFixture::SetUp());
        board->StartUserCache();
        cache = board->GetUserCache();
        ASSERT_NE(cache, nullptr);
        ASSERT_EQ(cache->GetFolder().find(harness.home().root().string()), 0u) << cache->GetFolder();
    }
    void addUsers(int firstSign, int count, const std::string& extra = "") {
        std::lock_guard<std::mutex> lock(mutex);
        for (int sign = firstSign; sign < firstSign + count; ++sign)
            school[sign] = apiUser(3000 + sign, sign, extra);
    }
    // One tick, which sends the cache's next request, and the frames until it was answered.
    bool syncRequest(size_t count) {
        board->Tick(0.016f);
        return harness.stepUntil([&] { return api.requests().size() >= count && !cache->IsRequestInFlight(); });
    }
    vqClassShowUserFile fileOnDisk() {
        std::ifstream in(cache->GetPath(), std::ios::binary);
        vqClassShowUserFile file;
        file.Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        return file;
    }

    std::mutex mutex;
    std::map<int, std::string> school;
    std::vector<vqtest::CannedReply> failures;
    vqClassShowUserCache* cache = nullptr;
};

TEST_F(ClassShowUserSync, UsersArriveInPagesWithTheirNamesAndTheFileGrowsByTheNewOnes) {
    addUsers(1, 100);
    addUsers(101, 1, R"(,"isdel":1)");
    addUsers(102, 1, R"(,"identifer":")" + std::string(3000, 'x') + "\"");
    addUsers(103, 1);
    ASSERT_TRUE(syncRequest(1));
    EXPECT_EQ(cache->GetKnownMark(), 100);
    // A full page: the names, and then the next page, follow on the next frames.
    ASSERT_TRUE(syncRequest(2));
    ASSERT_TRUE(syncRequest(3));
    std::vector<vqtest::RecordedRequest> sent = api.requests();
    EXPECT_EQ(sent[1].path, "/classshow/api/usernameList");
    EXPECT_EQ(sent[2].path, "/classshow/api/userbindlist");
    vqJson second;
    ASSERT_TRUE(second.parse(sent[2].body.c_str()));
    EXPECT_EQ(second.getInt("signid", 0), 100);
    EXPECT_EQ(second.getInt("schoolid", 0), 501);
    EXPECT_EQ(second.getInt("pagesize", 0), 100);
    // A short page: its names come with the next round, after the sync interval.
    tickAfter(119);
    EXPECT_EQ(api.requests().size(), 3u);
    s_now += 2;
    ASSERT_TRUE(syncRequest(4));
    EXPECT_EQ(api.requests().back().path, "/classshow/api/usernameList");
    EXPECT_EQ(cache->GetNamedMark(), 103);
    EXPECT_EQ(cache->GetStoredMark(), 103);
    ASSERT_NE(cache->FindByUserId(3050), nullptr);
    EXPECT_EQ(cache->FindByUserId(3050)->texts[vqClassShowUserItem::kName], "Pupil 3050");
    EXPECT_EQ(cache->FindByCard("c3103"), cache->FindByUserId(3103));
    EXPECT_EQ(cache->FindByUserId(3101), nullptr);

    // The file holds every user that fits a record, the deleted one too, each with its name.
    vqClassShowUserFile file = fileOnDisk();
    EXPECT_TRUE(file.complete);
    EXPECT_EQ(file.schoolId, 501);
    ASSERT_EQ(file.users.size(), 102u);
    EXPECT_EQ(file.users[100].ints[vqClassShowUserItem::kDeleted], 1);
    EXPECT_EQ(file.users[101].texts[vqClassShowUserItem::kName], "Pupil 3103");

    // Names in, the next round asks for the users above the last one.
    addUsers(104, 1);
    ASSERT_TRUE(syncRequest(5));
    s_now += 121;
    ASSERT_TRUE(syncRequest(6));
    EXPECT_EQ(fileOnDisk().users.size(), 103u);

    // The next start reads the same users from the file.
    vqClassShowUserCache again;
    again.SetSchoolId(501);
    ASSERT_TRUE(again.Load(cache->GetPath()));
    EXPECT_EQ(again.GetKnownMark(), 104);
    ASSERT_NE(again.FindByUserId(3104), nullptr);
    EXPECT_EQ(again.FindByUserId(3104)->texts[vqClassShowUserItem::kName], "Pupil 3104");
}

TEST_F(ClassShowUserSync, AFailedPageIsAskedAgainAboutFiveSecondsLater) {
    const vqtest::CannedReply failures[] = {
        jsonReply("", 503),
        jsonReply("not json"),
        jsonReply(R"({"result":1,"data":[{"userid":1,"signid":1}]})"),
        jsonReply(R"({"result":0,"data":"many"})"),
        jsonReply(R"({"data":[{"userid":1,"signid":1}]})"),
        jsonReply(R"({"result":0,"data":[]})"),
    };
    size_t sent = 0;
    for (const vqtest::CannedReply& failure : failures) {
        SCOPED_TRACE(failure.body);
        {
            std::lock_guard<std::mutex> lock(mutex);
            this->failures = {failure};
        }
        tickAfter(6);
        ASSERT_TRUE(syncRequest(++sent));
        EXPECT_EQ(cache->Size(), 0u);
        tickAfter(4);
        EXPECT_EQ(api.requests().size(), sent);
    }
    addUsers(1, 2);
    tickAfter(2);
    ASSERT_TRUE(syncRequest(++sent));
    EXPECT_EQ(cache->Size(), 2u);
}


TEST_F(ClassShowUserSync, AFullPageOfKnownUsersWaitsForTheNextRound) {
    addUsers(1, 100);
    ASSERT_TRUE(syncRequest(1));
    ASSERT_TRUE(syncRequest(2));
    // The server ignores the sign id and sends the first page again.
    std::string page;
    for (int sign = 1; sign <= 100; ++sign)
        page += (page.empty() ? "" : ",") + apiUser(3000 + sign, sign);
    {
        std::lock_guard<std::mutex> lock(mutex);
        failures = {jsonReply(R"({"result":0,"data":[)" + page + "]}")};
    }
    ASSERT_TRUE(syncRequest(3));
    EXPECT_EQ(cache->Size(), 100u);
    tickAfter(0);
    tickAfter(119);
    EXPECT_EQ(api.requests().size(), 3u);
    s_now += 2;
    ASSERT_TRUE(syncRequest(4));
}

// A user sent twice in one page, the second time with a lower sign id, is held once: its name is fetched
// once, it reaches the file and the next round asks for users again.
TEST_F(ClassShowUserSync, AUserSentAgainWithALowerSignIdIsNamedOnceAndTheSyncGoesOn) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        failures = {jsonReply(R"({"result":0,"data":[)" + apiUser(3001, 2) + "," + apiUser(3001, 1) + "]}")};
    }
    ASSERT_TRUE(syncRequest(1));
    EXPECT_EQ(cache->Size(), 1u);
    s_now += 121;
    ASSERT_TRUE(syncRequest(2));
    ASSERT_TRUE(syncRequest(3));
    std::vector<vqtest::RecordedRequest> sent = api.requests();
    EXPECT_EQ(sent[1].path, "/classshow/api/usernameList");
    EXPECT_EQ(sent[2].path, "/classshow/api/userbindlist");
    vqClassShowUserFile file = fileOnDisk();
    ASSERT_EQ(file.users.size(), 1u);
    EXPECT_EQ(file.users[0].ints[vqClassShowUserItem::kSignId], 1);
    EXPECT_EQ(file.users[0].texts[vqClassShowUserItem::kName], "Pupil 3001");
}

// The board is bound to another school while a page of the last one is on its way: that page stays out
// of the new school's cache and file, and the new school is asked for from its first user.
TEST_F(ClassShowUserSync, APageOfTheLastSchoolStaysOutOfTheNextSchoolsCache) {
    addUsers(1, 3);
    board->Tick(0.016f);
    ASSERT_TRUE(cache->IsRequestInFlight());
    // The page is asked for; no frame has passed, so its reply has not been handed over yet.
    ASSERT_TRUE(api.waitForRequests(1));
    vqJson klass;
    klass.setInt("classid", 32);
    klass.setInt("schoolid", 502);
    ASSERT_TRUE(board->ParseClassInfo(&klass));
    board->StartUserCache();
    ASSERT_TRUE(harness.stepUntil([&] { return !cache->IsRequestInFlight(); }));
    s_now += 121;
    ASSERT_TRUE(syncRequest(2));
    EXPECT_EQ(cache->GetSchoolId(), 502);
    EXPECT_EQ(cache->Size(), 0u);
    EXPECT_EQ(cache->GetKnownMark(), 0);
    std::vector<vqtest::RecordedRequest> sent = api.requests();
    EXPECT_EQ(sent[1].path, "/classshow/api/userbindlist");
    vqJson asked;
    ASSERT_TRUE(asked.parse(sent[1].body.c_str()));
    EXPECT_EQ(asked.getInt("schoolid", 0), 502);
    EXPECT_EQ(asked.getInt("signid", -1), 0);
    vqClassShowUserFile file = fileOnDisk();
    EXPECT_EQ(file.schoolId, 502);
    EXPECT_TRUE(file.users.empty());
}

// A small picture as the API sends it.
std::string pngBase64() {
    cocos2d::image::Pixels pixels;
    pixels.width = pixels.height = 4;
    pixels.rgba.assign(4 * 4 * 4, 200);
    std::vector<uint8_t> png;
    cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgba, png);
    int size = static_cast<int>(png.size());
    std::unique_ptr<char, decltype(&std::free)> text(vq_base64_encode(png.data(), &size), &std::free);
    return text.get();
}

// The users' faces: the fake API hands each picture out by its reference, with scripted failures first.
class ClassShowFaceSync : public ClassShowUserSync {
protected:
    ClassShowFaceSync() {
        api.on("POST", "/classshow/api/downloadImage", [this](const vqtest::RecordedRequest& request) {
            vqJson asked;
            asked.parse(request.body.c_str());
            std::lock_guard<std::mutex> lock(mutex);
            std::vector<vqtest::CannedReply>& replies = pictures[asked.getString("image", "")];
            if (replies.empty())
                return jsonReply(R"({"result":1})");
            vqtest::CannedReply reply = replies.front();
            if (replies.size() > 1)
                replies.erase(replies.begin());
            return reply;
        });
    }
    void addFace(int signId, const std::string& face, std::vector<vqtest::CannedReply> replies,
                 const std::string& extra = "") {
        std::lock_guard<std::mutex> lock(mutex);
        school[signId] = apiUser(3000 + signId, signId, R"(,"face":")" + face + "\"" + extra);
        pictures[face] = std::move(replies);
    }
    // The users and their names are in; the cache then fetches the faces between its rounds.
    void syncUsers() {
        ASSERT_TRUE(syncRequest(1));
        s_now += 121;
        ASSERT_TRUE(syncRequest(2));
    }
    // A frame some seconds on, and those until what it asked for was answered.
    void stepAfter(int64_t seconds) {
        tickAfter(seconds);
        vqSyncFaceUserCache* faces = cache->GetFaceSync();
        ASSERT_TRUE(harness.stepUntil([&] {
            return !cache->IsRequestInFlight() && faces->GetStep() != vqSyncFaceUserCache::kFetching;
        }));
    }
    std::vector<std::string> facesAsked() {
        std::vector<std::string> asked;
        for (const vqtest::RecordedRequest& request : sentTo("/classshow/api/downloadImage")) {
            vqJson body;
            body.parse(request.body.c_str());
            asked.push_back(body.getString("image", ""));
        }
        return asked;
    }

    std::map<std::string, std::vector<vqtest::CannedReply>> pictures;
};

TEST_F(ClassShowFaceSync, FacesAreFetchedOneByOneAndThoseThatCannotBeKeptAreSkipped) {
    const std::string png = pngBase64();
    addFace(1, "a1.png", {jsonReply(R"({"result":0,"image":")" + png + "\"}")});
    addFace(2, "../../outside.png", {jsonReply(R"({"result":0,"image":")" + png + "\"}")});
    addUsers(3, 1);
    addFace(4, "d4", {jsonReply(R"({"result":0,"image":"bm90IGEgcGljdHVyZQ=="})")});
    addFace(5, "e5?x=1", {jsonReply("", 503), jsonReply(R"({"code":0,"image":")" + png + "\"}")});
    addFace(6, "f6.png", {}, R"(,"isdel":1)");
    ASSERT_NE(cache->GetFaceSync(), nullptr);
    EXPECT_EQ(platform.boardFaceUses, 1);
    ASSERT_NO_FATAL_FAILURE(syncUsers());
    // An empty page counts as failed: the rounds come every five seconds, the faces every ten between them.
    for (int i = 0; i < 100 && cache->GetFaceMark() < 6; ++i)
        ASSERT_NO_FATAL_FAILURE(stepAfter(3));
    EXPECT_EQ(cache->GetFaceMark(), 6);
    EXPECT_EQ(facesAsked(), (std::vector<std::string>{"a1.png", "d4", "e5?x=1", "e5?x=1"}));
    vqJson first;
    ASSERT_TRUE(first.parse(sentTo("/classshow/api/downloadImage")[0].body.c_str()));
    EXPECT_EQ(first.getInt("userid", 0), 3001);
    EXPECT_EQ(first.getInt("type", -1), 0);

    // Kept in the cache's folder under a plain name or the reference's digest, and where the face
    // engine reads it; nothing outside.
    namespace fs = std::filesystem;
    const fs::path images = fs::path(cache->GetFolder()) / "image";
    EXPECT_TRUE(fs::exists(images / "a1.png"));
    EXPECT_TRUE(fs::exists(CResourceRef("a1.png", CResourceRef::Origin::Outside).GetLocalPath()));
    EXPECT_EQ(fs::status(images / "a1.png").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(vqSyncFaceUserCache::PicturePath(cache->GetFolder(), "e5?x=1").find(images.string() + "/"), 0u);
    EXPECT_TRUE(fs::exists(vqSyncFaceUserCache::PicturePath(cache->GetFolder(), "e5?x=1")));
    EXPECT_FALSE(fs::exists(images / "d4"));
    EXPECT_FALSE(fs::exists(fs::path(cache->GetFolder()).parent_path() / "outside.png"));

    // Once the mark stood still for a while it is in the file's header.
    for (int i = 0; i < 9; ++i)
        ASSERT_NO_FATAL_FAILURE(stepAfter(3));
    EXPECT_EQ(fileOnDisk().faceMark, 6);
}

TEST_F(ClassShowFaceSync, AFaceAskedForTheLastSchoolLeavesTheNextSchoolsFaceMarkAlone) {
    addFace(5, "e5.png", {jsonReply(R"({"result":0,"image":")" + pngBase64() + "\"}")});
    ASSERT_NO_FATAL_FAILURE(syncUsers());
    vqSyncFaceUserCache* faces = cache->GetFaceSync();
    // Rounds come between the faces: tick until the face is asked for, with no frame to hand its reply over.
    for (int i = 0; i < 20 && faces->GetStep() != vqSyncFaceUserCache::kFetching; ++i) {
        s_now += 3;
        board->Tick(0.016f);
        if (faces->GetStep() != vqSyncFaceUserCache::kFetching) {
            ASSERT_TRUE(harness.stepUntil([&] { return !cache->IsRequestInFlight(); }));
        }
    }
    ASSERT_EQ(faces->GetStep(), vqSyncFaceUserCache::kFetching);

    vqJson klass;
    klass.setInt("classid", 32);
    klass.setInt("schoolid", 502);
    ASSERT_TRUE(board->ParseClassInfo(&klass));
    board->StartUserCache();
    EXPECT_NE(faces->GetStep(), vqSyncFaceUserCache::kFetching) << "the face in hand was another school's";
    ASSERT_TRUE(harness.stepUntil([&] { return !cache->IsRequestInFlight(); }));
    EXPECT_EQ(cache->GetSchoolId(), 502);
    EXPECT_EQ(cache->GetFaceMark(), 0);
}

TEST_F(ClassShowFaceSync, ARecognisedFaceReachesThePageWithItsUserAndTheTakenPicture) {
    addUsers(1, 2);
    ASSERT_NO_FATAL_FAILURE(syncUsers());
    ASSERT_NO_FATAL_FAILURE(showHome());
    const std::string taken = (harness.home().root() / "taken.png").string();
    std::ofstream(taken, std::ios::binary) << "picture bytes";

    const std::string recognised = R"({"image":")" + taken + R"(","id":3001})";
    CReturnBuf* record = CReturnBuf::create();
    record->Set(vqSyncFaceUserCache::kEventKind, 0, 2, 0, static_cast<int>(recognised.size()), recognised.data());
    ASSERT_TRUE(board->HandleDeviceEvent(record));
    ASSERT_EQ(pages.pageEvents, (std::vector<std::string>{"onFaceRecognise"}));
    vqJson event;
    ASSERT_TRUE(event.parse(pages.pageEventData[0].c_str()));
    EXPECT_EQ(event.getInt("userid", 0), 3001);
    EXPECT_EQ(event.getInt("schoolid", 0), 501);
    EXPECT_STREQ(event.getString("name", ""), "Pupil 3001");
    EXPECT_STREQ(event.getString("cardno", ""), "c3001");
    EXPECT_EQ(event.getInt("deviceid", 0), 601);
    const std::string copy = event.getString("image", "");
    EXPECT_NE(copy, taken);
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "picture bytes");
    EXPECT_FALSE(std::filesystem::exists(taken));
    EXPECT_EQ(board->GetLastCardUser(), 3001);

    // Records the engine does not send, or that name nobody the board knows, reach no page.
    struct Case {
        int kind;
        int code;
        const char* data;
        bool taken;
    } others[] = {
        {vqSyncFaceUserCache::kEventKind, 2, "not json", true},
        {vqSyncFaceUserCache::kEventKind, 2, R"({"image":"","id":9999})", true},
        {vqSyncFaceUserCache::kEventKind, 2, R"({"image":"","id":3002})", true},
        {vqSyncFaceUserCache::kEventKind, 0, "", true},
        {vqSyncFaceUserCache::kEventKind, 7, "", false},
        {6001, 2, "", false},
    };
    for (const Case& c : others) {
        SCOPED_TRACE(c.data);
        CReturnBuf* other = CReturnBuf::create();
        other->Set(c.kind, 0, c.code, 0, static_cast<int>(std::strlen(c.data)), c.data);
        EXPECT_EQ(board->HandleDeviceEvent(other), c.taken);
    }
    // A known user without a picture still reaches the page.
    EXPECT_EQ(pages.pageEvents.size(), 2u);
}
}  // namespace
