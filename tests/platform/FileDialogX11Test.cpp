/*
 * Opens real GTK file, folder and question dialogs on a virtual X display and answers them from a
 * GLib timer that fires inside the dialog's own main loop. Since run() blocks the test, a helper
 * is armed before the call; it then finds the mapped dialog, sets or reads its state and sends a
 * response. The first fixture checks what the file dialog answers. The fixture derived from it
 * checks that a quit request ends an open dialog and keeps later ones closed until reopen() is
 * called.
 */
#include "os/gtk/GtkFileDialog.h"
#include "os/gtk/GtkModalDialogs.h"
#include "os/gtk/GtkQuestionDialog.h"
#include "os/gtk/GtkSession.h"
#include "platform/win/vqGtkFileDialog.h"
#include "platform/win/vqGtkHost.h"
#include "testing/EngineHarness.h"
#include "testing/VirtualDisplay.h"

#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Kind = os::FileDialog::Kind;

// The last mapped toplevel of that type, or null.
GtkWidget* ShownWindow(GType type) {
    GtkWidget* shown = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
        // GTK also lists toplevels that are not on screen, so a matching type is not enough: an
        // unmapped dialog could not yet be used like a user would.
        if (G_TYPE_CHECK_INSTANCE_TYPE(item->data, type) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            shown = GTK_WIDGET(item->data);
    }
    // Only the list is the caller's to free. The windows stay GTK's, so the returned pointer is
    // borrowed and good only while the dialog lives.
    g_list_free(toplevels);
    return shown;
}

// Plays the user: waits until the file chooser window is on screen and knows the file or folder it
// would answer with, then presses its button. Gives up (cancelling) after a bound.
class DialogUser {
public:
    enum class Press { Accept, Cancel };
    DialogUser(Press press, std::function<void(GtkFileChooser*)> choose) : m_press(press), m_choose(std::move(choose)) {
        // The timer keeps a bare pointer to this object, so the object must stay where it is until
        // Poll has returned G_SOURCE_REMOVE.
        g_timeout_add(10, &DialogUser::Poll, this);
    }
    // True when a dialog had to be cancelled because it named no file within the bound. A cancel
    // asked for by the test leaves it false.
    bool gaveUp() const { return m_gaveUp; }

private:
    // At 10 ms a poll this is about 15 seconds, shared by the wait for the window and the wait for
    // its answer.
    static constexpr int kMaxPolls = 1500;

    static gboolean Poll(gpointer data) {
        auto* user = static_cast<DialogUser*>(data);
        GtkWidget* dialog = ShownWindow(GTK_TYPE_FILE_CHOOSER_DIALOG);
        if (!dialog)
            return ++user->m_polls < kMaxPolls ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        // Cancelling needs no file name, so the first sighting is answered at once.
        if (user->m_press == Press::Cancel) {
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return G_SOURCE_REMOVE;
        }
        // Runs once, on the first poll that sees the dialog. Later polls only wait for the
        // selection to take effect and do not select again.
        if (user->m_choose) {
            user->m_choose(chooser);
            user->m_choose = nullptr;
        }
        // The chooser loads its folder asynchronously and returns null until it has a file or
        // folder to name. The string belongs to the caller, and g_free accepts null.
        gchar* answer = gtk_file_chooser_get_filename(chooser);
        bool ready = answer != nullptr;
        g_free(answer);
        if (!ready && ++user->m_polls < kMaxPolls)
            return G_SOURCE_CONTINUE;
        // Reached with an answer, or without one after the last poll. Cancelling in the second
        // case lets run() return, so the test fails instead of hanging.
        user->m_gaveUp = !ready;
        gtk_dialog_response(GTK_DIALOG(dialog), ready ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
        return G_SOURCE_REMOVE;
    }

    Press m_press;
    std::function<void(GtkFileChooser*)> m_choose;
    int m_polls = 0;
    bool m_gaveUp = false;
};

// Each kind of dialog opened for real on a virtual display and closed by a simulated user.
class GtkFileDialogSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!vqtest::VirtualDisplay::ensure(&why))
            GTEST_SKIP() << why;
        ASSERT_TRUE(vqGtkHost::Ensure());
        // The chooser's answers are compared as plain strings, so symbolic links in the temporary
        // path are resolved beforehand.
        folder = std::filesystem::canonical(harness.home().root()).string();
    }

    vqtest::EngineHarness harness;
    vqGtkFileDialog dialog;
    std::string folder;
};

TEST_F(GtkFileDialogSmoke, AnOpenDialogAnswersTheChosenFile) {
    std::string picture = harness.home().writeFile("lesson.PNG", "png").string();
    DialogUser user(DialogUser::Press::Accept,
                    [&picture](GtkFileChooser* chooser) { gtk_file_chooser_select_filename(chooser, picture.c_str()); });
    os::FileDialog::Request request;
    request.kind = Kind::OpenFile;
    request.folder = folder;
    request.filters = {{"Pictures (*.png)", {"png"}}};
    auto chosen = dialog.run(request);
    // Asked before the answer is looked at, so that a timeout is not mistaken for a wrong choice.
    ASSERT_FALSE(user.gaveUp());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, std::vector<std::string>{folder + "/lesson.PNG"}) << "extensions match ignoring case";
}

TEST_F(GtkFileDialogSmoke, ACancelledMultipleChoiceAnswersNothing) {
    DialogUser user(DialogUser::Press::Cancel, nullptr);
    os::FileDialog::Request request;
    request.kind = Kind::OpenFiles;
    request.folder = folder;
    auto chosen = dialog.run(request);
    // A cancelled dialog still gives a result, and that result holds an empty list. Both halves
    // are checked, since a missing result is a different outcome.
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(chosen->empty());
}

TEST_F(GtkFileDialogSmoke, AFolderDialogAnswersTheFolder) {
    std::filesystem::create_directories(folder + "/exports");
    // No selection is made here: the start folder itself is what the chooser answers when
    // accepted.
    DialogUser user(DialogUser::Press::Accept, nullptr);
    os::FileDialog::Request request;
    request.kind = Kind::ChooseFolder;
    request.folder = folder + "/exports";
    auto chosen = dialog.run(request);
    ASSERT_FALSE(user.gaveUp());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, std::vector<std::string>{folder + "/exports"});
}

TEST_F(GtkFileDialogSmoke, ASaveDialogAnswersTheNameInTheStartFolder) {
    DialogUser user(DialogUser::Press::Accept, nullptr);
    os::FileDialog::Request request;
    request.kind = Kind::SaveFile;
    request.title = "Save as";
    request.folder = folder;
    // The answer is the start folder joined with this name. The file does not exist, and accepting
    // the dialog does not need it to.
    request.suggestedName = "homework.pdf";
    auto chosen = dialog.run(request);
    ASSERT_FALSE(user.gaveUp());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, std::vector<std::string>{folder + "/homework.pdf"});
}

TEST_F(GtkFileDialogSmoke, TheDialogStaysAboveTheOwnerWindow) {
    GtkWidget* owner = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Realizing creates the X window, and with it an id, without showing the owner on screen.
    gtk_widget_realize(owner);
    const Window ownerId = gdk_x11_window_get_xid(gtk_widget_get_window(owner));
    os::GtkSession::setOwnerWindow(ownerId);
    Window above = 0;
    // The hint is read while the dialog is up, because its X window is no longer there to ask once
    // run() has returned.
    DialogUser user(DialogUser::Press::Accept, [&above](GtkFileChooser* chooser) {
        GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(chooser));
        XGetTransientForHint(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &above);
    });
    os::FileDialog::Request request;
    request.kind = Kind::ChooseFolder;
    request.folder = folder;
    auto chosen = os::GtkFileDialog().run(request);
    // The owner is static session state, so it is cleared before the window behind the id is
    // destroyed and before another test opens a dialog.
    os::GtkSession::setOwnerWindow(0);
    gtk_widget_destroy(owner);
    ASSERT_FALSE(user.gaveUp());
    EXPECT_EQ(above, ownerId);
}

// Watches for a dialog on screen. Quitting, it asks the program to quit from a thread of its own, as the
// signal watcher does; either way it answers the dialog itself, and says so, when the dialog is still
// there after a bound, so that a fault fails the test instead of hanging it.
class DialogWatch {
public:
    enum class On { Quit, Cancel };
    explicit DialogWatch(On on) : m_on(on) { m_source = g_timeout_add(10, &DialogWatch::Poll, this); }
    // A nonzero source id means Poll may still fire on this object, so it is removed first. The
    // thread must be joined, as destroying a joinable std::thread terminates the program.
    ~DialogWatch() {
        if (m_source)
            g_source_remove(m_source);
        if (m_quitter.joinable())
            m_quitter.join();
    }
    bool sawDialog() const { return m_saw; }
    bool answeredItself() const { return m_answered; }

private:
    static constexpr int kMaxPolls = 1500;

    static gboolean Poll(gpointer data) {
        auto* watch = static_cast<DialogWatch*>(data);
        GtkWidget* dialog = ShownWindow(GTK_TYPE_DIALOG);
        const bool bounded = ++watch->m_polls < kMaxPolls;
        if (dialog && !watch->m_saw) {
            watch->m_saw = true;
            // Counting starts again at the first sighting, so the quit gets the full bound however
            // long the dialog took to appear.
            watch->m_polls = 0;
            if (watch->m_on == On::Quit) {
                watch->m_quitter = std::thread([] { vqGtkHost::EndModalDialogs(); });
                return G_SOURCE_CONTINUE;
            }
        }
        // On::Cancel answers at first sight. On::Quit gets here only when the dialog outlived 1500
        // further polls. A dialog that was seen and has gone simply ends the timer below.
        if (dialog && (watch->m_on == On::Cancel || !bounded)) {
            watch->m_answered = true;
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        } else if (bounded && !(watch->m_saw && !dialog)) {
            return G_SOURCE_CONTINUE;
        }
        // GLib drops the source on return, so the id is cleared to keep the destructor from
        // removing it a second time.
        watch->m_source = 0;
        return G_SOURCE_REMOVE;
    }

    On m_on;
    guint m_source = 0;
    int m_polls = 0;
    bool m_saw = false;
    bool m_answered = false;
    std::thread m_quitter;
};

// Both kinds of modal dialog: each answers as cancelled when the program is asked to quit while it is
// open, and none opens afterwards, so that nothing holds the frames that carry the quit out.
class ModalDialogsAtQuit : public GtkFileDialogSmoke {
protected:
    // The quit state is static and would otherwise keep the dialogs of later tests from opening.
    void TearDown() override { os::GtkModalDialogs::reopen(); }

    struct Case {
        const char* name;
        // True when the dialog answered as cancelled.
        std::function<bool(const std::string& folder)> run;
    };
    static std::vector<Case> Cases() {
        return {
            {"file dialog",
             [](const std::string& folder) {
                 os::FileDialog::Request request;
                 request.kind = Kind::OpenFile;
                 request.folder = folder;
                 auto chosen = os::GtkFileDialog().run(request);
                 return chosen && chosen->empty();
             }},
            {"question",
             [](const std::string&) { return !os::GtkQuestionDialog::ask("Quit", "Leave the lesson?"); }},
        };
    }
};

TEST_F(ModalDialogsAtQuit, AQuitEndsTheOpenDialogAsCancelledAndNoneOpensAfterwards) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        {
            // Leaving this scope joins the quitting thread, so EndModalDialogs() has returned
            // before the second dialog is tried.
            DialogWatch watch(DialogWatch::On::Quit);
            EXPECT_TRUE(c.run(folder));
            EXPECT_TRUE(watch.sawDialog());
            EXPECT_FALSE(watch.answeredItself()) << "the quit left the dialog open";
        }
        {
            // This watch is there for the failing case: should a dialog open after all, it is
            // cancelled and the test goes on to report it.
            DialogWatch watch(DialogWatch::On::Cancel);
            EXPECT_TRUE(c.run(folder));
            EXPECT_FALSE(watch.sawDialog()) << "a dialog opened after the quit";
        }
        os::GtkModalDialogs::reopen();
    }
}

}  // namespace
