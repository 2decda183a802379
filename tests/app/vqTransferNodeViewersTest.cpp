/*
 * Checks that a picture node is turned into a request for the registered image viewer, and that
 * other nodes are refused. A recording viewer stands in for the real one and notes the path and
 * size of each requested cell.
 */
#include "app/preview/vqTransferNodeViewers.h"

#include "engine/core/CCArray.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedService.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RecordingViewer : public vqImageViewerServices {
public:
    cocos2d::CCArray* ShowImageViewer(const vqImageViewerRequest& request) override {
        for (CImageCellInfo* cell : request.cells)
            shown.push_back(cell->path + " " + std::to_string(cell->width) + "x" + std::to_string(cell->height));
        return cocos2d::CCArray::create();
    }
    std::vector<std::string> shown;
};

TEST(TransferNodeViewers, APictureNodeOpensTheViewerOnItsReferenceAtItsFullSize) {
    vqtest::EngineHarness harness;
    RecordingViewer viewer;
    // The viewers object is given no viewer, so it must find this one through the service
    // registration, which lasts for the scope.
    vqtest::ScopedService<vqImageViewerServices> registered(&viewer);
    vqTransferNodeViewers viewers;
    CDownloadImageNode* node = CDownloadImageNode::create();
    // The node's own reference and its 400 by 200 size are what must reach the viewer.
    ASSERT_TRUE(node->InitWithColour(cocos2d::CCSize(400, 200), "image:42", 400, 200, cocos2d::ccc3(0, 0, 0)));
    EXPECT_TRUE(viewers.ShowImageNodeInViewer(node));
    EXPECT_EQ(viewer.shown, std::vector<std::string>{"image:42 400x200"});
    EXPECT_FALSE(viewers.ShowImageNodeInViewer(cocos2d::CCNode::create())) << "only picture nodes";
}

}  // namespace
