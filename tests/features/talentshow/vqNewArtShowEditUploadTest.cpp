/*
 * Follows a picture from the local disk through the upload to the published work, with a fake
 * object store as the target. SetUp signs a parent in and replaces the background thread by one
 * whose transfers end at that store; open writes a real JPEG and builds the editor on a reference
 * to it. send only answers the question, and upload and post follow in later harness steps. The
 * same editor is sent twice, first with a wrong storage secret and then with the right one.
 */
#include "tests/features/talentshow/TalentShowFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CResourceRef.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "engine/core/CCDirector.h"
#include "engine/core/image/ImageCodec.h"
#include "features/talentshow/publish/vqNewArtShowEditScene.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedStorageKeys.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/widgets/content/CLCEdit.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using talentshow_test::TalentShowFixture;

constexpr const char* kStoreId = "talent-key";
constexpr const char* kStoreSecret = "talent-secret";
constexpr const char* kStoreToken = "talent-token";

// A parent publishing a painting for his child: the picked picture goes to the loopback store first.
class ArtShowEditorUploads : public TalentShowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3002)));
        app.GetLoginUserInfo()->m_nUserType = 2;
        session.addFriend(2002, 201)->m_strUserName = "Ben";
        server.on("POST", "/rest/upload_notify/onfileuploaded.ashx", vqtest::jsonReply(R"({"result":0})"));
        server.on("POST", vqNewArtShowEditScene::kAddPath, vqtest::jsonReply(R"({"result":0})"));
        // An existing thread is ended first, so that the one created below, with its own upload
        // cache, takes its place.
        CBackgroundThread::DestroyBackgroundThread();
        auto transfers = std::make_unique<vqUploadCache>();
        std::string key;
        // The transport has to be set while the cache is still owned here, before it is moved into
        // the thread. any.jpg serves just to learn the storage location of imfile references,
        // which is made to resolve to the fake store; the key filled in is not used.
        transfers->SetTransport(
            "", store.resolveList({CResourceRef("imfile", "any.jpg").GetStorageLocation(&key, 0)}));
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(transfers));
    }
    void TearDown() override {
        RemoveGlobalParam("UpdateNewArtShow");
        // TearDown runs before the members are destroyed, so the thread is gone before the store
        // and keys that its transfers use.
        CBackgroundThread::DestroyBackgroundThread();
        CC_SAFE_RELEASE(run);
    }
    // The editor over a picture picked from this computer.
    vqNewArtShowEditScene* open() {
        const std::string path = CResourceRef("imfile", "painting.jpg").GetLocalPath();
        // The stream below creates the file but not its folders, so they are made first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        cocos2d::image::Pixels pixels;
        pixels.width = 32;
        pixels.height = 24;
        // Four bytes for each pixel: 32 * 24 * 4 = 3072, all 0x80, an even grey.
        pixels.rgba.assign(32 * 24 * 4, 0x80);
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, bytes));
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before the editor is created.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        run = CCommonEditParamInfo::create();
        run->retain();
        auto* item = new vqJson();
        // The name has to match the file written above, because the upload reads its bytes through
        // this reference.
        item->parse(R"({"type":23,"image":"imfile:painting.jpg","w":32,"h":24})");
        run->SetResult(item);
        SetGlobalParam(vqNewArtShowEditScene::kTypeParam, GlobalParamInt(102));
        SetGlobalParam(CCommonEditParamInfo::kParamName, run);
        vqNewArtShowEditScene* editor = vqNewArtShowEditScene::create();
        RemoveGlobalParam(vqNewArtShowEditScene::kTypeParam);
        RemoveGlobalParam(CCommonEditParamInfo::kParamName);
        EXPECT_NE(nullptr, editor);
        if (editor) {
            cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(editor));
            harness.step();
            editor->GetTitleEdit()->SetPlainText("Spring");
        }
        return editor;
    }
    void send(vqNewArtShowEditScene* editor) {
        ASSERT_TRUE(editor->OnSendClicked(vqEvents::kClicked, nullptr, nullptr, nullptr));
        // Returns with the upload still to come, so callers step the harness until its outcome
        // shows.
        dialogs.press(vqAnswers::kOk);
    }
    std::vector<vqtest::RecordedRequest> posts() {
        return server.requestsTo(vqNewArtShowEditScene::kAddPath);
    }

    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    // Declared before its registration below, which is therefore undone first. The batches are the
    // real provider's; only the far end is faked.
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    CCommonEditParamInfo* run = nullptr;
};

TEST_F(ArtShowEditorUploads, ALocalPictureGoesUpBeforeThePostAndAFailedUploadPostsNothing) {
    // Endpoint, id and token are right and the secret alone is wrong, so the upload does reach the
    // store but fails there.
    keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, "not-the-secret", kStoreToken});
    vqNewArtShowEditScene* editor = open();
    ASSERT_NE(nullptr, editor);
    send(editor);
    // The question box is already in boxes, so waiting for a box would not do; the last one has to
    // carry the failure text.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_uploadingrscfail"; }));
    harness.steps(3);
    EXPECT_TRUE(posts().empty()) << "nothing posted after a failed upload";

    // With the right secret the same editor is sent again without refilling it, so a failed upload
    // must keep both the title and the picture.
    keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return !posts().empty(); }));
    const vqtest::RecordedRequest post = posts()[0];
    EXPECT_EQ("2002", post.formValue("user_id"));
    EXPECT_EQ("3002", post.formValue("proxy_user_id"));
    EXPECT_EQ("102", post.formValue("type"));
    vqJson content;
    ASSERT_TRUE(content.parse(post.formValue("content").c_str()));
    EXPECT_STREQ("Spring", content.getString("name", ""));
    // The upload does not turn the reference into an address: the work names the picture just as
    // it was picked.
    EXPECT_STREQ("imfile:painting.jpg", content.getString("image", ""))
        << "the reference the store now holds";
    EXPECT_GT(store.counts().puts, 0);
    // Waits until the reply has been handled, so the parameter is set before TearDown removes it
    // and not after.
    ASSERT_TRUE(harness.stepUntil([&] { return GetGlobalParam("UpdateNewArtShow") != nullptr; }));
}

}  // namespace
