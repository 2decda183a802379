/*
 * Looks a name up in an archive's directory, giving false at once for null arguments or an empty
 * member name.
 */
#include "base/vqZipMembers.h"

#include <unzip.h>

bool vq_zip_has_member(const char* zipPath, const char* memberName) {
    if (!zipPath || !memberName || !*memberName)
        return false;
    unzFile zip = unzOpen64(zipPath);
    if (!zip)
        return false;
    // 1: names compared case-sensitively.
    const bool found = unzLocateFile(zip, memberName, 1) == UNZ_OK;
    unzClose(zip);
    return found;
}
