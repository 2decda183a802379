/*
 * Fills the whiteboard file picker with made-up entries and reads its list back as short strings,
 * one for each row. This shows how files are grouped under month titles, which entries get a cell,
 * and how removing an entry updates the rows. Taps are sent through the engine harness and arrive
 * at a listener that records the event id with its entry. The fixture owns the entries, so a test
 * can go on using one after the picker has dropped it.
 */
#include "features/teachtool/board/files/CSelectWBFile.h"

#include "engine/core/CCScene.h"
#include "features/teachtool/board/files/CSelectWBFileCell.h"
#include "features/teachtool/netdisk/CNDFileInfo.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Noon in the middle of a month falls in that month in every time zone, so the grouping doesn't
// depend on where the test runs.
constexpr int64_t kDecember = 1797336000;  // 15 December 2026, noon
constexpr int64_t kNovember = 1794744000;  // 15 November 2026, noon
const char* const kThumbnail = R"({"rsc":"abc.jpg","w":320,"h":180})";

// Stands for the whiteboard scene: records the picker's events and their entries.
class Scene : public cocos2d::CCObject {
public:
    // The cast is unchecked: the picker has to send a CNDFileInfo as the first argument of each
    // event.
    bool OnEvent(int id, void* entry, void*, void*) {
        events.push_back(id);
        entries.push_back(static_cast<CNDFileInfo*>(entry));
        return true;
    }
    std::vector<int> events;
    std::vector<CNDFileInfo*> entries;
};

class SelectWBFile : public ::testing::Test {
protected:
    SelectWBFile() {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
    }
    // Runs before the members are destroyed, so the engine harness still exists while the entries
    // are released.
    ~SelectWBFile() override {
        for (CNDFileInfo* entry : made)
            entry->release();
    }
    // Keeps a reference in made until the fixture goes. The running count gives each entry its own
    // resId within a test: f0, f1 and so on.
    CNDFileInfo* entry(int64_t time, const char* content = kThumbnail) {
        CNDFileInfo* info = CNDFileInfo::create();
        info->retain();
        info->inTime = time;
        info->content = content;
        info->resId = "f" + std::to_string(made.size());
        made.push_back(info);
        return info;
    }
    // Null if InitPicker fails. The step after adding the picker runs a frame before its rows are
    // read or tapped.
    CSelectWBFile* open(const std::vector<CNDFileInfo*>& entries) {
        CSelectWBFile* picker = CSelectWBFile::create();
        if (!picker->InitPicker(entries, cocos2d::CCSize(1344, 772)))
            return nullptr;
        picker->SetHandler(&listener, event_selector(Scene::OnEvent), nullptr);
        scene->addChild(picker);
        harness.step();
        return picker;
    }
    // Each row as "title" or the number of its cells.
    static std::vector<std::string> rows(CSelectWBFile* picker) {
        std::vector<std::string> out;
        CListView* list = picker->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // A cell may have no node; it is reported as "?", so the comparison fails with
            // readable text instead of a crash.
            cocos2d::CCNode* row = list->GetCellAt(i)->GetNode();
            if (!row)
                out.push_back("?");
            else if (row->getTag() == CSelectWBFile::kTitleTag)
                out.push_back("title");
            else
                out.push_back(std::to_string(row->getChildrenCount()));
        }
        return out;
    }
    // Searches the rows for the cell whose entry is this very object and returns null if there is
    // none. The dynamic_cast passes over children that are not file cells.
    static CSelectWBFileCell* cellOf(CSelectWBFile* picker, CNDFileInfo* entry) {
        CListView* list = picker->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            cocos2d::CCNode* row = list->GetCellAt(i)->GetNode();
            for (unsigned c = 0; row && c < row->getChildrenCount(); ++c) {
                auto* cell = dynamic_cast<CSelectWBFileCell*>(
                    static_cast<cocos2d::CCObject*>(row->getChildren()->objectAtIndex(c)));
                if (cell && cell->GetEntry() == entry)
                    return cell;
            }
        }
        return nullptr;
    }
    static cocos2d::CCPoint centre(cocos2d::CCNode* node) {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }

    // Declared first, so the engine is up before the other members are built and goes down after
    // them.
    vqtest::EngineHarness harness{cocos2d::CCSize(1920, 1080)};
    vqtest::ScopedSourceResources resources;
    cocos2d::CCScene* scene = nullptr;
    Scene listener;
    std::vector<CNDFileInfo*> made;
};

// Months in the order the listing gave them, four cells to a row; a month's last file takes its title.
TEST_F(SelectWBFile, FilesAreGroupedByMonthInRowsOfFour) {
    struct Case {
        const char* name;
        std::vector<int64_t> times;
        std::vector<std::string> rows;
    };
    // A month's place is set by its first file, and later files join it even after another month
    // has begun: December, November, December gives December with two cells, then November with
    // one. Five files of a month fill a row of four and start another with one.
    const Case cases[] = {
        {"two months, newest first", {kDecember, kNovember, kDecember}, {"title", "2", "title", "1"}},
        {"two months, oldest first", {kNovember, kDecember}, {"title", "1", "title", "1"}},
        {"five files of one month",
         {kDecember, kDecember, kDecember, kDecember, kDecember},
         {"title", "4", "1"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CNDFileInfo*> entries;
        for (int64_t time : c.times)
            entries.push_back(entry(time));
        CSelectWBFile* picker = open(entries);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(rows(picker), c.rows);
        // The notice for an empty list must be there exactly when there are no files.
        EXPECT_EQ(picker->getChildByTag(CSelectWBFile::kEmptyTag) != nullptr, c.times.empty());
        // Taken out so that the next case has the scene to itself.
        picker->removeFromParent();
    }

    CNDFileInfo* lastOfNovember = entry(kNovember);
    CSelectWBFile* picker = open({entry(kDecember), lastOfNovember, entry(kDecember)});
    ASSERT_NE(picker, nullptr);
    // November's only file goes and its title with it, leaving December's title and its row of
    // two.
    ASSERT_TRUE(picker->RemoveEntry(lastOfNovember));
    EXPECT_EQ(rows(picker), (std::vector<std::string>{"title", "2"}));
    // A second removal finds nothing and says so. The pointer is still valid because the fixture
    // holds a reference.
    EXPECT_FALSE(picker->RemoveEntry(lastOfNovember));
}

// A file whose description is no picture record gets no cell.
TEST_F(SelectWBFile, FilesWithoutAThumbnailAreLeftOut) {
    CNDFileInfo* good = entry(kDecember);
    // One usable entry among three that are not: text that is no JSON and a record without a
    // picture name are two of them. The single cell under the title has to be the good one.
    CSelectWBFile* picker =
        open({entry(kDecember, "not json"), good, entry(kDecember, R"({"w":3})"), entry(kDecember, "")});
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(rows(picker), (std::vector<std::string>{"title", "1"}));
    EXPECT_NE(cellOf(picker, good), nullptr);
}

// A tap on a thumbnail opens its file; a tap on a button of the strip is that button's alone.
TEST_F(SelectWBFile, TapsReportTheirEntry) {
    CNDFileInfo* first = entry(kDecember);
    CNDFileInfo* second = entry(kDecember);
    CSelectWBFile* picker = open({first, second});
    ASSERT_NE(picker, nullptr);
    CSelectWBFileCell* cell = cellOf(picker, second);
    ASSERT_NE(cell, nullptr);
    const cocos2d::CCSize size = cell->getContentSize();
    // In cocos2d y grows upwards, so 0.8 of the height lies in the upper part of the cell, where a
    // tap counts for the thumbnail and not for a button.
    harness.tap(cell->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height * 0.8f)));
    harness.steps(2);
    EXPECT_EQ(listener.events, std::vector<int>{CSelectWBFile::kEventOpen});
    EXPECT_EQ(listener.entries, std::vector<CNDFileInfo*>{second});

    // The records are cleared for each button, so comparing whole vectors also proves that the tap
    // did not open the file as well.
    for (int id : {CSelectWBFile::kEventDelete, CSelectWBFile::kEventDownload, CSelectWBFile::kEventAppend}) {
        SCOPED_TRACE(id);
        listener.events.clear();
        listener.entries.clear();
        cocos2d::CCNode* button = cellOf(picker, first)->GetButton(id);
        ASSERT_NE(button, nullptr);
        harness.tap(centre(button));
        harness.steps(2);
        EXPECT_EQ(listener.events, std::vector<int>{id});
        EXPECT_EQ(listener.entries, std::vector<CNDFileInfo*>{first});
    }
}

}  // namespace
