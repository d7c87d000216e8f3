#ifndef GAMESDK_CORE_CASHIER_CASHIERURLCODING_H_
#define GAMESDK_CORE_CASHIER_CASHIERURLCODING_H_
// The percent coding of the H5 cashier.
#include <string>
#include <string_view>

namespace gamesdk {

// UTF-8 percent escapes for every character that may not stand in a URL
// and for each of !*'();:@&=+$,/?%#[] as well: only letters, digits and
// -._~ stay (upper-case hex).
std::string cashierUrlEncoded(std::string_view text);
// Every %XX escape replaced by its byte; "+" stays a "+".
std::string cashierUrlDecoded(std::string_view text);
// Escapes only what may not stand in a URL at all (blanks, quotes, angle
// brackets, braces, non-ASCII bytes...); the URL's own delimiters and
// existing escapes are kept.
std::string escapeIllegalUrlCharacters(std::string_view text);

}  // namespace gamesdk

#endif  // GAMESDK_CORE_CASHIER_CASHIERURLCODING_H_
