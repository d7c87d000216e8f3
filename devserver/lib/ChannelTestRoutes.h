#ifndef DEVSERVER_LIB_CHANNELTESTROUTES_H_
#define DEVSERVER_LIB_CHANNELTESTROUTES_H_
// Routes of the channel stand-in under "/sdkapicoupon2/test/" that reach
// the branches a well-behaved channel server never takes. Each answers an
// encoded request in the encoded shape and a form request in plain JSON:
//
//   test/refusal/KEY          status keys "z", "a", "code" 0, the text
//                             "refused under KEY" under KEY (x, b, d, c, msg)
//   test/status/KEY-text-1    KEY ("z", "a", "code") the text "1"
//   test/status/KEY-number-1  KEY the number 1
//   test/status/KEY-11        KEY 11 with "b", "c", "msg" texts
//   test/html500              an HTML page with status 500
//   test/empty                status 200, no body
//   test/drop                 the connection closed without an answer
//   test/linebreaks           {"z":1}, its Base64 in 64-character lines
//                             (the client decodes replies strictly)
//   test/oversized            gzip inflating to one byte more than the
//                             query's "bytes" (default 16 MiB)
//   test/array                a JSON array (typed application/json)
//   test/plain                {"a":1} typed text/plain
//   test/typed/NAME           {"a":1} typed application/json, text/json,
//                             text/javascript or text/html (NAME: json,
//                             textjson, javascript, html)
#include "devserver/lib/HttpStandIn.h"

namespace devserver {

class ChannelCodec;

inline constexpr const char* kChannelTestPrefix = "/sdkapicoupon2/test/";

void mountChannelTestRoutes(HttpStandIn& http, std::shared_ptr<const ChannelCodec> codec);

}  // namespace devserver

#endif  // DEVSERVER_LIB_CHANNELTESTROUTES_H_
