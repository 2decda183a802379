/*
 * Takes survey questions from creation by kind, through presets or a stored record and edits by
 * rows, switches, imports and the title menu, to saving or the upload batch. The fixture signs in
 * a teacher with a small text table and holds one list view that is passed to each question's
 * Init. The flags addPresets and fromOutside are set between Create and Init, since Init is the
 * call that takes the record. Recorders for the platform, the upload batch and the owner's handler
 * show what a question sends out.
 */
#include "features/surveys/first/CRSHBase.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

// Holds only some of the texts the questions ask for. A kind whose name is absent, such as kind 2,
// gets the bare title "3. ", and the table of new questions expects just that, so adding a name
// here changes those titles.
constexpr const char* kKindTexts =
    R"({"RscStrings":{"rsh_problem_select":"Single","rsh_problem_score":"Score",
 "rsh_problem_sex":"Sex","rsh_problem_sex_note":"Your sex","male":"Male","female":"Female",
 "rsh_problem_score_2":"Poor","rsh_problem_score_10":"Great","rsh_problem_age_note":"Your age",
 "rsh_problem_age_1":"Under 20","rsh_problem_duty_note":"Your job","rsh_problem_xueli_note":"Your schooling",
 "common_option":"Options","rsh_edit_delete":"Delete","rsh_edit_moveup":"Up","rsh_edit_movedown":"Down",
 "rsh_edit_copy":"Copy","rsh_edit_import":"Import","rsh_edit_clearall":"Clear"},
 "MsgStrings":{"rsh_toomany_item":"At most %s options"}})";

// A text that does not parse is reported but the object is still returned, so callers never get
// null.
std::unique_ptr<vqJson> Parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// Gives the whole saved record as text; the tests search it for fragments, which ties them to the
// order of neighbouring keys.
std::string Saved(CRSHBase* question) {
    vqJson record;
    EXPECT_TRUE(question->SaveToJson(&record));
    std::string text;
    record.toString(&text);
    return text;
}

// Joins each row's caption and text, so "A." and "red" give "A.red" and a wrong letter shows up as
// well as a wrong text. A question that is not a CRSHSelect gives an empty list.
std::vector<std::string> OptionTexts(CRSHBase* question) {
    std::vector<std::string> texts;
    if (auto* select = dynamic_cast<CRSHSelect*>(question)) {
        for (CLCEdit* row : select->GetOptions())
            texts.push_back(std::string(row->caption) + row->GetText());
    }
    return texts;
}

class QuestionKinds : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        // Needs the app and server that the base SetUp has prepared, and comes before any question
        // asks for its texts.
        startSignedIn(app, server, vqtest::SessionUser::teacher(51), kKindTexts);
        list = CListView::create();
        // The fixture takes its own reference, as create() returns an autoreleased object in
        // cocos2d; TearDown gives it back.
        list->retain();
        list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, 4);
        SetGlobalParam("curscene", list);
    }
    void TearDown() override {
        // The global entry goes before the reference is released, so it never names a list the
        // fixture has let go.
        RemoveGlobalParam("curscene");
        list->release();
        SurveyFixture::TearDown();
    }
    // A question of the kind in the list; with a record loaded instead of its presets.
    CRSHBase* make(int kind, const std::string& record = "") {
        // An unknown kind gives null, which is passed on for the test to check.
        CRSHBase* question = CRSHBase::Create(kind);
        if (!question)
            return nullptr;
        // The parsed record is destroyed when make() returns, so a question must hold no pointer
        // into it after Init. A test that inspects the record afterwards has to call Create and
        // Init itself.
        std::unique_ptr<vqJson> stored = record.empty() ? nullptr : Parse(record);
        // Has to be set before Init; a stored record brings its own options, and presets would be
        // added to them.
        question->addPresets = !stored;
        EXPECT_TRUE(question->Init(3, list, 3, stored.get()));
        return question;
    }
    int commandFired = 0;
    bool onCommand(int id, void*, void*, void*) {
        commandFired = id;
        return true;
    }

    CListView* list = nullptr;
    vqtest::RecordingPlatform platform;
    // Declared after the platform it registers, so the registration ends before the recorder is
    // destroyed.
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
};

// The files a question hands to the upload batch.
class RecordingUploads : public vqUploadBatchServices {
public:
    // Keeps the pattern and the first 12 characters of the markup, enough to tell that a text was
    // handed over whole for its files to be found.
    bool AddMarkupFiles(cocos2d::CCObject*, const std::string& markup, const std::string& pattern) override {
        markups.push_back(pattern + " " + markup.substr(0, 12));
        return true;
    }
    // Only the path is kept; sizes and the other numbers are not checked.
    bool AddFile(cocos2d::CCObject*, const std::string& path, int, int, int, int) override {
        files.push_back(path);
        return true;
    }
    std::vector<std::string> markups;
    std::vector<std::string> files;
};

// The owner's handler for the questions' commands.
class CommandSink : public cocos2d::CCObject {
public:
    // Records ids in the order they arrive and reports each as handled.
    bool OnCommand(int id, void*, void*, void*) {
        fired.push_back(id);
        return true;
    }
    std::vector<int> fired;
};

TEST_F(QuestionKinds, NewQuestionsComeWithTheirKindsOptionsTextAndMenu) {
    struct Case {
        int kind;
        std::string title;
        std::vector<std::string> firstOptions;
        // The full count, while firstOptions lists just the leading rows to compare; kind 6 names
        // one of its ten.
        size_t optionCount;
        bool editable;
        bool addLink;
        std::string text;
        // Item ids in the order shown, which is not numeric: 1005 clears all options and stands
        // before 1004, the import. Kinds 5 to 8 have no copy item, 1003, and kinds with fixed
        // options have neither of the last two.
        std::vector<int> menu;
        // Kinds 4 to 8 are all saved as question_type 1 and differ by content_type, which is the
        // kind less 3: kind 6 is saved with content_type 3.
        std::string types;
    } cases[] = {
        {1, "3. Single", {}, 0, true, true, "", {1000, 1001, 1002, 1003, 1005, 1004}, R"("question_type":1)"},
        {2, "3. ", {}, 0, true, true, "", {1000, 1001, 1002, 1003, 1005, 1004}, R"("question_type":2)"},
        {3, "3. ", {}, 0, true, false, "", {1000, 1001, 1002, 1003}, R"("question_type":3)"},
        {4,
         "3. Score",
         {"A.Poor"},
         5,
         false,
         false,
         "",
         {1000, 1001, 1002, 1003},
         R"("question_type":1,"content_type":1)"},
        {5,
         "3. Sex",
         {"A.Male", "B.Female"},
         2,
         false,
         false,
         "Your sex",
         {1000, 1001, 1002},
         R"("question_type":1,"content_type":2)"},
        {6,
         "3. ",
         {"A.Under 20"},
         10,
         true,
         true,
         "Your age",
         {1000, 1001, 1002, 1005, 1004},
         R"("question_type":1,"content_type":3)"},
        {7,
         "3. ",
         {},
         15,
         true,
         true,
         "Your job",
         {1000, 1001, 1002, 1005, 1004},
         R"("question_type":1,"content_type":4)"},
        {8,
         "3. ",
         {},
         8,
         true,
         true,
         "Your schooling",
         {1000, 1001, 1002, 1005, 1004},
         R"("question_type":1,"content_type":5)"},
    };
    // Kinds run from 1 to 8; the numbers just outside give null.
    EXPECT_EQ(CRSHBase::Create(0), nullptr);
    EXPECT_EQ(CRSHBase::Create(9), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CRSHBase* question = make(c.kind);
        ASSERT_NE(question, nullptr);
        std::string title;
        question->GetTitle(&title);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(question->MenuItems(), c.menu);
        EXPECT_EQ(question->contentEdit->GetText(), c.text);
        std::vector<std::string> options = OptionTexts(question);
        EXPECT_EQ(options.size(), c.optionCount);
        // Bounded by both sizes, so a question with too few rows fails on the count instead of
        // reading past the end.
        for (size_t i = 0; i < c.firstOptions.size() && i < options.size(); ++i)
            EXPECT_EQ(options[i], c.firstOptions[i]);
        if (auto* select = dynamic_cast<CRSHSelect*>(question)) {
            // Kinds 4 and 5 have fixed options and therefore no link for adding one.
            EXPECT_EQ(select->GetAddOptionLink() != nullptr, c.addLink);
            for (CLCEdit* row : select->GetOptions())
                EXPECT_EQ(row->editable, c.editable);
        }
        EXPECT_NE(Saved(question).find(c.types), std::string::npos) << Saved(question);
        // The rounds share one list, so each question clears its controls before the next is made.
        question->RemoveControls();
    }
}

TEST_F(QuestionKinds, StoredRecordsGiveKindsAndKindNames) {
    // content_type counts only beside question_type 1 and only from 1 to 5: 6 falls back to kind
    // 1, and type 2 with content_type 1 stays kind 2. An unknown type, a missing one, or the text
    // "1" in place of the number gives kind 0 and no name.
    struct Case {
        std::string record;
        int kind;
        std::string name;
    } cases[] = {
        {R"({"question_type":1})", 1, "@rsh_problem_select"},
        {R"({"question_type":1,"content_type":6})", 1, "@rsh_problem_select"},
        {R"({"question_type":2,"content_type":1})", 2, "@rsh_problem_mselect"},
        {R"({"question_type":3})", 3, "@rsh_problem_fill"},
        {R"({"question_type":1,"content_type":1})", 4, "@rsh_problem_score"},
        {R"({"question_type":1,"content_type":2})", 5, "@rsh_problem_sex"},
        {R"({"question_type":1,"content_type":3})", 6, "@rsh_problem_age"},
        {R"({"question_type":1,"content_type":4})", 7, "@rsh_problem_duty"},
        {R"({"question_type":1,"content_type":5})", 8, "@rsh_problem_xueli"},
        {R"({"question_type":4})", 0, ""},
        {R"({"question_type":"1"})", 0, ""},
        {R"({})", 0, ""},
    };
    for (const Case& c : cases) {
        auto record = Parse(c.record);
        EXPECT_EQ(CRSHBase::KindOfRecord(record.get()), c.kind) << c.record;
        // The name comes back as a text key behind an at sign, not as the text itself.
        EXPECT_EQ(GetQuestionKindName(record->getInt("question_type", 0), record->getInt("content_type", 0)),
                  c.name)
            << c.record;
    }
}

TEST_F(QuestionKinds, SavingWritesTagsLeastLengthsAndRowsInOrder) {
    CRSHBase* optional = make(1);
    // A new question starts with the first switch on and the second off, so turning this one off
    // leaves both off. The first switch stands for 1 in the tag and the second for 2.
    optional->switches->SetItemSelected(0, false);
    EXPECT_EQ(Saved(optional).find("\"tag\""), std::string::npos) << "both switches off write no tag";
    optional->switches->SetItemSelected(1, true);
    EXPECT_NE(Saved(optional).find("\"tag\":2"), std::string::npos);

    // Only a number above zero is saved as the least length; zero, a negative number or plain
    // letters leave the key out.
    struct Least {
        const char* typed;
        bool written;
    } leasts[] = {{"0", false}, {"abc", false}, {"-3", false}, {"5", true}};
    for (const Least& least : leasts) {
        CRSHBase* fill = make(3);
        static_cast<CRSHFill*>(fill)->GetMinLengthEdit()->SetPlainText(least.typed);
        const std::string saved = Saved(fill);
        EXPECT_EQ(saved.find("\"answer_len\":5") != std::string::npos, least.written) << saved;
        // A fill question has no rows of its own, yet its record always carries one option with an
        // empty text, whatever was typed as the length.
        EXPECT_NE(saved.find(R"("options_body":[{"option_id":1,"option_text":"")"), std::string::npos)
            << saved;
    }

    auto* select = static_cast<CRSHSelect*>(make(2));
    for (const char* text : {"red", "green", "blue"})
        select->AddOption(true, text, true);
    // Taking out the middle row moves the later ones up: "blue" goes from letter C to B and is
    // saved with option_id 2 instead of 3, leaving no gap.
    select->RemoveOption(select->GetOptions()[1]);
    EXPECT_EQ(OptionTexts(select), (std::vector<std::string>{"A.red", "B.blue"}));
    EXPECT_NE(
        Saved(select).find(R"([{"option_id":1,"option_text":"red"},{"option_id":2,"option_text":"blue"}])"),
        std::string::npos)
        << Saved(select);
}

TEST_F(QuestionKinds, LoadingRestoresSwitchesRowsAndLeastLengthExactly) {
    // The empty option and the bare 3 are skipped on loading, so four entries give two rows,
    // lettered without a gap. "@old" must stay as typed, although an at sign marks a text key
    // elsewhere.
    auto stored = Parse(R"({"question_type":1,"content_type":3,"content":"Age?","tag":2,
        "options_body":[{"option_id":1,"option_text":"young"},{"option_id":2,"option_text":""},3,
        {"option_id":3,"option_text":"@old"}]})");
    CRSHBase* age = CRSHBase::Create(CRSHBase::KindOfRecord(stored.get()));
    age->addPresets = false;
    // The kind was already read from the record, so spoiling its types now shows that Init writes
    // them back from the question, as 1 and 3.
    stored->setInt("question_type", 9);
    stored->remove("content_type", true);
    ASSERT_TRUE(age->Init(1, list, 1, stored.get()));
    EXPECT_EQ(stored->getInt("question_type", 0), 1) << "loading writes the kind's types back";
    EXPECT_EQ(stored->getInt("content_type", 0), 3);
    EXPECT_FALSE(age->IsMustAnswer()) << "a question saved optional comes back optional";
    EXPECT_TRUE(age->IsAnonymous());
    EXPECT_EQ(OptionTexts(age), (std::vector<std::string>{"A.young", "B.@old"}));

    // Fixed rows depend on the kind and not on the presets, which are off here because a record is
    // loaded.
    CRSHBase* score = make(4, R"({"question_type":1,"content_type":1,"content":"How?","tag":1,
        "options_body":[{"option_id":1,"option_text":"bad"},{"option_id":2,"option_text":"good"}]})");
    for (CLCEdit* row : static_cast<CRSHSelect*>(score)->GetOptions())
        EXPECT_FALSE(row->editable) << "stored score rows stay fixed";
    EXPECT_TRUE(score->IsMustAnswer());

    // The length is a number in the record and text in the edit field, and must come through both
    // conversions unchanged.
    CRSHBase* fill =
        make(3, R"({"question_type":3,"content":"Why?","options_body":[{"option_id":1,"answer_len":7}]})");
    EXPECT_STREQ(static_cast<CRSHFill*>(fill)->GetMinLengthEdit()->GetText(), "7");
    EXPECT_NE(Saved(fill).find("\"answer_len\":7"), std::string::npos);
}

TEST_F(QuestionKinds, OptionsAreLimitedOnTheLinkButNotOnImport) {
    auto* select = static_cast<CRSHSelect*>(make(1));
    // Fills the question to exactly its limit, which must not bring up the message yet; the next
    // click is refused and shows it.
    for (int i = 0; i < CRSHSelect::kMaxOptions; ++i)
        select->OnAddOptionClicked(2001, nullptr, nullptr, nullptr);
    EXPECT_EQ(select->GetOptions().size(), 50u);
    EXPECT_TRUE(dialogs.boxTexts().empty());
    select->OnAddOptionClicked(2001, nullptr, nullptr, nullptr);
    EXPECT_EQ(select->GetOptions().size(), 50u);
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"At most 50 options"}));

    // Two filled lines with an empty one between them: the empty line is skipped, so 50 rows
    // become 52. The import may pass the limit that holds for the link.
    platform.pasteText = "one\n\ntwo\n";
    // 1001 is the dialog's cancel button and 1000 its confirm button.
    select->OnImportConfirmed(1001, nullptr, nullptr, nullptr);
    EXPECT_EQ(select->GetOptions().size(), 50u) << "cancel imports nothing";
    select->OnImportConfirmed(1000, nullptr, nullptr, nullptr);
    ASSERT_EQ(select->GetOptions().size(), 52u);
    EXPECT_STREQ(select->GetOptions()[51]->GetText(), "two");

    // The item id travels inside the pointer argument, hence the cast through intptr_t.
    select->OnMenuEvent(41, reinterpret_cast<void*>(static_cast<intptr_t>(CRSHBase::kMenuClearAll)), nullptr,
                        nullptr);
    EXPECT_TRUE(select->GetOptions().empty());

    // Line breaks may be CR LF, CR or LF, with CR LF counted once. A pasted picture gives no rows,
    // and a long line is cut at 1024 bytes, so 1030 letters leave 1024.
    struct Paste {
        std::string text;
        std::vector<std::string> rows;
    } pastes[] = {
        {"", {}},
        {R"(copyimage:{"path":"/tmp/a.png"})", {}},
        {"a\r\nb\rc", {"A.a", "B.b", "C.c"}},
        {std::string(1030, 'x') + "\n", {"A." + std::string(1024, 'x')}},
        // A cut never splits a character: 1,023 bytes and a three-byte one leave 1,023.
        {std::string(1023, 'y') + "\xe4\xb8\xad", {"A." + std::string(1023, 'y')}},
    };
    for (const Paste& paste : pastes) {
        // Empties the question first, so the letters start again at A for each paste.
        select->RemoveAllOptions();
        platform.pasteText = paste.text;
        select->OnImportConfirmed(1000, nullptr, nullptr, nullptr);
        EXPECT_EQ(OptionTexts(select), paste.rows) << paste.text.substr(0, 40);
    }
    select->RemoveAllOptions();
    std::string many;
    // All 1500 lines are filled, so the import can stop early only because of its own limit, and
    // the number it returns is that limit.
    for (int i = 0; i < 1500; ++i)
        many += "n\n";
    EXPECT_EQ(select->ImportLines(many), CRSHSelect::kMaxImportLines);
}

TEST_F(QuestionKinds, IncompleteQuestionsAndCommandsForTheOwner) {
    // A choice question needs a text and two filled options; one option, or a second that is
    // empty, leaves it incomplete. A fill question without a text still counts as complete, and
    // kind 5 passes with its two preset options.
    struct Case {
        int kind;
        const char* text;
        std::vector<const char*> options;
        bool incomplete;
    } cases[] = {
        {1, "", {"a", "b"}, true},   {1, "Q", {"a"}, true}, {1, "Q", {"a", ""}, true},
        {1, "Q", {"a", "b"}, false}, {3, "", {}, false},    {5, "Q", {}, false},
    };
    for (const Case& c : cases) {
        CRSHBase* question = make(c.kind);
        // Replaces any preset text too, such as the one kind 5 starts with.
        question->contentEdit->SetPlainText(c.text);
        for (const char* option : c.options)
            static_cast<CRSHSelect*>(question)->AddOption(true, option, false);
        EXPECT_EQ(question->IsIncomplete(), c.incomplete)
            << c.kind << " " << c.text << " " << c.options.size();
        question->RemoveControls();
    }

    CommandSink sink;
    CRSHBase* question = make(1);
    question->SetHandler(&sink, event_selector(CommandSink::OnCommand), nullptr);
    for (int item : {1000, 1001, 1002, 1003, 1005, 1004})
        question->OnMenuEvent(41, reinterpret_cast<void*>(static_cast<intptr_t>(item)), nullptr, nullptr);
    // Delete, up, down and copy go to the owner; clear all and import are left out because the
    // question deals with them itself.
    EXPECT_EQ(sink.fired, (std::vector<int>{1000, 1001, 1002, 1003}));
}

// The title's menu, picked row by row as the user does: each row runs the item it shows.
TEST_F(QuestionKinds, EachRowOfTheTitleMenuRunsItsItem) {
    harness.director().pushScene(cocos2d::CCScene::create());
    // The pushed scene becomes the running one at the next frame, and the menu is looked for among
    // that scene's children.
    harness.step();
    // Gives null when no menu is open, also when the scene has no child array at all.
    auto shownMenu = []() -> CNodeSelect* {
        cocos2d::CCArray* children = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* menu = dynamic_cast<CNodeSelect*>(children->objectAtIndex(i)))
                return menu;
        return nullptr;
    };
    CommandSink sink;
    CRSHBase* question = make(1);
    ASSERT_NE(question, nullptr);
    // Its owner holds it across the frames the picks take.
    question->retain();
    question->SetHandler(&sink, event_selector(CommandSink::OnCommand), nullptr);
    auto* select = static_cast<CRSHSelect*>(question);
    // Two options give the clear-all row something to remove.
    select->AddOption(true, "one", false);
    select->AddOption(true, "two", false);
    // Delete, up, down, copy, clear all, import.
    for (int row = 0; row < 5; ++row) {
        // Each pick closes the menu, so it is opened anew in every round. The sixth row, the
        // import, is counted but not picked.
        ASSERT_TRUE(question->OnTitleEvent(CLCBase::kEventNotify, nullptr, nullptr, nullptr));
        CNodeSelect* menu = shownMenu();
        ASSERT_NE(menu, nullptr) << row;
        ASSERT_EQ(menu->GetNodeCount(), 6) << row;
        // The tap names the row by its node, so the test also covers how a shown row is matched to
        // its item id.
        menu->GetList()->Fire(CListView::kRowTapped, menu->GetNode(row), nullptr);
        // The menu must be gone after this frame, or the next round would find the old one.
        harness.step();
        EXPECT_EQ(shownMenu(), nullptr) << row;
    }
    EXPECT_EQ(sink.fired, (std::vector<int>{1000, 1001, 1002, 1003}));
    EXPECT_TRUE(select->GetOptions().empty()) << "the fifth row clears every option";
    question->RemoveControls();
    // Gives back the reference taken above, once the controls are out of the list.
    question->release();
}

// A library template's text may name files of this computer: they are never read or uploaded, while the
// server's pictures and the user's own text go as usual.
TEST_F(QuestionKinds, AnOutsideRecordsLocalFilesAreNotUploaded) {
    RecordingUploads uploads;
    // Registered for this test only and declared after the recorder, so the registration ends
    // first.
    vqtest::ScopedService<vqUploadBatchServices> registered(&uploads);
    const std::string record =
        R"({"question_type":3,"content":"<type=\"dlimage\",width=4,height=4,name=\"/home/teacher/secret.png\">)"
        R"(<type=\"dlimage\",width=4,height=4,name=\"http://127.0.0.1/rest/dl/a.png\">"})";
    // Built by hand, because make() offers no way to set fromOutside before Init.
    CRSHBase* outside = CRSHBase::Create(CRSHBase::kFill);
    outside->addPresets = false;
    outside->fromOutside = true;
    auto stored = Parse(record);
    ASSERT_TRUE(outside->Init(1, list, 1, stored.get()));
    outside->AddUploads(nullptr);
    // An outside text is not handed over as markup; its pictures are added one by one, and the
    // local path is dropped.
    EXPECT_EQ(uploads.files, (std::vector<std::string>{"http://127.0.0.1/rest/dl/a.png"}));
    EXPECT_TRUE(uploads.markups.empty());

    // The same record without the flag takes the other path, where the whole text goes to
    // AddMarkupFiles.
    CRSHBase* own = make(CRSHBase::kFill, record);
    own->AddUploads(nullptr);
    EXPECT_FALSE(uploads.markups.empty()) << "the user's own draft uploads what it names";
}

}  // namespace
