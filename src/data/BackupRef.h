#pragma once
// A reference to a node of the cloud database: the database's address and the node's path from
// the root ("users", "users/<key>"). Immutable, so it can be handed between threads.

#include <string>
#include <string_view>
#include <utility>

#include "data/BackupUrl.h"

namespace ougon {

class BackupRef {
public:
    BackupRef(BackupUrl database, std::string path) : database_(std::move(database)), path_(std::move(path)) {}

    const BackupUrl& database() const { return database_; }
    const std::string& path() const { return path_; }
    BackupRef child(std::string_view name) const { return {database_, path_ + "/" + std::string(name)}; }

private:
    BackupUrl database_;
    std::string path_;
};

}  // namespace ougon
