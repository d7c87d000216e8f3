#ifndef DEVSERVER_LIB_ENCRYPTEDBODY_H_
#define DEVSERVER_LIB_ENCRYPTEDBODY_H_
// The encrypted JSON body of the operations server's "/api/v1" posts:
// Base64 (standard, padded, one line) of Triple-DES CBC with PKCS#7 padding
// of the parameters' JSON text. Keyed by the first 24 bytes of CryptKey and
// the 8 bytes of CryptIV.
#include <string>
#include <string_view>

#include "platform/crypto/TripleDesCbc.h"
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace devserver {

class EncryptedBody {
 public:
  static platform::Expected<EncryptedBody> create(std::string_view cryptKey,
                                                  std::string_view cryptIV);

  // The parameters, which must form a JSON object. White space around the
  // Base64 text is tolerated; anything else wrong is an error naming the
  // layer (see WireError.h).
  platform::Expected<platform::Json> decrypt(std::string_view body) const;

  // What a client posts: the pretty-printed JSON, encrypted, as Base64.
  platform::Expected<std::string> encrypt(const platform::Json& parameters) const;

 private:
  explicit EncryptedBody(platform::TripleDesCbc cipher) : cipher_(std::move(cipher)) {}

  platform::TripleDesCbc cipher_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_ENCRYPTEDBODY_H_
