#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The one set of rules for the program's exports into a folder the user chose: texts written into a page
// are escaped, template pieces are filled by plain substitution (a stray "%" never reaches printf), file
// names are made safe by one rule and every file is written inside the chosen folder.
class vqExportWriter {
public:
    // `&`, `<`, `>`, `"` and `'` as character references.
    static std::string EscapeHtml(std::string_view text);
    // Every path segment percent-encoded (the '/' between them kept), then escaped for an attribute.
    static std::string EncodePath(std::string_view path);
    // Each "%s" takes the next argument in order, "%%" gives "%", any other "%" is copied as it is; missing
    // arguments give empty text and surplus ones are dropped.
    static std::string Fill(std::string_view piece, std::initializer_list<std::string_view> args);
    static void FillInto(std::string* out, std::string_view piece, std::initializer_list<std::string_view> args);
    // The characters \ / : * ? " < > | and control characters become spaces, leading and trailing spaces
    // and dots go. May be empty.
    static std::string SafeNamePart(std::string_view text);
    // SafeNamePart, then `fallback` for an empty, "." or ".." result, then cut to 255 bytes at a UTF-8
    // character boundary with a short extension kept.
    static std::string SafeFileName(std::string_view name, std::string_view fallback);

    static constexpr size_t kMaxFileNameBytes = 255;
};

// One CSV line as the program's other CSV exports write it: fields through vqCsvField, integers as they
// are, CR LF at the end.
class vqExportCsvRow {
public:
    vqExportCsvRow& Text(std::string_view text);
    vqExportCsvRow& Integer(int64_t value);
    const std::string& Line();

private:
    void Separate();
    std::string m_line;
    size_t m_fields = 0;
    bool m_ended = false;
};

// A file written inside a chosen folder: the joined path must stay inside it (symbolic links followed),
// an existing symbolic link is never written through, no execute bit is set, and every open and write is
// checked. Writes are gathered into blocks, so a failure may show only at a later Write or at Close.
class vqExportFile {
public:
    enum class Mode { Replace, KeepExisting };

    vqExportFile() = default;
    ~vqExportFile();
    vqExportFile(const vqExportFile&) = delete;
    vqExportFile& operator=(const vqExportFile&) = delete;

    // `relative` is one safe name, or safe names joined by '/'; parent folders are created.
    bool Open(const std::string& folder, const std::string& relative);
    bool Write(std::string_view bytes);
    bool Close();
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

    // Copies `source` to folder/relative under the same checks; an existing target is kept as it is.
    static bool CopyInto(const std::string& folder, const std::string& relative, const std::string& source);

private:
    static constexpr size_t kBlockBytes = 1 << 16;
    bool Flush();

    int m_fd = -1;
    bool m_failed = false;
    std::string m_path;
    std::string m_pending;
};
