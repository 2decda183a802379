/*
 * Follows a channel manager through the reporters screen: appoint a pupil, widen another's columns
 * to all, and remove the first again. Each change is made by taps, confirmed in a message box, and
 * then checked against the reporters table of channel 7. The screen reads its list again after a
 * change, so the fixture waits for it to settle before the next tap; row pointers from before must
 * not be kept.
 */
#include "features/news_channels/vqNewsReporterColumnsForm.h"
#include "features/news_channels/vqNewsReporterScene.h"
#include "tests/e2e/DemoChannelSettingsShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DemoNewsReporters : public vqtest::DemoChannelSettingsShell {
protected:
    // Null when the settings or the reporters screen does not open, or when the list does not
    // settle with the single reporter the demo data starts with.
    vqNewsReporterScene* OpenReporters() {
        vqNewsChannelEditScene* settings = OpenSettings();
        if (!settings)
            return nullptr;
        tapNode(settings->FindControl("Button_21"));
        auto* reporters = running<vqNewsReporterScene>();
        return reporters && Settled(reporters, 1) ? reporters : nullptr;
    }
    // The list and its columns were read and no pop-up is open.
    bool Settled(vqNewsReporterScene* reporters, size_t count) {
        return harness.stepUntil([&] {
            return reporters->Reporters().size() == count && !reporters->Columns().empty() &&
                   !dialogs.IsWaitingBoxShown() && !reporters->GetAddPopup() && !reporters->GetColumnsForm();
        });
    }
    std::string Stored() {
        // Gives entries in the order they were added, as "login:columns" joined by commas. The
        // inner query sorts by rowid before the outer one joins them.
        return platform.db().selectOne(
            "SELECT group_concat(entry, ',') FROM (SELECT u.login_name || ':' || r.column_ids AS entry FROM "
            "news_channel_reporters r JOIN users u ON u.id = r.user_id WHERE r.channel_id = 7 ORDER BY "
            "r.rowid)",
            {});
    }
    // Answers OK on the box of that text once it shows.
    void PressOkOn(const std::string& text) {
        ASSERT_TRUE(harness.stepUntil([&] {
            return !dialogs.boxes.empty() && dialogs.boxes.back().text == text;
        })) << testing::PrintToString(dialogs.boxTexts());
        dialogs.press(vqtest::DialogAnswer::Ok);
    }
    // The success box's OK reads the list again: its rows are made anew.
    void ConfirmSaved(vqNewsReporterScene* reporters, const char* message, size_t count) {
        // The old row is remembered before OK is pressed. Changing columns leaves the count at 2,
        // so Settled() alone could pass on the list from before the reload.
        CLCBase* before = reporters->RowOf(0);
        PressOkOn(message);
        ASSERT_TRUE(harness.stepUntil([&] { return reporters->RowOf(0) != before; }));
        ASSERT_TRUE(Settled(reporters, count)) << testing::PrintToString(dialogs.boxTexts());
    }
};

// The manager of channel 7 appoints pupil16, lets pupil01 write to every column and removes pupil16 again.
TEST_F(DemoNewsReporters, AManagerKeepsTheChannelsLittleReporters) {
    vqNewsReporterScene* reporters = OpenReporters();
    ASSERT_NE(reporters, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().title);
    EXPECT_EQ(reporters->Reporters()[0].loginName, "pupil01");
    EXPECT_EQ(reporters->Reporters()[0].columnIds, std::vector<int>{71});

    tapNode(reporters->FindControl("Button_19"));
    ASSERT_NE(reporters->GetAddPopup(), nullptr);
    // The spaces are deliberate input: the stored entry below must read "pupil16" without them.
    FindChildAs<CLCEdit>(reporters->GetAddPopup()->Tree(), "TextField_103_1")->SetPlainText(" pupil16 ");
    tapNode(reporters->GetAddPopup()->Tree()->FindByName("Button_19_0"));
    ConfirmSaved(reporters, "@msg_news_add_reporter_success", 2);
    // Nothing after the colon means every column, which is how a new reporter starts; pupil01 is
    // still limited to [71].
    EXPECT_EQ(Stored(), "pupil01:[71],pupil16:");

    tapNode(reporters->RowOf(0)->FindByName("Button_19_0_0"));
    vqNewsReporterColumnsForm* form = reporters->GetColumnsForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->AllColumns());
    tapNode(form->AllColumnsBox());
    tapNode(form->Tree()->FindByName("Button_19_0"));
    ConfirmSaved(reporters, "@msg_news_update_reporter_success", 2);
    // Ticking the all-columns box replaces pupil01's [71] with an empty list.
    EXPECT_EQ(Stored(), "pupil01:,pupil16:");

    // The question names the reporter through the text tables, which this shell does not load.
    const size_t boxes = dialogs.boxes.size();
    // With no known text to wait for, the question is recognised by the box count growing by one.
    tapNode(reporters->RowOf(1)->FindByName("Button_19_0"));
    ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
    dialogs.press(vqtest::DialogAnswer::Ok);
    // Here the count drops from 2 to 1, so the old list cannot satisfy the wait and no row
    // comparison is needed.
    ASSERT_TRUE(Settled(reporters, 1));
    EXPECT_EQ(Stored(), "pupil01:");
}

}  // namespace
