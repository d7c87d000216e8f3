/*
 * Turns a failed curl transfer into the HttpError its caller sees: many curl codes fold into a few
 * kHttpError codes, paired with a readable text. CurlTransfer::result comes here only when the
 * transfer did not stop itself with an error of its own.
 */
#include "platform/net/internal/CurlErrors.h"

#include <curl/curl.h>

#include <cerrno>

namespace platform::detail {

namespace {

int codeFor(CURLcode code, long osErrno) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL: return kHttpErrorUnsupportedURL;
    case CURLE_URL_MALFORMAT: return kHttpErrorBadURL;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST: return kHttpErrorCannotFindHost;
    case CURLE_COULDNT_CONNECT:
      // The OS error tells a machine without a network from a server that refuses: ENETUNREACH
      // gives NotConnectedToInternet, ECONNREFUSED gives CannotConnectToHost.
      if (osErrno == ENETUNREACH || osErrno == ENETDOWN) return kHttpErrorNotConnectedToInternet;
      return kHttpErrorCannotConnectToHost;
    case CURLE_WEIRD_SERVER_REPLY: return kHttpErrorBadServerResponse;
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_AGAIN:
    case CURLE_UNRECOVERABLE_POLL: return kHttpErrorNetworkConnectionLost;
    case CURLE_OPERATION_TIMEDOUT: return kHttpErrorTimedOut;
    case CURLE_ABORTED_BY_CALLBACK: return kHttpErrorCancelled;
    case CURLE_TOO_MANY_REDIRECTS: return kHttpErrorHTTPTooManyRedirects;
    case CURLE_BAD_CONTENT_ENCODING: return kHttpErrorCannotDecodeContentData;
    case CURLE_FILESIZE_EXCEEDED: return kHttpErrorDataLengthExceedsMaximum;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR: return kHttpErrorUserAuthenticationRequired;
    // Failed checks of the server's certificate stay apart from the handshake and local TLS setup
    // failures below.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE: return kHttpErrorServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED: return kHttpErrorSecureConnectionFailed;
    case CURLE_PROXY:
    case CURLE_QUIC_CONNECT_ERROR: return kHttpErrorCannotConnectToHost;
    // CURLE_WRITE_ERROR lands here too, but not when onBody or onHeader stopped the transfer, as
    // result() then answers with stopped_.
    default: return kHttpErrorUnknown;
  }
}

}  // namespace

HttpError httpErrorFromCurl(int curlCode, long osErrno, const std::string& detail) {
  const auto code = static_cast<CURLcode>(curlCode);
  // The error buffer can stay empty on a failure; curl's general text for the code then stands in.
  std::string text = detail.empty() ? std::string(curl_easy_strerror(code)) : detail;
  return makeHttpError(codeFor(code, osErrno), text);
}

}  // namespace platform::detail
