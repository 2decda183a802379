/*
 * Drives the homework camera in an X window over a host window and checks what it reports through
 * the callback given to Open. The fixture feeds it frames through m_feed and file choices through
 * m_picker, and appends every callback to m_results. Photos arrive some steps after the press, so
 * the tests step the harness until a result or state shows up; where nothing should happen, they
 * run a few steps and check that nothing changed. A test that opens several windows clears
 * m_results before each new one.
 */
#include "features/media/tools/vqTakeHomework.h"

#include "engine/core/CCFileUtils.h"
#include "tests/features/media/ToolDisplayTest.h"
#include "testing/EngineHarness.h"
#include "testing/ScriptedFileDialog.h"
#include "testing/FakeCamera.h"
#include "testing/GtkTestInput.h"
#include "testing/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// One call of the callback. In these tests photos come as paths with an empty json, while back and
// example come as json with no paths.
struct Result {
    int requestId = 0;
    std::vector<std::string> paths;
    std::string json;
};

// The homework camera over an 800 x 600 host window, with a camera whose frames the test hands over and
// a clock a second further at every photo.
class TakeHomeworkOnDisplay : public ToolDisplayTest {
protected:
    void SetUp() override {
        ToolDisplayTest::SetUp();
        // Without a display m_host stays 0, which is why TearDown checks it before destroying the
        // window.
        if (!Ready())
            return;
        m_host = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 50, 50, 800, 600, 0, 0, 0x404040);
        XSetWindowAttributes attributes;
        // Set before mapping, since it keeps a window manager from moving or decorating the host;
        // ClickAt relies on the host staying at 50,50.
        attributes.override_redirect = True;
        XChangeWindowAttributes(m_x, m_host, CWOverrideRedirect, &attributes);
        XMapRaised(m_x, m_host);
        XSync(m_x, False);
        m_folder = harness.home().root() / "mathphoto";
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // The camera goes first: destroying it while its window is open still calls back into
        // m_results. Left to the members' own destruction it would outlive m_results, which is
        // declared later and so destroyed earlier, and the host would already be gone.
        m_camera.reset();
        if (m_x && m_host)
            XDestroyWindow(m_x, m_host);
        ToolDisplayTest::TearDown();
    }

    // The feed is copied when the factory runs, so a test that wants a fresh feed has to replace
    // m_feed before it calls Open. With present false the device list is empty and HasCamera is
    // false.
    vqTakeHomework::CaptureFactory Camera(bool present) {
        return [this, present]() -> std::unique_ptr<CaptureVideo> {
            auto capture = std::make_unique<CaptureVideo>(
                [feed = m_feed]() -> std::unique_ptr<os::CameraSource> {
                    return std::make_unique<vqtest::FakeCamera>(feed);
                },
                [present](size_t) {
                    return present ? std::vector<std::string>{"Fake camera"} : std::vector<std::string>{};
                });
            // Each reading is a second after the last, so photos taken within the same real second
            // still get different times. m_ticks runs on across windows opened in one test.
            capture->m_callback.clock = [this] {
                return std::chrono::system_clock::time_point(std::chrono::seconds(1800000000 + m_ticks++));
            };
            return capture;
        };
    }

    // Replaces the last camera and returns true once the new window is viewable, so that a click
    // sent right afterwards finds it on the screen.
    bool Open(bool cameraPresent = true) {
        m_camera = std::make_unique<vqTakeHomework>(Camera(cameraPresent), m_picker);
        m_camera->SetOutputFolder(m_folder.string());
        return m_camera->Open(reinterpret_cast<void*>(static_cast<uintptr_t>(m_host)), 21,
                              [this](int id, const std::vector<std::string>& paths, const std::string& json) {
                                  m_results.push_back({id, paths, json});
                              }) &&
               harness.stepUntil([this] {
                   XWindowAttributes attributes;
                   return m_camera->Window() && XGetWindowAttributes(m_x, m_camera->Window(), &attributes) &&
                          attributes.map_state == IsViewable;
               });
    }

    // A shutter press with a frame for it; waits until the photo has arrived (or the window went).
    void TakePhoto() {
        // The count before the press tells the new photo from earlier ones. m_results has to be
        // empty on entry, or the wait ends at once.
        const size_t before = m_camera->Photos().size();
        m_camera->OnShutter();
        m_feed->push(vqtest::cameraFrame(64, 48, 32, 200));
        EXPECT_TRUE(harness.stepUntil([&] {
            return m_camera->Photos().size() > before || !m_results.empty();
        })) << "photo "
            << before + 1 << " was not taken";
    }

    // Takes coordinates within the host and adds its origin: 400,532 is pressed at 450,582 on the
    // screen. The events go through the X server, so the input is settled before the harness
    // steps.
    void ClickAt(int x, int y) {
        XTestFakeMotionEvent(m_x, -1, 50 + x, 50 + y, CurrentTime);
        XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
        vqtest::settleGtkInput(m_x);
        harness.step(0);
    }

    vqtest::EngineHarness harness;
    std::shared_ptr<vqtest::FakeCamera::Feed> m_feed = std::make_shared<vqtest::FakeCamera::Feed>();
    vqtest::ScriptedFileDialog m_picker;
    std::unique_ptr<vqTakeHomework> m_camera;
    std::vector<Result> m_results;
    std::filesystem::path m_folder;
    int m_ticks = 0;
    Window m_host = 0;
};

TEST_F(TakeHomeworkOnDisplay, InSingleModeTheFirstPhotoClosesTheWindowWithOnePath) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(m_camera->HasCamera());
    m_feed->push(vqtest::cameraFrame(64, 48, 32, 200));
    ClickAt(400, 532);  // the shutter, in the middle of the bottom bar
    m_feed->push(vqtest::cameraFrame(64, 48, 32, 200));
    m_camera->OnShutter();  // a second press while the photo is on its way takes none
    ASSERT_TRUE(harness.stepUntil([this] { return !m_results.empty(); }));
    // Another frame and a few steps give a second photo the chance to turn up before the results
    // are counted.
    m_feed->push(vqtest::cameraFrame(64, 48, 32, 200));
    harness.steps(3);
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].requestId, 21);
    ASSERT_EQ(m_results[0].paths.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_results[0].paths[0]));
    EXPECT_EQ(std::filesystem::path(m_results[0].paths[0]).parent_path(), m_folder);
    EXPECT_TRUE(m_results[0].json.empty());
    EXPECT_TRUE(harness.stepUntil([this] { return m_camera->Window() == 0; })) << "the window closes itself";
}

TEST_F(TakeHomeworkOnDisplay, FramesOfOddSizesArePhotographedWhole) {
    // Sizes that rounding to even numbers would change: 63 x 47 would come out as 62 x 46.
    const int sizes[][2] = {{63, 47}, {1, 1}, {641, 3}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        // A result left from the last size would end the wait below before the new photo exists.
        m_results.clear();
        m_feed = std::make_shared<vqtest::FakeCamera::Feed>();  // the last window's camera stopped its own
        ASSERT_TRUE(Open());
        m_feed->push(vqtest::cameraFrame(size[0], size[1], 32, 200));
        m_camera->OnShutter();
        m_feed->push(vqtest::cameraFrame(size[0], size[1], 32, 200));
        ASSERT_TRUE(harness.stepUntil([this] { return !m_results.empty(); }));
        ASSERT_EQ(m_results[0].paths.size(), 1u);
        int width = 0, height = 0;
        ASSERT_NE(gdk_pixbuf_get_file_info(m_results[0].paths[0].c_str(), &width, &height), nullptr);
        EXPECT_EQ(width, size[0]);
        EXPECT_EQ(height, size[1]);
    }
}

TEST_F(TakeHomeworkOnDisplay, APhotoThatCouldNotBeWrittenLeavesTheShutterWorking) {
    ASSERT_TRUE(Open());
    // Removed only after Open, so that it is the writing of the photo that fails.
    std::filesystem::remove_all(m_folder);
    m_camera->OnShutter();
    m_feed->push(vqtest::cameraFrame(64, 48, 32, 200));
    m_feed->push(vqtest::cameraFrame(64, 48, 32, 200));
    // The second frame read means the first one, whose photo found no folder, is done with.
    ASSERT_TRUE(harness.stepUntil([this] {
        std::lock_guard<std::mutex> guard(m_feed->lock);
        return m_feed->pictures.empty();
    }));
    harness.step(0);
    EXPECT_TRUE(m_results.empty());
    std::filesystem::create_directories(m_folder);
    m_camera->OnShutter();
    m_feed->push(vqtest::cameraFrame(64, 48, 32, 200));
    ASSERT_TRUE(harness.stepUntil([this] { return !m_results.empty(); })) << "the next press takes a photo";
    ASSERT_EQ(m_results[0].paths.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_results[0].paths[0]));
}

TEST_F(TakeHomeworkOnDisplay, InMultiModeTheTenthPressTakesNoPhotoAndDoneHandsOverNine) {
    ASSERT_TRUE(Open());
    ClickAt(450, 37);  // the right half of the switch: multi mode
    ASSERT_TRUE(harness.stepUntil([this] { return !m_camera->Single(); }));
    for (int i = 0; i < 9; ++i)
        TakePhoto();
    ASSERT_EQ(m_camera->Photos().size(), 9u);
    EXPECT_TRUE(m_camera->Element(vqTakeHomework::kThumbnail).visible);
    EXPECT_EQ(m_camera->Element(vqTakeHomework::kThumbnail).picture, m_camera->Photos().back());
    EXPECT_EQ(m_camera->Element(vqTakeHomework::kBadge).text, "9");
    EXPECT_EQ(m_camera->Element(vqTakeHomework::kAlbum).text, "完成");
    // The list is already at its limit of nine, so this press and its frame must leave it as it
    // is.
    m_camera->OnShutter();
    m_feed->push(vqtest::cameraFrame(64, 48, 32, 200));
    harness.steps(5);
    EXPECT_EQ(m_camera->Photos().size(), 9u);
    // A copy, so the comparison does not depend on what the camera keeps after handing over.
    const std::vector<std::string> taken = m_camera->Photos();
    ClickAt(710, 532);  // done
    ASSERT_TRUE(harness.stepUntil([this] { return !m_results.empty(); }));
    EXPECT_EQ(m_results[0].paths, taken) << "in the order they were taken";
}

TEST_F(TakeHomeworkOnDisplay, SwitchingBackToSingleAsksAndNoKeepsThePhotos) {
    ASSERT_TRUE(Open());
    m_camera->SetSingleMode(false, false);
    TakePhoto();
    TakePhoto();
    // The answer is set up before the call that asks, because the dialog has been answered by the
    // time SetSingleMode returns.
    vqtest::respondToNextDialog(GTK_RESPONSE_NO);
    m_camera->SetSingleMode(true, false);
    EXPECT_FALSE(m_camera->Single());
    EXPECT_EQ(m_camera->Photos().size(), 2u);
    vqtest::respondToNextDialog(GTK_RESPONSE_YES);
    m_camera->SetSingleMode(true, false);
    EXPECT_TRUE(m_camera->Single());
    EXPECT_TRUE(m_camera->Photos().empty());
    EXPECT_FALSE(m_camera->Element(vqTakeHomework::kThumbnail).visible);
    EXPECT_EQ(m_camera->Element(vqTakeHomework::kAlbum).text, "相册");
    EXPECT_TRUE(m_results.empty());
}

TEST_F(TakeHomeworkOnDisplay, BackExampleAndDestroyingEachAnswerOnceWithTheirText) {
    struct Case {
        bool multi;
        std::function<void(vqTakeHomework&)> act;
        std::string json;
    } cases[] = {
        {false, [](vqTakeHomework& camera) { camera.OnBack(); }, R"({"type":"cancel"})"},
        {false, [](vqTakeHomework& camera) { camera.OnExample(); }, R"({"type":"demo","single":true})"},
        {true, [](vqTakeHomework& camera) { camera.OnExample(); }, R"({"type":"demo","single":false})"},
    };
    for (const Case& c : cases) {
        m_results.clear();
        ASSERT_TRUE(Open());
        m_camera->SetSingleMode(!c.multi, false);
        c.act(*m_camera);
        // A second press after the window has answered must not add a second result.
        m_camera->OnBack();
        ASSERT_EQ(m_results.size(), 1u) << c.json;
        EXPECT_EQ(m_results[0].json, c.json);
        EXPECT_TRUE(m_results[0].paths.empty());
    }
    m_results.clear();
    ASSERT_TRUE(Open());
    m_camera.reset();  // a new request replaces the window while it is open
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].json, R"({"type":"cancel"})");
}

TEST_F(TakeHomeworkOnDisplay, TheAlbumPicksOneOrNineAndACancelledPickKeepsTheWindow) {
    std::vector<std::string> files;
    for (int i = 0; i < 11; ++i) {
        files.push_back((m_folder / ("picked" + std::to_string(i) + ".png")).string());
        std::ofstream(files.back()) << "x";
    }
    // The list is now picked0, vanished, picked1 and so on, twelve in all. The first nine end at
    // picked7, and dropping the missing file leaves eight, with picked1, which is files[2], in
    // second place.
    files.insert(files.begin() + 1, (m_folder / "vanished.png").string());
    ASSERT_TRUE(Open(false));
    EXPECT_FALSE(m_camera->HasCamera());
    m_camera->OnShutter();  // without a camera the shutter does nothing
    harness.steps(3);
    // An empty answer stands for a cancelled dialog.
    m_picker.answers.push_back({});
    m_camera->OnAlbum();
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_TRUE(m_results[0].paths.empty()) << "a cancelled pick reports an empty list";
    ASSERT_NE(m_camera->Window(), 0ul) << "and the window stays";
    m_picker.answers.push_back(files);
    m_camera->SetSingleMode(false, false);
    m_camera->OnAlbum();
    ASSERT_EQ(m_results.size(), 2u);
    EXPECT_EQ(m_picker.asked.back().kind, os::FileDialog::Kind::OpenFiles);
    EXPECT_EQ(m_picker.asked.back().filters.at(0).extensions,
              (std::vector<std::string>{"jpg", "jpeg", "png", "gif", "bmp"}));
    ASSERT_EQ(m_results[1].paths.size(), 8u) << "the first nine, less the one that vanished";
    EXPECT_EQ(m_results[1].paths[1], files[2]);
    m_camera->OnAlbum();
    EXPECT_EQ(m_results.size(), 2u) << "a window that handed over takes no further press";

    m_results.clear();
    ASSERT_TRUE(Open(false));
    // The same long list is offered in single mode, where only its first file may be handed over.
    m_picker.answers.push_back(files);
    m_camera->OnAlbum();
    EXPECT_EQ(m_picker.asked.back().kind, os::FileDialog::Kind::OpenFile);
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].paths, std::vector<std::string>{files[0]});
}

}  // namespace
