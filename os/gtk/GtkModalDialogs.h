#pragma once

#include <functional>

namespace os {

// The modal dialogs of the GtkSession run loops of their own, in which the program's frames wait, and
// its quit with them. Ending them answers the running ones as cancelled and keeps new ones from
// opening, so that a quit asked for while one is open (SIGTERM, a log-out) ends the program.
class GtkModalDialogs {
public:
    // Any thread.
    static void endAll();
    static bool ended();
    // Lets dialogs open again after endAll; for tests, which go on in the same process.
    static void reopen();

    // Held on the UI thread while a dialog's loop runs; `cancel` answers the dialog as cancelled.
    class Running {
    public:
        explicit Running(std::function<void()> cancel);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        std::function<void()> cancel_;
        friend class GtkModalDialogs;
    };
};

}  // namespace os
