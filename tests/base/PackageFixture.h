#pragma once

#include "base/vqPackage.h"
#include "tests/base/CompressFixture.h"

#include <cstdint>
#include <string>

namespace fixture {

// Builds resource packages byte by byte, the way the packaging tool writes them.
class PackageBuilder {
public:
    explicit PackageBuilder(uint32_t rootKind = 1, uint32_t rootNameLength = 0) {
        u32(kVqPackageMagic);
        for (int i = 0; i < 12; ++i) {
            bytes_ += static_cast<char>(kVqPackageSignature[i] ^ kVqPackageMask);
        }
        u32(0xDEADBEEF);
        u32(rootKind);
        u32(rootNameLength);
    }
    PackageBuilder& folder(const std::string& name) { return record(1, name); }
    PackageBuilder& file(const std::string& name, const std::string& content,
                         const std::string& trailing = "") {
        record(0, name);
        std::string stream = compress(content, false) + trailing;
        u32(static_cast<uint32_t>(stream.size()));
        bytes_ += stream;
        return *this;
    }
    PackageBuilder& end() { return record(2, ""); }
    PackageBuilder& raw(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    PackageBuilder& record(uint32_t kind, const std::string& name) {
        u32(kind);
        u32(static_cast<uint32_t>(name.size()));
        bytes_ += name;
        return *this;
    }
    void u32(uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }
    std::string bytes_;
};

}  // namespace fixture
