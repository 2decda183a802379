#pragma once

#include <filesystem>
#include <string>

namespace vqtest {

// A certificate authority and a server certificate it signed, made fresh with OpenSSL for one test run.
// The server certificate names "localhost" and 127.0.0.1, so host-name checks pass on loopback.
class TestCertificates {
public:
    // Writes ca.pem, server.pem and server-key.pem into `folder` (which must exist).
    explicit TestCertificates(const std::filesystem::path& folder);

    const std::filesystem::path& caFile() const { return caFile_; }
    const std::filesystem::path& certFile() const { return certFile_; }
    const std::filesystem::path& keyFile() const { return keyFile_; }

private:
    std::filesystem::path caFile_;
    std::filesystem::path certFile_;
    std::filesystem::path keyFile_;
};

}  // namespace vqtest
