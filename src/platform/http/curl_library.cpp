#include "platform/http/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace platform::http_detail {

namespace {

struct Opened {
  CurlLibrary library;
  std::string error;  // empty when it opened
};

Opened Open() {
  Opened opened;
  // Kept open for the rest of the process: curl's own threads and handles may outlive any
  // one client.
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    opened.error = std::string("libcurl cannot be loaded: ") + (why ? why : "unknown reason");
    return opened;
  }
  CurlLibrary& l = opened.library;
#define DRAVOLIN_CURL_LOAD(name)                                             \
  l.name = reinterpret_cast<decltype(l.name)>(dlsym(handle, "curl_" #name)); \
  if (!l.name && opened.error.empty()) opened.error = "libcurl lacks curl_" #name;
  DRAVOLIN_CURL_FUNCTIONS(DRAVOLIN_CURL_LOAD)
#undef DRAVOLIN_CURL_LOAD
  if (opened.error.empty() && l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    opened.error = "libcurl could not be initialised";
  return opened;
}

}  // namespace

const CurlLibrary* OpenCurl(std::string* error) {
  static std::once_flag once;
  static Opened opened;
  std::call_once(once, [] { opened = Open(); });
  if (!opened.error.empty()) {
    *error = opened.error;
    return nullptr;
  }
  return &opened.library;
}

}  // namespace platform::http_detail
