#pragma once

#include "os/FileDialog.h"

// GTK's file chooser for the platform object: GTK is started on first use and the dialog stays above
// the engine's window. Without a display no dialog is shown.
class vqGtkFileDialog : public os::FileDialog {
public:
    std::optional<std::vector<std::string>> run(const Request& request) override;
};
