#include "os/DynamicLibrary.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

using os::DynamicLibrary;

class DynamicLibraryTest : public vqtest::TempHomeTest {};

TEST_F(DynamicLibraryTest, LoadsAModuleAndCallsItsEntryPoints) {
    std::string error;
    std::optional<DynamicLibrary> module = DynamicLibrary::open(OS_TEST_MODULE, &error);
    ASSERT_TRUE(module) << error;
    auto* version = module->function<int()>("vqTestModuleVersion", &error);
    ASSERT_NE(version, nullptr) << error;
    EXPECT_EQ(version(), 1);

    DynamicLibrary moved = std::move(*module);
    auto* twice = moved.function<int(int)>("vqTestModuleTwice", &error);
    ASSERT_NE(twice, nullptr) << error;
    EXPECT_EQ(twice(21), 42);

    error.clear();
    EXPECT_EQ(moved.symbol("GetApp", &error), nullptr);
    EXPECT_NE(error.find("GetApp"), std::string::npos) << error;
}

TEST_F(DynamicLibraryTest, WhatCannotBeLoadedIsAClearFailure) {
    const std::filesystem::path cases[] = {
        home.root() / "libmissing.so",
        home.writeFile("libtext.so", "not a library"),
        home.root(),
        "libno-such-library-anywhere.so",
    };
    for (const auto& path : cases) {
        std::string error;
        EXPECT_FALSE(DynamicLibrary::open(path, &error)) << path;
        EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
    }
}

}  // namespace
