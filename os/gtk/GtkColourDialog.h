#pragma once

#include "os/ColourDialog.h"

namespace os {

// The GTK colour chooser with its editor open, kept above the window it belongs to. Needs a started
// GtkSession. UI thread only.
class GtkColourDialog : public ColourDialog {
public:
    bool open(const Request& request, Answer answer) override;
};

}  // namespace os
