#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "runtime/CDownloadTask.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vqtest::DemoPlatformSession;

// Homework content that a pupil's client fetches from the file server becomes a list of built
// controls: texts with their caption, title and media bar, the unknown item left out, all marked as
// content from outside, and each saves its type back.
TEST_F(DemoPlatformSession, ClassHomeworkContentBecomesAListOfControls) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    CDownloadTask* task = CDownloadTask::create();
    task->retain();
    task->Init("file:homework-3-1");
    task->Start();
    ASSERT_TRUE(harness.stepUntil([&] {
        return task->GetState() == CBackgroundTask::kDone || task->GetState() == CBackgroundTask::kFailed;
    }));
    ASSERT_EQ(CBackgroundTask::kDone, task->GetState());
    vqJson document;
    ASSERT_TRUE(document.loadFromFile(task->GetLocalPath().c_str()));
    task->release();
    std::vector<vqJsonNode*>* items = document.getArray("list");
    ASSERT_NE(items, nullptr);

    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1080, 1600), CListView::kDirectionVertical, 0);
    scene->addChild(list);
    std::vector<CLCBase*> controls;
    for (vqJsonNode* item : *items) {
        if (CLCBase* control = CLCBase::CreateFromJson(item->getObject(), 1080)) {
            controls.push_back(control);
            list->AddNode(control);
        }
    }
    list->Reload();
    harness.step();

    ASSERT_EQ(controls.size(), 4u);  // the item of an unknown type is left out
    EXPECT_NE(dynamic_cast<CLCTitle*>(controls[1]), nullptr);
    auto* homework = dynamic_cast<CLCText*>(controls[0]);
    ASSERT_NE(homework, nullptr);
    ASSERT_NE(homework->captionLabel, nullptr);
    EXPECT_STREQ(homework->captionLabel->getString(), "Homework");
    EXPECT_FLOAT_EQ(controls[3]->duration, 90);
    float previousTop = 1e9f;
    for (CLCBase* control : controls) {
        EXPECT_TRUE(control->IsBuilt());
        EXPECT_NE(control->contentNode, nullptr);
        EXPECT_FALSE(control->IsOwnContent());
        EXPECT_GT(control->getContentSize().height, 0);
        // Stacked top-down without overlapping.
        const float top =
            control->convertToWorldSpace(cocos2d::CCPoint(0, control->getContentSize().height)).y;
        EXPECT_LE(top, previousTop + 0.01f);
        previousTop = control->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;
        vqJson saved;
        ASSERT_TRUE(control->SaveToJson(&saved, nullptr));
        EXPECT_EQ(saved.getInt("type", 0), control->typeCode);
    }
    EXPECT_EQ(static_cast<CLCText*>(controls[2])->textColor.r, 200);
}

}  // namespace
