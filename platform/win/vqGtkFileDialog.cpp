#include "platform/win/vqGtkFileDialog.h"

#include "os/gtk/GtkFileDialog.h"
#include "platform/win/vqGtkHost.h"

std::optional<std::vector<std::string>> vqGtkFileDialog::run(const Request& request) {
    if (!vqGtkHost::Ensure())
        return std::nullopt;
    return os::GtkFileDialog().run(request);
}
