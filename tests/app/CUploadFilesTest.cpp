/*
 * Drives CUploadFiles batches from AddFile to their end against a fake object store and a fake
 * HTTP server. Files go to the store first, then video registrations and votes go to the server in
 * turn, and a last event or box code tells how the batch ended. The fixture points the storage
 * keys, cache folders and client at the fakes and owns one batch that reports to BatchEvents;
 * tests with several cases build a batch for each. A test puts a file in its cache place, calls
 * AddFile and StartAll, then steps the harness until a final event or code arrives.
 */
#include "app/public/CUploadFiles.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "testing/ScopedAppServices.h"

#include "app/public/CResourceRef.h"
#include "app/services/vqAppObjectServices.h"
#include "app/start/CDirMng.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CUploadTask.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqUploadCache.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeObjectStore.h"
#include "testing/FfmpegProgram.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a vote control hears of its published vote.
class VoteIds : public cocos2d::CCObject {
public:
    void OnPosted(const std::string& id) { ids.push_back(id); }
    // A list rather than a single string, so that being told twice would show up as a second
    // entry.
    std::vector<std::string> ids;
};

namespace fs = std::filesystem;
namespace image = cocos2d::image;

// The store is built with these three and the application hands out the same three, so a test gets
// refusals by changing only the application's copy.
constexpr const char* kKeyId = "batch-key";
constexpr const char* kSecret = "batch-secret";
constexpr const char* kToken = "batch-token";

// The application's own reference rules, with credentials that are always good.
class StorageApp : public vqAppObjectServices {
public:
    bool HasValidSts() override { return true; }
    int GetVideoTranscodeRate() override { return transcodeRate; }
    // Tests may change this; 0 is used where a video has to reach the store as it is.
    int transcodeRate = kDefaultVideoTranscodeRate;
    // Copies whatever keys holds at the moment of the call, so a secret changed after AddFile but
    // before StartAll still takes effect on the uploads.
    bool CopyStorageKeys(vqStorageKeys* out) override {
        *out = keys;
        return true;
    }
    vqStorageKeys keys;
};

// Records the batch's events.
class BatchEvents : public cocos2d::CCObject {
public:
    // The first argument carries an integer inside the pointer, not an address, so it is cast back
    // and never dereferenced.
    bool OnEvent(int id, void* first, void*, void*) {
        events.emplace_back(id, static_cast<int>(reinterpret_cast<intptr_t>(first)));
        return true;
    }
    // Looks at the last event only, so a list left over from an earlier batch must be cleared
    // before waiting on the next one.
    bool ended() const {
        return !events.empty() && (events.back().first == CUploadFiles::kFinished ||
                                   events.back().first == CUploadFiles::kFailed);
    }
    std::vector<std::pair<int, int>> events;
};

// The screen owning a batch's waiting box.
class BoxOwner : public cocos2d::CCObject {
public:
    // The test passes the owner both as target and as user data, which lets the callback check
    // that the user data arrives unchanged.
    void OnBox(int code, void* userData) {
        codes.push_back(code);
        EXPECT_EQ(userData, this);
    }
    // Whatever code other than kStarted comes last counts as the end; which one it was is for the
    // test to compare.
    bool ended() const { return !codes.empty() && codes.back() != vqUploadWaitingBox::kStarted; }
    std::vector<int> codes;
};

// The storage key is asked for only because the call fills it in; the bucket name is what the
// fixture needs to list the store's buckets before an upload.
std::string bucketOf(const char* type, const char* id) {
    std::string key;
    return CResourceRef(type, id).GetStorageLocation(&key, 0);
}

class UploadFilesTest : public ::testing::Test {
protected:
    UploadFilesTest()
        : dirs(harness.home().root().string(), "vqstudent"),
          store(kKeyId, kSecret, kToken),
          registered(&app) {
        dirs.Init();
        app.keys = vqStorageKeys{store.endpoint(), kKeyId, kSecret, kToken};
        auto cache = std::make_unique<vqUploadCache>();
        // The transport has to be set before the cache is moved into the background thread, since
        // the move leaves this pointer null. It covers the three resource types the tests upload:
        // image, video and imfile.
        cache->SetTransport("", store.resolveList({bucketOf("image", "a.jpg"), bucketOf("video", "a.mp4"),
                                                   bucketOf("imfile", "a.doc")}));
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(nullptr, std::move(cache)));
        client = CVQHttpClient::create();
        client->retain();
        EXPECT_TRUE(client->Start("127.0.0.1", nullptr, api.port(), 1));
        // The callback reads the client member when called and passes it on without retaining it,
        // so the client has to outlive the batch.
        batch = new CUploadFiles([this] { return client; });
        batch->SetHandler(&events, event_selector(BatchEvents::OnEvent), nullptr);
    }
    // Takes things down in reverse of their use: the batch first, then the background thread, then
    // the client. The client's workers are waited for before its last release here, and all of it
    // happens while the fake server, a member, still exists.
    ~UploadFilesTest() override {
        batch->release();
        CBackgroundThread::DestroyBackgroundThread();
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
    }
    // The cached copy of a reference, made from bytes.
    std::string cached(const std::string& reference, const std::string& bytes) {
        // Level 0 is the file itself, as opposed to the reduced copies at levels 1 to 3. The
        // stream is a temporary, so it is closed and the bytes are written out by the end of its
        // statement, before a caller passes the reference to AddFile.
        std::string path = CResourceRef(reference.c_str()).GetCachePath(0);
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    void reply(const std::string& method, const std::string& path, const std::string& body) {
        vqtest::CannedReply canned;
        canned.contentType = "application/json";
        canned.body = body;
        api.on(method, path, canned);
    }
    // True means only that the batch ended, well or badly, so tests go on to check whether the
    // last event is kFinished or kFailed.
    bool finish() {
        return harness.stepUntil([&] { return events.ended(); });
    }

    // Members are built in this order and destroyed in reverse: dirs needs the harness's home
    // folder, and registered takes the address of app.
    vqtest::EngineHarness harness;
    CDirMng dirs;
    vqtest::FakeObjectStore store;
    StorageApp app;
    vqtest::ScopedAppServices registered;
    vqtest::FakeHttpServer api;
    CVQHttpClient* client = nullptr;
    BatchEvents events;
    CUploadFiles* batch = nullptr;
};

// Makes a real picture of one flat colour, four bytes a pixel: 4000 by 3000 takes 48,000,000 bytes
// before encoding. Width is widened to size_t first so that the product is not computed in int.
std::string jpegOf(int width, int height) {
    image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 0x80);
    std::vector<std::uint8_t> encoded;
    EXPECT_TRUE(image::encodeJpeg(pixels, 80, encoded));
    return std::string(encoded.begin(), encoded.end());
}

// Bytes that do not decode give 0 by 0, which matches none of the sizes expected of the reduced
// copies.
std::pair<int, int> sizeOf(const std::string& bytes) {
    image::Pixels pixels;
    if (!image::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), pixels))
        return {0, 0};
    return {pixels.width, pixels.height};
}

TEST_F(UploadFilesTest, APictureGoesWithItsThreeReducedCopiesAndTheVideoAndVoteFollow) {
    cached("image:photo.jpg", jpegOf(4000, 3000));
    cached("video:clip.mp4", std::string(5000, 'v'));
    reply("GET", "/rest/video/add.ashx", "{\"result\":0}");
    reply("POST", "/vote/route.ashx", "{\"result\":0,\"data\":\"vote-7\"}");
    ASSERT_EQ(batch->AddFile("image:photo.jpg", 3, 0, false, 4000, 3000, 0, 0, 0), CUploadFiles::kAdded);
    // The clip's bytes are no real video, so the width 640 and the length 2.50 seen in the
    // registration must come from these arguments. The 4 comes back as app_sub_id.
    ASSERT_EQ(batch->AddFile("video:clip.mp4", 3, 4, true, 640, 360, 640, 360, 2.5f), CUploadFiles::kAdded);
    // Adding the same reference again is answered with kAdded but makes no second task, as the
    // count of two below shows.
    EXPECT_EQ(batch->AddFile("image:photo.jpg", 3, 0, false, 4000, 3000, 0, 0, 0), CUploadFiles::kAdded);
    EXPECT_EQ(batch->AddFile("image:missing.jpg", 3, 0, false, 0, 0, 0, 0, 0), CUploadFiles::kNotAdded);
    // A picture that cannot be reduced is told, not dropped unseen.
    cached("image:broken.jpg", "not a picture");
    EXPECT_EQ(batch->AddFile("image:broken.jpg", 3, 0, false, 0, 0, 0, 0, 0), CUploadFiles::kNotPrepared);
    EXPECT_EQ(batch->Unprepared(), std::vector<std::string>{"image:broken.jpg"});
    // One task for the photo and one for the clip. The reduced copies are not counted here, nor do
    // the repeated, missing and broken pictures leave a task behind.
    EXPECT_EQ(batch->Tasks().size(), 2u);
    // Queued as a vote control queues its own: through the provider, to hear the server's id.
    vqVoteDraft vote;
    vote.appId = 3;
    vote.actionId = 9;
    vote.title = "Lunch";
    vote.options = {"soup", "salad"};
    auto* voteIds = new VoteIds();  // the batch holds it too until it is told
    ASSERT_TRUE(vqUploadBatchProvider().AddVote(batch, vote, voteIds, (SEL_vqVotePosted)&VoteIds::OnPosted));

    ASSERT_EQ(batch->StartAll(), 1);
    ASSERT_TRUE(finish());
    EXPECT_EQ(events.events.front().first, CUploadFiles::kStarted);
    EXPECT_EQ(events.events.back().first, CUploadFiles::kFinished);

    std::string key;
    const std::string bucket = CResourceRef("image:photo.jpg").GetStorageLocation(&key, 0);
    ASSERT_TRUE(store.object(bucket, key).has_value());
    // Indexed by level, so the entry at 0 is a filler the loop never reads. From 4000 by 3000 the
    // copies are an eighth, a quarter and a half as wide, with the height in proportion.
    const std::pair<int, int> sizes[] = {{0, 0}, {500, 375}, {1000, 750}, {2000, 1500}};
    for (int level = 1; level <= 3; ++level) {
        CResourceRef("image:photo.jpg").GetStorageLocation(&key, level);
        auto copy = store.object(bucket, key);
        ASSERT_TRUE(copy.has_value()) << key;
        EXPECT_EQ(sizeOf(*copy), sizes[level]) << key;
    }
    // The server lists requests in order of arrival: the registration at 0, the vote at 1.
    auto sent = api.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].queryValue("video_id"), "clip.mp4");
    EXPECT_EQ(sent[0].queryValue("w"), "640");
    EXPECT_EQ(sent[0].queryValue("duration"), "2.50");
    EXPECT_EQ(sent[0].queryValue("app_sub_id"), "4");
    // The vote travels as JSON inside a form field, and its options are lettered and numbered by
    // position: the first, soup, gets label A and sequence 0.
    EXPECT_NE(sent[1].formValue("param").find(
                  "\"options\":[{\"contents\":\"soup\",\"label\":\"A\",\"sequence\":0}"),
              std::string::npos)
        << sent[1].formValue("param");
    ASSERT_EQ(batch->PostedVotes().size(), 1u);
    EXPECT_EQ(batch->PostedVotes()[0].voteId, "vote-7");
    EXPECT_EQ(voteIds->ids, std::vector<std::string>{"vote-7"}) << "the control hears its vote's id";
    // The test's own reference from new is the one left, so the release below is the last.
    EXPECT_EQ(voteIds->retainCount(), 1u) << "and is let go of once told";
    voteIds->release();
}

// After the files, each video is registered and each vote posted in turn; a refusal of either fails the batch
// and nothing after it is sent.
TEST_F(UploadFilesTest, RegistrationsAndVotesFollowInTurnAndARefusalFailsTheBatch) {
    cached("video:turn.mp4", std::string(4000, 't'));
    struct Case {
        const char* name;
        bool video;
        // Empty where the case has no video, because no registration is requested then.
        const char* registrationReply;
        const char* voteReply;
        int last;
        // The exact paths requested, in order. In the two cases with a bad registration the vote's
        // path is absent, though a good vote reply stands ready.
        std::vector<std::string> sent;
    } cases[] = {
        {"a vote alone", false, "", "{\"result\":0,\"data\":\"vote-1\"}", CUploadFiles::kFinished,
         {"/vote/route.ashx"}},
        {"a refused vote", false, "", "{\"result\":3}", CUploadFiles::kFailed, {"/vote/route.ashx"}},
        {"a refused registration", true, "{\"code\":5}", "{\"result\":0,\"data\":\"vote-2\"}",
         CUploadFiles::kFailed, {"/rest/video/add.ashx"}},
        {"a registration without a result", true, "{}", "{\"result\":0,\"data\":\"vote-3\"}",
         CUploadFiles::kFailed, {"/rest/video/add.ashx"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps the requests of earlier cases, so only those from this index on belong
        // to the current one.
        const size_t before = api.requests().size();
        // Without this the previous case's final event would make finish() return at once.
        events.events.clear();
        reply("GET", "/rest/video/add.ashx", c.registrationReply);
        reply("POST", "/vote/route.ashx", c.voteReply);
        auto* turn = new CUploadFiles([this] { return client; });
        turn->SetHandler(&events, event_selector(BatchEvents::OnEvent), nullptr);
        if (c.video) {
            ASSERT_EQ(turn->AddFile("video:turn.mp4", 3, 0, true, 640, 360, 640, 360, 1), CUploadFiles::kAdded);
        }
        CUploadFiles::Vote vote;
        vote.title = "Trip";
        vote.options = {"zoo"};
        turn->AddVote(vote);
        ASSERT_EQ(turn->StartAll(), 1);
        ASSERT_TRUE(finish());
        EXPECT_EQ(events.events.back().first, c.last);
        std::vector<std::string> sent;
        const auto requests = api.requests();
        for (size_t i = before; i < requests.size(); ++i)
            sent.push_back(requests[i].path);
        EXPECT_EQ(sent, c.sent);
        turn->release();
    }
}

// A video whose size the caller did not know, sent as it is, is registered with the size and length of the
// file itself; its id goes encoded.
TEST_F(UploadFilesTest, AVideoOfUnknownSizeIsRegisteredWithTheFilesOwnSize) {
    app.transcodeRate = 0;
    // ffmpeg writes straight to the cache path, so the folder is made here instead of by cached().
    const std::string clip = CResourceRef("video:a&b.mp4").GetCachePath(0);
    fs::create_directories(fs::path(clip).parent_path());
    // A real clip is needed because AddFile gets zeros for size and length: 320, 240 and 2.00
    // below can then only have been read from the file.
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=duration=2:size=320x240:rate=5", "-c:v", "mpeg4",
                                   clip}));
    reply("GET", "/rest/video/add.ashx", "{\"result\":0}");
    ASSERT_EQ(batch->AddFile("video:a&b.mp4", 3, 0, true, 0, 0, 0, 0, 0), CUploadFiles::kAdded);
    ASSERT_EQ(batch->StartAll(), 1);
    ASSERT_TRUE(finish());
    EXPECT_EQ(events.events.back().first, CUploadFiles::kFinished);
    auto sent = api.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("w"), "320");
    EXPECT_EQ(sent[0].queryValue("h"), "240");
    EXPECT_EQ(sent[0].queryValue("duration"), "2.00");
    EXPECT_EQ(sent[0].queryValue("type"), "0");
    // Sent unencoded, the ampersand would end the value, and the server would read the id as just
    // "a".
    EXPECT_EQ(sent[0].queryValue("video_id"), "a&b.mp4");
    EXPECT_EQ(sent[0].queryValue("app_id"), "3");
}

TEST_F(UploadFilesTest, ManyFilesStartAHundredAndFiftyThenRefillBelowFifty) {
    for (int i = 0; i < 200; ++i) {
        std::string reference = "imfile:f" + std::to_string(i) + ".doc";
        cached(reference, "file " + std::to_string(i));
        ASSERT_EQ(batch->AddFile(reference.c_str(), 1, 0, false, 0, 0, 0, 0, 0), CUploadFiles::kAdded);
    }
    ASSERT_EQ(batch->StartAll(), 1);
    // Counted before finish() steps the harness, while the batch is still as StartAll left it: 200
    // files less the 150 started leaves 50 idle.
    int idle = 0;
    for (CUploadTask* task : batch->Tasks())
        idle += task->GetState() == CBackgroundTask::kIdle;
    EXPECT_EQ(idle, 50);
    ASSERT_TRUE(finish());
    EXPECT_EQ(events.events.back().first, CUploadFiles::kFinished);
    // One put for each file, so the 50 left idle were started later and none was sent twice.
    EXPECT_EQ(store.counts().puts, 200);
}

TEST_F(UploadFilesTest, AFailedUploadIsTriedOnceMoreThenFailsTheBatch) {
    cached("imfile:gone.doc", "bytes");
    ASSERT_EQ(batch->AddFile("imfile:gone.doc", 1, 0, false, 0, 0, 0, 0, 0), CUploadFiles::kAdded);
    // Keys the store refuses fail every try.
    app.keys.keySecret = "wrong";
    ASSERT_EQ(batch->StartAll(), 1);
    ASSERT_TRUE(finish());
    EXPECT_EQ(events.events.back().first, CUploadFiles::kFailed);
    EXPECT_EQ(store.counts().refused, 4);  // a check and a send on each of the two tries
}

// With a waiting box the owner hears of the batch instead of its listeners, the box shows the progress and
// closes at the end, and the program is busy exactly while the box exists.
TEST_F(UploadFilesTest, AWaitingBoxTellsItsOwnerAndClosesAtTheEnd) {
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered(dialogs);
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered(platform);
    struct Case {
        const char* name;
        bool refused;
        bool cancel;
        // All the codes the owner hears, in order: 1 at the start, then one closing code, which is
        // 3 when stored, 2 when refused and 0 when cancelled.
        std::vector<int> codes;
    } cases[] = {
        {"stored", false, false, {1, 3}},
        {"refused by the store", true, false, {1, 2}},
        {"cancelled", false, true, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned into the registered object, not replaced by a new one, so the registration
        // stays valid while the boxes and closedFor of the previous case are forgotten.
        dialogs = vqtest::RecordingDialogs();
        // Set in both directions each time round; otherwise the cancelled case would inherit the
        // wrong secret from the refused one.
        app.keys.keySecret = c.refused ? "wrong" : kSecret;
        auto* boxed = new CUploadFiles([this] { return client; });
        BoxOwner owner;
        boxed->SetWaitingBox(&owner, uploadbox_selector(BoxOwner::OnBox), &owner, true);
        // Busy begins with SetWaitingBox, before a file is added or the batch started.
        EXPECT_TRUE(platform.busy);
        cached("imfile:boxed.doc", std::string(3000, 'b'));
        ASSERT_EQ(boxed->AddFile("imfile:boxed.doc", 1, 0, false, 0, 0, 0, 0, 0), CUploadFiles::kAdded);
        ASSERT_EQ(boxed->StartAll(), 1);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, "@msg_uploadingrsc");
        EXPECT_EQ(dialogs.boxes[0].flags, kMsgBoxProgress) << "the progress shows on the box's bar";
        if (c.cancel) {
            // Cancelling is done in two calls, the press on the box and CancelAll on the batch,
            // yet the owner must hear a single 0 for both.
            dialogs.press(vqUploadWaitingBox::kCancelButton);
            boxed->CancelAll();
        }
        EXPECT_TRUE(harness.stepUntil([&] { return owner.ended(); }));
        EXPECT_EQ(owner.codes, c.codes);
        EXPECT_NE(dialogs.closedFor, nullptr);
        EXPECT_FALSE(platform.busy);
        EXPECT_TRUE(events.events.empty());
        boxed->release();
    }
}

}  // namespace
