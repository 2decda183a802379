/*
 * Searches the demo platform as one signed-in pupil and compares the names of the listed items, in
 * order, with those expected. The search screen gets its cells from FoundItems, which stands in
 * for both the talent show and the class moments service and notes a name such as "blog 42" for
 * each cell it builds. Each search clears those names, opens a new screen, waits for the answer
 * and closes the screen, leaving in refused whether a dialog box came up.
 */
#include "features/search/public/vqSearchScreens.h"
#include "features/search/vqSearchScene.h"

#include "app/public/vqClassMomentsServices.h"
#include "app/public/vqTalentShowServices.h"
#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedSourceResources.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The features' cells, named after what they were made from.
class FoundItems : public vqTalentShowServices, public vqClassMomentsServices {
public:
    cocos2d::CCObject* MakeArtShowCell(vqJson* row, CLCListView* list, CLCBase*) override {
        cocos2d::CCNode* cell = keep("talent " + std::to_string(row->getInt("talent_id", 0)), 0);
        // This call puts the cell into the list itself, whereas the blog and moments calls below
        // only return theirs to the caller.
        list->AddItem(cell, -1);
        return cell;
    }
    cocos2d::CCNode* MakeBlogCell(vqJson* record, float width) override {
        return keep("blog " + std::to_string(record->getInt("id", 0)), width);
    }
    cocos2d::CCNode* MakeClassMomentsCell(vqJson* post, float width) override {
        return keep("moment " + std::to_string(post->getInt("row_id", 0)), width);
    }
    std::vector<std::string> found;

private:
    cocos2d::CCNode* keep(const std::string& name, float width) {
        // The order of the calls is the order the tests compare, so a wrong sorting of the results
        // fails as well.
        found.push_back(name);
        return cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 255), width, 100);
    }
};

// A pupil of Primary 3, Class 1 searching the platform's talent show, class moments and blogs.
class DemoSearch : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        ASSERT_TRUE(signIn("pupil01", "pupil123"));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // What a search of the word on a new screen of the app listed.
    std::vector<std::string> search(int appId, int classId, const char* word) {
        items.found.clear();
        vqSearchScene* screen = vqSearch::OpenSearch(appId, classId);
        EXPECT_NE(nullptr, screen);
        if (!screen)
            return {};
        harness.step();
        // Boxes of earlier searches stay in the list, so only a growth of this count during the
        // search means a refusal.
        const size_t boxes = dialogs.boxes.size();
        screen->GetInput()->SetText(word);
        screen->Search();
        // Waiting only for the dialog to be hidden could succeed before the request had begun, so
        // it must also have been shown.
        EXPECT_TRUE(harness.stepUntil([&] { return dialogs.waitingShows > 0 && !dialogs.waitingShown; }));
        harness.steps(2);
        refused = dialogs.boxes.size() > boxes;
        // Without this reset the next search's wait could be met by the show counted here.
        dialogs.waitingShows = 0;
        harness.director().popScene();
        harness.step();
        return items.found;
    }

    vqtest::ScopedSourceResources resources;
    FoundItems items;
    // Both registrations refer to items and so are declared after it: they are built later and
    // destroyed earlier.
    vqtest::ScopedService<vqTalentShowServices> talentRegistered{static_cast<vqTalentShowServices&>(items)};
    vqtest::ScopedService<vqClassMomentsServices> momentsRegistered{static_cast<vqClassMomentsServices&>(items)};
    bool refused = false;
};

TEST_F(DemoSearch, APupilFindsWhatItMaySeeAndNothingDeletedOrPrivateToOthers) {
    EXPECT_EQ((std::vector<std::string>{"blog 42", "blog 41"}), search(1093, 0, "spring"))
        << "the pupil's own private blog and the public one; not another's private nor a deleted one";
    EXPECT_EQ(std::vector<std::string>{"talent 1"}, search(1033, 0, "Spring"));
    EXPECT_EQ(std::vector<std::string>{"moment 1"}, search(1054, 601, "spring"))
        << "the class's post with a picture; the one of text only is not listed";
    // refused tells of the latest search alone, so it is read before the next one starts.
    EXPECT_FALSE(refused);
    EXPECT_TRUE(search(1054, 602, "spring").empty());
    EXPECT_TRUE(refused) << "another class's moments are refused";
    EXPECT_TRUE(search(1033, 0, "100%").empty()) << "the word's wildcards are taken literally";
}

}  // namespace
