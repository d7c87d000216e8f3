/*
 * Builds a throwaway certificate in memory and makes it a trust anchor through a temporary PEM
 * file. The same certificate object serves both sides of a test: a server takes its X509 and key
 * handles, while its PEM text goes to the trust helper. The trust helper must exist before a
 * client reads SSL_CERT_FILE.
 */
#ifndef TESTS_PLATFORM_NET_TLSTESTSUPPORT_H_
#define TESTS_PLATFORM_NET_TLSTESTSUPPORT_H_
// Test helpers for TLS on loopback: a self-signed certificate for IP
// 127.0.0.1, and trust in it through SSL_CERT_FILE while a scope lives.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::testing {

class SelfSignedCertificate {
 public:
  SelfSignedCertificate() {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    // The field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(cert_, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert_, cert_, nullptr, nullptr, 0);
    // The subject alternative name is what an IP address is matched against; CA:TRUE lets the
    // certificate act as its own issuer.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      X509_add_ext(cert_, extension, -1);
      // X509_add_ext stores a copy, so this one is still ours to free.
      X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers everything set above.
    X509_sign(cert_, key_, EVP_sha256());
  }
  ~SelfSignedCertificate() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }

  // Both handles are borrowed: the destructor frees them.
  X509* certificate() const { return cert_; }
  EVP_PKEY* key() const { return key_; }

  std::string pem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert_);
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    // `data` points into the BIO's own buffer, so the text is copied out before BIO_free.
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
  }

 private:
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

// Trusts `pem` through SSL_CERT_FILE while alive.
class TrustedForTheTest {
 public:
  explicit TrustedForTheTest(const std::string& pem)
      : path_(std::filesystem::temp_directory_path() /
              ("gamehost-tls-trust-" + std::to_string(::getpid()) + ".pem")) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // variable names it.
    std::ofstream(path_) << pem;
    ::setenv("SSL_CERT_FILE", path_.c_str(), 1);
  }
  ~TrustedForTheTest() {
    ::unsetenv("SSL_CERT_FILE");
    std::filesystem::remove(path_);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace platform::testing

#endif  // TESTS_PLATFORM_NET_TLSTESTSUPPORT_H_
