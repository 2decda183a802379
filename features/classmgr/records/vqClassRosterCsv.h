#pragma once

#include "base/vqCsvField.h"

#include <string>
#include <vector>

class vqJson;

// One pupil of a class roster: the name, the login name and the parents' phones.
struct vqRosterEntry {
    std::string name;
    std::string loginName;
    std::vector<std::string> phones;
};

// The class roster as a CSV file: UTF-8 with a byte-order mark (spreadsheet programs then read the
// names), CR LF line ends, a header line of the captions and one line per pupil whose fields each end
// with a comma. Fields holding a comma, a quote, CR or LF are quoted; texts a spreadsheet would evaluate
// as a formula get a leading apostrophe unless they are phone numbers.
class vqClassRosterCsv {
public:
    static constexpr const char* kByteOrderMark = vqCsvField::kByteOrderMark;
    static constexpr const char* kLineEnd = "\r\n";

    // The entries of a roster reply's "data"."cls_students"; false when the reply holds no such list.
    // Phones that are not texts are left out.
    static bool ParseReply(vqJson* reply, std::vector<vqRosterEntry>* entries);
    static std::string Build(const std::vector<std::string>& captions,
                             const std::vector<vqRosterEntry>& entries);
    static std::string Field(const std::string& text);
    // "<class name>.csv" with path separators and control characters replaced by "_".
    static std::string FileName(const std::string& className);
};
