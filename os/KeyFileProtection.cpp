#include "os/KeyFileProtection.h"

#include "os/AtomicFile.h"
#include "os/UniqueFd.h"
#include "os/UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sodium.h>

#include <cerrno>
#include <cstring>

namespace os {
namespace {

// Protected form: format byte, nonce, then the sealed bytes with their authentication tag.
constexpr char kFormat = 1;
constexpr size_t kHeader = 1 + crypto_secretbox_NONCEBYTES;
static_assert(crypto_secretbox_KEYBYTES == 32);

}  // namespace

std::filesystem::path KeyFileProtection::defaultKeyFile() {
    return UserFolders::configRoot() / "secret.key";
}

KeyFileProtection::KeyFileProtection(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

KeyFileProtection::~KeyFileProtection() {
    if (key_) {
        sodium_memzero(key_->data(), key_->size());
    }
}

std::optional<std::string> KeyFileProtection::protect(std::string_view plain) {
    if (!loadKey(Create::IfMissing)) {
        return std::nullopt;
    }
    std::string sealed(kHeader + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(sealed.data());
    bytes[0] = kFormat;
    randombytes_buf(bytes + 1, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(bytes + kHeader, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                          bytes + 1, key_->data());
    return sealed;
}

std::optional<std::string> KeyFileProtection::unprotect(std::string_view sealed) {
    if (sealed.size() < kHeader + crypto_secretbox_MACBYTES || sealed[0] != kFormat) {
        error_ = "not a protected text";
        return std::nullopt;
    }
    if (!loadKey(Create::Never)) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.data());
    std::string plain(sealed.size() - kHeader - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), bytes + kHeader,
                                   sealed.size() - kHeader, bytes + 1, key_->data()) != 0) {
        error_ = "protected with another key, or changed";
        return std::nullopt;
    }
    return plain;
}

bool KeyFileProtection::loadKey(Create create) {
    if (key_) {
        return true;
    }
    if (sodium_init() < 0) {
        error_ = "no cryptography library";
        return false;
    }
    const Read read = readKey();
    if (read != Read::Missing || create == Create::Never) {
        return read == Read::Loaded;
    }
    if (!UserFolders::ensurePrivate(keyFile_.parent_path(), &error_)) {
        return false;
    }
    std::array<unsigned char, crypto_secretbox_KEYBYTES> fresh;
    crypto_secretbox_keygen(fresh.data());
    // Another process may make the key at the same moment: whichever file lands first is the key.
    AtomicFile::Result written = AtomicFile::write(
        keyFile_, std::string_view(reinterpret_cast<const char*>(fresh.data()), fresh.size()), 0600,
        AtomicFile::Replace::OnlyIfMissing, &error_);
    sodium_memzero(fresh.data(), fresh.size());
    return written != AtomicFile::Result::Failed && readKey() == Read::Loaded;
}

KeyFileProtection::Read KeyFileProtection::readKey() {
    UniqueFd file(::open(keyFile_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) {
        const bool missing = errno == ENOENT;
        error_ = keyFile_.string() + ": cannot open key (" + std::strerror(errno) + ")";
        return missing ? Read::Missing : Read::Unusable;
    }
    struct stat info {};
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key;
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        error_ = keyFile_.string() + ": key file is not this user's";
        return Read::Unusable;
    }
    // A damaged key is never replaced: texts protected with it would be lost for good.
    if (info.st_size != static_cast<off_t>(key.size()) ||
        ::read(file.get(), key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
        error_ = keyFile_.string() + ": damaged key file";
        return Read::Unusable;
    }
    if ((info.st_mode & 077) != 0) {
        ::fchmod(file.get(), 0600);
    }
    key_ = key;
    sodium_memzero(key.data(), key.size());
    return Read::Loaded;
}

}  // namespace os
