#pragma once

#include "os/FileDialog.h"

namespace os {

// The file chooser of GTK (the desktop's own through its portal when there is one), kept above the
// owner window of the GtkSession. Without a started session no dialog is shown.
class GtkFileDialog : public FileDialog {
public:
    std::optional<std::vector<std::string>> run(const Request& request) override;
};

}  // namespace os
