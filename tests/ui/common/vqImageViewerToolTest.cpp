/*
 * Runs the image viewer tool against a viewer that records each request and hands back a list of
 * the pictures shown. Show sends the tool's pictures to the viewer, the test edits the returned
 * list as a user would, and SyncAfterView then removes from the tool what is gone from that list.
 * Events travel the other way, from the viewer through the tool to its listener. A sync has an
 * effect only after a Show that succeeded.
 */
#include "ui/common/vqImageViewerTool.h"

#include "engine/core/CCArray.h"
#include "testing/ScopedService.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A viewer that shows the request's pictures in a list the test then edits as the user would.
class RecordingViewer : public vqImageViewerServices {
public:
    ~RecordingViewer() override {
        if (list)
            list->release();
    }
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        // The request is recorded before the refusal, so a test can still see what was asked for.
        shown = request;
        if (refuse)
            return nullptr;
        if (list)
            list->release();
        // A list apart from the request's cells: removing from it leaves ShownNames as it was. The
        // array is created autoreleased, so the viewer keeps its own reference until the next
        // request or its end.
        list = cocos2d::CCArray::create();
        list->retain();
        for (CImageCellInfo* cell : request.cells)
            list->addObject(cell);
        return list;
    }
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (CImageCellInfo* cell : shown.cells)
            names.push_back(cell->path);
        return names;
    }

    vqImageViewerRequest shown;
    cocos2d::CCArray* list = nullptr;
    bool refuse = false;

private:
    // Declared last, so it is made after the fields above and destroyed before them.
    vqtest::ScopedService<vqImageViewerServices> registration_{this};
};

// The remote flag decides how names compare: with it the path is a server reference, without it a
// local file.
CImageCellInfo* Picture(const char* name, bool remote) {
    CImageCellInfo* cell = CImageCellInfo::create();
    cell->path = name;
    cell->remote = remote;
    return cell;
}

std::vector<std::string> Names(const vqImageViewerTool& tool) {
    std::vector<std::string> names;
    for (CImageCellInfo* cell : tool.GetImages())
        names.push_back(cell->path);
    return names;
}

class ImageViewerTool : public ::testing::Test {
protected:
    // Declared before the tool, so the viewer is registered first. It also outlives the tool's
    // reference, which is released in the destructor's body.
    RecordingViewer viewer;
    vqImageViewerTool* tool = [] {
        vqImageViewerTool* made = vqImageViewerTool::create();
        made->retain();
        return made;
    }();
    ~ImageViewerTool() override { tool->release(); }
};

// Server references ignore case (the later record wins and moves to the end); local paths are files,
// which differ in case here, so both stay.
TEST_F(ImageViewerTool, AddingAPictureAgainKeepsTheLaterRecordAtTheEnd) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> added;
        std::vector<std::string> kept;
    } cases[] = {
        {"server names in another case", {{"a.jpg", true}, {"b.jpg", true}, {"A.JPG", true}}, {"b.jpg", "A.JPG"}},
        {"local paths in another case", {{"/p/a.jpg", false}, {"/p/A.JPG", false}}, {"/p/a.jpg", "/p/A.JPG"}},
        {"the same local path", {{"/p/a.jpg", false}, {"/p/b.jpg", false}, {"/p/a.jpg", false}},
         {"/p/b.jpg", "/p/a.jpg"}},
        {"a server and a local picture of one name", {{"a.jpg", true}, {"a.jpg", false}}, {"a.jpg", "a.jpg"}},
    };
    for (const Case& c : cases) {
        vqImageViewerTool* fresh = vqImageViewerTool::create();
        // AddImage returns true also when the picture replaces an earlier one. The flag is part of
        // the identity, so a server and a local picture of one name are both kept.
        for (const auto& [name, remote] : c.added)
            EXPECT_TRUE(fresh->AddImage(Picture(name, remote)));
        EXPECT_EQ(Names(*fresh), c.kept) << c.name;
    }
}

TEST_F(ImageViewerTool, OpensTheViewerOnTheTappedPictureWithTheToolsModes) {
    tool->AddImage(Picture("a.jpg", true));
    tool->AddImage(Picture("/p/b.png", false));
    tool->AddImage(Picture("A.JPG", true));
    tool->AddImage(Picture("c.jpg", true));
    tool->SetViewMode(1);
    tool->SetDocumentMode(true);

    // A.JPG has replaced a.jpg and moved behind b.png, so three pictures remain. C.jpg finds
    // c.jpg, a server reference, at index 2.
    ASSERT_TRUE(tool->Show("C.jpg"));
    EXPECT_EQ(viewer.ShownNames(), (std::vector<std::string>{"/p/b.png", "A.JPG", "c.jpg"}));
    EXPECT_EQ(viewer.shown.start, 2u);
    EXPECT_EQ(viewer.shown.viewMode, 1);
    EXPECT_TRUE(viewer.shown.documentMode);
    EXPECT_EQ(viewer.shown.eventTarget, nullptr);  // nobody listens to the tool

    ASSERT_TRUE(tool->Show("/p/B.png"));  // a local path in another case names no picture shown
    EXPECT_EQ(viewer.shown.start, 0u);
}

TEST_F(ImageViewerTool, AfterTheViewerSyncDropsOnlyThePicturesTheUserDeleted) {
    tool->AddImage(Picture("A.JPG", true));
    tool->AddImage(Picture("/p/b.png", false));
    tool->AddImage(Picture("/p/c.png", false));
    EXPECT_FALSE(tool->SyncAfterView());  // no viewer opened yet

    ASSERT_TRUE(tool->Show(""));
    // The viewer's list holds the same server picture under another case: not a deletion.
    viewer.list->replaceObjectAtIndex(0, Picture("a.jpg", true));
    // Takes out /p/b.png, the only real deletion.
    viewer.list->removeObjectAtIndex(1);
    EXPECT_TRUE(tool->SyncAfterView());
    // The tool keeps its own record, A.JPG, and does not take over the viewer's spelling.
    EXPECT_EQ(Names(*tool), (std::vector<std::string>{"A.JPG", "/p/c.png"}));
    // A second sync without another Show between finds nothing to do.
    EXPECT_FALSE(tool->SyncAfterView());

    ASSERT_TRUE(tool->Show(""));
    viewer.list->removeAllObjects();  // the user deleted every picture
    // An empty list means that everything was deleted, which differs from having no list at all.
    EXPECT_TRUE(tool->SyncAfterView());
    EXPECT_TRUE(tool->GetImages().empty());
    EXPECT_FALSE(tool->SyncAfterView());
    EXPECT_FALSE(tool->Show(""));  // nothing left to show
}

TEST_F(ImageViewerTool, AViewerThatCannotOpenChangesNothing) {
    tool->AddImage(Picture("a.jpg", true));
    viewer.refuse = true;
    EXPECT_FALSE(tool->Show("a.jpg"));
    // A refused Show leaves no list to compare with. Were that taken for an empty list, the tool
    // would lose its pictures.
    EXPECT_FALSE(tool->SyncAfterView());
    EXPECT_EQ(Names(*tool), (std::vector<std::string>{"a.jpg"}));
}

// The viewer's events reach the handler set on the tool.
TEST_F(ImageViewerTool, PassesTheViewersEventsToItsListener) {
    struct Listener : cocos2d::CCObject {
        bool OnEvent(int id, void*, void*, void*) {
            ids.push_back(id);
            // The answer depends on the id, so the test can see that it travels back through the
            // tool to the viewer.
            return id == 1001;
        }
        std::vector<int> ids;
    } listener;
    tool->SetHandler(&listener, event_selector(Listener::OnEvent), nullptr);
    tool->AddImage(Picture("a.jpg", true));
    ASSERT_TRUE(tool->Show("a.jpg"));
    // The viewer is given the tool as its target, not the listener. Without a handler on the tool
    // the request carries no target, as the test of the modes shows.
    ASSERT_EQ(viewer.shown.eventTarget, tool);
    CVQEvent viewerEvent;  // as the viewer scene carries it
    viewerEvent.SetHandler(viewer.shown.eventTarget, viewer.shown.eventHandler, nullptr);
    EXPECT_TRUE(viewerEvent.Fire(1001, nullptr, nullptr));
    EXPECT_FALSE(viewerEvent.Fire(1002, nullptr, nullptr));
    // The second event arrives too, although the listener answered it with false.
    EXPECT_EQ(listener.ids, (std::vector<int>{1001, 1002}));
}

}  // namespace
