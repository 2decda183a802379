#include "app/public/CNewRscInfo.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "features/notices/current/CNewNoticeListScene.h"
#include "features/notices/current/CNoticeEditNew.h"
#include "features/notices/current/CNoticePreviewScene.h"
#include "features/notices/current/NoticeScopes.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingGlobalEvents.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vqtest;

namespace {

constexpr const char* kPublish = "/notice/base/publishnoticejsonv2";
constexpr const char* kLookUp = "/platform/userinfo/getuserinfo";
constexpr const char* kEditorTexts =
    R"({"RscStrings":{"notice_edit_sender_limit":"QL","research_select_city":"Every city"},)"
    R"("MsgStrings":{"notice_new_translate_error_at":"Name %d not found"}})";

// The scopes of a publish body as "type:id:role" texts.
std::vector<std::string> Scopes(vqJson* body) {
    std::vector<std::string> found;
    std::vector<vqJsonNode*>* scopes = body ? body->getArray("scopes") : nullptr;
    for (vqJsonNode* node : scopes ? *scopes : std::vector<vqJsonNode*>()) {
        vqJson* scope = node->getObject();
        found.push_back(std::to_string(scope->getInt("type", -9)) + ":" +
                        std::to_string(scope->getInt("id", -9)) + ":" +
                        std::to_string(scope->getInt("role", -9)));
    }
    return found;
}

class NoticeEditor : public NoticeScreenFixture {
protected:
    void SetUp() override {
        NoticeScreenFixture::SetUp();
        installTextTables(kEditorTexts);
        app.GetLoginUserInfo()->m_strUserName = "Ms Wang";
    }
    CNoticeEditNew* open(const SelectorRange& range = SelectorRange()) {
        return push<CNoticeEditNew>(range.IsEmpty() ? CNoticeEditNew::scene()
                                                    : CNoticeEditNew::sceneWithRange(range));
    }
    static SelectorRange classRange(int classId) {
        SelectorRange range;
        range.lists[SelectorRange::kClasses] = {classId};
        return range;
    }
    void type(CLCEdit* edit, const char* text) {
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->GetEditor(), nullptr) << "the edit is shown";
        edit->Focus();
        harness.typeText(text);
        harness.step();
    }
    // A text item, as the text screen of the content editor gives it.
    void write(CNoticeEditNew* editor, const char* text) {
        vqJson item;
        item.setInt("type", 10);
        item.setString("text", text);
        ASSERT_TRUE(editor->GetContent()->AddItemFromJson(nullptr, &item, true));
        harness.step();
    }
    void fill(CNoticeEditNew* editor, const char* title = "Sports day", const char* content = "Bring shoes") {
        type(editor->GetTitleEdit(), title);
        if (content)
            write(editor, content);
    }
    std::unique_ptr<vqJson> publishedBody() {
        std::vector<RecordedRequest> sent = requestsTo(kPublish);
        if (sent.empty())
            return nullptr;
        auto body = std::make_unique<vqJson>();
        return body->parse(sent.back().body.c_str()) ? std::move(body) : nullptr;
    }
    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (const auto& toast : dialogs.toasts)
            texts.push_back(toast.text);
        return texts;
    }

    vqUploadBatchProvider uploads;
    ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(NoticeEditor, TheFormIsCheckedInOrderAndTheFirstGapIsToasted) {
    struct Case {
        const char* what;
        bool withRange;
        const char* title;
        const char* sender;
        const char* content;
        const char* toast;
        // Typed as login names by a whole-platform sender.
        const char* loginNames = nullptr;
    } cases[] = {
        {"no receivers", false, "T", nullptr, "C", "@notice_new_no_range"},
        {"no title", true, nullptr, nullptr, "C", "@notice_new_no_title"},
        {"a sender of spaces", true, "T", "   ", "C", "@notice_new_no_sender"},
        {"the reserved word spread over the sender", true, "T", "aQbL", "C", "@notice_edit_sender_limit_msg"},
        {"no content", true, "T", nullptr, nullptr, "@notice_new_no_content"},
        {"login names of separators only", false, "T", nullptr, "C", "@notice_new_no_range", ";,\r\n;"},
        {"login names of spaces only", false, "T", nullptr, "C", "@notice_new_no_range", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.toasts.clear();
        setNoticePower(c.loginNames ? 0 : -1);
        CNoticeEditNew* editor = open(c.withRange ? classRange(301) : SelectorRange());
        ASSERT_NE(editor, nullptr);
        if (c.loginNames) {
            ASSERT_NE(editor->GetLoginNameEdit(), nullptr);
            editor->GetLoginNameEdit()->SetPlainText(c.loginNames);
        }
        if (c.title)
            type(editor->GetTitleEdit(), c.title);
        if (c.sender)
            editor->GetSenderEdit()->SetPlainText(c.sender);
        else
            editor->GetSenderEdit()->SetPlainText("Ms Wang");
        if (c.content)
            write(editor, c.content);
        EXPECT_FALSE(editor->Validate());
        EXPECT_EQ(toastTexts(), std::vector<std::string>{c.toast});
        harness.director().popScene();
        harness.step();
    }
    EXPECT_TRUE(requestsTo(kPublish).empty());
}

TEST_F(NoticeEditor, TheTitleAndSenderTakeNoMoreThanTheirLimits) {
    CNoticeEditNew* editor = open(classRange(301));
    ASSERT_NE(editor, nullptr);
    type(editor->GetTitleEdit(), std::string(26, 't').c_str());
    EXPECT_EQ(std::string(editor->GetTitleEdit()->GetText()), std::string(25, 't'));
    editor->GetSenderEdit()->SetPlainText("");
    type(editor->GetSenderEdit(), "abcdefghijk");
    EXPECT_EQ(std::string(editor->GetSenderEdit()->GetText()), "abcdefghij");
}

TEST_F(NoticeEditor, LimitsBelongToTheFirstKind) {
    CNoticeEditNew* editor = open(classRange(301));
    ASSERT_NE(editor, nullptr);
    click(editor->GetKindB());
    ASSERT_TRUE(editor->GetKindB()->checked);
    click(editor->GetLimit1());
    EXPECT_TRUE(editor->GetLimit1()->checked);
    EXPECT_TRUE(editor->GetKindA()->checked);
    EXPECT_FALSE(editor->GetKindB()->checked);
    click(editor->GetLimit2());
    click(editor->GetKindB());
    EXPECT_FALSE(editor->GetLimit1()->checked);
    EXPECT_FALSE(editor->GetLimit2()->checked);
    EXPECT_FALSE(editor->GetKindA()->checked);
    click(editor->GetKindB());
    EXPECT_TRUE(editor->GetKindB()->checked) << "a checked kind stays checked";
}

TEST_F(NoticeEditor, PublishingPostsTheNoticeAndLeavesForTheListToReload) {
    reply("POST", kPublish, R"({"result":0})");
    vqtest::RecordingGlobalEvents marks(vqEvents::kNoticesChanged);
    CNoticeEditNew* editor = open(classRange(301));
    ASSERT_NE(editor, nullptr);
    fill(editor);
    click(editor->GetLimit2());
    click(editor->GetPublishButton());
    ASSERT_TRUE(waitForRequestsTo(kPublish, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return running<CNoticeEditNew>() == nullptr; }));
    std::unique_ptr<vqJson> body = publishedBody();
    ASSERT_NE(body, nullptr);
    EXPECT_STREQ(body->getString("title", ""), "Sports day");
    EXPECT_STREQ(body->getString("creatorname", ""), "Ms Wang");
    EXPECT_EQ(body->getInt("type", 0), 1);
    EXPECT_EQ(body->getInt("limittype", 0), 2);
    EXPECT_EQ(Scopes(body.get()), std::vector<std::string>{"32:301:1"});
    vqJson content;
    ASSERT_TRUE(content.parse(body->getString("content", "")));
    ASSERT_NE(content.getArray("list"), nullptr);
    ASSERT_EQ(content.getArray("list")->size(), 1u);
    vqJson* item = content.getArray("list")->front()->getObject();
    EXPECT_EQ(item->getInt("type", 0), 10);
    EXPECT_NE(std::string(item->getString("content", "")).find("Bring shoes"), std::string::npos);
    EXPECT_EQ(marks.values, std::vector<intptr_t>{1});
    EXPECT_NE(GetGlobalParam("VAR_NEW_NOTICE"), nullptr);
    RemoveGlobalParam("VAR_NEW_NOTICE");
}

TEST_F(NoticeEditor, AFailedPublishKeepsTheEditorAndItsForm) {
    reply("POST", kPublish, R"({"result":5,"msg":"Closed for today"})");
    CNoticeEditNew* editor = open(classRange(301));
    ASSERT_NE(editor, nullptr);
    fill(editor);
    click(editor->GetPublishButton());
    ASSERT_TRUE(waitForRequestsTo(kPublish, 1));
    ASSERT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
    harness.step();
    EXPECT_EQ(running<CNoticeEditNew>(), editor);
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Sports day");
    EXPECT_EQ(GetGlobalParam("VAR_NEW_NOTICE"), nullptr);
}

TEST_F(NoticeEditor, LoginNamesAreLookedUpOneAfterAnotherAndSentAsUsers) {
    setNoticePower(0);
    server.on("GET", kLookUp, [](const RecordedRequest& request) {
        CannedReply answer;
        answer.contentType = "application/json";
        const std::string name = request.queryValue("loginname");
        answer.body = name == "ghost"    ? R"({"result":3})"
                      : name == "nobody" ? R"({"result":0,"data":{}})"
                                         : R"({"result":0,"data":{"user_info":{"id":)" +
                                               std::to_string(100 + name.size()) + "}}}";
        return answer;
    });
    reply("POST", kPublish, R"({"result":0})");
    struct Case {
        const char* names;
        std::vector<std::string> asked;
        const char* box;
        const char* toast;
        std::vector<std::string> scopes;
    } cases[] = {
        {"ann, bo;;cyd\n", {"ann", " bo", "cyd"}, nullptr, nullptr, {"128:103:0", "128:103:0", "128:103:0"}},
        {"ann;ghost;cyd", {"ann", "ghost"}, "Name 2 not found", nullptr, {}},
        {"nobody,ann", {"nobody", "ann"}, nullptr, "@notice_new_not_all_login_name_translate", {}},
        {"a\tb,ghost", {"a\tb", "ghost"}, "Name 2 not found", nullptr, {}},
    };
    size_t asked = 0;
    size_t published = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        dialogs.boxes.clear();
        dialogs.toasts.clear();
        CNoticeEditNew* editor = open();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->GetLoginNameEdit(), nullptr);
        fill(editor);
        editor->GetLoginNameEdit()->SetPlainText(c.names);
        EXPECT_TRUE(editor->Validate()) << "login names alone are a range";
        editor->StartPublish();
        ASSERT_TRUE(waitForRequestsTo(kLookUp, asked + c.asked.size()));
        ASSERT_TRUE(harness.stepUntil([] { return bean_notice::RequestBuilder::InFlight() == 0; }));
        std::vector<std::string> names;
        for (size_t i = asked; i < requestsTo(kLookUp).size(); ++i)
            names.push_back(requestsTo(kLookUp)[i].queryValue("loginname"));
        asked = requestsTo(kLookUp).size();
        EXPECT_EQ(names, c.asked);
        EXPECT_EQ(dialogs.boxTexts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        EXPECT_EQ(toastTexts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        if (c.scopes.empty()) {
            EXPECT_EQ(requestsTo(kPublish).size(), published);
            harness.director().popScene();
            harness.step();
            continue;
        }
        ASSERT_TRUE(waitForRequestsTo(kPublish, ++published));
        EXPECT_EQ(Scopes(publishedBody().get()), c.scopes);
        ASSERT_TRUE(harness.stepUntil([&] { return running<CNoticeEditNew>() == nullptr; }));
        RemoveGlobalParam("VAR_NEW_NOTICE");
    }
}

TEST_F(NoticeEditor, ScopesFollowTheRangeListsAndTheBureauLevels) {
    struct Case {
        const char* what;
        std::vector<int32_t> codes;
        std::vector<int> ownRegion;
        std::vector<std::string> scopes;
    } cases[] = {
        {"a city code sends the plain city id", {2000005}, {}, {"2:5:0"}},
        {"the bare city level sends the own region", {2000000}, {44, 45}, {"2:44:0", "2:45:0"}},
        {"the bare level without an own region stays", {2000000}, {}, {"2:2000000:0"}},
        {"a city before its whole level goes as the level", {2000005, 2000000}, {44}, {"2:44:0"}},
        {"a city before the bare level goes as the bare level", {2000005, 2000000}, {}, {"2:2000000:0"}},
        {"codes below the province base are dropped",
         {-3, 999999, 1000011, 3000007},
         {},
         {"1:11:0", "4:7:0"}},
    };
    for (const Case& c : cases) {
        SelectorRange range;
        range.lists[SelectorRange::kEduCodes] = c.codes;
        vqJson body;
        AppendNoticeScopes(&body, "scopes", range, {}, c.ownRegion);
        EXPECT_EQ(Scopes(&body), c.scopes) << c.what;
    }
    SelectorRange all;
    for (int list = 0; list < SelectorRange::kEduCodes; ++list)
        all.lists[list] = {list + 1};
    vqJson body;
    AppendNoticeScopes(&body, "scopes", all, {90}, {});
    EXPECT_EQ(Scopes(&body), (std::vector<std::string>{"8:1:3", "8:2:1", "16:3:3", "16:4:1", "32:5:1",
                                                       "64:6:0", "128:7:0", "128:90:0"}));
    EXPECT_EQ(SplitLoginNames(";;\r\n,"), std::vector<std::string>{});
}

// Content items of the editor beside text: a picture named by its cached resource.
constexpr const char* kPicture = R"({"type":23,"image":"image:kit.jpg","w":300,"h":200})";

TEST_F(NoticeEditor, ThePictureOptionsOfAWholePlatformSenderMarkTheSavedPictures) {
    struct Case {
        bool noBorder, noPopup;
        int nogap, nvi;
    } cases[] = {{false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 1}, {true, true, 1, 1}};
    setNoticePower(0);
    installTextTables(R"({"RscStrings":{"notice_eidt_pic_no_border":"Pictures without a border",)"
                      R"("notice_eidt_pic_no_popup":"Pictures do not open"}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.noBorder) + std::to_string(c.noPopup));
        CNoticeEditNew* editor = open(classRange(301));
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->GetPictureNoBorder(), nullptr);
        ASSERT_NE(editor->GetPictureNoPopup(), nullptr);
        auto label = [](CLCCheckButton* button) {
            return dynamic_cast<CLCText*>(button->FindByName("Label_103"))->GetDisplayText();
        };
        EXPECT_EQ(label(editor->GetPictureNoBorder()), "Pictures without a border");
        EXPECT_EQ(label(editor->GetPictureNoPopup()), "Pictures do not open");
        EXPECT_EQ(label(editor->GetLimit1()), "Receivers must confirm") << "the row cloned stays as it was";
        vqJson picture;
        ASSERT_TRUE(picture.parse(kPicture));
        ASSERT_TRUE(editor->GetContent()->AddItemFromJson(nullptr, &picture, true));
        click(editor->GetKindB());
        if (c.noBorder)
            click(editor->GetPictureNoBorder());
        if (c.noPopup)
            click(editor->GetPictureNoPopup());
        EXPECT_EQ(editor->GetPictureNoBorder()->checked, c.noBorder);
        EXPECT_TRUE(editor->GetKindB()->checked) << "picture options are no limits";
        ASSERT_TRUE(editor->ShowPreview());
        auto* saved = static_cast<vqJson*>(GetGlobalParam("VAR_NOTICE_CONTENT"));
        ASSERT_NE(saved, nullptr);
        ASSERT_EQ(saved->getArray("list")->size(), 1u);
        vqJson* item = saved->getArray("list")->front()->getObject();
        EXPECT_STREQ(item->getString("image", ""), "image:kit.jpg");
        EXPECT_EQ(item->getInt("nogap", 0), c.nogap);
        EXPECT_EQ(item->getInt("nvi", 0), c.nvi);
        EXPECT_EQ(CLCBase::GetSaveFlag(), 0) << "the option word is given back";
        RemoveGlobalParam("VAR_NOTICE_CONTENT");
        harness.director().popToRootScene();
        harness.step();
    }
    setNoticePower(5);
    CNoticeEditNew* regional = open(classRange(301));
    ASSERT_NE(regional, nullptr);
    EXPECT_EQ(regional->GetPictureNoBorder(), nullptr);
    EXPECT_EQ(regional->GetLoginNameEdit(), nullptr);
}

TEST_F(NoticeEditor, PublishingFromThePreviewClosesBothScreens) {
    reply("POST", kPublish, R"({"result":0})");
    CNoticeEditNew* editor = open(classRange(301));
    ASSERT_NE(editor, nullptr);
    fill(editor);
    click(editor->GetPreviewButton());
    auto* preview = running<CNoticePreviewScene>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitleLabel()->GetDisplayText(), "Sports day");
    EXPECT_GT(preview->GetContentList()->GetCellCount(), 1) << "the header and the content";
    click(preview->GetPublishButton());
    ASSERT_TRUE(waitForRequestsTo(kPublish, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == scene; }));
    RemoveGlobalParam("VAR_NEW_NOTICE");
}

TEST_F(NoticeEditor, APreviewShowsAWrappingTitleSmallerAndWithoutContentOnlyItsHeader) {
    CNoticePreviewScene* empty = push<CNoticePreviewScene>(CNoticePreviewScene::sceneFor(nullptr));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetContentList()->GetCellCount(), 1);
    const float layoutFont = empty->GetTitleLabel()->fontSize;

    vqJson doc;
    doc.setString("title", "A title long enough to need a second line in the header of the preview");
    SetGlobalParam("VAR_NOTICE_CONTENT", &doc);
    CNoticePreviewScene* wrapped = push<CNoticePreviewScene>(CNoticePreviewScene::sceneFor(nullptr));
    RemoveGlobalParam("VAR_NOTICE_CONTENT");
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->GetTitleLabel()->fontSize, layoutFont - CNoticePreviewScene::kWrappedTitleShrink);
    doc.setString("title", "Short");
    SetGlobalParam("VAR_NOTICE_CONTENT", &doc);
    CNoticePreviewScene* single = push<CNoticePreviewScene>(CNoticePreviewScene::sceneFor(nullptr));
    RemoveGlobalParam("VAR_NOTICE_CONTENT");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetTitleLabel()->fontSize, layoutFont);
}

TEST_F(NoticeEditor, EditingANoticeAsNewStartsFromItsTitleAndContent) {
    vqJson content;
    ASSERT_TRUE(content.parse(R"({"list":[{"type":10,"text":"Old words"}]})"));
    std::string title = "Old title";
    SetGlobalParam("VAR_NOTICE_TITLE", &title);
    SetGlobalParam("VAR_NOTICE_CONTENT", &content);
    CNoticeEditNew* editor = open(classRange(301));
    RemoveGlobalParam("VAR_NOTICE_TITLE");
    RemoveGlobalParam("VAR_NOTICE_CONTENT");
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Old title");
    EXPECT_TRUE(editor->Validate());
}

TEST_F(NoticeEditor, ASharedResourceGivesTheTitleAndItsItemOnlyWhenItHasOne) {
    constexpr const char* kVideo = R"({"type":30,"rsc":"videos/f.mp4","w":640,"h":360,"d":5000})";
    struct Case {
        const char* typeName;
        std::string content;
        std::string summary;
        int state;
        int videos;
    } cases[] = {
        {"micro", std::string(R"({"micro":{"video":)") + kVideo + "}}", "", 0, 1},
        {"clip", std::string(R"({"clip":)") + kVideo + "}", "", 0, 1},
        {"other", std::string(R"({"micro":)") + kVideo + "}", "", 0, 0},
        {"micro", "not json", "", 0, 0},
        {"", "", std::string(R"({"video":)") + kVideo + "}", CNewRscInfo::kReadyState, 1},
        {"", "", std::string(R"({"video":)") + kVideo + "}", 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typeName) + " " + c.content + " " + c.summary);
        CNewRscInfo* resource = CNewRscInfo::create();
        resource->title = "Fractions";
        resource->content = c.content;
        resource->summary = c.summary;
        resource->video_id = "videos/f.mp4";
        resource->res_state = c.state;
        std::string typeName = c.typeName;
        SetGlobalParam("RscInfo", resource);
        SetGlobalParam("RscTypeName", &typeName);
        CNoticeEditNew* editor = open(classRange(301));
        RemoveGlobalParam("RscInfo");
        RemoveGlobalParam("RscTypeName");
        ASSERT_NE(editor, nullptr);
        EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Fractions");
        write(editor, "Watch this");
        ASSERT_TRUE(editor->ShowPreview());
        auto* saved = static_cast<vqJson*>(GetGlobalParam("VAR_NOTICE_CONTENT"));
        ASSERT_NE(saved, nullptr);
        std::vector<int> types;
        for (vqJsonNode* node : *saved->getArray("list"))
            types.push_back(node->getObject()->getInt("type", 0));
        EXPECT_EQ(types, c.videos ? (std::vector<int>{30, 10}) : std::vector<int>{10}) << "the item, then the text";
        RemoveGlobalParam("VAR_NOTICE_CONTENT");
        harness.director().popToRootScene();
        harness.step();
    }
}

}  // namespace

namespace {

TEST_F(NoticeEditor, ANoticeComposedFromTheListShowsAmongTheSentOnesAfterPublishing) {
    constexpr const char* kReceived = "/notice/base/getuserreceivelist";
    constexpr const char* kSent = "/notice/base/getuserpublishlist";
    setNoticePower(5);
    reply("GET", kReceived, NoticeList({}));
    reply("GET", kSent, NoticeList({}));
    reply("POST", kPublish, R"({"result":0})");
    auto* list = push<CNewNoticeListScene>(CNewNoticeListScene::sceneFromApp(nullptr));
    ASSERT_NE(list, nullptr);
    click(list->GetComposeButton());
    CNoticeEditNew* editor = running<CNoticeEditNew>();
    ASSERT_NE(editor, nullptr);
    editor->OnRangeSelected(classRange(301));
    fill(editor);
    click(editor->GetPublishButton());
    ASSERT_TRUE(harness.stepUntil([&] { return running<CNewNoticeListScene>() == list; }));
    ASSERT_TRUE(waitForRequestsTo(kSent, 1)) << "the sent notices are shown and loaded";
    EXPECT_EQ(GetGlobalParam("VAR_NEW_NOTICE"), nullptr) << "the list took the mark";
    EXPECT_TRUE(list->GetTabButton(1)->checked);
}

}  // namespace
