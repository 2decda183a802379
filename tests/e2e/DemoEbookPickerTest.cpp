/*
 * Tests choosing resources for a lesson in the picker and what the platform keeps of the choice.
 * The tests start with openPicker, which goes from sign-in through the book list and the class
 * book to a picker whose recommended list is filled. Two of them tick or star resources, confirm
 * with the frame's OK button and wait for the picker's shade to go; onOwnList then reads the
 * stored lists back through a list object of its own. The third previews a document and stars one
 * of its pages without confirming.
 */
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/list/CBookListScene.h"
#include "features/ebook/list/CLCBookRow.h"
#include "features/ebook/picker/CBookRscActionIcon.h"
#include "features/ebook/picker/CBookRscSelectFrame.h"
#include "features/ebook/picker/CBookRscSelectLayer.h"
#include "features/ebook/picker/CBookRscSelectListView.h"
#include "features/ebook/picker/CLCBookRscCell.h"
#include "features/ebook/preview/CClassRscPreview.h"
#include "features/ebook/rsc/CBookKPRscFromKV.h"
#include "features/ebook/rsc/CBookKPRscGroup.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "features/ebook/scene/CClassBookScene.h"
#include "features/ebook/tools/CClassBookRscLayer.h"
#include "features/ebook/vqEbookRegistration.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/layers/CTouchLayer.h"
#include "ui/widgets/content/CLCNodeContainer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr int kTextbookApp = 1175;
constexpr uint64_t kLessonOne = 9012;

// The resource picker of the class book against the demo platform.
class DemoEbookPicker : public vqtest::DemoNoticesShell {
protected:
    // The texts are installed in the constructor, ahead of SetUp and thus before a test opens a
    // scene. Without VQ_SOURCE_DIR the table is looked for under the working directory.
    DemoEbookPicker() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
    }
    CClassBookScene* classBook() { return running<CClassBookScene>(); }
    // The action icon of the resource whose shown name this is, in the list's grids.
    static CBookRscActionIcon* tickOf(CBookRscSelectListView* list, const std::string& name) {
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // A node of another kind casts to null and is given an empty icon list, so it is
            // passed over. With no match the result is null, which lets callers poll with this
            // method while the list is still filling.
            auto* cell = dynamic_cast<CLCBookRscCell*>(list->GetNodeAt(i));
            for (CBookRscActionIcon* icon : cell ? cell->GetIcons() : std::vector<CBookRscActionIcon*>{})
                if (icon->GetResource()->GetShownName() == name)
                    return icon;
        }
        return nullptr;
    }
    // A button of the tile of the resource whose shown name this is.
    static cocos2d::CCNode* tileButton(CBookRscSelectListView* list, const std::string& name, int button) {
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* cell = dynamic_cast<CLCBookRscCell*>(list->GetNodeAt(i));
            for (cocos2d::CCNode* item : cell ? cell->GetItems() : std::vector<cocos2d::CCNode*>{}) {
                // A tile carries its resource as user data and its buttons under a tagged bar; a
                // tile that lacks either is skipped. The result is also null when the bar is there
                // but has no such button.
                auto* rsc = static_cast<CBookRscBase*>(item->getUserData());
                cocos2d::CCNode* bar = item->getChildByTag(CLCBookRscCell::kButtonBarTag);
                if (rsc && bar && rsc->GetShownName() == name)
                    return bar->getChildByTag(button);
            }
        }
        return nullptr;
    }
    // Asks the platform rather than the picker: a new list is loaded for the lesson and searched
    // by shown name, so a hit means that the record was really stored. Without a record type it
    // looks in the page's selection.
    bool onOwnList(const std::string& name, int recordType = CBookKPRscFromKV::kSelection) {
        bool answered = false;
        CBookKPRscFromKV* list = CBookKPRscFromKV::create();
        // An object from create() is autoreleased, so without this reference the steps of the wait
        // below could free the list. The release at the end matches it.
        list->retain();
        list->SetKPId(kLessonOne, recordType, 0);
        list->Load();
        harness.stepUntil([&] { return list->loaded; });
        cocos2d::CCArray* all = cocos2d::CCArray::create();
        list->CollectResources(all);
        // Once a name has matched, the result stays true through the rest of the loop.
        for (unsigned i = 0; i < all->count(); ++i)
            answered = answered || static_cast<CBookRscBase*>(all->objectAtIndex(i))->GetShownName() == name;
        list->release();
        return answered;
    }

    // The teacher's picker over the first book's class book, its recommended list loaded.
    CBookRscSelectLayer* openPicker() {
        // Here and below, the first step that fails returns null, so later steps never run on a
        // screen that did not open and the test's own assertion reports the failure.
        if (!signIn("teacher.li", "teach123") || !openApp(kTextbookApp))
            return nullptr;
        CBookListScene* books = running<CBookListScene>();
        if (!books || !harness.stepUntil([&] { return !books->IsLoading() && !books->GetRows().empty(); }))
            return nullptr;
        tapNode(static_cast<cocos2d::CCNode*>(books->GetRows()[0]->getChildren()->objectAtIndex(0)));
        if (!harness.stepUntil([&] { return classBook() != nullptr; }) ||
            !classBook()->DoCommand(CClassBookScene::kResources) || !classBook()->GetResourceLayer())
            return nullptr;
        // The page holds resources already: the bar's add button opens the picker.
        CClassBookRscLayer* bar = classBook()->GetResourceLayer();
        if (!harness.stepUntil([&] { return bar->GetAddButton() != nullptr; }))
            return nullptr;
        tapNode(bar->GetAddButton());
        if (!harness.stepUntil([&] { return classBook()->GetPickerShade() != nullptr; }))
            return nullptr;
        // The picker is published under a global name. The cast from it is unchecked, so the name
        // must belong to this class alone.
        auto* picker = static_cast<CBookRscSelectLayer*>(GetGlobalParam(CBookRscSelectLayer::kParamName));
        if (!picker)
            return nullptr;
        CBookRscSelectListView* recommended = picker->FindTabList(CBookRscSelectLayer::kTabRecommended);
        // The list is ready once this resource shows, because its content takes a further request.
        // Waiting for just a first entry could return too early.
        return harness.stepUntil([&] { return tickOf(recommended, "Classroom") != nullptr; }) ? picker
                                                                                              : nullptr;
    }

    vqEbookRegistration ebook;
};

TEST_F(DemoEbookPicker, ATeacherTicksACentreResourceIntoThePageAndMarksAFavourite) {
    CBookRscSelectLayer* picker = openPicker();
    ASSERT_NE(nullptr, picker) << "the centre's record listed without content came from its detail";
    EXPECT_EQ(kLessonOne, picker->GetIndexId());
    CBookRscSelectListView* recommended = picker->FindTabList(CBookRscSelectLayer::kTabRecommended);
    // Whether a resource is ticked depends on what the page already holds, so the selection has to
    // be loaded before the state is read; the extra step gives the icons a turn to follow it.
    ASSERT_TRUE(harness.stepUntil([&] { return picker->GetSelection()->IsLoadSucceeded(); }));
    harness.step();
    EXPECT_EQ(CBookRscActionIcon::kNotSelected, tickOf(recommended, "Classroom")->GetState());

    tapNode(tickOf(recommended, "Classroom"));
    // The icon is looked up again on every try instead of being kept, and a moment without it
    // counts as not ready yet.
    ASSERT_TRUE(harness.stepUntil([&] {
        return tickOf(recommended, "Classroom") &&
               tickOf(recommended, "Classroom")->GetState() == CBookRscActionIcon::kSelected;
    }));

    CBookRscBase* plan = tickOf(recommended, "Greetings plan")->GetResource();
    CRscCountInfo* counts = CRscCountMsg::Get()->GetCounter(plan->GetPath());
    // Read before the toggle, so the check is relative: a count of 3 must become 4. No step runs
    // in between, so the new count has to show at once.
    const int favourites = counts->favourites;
    ASSERT_TRUE(picker->ToggleFavorite(plan));
    EXPECT_EQ(favourites + 1, counts->favourites);

    // The OK button belongs to the frame around the picker, which is the picker's parent. After
    // the tap closes the picker, neither pointer may be used again.
    auto* frame = static_cast<CBookRscSelectFrame*>(picker->getParent());
    tapNode(frame->GetToolButton(CBookRscSelectFrame::kOk));
    ASSERT_TRUE(harness.stepUntil([&] { return classBook()->GetPickerShade() == nullptr; }))
        << "the picker closes once the selection and the favourites are saved";
    EXPECT_EQ(nullptr, GetGlobalParam(CBookRscSelectLayer::kParamName));
    EXPECT_TRUE(onOwnList("Classroom")) << "the platform keeps the page's new selection";
    EXPECT_TRUE(onOwnList("Lesson 1 plan")) << "and what it held before";
    EXPECT_TRUE(onOwnList("Greetings plan", CBookKPRscFromKV::kFavourites)) << "the favourites are saved too";
}

TEST_F(DemoEbookPicker, ATilesStarMakesAFavouriteThatThePlatformKeeps) {
    CBookRscSelectLayer* picker = openPicker();
    ASSERT_NE(nullptr, picker);
    // The stored favourites are loaded before the star is tapped, so that the change is made to a
    // complete list and not to one still being fetched.
    ASSERT_TRUE(harness.stepUntil([&] { return picker->GetFavourites()->IsLoadSucceeded(); }));
    CBookRscSelectListView* recommended = picker->FindTabList(CBookRscSelectLayer::kTabRecommended);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return tileButton(recommended, "Classroom", CLCBookRscCell::kFavouriteButton) != nullptr; }));
    // Goes through the tile's own button, where the test above calls ToggleFavorite directly; the
    // outcome is therefore polled for.
    tapNode(tileButton(recommended, "Classroom", CLCBookRscCell::kFavouriteButton));
    ASSERT_TRUE(harness.stepUntil(
        [&] { return picker->IsFavourite(tickOf(recommended, "Classroom")->GetResource()->GetPath()); }));

    auto* frame = static_cast<CBookRscSelectFrame*>(picker->getParent());
    tapNode(frame->GetToolButton(CBookRscSelectFrame::kOk));
    ASSERT_TRUE(harness.stepUntil([&] { return classBook()->GetPickerShade() == nullptr; }));
    EXPECT_TRUE(onOwnList("Classroom", CBookKPRscFromKV::kFavourites));
}

TEST_F(DemoEbookPicker, ATappedDocumentIsPreviewedAsThePlatformsConvertedPagesAndAPageBecomesAFavourite) {
    CBookRscSelectLayer* picker = openPicker();
    ASSERT_NE(nullptr, picker);
    CBookRscSelectListView* recommended = picker->FindTabList(CBookRscSelectLayer::kTabRecommended);
    CBookRscActionIcon* plan = tickOf(recommended, "Greetings plan");
    ASSERT_NE(nullptr, plan);
    recommended->PreviewRsc(plan->GetResource());
    // No step is needed before this lookup: the preview must have published itself by the time
    // PreviewRsc returns.
    auto* preview = static_cast<CClassRscPreview*>(GetGlobalParam(CClassRscPreview::kParamName));
    ASSERT_NE(nullptr, preview);
    ASSERT_TRUE(harness.stepUntil([&] { return preview->GetPageBars().size() == 2; }))
        << "the platform converts the document it was asked to register";
    // The bar shows the page number and the total, so index 1 of two pages reads 2/2 and index 0
    // reads 1/2.
    EXPECT_EQ(CClassRscPreview::PageBarText(preview->GetPageBars()[1]), "2/2");
    EXPECT_NE(nullptr, preview->GetHeaderRow()) << "the centre's record names its uploader";

    CLCNodeContainer* first = preview->GetPageBars()[0];
    // Fires what a tap on the bar's star would report. The last argument is the button's number
    // packed into a pointer, not an address.
    first->event.Fire(CLCNodeContainer::kEventNodeTapped, first,
                      reinterpret_cast<void*>(static_cast<intptr_t>(CClassRscPreview::kPageFavourite)));
    // The favourite is the picture of the single page, found by its own path, and not the document
    // it was converted from.
    EXPECT_TRUE(picker->IsFavourite("ebook-901-p1.png"));
    EXPECT_EQ(CClassRscPreview::PageBarText(preview->GetPageBars()[0]), "1/2");
}

}  // namespace
