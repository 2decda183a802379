#pragma once

#include <cstdint>
#include <string>

// What the uploads of picked spreadsheets accept before sending them: a ".xls" that starts with the
// compound-file signature or a ".xlsx" that is a zip holding "xl/workbook.xml", of at most kMaxBytes. The
// client reads no cells; the server's check reads the workbook.
class vqWorkbookCheck {
public:
    static constexpr uint64_t kMaxBytes = 20ull * 1024 * 1024;
    enum Verdict { kAccepted = 0, kNotAWorkbook = 1, kTooLarge = 2 };

    // The file's name decides the kind (its last "." on, any case); the path is read.
    static Verdict Check(const std::string& path, const std::string& fileName);
};
