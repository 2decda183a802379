#pragma once

#include <map>
#include <string>

// The temporary cards of a running keypad exam, kept in the login's temporary folder so that an exam the
// base still runs can be taken up again after the program restarts: one "<card> <user>" line per card.
class CSunvoteExamStatus {
public:
    static constexpr const char* kFileName = "__teach_tool_exam_status__.txt";

    // Written to a temporary file and renamed over the old one; false when it could not be written.
    static bool Save(const std::string& folder, const std::map<std::string, int>& cards);
    // The cards of the file; lines that are too long or do not hold a card and a user are skipped.
    static std::map<std::string, int> Load(const std::string& folder);
};
