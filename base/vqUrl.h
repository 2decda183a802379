#pragma once

#include <string>

// Percent-encoding of URL and form text. Strict mode keeps only letters, digits, "/" and "."; form mode
// also keeps ! & ' ( ) * - . / : = ? _ ~ and turns a space into "+".
std::string vq_url_encode(const std::string& text, bool strict);
int vq_url_encode_buffer(const char* src, char* dst, bool strict);

// Encodes one name or value of a query string, form body or cookie list: form mode, but "&" and "=" are
// encoded too, so the text can never split into another parameter once joined.
std::string vq_url_encode_component(const std::string& text);

// Keeps only the unreserved characters of RFC 3986 (letters, digits, "-", ".", "_", "~") and encodes every
// other byte, a space as "%20": what a signed request sends, so that no "+" or "/" of a Base64 text turns
// into something else on the way.
std::string vq_url_encode_rfc3986(const std::string& text);

std::string vq_url_decode(const std::string& text);

// The "file://" URI of an absolute path: every byte but letters, digits, '/' and '.' percent-encoded, so
// any file name survives as it is on disk.
std::string vq_file_uri(const std::string& absolutePath);
int vq_url_decode_buffer(const char* src, char* dst);

// Splits an http, https or file URL; every output is lower case. False for any other scheme.
bool vq_parse_url(const char* url, std::string* host, int* port, bool* secure, std::string* path,
                  std::string* query);

// Level 0 compares host, port and scheme; 1 adds the path; anything else adds the query.
bool vq_same_url(const char* a, const char* b, int level);

// The address a reference of a page points at, resolved against the page's address as RFC 3986 says
// ("img/a.png", "/a.png", "//host/a.png", "../a.png"); spaces in it are percent-encoded. False when either
// does not parse or the result is neither http nor https.
bool vq_resolve_web_url(const std::string& pageUrl, const std::string& reference, std::string* out);
