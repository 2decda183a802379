/*
 * Judges whether a file can pass as a spreadsheet, going from cheap to costly tests: the name's
 * extension, then the file's kind and size, then its first bytes, and for ".xlsx" a look into the
 * zip. The first test that fails decides the verdict.
 */
#include "base/vqWorkbookCheck.h"

#include "base/vqZipMembers.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace {

constexpr unsigned char kCompoundFile[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr unsigned char kZipEntry[] = {'P', 'K', 0x03, 0x04};

// "Report.XLSX" gives ".xlsx", and a name without a dot gives an empty string. The lambda takes
// unsigned char because std::tolower is undefined for negative values.
std::string Extension(const std::string& name) {
    const size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool StartsWith(const std::string& path, const unsigned char* signature, size_t length) {
    std::ifstream file(path, std::ios::binary);
    // Signatures may be at most 8 bytes long. A file that is shorter or cannot be opened fails the
    // gcount() test.
    unsigned char head[8] = {};
    file.read(reinterpret_cast<char*>(head), static_cast<std::streamsize>(length));
    return file.gcount() == static_cast<std::streamsize>(length) && std::memcmp(head, signature, length) == 0;
}

}  // namespace

vqWorkbookCheck::Verdict vqWorkbookCheck::Check(const std::string& path, const std::string& fileName) {
    const std::string extension = Extension(fileName);
    if (extension != ".xls" && extension != ".xlsx")
        return kNotAWorkbook;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
        return kNotAWorkbook;
    // Exactly 20971520 bytes still pass. The size is known to be positive here, so the cast cannot
    // wrap.
    if (static_cast<uint64_t>(info.st_size) > kMaxBytes)
        return kTooLarge;
    if (extension == ".xls")
        return StartsWith(path, kCompoundFile, sizeof kCompoundFile) ? kAccepted : kNotAWorkbook;
    // Other zip-based documents share the signature; the workbook member tells them apart.
    return StartsWith(path, kZipEntry, sizeof kZipEntry) && vq_zip_has_member(path.c_str(), "xl/workbook.xml")
               ? kAccepted
               : kNotAWorkbook;
}
