// The loader of libcurl: a library that is missing, or is not libcurl, is refused with a reason
// that names what is wrong, and this system's libcurl opens whole.
#include <gtest/gtest.h>

#include "data/CurlLibrary.h"

namespace ougon {
namespace {

TEST(CurlLibraryTest, RefusesWhatIsNotLibcurlAndSaysWhy) {
    const struct {
        const char* soname;
        const char* named;  // what the reason must name
    } cases[] = {
        {"libougon-no-such-curl.so.4", "libougon-no-such-curl.so.4"},
        {"libc.so.6", "curl_global_init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soname);
        std::string why;
        EXPECT_FALSE(CurlLibrary::open(c.soname, why));
        EXPECT_NE(why.find(c.named), std::string::npos) << why;
    }
}

TEST(CurlLibraryTest, OpensThisSystemsLibcurlWithEveryFunction) {
    const CurlLibrary* curl = CurlLibrary::shared();
    ASSERT_NE(curl, nullptr);
    EXPECT_STRNE(curl->version_info(CURLVERSION_NOW)->version, "");
}

}  // namespace
}  // namespace ougon
