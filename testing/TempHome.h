#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vqtest {

// A fresh data root for one test: QUILLAN_HOME, HOME and the XDG folders point into a new
// temporary folder, which is removed (and the old environment restored) on destruction.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The data root the program uses ($QUILLAN_HOME).
    std::filesystem::path dataRoot() const { return root_ / "quillan"; }
    // Writes a file below the root (creating folders) and returns its full path.
    std::filesystem::path writeFile(const std::string& relative, const std::string& bytes) const;
    std::string readFile(const std::string& relative) const;

private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// Fixture form: every test of a TEST_F(TempHomeTest-derived, ...) gets its own TempHome.
class TempHomeTest : public ::testing::Test {
protected:
    TempHome home;
};

}  // namespace vqtest
