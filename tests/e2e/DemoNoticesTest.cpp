#include "features/notices/CNewNoticeListScene.h"
#include "features/notices/CNewNoticeListView.h"
#include "features/notices/CNoticeDetail.h"
#include "features/notices/CCellData.h"
#include "features/notices/CNoticeEditNew.h"
#include "features/notices/NewNoticeRangeSelectorOpt.h"
#include "features/notices/RangeSelectorNodes.h"
#include "features/notices/CNoticeInfo.h"
#include "features/notices/RequestBuilder.h"

#include "app/shell/AppDelegate.h"
#include "app/shell/vqAppEntry.h"
#include "app/shell/vqAppList.h"
#include "app/names/vqDisplayNames.h"
#include "app/policies/vqPolicies.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/userdb/vqUserListDB.h"
#include "features/comment/vqCommentFeature.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/scene/edit/CCommonEditTextScene.h"
#include "ui/scene/edit/vqEditScenes.h"
#include "ui/scene/vqEditScreens.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/common/vqUiClock.h"
#include "ui/scene/vqWidgetControlServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using bean_notice::CNoticeInfo;

constexpr const char* kPicture = "image:kit.jpg";

// The student client's notices app against the demo platform.
class DemoNotices : public vqtest::DemoNoticesShell {
protected:
    // The content editor's screens, as the program registers them.
    DemoNotices() { RegisterEditScenes(); }
    ~DemoNotices() override {
        for (int kind = 0; kind <= static_cast<int>(vqEditScreen::SystemImages); ++kind)
            SetEditSceneFunction(static_cast<vqEditScreen>(kind), nullptr);
    }
    std::string readerState(const char* notice, int user) {
        return platform.db().selectOne(
            "SELECT read || '/' || confirmed FROM notice_receivers WHERE notice_id = ? AND user_id = ?",
            {std::string(notice), static_cast<int64_t>(user)}, "(none)");
    }

    vqCommentFeature comments;
    vqtest::ScopedService<vqCommentServices> commentsRegistered{comments};
    vqUploadBatchProvider uploadBatches;
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{&uploadBatches};
    vqtest::DemoObjectStore objects{platform};
};

// A pupil opens the notices app: the notices the class received, newest first, the unread one marked;
// opening it shows its title and text and tells the platform it was read; confirming it is recorded; back on
// the list the notice shows as read.
TEST_F(DemoNotices, APupilOpensTheNoticesAppReadsANoticeAndConfirmsIt) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    installTextTables(
        R"({"RscStrings":{"notice_receive_range":"Sent to: ","labeltxt_notice_confirmed":"Confirmed"}})");
    // The pupil's classes name the notice's receivers.
    stores.ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores.Zones().FindZone(601) != nullptr; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* opened = app->OpenApp(CNewNoticeListScene::kAppId, true, nullptr, &handled);
    ASSERT_NE(opened, nullptr);
    harness.director().pushScene(opened);
    harness.step();
    auto* list = running<CNewNoticeListScene>();
    ASSERT_NE(list, nullptr) << "the app record selects the current design";
    EXPECT_EQ(list->GetTabCount(), 1);
    EXPECT_FALSE(list->GetComposeButton()->isVisible());
    CNewNoticeListView* view = list->GetView(0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !view->IsLoading() && view->GetNotices()->count() == 2; }));
    std::vector<CLCBase*> cells = rows(view);
    ASSERT_EQ(cells.size(), 2u);
    auto* first = static_cast<CNoticeInfo*>(cells[0]->getUserObject());
    EXPECT_EQ(first->noticeid, "n-601-sports");
    EXPECT_EQ(static_cast<CNoticeInfo*>(cells[1]->getUserObject())->noticeid, "n-601-library");
    EXPECT_NE(cells[0]->FindByName("Image_dot"), nullptr);
    EXPECT_EQ(dynamic_cast<CLCText*>(cells[0]->FindByName("Label_64"))->GetDisplayText(), "Wang Fang");
    EXPECT_EQ(readerState("n-601-sports", 2001), "0/0");
    // The receivers' names the client did not know yet come from the platform.
    auto receivers = [&] {
        CLCBase* panel = cells[0]->FindByName("Panel_7");
        auto* label = panel ? dynamic_cast<CLCText*>(panel->FindByName("Label_64")) : nullptr;
        return label ? label->GetDisplayText() : std::string("(none)");
    };
    EXPECT_TRUE(harness.stepUntil([&] { return receivers().find("Ben Pupil") != std::string::npos; }))
        << receivers();

    tapNode(cells[0]);
    auto* detail = running<CNoticeDetail>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return readerState("n-601-sports", 2001) == "1/0"; }));
    ASSERT_TRUE(
        harness.stepUntil([&] { return !dialogs.waitingShown && detail->GetCommentBar() != nullptr; }));
    EXPECT_EQ(detail->GetTitleLabel()->GetDisplayText(), "Sports day on Friday");
    std::vector<std::string> texts;
    for (CLCBase* row : rows(detail->GetList()->listView)) {
        if (row && row->layoutOrder == detail->GetContentOrderKey())
            texts.push_back(row->IsEmpty() ? "" : "text");
    }
    EXPECT_EQ(texts.size(), 2u) << "the notice's two paragraphs";
    EXPECT_EQ(detail->GetRangeLabel()->GetDisplayText(), "Sent to: Primary 3, Class 1 ");
    EXPECT_EQ(detail->GetStatTable(), nullptr) << "a received notice shows no statistics";
    ASSERT_TRUE(detail->GetConfirmButton()->isVisible());
    EXPECT_FALSE(detail->GetEditButton()->isVisible());

    tapNode(detail->GetConfirmButton());
    ASSERT_TRUE(harness.stepUntil([&] { return readerState("n-601-sports", 2001) == "1/1"; }));
    ASSERT_TRUE(harness.stepUntil([&] { return first->IsConfirmed(); }));
    EXPECT_EQ(detail->GetConfirmButton()->title, "Confirmed");

    detail->Close();
    harness.steps(3);
    ASSERT_EQ(running<CNewNoticeListScene>(), list);
    cells = rows(view);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->FindByName("Image_dot"), nullptr) << "the notice read shows as read";
}

// A school administrator with the notices power of a city writes a notice from the notices app: in the
// receiver selector the county opens with its school from the platform and the school is ticked, which
// ticks the county; a text and a picture are written, the picture is uploaded and the notice published to
// the county's pupils; it reaches them, shows among the notices sent and opens with its text and picture.
TEST_F(DemoNotices, ATeacherPicksTheSchoolsOfACountyAndPublishesANoticeThatReachesTheirPupils) {
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    stores.LoadAppPrivileges();
    ASSERT_TRUE(harness.stepUntil([&] { return stores.HoldsAppPower(CNewNoticeListScene::kAppId); }));
    // The policies name the version of the national area list, which the notices app then loads.
    installTextTables(R"json({"RscStrings":{"common_zhishu":"(direct)","labeltxt_common_national":"Nation"}})json");
    stores.RequestMetaPolicy();
    stores.RequestUserPolicy();
    ASSERT_TRUE(harness.stepUntil([&] { return stores.Policies().GetAreaVersion() == 1; }));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* opened = app->OpenApp(CNewNoticeListScene::kAppId, true, nullptr, &handled);
    ASSERT_NE(opened, nullptr);
    harness.director().pushScene(opened);
    harness.step();
    auto* list = running<CNewNoticeListScene>();
    ASSERT_NE(list, nullptr);
    // The area the power names comes with the national area list.
    ASSERT_TRUE(harness.stepUntil([&] { return stores.GetArea(440100) != nullptr; }));
    ASSERT_TRUE(list->GetComposeButton()->isVisible());
    tapNode(list->GetComposeButton());
    auto* editor = running<CNoticeEditNew>();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->GetSenderEdit()->GetText(), "Li Ming");

    tapNode(editor->GetChooseButton());
    harness.advance(0.5f);
    auto* selector = running<NewNoticeRangeSelectorOpt>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetMode(), NewNoticeRangeSelectorOpt::kAreaMode);
    auto rowOf = [&](auto accept) -> CLCBase* {
        for (CLCBase* row : rows(selector->GetPageList(selector->GetCurrentPage())->listView)) {
            if (accept(NewNoticeRangeSelectorOpt::NodeOfRow(row)))
                return row;
        }
        return nullptr;
    };
    CLCBase* county = rowOf([](CCellData* node) {
        auto* area = dynamic_cast<CAreaCell*>(node);
        return area && area->AreaId() == 440106;
    });
    ASSERT_NE(county, nullptr) << "the city's counties are listed";
    auto* countyNode = NewNoticeRangeSelectorOpt::NodeOfRow(county);
    tapNode(county->FindByName("Image_down02"));
    ASSERT_TRUE(harness.stepUntil([&] { return !countyNode->HasLoadingChild(); }));
    harness.advance(0.2f);
    CLCBase* school = rowOf([](CCellData* node) { return dynamic_cast<CAreaSchool*>(node) && node->id == 501; });
    ASSERT_NE(school, nullptr) << "the county's schools came from the platform";
    tapNode(school->FindByName("xuan1"));
    tapNode(CLCBase::AsControl(selector->FindControl("Button_determine")));
    harness.advance(0.5f);
    ASSERT_EQ(running<CNoticeEditNew>(), editor);
    // The county's only school ticked ticks the county.
    EXPECT_EQ(editor->GetRange().lists[SelectorRange::kPupilAreas], std::vector<int32_t>{440106});
    ASSERT_NE(editor->GetTitleEdit()->GetEditor(), nullptr);
    editor->GetTitleEdit()->Focus();
    harness.typeText("Sports kit reminder");
    harness.step();
    // The text is written on the content editor's text screen, as its gap menu opens it.
    ASSERT_TRUE(editor->GetContent()->InsertNewItem(CCommonEditParamInfo::kText, nullptr));
    CCommonEditTextScene* textScreen = nullptr;
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        cocos2d::CCArray* children = top ? top->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count() && !textScreen; ++i)
            textScreen = dynamic_cast<CCommonEditTextScene*>(children->objectAtIndex(i));
        return textScreen != nullptr;
    }));
    textScreen->GetEditor()->MoveCaretToEnd();
    harness.typeText("Thursday at six in the hall.");
    CLCMultiNodeButton* buttons = textScreen->GetButtonRow();
    int confirm = 0;
    while (confirm < buttons->GetItemCount() && buttons->GetItemValue(confirm) != CCommonEditTextScene::kConfirm)
        ++confirm;
    ASSERT_LT(confirm, buttons->GetItemCount());
    tapNode(buttons->GetItem(confirm));
    ASSERT_TRUE(harness.stepUntil([&] { return running<CNoticeEditNew>() == editor && !editor->GetContent()->IsEmpty(); }));
    // A picture as the picker leaves it: a copy in the picture cache, named by its resource.
    const std::string picture = CResourceRef(kPicture).GetCachePath(0);
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    std::ofstream(picture, std::ios::binary) << vqtest::DemoJpeg(320, 240);
    {
        CLCContentOriginScope own(vqContentOrigin::Own);
        vqJson item;
        ASSERT_TRUE(item.parse(R"({"type":23,"image":"image:kit.jpg","w":320,"h":240})"));
        ASSERT_TRUE(editor->GetContent()->AddItemFromJson(nullptr, &item, true));
    }
    tapNode(editor->GetPublishButton());
    ASSERT_TRUE(harness.stepUntil([&] { return running<CNewNoticeListScene>() == list; }));
    EXPECT_TRUE(objects.object(kPicture).has_value()) << "the picture was uploaded before the notice was published";
    const std::string id =
        platform.db().selectOne("SELECT id FROM notices WHERE title = ? AND creator_id = 1002",
                                {std::string("Sports kit reminder")}, "");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(platform.db().selectOne("SELECT type || ':' || scope_id || ':' || role FROM notice_scopes "
                                      "WHERE notice_id = ?",
                                      {id}, ""),
              "8:440106:1");
    EXPECT_EQ(readerState(id.c_str(), 2016), "0/0") << "a pupil of the county's school received it";
    EXPECT_EQ(readerState(id.c_str(), 1001), "(none)") << "a teacher did not";
    CNewNoticeListView* sent = list->GetView(1);
    ASSERT_NE(sent, nullptr) << "the list shows the sent notices";
    auto shown = [&] {
        for (unsigned i = 0; !sent->IsLoading() && i < sent->GetNotices()->count(); ++i) {
            if (static_cast<CNoticeInfo*>(sent->GetNotices()->objectAtIndex(i))->noticeid == id)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(harness.stepUntil(shown));
    // The other tabs' reloads hold the list until they are answered.
    ASSERT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));

    // Read back: the sent notice shows its text and its picture.
    CLCBase* sentRow = nullptr;
    for (CLCBase* row : rows(sent)) {
        auto* notice = row ? dynamic_cast<CNoticeInfo*>(row->getUserObject()) : nullptr;
        if (notice && notice->noticeid == id)
            sentRow = row;
    }
    ASSERT_NE(sentRow, nullptr);
    tapNode(sentRow);
    auto* detail = running<CNoticeDetail>();
    ASSERT_NE(detail, nullptr);
    auto contentShown = [&] {
        std::vector<std::string> shown;
        for (CLCBase* row : rows(detail->GetList()->listView)) {
            if (!row || row->layoutOrder != detail->GetContentOrderKey())
                continue;
            auto* image = dynamic_cast<CLCVoiceImage*>(row);
            shown.push_back(image ? "picture " + image->imagePath : row->IsEmpty() ? "" : "text");
        }
        return shown;
    };
    EXPECT_TRUE(harness.stepUntil([&] { return contentShown().size() == 2; }));
    EXPECT_EQ(contentShown(), (std::vector<std::string>{"text", "picture image:kit.jpg"}));
    detail->Close();
    harness.steps(3);
    EXPECT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
}

}  // namespace
