// Redirects from https against a TLS server on loopback whose self-signed
// certificate is trusted through SSL_CERT_FILE for the test: an https
// request follows a redirect to https, never one to http.
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <optional>
#include <thread>

#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/net/TlsTestSupport.h"

namespace platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// Answers each connection's one request: "/to-http" and "/to-https" redirect
// to `plainLanding` and to its own "/landing"; anything else is 200.
class TlsRedirectServer {
 public:
  // The certificate and key go in before the first handshake can need them, and OpenSSL takes its
  // own references to both. The thread starts last: run() returns once it has no work, and the
  // accept queued by acceptNext() is what keeps it going.
  TlsRedirectServer(const testing::SelfSignedCertificate& certificate, std::string plainLanding)
      : tls_(asio::ssl::context::tls_server), plainLanding_(std::move(plainLanding)) {
    SSL_CTX_use_certificate(tls_.native_handle(), certificate.certificate());
    SSL_CTX_use_PrivateKey(tls_.native_handle(), certificate.key());
    acceptor_.open(tcp::v4());
    // Port 0 lets the system pick a free port; url() reads the chosen one back from the acceptor.
    acceptor_.bind(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    acceptor_.listen();
    acceptNext();
    thread_ = std::thread([this] { io_.run(); });
  }
  // The thread must have left run() before the members it uses are destroyed.
  ~TlsRedirectServer() {
    io_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + path;
  }

 private:
  void acceptNext() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (ec) return;
      // serve() blocks the one I/O thread, so connections are answered in turn; a client that
      // connects meanwhile waits in the listen backlog.
      serve(std::move(socket));
      acceptNext();
    });
  }

  void serve(tcp::socket socket) {
    beast::ssl_stream<tcp::socket> stream(std::move(socket), tls_);
    beast::error_code ec;
    // Network calls here take an error code because an exception would leave run() and end the
    // process. Returning early destroys the stream, which closes the connection.
    stream.handshake(asio::ssl::stream_base::server, ec);
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    if (!ec) http::read(stream, buffer, request, ec);
    if (ec) return;
    http::response<http::string_body> response{http::status::ok, 11};
    const std::string target(request.target());
    if (target == "/to-http" || target == "/to-https") {
      response.result(http::status::found);
      response.set(http::field::location, target == "/to-http" ? plainLanding_ : url("/landing"));
    } else {
      response.body() = "secure landing";
    }
    // Each connection carries one request, so a client that follows "/to-https" comes back on a
    // second connection for "/landing".
    response.keep_alive(false);
    response.prepare_payload();
    http::write(stream, response, ec);
    stream.shutdown(ec);
  }

  asio::io_context io_;
  asio::ssl::context tls_;
  tcp::acceptor acceptor_{io_};
  std::string plainLanding_;
  std::thread thread_;
};

// Makes the asynchronous send() synchronous by running the main queue until the completion has
// filled `result`. A timeout fails the test and comes back as an error result, so callers can
// still inspect what they get.
HttpResult fetch(HttpClient& client, HttpRequest request) {
  std::optional<HttpResult> result;
  client.send(std::move(request), DeliverOn::MainQueue,
              [&](HttpResult r) { result = std::move(r); });
  EXPECT_TRUE(mainQueue()->runUntil([&] { return result.has_value(); }, 10s));
  return result.value_or(httpFailure(kHttpErrorUnknown, "no completion"));
}

}  // namespace

TEST(HttpsRedirectTest, HttpsFollowsRedirectsToHttpsOnlyNeverToHttp) {
  auto journal = std::make_shared<devserver::Journal>();
  auto scenario = std::make_shared<devserver::Scenario>();
  scenario->on("plain", "GET", "/landing").replyText("in the clear");
  devserver::HttpStandIn plain{"plain", scenario, journal};
  ASSERT_TRUE(plain.start().has_value());

  testing::SelfSignedCertificate certificate;
  testing::TrustedForTheTest trusted(certificate.pem());
  // The plain landing page is really served, so a client that did follow the downgrade would
  // succeed and leave an entry in the journal.
  TlsRedirectServer server(certificate, plain.baseUrl() + "/landing");
  HttpClient client;  // reads the trust setting when made

  const HttpResult secure = fetch(client, HttpRequest::get(server.url("/to-https")));
  ASSERT_TRUE(secure.has_value()) << secure.error().description;
  EXPECT_EQ(secure->body, "secure landing");
  // The result carries the address that was finally reached, not the one first asked for.
  EXPECT_EQ(secure->url, server.url("/landing"));

  const HttpResult downgraded = fetch(client, HttpRequest::get(server.url("/to-http")));
  ASSERT_FALSE(downgraded.has_value());
  EXPECT_EQ(downgraded.error().code, kHttpErrorUnsupportedURL) << downgraded.error().description;
  // The error alone would not show that nothing was sent in the clear; the empty journal does.
  EXPECT_TRUE(journal->withPath("plain", "/landing").empty());
}

}  // namespace platform
