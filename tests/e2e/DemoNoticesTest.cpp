#include "features/notices/current/CNewNoticeListScene.h"
#include "features/notices/current/CNewNoticeListView.h"
#include "features/notices/current/CNoticeDetail.h"
#include "features/notices/current/CCellData.h"
#include "features/notices/current/CNoticeEditNew.h"
#include "features/notices/current/NewNoticeRangeSelectorOpt.h"
#include "features/notices/current/RangeSelectorNodes.h"
#include "features/notices/current/CNoticeInfo.h"
#include "features/notices/current/RequestBuilder.h"

#include "app/shell/AppDelegate.h"
#include "app/public/vqAppEntry.h"
#include "app/shell/vqAppList.h"
#include "app/names/vqDisplayNames.h"
#include "app/policies/vqPolicies.h"
#include "features/classtools/vqSelectZoneProvider.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/userdb/vqUserListDB.h"
#include "features/comment/vqComment.h"
#include "features/comment/vqCommentFeature.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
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
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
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

    // teacher.li, who holds the notices power of a city, opens the receiver selector of a new notice.
    void openSelectorAsAreaManager() {
        ASSERT_TRUE(signIn("teacher.li", "teach123"));
        ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
        stores->LoadAppPrivileges();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->HoldsAppPower(CNewNoticeListScene::kAppId); }));
        // The policies name the version of the national area list, which the notices app then loads.
        installTextTables(R"json({"RscStrings":{"common_zhishu":"(direct)","labeltxt_common_national":"Nation"}})json");
        stores->RequestMetaPolicy();
        stores->RequestUserPolicy();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Policies().GetAreaVersion() == 1; }));
        // His class and school make the groups page.
        stores->ReadZoneList();
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(602) != nullptr; }));
        ASSERT_TRUE(openNoticesApp());
        list = running<CNewNoticeListScene>();
        ASSERT_NE(list, nullptr);
        // The area the power names comes with the national area list.
        ASSERT_TRUE(harness.stepUntil([&] { return stores->GetArea(440100) != nullptr; }));
        ASSERT_TRUE(list->GetComposeButton()->isVisible());
        tapNode(list->GetComposeButton());
        editor = running<CNoticeEditNew>();
        ASSERT_NE(editor, nullptr);
        tapNode(editor->GetChooseButton());
        harness.advance(0.5f);
        selector = running<NewNoticeRangeSelectorOpt>();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->GetMode(), NewNoticeRangeSelectorOpt::kAreaMode);
    }
    // The row of the selector's page now shown whose node passes accept.
    template <typename Accept>
    CLCBase* selectorRow(Accept accept) {
        for (CLCBase* row : rows(selector->GetPageList(selector->GetCurrentPage())->listView)) {
            if (accept(NewNoticeRangeSelectorOpt::NodeOfRow(row)))
                return row;
        }
        return nullptr;
    }
    // Opens a row's node through its arrow and waits for what it loads.
    void openRow(CLCBase* row) {
        ASSERT_NE(row, nullptr);
        CCellData* node = NewNoticeRangeSelectorOpt::NodeOfRow(row);
        tapNode(row->FindByName("Image_down02"));
        ASSERT_TRUE(harness.stepUntil([&] { return !node->HasLoadingChild(); }));
        harness.advance(0.2f);
    }
    // The check box of one user on the selector's page now shown.
    CLCBase* userBox(int userId) {
        for (CLCBase* row : rows(selector->GetPageList(selector->GetCurrentPage())->listView)) {
            auto* users = dynamic_cast<CUsersCell*>(NewNoticeRangeSelectorOpt::NodeOfRow(row));
            if (CLCBase* box = users ? boxWithTag(row, users->IndexOfUser(userId)) : nullptr)
                return box;
        }
        return nullptr;
    }
    static CLCBase* boxWithTag(cocos2d::CCNode* parent, int tag) {
        cocos2d::CCArray* children = tag >= 0 ? parent->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
            CLCBase* control = CLCBase::AsControl(child);
            if (control && control->name == "CheckBox_171" && control->getTag() == tag)
                return control;
            if (CLCBase* found = boxWithTag(child, tag))
                return found;
        }
        return nullptr;
    }
    void tick(CLCBase* box) {
        ASSERT_NE(box, nullptr);
        box->event.Fire(vqEvents::kClicked, box, nullptr);
        harness.step();
    }
    // Writes a text on the content editor's text screen, as its gap menu opens it.
    void writeText(const char* text) {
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
        harness.typeText(text);
        CLCMultiNodeButton* buttons = textScreen->GetButtonRow();
        int confirm = 0;
        while (confirm < buttons->GetItemCount() && buttons->GetItemValue(confirm) != CCommonEditTextScene::kConfirm)
            ++confirm;
        ASSERT_LT(confirm, buttons->GetItemCount());
        tapNode(buttons->GetItem(confirm));
        ASSERT_TRUE(harness.stepUntil(
            [&] { return running<CNoticeEditNew>() == editor && !editor->GetContent()->IsEmpty(); }));
    }
    void writeTitle(const char* title) {
        ASSERT_NE(editor->GetTitleEdit()->GetEditor(), nullptr);
        editor->GetTitleEdit()->Focus();
        harness.typeText(title);
        harness.step();
    }
    // Publishes and waits for the list; the id of the notice the platform keeps.
    std::string publish(const char* title) {
        tapNode(editor->GetPublishButton());
        EXPECT_TRUE(harness.stepUntil([&] { return running<CNewNoticeListScene>() == list; }));
        return platform.db().selectOne("SELECT id FROM notices WHERE title = ? AND creator_id = 1002",
                                       {std::string(title)}, "");
    }
    std::vector<std::string> scopesOf(const std::string& id) {
        std::vector<std::string> scopes;
        for (const auto& row : platform.db().select(
                 "SELECT type || ':' || scope_id || ':' || role FROM notice_scopes WHERE notice_id = ? ORDER BY "
                 "position",
                 {id}))
            scopes.push_back(row[0]);
        return scopes;
    }

    CNewNoticeListScene* list = nullptr;
    CNoticeEditNew* editor = nullptr;
    NewNoticeRangeSelectorOpt* selector = nullptr;
    // The signed-in user's zones, as the program offers them to the screens.
    // The ranges a user may pick receivers from.
    vqSelectZoneProvider classTools;
    vqtest::ScopedService<vqClassToolServices> classToolsRegistered{classTools};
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
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
    ASSERT_TRUE(openNoticesApp());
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

// A pupil writes a comment in the comment block of a notice open to comments: the block sends it where the
// platform's comment configuration of the notices app says, the platform keeps it as the pupil's, and the
// block shows it.
TEST_F(DemoNotices, APupilWritesACommentInTheCommentBlockOfANotice) {
    const std::string text = "We will bring our trainers & water";
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    stores->LoadCommentConfig(true);
    ASSERT_TRUE(
        harness.stepUntil([&] { return stores->GetCommentConfig(CNewNoticeListScene::kAppId) != nullptr; }));
    stores->ReadZoneList();
    ASSERT_TRUE(openNoticesApp());
    ASSERT_NE(running<CNewNoticeListScene>(), nullptr);
    CNewNoticeListView* view = running<CNewNoticeListScene>()->GetView(0);
    ASSERT_TRUE(harness.stepUntil([&] { return !view->IsLoading() && view->GetNotices()->count() == 2; }));
    ASSERT_EQ(static_cast<CNoticeInfo*>(rows(view).at(0)->getUserObject())->noticeid, "n-601-sports");
    tapNode(rows(view).at(0));
    auto* detail = running<CNoticeDetail>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && detail->GetCommentBar() != nullptr; }));
    auto* block = dynamic_cast<vqComment*>(detail->GetCommentBar());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetShownCount(), 0) << "nobody has commented yet";

    tapNode(block->GetActionBar()->FindByName("TextField_6"));
    ASSERT_TRUE(block->IsInputShown());
    harness.typeText(text.c_str());
    harness.step();
    tapNode(block->GetInputPanel()->FindByName("Button_5"));
    const char* written = "SELECT id FROM comments WHERE app_id = 1005 AND content_id = 'n-601-sports' AND "
                          "from_user = 2001 AND comment = ?";
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.db().selectOne(written, {text}).empty(); }))
        << (dialogs.boxTexts().empty() ? "" : dialogs.boxTexts().front());
    const int id = static_cast<int>(demo::DemoDatabase::toInt(platform.db().selectOne(written, {text})));
    ASSERT_TRUE(harness.stepUntil([&] { return block->GetCommentCell(id) != nullptr; }));
    EXPECT_TRUE(dialogs.boxTexts().empty());
    EXPECT_FALSE(block->IsInputShown());
    EXPECT_EQ(block->GetShownCount(), 1);
}

// A school administrator with the notices power of a city writes a notice from the notices app: in the
// receiver selector the county opens with its school from the platform and the school is ticked, which
// ticks the county; a text and a picture are written, the picture is uploaded and the notice published to
// the county's pupils; it reaches them, shows among the notices sent and opens with its text and picture.
TEST_F(DemoNotices, ATeacherPicksTheSchoolsOfACountyAndPublishesANoticeThatReachesTheirPupils) {
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    openSelectorAsAreaManager();
    ASSERT_NE(selector, nullptr);
    EXPECT_STREQ(editor->GetSenderEdit()->GetText(), "Li Ming");
    CLCBase* county = selectorRow([](CCellData* node) {
        auto* area = dynamic_cast<CAreaCell*>(node);
        return area && area->AreaId() == 440106;
    });
    ASSERT_NE(county, nullptr) << "the city's counties are listed";
    openRow(county);
    CLCBase* school = selectorRow([](CCellData* node) { return dynamic_cast<CAreaSchool*>(node) && node->id == 501; });
    ASSERT_NE(school, nullptr) << "the county's schools came from the platform";
    tapNode(school->FindByName("xuan1"));
    tapNode(CLCBase::AsControl(selector->FindControl("Button_determine")));
    harness.advance(0.5f);
    ASSERT_EQ(running<CNoticeEditNew>(), editor);
    // The county's only school ticked ticks the county.
    EXPECT_EQ(editor->GetRange().lists[SelectorRange::kPupilAreas], std::vector<int32_t>{440106});
    writeTitle("Sports kit reminder");
    writeText("Thursday at six in the hall.");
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
    const std::string id = publish("Sports kit reminder");
    EXPECT_TRUE(objects.object(kPicture).has_value()) << "the picture was uploaded before the notice was published";
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(scopesOf(id), std::vector<std::string>{"8:440106:1"});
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

// The area manager picks single people: a member of a county's bureau on the bureau page and a pupil of
// his class on the groups page, both listed from the platform when their area and class are opened; the
// notice goes to those two alone.
TEST_F(DemoNotices, AnAreaManagerPicksABureauMemberAndAClassMemberAndOnlyTheyReceiveTheNotice) {
    openSelectorAsAreaManager();
    ASSERT_NE(selector, nullptr);
    tapNode(selector->GetTab(2));
    ASSERT_EQ(selector->GetCurrentPage(), 2);
    auto eduRow = [&](int level, int areaId) {
        return selectorRow([&](CCellData* node) {
            auto* edu = dynamic_cast<CEduCell*>(node);
            return edu && edu->level == level && (areaId == 0 ? edu->isRoot : !edu->isRoot && edu->AreaId() == areaId);
        });
    };
    tapNode(eduRow(3, 0)->FindByName("Image_down02"));
    tapNode(eduRow(3, 440100)->FindByName("Image_down02"));
    openRow(eduRow(3, 440106));
    ASSERT_NE(userBox(1001), nullptr) << "the members of the county's bureau came from the platform";
    EXPECT_EQ(userBox(1002), nullptr) << "the signed-in manager is not listed";
    tick(userBox(1003));

    tapNode(selector->GetTab(3));
    CLCBase* pupils = selectorRow([](CCellData* node) { return dynamic_cast<CZoneCell*>(node) && node->id == 602; });
    ASSERT_NE(pupils, nullptr) << "the manager's class is on the groups page";
    openRow(pupils);
    ASSERT_NE(userBox(2016), nullptr) << "the class's members came from the platform";
    tick(userBox(2016));
    tapNode(CLCBase::AsControl(selector->FindControl("Button_determine")));
    harness.advance(0.5f);
    ASSERT_EQ(running<CNoticeEditNew>(), editor);
    EXPECT_EQ(editor->GetRange().lists[SelectorRange::kUsers], (std::vector<int32_t>{1003, 2016}));
    writeTitle("Open lesson on Monday");
    writeText("Room 3, second period.");
    const std::string id = publish("Open lesson on Monday");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(scopesOf(id), (std::vector<std::string>{"128:1003:0", "128:2016:0"}));
    EXPECT_EQ(readerState(id.c_str(), 1003), "0/0");
    EXPECT_EQ(readerState(id.c_str(), 2016), "0/0");
    EXPECT_EQ(readerState(id.c_str(), 1001), "(none)") << "the other bureau member did not receive it";
    EXPECT_EQ(readerState(id.c_str(), 2017), "(none)") << "nor the rest of the class";
    EXPECT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
}

}  // namespace
