/*
 * Checks that a cover category is read from a type and a list of references split at "|", and that
 * the number of covers and categories kept stays bounded however many are given.
 */
#include "features/newcampaign/editor/vqCoverCategory.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Returns the covers even when the category is refused, so a test can check both: kept tells
// whether it was accepted, and the refused cases expect an empty list.
std::vector<std::string> Read(const std::string& type, const std::string& files, bool* kept) {
    vqJson element;
    element.setStdString("type", type);
    element.setStdString("file", files);
    vqCoverCategory category;
    *kept = vqCoverCategory::Read(element, &category);
    return category.covers;
}

TEST(CoverCategory, ReadsTheReferencesBetweenTheSeparators) {
    // A reference of 4096 characters is dropped by itself; the one after the separator is still
    // read.
    const std::string long4k(4096, 'r');
    const struct {
        std::string type;
        std::string files;
        bool kept;
        std::vector<std::string> covers;
    } cases[] = {
        {"Sports", "a.png|b.png|c.png", true, {"a.png", "b.png", "c.png"}},
        {"Sports", "only.png", true, {"only.png"}},
        {"Sports", "|a.png||||b.png|", true, {"a.png", "b.png"}},
        {"Sports", "||||", false, {}},
        {"Sports", "", false, {}},
        {"", "a.png", false, {}},
        {"Sports", long4k + "|a.png", true, {"a.png"}},
    };
    for (const auto& each : cases) {
        bool kept = false;
        EXPECT_EQ(Read(each.type, each.files, &kept), each.covers) << each.files.substr(0, 40);
        EXPECT_EQ(kept, each.kept) << each.files.substr(0, 40);
    }
}

TEST(CoverCategory, ABoundedNumberOfCoversAndCategoriesIsKept) {
    std::string files;
    for (int i = 0; i < 10000; ++i)
        files += "c" + std::to_string(i) + ".png|";
    bool kept = false;
    const std::vector<std::string> covers = Read("Many", files, &kept);
    EXPECT_TRUE(kept);
    ASSERT_EQ(covers.size(), vqCoverCategory::kMaxCovers);
    EXPECT_EQ(covers.front(), "c0.png");

    vqJson reply;
    reply.setInt("result", 0);
    for (int i = 0; i < 300; ++i) {
        auto* element = new vqJson();
        // Element 1 has no type and takes up no place, so T2 follows T0 in the result. The 299
        // others are more than the limit lets in.
        element->setStdString("type", i == 1 ? "" : "T" + std::to_string(i));
        element->setString("file", "a.png|b.png");
        reply.appendObjectToArray("data", element, true);
    }
    std::vector<vqCoverCategory> categories;
    // The return value counts covers, not categories: two for each category kept.
    EXPECT_EQ(vqCoverCategory::ReadAll(reply, &categories), 2 * static_cast<int>(vqCoverCategory::kMaxCategories));
    ASSERT_EQ(categories.size(), vqCoverCategory::kMaxCategories);
    EXPECT_EQ(categories[1].type, "T2") << "the element without a type is skipped";
    vqJson none;
    EXPECT_EQ(vqCoverCategory::ReadAll(none, &categories), 0);
}

}  // namespace
