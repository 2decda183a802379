#pragma once

#include <string>

namespace os {

// A modal question with Yes and No, No the default, kept above the owner window. GtkSession must run.
class GtkQuestionDialog {
public:
    // True for Yes; false for No, a closed dialog, GTK not running or the program quitting.
    static bool ask(const std::string& caption, const std::string& text);
    // A modal error with one OK button; nothing when GTK is not running.
    static void tell(const std::string& caption, const std::string& text);
};

}  // namespace os
