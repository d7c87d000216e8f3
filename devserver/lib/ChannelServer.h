#ifndef DEVSERVER_LIB_CHANNELSERVER_H_
#define DEVSERVER_LIB_CHANNELSERVER_H_
// The channel server stand-in, under "/sdkapicoupon2/". It speaks both of
// the channel SDK's transports:
//  - encoded: a POST whose body is the channel codec's gzip (any content type
//    but a form); the decoded dictionary goes into the journal entry's
//    channelFields, and the scenario's JSON reply is encoded the same way
//    before it is sent (content type text/html, as the real server sends);
//    a body that does not decode is journalled (signNote begins with
//    kUndecodableNote) and refused with an encoded channel refusal;
//  - plain: a form POST (or a GET) whose JSON reply is sent as it is.
// The keys of every POST are checked against the channel field table
// (ChannelFieldTable.h): a request whose keys fit no layout of its path is
// noted in signNote ("fields: missing ...; unexpected ..."), as a bad sign
// is on the maker's servers, and still answered. Paths under "test/" reach
// the hidden branches (ChannelTestRoutes.h).
// Scenario routes are written once, as JSON, for either transport. Game
// comments the scenario accepts are kept and listed (ChannelCommentBoard.h).
#include <cstdint>
#include <memory>
#include <string>

#include "devserver/lib/ChannelCodec.h"
#include "devserver/lib/ChannelFieldTable.h"
#include "devserver/lib/HttpStandIn.h"

namespace devserver {

class ChannelCommentBoard;
class Journal;
class Scenario;

class ChannelServer {
 public:
  static constexpr const char* kName = "channel";
  static constexpr const char* kBasePath = "/sdkapicoupon2/";
  static constexpr const char* kUndecodableNote = "undecodable body: ";
  static constexpr const char* kRefusalText = "请求数据无法解析";

  ChannelServer(std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal,
                ChannelCodec codec, uint16_t port = 0);
  ChannelServer(const ChannelServer&) = delete;
  ChannelServer& operator=(const ChannelServer&) = delete;

  // The app key the tasks page's sign is checked with (before start). A GET
  // of "Agreement/rw" is journalled with its sign verdict (md5 of
  // "username=U&appkey=KEY&logintime=T" over the decoded query); a wrong or
  // missing sign is answered with a refusal page, never the scenario's.
  void setWebPageKey(std::string key) { *webPageKey_ = std::move(key); }
  // The app key a page opened with the web-view query helper's arguments
  // is checked with (before start): a GET under the base path whose query
  // carries "gameid", "device" and "sign" is journalled with its verdict
  // over the same layout ("username=U&appkey=KEY&logintime=T"), and a wrong
  // or missing sign is answered with the same refusal page.
  void setWebViewArgumentKey(std::string key) { *webViewArgumentKey_ = std::move(key); }

  platform::Expected<void> start() { return http_.start(); }
  void stop() { http_.stop(); }

  HttpStandIn& http() { return http_; }
  const ChannelCodec& codec() const { return *codec_; }
  // "http://127.0.0.1:PORT/sdkapicoupon2/": request paths follow directly.
  std::string baseUrl() const { return http_.baseUrl() + kBasePath; }
  uint16_t port() const { return http_.port(); }

 private:
  std::shared_ptr<const ChannelCodec> codec_;
  std::shared_ptr<const ChannelFieldTable> fields_;
  std::shared_ptr<std::string> webPageKey_ = std::make_shared<std::string>();
  std::shared_ptr<std::string> webViewArgumentKey_ = std::make_shared<std::string>();
  std::shared_ptr<ChannelCommentBoard> comments_;
  HttpStandIn http_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_CHANNELSERVER_H_
