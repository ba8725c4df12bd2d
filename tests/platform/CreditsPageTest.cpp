// The desktop's credits page is a local file opened by the system's browser: its path as a file:
// URL, with the bytes a URL cannot carry escaped.
#include <gtest/gtest.h>

#include "platform/CreditsPage.h"

namespace ougon {
namespace {

TEST(CreditsPage, FileUrlEscapesWhatAUrlCannotCarry) {
    struct Case {
        const char* path;
        const char* url;
    };
    const Case cases[] = {
        {"/usr/share/doc/ougon/copyright", "file:///usr/share/doc/ougon/copyright"},
        {"/home/a b/x#1?.txt", "file:///home/a%20b/x%231%3F.txt"},
        {"/home/%41", "file:///home/%2541"},
        {"/home/金/c", "file:///home/%E9%87%91/c"},
    };
    for (const Case& c : cases) EXPECT_EQ(fileUrl(c.path), c.url) << c.path;
}

}  // namespace
}  // namespace ougon
