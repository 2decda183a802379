#include "features/scores/upload/vqScoreTemplate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The address the server names: a scheme added where it has none, only web addresses downloaded.
TEST(ScoreTemplate, AddressesAreWebAddresses) {
    const struct {
        const char* path;
        const char* address;
    } cases[] = {
        {"demo.example/rest/dl/score.xlsx", "https://demo.example/rest/dl/score.xlsx"},
        {"http://demo.example/t.xls", "http://demo.example/t.xls"},
        {"HTTPS://demo.example/t.xls", "HTTPS://demo.example/t.xls"},
        {"http://", "http://"},
        {"ftp://demo.example/t.xls", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vqScoreTemplate::Address(c.path), c.address) << c.path;
}

// The saved name: the base and the last segment's extension from its first ".", cleaned.
TEST(ScoreTemplate, TheNameKeepsTheServersExtensionCleaned) {
    const struct {
        const char* address;
        const char* name;
    } cases[] = {
        {"https://h/dl/score.xlsx", "Template.xlsx"},
        {"https://h/dl/a.b.xlsx", "Template.b.xlsx"},
        {"https://h/dl/score", "Template.xls"},
        {"https://h.example/dl/", "Template.xls"},
        {"https://h/dl/score.xlsx?token=a/b.exe#x", "Template.xlsx"},
        {"https://h/dl/score.x$l%s", "Template.xls"},
        {"https://h/dl/score./../..", "Template.xls"},
        {"https://h/dl/score.tar-gz", "Template.tar-gz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vqScoreTemplate::FileName(c.address, "Template"), c.name) << c.address;
}

}  // namespace
