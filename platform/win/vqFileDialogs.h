#pragma once

#include "os/FileDialog.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The pickers and save dialogs of the platform object. Picks answer through return buffers carrying
// the request id the caller got (kinds 2, 5, 6, 7, 12, 18, 19); the save operations answer at once.
// Each kind of pick remembers its last folder in the engine's user-default store. While a dialog runs
// the modal-dialog flag is set. UI thread only.
class vqFileDialogs {
public:
    explicit vqFileDialogs(os::FileDialog& dialog) : m_dialog(dialog) {}

    // Each takes the request id the operation hands out and returns what the operation returns.
    int PickImages(int requestId, int maxCount);
    int PickVideo(int requestId);
    // 0, with nothing posted, when no dialog could be shown.
    int PickMp3(int requestId, int maxCount);
    // An empty extension list offers the office and PDF documents and "All files".
    int PickDocuments(int requestId, int maxCount, const std::string& extensions);
    int ChooseFolder(int requestId);
    // The default extension ("dat" when empty) is added to a chosen name that has none.
    int SaveFileDialog(int requestId, const std::string& extensions, const std::string& defaultName,
                       const std::string& defaultExtension);

    // 1 saved, -1 failed (with the system's error text), 0 cancelled; a source that cannot be read fails
    // before any dialog.
    int SaveImageAs(const std::string& sourcePath, std::string* error);
    int SaveDocumentAs(const std::string& name, const void* bytes, int size, std::string* error, std::string* path);
    int SaveFileAs(const std::string& sourcePath, const std::string& name, std::string* error, std::string* path);
    bool ChooseSaveFolder(std::string* folder);
    // A folder chosen from startFolder ("" for the system's choice); false when cancelled.
    bool ChooseFolderFrom(const std::string& title, const std::string& startFolder, std::string* chosen);
    // A save dialog as the caller describes it, the working folder the same afterwards; true with the
    // chosen path when the user chose one.
    bool SaveDialogKeepDir(const os::FileDialog::Request& description, std::string* path);
    bool FileDialogKeepDir(const os::FileDialog::Request& description, std::string* path);

    // The shared open dialog of the pickers (extensions ".jpg;.png"), starting in the folder remembered
    // under folderKey and remembering the chosen one: the chosen paths (at most maxFiles), nullopt when
    // no dialog could be shown.
    std::optional<std::vector<std::string>> OpenFiles(int maxFiles, const char* folderKey,
                                                      const std::string& extensions, bool withAllFiles);

    bool IsModalDialogOpen() const { return m_bModalDialog; }
    const bool* ModalDialogFlag() const { return &m_bModalDialog; }

private:
    // Writes the saved content to the open file; false (errno telling why) when it failed.
    using Writer = std::function<bool(int fd)>;

    std::optional<std::vector<std::string>> Run(const os::FileDialog::Request& request);
    int PickFiles(int requestId, int maxCount, const char* folderKey, const std::string& extensions,
                  bool withAllFiles);
    // Asks where to save; "" when cancelled or no dialog could be shown. A chosen name without extension
    // gets the default one (".pdf").
    std::string AskSavePath(const char* folderKey, const std::string& suggestedName,
                            const std::string& defaultExtension);
    // sourceFd: the file being copied (-1 for bytes in memory); saving onto it leaves it as it is.
    int SaveTo(const char* folderKey, const std::string& name, int sourceFd, const Writer& write,
               std::string* error, std::string* pathOut);

    os::FileDialog& m_dialog;
    bool m_bModalDialog = false;
};
