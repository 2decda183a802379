/*
 * Follows a tap on a picture inside a control to the image viewer, a link or a handler of the
 * screen, and checks how a control reacts when its download ends. Pictures are fake download nodes
 * that already have a local path and a size; AddViewableImage registers them and OnImageTouch
 * plays the tap. The viewer service is replaced by a recorder, so the tests read what was
 * requested and no viewer opens. Controls that share a vqImageViewerTool also share its list of
 * pictures, which is why removing one control affects what another can show.
 */
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "runtime/CDownloadTask.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeScreenApp.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCNode;

namespace {

// Counts the calls of TogglePlay in place of playing something, which is how the download test
// sees that a finished file was put to use.
class PictureControl : public CLCBase {
public:
    CREATE_FUNC(PictureControl);
    void TogglePlay() override { ++toggles; }
    int toggles = 0;
};

// Records the viewer screens and links a tapped picture asks for.
class RecordingViewerScreens : public vqImageViewerServices {
public:
    // Copies the paths out of the cells at once, so the record does not depend on how long the
    // cells live. The returned array is empty but not null.
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        std::vector<std::string> paths;
        for (auto* cell : request.cells)
            paths.push_back(cell->path);
        shown.push_back({paths, request.start});
        return cocos2d::CCArray::create();
    }
    bool RunImageLink(const std::string& uri) override {
        links.push_back(uri);
        return true;
    }
    struct Shown {
        std::vector<std::string> paths;
        size_t start;
    };
    std::vector<Shown> shown;
    std::vector<std::string> links;

private:
    // Registers this object as the viewer service for as long as it lives. It is declared after
    // the vectors, so it is constructed last and destroyed first, and the service is never
    // registered while they are missing.
    vqtest::ScopedService<vqImageViewerServices> registration_{this};
};

class Handled : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        // True means that the event has been dealt with. Other events are recorded too but
        // answered with false, so that the control goes on as usual.
        return id == CLCBase::kEventImageTouch;
    }
    std::vector<int> ids;
};

class ViewableImagesTest : public UiSceneTest {
protected:
    PictureControl* MakeControl() {
        PictureControl* control = PictureControl::create();
        scene->addChild(control);
        return control;
    }
    // Takes the node from the same fake factory that the controls use. With localPath set, the
    // picture counts as present without a download.
    vqtest::FakeDownloadImageNode* Picture(const std::string& path) {
        auto* node = static_cast<vqtest::FakeDownloadImageNode*>(nodes.CreateDownloadImageNode());
        node->localPath = path;
        node->pictureSize = cocos2d::CCSize(40, 30);
        return node;
    }
    // Finds a message box directly under the scene, not deeper, and returns null if there is none.
    // The check of children is needed because a cocos2d node without children may have no array.
    CTouchClearMsg* ShownMessage() {
        cocos2d::CCArray* children = scene->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box;
        }
        return nullptr;
    }

    vqtest::FakeScreenApp app;
    vqtest::FakeDownloadImageNodes nodes;
    RecordingViewerScreens screens;
};

TEST_F(ViewableImagesTest, ATapPagesThroughThePicturesOfEveryControlSharingTheViewer) {
    PictureControl* first = MakeControl();
    PictureControl* second = MakeControl();
    vqImageViewerTool* shared = vqImageViewerTool::create();
    first->SetImageViewer(shared);
    second->SetImageViewer(shared);
    auto* a = Picture("/tmp/A.png");
    auto* b = Picture("/tmp/b.png");
    auto* again = Picture("/tmp/A.png");  // the same file registered later moves to the end
    ASSERT_TRUE(first->AddViewableImage(a, nullptr, nullptr));
    ASSERT_TRUE(second->AddViewableImage(b, nullptr, nullptr));
    ASSERT_TRUE(second->AddViewableImage(again, nullptr, nullptr));

    // Touch state 1 must open nothing, while state 2 is the completed tap.
    first->OnImageTouch(a, 1);  // only a completed tap counts
    EXPECT_TRUE(screens.shown.empty());
    first->OnImageTouch(a, 2);
    ASSERT_EQ(screens.shown.size(), 1u);
    // A path appears once in the shared list. Registering A.png again drops its first place, which
    // leaves b.png and A.png, and a tap on the first node for A.png starts at index 1, the new
    // place.
    EXPECT_EQ(screens.shown[0].paths, (std::vector<std::string>{"/tmp/b.png", "/tmp/A.png"}));
    EXPECT_EQ(screens.shown[0].start, 1u);
    auto* cell = dynamic_cast<CImageCellInfo*>(b->getUserObject());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->width, 40);
    EXPECT_EQ(cell->height, 30);

    second->removeFromParent();  // gone: its cells leave the shared list, the first control's stay
    harness.step();
    // The list ends up empty although the first control is still there: its one picture, A.png,
    // had been registered again by the second control and left together with it.
    EXPECT_TRUE(shared->GetImages().empty());
    first->AddViewableImage(Picture("/tmp/c.png"), nullptr, nullptr);
    first->OnImageTouch(a, 2);
    EXPECT_EQ(screens.shown.back().paths, (std::vector<std::string>{"/tmp/c.png"}));
}

TEST_F(ViewableImagesTest, PicturesWithLinksRunThemEvenInAControlThatIsNotViewable) {
    PictureControl* control = MakeControl();
    control->viewable = false;
    auto* plain = Picture("/tmp/plain.png");
    EXPECT_FALSE(control->AddViewableImage(plain, nullptr, nullptr));
    // A refused picture is left untouched, with no cell information attached to it.
    EXPECT_EQ(plain->getUserObject(), nullptr);

    auto* linked = Picture("/tmp/linked.png");
    auto* unsafe = Picture("/tmp/unsafe.png");
    ASSERT_TRUE(control->AddViewableImage(linked, "https://school.example/notice", nullptr));
    ASSERT_TRUE(control->AddViewableImage(unsafe, "file:///etc/passwd", nullptr));
    // Pictures with links are kept apart from the viewer's pages, so they are accepted even though
    // the control is not viewable, and they do not turn up while paging.
    EXPECT_TRUE(control->imageViewer->GetImages().empty());
    ASSERT_NE(control->linkImagesB, nullptr);
    EXPECT_EQ(control->linkImagesB->count(), 2u);

    control->OnImageTouch(linked, 2);
    control->OnImageTouch(unsafe, 2);
    // Both links were accepted when registered; the choice is made at the tap, where the file link
    // is dropped and just the https one reaches the service.
    EXPECT_EQ(screens.links, (std::vector<std::string>{"https://school.example/notice"}));
    EXPECT_TRUE(screens.shown.empty());
}

TEST_F(ViewableImagesTest, AScreenThatHandlesTheTapOpensNeitherViewerNorLink) {
    PictureControl* control = MakeControl();
    Handled handler;
    control->event.SetHandler(&handler, event_selector(Handled::OnEvent), nullptr);
    auto* plain = Picture("/tmp/plain.png");
    auto* linked = Picture("/tmp/linked.png");
    control->AddViewableImage(plain, nullptr, nullptr);
    control->AddViewableImage(linked, "https://school.example/", nullptr);
    control->OnImageTouch(plain, 2);
    control->OnImageTouch(linked, 2);
    // The handler is asked first, once per tap, for plain and linked pictures alike. Because it
    // returns true, neither the viewer nor the link follows.
    EXPECT_EQ(handler.ids, (std::vector<int>{CLCBase::kEventImageTouch, CLCBase::kEventImageTouch}));
    EXPECT_TRUE(screens.shown.empty());
    EXPECT_TRUE(screens.links.empty());
}

TEST_F(ViewableImagesTest, AFinishedDownloadPlaysAndAFailedOneSaysSoAndLeavesTheControl) {
    UseTextTables(R"({"MsgStrings":{"rsc_download_failed":"The download failed."}})");
    PictureControl* control = MakeControl();
    auto start = [&] {
        control->downloadTask = CDownloadTask::create();
        // The control owns a reference to its task and gives it up when the download ends, so the
        // test has to take one here. Without it that release would be one too many.
        control->downloadTask->retain();
        control->downloadTask->SetHandler(control, event_selector(CLCBase::OnResourceDownloaded), nullptr);
        return control->downloadTask;
    };

    CDownloadTask* task = start();
    ASSERT_TRUE(ShowWaitingBox(nullptr, nullptr, {255, 255, 255}, {0, 0, 0}));
    // A progress report must leave the waiting box open and the task in place.
    task->Fire(CBackgroundTask::kRunning, nullptr, task);
    EXPECT_NE(GetCurrentWaitingBox(), nullptr);
    CDownloadTask* other = CDownloadTask::create();
    // The control compares the reported task with its own, so a late result from a task it no
    // longer follows does not start playback.
    control->OnResourceDownloaded(CBackgroundTask::kDone, nullptr, other, nullptr);  // not its task
    EXPECT_EQ(control->toggles, 0);
    task->Fire(CBackgroundTask::kDone, nullptr, task);
    EXPECT_EQ(GetCurrentWaitingBox(), nullptr);
    EXPECT_EQ(control->downloadTask, nullptr);
    EXPECT_EQ(control->toggles, 1);

    task = start();  // a tap retries with a new task
    ASSERT_TRUE(ShowWaitingBox(nullptr, nullptr, {255, 255, 255}, {0, 0, 0}));
    // An extra reference keeps the task alive after the control has dropped it, so that its target
    // can still be read below. It is given back once that is done.
    task->retain();
    task->Fire(CBackgroundTask::kFailed, nullptr, task);
    EXPECT_EQ(GetCurrentWaitingBox(), nullptr);
    EXPECT_EQ(control->downloadTask, nullptr);
    EXPECT_EQ(control->toggles, 1);
    EXPECT_EQ(task->GetTarget(), nullptr);  // the dropped task reports to nobody
    task->release();
    CTouchClearMsg* box = ShownMessage();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetButton(CTouchClearMsg::kOk), nullptr);
}

}  // namespace
