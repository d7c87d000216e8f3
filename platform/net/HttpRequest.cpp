/*
 * Builds GET and POST requests and joins the address with its query. Both POST forms go through
 * postBody, and the query is encoded only when fullUrl is called.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/FormEncoding.h"

namespace platform {

HttpRequest HttpRequest::get(std::string url, HttpFields query) {
  HttpRequest request;
  request.url = std::move(url);
  request.query = std::move(query);
  return request;
}

HttpRequest HttpRequest::postForm(std::string url, const HttpFields& form) {
  return postBody(std::move(url), formEncode(form), "application/x-www-form-urlencoded");
}

HttpRequest HttpRequest::postBody(std::string url, std::string body, std::string contentType) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.body = std::move(body);
  request.contentType = std::move(contentType);
  return request;
}

// Appends without looking for an earlier header of that name, so names can repeat.
HttpRequest& HttpRequest::addHeader(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

HttpRequest& HttpRequest::setTimeout(double seconds) {
  timeoutSeconds = seconds;
  return *this;
}

// "/p?a=1#top" with the field b = "2 3" becomes "/p?a=1&b=2%203#top". Without query fields the
// address is returned unchanged.
std::string HttpRequest::fullUrl() const {
  if (query.empty()) return url;
  const size_t hash = url.find('#');
  std::string base = url.substr(0, hash);
  const std::string fragment = hash == std::string::npos ? std::string() : url.substr(hash);
  if (base.find('?') == std::string::npos) {
    base.push_back('?');
  } else if (base.back() != '?' && base.back() != '&') {
    base.push_back('&');
  }
  return base + formEncode(query) + fragment;
}

}  // namespace platform
