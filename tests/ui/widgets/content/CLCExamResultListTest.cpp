/*
 * Checks how an exam table is read from JSON, which of its rows a reader may see, and how the
 * widget pages through those rows. The ExamTable tests work on the parsed table alone, without a
 * scene. The ExamResultListTest tests build the widget itself, with the user type and classes
 * supplied by a Reader registered as the session service, so a test sets these before it builds a
 * list. Buttons are worked by simulated taps, and the outcome is read back from the labels.
 */
#include "ui/widgets/content/CLCExamResultList.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/ui/Button.h"
#include "testing/FakeScreenApp.h"
#include "testing/ScopedService.h"
#include "tests/ui/UiTestScene.h"
#include "ui/common/vqSessionUserServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the session's user. Left as it is, type 3 without classes sees all numbered rows;
// a test narrows that by changing the two fields.
class Reader : public vqSessionUserServices {
public:
    int GetUserType() override { return type; }
    std::vector<ClassZone> GetClassZones() override {
        std::vector<ClassZone> zones;
        for (int id : classes)
            zones.push_back({id, "class"});
        return zones;
    }
    int type = 3;
    std::vector<int> classes;
};

// The first cell of a data row is its number and the other four fill the columns. The empty header
// cell joins "Scores", giving the groups Name, Scores (Maths, Music) and Rank. Rows 2 and 3 are
// numbered "0" and "x", which both count as unnumbered, so at most rows 0, 1 and 4 show.
constexpr const char* kTable = R"({"type":45,
    "field":[["Name","Scores","","Rank"],["Name","Maths","Music","Rank"]],
    "data":[["501","Ann","90","80","3"],["502","Ben","70","60","9"],["0","Hidden","1","1","1"],
            ["x","Hidden","1","1","1"],["501","Cai","88","77","4"]]})";

// The JSON object dies on return while the table lives on, so the tests also rely on the table
// keeping its own text.
vqExamTable Parsed(const char* text) {
    vqJson json;
    EXPECT_TRUE(json.parse(text));
    vqExamTable table;
    table.Parse(&json);
    return table;
}

TEST(ExamTable, EmptyHeaderCellsJoinTheGroupBeforeThemAndTheSecondRowNamesTheColumns) {
    // Four cells in the first header row fix the column count, so "extra" in the second row has no
    // column and is dropped. The empty third cell widens "B" to two columns, which take their
    // names "B1" and "B2" from the second row.
    const vqExamTable table = Parsed(R"({"field":[["A","B","","C"],["A","B1","B2","C","extra"]],"data":[]})");
    EXPECT_EQ(table.columnCount, 4);
    ASSERT_EQ(table.groups.size(), 3u);
    EXPECT_EQ(table.groups[0].subNames, std::vector<std::string>{"A"});
    EXPECT_EQ(table.groups[1].name, "B");
    EXPECT_EQ(table.groups[1].subNames, (std::vector<std::string>{"B1", "B2"}));
    EXPECT_EQ(table.groups[2].subNames, std::vector<std::string>{"C"});
}

TEST(ExamTable, ReadersSeeTheNumberedRowsTheirTypeAndClassesAllow) {
    const vqExamTable table = Parsed(kTable);
    struct Case {
        int type;
        std::vector<int> classes;
        // Indexes into "data", counted from 0 and including the hidden rows, not the numbers in
        // the first cells.
        std::vector<int> visible;
    } const cases[] = {
        {1, {501}, {}},           // type 1 sees nothing
        {2, {}, {}},              // a teacher without classes neither
        {2, {501}, {0, 4}},       // only the rows of the classes
        {2, {502, 7}, {1}},
        {3, {}, {0, 1, 4}},       // anyone else every numbered row
        {0, {999}, {0, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(table.VisibleRows({c.type, c.classes}), c.visible);
    }
}

TEST(ExamTable, OnlyAWholeNumberThatFitsAnIntNumbersARow) {
    // 0 doubles as the answer for "no number". 2147483647 is the largest 32-bit int; one more must
    // give 0 instead of wrapping to a negative number. Leading blanks and trailing letters also
    // spoil a number.
    struct Case {
        const char* cell;
        int number;
    } const cases[] = {{"12", 12}, {"0", 0}, {"x", 0}, {"3a", 0}, {" 3", 0}, {"", 0},
                       {"2147483647", 2147483647}, {"2147483648", 0}, {"99999999999999999999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(vqExamTable::RowNumber(c.cell), c.number) << c.cell;
}

TEST(ExamTable, AnAttachmentMustHoldExactlyOneTable) {
    struct Case {
        const char* text;
        bool read;
    } const cases[] = {
        {R"({"attachmentlist":[{"field":[["A"]],"data":[["1","x"]]}]})", true},
        {R"({"attachmentlist":[]})", false},
        {R"({"attachmentlist":[{"data":[]},{"data":[]}]})", false},
        {R"({"attachmentlist":["a table"]})", false},
        {R"({"attachmentlist":{"data":[]}})", false},
        {"not json at all", false},
        {"", false},
    };
    // Valid JSON followed by as many blanks as the limit allows bytes, so the text is over the
    // limit by exactly the length of the JSON. The refusal below can then come only from the size,
    // not from the content.
    const std::string padded = std::string(R"({"attachmentlist":[{"data":[["1","x"]]}]})") +
                               std::string(vqExamTable::kLargestAttachment, ' ');
    vqExamTable large;
    EXPECT_FALSE(large.ReadAttachment(padded.data(), padded.size())) << "above the limit, whatever it holds";
    // Cuts the text to exactly the limit. Only blanks are lost, so the table still reads, which
    // shows that the limit itself is allowed.
    EXPECT_TRUE(large.ReadAttachment(padded.data(), vqExamTable::kLargestAttachment));
    for (const Case& c : cases) {
        // A new, already filled table for each case, so that a refused attachment can be seen to
        // leave the old content in place.
        vqExamTable table = Parsed(R"({"field":[["Kept"]],"data":[["7","kept"]]})");
        EXPECT_EQ(table.ReadAttachment(c.text, std::char_traits<char>::length(c.text)), c.read) << c.text;
        // Cell counts the raw cells of a row: cell 0 is the row number and cell 1 the first text.
        EXPECT_EQ(table.Cell(0, 1), c.read ? "x" : "kept") << "a refused file leaves the table as it was";
    }
    // The same table once bare and once wrapped in an attachment. The empty row, the object in
    // place of a row and the numeric cell are there because two ways of reading are most likely to
    // differ on them.
    vqExamTable same = Parsed(R"({"field":[["A","B",""]],"data":[["1","a","b1","b2"],[],{"x":1},["2",5]]})");
    const std::string file = R"({"attachmentlist":[{"field":[["A","B",""]],"data":[["1","a","b1","b2"],[],{"x":1},["2",5]]}]})";
    vqExamTable read;
    ASSERT_TRUE(read.ReadAttachment(file.data(), file.size()));
    ASSERT_EQ(read.RowCount(), same.RowCount());
    for (int row = 0; row < read.RowCount(); ++row)
        EXPECT_EQ(read.CellsByColumn(row), same.CellsByColumn(row)) << "both readings agree, row " << row;
}

TEST(ExamTable, CellsMatchColumnsFromTheEndAndBadRowsAndCellsStayEmpty) {
    const vqExamTable table = Parsed(R"({"field":[["A","B",""]],
        "data":[["1","a","b1","b2"],["1","a","b1","b2","b3"],["b2"],{"not":"a row"},["1",5,{"x":1}]]})");
    // With three columns, the last cell goes to the last column and the rest are counted back from
    // there. Four cells therefore lose the leading "1", five lose "1" and "a", and a lone "b2"
    // lands in the third column.
    EXPECT_EQ(table.CellsByColumn(0), (std::vector<std::string>{"a", "b1", "b2"}));
    EXPECT_EQ(table.CellsByColumn(1), (std::vector<std::string>{"b1", "b2", "b3"})) << "a longer row loses its first";
    EXPECT_EQ(table.CellsByColumn(2), (std::vector<std::string>{"", "", "b2"}));
    EXPECT_EQ(table.CellCount(3), 0);
    EXPECT_EQ(table.CellsByColumn(4), (std::vector<std::string>{"1", "", ""})) << "numbers and objects are no text";
    // A row index past the end yields blank cells, one for each column, instead of failing.
    EXPECT_EQ(table.CellsByColumn(99), (std::vector<std::string>{"", "", ""}));
}

class ExamResultListTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"labeltxt_notice_ExamResultlistIsNull":"No scores for you",)"
                      R"("labeltxt_notice_readingExamResultlist":"Reading the scores",)"
                      R"("labeltxt_common_nextitem":"Next","labeltxt_common_previtem":"Previous"}})");
        SavePicture("images/button1.png", 120, 50);
        SavePicture("images/button2.png", 120, 50);
    }
    // Goes through the general factory, so the cast also proves that "type":45 yields this widget.
    // The list joins the scene before it is built, and null comes back if the factory made
    // something else, so callers assert on it first.
    CLCExamResultList* List(const char* text) {
        vqJson item;
        EXPECT_TRUE(item.parse(text));
        auto* list = dynamic_cast<CLCExamResultList*>(CLCBase::CreateFromJson(&item, 1000));
        EXPECT_NE(list, nullptr);
        if (list) {
            scene->addChild(list);
            EXPECT_TRUE(list->Build());
        }
        return list;
    }
    static std::vector<std::string> Values(CLCExamResultList* list) {
        std::vector<std::string> texts;
        for (cocos2d::CCLabelTTF* label : list->GetValueLabels())
            texts.emplace_back(label->getString());
        return texts;
    }
    // Taps the button's centre in world coordinates, then runs a step so the tap has taken effect
    // when the caller looks at the list.
    void Tap(cocos2d::ui::Button* button) {
        const cocos2d::CCSize size = button->getContentSize();
        harness.tap(button->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }

    vqtest::FakeScreenApp app;
    Reader reader;
    // Declared after the reader it refers to: members are destroyed in reverse order, so the
    // registration goes before the reader does.
    vqtest::ScopedService<vqSessionUserServices> readerRegistered{reader};
};

TEST_F(ExamResultListTest, NextAndPreviousWalkTheVisibleRecordsAndStopAtTheEnds) {
    CLCExamResultList* list = List(kTable);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Values(list), (std::vector<std::string>{"Ann", "90", "80", "3"}));
    ASSERT_NE(list->GetNextButton(), nullptr);
    // A red value of 128 marks a greyed title at either end of the records, 255 one that can still
    // be used.
    EXPECT_EQ(list->GetPrevButton()->getTitleColor().r, 128) << "nothing before the first";
    EXPECT_EQ(list->GetNextButton()->getTitleColor().r, 255);
    Tap(list->GetNextButton());
    EXPECT_EQ(Values(list), (std::vector<std::string>{"Ben", "70", "60", "9"}));
    Tap(list->GetNextButton());
    EXPECT_EQ(Values(list), (std::vector<std::string>{"Cai", "88", "77", "4"}));
    EXPECT_EQ(list->GetNextButton()->getTitleColor().r, 128);
    Tap(list->GetNextButton());
    // The position counts visible records, not data rows: Cai is data row 4 but the third visible
    // record, hence 2.
    EXPECT_EQ(list->current, 2) << "a tap on the last record changes nothing";
    Tap(list->GetPrevButton());
    EXPECT_EQ(Values(list)[0], "Ben");
    EXPECT_EQ(list->GetPrevButton()->getTitleColor().r, 255);
}

TEST_F(ExamResultListTest, ASingleVisibleRecordHasNoButtonsAndNoRecordShowsTheNotice) {
    // A type 2 user with class 502 matches only Ben's row, so there is nothing to page through.
    reader.type = 2;
    reader.classes = {502};
    CLCExamResultList* single = List(kTable);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetNextButton(), nullptr);
    EXPECT_EQ(Values(single), (std::vector<std::string>{"Ben", "70", "60", "9"}));
    EXPECT_EQ(single->GetNotice(), nullptr);

    reader.type = 1;
    CLCExamResultList* none = List(kTable);
    ASSERT_NE(none, nullptr);
    ASSERT_NE(none->GetNotice(), nullptr);
    EXPECT_EQ(std::string(none->GetNotice()->getString()), "No scores for you");
    EXPECT_TRUE(none->GetValueLabels().empty());
}

TEST_F(ExamResultListTest, BoxesStackFromTheLastGroupUpAndTheCardHoldsThem) {
    CLCExamResultList* list = List(kTable);
    ASSERT_NE(list, nullptr);
    const float m = 40, g = 20;
    const cocos2d::CCSize card = list->contentNode->getContentSize();
    EXPECT_FLOAT_EQ(card.width, 1000 - 2 * m);
    const std::vector<cocos2d::CCLabelTTF*> values = list->GetValueLabels();
    ASSERT_EQ(values.size(), 4u);
    // A label's parent is the box of its group. The y axis points up, so a larger y means higher
    // on the card.
    const float nameY = values[0]->getParent()->getPosition().y;
    const float rankY = values[3]->getParent()->getPosition().y;
    EXPECT_GT(nameY, rankY) << "the first group stands at the top";
    EXPECT_EQ(values[1]->getParent(), values[2]->getParent()) << "both scores share their group's box";
    EXPECT_GT(values[1]->getPosition().y, values[2]->getPosition().y);
    // The lowest box starts at 40 + 20 = 60 or higher.
    EXPECT_GE(rankY, m + g) << "above the buttons";
}

}  // namespace
