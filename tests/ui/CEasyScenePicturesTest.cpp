#include "ui/scene/CEasyScene.h"

#include "base/vqFileSystem.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CPathNameMap.h"
#include "runtime/CThreadObject.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakePickPeers.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/ViewerScreens.h"
#include "tests/ui/ProgramScreenTest.h"
#include "ui/scene/CMultiPictureThread.h"
#include "ui/scene/viewers/CImageClipScene.h"
#include "ui/scene/viewers/CSelectMultiImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A JPEG of the size, carrying an Exif orientation when it is above 0.
std::vector<std::uint8_t> MakeJpeg(int width, int height, int orientation) {
    cocos2d::image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
    std::vector<std::uint8_t> jpeg;
    EXPECT_TRUE(cocos2d::image::encodeJpeg(pixels, 90, jpeg));
    if (orientation <= 0)
        return jpeg;
    // APP1 "Exif": a little-endian TIFF header and one IFD entry, orientation (0x0112, SHORT).
    const std::uint8_t tiff[] = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
                                 static_cast<std::uint8_t>(orientation), 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), std::begin(tiff), std::end(tiff));
    app1[2] = static_cast<std::uint8_t>((app1.size() - 2) >> 8);
    app1[3] = static_cast<std::uint8_t>((app1.size() - 2) & 0xFF);
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

std::vector<std::uint8_t> MakePng(int width, int height) {
    cocos2d::image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 90);
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgba, png));
    return png;
}

class PictureScreen : public CEasyScene {
public:
    CREATE_FUNC(PictureScreen);
    void OnReturnFile(const char* path, int w, int h) override {
        log.push_back(std::string(path) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    void OnPickFinished() override { log.push_back("finished"); }
    std::vector<std::string> log;
};

// Counts the pictures delivered to a screen that is long gone.
int g_lateDeliveries = 0;
int g_closedScreens = 0;
class ClosedScreen : public CEasyScene {
public:
    CREATE_FUNC(ClosedScreen);
    ~ClosedScreen() override { ++g_closedScreens; }
    void OnReturnFile(const char*, int, int) override { ++g_lateDeliveries; }
    void OnPickFinished() override { ++g_lateDeliveries; }
};

class ScreenPictures : public ProgramScreenTest {
protected:
    void SetUp() override {
        ProgramScreenTest::SetUp();
        own = cocos2d::CCScene::create();
        screen = PictureScreen::create();
        own->addChild(screen);
        harness.director().pushScene(own);
        harness.step();
        app.tempDir = harness.home().root().string();
    }
    void TearDown() override {
        EXPECT_EQ(CThreadObject::StopAllWorkers(10000), 0);
        ProgramScreenTest::TearDown();
    }
    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = (harness.home().root() / name).string();
        EXPECT_TRUE(vq_write_file(path.c_str(), bytes.data(), static_cast<int64_t>(bytes.size())));
        return path;
    }
    bool Finished() const { return !screen->log.empty() && screen->log.back() == "finished"; }
    std::vector<std::string> Toasts() const { return dialogs.toastTexts(); }

    vqtest::FakePickApp app;
    vqtest::FakePickPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistration{dialogs};
    vqtest::ViewerScreens viewerScreens;
    cocos2d::CCScene* own = nullptr;
    PictureScreen* screen = nullptr;
};

TEST_F(ScreenPictures, PickedPicturesArriveUprightAsUploadCopiesOneByOne) {
    const std::string turned = WriteFile("turned.jpg", MakeJpeg(40, 20, 6));
    const std::string plain = WriteFile("plain.JPEG", MakeJpeg(30, 10, 0));
    const std::string png = WriteFile("flat.png", MakePng(12, 8));
    const std::string list = turned + '\0' + plain + '\0' + png + '\0' + '\0';
    ASSERT_TRUE(screen->ProcessPickedImages(list));
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(harness.stepUntil([&] { return Finished(); }));
    EXPECT_EQ(screen->log, (std::vector<std::string>{"up/tmp1.jpg 20x40", "up/tmp2.jpg 30x10", "up/flat.png 12x8",
                                                     "finished"}))
        << "orientation 6 turns the first upright; other pictures are copied as they are";
    EXPECT_EQ(app.copies[2], png + ">imfile");
    std::string picked;
    ASSERT_TRUE(GetPathNameMap().Find("up/tmp1.jpg", &picked));
    EXPECT_EQ(picked, turned) << "the copy is mapped to the picked file";
    EXPECT_FALSE(vq_file_exists((app.tempDir + "/tmp1.jpg").c_str())) << "the upright copy went with the copying";
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(dialogs.waitingHides, dialogs.waitingShows) << "hidden around each delivery";
    EXPECT_TRUE(Toasts().empty());
    ASSERT_TRUE(harness.stepUntil([&] { return app.returnedNames.size() >= 2; }));
    EXPECT_EQ(app.returnedNames, (std::vector<std::string>{app.tempDir + "/tmp1.jpg", app.tempDir + "/tmp2.jpg"}))
        << "the worker gives its temporary names back once it has gone";
}

TEST_F(ScreenPictures, AnUnreadablePictureIsSkippedAndReportedOnceAtTheEnd) {
    std::string list;
    for (int i = 0; i < 5; ++i) {
        std::vector<std::uint8_t> bytes = MakeJpeg(16, 16, 0);
        if (i == 2)
            bytes.resize(40);
        list += WriteFile("p" + std::to_string(i) + ".jpg", bytes) + '\0';
    }
    list += (harness.home().root() / "missing.png").string() + '\0';
    ASSERT_TRUE(screen->ProcessPickedImages(list));
    ASSERT_TRUE(harness.stepUntil([&] { return Finished(); }));
    EXPECT_EQ(screen->log.size(), 5u) << "four pictures and the end";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"@error_pickphoto"});
}

TEST_F(ScreenPictures, ClosingTheScreenWhilePicturesArePreparedDeliversNothingLater) {
    cocos2d::CCScene* other = cocos2d::CCScene::create();
    ClosedScreen* closing = ClosedScreen::create();
    other->addChild(closing);
    harness.director().pushScene(other);
    harness.step();
    const std::string picture = WriteFile("big.jpg", MakeJpeg(600, 400, 6));
    std::string list;
    for (int i = 0; i < 20; ++i)
        list += picture + '\0';
    g_lateDeliveries = 0;
    g_closedScreens = 0;
    ASSERT_TRUE(closing->ProcessPickedImages(list));
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil([&] { return g_closedScreens == 1; })) << "the worker does not hold the screen";
    const int delivered = g_lateDeliveries;
    EXPECT_FALSE(dialogs.waitingShown) << "the screen's waiting box goes with it";
    EXPECT_EQ(CThreadObject::StopAllWorkers(10000), 0) << "the worker ends";
    harness.steps(3);
    EXPECT_EQ(g_lateDeliveries, delivered);
}

TEST_F(ScreenPictures, ARecordOfPicturesInMemoryIsReadWithinItsLength) {
    const std::vector<std::uint8_t> jpeg = MakeJpeg(8, 6, 0);
    auto records = [&](int count, int claimedLength, int payloads) {
        std::string data(8 + 32 * std::max(count, 0), '\0');
        std::memcpy(&data[0], &count, 4);
        for (int i = 0; i < count; ++i) {
            std::memcpy(&data[8 + 32 * i + 16], &claimedLength, 4);
        }
        for (int i = 0; i < payloads; ++i)
            data.append(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
        return data;
    };
    struct Case {
        const char* name;
        std::string data;
        size_t delivered;
        bool finished;
        bool toast;
    };
    const int length = static_cast<int>(jpeg.size());
    const Case cases[] = {
        {"two pictures", records(2, length, 2), 2, true, false},
        {"no pictures", records(0, 0, 0), 0, true, false},
        {"a length past the end", records(2, length * 3, 2), 0, false, true},
        {"a count past the records", records(3, length, 0).substr(0, 40), 0, false, true},
        {"a count above the limit", records(1001, length, 0), 0, false, true},
        {"a negative length", records(1, -4, 1), 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->log.clear();
        dialogs.toasts.clear();
        ASSERT_TRUE(screen->WaitForPickResult(4));
        app.Arrive(11, 4, 0, c.data);
        harness.step(CEasyScene::kPickPollSeconds);
        size_t files = 0;
        for (const std::string& line : screen->log)
            files += line != "finished";
        EXPECT_EQ(files, c.delivered);
        EXPECT_EQ(Finished(), c.finished);
        EXPECT_EQ(!Toasts().empty(), c.toast);
    }
}

TEST_F(ScreenPictures, ACroppedPictureIsDeliveredAtTheNextEntryAndAnAnimatedGifIsNeverCropped) {
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0};
    const std::uint8_t frame[] = {0x21, 0xF9, 4, 1, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0};
    for (int i = 0; i < 2; ++i)
        gif.insert(gif.end(), std::begin(frame), std::end(frame));
    gif.push_back(0x3B);
    const std::string animated = WriteFile("anim.gif", gif);
    screen->clipRequired = true;
    ASSERT_TRUE(screen->WaitForPickResult(2));
    app.Arrive(2, 2, 0, animated.c_str());
    harness.step(CEasyScene::kPickPollSeconds);
    EXPECT_EQ(harness.director().getRunningScene(), own) << "no crop screen";
    EXPECT_EQ(screen->log, (std::vector<std::string>{"up/anim.gif 1x1", "finished"}));
    screen->log.clear();

    const std::string still = WriteFile("still.png", MakePng(50, 40));
    screen->clipRequired = true;
    ASSERT_TRUE(screen->WaitForPickResult(2));
    app.Arrive(1, 2, 0, still.c_str());
    harness.step(CEasyScene::kPickPollSeconds);
    cocos2d::CCScene* top = harness.director().getRunningScene();
    ASSERT_NE(top, own) << "the crop screen is pushed";
    auto* crop = static_cast<CImageClipScene*>(top->getUserData());
    ASSERT_NE(crop, nullptr);
    ASSERT_NE(crop->GetPicture(), nullptr);
    crop->Confirm();
    harness.steps(3);
    ASSERT_EQ(harness.director().getRunningScene(), own);
    ASSERT_EQ(screen->log.size(), 2u);
    EXPECT_EQ(screen->log[1], "finished");
    EXPECT_TRUE(screen->GetPendingFile().empty());
}

TEST_F(ScreenPictures, AWidePictureIsReducedOnlyWhenBothSidesExceedTheLargestSide) {
    app.imageLimit = 1600;
    const std::vector<std::uint8_t> jpeg = MakeJpeg(5000, 500, 0);
    std::string data(8 + 32, '\0');
    const int32_t count = 1, length = static_cast<int32_t>(jpeg.size());
    std::memcpy(&data[0], &count, 4);
    std::memcpy(&data[8 + 16], &length, 4);
    data.append(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    screen->clipRequired = true;
    ASSERT_TRUE(screen->WaitForPickResult(3));
    app.Arrive(11, 3, 0, data);
    harness.step(CEasyScene::kPickPollSeconds);
    cocos2d::CCScene* top = harness.director().getRunningScene();
    ASSERT_NE(top, own) << "the crop screen is pushed";
    auto* crop = static_cast<CImageClipScene*>(top->getUserData());
    ASSERT_NE(crop->GetPicture(), nullptr);
    EXPECT_EQ(crop->GetPicture()->getContentSize().width, 5000) << "not reduced for cropping";
    crop->Confirm();
    ASSERT_TRUE(harness.stepUntil([&] { return Finished(); }));
    ASSERT_EQ(screen->log.size(), 2u);
    EXPECT_EQ(screen->log[0].substr(screen->log[0].find(' ')), " 5000x500") << "the crop is saved unreduced";
}

TEST_F(ScreenPictures, AReturnedPictureReachesItsReceiverAndItsFileIsDeletedInEveryCase) {
    struct Receiver : cocos2d::CCObject {
        bool OnImage(int result, void* image, void*, void* user) {
            calls.push_back(std::to_string(result) + " " +
                            std::to_string(static_cast<cocos2d::CCImage*>(image)->getWidth()) + " " +
                            std::to_string(reinterpret_cast<intptr_t>(user)));
            return true;
        }
        std::vector<std::string> calls;
    } receiver;
    const std::string picture = WriteFile("returned.png", MakePng(7, 5));
    screen->SetImageResultReceiver(&receiver, event_selector(Receiver::OnImage), 42);
    screen->OnImageResult(picture.c_str());
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"1 7 42"});
    EXPECT_FALSE(vq_file_exists(picture.c_str()));

    const std::string unread = WriteFile("broken.png", {1, 2, 3});
    screen->SetImageResultReceiver(&receiver, event_selector(Receiver::OnImage), 42);
    screen->OnImageResult(unread.c_str());
    EXPECT_EQ(receiver.calls.size(), 1u) << "a picture that does not load reaches nobody";
    EXPECT_FALSE(vq_file_exists(unread.c_str()));
    const std::string unasked = WriteFile("unasked.png", MakePng(3, 3));
    screen->OnImageResult(unasked.c_str());
    EXPECT_FALSE(vq_file_exists(unasked.c_str())) << "the receiver went with the first result";
    EXPECT_EQ(receiver.calls.size(), 1u);
}

TEST_F(ScreenPictures, TheMultiPicturePickersChoiceIsTakenAtTheNextEntry) {
    const std::string first = WriteFile("a.png", MakePng(4, 3));
    const std::string second = WriteFile("b.png", MakePng(5, 2));
    auto reenter = [&](const std::string& list) {
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        SetGlobalParam(CSelectMultiImage::kResultParam, new std::string(list));
        harness.director().popScene();
        harness.step();
    };
    reenter(first + '\0' + second + '\0' + '\0');
    EXPECT_EQ(GetGlobalParam(CSelectMultiImage::kResultParam), nullptr) << "taken once";
    ASSERT_TRUE(harness.stepUntil([&] { return Finished(); }));
    EXPECT_EQ(screen->log, (std::vector<std::string>{"up/a.png 4x3", "up/b.png 5x2", "finished"}));

    screen->log.clear();
    screen->clipRequired = true;
    reenter(first + '\0' + '\0');
    harness.step();
    cocos2d::CCScene* top = harness.director().getRunningScene();
    ASSERT_NE(top, own) << "one picture to crop opens the crop screen";
    auto* crop = static_cast<CImageClipScene*>(top->getUserData());
    ASSERT_NE(crop, nullptr);
    EXPECT_NE(crop->GetPicture(), nullptr);
    EXPECT_TRUE(screen->log.empty());
}

TEST_F(ScreenPictures, AReturnedPathOfAMissingFileIsRefused) {
    EXPECT_FALSE(screen->ReturnPathBuf(nullptr, 0, 0));
    EXPECT_FALSE(screen->ReturnPathBuf("/no/such/file.png", 0, 0));
}

TEST(MultiPictureThread, JpegNamesNeedAStemBeforeTheirExtension) {
    const std::pair<const char*, bool> cases[] = {{"a.jpg", true}, {".jpg", false}, {"A.JPG", true},
                                                  {"a.jpeg", true}, {".jpeg", false}, {"a.png", false},
                                                  {"jpg", false}};
    for (const auto& [name, jpeg] : cases)
        EXPECT_EQ(CMultiPictureThread::IsJpegName(name), jpeg) << name;
}

}  // namespace
