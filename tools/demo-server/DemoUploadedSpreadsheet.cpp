/*
 * Finds an uploaded spreadsheet by name for the calling user. The name passes a character check,
 * an ending check and an ownership check, in that order, before the bytes are loaded. The
 * not-found text is set first, so a malformed name and another user's file give the same answer.
 */
#include "tools/demo-server/DemoUploadedSpreadsheet.h"

#include "tools/demo-server/DemoOssObjects.h"
#include "tools/demo-server/DemoRouter.h"

#include <cctype>

namespace demo {

namespace {

constexpr size_t kMaxUploadNameBytes = 100;
// Where the client's uploads of picked documents are kept, by the name it sends.
constexpr const char* kUploadBucket = "file-im";
constexpr const char* kUploadFolder = "rest/dl/";

bool IsUploadName(const std::string& name) {
    if (name.empty() || name.size() > kMaxUploadNameBytes || name.find("..") != std::string::npos)
        return false;
    // The slash is not among the accepted characters, so a name cannot reach outside
    // kUploadFolder.
    for (char c : name) {
        // The cast is needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            return false;
    }
    return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first, as the subtraction would wrap for a shorter text.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::optional<std::string> DemoUploadedSpreadsheet(DemoContext& context, const std::string& name,
                                                   std::string* error) {
    *error = "No spreadsheet of that name was uploaded.";
    if (!IsUploadName(name))
        return std::nullopt;
    // The comparison is case-sensitive: "marks.XLSX" is turned away with this message.
    if (!EndsWith(name, ".xlsx")) {
        *error = "The demo platform reads .xlsx spreadsheets only: save the file as .xlsx and send it again.";
        return std::nullopt;
    }
    DemoOssObjects objects(context.db);
    const std::string key = kUploadFolder + name;
    // Uploads are named by their bytes: only the uploader's own file is read.
    if (objects.ownerOf(kUploadBucket, key) != context.userId)
        return std::nullopt;
    return objects.load(kUploadBucket, key);
}

}  // namespace demo
