#pragma once

#include <filesystem>
#include <functional>
#include <string>

// What the desktop's opener ("xdg-open", one argument, no shell) may open for the client: web addresses
// in the browser, and documents of the kinds the client shows (PDF, office files, text, pictures, sound,
// video). Programs, scripts and desktop entries are never opened.
class vqShellOpen {
public:
    // What hears, on a thread of the opener's own, of a document the desktop found no program for.
    using NotOpened = std::function<void(const std::string& document)>;

    explicit vqShellOpen(std::filesystem::path opener = "xdg-open", NotOpened notOpened = {})
        : m_opener(std::move(opener)), m_notOpened(std::move(notOpened)) {}

    // http and https addresses; a "www." address gets "http://" in front, as the Windows shell does.
    bool OpenWebAddress(const std::string& url) const;
    // A regular local file (a path or a "file://" address) of an allowed kind that is not executable.
    bool OpenDocument(const std::string& path) const;
    // A web address or a document.
    bool Open(const std::string& target) const;
    // A page an export wrote: a regular, non-executable ".html" file directly inside folder.
    bool OpenExportedPage(const std::string& folder, const std::string& page) const;

    // The web address the browser is given; "" when the text is none.
    static std::string WebAddressOf(const std::string& url);
    // The local file a document target names; "" when it is no document the client may open.
    static std::string DocumentPathOf(const std::string& target);
    static bool IsPicture(const std::string& path);
    // The page's path when it is such a page, else "".
    static std::string ExportedPagePathOf(const std::string& folder, const std::string& page);

private:
    bool Hand(const std::string& target, NotOpened notOpened = {}) const;

    std::filesystem::path m_opener;
    NotOpened m_notOpened;
};
