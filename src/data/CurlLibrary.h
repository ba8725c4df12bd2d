#pragma once
// libcurl, opened by its soname when the backup first needs it instead of linked: a game without
// a backup address never loads it, nor the TLS, Kerberos and LDAP libraries it pulls in, which
// would otherwise be loaded before main. Only its header is used to build.

#include <curl/curl.h>

#include <optional>
#include <string>

namespace ougon {

// The libcurl functions the backup calls; each member is named for its function less "curl_".
#define OUGON_CURL_FUNCTIONS(F)                                                                        \
    F(global_init) F(version_info) F(easy_init) F(easy_setopt) F(easy_getinfo) F(easy_cleanup)         \
    F(easy_strerror) F(slist_append) F(slist_free_all) F(multi_init) F(multi_add_handle)               \
    F(multi_remove_handle) F(multi_perform) F(multi_info_read) F(multi_poll) F(multi_wakeup)           \
    F(multi_cleanup) F(url) F(url_set) F(url_get) F(url_cleanup) F(free)

struct CurlLibrary {
#define OUGON_CURL_MEMBER(name) decltype(&curl_##name) name = nullptr;
    OUGON_CURL_FUNCTIONS(OUGON_CURL_MEMBER)
#undef OUGON_CURL_MEMBER

    // This system's libcurl, opened on the first call from any thread and kept open; nullptr
    // when it is missing or lacks a function, which is logged once as an error.
    static const CurlLibrary* shared();
    // Opens the library `soname` and finds every function; nullopt with the reason in `why`.
    static std::optional<CurlLibrary> open(const char* soname, std::string& why);
};

}  // namespace ougon
