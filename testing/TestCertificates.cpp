/*
 * Builds a two-level certificate chain in memory and saves it as PEM: a self-signed authority,
 * then a server certificate signed with the authority's key. The authority has to exist first,
 * since its subject becomes the server certificate's issuer name. Its private key is not written
 * out, so no more certificates can be issued under it once the constructor returns. Failures
 * caught by check() surface as std::runtime_error.
 */
#include "testing/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace vqtest {
namespace {

// Owning the OpenSSL objects through these deleters frees them when check() throws halfway through
// construction.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertPtr = std::unique_ptr<X509, CertDeleter>;

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("test certificates: ") + what);
    }
}

KeyPtr makeKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation failed");
    return key;
}

// For a self-signed certificate, cert and issuer are the same object. The value uses OpenSSL's
// configuration syntax, but no configuration is attached, so it cannot refer to named sections.
void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "bad extension");
    // X509_add_ext appends a copy (-1 means at the end), so the original is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

CertPtr makeCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey) {
    CertPtr cert(X509_new());
    check(cert != nullptr, "X509_new failed");
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour in the past tolerates a slightly slow clock; the end is 604800 seconds,
    // seven days, from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    // A null issuer means self-signed. The subject must already be filled in here, because it is
    // copied as the issuer name.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (issuer == nullptr) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because the signature covers everything set above; X509_sign returns the
    // signature's length, or 0 on failure.
    check(X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0, "signing failed");
    return cert;
}

template <typename Writer>
void writePem(const std::filesystem::path& path, Writer write) {
    FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "cannot open PEM file");
    bool ok = write(file);
    // fclose stands first so that it runs even after a failed write; it also flushes, so a full
    // disk may show only here.
    ok = (std::fclose(file) == 0) && ok;
    check(ok, "cannot write PEM file");
}

}  // namespace

TestCertificates::TestCertificates(const std::filesystem::path& folder)
    : caFile_(folder / "ca.pem"), certFile_(folder / "server.pem"), keyFile_(folder / "server-key.pem") {
    KeyPtr caKey = makeKey();
    CertPtr ca = makeCert(caKey.get(), "Quillan Test CA", 1, nullptr, caKey.get());
    KeyPtr serverKey = makeKey();
    CertPtr server = makeCert(serverKey.get(), "localhost", 2, ca.get(), caKey.get());

    writePem(caFile_, [&](FILE* f) { return PEM_write_X509(f, ca.get()) == 1; });
    writePem(certFile_, [&](FILE* f) { return PEM_write_X509(f, server.get()) == 1; });
    // No cipher and no passphrase are given, so the key is stored unencrypted and loads without a
    // prompt.
    writePem(keyFile_, [&](FILE* f) {
        return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
}

}  // namespace vqtest
