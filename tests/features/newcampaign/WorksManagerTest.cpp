/*
 * Checks the works manager that campaign lists share: its row prototypes, its delegates for work
 * events, and the name and title rows cloned from the prototypes. Prototypes exist between
 * retainTemplates and the matching last releaseTemplates, so the tests retain them before making
 * cells and release them at the end. The row tests compare a cell's geometry with the prototype's
 * sizes and the manager's metrics instead of fixed pixels. The manager is a singleton, which the
 * fixture shuts down after each test so that no delegate or retain count carries over.
 */
#include "features/newcampaign/works/vqCampWorksMgr.h"

#include "engine/core/CCLabelTTF.h"
#include "tests/features/newcampaign/CampaignFixture.h"
#include "ui/widgets/CLCShowText.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WorksManager : public vqtest::CampaignFixture {
protected:
    void SetUp() override {
        switchTo(vqtest::SessionUser::teacher(1001));
        // The name and title rows show this text when they are given an empty string.
        installTextTables(R"({"RscStrings": {"work_n_noname": "Untitled"}})");
    }
    void TearDown() override {
        // Shut down first, while the base fixture the manager was used in still stands.
        vqCampWorksMgr::shutDown();
        vqtest::CampaignFixture::TearDown();
    }
    vqCampWorksMgr& manager() { return *vqCampWorksMgr::getInstance(); }
};

// The characters a title row's show-text holds.
std::string ShownPlain(CLCBase* row) {
    // A null row, a row without children and a row without a show-text all end in "", so a caller
    // sees a text mismatch and not a crash.
    cocos2d::CCArray* children = row ? row->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* text = dynamic_cast<CLCShowText*>(children->objectAtIndex(i)))
            return text->GetPlainText();
    return "";
}

// Writes each event into one number, event * 1000000 + worksId, so event 1 for work 31 is heard as
// 1000031. This keeps the two parts apart while the work's id is below 1000000. After noting the
// event it removes the delegates in removes, which happens inside the manager's own notification.
class Listener : public vqCampWorksMgr::vqWorkEventDelegate {
public:
    explicit Listener(std::vector<int>* heard) : heard_(heard) {}
    void onWorkEvent(int event, int appId, int campaignId, int worksId, int reserved) override {
        heard_->push_back(event * 1000000 + worksId);
        EXPECT_EQ(appId, 1036);
        EXPECT_EQ(campaignId, 7);
        EXPECT_EQ(reserved, 0);
        for (Listener* other : removes)
            vqCampWorksMgr::getInstance()->removeDelegate(other);
    }
    // Not owned; the listeners named here must outlive the notification.
    std::vector<Listener*> removes;

private:
    std::vector<int>* heard_;
};

// Follows the retain count: 1, 2, 1 with the prototypes kept, then 0 with them gone, and 1 again
// with them loaded anew.
TEST_F(WorksManager, ListsShareOneSetOfPrototypes) {
    manager().retainTemplates();
    for (int i = 0; i < vqCampWorksMgr::kPrototypeCount; ++i)
        EXPECT_NE(manager().prototype(static_cast<vqCampWorksMgr::Prototype>(i)), nullptr) << i;
    // Two labels are expected to be missing from the prototypes, so cells cloned from them start
    // without these labels too.
    EXPECT_EQ(manager().prototype(vqCampWorksMgr::kLineRow)->FindByName("Label_27"), nullptr);
    EXPECT_EQ(manager().prototype(vqCampWorksMgr::kContentRow)->FindByName("Label_21"), nullptr);
    const vqCampWorksMgr::Metrics& m = manager().metrics();
    EXPECT_GT(m.fixedHeight, 0);
    EXPECT_GT(m.cardWidth, 0);
    EXPECT_GT(m.lineFontSize, 0);
    EXPECT_FLOAT_EQ(m.lineWidth, 380) << "the author line takes the layout's box, not its empty label's";
    CLCBase* first = manager().prototype(vqCampWorksMgr::kNameRow);
    manager().retainTemplates();
    EXPECT_EQ(manager().prototype(vqCampWorksMgr::kNameRow), first) << "the second list shares them";
    manager().releaseTemplates();
    EXPECT_NE(manager().prototype(vqCampWorksMgr::kNameRow), nullptr);
    manager().releaseTemplates();
    EXPECT_EQ(manager().prototype(vqCampWorksMgr::kNameRow), nullptr);
    EXPECT_EQ(manager().createNameCell("Sea"), nullptr) << "nothing to clone";
    manager().retainTemplates();
    EXPECT_NE(manager().prototype(vqCampWorksMgr::kNameRow), nullptr);
    manager().releaseTemplates();
}

TEST_F(WorksManager, EveryListHearsAWorkEventThoughOneLeavesMeanwhile) {
    std::vector<int> heard;
    Listener a(&heard), b(&heard), c(&heard);
    for (Listener* listener : {&a, &b, &c})
        manager().addDelegate(listener);
    // Each listener leaves during its own call. A notification that walked the live list by index
    // would move on past b once a had gone, so three entries show that the round reaches those
    // registered when it began.
    a.removes = {&a};
    b.removes = {&b};
    c.removes = {&c};
    manager().notifyWorkEvent(vqCampWorksMgr::WorkEventRemoved, 1036, 7, 31);
    EXPECT_EQ(heard, (std::vector<int>{1000031, 1000031, 1000031})) << "each took itself out";
    heard.clear();
    // With all three gone, a second event must leave the list empty.
    manager().notifyWorkEvent(vqCampWorksMgr::WorkEventRecommended, 1036, 7, 31);
    EXPECT_TRUE(heard.empty());
}

TEST_F(WorksManager, TheNameRowCentresTheNameWithItsIconAfterIt) {
    // Needed before the table too: without prototypes createNameCell returns null.
    manager().retainTemplates();
    // Forty characters are too long for the row, which keeps 36 and adds two dots, 38 in all.
    const std::string forty(40, 'n');
    const struct {
        std::string name;
        std::string shown;
        cocos2d::ccColor3B colour;
    } cases[] = {
        {"", "Untitled", {153, 153, 153}},
        {forty, std::string(36, 'n') + "..", manager().metrics().nameColour},
        {"Sea", "Sea", manager().metrics().nameColour},
    };
    for (const auto& c : cases) {
        CLCBase* row = manager().createNameCell(c.name);
        ASSERT_NE(row, nullptr);
        auto* label = FindChildAs<CLCText>(row, "Label_15");
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->GetLabel(), nullptr);
        EXPECT_EQ(std::string(label->GetLabel()->getString()), c.shown);
        EXPECT_EQ(label->textColor.r, c.colour.r) << c.name;
        const float width = label->getContentSize().width;
        // The label is placed by its left edge. In a row 400 wide a label of 100 stands at 150,
        // and the icon follows 8 after its end, at 258. The icon is not counted in the centring.
        EXPECT_FLOAT_EQ(label->getPositionX(), (row->getContentSize().width - width) / 2);
        EXPECT_FLOAT_EQ(row->FindByName("Image_66")->getPositionX(), label->getPositionX() + width + 8);
    }
    manager().releaseTemplates();
}

TEST_F(WorksManager, TheTitleRowKeepsTwoLinesAndGrowsByTheText) {
    manager().retainTemplates();
    CLCBase* proto = manager().prototype(vqCampWorksMgr::kNameRow);
    // The title row starts from the name row's prototype, and this label's height is the part of
    // it that the show-text replaces.
    const float labelHeight = proto->FindByName("Label_15")->getContentSize().height;
    const struct {
        std::string title;
        // "Untitled" has 8 characters and "Sea" has 3. The long title has 121, of which at most 36
        // items may remain.
        int characters;  // at most
    } cases[] = {
        {"", 8},
        {"Sea", 3},
        {std::string(60, 'w') + " " + std::string(60, 'v'), 36},
    };
    for (const auto& c : cases) {
        CLCBase* row = manager().createTitleCell(c.title);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->FindByName("Label_15"), nullptr) << "the show-text took the label's place";
        CLCShowText* text = nullptr;
        cocos2d::CCArray* children = row->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* found = dynamic_cast<CLCShowText*>(children->objectAtIndex(i)))
                text = found;
        ASSERT_NE(text, nullptr);
        EXPECT_LE(text->GetItemCount(), c.characters) << c.title;
        EXPECT_FLOAT_EQ(text->getViewSize().width,
                        row->getContentSize().width - 2 * manager().metrics().contentTextPosition.x);
        // A second show-text with the same style, width and characters measures what the row
        // should have. It lays out the row's own, already shortened text, and GetLinesHeight then
        // gives the height of its first two lines.
        CLCShowText* whole = CLCShowText::create();
        whole->CopyStyleFrom(*text);
        whole->InitWithSize(cocos2d::CCSize(text->getViewSize().width, labelHeight));
        whole->SetText(text->GetPlainText());
        EXPECT_FLOAT_EQ(text->getViewSize().height,
                        whole->GetLinesHeight(whole->getContainer()->getContentSize().height, 2))
            << "the first two lines of the title";
        // The row swaps the label's height for the text's: a prototype of 60 with a label of 20
        // and a text of 44 gives 60 + 44 - 20 = 84.
        EXPECT_FLOAT_EQ(row->getContentSize().height,
                        proto->getContentSize().height + text->getViewSize().height - labelHeight);
    }
    EXPECT_EQ(ShownPlain(manager().createTitleCell("")), "Untitled");
    manager().releaseTemplates();
}

}  // namespace
