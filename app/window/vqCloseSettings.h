#pragma once

class vqJson;

// What closing the main window does, as the user chose it once: the settings document's "CloseWnd".
struct vqCloseSettings {
    static constexpr const char* kSection = "CloseWnd";

    // Quit (true) or hide the window (false), which minimises it where the desktop has no tray.
    bool quitOnClose = false;
    // Ask with the close dialog before doing either.
    bool prompt = true;

    static vqCloseSettings Read(vqJson* settings);
    // Writes both choices; the caller saves the document.
    void Write(vqJson* settings) const;
};
