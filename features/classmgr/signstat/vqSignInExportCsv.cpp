/*
 * Builds the whole export as one string: Build writes the title and passes each member list to
 * AppendSection, which adds it or leaves the text alone. Names and captions go through the
 * roster's Field on the way.
 */
#include "features/classmgr/signstat/vqSignInExportCsv.h"

#include "features/classmgr/records/vqClassRosterCsv.h"

namespace {

// The header is added as it is, so the caller must have put its cells through Field already.
void AppendSection(std::string* text, const std::string& caption, const std::string& header,
                   const std::vector<vqSignInExportRow>& rows, bool withDays) {
    if (rows.empty())
        return;
    const char* end = vqClassRosterCsv::kLineEnd;
    *text += vqClassRosterCsv::Field(caption) + end;
    *text += header + end;
    // Numbering starts again at 1 in each section; with days, a plain name such as Li with 5 days
    // gives "1,Li,5".
    int number = 0;
    for (const vqSignInExportRow& row : rows) {
        *text += std::to_string(++number) + "," + vqClassRosterCsv::Field(row.name);
        if (withDays)
            *text += "," + std::to_string(row.days);
        *text += end;
    }
    *text += end;
}

}  // namespace

std::string vqSignInExportCsv::Build(const std::string& title, const vqSignInExportTexts& texts,
                                     const std::vector<vqSignInExportRow>& signedIn,
                                     const std::vector<vqSignInExportRow>& notSignedIn,
                                     const std::vector<vqSignInExportRow>& neverSignedIn) {
    const std::string end = vqClassRosterCsv::kLineEnd;
    std::string text = vqClassRosterCsv::kByteOrderMark + vqClassRosterCsv::Field(title) + end + end;
    // The leading comma leaves an empty cell above the row numbers.
    const std::string nameHeader = "," + vqClassRosterCsv::Field(texts.userName);
    AppendSection(&text, texts.signedIn, nameHeader + "," + vqClassRosterCsv::Field(texts.days), signedIn,
                  true);
    AppendSection(&text, texts.notSignedIn, nameHeader, notSignedIn, false);
    AppendSection(&text, texts.neverSignedIn, nameHeader, neverSignedIn, false);
    return text;
}
