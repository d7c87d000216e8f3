/*
 * Encrypts and decrypts whole strings through OpenSSL's EVP cipher calls. The factory checks and
 * cuts the key and vector texts, so an object that exists holds exactly 24 and 8 bytes. Both
 * directions then pass through one helper, which makes a new cipher context for each call, so no
 * chaining state carries over from one message to the next.
 */
#include "platform/crypto/TripleDesCbc.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>

#include "platform/crypto/CryptoErrorCode.h"

namespace platform {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

enum class Direction { Decrypt = 0, Encrypt = 1 };

// The length is lost here: OpenSSL reads a fixed 24 key bytes and 8 vector bytes, so shorter texts
// must be refused earlier.
const unsigned char* bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

Expected<std::string> run(Direction direction, std::string_view key, std::string_view vector,
                          std::string_view input) {
  // des-ede3-cbc lives in OpenSSL 3's default provider; no legacy provider is needed.
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_CipherInit_ex(context.get(), EVP_des_ede3_cbc(), nullptr, bytes(key),
                                    bytes(vector), static_cast<int>(direction)) != 1) {
    return cryptoFailure(CryptoErrorCode::LibraryFailure, "Triple-DES: cannot set up the cipher");
  }
  // EVP takes and returns int lengths; the margin of 16 keeps both the cast and the padded total
  // within int.
  if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - 16) {
    return cryptoFailure(CryptoErrorCode::InvalidInput, "Triple-DES: input too large");
  }
  // Padding adds 1 to 8 bytes: 13 plain bytes become 16, and 16 become 24, which is the most this
  // buffer must hold.
  std::string output(input.size() + 8, '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  int written = 0;
  int finalWritten = 0;
  if (EVP_CipherUpdate(context.get(), out, &written, bytes(input),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
    // Padding is checked only in the final step, after earlier blocks were already written to the
    // buffer, so a failure drops it all.
    return cryptoFailure(direction == Direction::Encrypt ? CryptoErrorCode::LibraryFailure
                                                         : CryptoErrorCode::InvalidInput,
                         direction == Direction::Encrypt
                             ? "Triple-DES: encryption failed"
                             : "Triple-DES: cipher text has a bad length or padding");
  }
  output.resize(static_cast<std::size_t>(written + finalWritten));
  return output;
}

}  // namespace

TripleDesCbc::TripleDesCbc(std::string key, std::string vector)
    : key_(std::move(key)), vector_(std::move(vector)) {}

Expected<TripleDesCbc> TripleDesCbc::create(std::string_view keyText, std::string_view vectorText) {
  if (keyText.size() < kKeySize) {
    return cryptoFailure(CryptoErrorCode::InvalidKey,
                         "Triple-DES: the key text needs at least 24 bytes");
  }
  if (vectorText.size() < kVectorSize) {
    return cryptoFailure(CryptoErrorCode::InvalidKey,
                         "Triple-DES: the vector text needs at least 8 bytes");
  }
  return TripleDesCbc(std::string(keyText.substr(0, kKeySize)),
                      std::string(vectorText.substr(0, kVectorSize)));
}

Expected<std::string> TripleDesCbc::encrypt(std::string_view plain) const {
  return run(Direction::Encrypt, key_, vector_, plain);
}

Expected<std::string> TripleDesCbc::decrypt(std::string_view cipher) const {
  // Even an empty plain text encrypts to one full block of padding, so empty cipher text cannot be
  // valid.
  if (cipher.empty() || cipher.size() % 8 != 0) {
    return cryptoFailure(CryptoErrorCode::InvalidInput,
                         "Triple-DES: cipher text is not a whole number of 8-byte blocks");
  }
  return run(Direction::Decrypt, key_, vector_, cipher);
}

}  // namespace platform
