#pragma once
// Reading a file whose name anything may stand behind (a player's data folder): only a regular
// file is read, opening never blocks (a FIFO in its place would hang the start), and nothing is
// read past a bound (a link to /dev/zero would read until memory runs out).

#include <cstddef>
#include <string>

namespace ougon {

class RegularFile {
public:
    // The whole contents of `path` (a link is followed only to a regular file). std::system_error
    // naming the path when it is missing, not a regular file, larger than `max_bytes`, or cannot
    // be read.
    static std::string read(const std::string& path, std::size_t max_bytes);
};

}  // namespace ougon
