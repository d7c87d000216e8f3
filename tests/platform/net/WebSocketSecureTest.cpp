// wss:// against a TLS WebSocket server on loopback whose self-signed
// certificate (for IP 127.0.0.1) is made here. The system trust store does
// not know it; SSL_CERT_FILE (read by OpenSSL's default verify paths) makes
// it trusted for one test.
#include "platform/net/WebSocketClient.h"
#include "platform/net/WebSocketError.h"
#include "tests/platform/net/TlsTestSupport.h"
#include "tests/platform/net/WebSocketTestSupport.h"

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <thread>

namespace platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using testing::RecordingListener;
using testing::SelfSignedCertificate;
using testing::TrustedForTheTest;
using testing::waitOnMainQueue;
using Kind = testing::WebSocketEvent::Kind;

// Serves one connection: TLS, upgrade, then echoes until the client leaves.
class TlsEchoServer {
 public:
  // Binds, listens and queues the accept before the thread starts, so boundPort() is valid as soon
  // as the constructor returns and a client may connect at once.
  explicit TlsEchoServer(const SelfSignedCertificate& certificate)
      : tls_(asio::ssl::context::tls_server) {
    SSL_CTX_use_certificate(tls_.native_handle(), certificate.certificate());
    SSL_CTX_use_PrivateKey(tls_.native_handle(), certificate.key());
    acceptor_.open(tcp::v4());
    // Port 0 lets the system pick a free port, so parallel runs do not collide; boundPort() reads
    // back the one chosen.
    acceptor_.bind(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    acceptor_.listen();
    // Queued before run(), which would return at once with nothing to do. No second accept
    // follows, so later connections are not served.
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (!ec) serve(std::move(socket));
    });
    thread_ = std::thread([this] { io_.run(); });
  }
  // stop() cannot break into a running handler: while serve() sits in a blocking read, join()
  // waits until that connection ends.
  ~TlsEchoServer() {
    io_.stop();
    thread_.join();
  }

  uint16_t boundPort() const { return acceptor_.local_endpoint().port(); }

 private:
  // Runs on the server's thread with blocking calls. One error code carries through handshake,
  // upgrade and echo, so a client that rejects the certificate skips straight past the loop.
  void serve(tcp::socket socket) {
    beast::websocket::stream<beast::ssl_stream<tcp::socket>> ws(std::move(socket), tls_);
    beast::error_code ec;
    ws.next_layer().handshake(asio::ssl::stream_base::server, ec);
    if (!ec) ws.accept(ec);
    beast::flat_buffer buffer;
    while (!ec) {
      ws.read(buffer, ec);
      if (!ec) {
        ws.text(ws.got_text());
        ws.write(buffer.data(), ec);
        // read() appends to the buffer; without this, "a" followed by "b" would be echoed as "a"
        // and then "ab".
        buffer.consume(buffer.size());
      }
    }
  }

  asio::io_context io_;
  asio::ssl::context tls_;
  // Built from io_, so it must stay declared after it.
  tcp::acceptor acceptor_{io_};
  std::thread thread_;
};

struct Outcome {
  std::shared_ptr<WebSocketClient> socket;
  std::shared_ptr<RecordingListener> listener;
};

// The listener is set before open() so that no event is missed. Waiting for an ending as well as
// Open lets a refused connection return early instead of using up the time limit.
Outcome openAndWait(const std::string& url) {
  Outcome outcome{WebSocketClient::create(url), std::make_shared<RecordingListener>()};
  outcome.socket->setListener(outcome.listener);
  outcome.socket->open();
  EXPECT_TRUE(waitOnMainQueue(
      [&] { return outcome.listener->has(Kind::Open) || outcome.listener->ended(); }));
  return outcome;
}

class WebSocketSecureTest : public ::testing::Test {
 protected:
  std::string url(const std::string& host) const {
    return "wss://" + host + ":" + std::to_string(server.boundPort()) + "/webSocket";
  }

  // Declared before the server, whose constructor reads the certificate and key from it.
  SelfSignedCertificate certificate;
  TlsEchoServer server{certificate};
};

TEST_F(WebSocketSecureTest, ATrustedCertificateOpensAndCarriesText) {
  Outcome outcome;
  {
    // Must outlive the handshake, which is over once openAndWait() has seen Open; the echo below
    // needs no further trust lookup.
    TrustedForTheTest trusted(certificate.pem());
    outcome = openAndWait(url("127.0.0.1"));
  }
  auto& socket = outcome.socket;
  auto& listener = outcome.listener;
  // events[0] is read only after ended() shows there is an event; after a timeout the list may be
  // empty.
  ASSERT_TRUE(listener->has(Kind::Open)) << (listener->ended() ? listener->events[0].text : "");
  EXPECT_TRUE(socket->sendText("über TLS"));
  ASSERT_TRUE(waitOnMainQueue([&] { return listener->has(Kind::Text); }));
  EXPECT_EQ(listener->first(Kind::Text)->text, "über TLS");
}

TEST_F(WebSocketSecureTest, AnUntrustedCertificateFails) {
  auto opened = openAndWait(url("127.0.0.1"));
  auto& listener = opened.listener;
  // Stops here without a Fail event, since first() would then return null and be dereferenced
  // below.
  ASSERT_TRUE(listener->has(Kind::Fail));
  EXPECT_EQ(listener->first(Kind::Fail)->code,
            static_cast<int>(WebSocketErrorCode::ServerCertificateUntrusted))
      << listener->first(Kind::Fail)->text;
}

TEST_F(WebSocketSecureTest, ACertificateForAnotherNameFails) {
  Outcome outcome;
  {
    TrustedForTheTest trusted(certificate.pem());
    // Reaches the same server, but the certificate names 127.0.0.1 only.
    outcome = openAndWait(url("localhost"));
  }
  ASSERT_TRUE(outcome.listener->has(Kind::Fail));
  EXPECT_EQ(outcome.listener->first(Kind::Fail)->code,
            static_cast<int>(WebSocketErrorCode::ServerCertificateUntrusted))
      << outcome.listener->first(Kind::Fail)->text;
}

}  // namespace
}  // namespace platform
