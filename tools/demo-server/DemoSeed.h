#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// One seeded account as the README and the console list it.
struct DemoAccount {
    std::string loginName;
    std::string password;  // typed, as the seed file holds it: demo data, not a secret
    std::string name;
    std::string phone;  // what the SMS tab signs in with
    int role = 0;
    bool locked = false;
};

// Builds the database from the seed folder: schema.sql, then the tables of school.json. Each member of a
// row names a column of its table; a user's "password" is stored as its hash, a file's "text" as its
// bytes, and a live lesson's "begin_t" and "end_t" count seconds from the moment of the build.
class DemoSeed {
public:
    static bool Build(const std::filesystem::path& seedFolder, DemoDatabase& db, std::string* error);
    // Opens the database file, first building it from the seed when it is missing, was built from another
    // seed, or reset is asked for.
    static bool OpenFile(const std::filesystem::path& seedFolder, const std::filesystem::path& file,
                         bool reset, DemoDatabase& db, std::string* error);
    static std::vector<DemoAccount> Accounts(const std::filesystem::path& seedFolder);
    // Where the seed of this source tree lies.
    static std::filesystem::path DefaultFolder();
};

}  // namespace demo
