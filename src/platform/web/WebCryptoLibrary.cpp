#include "platform/CryptoLibrary.h"

namespace ougon {

// The browser build links libcrypto: its functions are always there.
const CryptoLibrary* CryptoLibrary::shared() {
    static const CryptoLibrary library = [] {
        CryptoLibrary linked;
#define OUGON_CRYPTO_LINKED(name) linked.name = &::name;
        OUGON_CRYPTO_FUNCTIONS(OUGON_CRYPTO_LINKED)
#undef OUGON_CRYPTO_LINKED
        return linked;
    }();
    return &library;
}

}  // namespace ougon
