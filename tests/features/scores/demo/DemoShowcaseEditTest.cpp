/*
 * Checks how the showcase's entries become links, how the stored document is rewritten around
 * them, and how the page's menus and edit dialog drive both. The first tests call the link builder
 * and the document class directly, without a page. The later ones run the real screen against a
 * loopback server whose GET returns one shared text and whose POST replaces it. Whatever a write
 * sends therefore comes back in the read that follows it, and a finished change is recognised by a
 * second read with the screen no longer writing. Several tests compare the whole written text, so
 * the order of its elements matters as much as their content.
 */
#include "features/scores/demo/CDemoEditDialog.h"
#include "features/scores/demo/CDemoInfo.h"
#include "features/scores/demo/CDemoScene.h"
#include "features/scores/demo/CLCDemoCell.h"
#include "features/scores/demo/vqDemoDocument.h"
#include "features/scores/demo/vqDemoKinds.h"

#include "app/public/CAppInfo.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCTitleWithIcon.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The handlers are registered under these paths and the tests count requests by them, so both
// sides have to use the same constants.
constexpr const char* kRead = "/ssp/kv/pget.ashx";
constexpr const char* kWrite = "/ssp/kv/pset.ashx";

// The kind picks the target and its id parameter. For kind 26 the range decides the parameter as
// well: 2 and 4 give areaid, 5 schoolid, 6 classid and 7 uid, while 0 and 1 have none and are
// refused. Only kind 25 puts its title into the link, form-encoded, so "News & more #1" becomes
// "News+%26+more+%231" and its & cannot start another parameter. 2147483647 is the largest id
// taken; 2147483648 is refused.
TEST(DemoShowcaseLinks, EachKindWritesItsLinkAndRefusesWhatNamesNothingChosen) {
    struct Case {
        int type;
        const char* id;
        const char* title;
        int range;
        const char* link;  // null: no link
    } cases[] = {
        {20, "5", "", 7, "vqshell://HomeWork?uid=5"},
        {20, "1", "", 7, "vqshell://HomeWork?uid=1"},
        {21, "601", "", 6, "vqshell://ClassMoments?classid=601"},
        {22, "41", "", 3, "vqshell://huodong?id=41"},
        {23, "2001", "", 7, "vqshell://huodong?uid=2001"},
        {24, "602", "", 6, "vqshell://chengji?classid=602"},
        {25, "7", "News & more #1", 5, "vqshell://campusinfo2?channelid=7&title=News+%26+more+%231"},
        {27, "2147483647", "", 7, "vqshell://artshow?uid=2147483647"},
        {26, "9", "", 2, "vqshell://blog?areaid=9"},
        {26, "9", "", 4, "vqshell://blog?areaid=9"},
        {26, "9", "", 5, "vqshell://blog?schoolid=9"},
        {26, "9", "", 6, "vqshell://blog?classid=9"},
        {26, "9", "", 7, "vqshell://blog?uid=9"},
        {26, "9", "", 1, nullptr},
        {26, "9", "", 0, nullptr},
        {19, "9", "", 7, nullptr},
        {28, "9", "", 7, nullptr},
        // Ids that are not a plain number from 1 to 2^31 - 1 would name content nobody chose.
        {20, "12ab", "", 7, nullptr},
        {20, "0", "", 7, nullptr},
        {20, "", "", 7, nullptr},
        {20, "2147483648", "", 7, nullptr},
        {20, "99999999999", "", 7, nullptr},
        {20, "+5", "", 7, nullptr},
        {20, " 5", "", 7, nullptr},
        {20, "-5", "", 7, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.id + "' " + std::to_string(c.range));
        // The preset text shows that a successful call replaces the string instead of appending to
        // it. After a refusal only the return value is checked.
        std::string link = "unchanged";
        EXPECT_EQ(CDemoScene::BuildLink(&link, c.type, c.id, c.title, c.range), c.link != nullptr);
        if (c.link) {
            EXPECT_EQ(link, c.link);
        }
    }
}

class DemoShowcaseDocument : public ::testing::Test {
protected:
    // The index is the element's place in the document's list, counted over all elements, also
    // those the page does not show. It is how an entry on the page is matched to the element it
    // was read from.
    CDemoInfo* shownEntry(int index, int type, const char* uri, const char* note, int range) {
        CDemoInfo* entry = CDemoInfo::create();
        entry->index = index;
        entry->type = type;
        entry->uri = uri;
        entry->note = note;
        entry->range = range;
        return entry;
    }
};

// Compose takes the entries in page order, the one to leave out and the one to add. Here the page
// showed elements 3 and 0, and 3 is left out, so the list becomes element 0, the edited entry,
// then the unshown elements 1 and 2 in document order. The unshown ones keep what the page has no
// use for: the member "extra" and the bare number 7. The members introduce and theme are kept too,
// while the empty poster does not appear in the expected text.
TEST_F(DemoShowcaseDocument, AWriteKeepsWhatThePageDidNotShowAndTheDocumentsOtherMembers) {
    vqDemoDocument document;
    ASSERT_TRUE(document.Parse(
        R"({"poster":"","introduce":"vqshell://intro?id=1","theme":{"dark":true},)"
        R"("list":[{"type":24,"uri":"vqshell://chengji?classid=602","note":"a","range":6},)"
        R"({"type":26,"uri":"vqshell://blog?uid=3","note":"no blogs here","range":7,"extra":1},7,)"
        R"({"type":20,"uri":"vqshell://HomeWork?uid=5","note":"b","range":7}]})"));
    // The page showed elements 3 and 0 (in that order); element 3 is replaced by an edit.
    CDemoInfo* homework = shownEntry(3, 20, "vqshell://HomeWork?uid=5", "b", 7);
    CDemoInfo* scores = shownEntry(0, 24, "vqshell://chengji?classid=602", "a", 6);
    // This entry has index 0, the same as the scores entry, and both are still written: an added
    // entry is not matched by its index. The quotes in the note have to come out escaped.
    CDemoInfo* edited = shownEntry(0, 20, "vqshell://HomeWork?uid=6", "c \"quoted\"", 7);
    EXPECT_EQ(document.Compose({homework, scores}, homework, edited),
              R"({"introduce":"vqshell://intro?id=1","theme":{"dark":true},"list":[)"
              R"({"type":24,"uri":"vqshell://chengji?classid=602","note":"a","range":6},)"
              R"({"type":20,"uri":"vqshell://HomeWork?uid=6","note":"c \"quoted\"","range":7},)"
              R"({"type":26,"uri":"vqshell://blog?uid=3","note":"no blogs here","range":7,"extra":1},7]})");
    // A delete writes the rest; nothing added.
    EXPECT_EQ(document.Compose({homework, scores}, scores, nullptr),
              R"({"introduce":"vqshell://intro?id=1","theme":{"dark":true},"list":[)"
              R"({"type":20,"uri":"vqshell://HomeWork?uid=5","note":"b","range":7},)"
              R"({"type":26,"uri":"vqshell://blog?uid=3","note":"no blogs here","range":7,"extra":1},7]})");
}

// A failed Parse must leave the earlier document in place, because a later Compose would otherwise
// write a list without the members that were there. An array is refused even when it holds an
// object with a list, and so is an object cut off in the middle.
TEST_F(DemoShowcaseDocument, ATextThatIsNotAnObjectKeepsTheDocumentRead) {
    vqDemoDocument document;
    ASSERT_TRUE(document.Parse(R"({"case":"vqshell://case?id=2","list":[]})"));
    for (const char* text : {"", "not JSON", "[1,2]", "  [{\"list\":[]}]", "{\"list\":"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(document.Parse(text));
        EXPECT_EQ(document.Compose({}, nullptr, nullptr), R"({"case":"vqshell://case?id=2","list":[]})");
    }
}

// The page reads at most kMaxEntries elements, but a write has to carry all the others along.
// Element i holds uid i + 1, and removing the first shifts the rest by one, so written element k
// holds uid k + 2: 0 gives 2, 499 gives 501 and 598 gives 600.
TEST_F(DemoShowcaseDocument, ElementsBeyondWhatThePageReadsAreKeptInTheirOrder) {
    std::string text = R"({"list":[)";
    std::vector<CDemoInfo*> shown;
    for (int i = 0; i < 600; ++i) {
        const std::string uri = "vqshell://HomeWork?uid=" + std::to_string(i + 1);
        text += (i ? "," : "") + std::string(R"({"type":20,"uri":")") + uri + R"(","note":"n","range":7})";
        // Only these count as shown; Compose has to take the elements after them from the parsed
        // document.
        if (i < static_cast<int>(CDemoScene::kMaxEntries))
            shown.push_back(shownEntry(i, 20, uri.c_str(), "n", 7));
    }
    vqDemoDocument document;
    ASSERT_TRUE(document.Parse(text + "]}"));
    const std::string written = document.Compose(shown, shown[0], nullptr);
    vqJson parsed;
    ASSERT_TRUE(parsed.parse(written.c_str()));
    std::vector<vqJsonNode*>* list = parsed.getArray("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 599u);
    EXPECT_STREQ((*list)[0]->getObject()->getString("uri", ""), "vqshell://HomeWork?uid=2");
    EXPECT_STREQ((*list)[499]->getObject()->getString("uri", ""), "vqshell://HomeWork?uid=501");
    EXPECT_STREQ((*list)[598]->getObject()->getString("uri", ""), "vqshell://HomeWork?uid=600");
}

// The showcase against a loopback key-value store that keeps what is written.
class DemoShowcaseEditing : public vqtest::SignedInScreenFixture {
protected:
    // The handlers work on this fixture's members, so the server is stopped before anything is
    // taken down. Each release pairs with the retain in addApp.
    ~DemoShowcaseEditing() override {
        server.stop();
        for (CAppInfo* app : apps)
            app->release();
    }
    void SetUp() override {
        // The document travels as a string inside the reply's own JSON, so it goes through vqJson
        // to have its quotes escaped. It is read at request time, and a read after a write returns
        // the new text.
        server.on("GET", kRead, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            vqJson reply;
            reply.setStdString("Id", "Demo_DemoList");
            reply.setStdString("value", stored);
            std::string text;
            reply.toString(&text);
            return vqtest::jsonReply(text);
        });
        server.on("POST", kWrite, [this](const vqtest::RecordedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            // The refusal is looked at before the text is stored, so a refused write leaves the
            // document as it was. The refusal is carried by result and msg in the body.
            if (!refusal.empty())
                return vqtest::jsonReply(R"({"result":403,"msg":")" + refusal + R"("})");
            // The posted value replaces the whole document; nothing is merged here. An element the
            // page forgot to send would be lost, and the tests would see it.
            stored = request.formValue("value");
            vqtest::CannedReply reply = vqtest::jsonReply(R"({"result":0})");
            // Only the answer is held back. By then the store already has the new text, as with a
            // real server whose reply is slow.
            reply.holdUntilReleased = holdWrites;
            return reply;
        });
        addApp(1044, "Homework", "vqshell://HomeWork");
        addApp(1036, "Campaigns", "vqshell://huodong");
        addApp(1074, "Exam scores", "vqshell://chengji");
        addApp(1093, "Blogs", "vqshell://blog");
        // The shipped texts: the menus show only rows that have one.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        // Without VQ_SOURCE_DIR the path starts at the working directory, which then has to be the
        // source root. A file that does not open reads as an empty text, and the menus would lack
        // their rows.
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        const std::string texts((std::istreambuf_iterator<char>(tables)), std::istreambuf_iterator<char>());
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), texts.c_str());
        runScene();
    }
    // The retain keeps the record alive for as long as the fixture lists it in apps; the
    // destructor gives that reference back.
    void addApp(int id, const char* name, const char* uri) {
        CAppInfo* record = CAppInfo::create();
        record->retain();
        record->m_nAppId = id;
        record->m_strName = name;
        record->SetURIs(uri, "");
        shell.apps[id] = record;
        apps.push_back(record);
    }
    // With an empty list the session's powers are left untouched, so a test that opens the page
    // under several powers has to clear them itself. The screen is found through the scene's user
    // object, and the result is null if that is no CDemoScene.
    CDemoScene* open(std::vector<int> zones) {
        if (!zones.empty())
            session.powers[CDemoScene::kAppId].zones = zones;
        cocos2d::CCScene* scene = CDemoScene::scene();
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = dynamic_cast<CDemoScene*>(static_cast<cocos2d::CCObject*>(scene->getUserObject()));
        // The request having reached the server is not enough, since its reply still has to be
        // handled. The waiting box going away marks that the rows are there.
        if (screen)
            harness.stepUntil(
                [&] { return !server.requestsTo(kRead).empty() && !dialogs.IsWaitingBoxShown(); });
        return screen;
    }
    // The page's rows: "# group" for a header, "type id" for an entry.
    static std::vector<std::string> rows(CDemoScene* screen) {
        std::vector<std::string> shown;
        CListView* list = screen->GetList();
        // A cell whose node is neither a header nor an entry adds no text, so this list does not
        // reveal spacers.
        for (int i = 0; i < list->GetCellCount(); ++i) {
            cocos2d::CCNode* node = list->GetCellAt(i)->GetNode();
            if (auto* header = dynamic_cast<CLCIconText*>(node))
                shown.push_back("# " + header->text);
            else if (auto* cell = dynamic_cast<CLCDemoCell*>(node))
                shown.push_back(std::to_string(cell->GetInfo()->type) + " " +
                                std::to_string(cell->GetInfo()->id));
        }
        return shown;
    }
    // The id is the one at the end of the entry's link, such as 602 for "classid=602". The result
    // is null when no entry has it, and the tests use the cell unchecked, so they ask only for ids
    // known to be on the page.
    CLCDemoCell* cellOf(CDemoScene* screen, int id) {
        for (unsigned i = 0; i < screen->GetEntries()->count(); ++i) {
            auto* entry = static_cast<CDemoInfo*>(screen->GetEntries()->objectAtIndex(i));
            if (entry->id == id)
                return entry->cell;
        }
        return nullptr;
    }
    // The menu is looked for among the direct children of the running scene. A scene without
    // children and one without a menu both give null, which is how tests check that no menu was
    // opened.
    CNodeSelect* shownMenu() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* menu =
                    dynamic_cast<CNodeSelect*>(static_cast<cocos2d::CCObject*>(children->objectAtIndex(i))))
                return menu;
        return nullptr;
    }
    // A tap on the row of the shown menu (rows and separators alternate).
    void chooseFromMenu(int row) {
        CNodeSelect* menu = shownMenu();
        // A fatal assertion in a helper leaves only the helper, and the test goes on. The tests
        // therefore check the dialog again after choosing.
        ASSERT_NE(menu, nullptr);
        // Row 2 is cell 4: cells 0, 2 and 4 are rows, 1 and 3 the separators between them.
        tap(menu->GetList()->GetCellAt(2 * row)->GetNode());
        harness.step();
    }
    // The first bottom item has to be the button row. Button 0 confirms and may start a write;
    // button 1 closes the dialog.
    void tapDialogButton(CDemoEditDialog* dialog, int index) {
        auto* buttons = static_cast<CLCMultiNodeButton*>(dialog->bottomItems->objectAtIndex(0));
        // Once the dialog has slid in.
        harness.advance(CBottomListView::kSlideSeconds + 0.1f);
        tap(buttons->GetItem(index));
    }
    // A range index of -1 leaves the choice as it is, and a dialog without a range switch ignores
    // the index. Indexes count from 0 while ranges count from 1, so index 4 chooses range 5.
    void fill(CDemoEditDialog* dialog, const char* id, const char* note, int rangeIndex) {
        dialog->GetIdEdit()->SetPlainText(id);
        dialog->GetNoteEdit()->SetPlainText(note);
        if (rangeIndex >= 0 && dialog->GetRangeSwitch())
            dialog->GetRangeSwitch()->SetItemSelected(rangeIndex, true);
    }
    // Takes the same lock as the handlers and returns a copy, so the caller can compare it without
    // holding the lock.
    std::string storedText() {
        std::lock_guard<std::mutex> lock(mutex);
        return stored;
    }

    vqtest::RecordingShell shell;
    // Declared after the shell it registers: members are built in this order and destroyed in
    // reverse, so the registration ends while the shell still exists.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    std::vector<CAppInfo*> apps;
    std::mutex mutex;
    // The order here differs from the page's on purpose of the comparisons: the page puts kind 20
    // before 24, and written texts follow the page. The third entry has no app, so it can reach a
    // written text only by being carried over unshown.
    std::string stored =
        R"({"list":[{"type":24,"uri":"vqshell://chengji?classid=602","note":"Scores","range":6},)"
        R"({"type":20,"uri":"vqshell://HomeWork?uid=2001","note":"Homework","range":7},)"
        R"({"type":26,"uri":"vqshell://nowhere?uid=1","note":"No app","range":7}]})";
    // While this is not empty, each write is answered with it as the message and nothing is
    // stored.
    std::string refusal;
    // Looked at once for each accepted write. Clearing it does not free a reply already held;
    // server.release() does that.
    bool holdWrites = false;
    // Declared after the mutex and the texts its handlers use, so it is destroyed before them.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

// Runs the same page under three powers. The rows are the same for all, but the "more" button and
// the entry menu appear only for the zone list {0}. The city's list {440100, 0} contains a 0 as
// well, so merely finding a 0 in the list must not count as the whole platform.
TEST_F(DemoShowcaseEditing, OnlyAHolderOfTheAppOverThePlatformIsOfferedMoreAndTheEntryMenu) {
    struct Case {
        const char* name;
        std::vector<int> zones;
        bool admin;
    } cases[] = {{"no power", {}, false}, {"a city", {440100, 0}, false}, {"the platform", {0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case has no zones and open would then keep whatever powers the session had.
        session.powers.clear();
        CDemoScene* screen = open(c.zones);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(rows(screen),
                  (std::vector<std::string>{"# Homework", "20 2001", "# Exam scores", "24 602"}));
        cocos2d::ui::Widget* more = screen->GetWidget("top", "more");
        // A missing button and a hidden one count the same: either way nothing is offered.
        EXPECT_EQ(more && more->isVisible(), c.admin);
        // Event 100 on a cell is what brings up the entry menu, so without the power it has to
        // pass without one.
        cellOf(screen, 2001)->OnCellTouch(nullptr, 100);
        harness.step();
        EXPECT_EQ(shownMenu() != nullptr, c.admin);
        harness.director().popScene();
        harness.step();
    }
}

// Walks the whole path: button, menu of kinds, dialog, write, second read. The written list holds
// the shown entries in page order (20, 24), then the new one (22), then the unshown 26. After the
// second read the page sorts again, so the new campaign stands between the homework and the exam
// scores, although it was written after both.
TEST_F(DemoShowcaseEditing, ANewEntryIsWrittenWithTheEntriesShownAndWhatThePageLeftOut) {
    CDemoScene* screen = open({0});
    ASSERT_NE(screen, nullptr);
    tap(screen->GetWidget("top", "more"));
    // The eight kinds; the third is a campaign.
    chooseFromMenu(2);
    CDemoEditDialog* dialog = screen->GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetEditType(), 22);
    ASSERT_NE(dialog->GetRangeSwitch(), nullptr);
    // The id and note only; the range is left for the tap below, so the touch path of the switch
    // is covered too.
    fill(dialog, "41", "Spring fair", -1);
    // The school, chosen by a tap as the user would.
    harness.advance(CBottomListView::kSlideSeconds + 0.1f);
    // Item 4 is the fifth, which gives range 5.
    tap(dialog->GetRangeSwitch()->GetItem(4)->node);
    EXPECT_EQ(dialog->ChosenRange(), 5);
    tapDialogButton(dialog, 0);
    // The first read belongs to opening the page, the second follows the accepted write. The rows
    // compared below come from that second read.
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(kRead).size() == 2 && !screen->IsWriting(); }));
    const vqtest::RecordedRequest write = server.requestsTo(kWrite).at(0);
    EXPECT_EQ(write.queryValue("app_id"), "1132");
    EXPECT_EQ(write.queryValue("key"), "Demo_DemoList");
    EXPECT_EQ(write.formValue("value"),
              R"({"list":[{"type":20,"uri":"vqshell://HomeWork?uid=2001","note":"Homework","range":7},)"
              R"({"type":24,"uri":"vqshell://chengji?classid=602","note":"Scores","range":6},)"
              R"({"type":22,"uri":"vqshell://huodong?id=41","note":"Spring fair","range":5},)"
              R"({"type":26,"uri":"vqshell://nowhere?uid=1","note":"No app","range":7}]})");
    EXPECT_EQ(screen->GetDialog(), nullptr);
    EXPECT_EQ(rows(screen), (std::vector<std::string>{"# Homework", "20 2001", "# Campaigns", "22 41",
                                                      "# Exam scores", "24 602"}));
}

// Each case fails one check: an empty id or note, no range, an id that is no usable number, and a
// choice for which no link exists. In each one the dialog must stay with its input and exactly one
// message must appear.
TEST_F(DemoShowcaseEditing, OkTellsWhyItCannotWriteAndTheDialogKeepsWhatWasTyped) {
    CDemoScene* screen = open({0});
    ASSERT_NE(screen, nullptr);
    // In the last case index 0 chooses range 1, for which BuildLink refuses kind 26. The id
    // 99999999999 consists of digits only but lies beyond 2147483647, so it gets the same message
    // as "12ab".
    struct Case {
        int type;
        const char* id;
        const char* note;
        int rangeIndex;  // -1: none chosen
        const char* told;
    } cases[] = {
        {22, "", "A note", 2, "@demo_fill_fields"},
        {22, "41", "", 2, "@demo_fill_fields"},
        {22, "41", "A note", -1, "@demo_choose_range"},
        {20, "12ab", "A note", -1, "@demo_bad_id"},
        {20, "99999999999", "A note", -1, "@demo_bad_id"},
        {26, "9", "A blog of the nation", 0, "@demo_no_link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.told);
        // A null entry asks for a new one of this kind, without going through the menu.
        screen->ShowEditDialog(nullptr, c.type);
        CDemoEditDialog* dialog = screen->GetDialog();
        ASSERT_NE(dialog, nullptr);
        fill(dialog, c.id, c.note, c.rangeIndex);
        // The messages pile up over the cases; clearing them lets the check below ask for exactly
        // one.
        dialogs.toasts.clear();
        tapDialogButton(dialog, 0);
        // A few frames, so that a dialog that closed or a write that started by mistake would show
        // in the checks.
        harness.steps(3);
        EXPECT_EQ(dialogs.toastTexts(), (std::vector<std::string>{GetRscString(c.told, "")}));
        EXPECT_EQ(screen->GetDialog(), dialog);
        EXPECT_STREQ(dialog->GetIdEdit()->GetText(), c.id);
        EXPECT_STREQ(dialog->GetNoteEdit()->GetText(), c.note);
    }
    // Checked once for all six cases, before the dialog is closed.
    EXPECT_TRUE(server.requestsTo(kWrite).empty());
    tapDialogButton(screen->GetDialog(), 1);
    harness.step();
    EXPECT_EQ(screen->GetDialog(), nullptr);
}

// Opens an existing entry, has the first write refused and the second accepted from the same
// dialog. Since the dialog keeps its input, the second tap sends 2002 again without anything being
// typed anew.
TEST_F(DemoShowcaseEditing, AnEditKeepsItsKindAndARefusedWriteKeepsTheDialogAndItsInput) {
    CDemoScene* screen = open({0});
    ASSERT_NE(screen, nullptr);
    cellOf(screen, 2001)->OnCellTouch(nullptr, 100);
    chooseFromMenu(CDemoScene::kEditEntry);
    CDemoEditDialog* dialog = screen->GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetEditType(), 20);
    // Kind 20 offers no choice of range, so its dialog has no switch and the -1 below has nothing
    // to leave alone.
    EXPECT_EQ(dialog->GetRangeSwitch(), nullptr);
    EXPECT_STREQ(dialog->GetIdEdit()->GetText(), "2001");
    EXPECT_STREQ(dialog->GetNoteEdit()->GetText(), "Homework");
    refusal = "Not yours to change";
    fill(dialog, "2002", "Another pupil", -1);
    tapDialogButton(dialog, 0);
    // No second read is waited for here: the refused write has to end by itself, with the page
    // still showing the old entry.
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo(kWrite).empty() && !screen->IsWriting(); }));
    EXPECT_EQ(dialogs.toastTexts().back(), "Not yours to change");
    EXPECT_EQ(screen->GetDialog(), dialog);
    EXPECT_STREQ(dialog->GetIdEdit()->GetText(), "2002");
    EXPECT_EQ(rows(screen), (std::vector<std::string>{"# Homework", "20 2001", "# Exam scores", "24 602"}));
    // Taken the second time: the edited entry is replaced, not added beside.
    refusal.clear();
    tapDialogButton(dialog, 0);
    // Two reads in all, one from opening the page and one after the accepted write.
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(kRead).size() == 2 && !screen->IsWriting(); }));
    EXPECT_EQ(rows(screen), (std::vector<std::string>{"# Homework", "20 2002", "# Exam scores", "24 602"}));
}

// The limit counts characters, not bytes, and the cut must not fall inside a character. The loop
// stops at 349526 characters, or 1048578 bytes; the dialog keeps the first kMaxField characters,
// which is 3 * 64 = 192 bytes.
TEST_F(DemoShowcaseEditing, ANoteOfAMegabyteIsEditedCutTo64Characters) {
    CDemoScene* screen = open({0});
    ASSERT_NE(screen, nullptr);
    CDemoInfo* entry = CDemoInfo::create();
    entry->type = 25;
    entry->id = 7;
    entry->range = 5;
    std::string note;
    while (note.size() < 1024 * 1024)
        note += "\xE6\xA0\xA1";  // one three-byte character
    entry->note = note;
    screen->ShowEditDialog(entry, 25);
    ASSERT_NE(screen->GetDialog(), nullptr);
    EXPECT_EQ(screen->GetDialog()->GetNoteEdit()->GetText(), note.substr(0, 3 * CDemoEditDialog::kMaxField));
    ASSERT_NE(screen->GetDialog()->GetRangeSwitch(), nullptr);
    // The entry's own range is already chosen when its dialog opens.
    EXPECT_EQ(screen->GetDialog()->ChosenRange(), 5);
}

// Class 602 is the only entry under "Exam scores". The stored text is compared as well, because
// the delete must keep the entry the page does not show.
TEST_F(DemoShowcaseEditing, DeletingTheOnlyEntryOfAGroupTakesItsHeaderAndSpacer) {
    CDemoScene* screen = open({0});
    ASSERT_NE(screen, nullptr);
    cellOf(screen, 602)->OnCellTouch(nullptr, 100);
    chooseFromMenu(CDemoScene::kDeleteEntry);
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(kRead).size() == 2 && !screen->IsWriting(); }));
    EXPECT_EQ(rows(screen), (std::vector<std::string>{"# Homework", "20 2001"}));
    // The rows helper skips cells it does not know, so a spacer left behind would show only here:
    // one header and one entry make 2.
    EXPECT_EQ(screen->GetList()->GetCellCount(), 2);
    EXPECT_EQ(storedText(),
              R"({"list":[{"type":20,"uri":"vqshell://HomeWork?uid=2001","note":"Homework","range":7},)"
              R"({"type":26,"uri":"vqshell://nowhere?uid=1","note":"No app","range":7}]})");
}

// A write sends the whole document, so a second one composed from rows that are out of date would
// undo the first. The screen therefore refuses changes from the moment a write starts until the
// read after it is done. The waiting box alone cannot ensure this, since others can take it down.
TEST_F(DemoShowcaseEditing, NothingChangesTheDocumentWhileAWriteOrTheReadAfterItIsPending) {
    CDemoScene* screen = open({0});
    ASSERT_NE(screen, nullptr);
    holdWrites = true;
    cellOf(screen, 602)->OnCellTouch(nullptr, 100);
    chooseFromMenu(CDemoScene::kDeleteEntry);
    // The write has arrived and is stored, but its answer is held, so the screen is still writing.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(kWrite).empty(); }));
    ASSERT_TRUE(screen->IsWriting());
    // A late reply of another request takes the waiting box down: the page is usable again, but refuses.
    dialogs.HideWaitingBox();
    dialogs.toasts.clear();
    cellOf(screen, 2001)->OnCellTouch(nullptr, 100);
    EXPECT_EQ(shownMenu(), nullptr);
    // Opening the dialog is still possible; it is its OK button that has to refuse.
    screen->ShowEditDialog(nullptr, 20);
    fill(screen->GetDialog(), "5", "Mine", -1);
    tapDialogButton(screen->GetDialog(), 0);
    // Two equal messages, one for the touched cell that opened no menu and one for the OK button.
    EXPECT_EQ(dialogs.toastTexts(), (std::vector<std::string>(2, GetRscString("@demo_saving", ""))));
    // Cleared first so that a later write would be answered at once; the release then frees the
    // one already waiting.
    holdWrites = false;
    server.release();
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(kRead).size() == 2 && !screen->IsWriting(); }));
    // The refused change was not queued either: the delete stays the only write.
    EXPECT_EQ(server.requestsTo(kWrite).size(), 1u);
    EXPECT_EQ(rows(screen), (std::vector<std::string>{"# Homework", "20 2001"}));
}

}  // namespace
