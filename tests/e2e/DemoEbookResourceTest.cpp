/*
 * Loads one chapter's resources through three kinds of list and saves a changed selection back.
 * The method held ties the lists to one shared Reports object, and loaded starts a load and waits
 * for a further report to arrive there. The test compares the names in the groups, copies the
 * centre's picture into the teacher's selection and saves it, then loads a second selection list
 * to see what the platform kept.
 */
#include "base/vqJson.h"
#include "features/ebook/rsc/CBookKPRscFromBeike.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookKPRscFromRsc.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "features/ebook/vqEbookRegistration.h"
#include "tests/e2e/DemoNoticesShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

namespace {

constexpr uint64_t kLessonOne = 9012;

// What a list reported.
class Reports : public cocos2d::CCObject {
public:
    // Keeps the report numbers in the order they arrive, whichever list sent them, so the last
    // entry is the newest report of all lists.
    bool On(int id, void*, void*, void*) {
        ids.push_back(id);
        return true;
    }
    std::vector<int> ids;
};

// A chapter's teaching resources against the demo platform: the teacher's own selection, the school
// resource centre with a record asked for in detail, the teacher's lesson preparations and the counts.
class DemoEbookResources : public vqtest::DemoNoticesShell {
protected:
    DemoEbookResources() {
        // The shipped texts, which name the groups and the preparations' test.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    // Takes a reference, because a list fresh from create() would not outlive the steps of a wait,
    // and notes the list for TearDown to release. It returns the same pointer with its type kept,
    // so it can wrap the create() call.
    template <class List>
    List* held(List* list) {
        list->retain();
        lists.push_back(list);
        list->SetHandler(&reports, event_selector(Reports::On), nullptr);
        return list;
    }
    // The lists are released here, while the Reports object they point to still exists; members
    // are destroyed only after TearDown.
    void TearDown() override {
        for (CBookKPRsc* list : lists)
            list->release();
        DemoNoticesShell::TearDown();
    }
    bool loaded(CBookKPRsc* list) {
        // Counted before Load, so a report sent during the call is not missed: with 1 report
        // before, the wait ends at 2. A report of any kind ends it, so true does not by itself
        // mean that the load succeeded.
        const size_t before = reports.ids.size();
        return list->Load() && harness.stepUntil([&] { return reports.ids.size() > before; });
    }
    static std::vector<std::string> names(CBookKPRsc* list, int type) {
        std::vector<std::string> shown;
        // A group that does not exist gives an empty result instead of a failure, so a comparison
        // then shows which names were missing.
        if (CBookKPRscGroup* group = list->FindGroup(type, false))
            for (CBookRscBase* rsc : group->GetResources())
                shown.push_back(rsc->GetShownName());
        return shown;
    }

    vqEbookRegistration ebook;
    Reports reports;
    std::vector<CBookKPRsc*> lists;
};

TEST_F(DemoEbookResources, AChaptersListsLoadFromEveryOriginAndTheSelectionSavesBack) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));

    CBookKPRscFromKV* selection = held(CBookKPRscFromKV::create());
    selection->SetKPId(kLessonOne, CBookKPRscFromKV::kSelection, 0);
    ASSERT_TRUE(loaded(selection));
    EXPECT_EQ(std::vector<std::string>{"Lesson 1 plan"}, names(selection, CBookKPRscGroup::kPlan));
    EXPECT_EQ(std::vector<std::string>{"Page picture"}, names(selection, CBookKPRscGroup::kImage));
    CBookRscBase* plan = selection->FindGroup(CBookKPRscGroup::kPlan, false)->GetResources()[0];
    EXPECT_EQ(1, selection->FindGroup(CBookKPRscGroup::kImage, false)->GetResources()[0]->pageNo);

    CRscCountInfo* counts = CRscCountMsg::Get()->GetCounter(plan->GetPath());
    // The counts arrive separately from the list, in a counter that is filled later. Once the
    // downloads are in, the favourites are read without another wait.
    ASSERT_TRUE(harness.stepUntil([&] { return counts->downloads == 12; }));
    EXPECT_EQ(3, counts->favourites);

    CBookKPRscFromRsc* centre = held(CBookKPRscFromRsc::create());
    centre->SetQuery(kLessonOne, 0, 0, 0, 0, 0);
    ASSERT_TRUE(loaded(centre));
    EXPECT_EQ(CBookKPRsc::kLoaded, reports.ids.back());
    EXPECT_EQ(std::vector<std::string>{"Greetings plan"}, names(centre, CBookKPRscGroup::kPlan));
    EXPECT_EQ(std::vector<std::string>{"Classroom"}, names(centre, CBookKPRscGroup::kImage))
        << "the record listed without content came from its detail";

    CBookKPRscFromBeike* preparations = held(CBookKPRscFromBeike::create());
    ASSERT_TRUE(preparations->SetQuery(kLessonOne, 1002, 0));
    ASSERT_TRUE(loaded(preparations));
    EXPECT_EQ((std::vector<std::string>{"Warm-up picture", "Class test"}),
              names(preparations, CBookKPRscGroup::kPreparation));

    // The teacher takes the centre's picture into the selection.
    CBookRscBase* picture = centre->FindGroup(CBookKPRscGroup::kImage, false)->GetResources()[0];
    // A clone goes into the selection, so the two lists do not share one object. The assertion
    // also requires that the group did not turn the picture away as already present.
    ASSERT_TRUE(selection->FindGroup(CBookKPRscGroup::kImage, true)->AddUnique(picture->Clone()));
    // The picture went straight into a group, so the list itself is told of the change before
    // Save; its changed flag must be down again after the save.
    selection->Touch();
    ASSERT_TRUE(selection->Save(true));
    // Until the save answers, the last report is still the one from loading the preparations, so
    // this cannot pass too early.
    ASSERT_TRUE(harness.stepUntil([&] { return reports.ids.back() == CBookKPRsc::kSaved; }));
    EXPECT_FALSE(selection->changed);

    // A second list object has none of the first one's contents, so the names below must come from
    // the platform.
    CBookKPRscFromKV* again = held(CBookKPRscFromKV::create());
    again->SetKPId(kLessonOne, CBookKPRscFromKV::kSelection, 0);
    ASSERT_TRUE(loaded(again));
    EXPECT_EQ((std::vector<std::string>{"Page picture", "Classroom"}), names(again, CBookKPRscGroup::kImage));
    ASSERT_NE(nullptr, again->FindResourceByPath(picture->GetPath(), nullptr)->GetOrigin())
        << "the centre's record stays the resource's origin";
}

}  // namespace
