#pragma once
// libcurl, opened the first time a download needs it, on the transfer thread. Linked into the
// program it would be loaded before main with the thirty libraries it brings (TLS, Kerberos,
// LDAP, ...): some 10 ms of every start, even one that never downloads.

#include <string>

#include <curl/curl.h>

namespace platform::http_detail {

#define DRAVOLIN_CURL_FUNCTIONS(X) \
  X(global_init)                   \
  X(easy_init)                     \
  X(easy_setopt)                   \
  X(easy_getinfo)                  \
  X(easy_strerror)                 \
  X(easy_cleanup)                  \
  X(multi_init)                    \
  X(multi_add_handle)              \
  X(multi_remove_handle)           \
  X(multi_perform)                 \
  X(multi_info_read)               \
  X(multi_poll)                    \
  X(multi_wakeup)                  \
  X(multi_cleanup)

struct CurlLibrary {
// The member's name is the function's own without its prefix; a declared name takes no
// parentheses.
#define DRAVOLIN_CURL_MEMBER(name) \
  decltype(&::curl_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  DRAVOLIN_CURL_FUNCTIONS(DRAVOLIN_CURL_MEMBER)
#undef DRAVOLIN_CURL_MEMBER
};

// The library, opened and initialised once per process; null with the reason in `*error`
// when it cannot be had.
const CurlLibrary* OpenCurl(std::string* error);

}  // namespace platform::http_detail
