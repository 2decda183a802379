/*
 * Checks how a content screen turns one record into list rows, and how taps, long presses and
 * coming back to the screen act on them. Each test fills a record, opens a small subclass of the
 * screen on it through a global parameter, and reads the outcome from the list, the header's
 * labels or the recording services. Expected strings follow from the users, areas, names and texts
 * that the fixture sets up. The records belong to the fixture and stay retained until it is
 * destroyed.
 */
#include "ui/scene/CShowContentScene.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeResourcePlaces.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "tests/ui/ProgramScreenTest.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/scene/CShowContentInfo.h"
#include "ui/scene/CShowContentUserInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cocos2d::CCNode;

// The two ids differ so that the author's content counts as somebody else's for the signed-in
// reader; the interest toggle depends on that.
constexpr int kAuthor = 12;
constexpr int kReader = 40;

// A feature screen on the base: it counts the hooks and gives the link it is told.
class ShownEntry : public CShowContentScene {
public:
    CREATE_FUNC(ShownEntry);
    void OnAuthorTapped() override { ++authorTaps; }
    void OnInterestTapped() override { ++interestTaps; }
    std::string GetShareLink() override { return link; }

    int authorTaps = 0;
    int interestTaps = 0;
    std::string link;
};

// Counts the reloads and answers whether one is needed as told.
class Refresher : public CShowContentInfoBase {
public:
    void Reload(CShowContentInfo* record) override {
        // The record is changed in place, so a rebuild shows the new text only if it runs after
        // this call.
        ++reloads;
        record->text = "Corrected text";
    }
    bool NeedsReload() override { return needed; }
    bool needed = false;
    int reloads = 0;
};

void CollectLabels(CCNode* node, std::vector<std::string>* out) {
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
        out->push_back(label->getString());
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        CollectLabels(static_cast<CCNode*>(children->objectAtIndex(i)), out);
}

// Every part of the header row lies inside it.
bool InsideRow(CCNode* row) {
    const cocos2d::CCSize size = row->getContentSize();
    cocos2d::CCArray* children = row->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        // A child's bounding box is in the row's own coordinates, so it is held against 0 and the
        // row's size, with half a unit allowed for rounding. Deeper descendants are not looked at.
        const cocos2d::CCRect box = static_cast<CCNode*>(children->objectAtIndex(i))->boundingBox();
        if (box.getMinX() < -0.5f || box.getMinY() < -0.5f || box.getMaxX() > size.width + 0.5f ||
            box.getMaxY() > size.height + 0.5f)
            return false;
    }
    return true;
}

template <class Node>
int CountOf(CCNode* node) {
    int count = dynamic_cast<Node*>(node) ? 1 : 0;
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        count += CountOf<Node>(static_cast<CCNode*>(children->objectAtIndex(i)));
    return count;
}

class ShowContentScreen : public ProgramScreenTest {
protected:
    void SetUp() override {
        ProgramScreenTest::SetUp();
        // Short fixed texts let the tests spell out whole labels: with W as the ten-thousand sign,
        // a count of 12345 fills the read text as "Read 1.23W".
        UseTextTables(R"({"RscStrings":{"blog_ch_interest":"Follow","blog_view_uninterest":"Following",
            "blog_view_deletemsg":"Deleted","blog_read":"Read %s","btntxt_common_wan":"W"},
            "MsgStrings":{"msg_news_shell_url":"Copied %s"}})");
        user.userId = kReader;
        // The last two numbers of an area name the entries it lies in: 110105 points at 110000 and
        // 110100, 440305 at 440000 and 440300. A province has 0 in the final place.
        user.areas = {{110000, "Capital", 1, 110000, 0},     {110105, "East District", 3, 110000, 110100},
                      {110100, "Capital City", 2, 110000, 110100}, {440000, "South", 1, 440000, 0},
                      {440300, "Harbour", 2, 440000, 440300},       {440305, "Hill County", 3, 440000, 440300}};
        names.names[names.Key(kAuthor, false)] = "Mia";
        names.names[names.Key(7, true)] = "Class 7";
        names.names[names.Key(8, true)] = "Grade 3";
    }

    CShowContentInfo* NewRecord() {
        CShowContentInfo* record = CShowContentInfo::create();
        // The fixture takes a reference of its own and the deleter gives it back, so a record
        // outlasts the screens closed during a test and the raw pointer stays usable.
        record->retain();
        records.emplace_back(record, [](CShowContentInfo* r) { r->release(); });
        record->title = "An entry";
        record->uid = kAuthor;
        record->text = "Spring outing";
        // Two entries give three rows, because the note of the first becomes a text row between
        // them.
        record->contentJson = R"({"list":[{"type":10,"text":"We walked.","note":"photo by Mia"},)"
                              R"({"type":10,"text":"Then we ate."}]})";
        return record;
    }
    ShownEntry* Open(CShowContentInfo* record) {
        SetGlobalParam(CShowContentInfo::kParamName, record);
        ShownEntry* screen = ShownEntry::create();
        // The record is handed over only for the length of create(); clearing the parameter keeps
        // a later create() from picking up an old record.
        SetGlobalParam(CShowContentInfo::kParamName, nullptr);
        if (!screen)
            return nullptr;
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        holder->addChild(screen);
        harness.director().pushScene(holder);
        harness.step();
        return screen;
    }
    void Close() {
        harness.director().popScene();
        harness.step();
    }
    // Another screen over it, then back.
    void ComeBack() {
        // Covering the screen and popping the cover makes it leave and enter again, the moment at
        // which the refresher may be asked for a rebuild.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        Close();
    }
    // Each row as its layout group, order and kind.
    static std::vector<std::string> Rows(ShownEntry* screen) {
        std::vector<std::string> rows;
        CListView* list = screen->GetListView();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* control = CLCBase::AsControl(list->GetNodeAt(i));
            // The first cast that fits names the row, and a text row also carries its text, as in
            // "10.1 text:photo by Mia".
            std::string kind = dynamic_cast<CShowContentUserInfo*>(control) ? "header"
                               : dynamic_cast<CLCEdit*>(control)            ? "edit"
                               : dynamic_cast<CLCBGMusic*>(control)         ? "music"
                               : dynamic_cast<CLCText*>(control)            ? "text:" + static_cast<CLCText*>(control)->text
                                                                            : "other";
            rows.push_back(std::to_string(control->layoutOrder) + "." + std::to_string(control->layoutSubOrder) + " " +
                           kind);
        }
        return rows;
    }
    static CLCText* TextRow(ShownEntry* screen) {
        CListView* list = screen->GetListView();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* control = CLCBase::AsControl(list->GetNodeAt(i));
            // Takes the first row of the text group, and gives null when there is none or that row
            // is not a text control. Tests compare the pointer to tell whether the rows were
            // rebuilt.
            if (control->layoutOrder == CShowContentScene::kTextGroup)
                return dynamic_cast<CLCText*>(control);
        }
        return nullptr;
    }
    static std::vector<std::string> HeaderTexts(ShownEntry* screen) {
        std::vector<std::string> texts;
        if (CShowContentUserInfo* header = screen->GetHeader()) {
            header->Build();
            CollectLabels(header->contentNode, &texts);
        }
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    vqtest::RecordingSessionUser user;
    vqtest::ScopedService<vqSessionUserServices> userRegistered{&user};
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{&names};
    CDynaTextMng texts;
    vqtest::ScopedService<vqDynaTextServices> textsRegistered{&texts};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{&platform};
    std::vector<std::unique_ptr<CShowContentInfo, void (*)(CShowContentInfo*)>> records;
};

TEST_F(ShowContentScreen, TheRecordsPartsChooseTheRowsInTheirOrder) {
    struct Case {
        const char* name;
        // A bit set: 0x1 asks for the header, 0x2 for the text, 0x4 for the content, and -1 has
        // every bit on. An author id of 0 drops the header even when its bit is set, so 0x3 then
        // leaves the text alone.
        int parts;
        int uid;
        bool deleted;
        const char* content;
        // The deleted notice shares the header's group: it takes place 1 under a header and place
        // 0 without one. Music likewise joins the text's group as 2.1 and not the content's.
        // Broken content costs only its own rows; the screen is still made, even with no row at
        // all.
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"everything", -1, kAuthor, false, nullptr,
         {"1.0 header", "2.0 text:Spring outing", "10.0 edit", "10.1 text:photo by Mia", "10.2 edit"}},
        {"content alone", 0x4, kAuthor, false, nullptr, {"10.0 edit", "10.1 text:photo by Mia", "10.2 edit"}},
        {"no author id, no header", 0x3, 0, false, nullptr, {"2.0 text:Spring outing"}},
        {"deleted under its header", 0x1, kAuthor, true, nullptr, {"1.0 header", "1.1 text:Deleted"}},
        {"deleted without header", 0x2, kAuthor, true, nullptr, {"1.0 text:Deleted", "2.0 text:Spring outing"}},
        {"music after the text", 0x6, kAuthor, false, R"({"bg":{"type":31,"rsc":"m.mp3","d":3000},"list":[]})",
         {"2.0 text:Spring outing", "2.1 music"}},
        {"content that does not parse", -1, 0, false, "{\"list\":[", {"2.0 text:Spring outing"}},
        {"entries of the wrong shape are left out", 0x4, 0, false,
         R"({"bg":[1],"list":[1,"x",null,{"type":10,"text":"kept"}]})", {"10.0 edit"}},
        {"a list that is no array", 0x4, 0, false, R"({"list":{"type":10}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShowContentInfo* record = NewRecord();
        record->parts = c.parts;
        record->uid = c.uid;
        record->deleted = c.deleted;
        if (c.content)
            record->contentJson = c.content;
        ShownEntry* screen = Open(record);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Rows(screen), c.rows);
        Close();
    }
}

TEST_F(ShowContentScreen, AutoPlayStartsTheFirstAudioItemOnly) {
    // Downloads lie in one folder under their file names.
    vqtest::FakeResourcePlaces downloads;
    // The cache folder is the harness home, where both files are written beforehand, so the
    // expected path is that folder plus the file name.
    downloads.cacheDir = harness.home().root().string();
    harness.home().writeFile("a1.mp3", "ID3");
    harness.home().writeFile("a2.mp3", "ID3");
    for (bool autoPlay : {false, true}) {
        SCOPED_TRACE(autoPlay);
        platform.played.clear();
        CShowContentInfo* record = NewRecord();
        record->autoPlay = autoPlay;
        // A text entry comes ahead of both audio entries, so the first audio item is not the first
        // item.
        record->contentJson = R"({"list":[{"type":10,"text":"Listen"},{"type":22,"rsc":"a1.mp3","d":3000},)"
                              R"({"type":22,"rsc":"a2.mp3","d":3000}]})";
        ASSERT_NE(Open(record), nullptr);
        EXPECT_EQ(platform.played, autoPlay ? std::vector<std::string>{downloads.cacheDir + "/a1.mp3"}
                                            : std::vector<std::string>{});
        Close();
    }
}

TEST_F(ShowContentScreen, WithoutARecordNoScreenIsMade) {
    SetGlobalParam(CShowContentInfo::kParamName, nullptr);
    EXPECT_EQ(ShownEntry::create(), nullptr);
}

TEST_F(ShowContentScreen, TheHeaderShowsTheAuthorTheAreaByTheProvinceRuleAndTheReadCount) {
    struct Case {
        const char* name;
        int area;
        int groupId2;
        int groupId;
        // One label joins the area, the name for groupId2 and the name for groupId with nothing in
        // between: 440305 with 8 and 7 gives Harbour, Grade 3 and Class 7 run together. An id of 0
        // or an area not in the table adds nothing.
        const char* location;
    };
    const std::vector<Case> cases = {
        {"directly administered: the province", 110105, 0, 7, "CapitalClass 7"},
        {"else the city", 440305, 8, 7, "HarbourGrade 3Class 7"},
        {"a province alone", 440000, 0, 0, "South"},
        {"an unknown area", 999999, 0, 7, "Class 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShowContentInfo* record = NewRecord();
        record->areaId = c.area;
        record->groupId2 = c.groupId2;
        record->groupId = c.groupId;
        record->readCount = 12345;
        ShownEntry* screen = Open(record);
        ASSERT_NE(screen, nullptr);
        const std::vector<std::string> shown = HeaderTexts(screen);
        EXPECT_TRUE(Has(shown, "Mia"));
        EXPECT_TRUE(Has(shown, c.location));
        EXPECT_TRUE(Has(shown, "Read 1.23W")) << "ten-thousand form";
        EXPECT_TRUE(InsideRow(screen->GetHeader()->contentNode));
        Close();
    }
}

TEST_F(ShowContentScreen, TheInterestToggleIsOfferedOnlyOnOtherPeoplesContent) {
    struct Case {
        const char* name;
        int author;
        bool canInterest;
        bool interested;
        const char* toggle;
    };
    // The signed-in user is kReader, so the own-content case has the offer switched on and still
    // expects no toggle.
    const std::vector<Case> cases = {
        {"not yet followed", kAuthor, true, false, "Follow"},
        {"followed", kAuthor, true, true, "Following"},
        {"own content", kReader, true, false, nullptr},
        {"not offered", kAuthor, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShowContentInfo* record = NewRecord();
        record->uid = c.author;
        record->canInterest = c.canInterest;
        record->interested = c.interested;
        ShownEntry* screen = Open(record);
        ASSERT_NE(screen, nullptr);
        const std::vector<std::string> shown = HeaderTexts(screen);
        // The first check asks whether either wording is present, so a toggle that should be
        // missing is caught whatever its state. The second calls Has only for a non-null text,
        // because a std::string must not be built from a null pointer.
        EXPECT_EQ(Has(shown, "Follow") || Has(shown, "Following"), c.toggle != nullptr);
        EXPECT_TRUE(!c.toggle || Has(shown, c.toggle));
        Close();
    }
}

TEST_F(ShowContentScreen, HeaderTapsReachTheAuthorAndInterestHooks) {
    CShowContentInfo* record = NewRecord();
    record->canInterest = true;
    ShownEntry* screen = Open(record);
    ASSERT_NE(screen, nullptr);
    CShowContentUserInfo* header = screen->GetHeader();
    ASSERT_NE(header, nullptr);
    header->OnItemTouch(header->contentNode, 2);
    // Phase 2 is the finished touch; phase 1 is sent as well to show that it does not count. Of
    // the two interest touches just the second reaches the hook.
    header->OnInterestTouch(nullptr, 1);
    header->OnInterestTouch(nullptr, 2);
    EXPECT_EQ(screen->authorTaps, 1);
    EXPECT_EQ(screen->interestTaps, 1) << "only a finished touch";
    EXPECT_FALSE(screen->OnContentEvent(CLCBase::kEventClick, header, nullptr, nullptr));
}

TEST_F(ShowContentScreen, ABadgeThatCannotBeSetUpLeavesTheHeaderWithoutIt) {
    for (const char* badge : {"badges/gold.png", "badges/\"gold\".png"}) {
        SCOPED_TRACE(badge);
        CShowContentInfo* record = NewRecord();
        record->badge = badge;
        ShownEntry* screen = Open(record);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetHeader(), nullptr);
        CShowContentUserInfo* header = screen->GetHeader();
        ASSERT_TRUE(header->Build());
        EXPECT_TRUE(Has(HeaderTexts(screen), "Mia"));
        // The character at index 7 is the first after "badges/", a quote only in the second name,
        // where no image node is expected. HeaderTexts has built the header a second time by now,
        // so a count of 1 also shows that building again adds no second badge.
        EXPECT_EQ(CountOf<CDownloadImageNode>(header->contentNode), badge[7] == '"' ? 0 : 1);
        Close();
    }
}

TEST_F(ShowContentScreen, ALongPressOnTheTextCopiesTheShareLinkAndSaysSo) {
    CShowContentInfo* record = NewRecord();
    record->copyOnLongPress = true;
    ShownEntry* screen = Open(record);
    ASSERT_NE(screen, nullptr);
    CLCText* text = TextRow(screen);
    ASSERT_NE(text, nullptr);
    text->OnItemTouch(nullptr, 100);
    EXPECT_TRUE(platform.clipboard.empty()) << "an empty link copies nothing";
    EXPECT_TRUE(CMsgBox::GetOpenBoxes().empty());

    // The link is set after the screen was built and still takes effect, so it has to be asked for
    // at the press and not stored with the row.
    screen->link = "https://school.example/b/9";
    text->OnItemTouch(nullptr, 100);
    EXPECT_EQ(platform.clipboard, std::vector<std::string>{"https://school.example/b/9"});
    ASSERT_EQ(CMsgBox::GetOpenBoxes().size(), 1u);
    EXPECT_EQ(CMsgBox::GetOpenBoxes()[0]->message, "Copied https://school.example/b/9");
    EXPECT_EQ(CMsgBox::GetOpenBoxes()[0]->iconPath, "images/msgbox/exclamation.png");
}

TEST_F(ShowContentScreen, ComingBackRebuildsOnlyWhenTheRefresherAsks) {
    Refresher refresher;
    CShowContentInfo* record = NewRecord();
    record->parts = 0x2;
    record->SetRefresher(&refresher);
    ShownEntry* screen = Open(record);
    ASSERT_NE(screen, nullptr);
    CLCText* first = TextRow(screen);

    ComeBack();
    // The same pointer means the same row object: coming back without need neither reloads the
    // record nor recreates the rows.
    EXPECT_EQ(TextRow(screen), first) << "nothing changed";
    EXPECT_EQ(refresher.reloads, 0);

    refresher.needed = true;
    ComeBack();
    EXPECT_EQ(refresher.reloads, 1);
    EXPECT_EQ(Rows(screen), std::vector<std::string>{"2.0 text:Corrected text"}) << "reloaded, then rebuilt";
}

TEST_F(ShowContentScreen, ARecordWithoutARefresherOrWhoseRefresherWentIsNeverRebuilt) {
    auto refresher = std::make_unique<Refresher>();
    // This refresher would ask for a reload if it were still consulted. It is destroyed while set
    // on the record, so an unchanged row shows that its answer was not used.
    refresher->needed = true;
    CShowContentInfo* gone = NewRecord();
    gone->SetRefresher(refresher.get());
    refresher.reset();
    for (CShowContentInfo* record : {NewRecord(), gone}) {
        ShownEntry* screen = Open(record);
        ASSERT_NE(screen, nullptr);
        CLCText* first = TextRow(screen);
        ComeBack();
        EXPECT_EQ(TextRow(screen), first);
        Close();
    }
}

}  // namespace
