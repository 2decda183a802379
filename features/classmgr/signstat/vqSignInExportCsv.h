#pragma once

#include <string>
#include <vector>

// One member line of the sign-in export.
struct vqSignInExportRow {
    std::string name;
    int days = 0;
};

// The captions the export is written with, in the user's language.
struct vqSignInExportTexts {
    std::string signedIn, notSignedIn, neverSignedIn;
    std::string userName, days;
};

// The teachers' sign-in lists as a CSV file: the title line and an empty line, then up to three sections
// (signed in with the days, not signed in, never signed in), each only when it has members, with numbered
// lines and an empty line after it. UTF-8 with a byte-order mark, CR LF line ends and the roster's
// quoting.
class vqSignInExportCsv {
public:
    static std::string Build(const std::string& title, const vqSignInExportTexts& texts,
                             const std::vector<vqSignInExportRow>& signedIn,
                             const std::vector<vqSignInExportRow>& notSignedIn,
                             const std::vector<vqSignInExportRow>& neverSignedIn);
};
