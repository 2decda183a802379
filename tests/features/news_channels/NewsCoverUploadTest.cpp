/*
 * Sends one channel cover from a local file to a loopback object store and checks the report, the
 * reference and the stored bytes. SetUp points the storage keys at the store and replaces the
 * background thread by one with its own upload cache before the uploader is made. The test then
 * starts the upload, steps until the callback was called and looks the file up by its reference.
 */
#include "app/public/CResourceRef.h"
#include "features/news_channels/vqNewsCoverUpload.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedStorageKeys.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* kStoreId = "cover-key";
constexpr const char* kStoreSecret = "cover-secret";
constexpr const char* kStoreToken = "cover-token";

// A channel cover through the real background thread and upload cache into the loopback object store.
class NewsCoverUploads : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        signIn(app, vqtest::SessionUser::teacher(1001).inClass(601));
        runScene();
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        // The thread left by the launch has to go first, so that the new one can start with the
        // cache made here.
        CBackgroundThread::DestroyBackgroundThread();
        auto uploads = std::make_unique<vqUploadCache>();
        std::string key;
        // Only the bucket is wanted, and the store has to answer for it; the file name is a
        // placeholder and the key is not used.
        const std::string bucket = CResourceRef("imfile", "any.jpg").GetStorageLocation(&key, 0);
        uploads->SetTransport("", store.resolveList({bucket}));
        // The thread takes over the ownership of the cache.
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(uploads));
        upload = vqNewsCoverUpload::create();
        // Keeps the uploader alive over the harness steps; TearDown gives this reference back.
        upload->retain();
    }
    void TearDown() override {
        // The uploader is let go while the background thread still exists.
        upload->release();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // The stream is closed at the end of its statement, so the bytes are on disk before the path
    // is returned. A second call would overwrite the same file.
    std::string picture(const std::string& bytes) {
        const std::filesystem::path path = harness.home().root() / "cover.jpg";
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    vqtest::FakeHttpServer server;
    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    vqtest::TestAppBase app;
    vqNewsCoverUpload* upload = nullptr;
};

// The screen hears once that the cover is up, and the store holds it under the kept reference.
TEST_F(NewsCoverUploads, ACoverThatArrivesIsReportedOnceAndStoredUnderItsReference) {
    int reports = 0;
    std::optional<bool> uploaded;
    ASSERT_TRUE(upload->Start(picture("cover bytes"), [&](bool up) {
        ++reports;
        uploaded = up;
    }));
    ASSERT_TRUE(harness.stepUntil([&] { return uploaded.has_value(); }));
    // A second report, if there were one, would come in these steps.
    harness.steps(3);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(*uploaded);
    EXPECT_FALSE(upload->IsRunning());
    // The reference names the store and the file: "imfile:<name>".
    const std::string reference = upload->GetReference();
    ASSERT_EQ(reference.rfind("imfile:", 0), 0u) << reference;
    std::string key;
    const std::string location =
        CResourceRef("imfile", reference.substr(7).c_str()).GetStorageLocation(&key, 0);
    // The 7 characters of "imfile:" are cut off, and the rest of the name gives bucket and key. An
    // object that is not there reads as "<missing>", so the failure says what is wrong.
    EXPECT_EQ(store.object(location, key).value_or("<missing>"), "cover bytes");
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
