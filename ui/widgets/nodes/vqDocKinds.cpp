/*
 * Sorts file names into kinds by their extension text and picks an icon for each kind, keeping no
 * state between calls. Two separate numberings live here: ClassifyDocName, GetDocKindIcon and
 * ProposedDocName share the first, while GetFileKind and GetFileIconPath use the second through
 * FindKind. The numbers must not be mixed: 2 stands for ".doc" in the first and for ".ppt" in the
 * second.
 */
#include "ui/widgets/nodes/vqDocKinds.h"

#include <cctype>

namespace {

struct KindTest {
    const char* part;
    int kind;
};

// Order decides when a name holds several parts: "a.txt.zip" gives 1, because ".txt" is tried
// before ".zip". Longer extensions match through their beginning, as ".docx" does through ".doc".
constexpr KindTest kTests[] = {{".txt", 1}, {".doc", 2}, {".wps", 2}, {".ppt", 3}, {".xls", 4},
                               {".pdf", 5}, {".rar", 7}, {".zip", 7}};

// Indexed by the kinds of kTests, with entry 0 for names without a match, so the order here has to
// follow those numbers.
constexpr const char* kIcons[] = {"images/doc/other.png", "images/doc/txt.png", "images/doc/doc.png",
                                  "images/doc/ppt.png",   "images/doc/xls.png", "images/doc/pdf.png",
                                  "images/doc/swf.png",   "images/doc/rar.png"};

std::string lowered(std::string text) {
    // tolower is undefined for negative values other than EOF, which bytes above 0x7F become where
    // char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The extension after the last '.' of the last path part, with its dot; "" when it has none.
std::string extensionOf(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    // A dot before the last separator belongs to a folder, so "a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = name.substr(dot);
    // Counts the dot too: one to eight characters may follow it, and a lone trailing dot is no
    // extension.
    if (extension.size() < 2 || extension.size() > 9)
        return std::string();
    for (size_t i = 1; i < extension.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(extension[i])))
            return std::string();
    }
    return extension;
}

}  // namespace

int ClassifyDocName(const char* name) {
    if (!name)
        return 0;
    const std::string text = lowered(name);
    for (const KindTest& test : kTests) {
        if (text.find(test.part) != std::string::npos)
            return test.kind;
    }
    return 0;
}

const char* GetDocKindIcon(int kind) {
    if (kind < 0 || kind >= static_cast<int>(sizeof(kIcons) / sizeof(kIcons[0])))
        return nullptr;
    return kIcons[kind];
}

std::string ProposedDocName(const std::string& title, const std::string& reference) {
    std::string base = title.substr(title.find_last_of("/\\") == std::string::npos ? 0 : title.find_last_of("/\\") + 1);
    std::string clean;
    for (char c : base) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            clean += c;
    }
    // Drops one dot of a pair and searches again from the start, so "a...b" becomes "a..b" and
    // then "a.b".
    for (size_t at = clean.find(".."); at != std::string::npos; at = clean.find(".."))
        clean.erase(at, 1);
    std::string extension = extensionOf(clean);
    if (!extension.empty())
        clean.resize(clean.size() - extension.size());
    const int kind = ClassifyDocName(reference.c_str());
    // Title "plan.docx" with reference "9.doc" keeps ".docx", as both are kind 2; "plan.pdf" would
    // become "plan.doc". With a reference of kind 0 the title's extension is replaced too, even by
    // an empty one.
    if (extension.empty() || ClassifyDocName(extension.c_str()) != kind || kind == 0)
        extension = extensionOf(reference);
    // Cutting the extension can expose dots and spaces at the end, as in "plan .pdf". This runs
    // before the empty test, so a title made of nothing else becomes "document".
    while (!clean.empty() && (clean.back() == '.' || clean.back() == ' '))
        clean.pop_back();
    if (clean.empty())
        clean = "document";
    return clean + extension;
}

namespace {

struct KindRow {
    int kind;
    const char* icon;
    const char* extensions[8];
};

// Slots left unfilled in a row are null and FindKind skips them. The video row already uses all
// eight, so one more there needs a larger array.
constexpr KindRow kKinds[] = {
    {1, "images/doc/doc.png", {".doc", ".docx"}},
    {2, "images/doc/ppt.png", {".ppt", ".pptx"}},
    {3, "images/doc/xls.png", {".xls", ".xlsx", ".csv"}},
    {4, "images/doc/pdf.png", {".pdf"}},
    {5, "images/doc/txt.png", {".txt"}},
    {6, "images/Image.png", {".jpg", ".jpeg", ".png", ".bmp", ".tiff"}},
    {7, "images/mp3.png", {".mp3"}},
    {8, "images/video.png", {".mpeg", ".avi", ".mov", ".wmv", ".3gp", ".mkv", ".flv", ".rmvb"}},
    {9, "images/doc/swf.png", {".swf"}},
    {10, "images/doc/rar.png", {".rar", ".zip"}},
};
constexpr const char* kOtherIcon = "images/doc/other.png";
constexpr int kOtherKind = 99;

// Takes the text from the first dot: "report.pdf" finds kind 4, while "v1.2.pdf" is looked up as
// ".2.pdf" and finds nothing. The row returned lives in the constant table, so the pointer stays
// valid.
const KindRow* FindKind(const std::string& name) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos)
        return nullptr;
    const std::string extension = name.substr(dot);
    for (const KindRow& row : kKinds) {
        for (const char* known : row.extensions) {
            if (known && extension == known)
                return &row;
        }
    }
    return nullptr;
}

}  // namespace

int GetFileKind(const std::string& name) {
    const KindRow* row = FindKind(name);
    return row ? row->kind : kOtherKind;
}

const char* GetFileIconPath(const std::string& name) {
    const KindRow* row = FindKind(name);
    return row ? row->icon : kOtherIcon;
}
