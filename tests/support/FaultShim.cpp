// Faults a player's machine has, injected into the real game by LD_PRELOAD and chosen by the
// environment:
//   OUGON_FAULT_LOOKUP_STALL=S    every name lookup stalls S seconds, then fails (a resolver that
//                                 does not answer); nothing is ever looked up or sent
//   OUGON_FAULT_FSYNC=ENOSPC|EIO  every fsync fails so (a full disk, a failing one)
// Unset, each call goes to the C library unchanged.
#include <dlfcn.h>
#include <netdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
const char* setting(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    if (const char* stall = setting("OUGON_FAULT_LOOKUP_STALL")) {
        const double seconds = std::atof(stall);
        timespec left{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
        return EAI_AGAIN;
    }
    using Fn = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    return real<Fn>("getaddrinfo")(node, service, hints, res);
}

extern "C" int fsync(int fd) {
    if (const char* fault = setting("OUGON_FAULT_FSYNC")) {
        errno = std::strcmp(fault, "ENOSPC") == 0 ? ENOSPC : EIO;
        return -1;
    }
    return real<int (*)(int)>("fsync")(fd);
}
