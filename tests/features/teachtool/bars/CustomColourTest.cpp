/*
 * Tests the pen menu's custom colour item, from the click through the colour dialog to the
 * settings and the painted picture. Most menu tests swap in a scripted dialog that stores the
 * request and its answer callback, so the test decides when the user confirms or cancels; one uses
 * the real GTK chooser. The menu works on the fixture's own CTTDrawInfo, so a test sees changes
 * there directly. The last test checks the picture maker alone, pixel by pixel.
 */
#include "features/teachtool/bars/CTTMenuItem.h"
#include "features/teachtool/bars/CTTPenMenu.h"
#include "features/teachtool/bars/vqCustomColourPicture.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "tests/features/teachtool/bars/DesktopBarFixture.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Rgb = os::ColourDialog::Rgb;
using vqtest::BarEventLog;

// A colour dialog the test answers; it opens only while allowed.
struct ScriptedColourDialog : os::ColourDialog {
    // Returning true means the dialog is open and the answer will follow; the callback is parked
    // until answer() calls it. A refusal records nothing.
    bool open(const Request& request, Answer answer) override {
        if (!*opens)
            return false;
        requests->push_back(request);
        *pending = std::move(answer);
        return true;
    }
    // The state sits behind shared pointers so that a copy of the dialog shares it: the menu owns
    // one object, and the test steers it through its copy, even after the menu has gone.
    std::shared_ptr<bool> opens = std::make_shared<bool>(true);
    std::shared_ptr<std::vector<Request>> requests = std::make_shared<std::vector<Request>>();
    std::shared_ptr<Answer> pending = std::make_shared<Answer>();
};

class CustomColour : public vqtest::DesktopBarFixture {
protected:
    CTTPenMenu* penMenu() {
        CTTPenMenu* pen = keep(CTTPenMenu::create(&menu->GetDrawInfo(), 1.0f));
        auto dialog = std::make_unique<ScriptedColourDialog>();
        // The copy has to be taken before the dialog is moved into the menu.
        script = *dialog;
        pen->SetColourDialog(std::move(dialog));
        pen->Layout();
        return pen;
    }
    void answer(std::optional<Rgb> chosen) {
        // Without an open request there is no callback to call. A failure here leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(*script.pending);
        os::ColourDialog::Answer reply = std::move(*script.pending);
        *script.pending = nullptr;
        reply(chosen);
    }
    ScriptedColourDialog script;
};

// BGRA with straight alpha at (x, y) of the picture.
std::vector<int> Pixel(const vqBarPicture& picture, int x, int y) {
    // Rows follow each other without padding, four bytes a pixel: at width 40 the pixel (1, 2)
    // starts at byte (2 * 40 + 1) * 4 = 324.
    const uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The dialog opens with the saved custom colours; "cr" is 7 at once, a cancel keeps the colour before,
// a confirmed colour is kept, saved, announced and painted into the item.
TEST_F(CustomColour, TheDialogsColourBecomesThePen) {
    CTTDrawInfo& settings = menu->GetDrawInfo();
    settings.m_nColour = 2;
    settings.m_bCustomColour = false;
    // Saved colours keep red in the lowest byte, so 0x0000FF reaches the dialog as {255, 0, 0}.
    // The zero between them is an empty place and is left out of the palette.
    settings.m_diyColours = {0x0000FF, 0, 0x00FF00};
    CTTPenMenu* pen = penMenu();
    BarEventLog log;
    log.listen(pen);

    click(pen, CTTPenMenu::kCustomColour);
    ASSERT_EQ(script.requests->size(), 1u);
    EXPECT_EQ(script.requests->front().palette, (std::vector<Rgb>{{255, 0, 0}, {0, 255, 0}}));
    EXPECT_NE(script.requests->front().parentWindow, 0u) << "the dialog stays above the menu";
    EXPECT_EQ(settings.m_nColour, 7);
    EXPECT_EQ(log.events.front(), "2000:6100");

    log.events.clear();
    answer(std::nullopt);
    EXPECT_EQ(settings.m_nColour, 7) << "a cancel keeps the custom place";
    EXPECT_FALSE(settings.m_bCustomColour);
    EXPECT_TRUE(log.events.empty());

    // The cancel used up the request, so the dialog must be opened again; the log is cleared after
    // the click to leave only what the answer causes.
    click(pen, CTTPenMenu::kCustomColour);
    log.events.clear();
    answer(Rgb{10, 20, 200});
    EXPECT_TRUE(settings.m_bCustomColour);
    EXPECT_EQ(settings.m_customColour, (CTTDrawInfo::Colour{10, 20, 200}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"2000:6100"}));
    const vqBarPicture* picture = pen->FindItem(CTTPenMenu::kCustomColour)->PictureForState();
    ASSERT_NE(picture, nullptr);
    // The picture holds blue first, so the colour {10, 20, 200} reads back as 200, 20, 10 with
    // full alpha.
    EXPECT_EQ(Pixel(*picture, picture->width / 2, picture->height / 2), (std::vector<int>{200, 20, 10, 255}));

    // A second object reads the stored settings afresh; the test calls no Save(), so the confirmed
    // answer must have written them.
    CTTDrawInfo reread(1920, false, 96);
    EXPECT_TRUE(reread.m_bCustomColour) << "saved";
    EXPECT_EQ(reread.m_customColour, (CTTDrawInfo::Colour{10, 20, 200}));

    click(pen, CTTPenMenu::kCustomColour);
    EXPECT_EQ(script.requests->back().initial, (Rgb{10, 20, 200}))
        << "the dialog starts on the custom colour";
    log.events.clear();
    answer(Rgb{10, 20, 200});
    EXPECT_TRUE(log.events.empty()) << "the same colour changes nothing";
}

// Without a dialog the item does nothing but its command; an answer after the menu has gone reaches nothing.
TEST_F(CustomColour, NoDialogOrNoMenuChangesNothing) {
    CTTDrawInfo& settings = menu->GetDrawInfo();
    settings.m_nColour = 3;
    CTTPenMenu* pen = penMenu();
    *script.opens = false;
    click(pen, CTTPenMenu::kCustomColour);
    // The colour becomes 7 only when the dialog really opens; a refused open() leaves it at 3.
    EXPECT_EQ(settings.m_nColour, 3);

    *script.opens = true;
    click(pen, CTTPenMenu::kCustomColour);
    ASSERT_TRUE(*script.pending);
    pen->Hide();
    // The fixture's hold on the menu goes here and release() gives up one more reference, so pen
    // must not be used afterwards.
    kept.clear();
    pen->release();
    ASSERT_TRUE(harness.stepUntil([] { return CTTPenMenu::GetCurrent() == nullptr; })) << "the menu is gone";
    settings.m_bCustomColour = false;
    // The callback outlives the menu in the shared state, so it has to notice that the menu is
    // gone instead of reaching into it.
    answer(Rgb{1, 2, 3});
    EXPECT_FALSE(settings.m_bCustomColour);
}

GtkWidget* OpenColourChooser() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    // Hidden toplevels are listed too, so a chooser counts only while it is visible.
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_COLOR_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            found = GTK_WIDGET(w->data);
    // The caller owns the list but not the windows in it, so only the list is freed.
    g_list_free(windows);
    return found;
}

// The system's chooser opens over the menu, titled, with the saved colours; its OK gives the pen the colour.
TEST_F(CustomColour, TheSystemsChooserAnswersOnItsOk) {
    installTextTables(R"({"RscStrings": {"ct_custom_colour": "Pen colour"}, "MsgStrings": {}})");
    CTTDrawInfo& settings = menu->GetDrawInfo();
    settings.m_bCustomColour = false;
    settings.m_diyColours = {0x336699};
    // Made directly and not through penMenu(), which would replace the system's dialog with the
    // scripted one.
    CTTPenMenu* pen = keep(CTTPenMenu::create(&settings, 1.0f));
    pen->Layout();
    click(pen, CTTPenMenu::kCustomColour);
    GtkWidget* chooser = nullptr;
    ASSERT_TRUE(gtkUntil([&] { return (chooser = OpenColourChooser()) != nullptr; }));
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(chooser)), "Pen colour");
    // GTK gives channels from 0 to 1; times 255 they become 51, 102 and 255.
    const GdkRGBA colour{0.2, 0.4, 1.0, 1.0};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(chooser), &colour);
    // The response signal runs its handlers before this call returns, so the settings can be
    // checked at once; the window's going is waited for.
    gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_OK);
    EXPECT_TRUE(settings.m_bCustomColour);
    EXPECT_EQ(settings.m_customColour, (CTTDrawInfo::Colour{51, 102, 255}));
    EXPECT_TRUE(gtkUntil([] { return OpenColourChooser() == nullptr; })) << "the dialog goes";
}

// The colour shows through the item's picture; the palette mark stays visible on dark and light colours
// alike, and the ring marks the selected picture only.
TEST_F(CustomColour, TheItemShowsTheColourAndItsMarks) {
    const struct Case { Rgb colour; } cases[] = {{{0, 0, 128}}, {{250, 250, 250}}, {{255, 230, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.colour.r) + "," + std::to_string(c.colour.g) + "," +
                     std::to_string(c.colour.b));
        vqBarPicture normal, selected;
        // The pixel positions checked below belong to scale 1.0.
        ASSERT_TRUE(vqMakeCustomColourPicture(c.colour.r, c.colour.g, c.colour.b, false, 1.0f, &normal));
        ASSERT_TRUE(vqMakeCustomColourPicture(c.colour.r, c.colour.g, c.colour.b, true, 1.0f, &selected));
        const std::vector<int> inside{c.colour.b, c.colour.g, c.colour.r, 255};
        EXPECT_EQ(Pixel(normal, 18, 18), inside);
        const std::vector<int> mark = Pixel(normal, 29, 29);
        // The difference is summed over three channels, so a mark that differs clearly in one or
        // two of them is enough.
        const int contrast =
            std::abs(mark[0] - c.colour.b) + std::abs(mark[1] - c.colour.g) + std::abs(mark[2] - c.colour.r);
        EXPECT_GT(contrast, 150) << "the palette mark is visible";
        EXPECT_EQ(Pixel(normal, 22, 4)[3], 255);
        EXPECT_NE(Pixel(normal, 22, 4), Pixel(selected, 22, 4)) << "the ring marks the selected picture";
        // The ring must not reach the middle, where both pictures show the plain colour.
        EXPECT_EQ(Pixel(normal, 18, 18), Pixel(selected, 18, 18));
    }
}

}  // namespace
