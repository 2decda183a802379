#include "base/vqPackage.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "base/vqZStream.h"

#include <cstring>
#include <string>

namespace {

constexpr uint32_t kFileEntry = 0;
constexpr uint32_t kFolderEntry = 1;
constexpr uint32_t kEndEntry = 2;
constexpr uint32_t kMaxName = 255;
// Also bounds how deep folders may nest.
constexpr size_t kMaxPath = 259;

bool readU32(VQFILE* file, uint32_t* value) {
    unsigned char bytes[4];
    if (vq_fread(bytes, 1, 4, file) != 4) {
        return false;
    }
    *value = bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
    return true;
}

bool readHeader(VQFILE* file) {
    uint32_t magic = 0;
    unsigned char signature[12];
    uint32_t unchecked = 0;
    uint32_t rootKind = 0;
    uint32_t rootNameLength = 0;
    if (!readU32(file, &magic) || vq_fread(signature, 1, 12, file) != 12 || !readU32(file, &unchecked) ||
        !readU32(file, &rootKind) || !readU32(file, &rootNameLength)) {
        return false;
    }
    if (magic != kVqPackageMagic) {
        return false;
    }
    for (int i = 0; i < 12; ++i) {
        if ((signature[i] ^ kVqPackageMask) != static_cast<unsigned char>(kVqPackageSignature[i])) {
            return false;
        }
    }
    return rootKind == kFolderEntry && rootNameLength == 0;
}

bool acceptableName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Hands the inflater at most the rest of one file's stream.
struct StreamSlice {
    VQFILE* package;
    uint32_t remaining;
};

int readSlice(void* dst, int max, void* user) {
    auto* slice = static_cast<StreamSlice*>(user);
    uint32_t want =
        slice->remaining < static_cast<uint32_t>(max) ? slice->remaining : static_cast<uint32_t>(max);
    if (want == 0) {
        return 0;
    }
    int64_t got = vq_fread(dst, 1, want, slice->package);
    if (got <= 0) {
        slice->remaining = 0;
        return 0;
    }
    slice->remaining -= static_cast<uint32_t>(got);
    return static_cast<int>(got);
}

bool unpackFile(VQFILE* package, const std::string& path, bool overwrite) {
    uint32_t length = 0;
    if (!readU32(package, &length)) {
        return false;
    }
    if (!overwrite && vq_file_size(path.c_str()) > 0) {
        return vq_fseek(package, length, 1) == 0;
    }
    VQFILE* out = vq_fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    StreamSlice slice{package, length};
    vqZStream stream;
    bool ok = stream.openMemory(nullptr, 0, readSlice, &slice) && stream.inflateToFile(out);
    ok = vq_fclose(out) && ok;
    // Bytes behind the end of the zlib stream still belong to this entry.
    return ok && (slice.remaining == 0 || vq_fseek(package, slice.remaining, 1) == 0);
}

bool unpackFolder(VQFILE* package, const std::string& folder, bool overwrite) {
    while (true) {
        uint32_t kind = 0;
        uint32_t nameLength = 0;
        if (!readU32(package, &kind) || !readU32(package, &nameLength) || nameLength > kMaxName) {
            return false;
        }
        std::string name(nameLength, '\0');
        if (nameLength > 0 && vq_fread(name.data(), 1, nameLength, package) != nameLength) {
            return false;
        }
        if (kind == kEndEntry && nameLength == 0) {
            return true;
        }
        std::string path = folder + "/" + name;
        if (!acceptableName(name) || path.size() > kMaxPath) {
            return false;
        }
        if (kind == kFolderEntry) {
            vq_mkdir(path.c_str());
            if (!unpackFolder(package, path, overwrite)) {
                return false;
            }
        } else if (kind != kFileEntry || !unpackFile(package, path, overwrite)) {
            return false;
        }
    }
}

}  // namespace

bool vq_unpack_package(const char* packagePath, const char* targetFolder, bool overwrite) {
    if (packagePath == nullptr || targetFolder == nullptr) {
        return false;
    }
    VQFILE* package = vq_fopen(packagePath, "rb");
    if (package == nullptr) {
        return false;
    }
    bool ok = readHeader(package);
    if (ok) {
        vq_mkdir(targetFolder);
        ok = unpackFolder(package, targetFolder, overwrite);
    }
    vq_fclose(package);
    return ok;
}
