/*
 * Exercises the shared shader cache, which finds programs by key, and the programs themselves from
 * sources through link to uniform lookup. A program takes its sources first, then its attributes,
 * then links, and the cache holds a reference of its own beside the caller's. The cache is one
 * shared object, so it is purged after each test to keep programs from carrying over.
 */
#include "engine/core/CCShaderCache.h"

#include <gtest/gtest.h>

namespace cocos2d {
namespace {

class ShaderCacheTest : public ::testing::Test {
protected:
    void TearDown() override { CCShaderCache::purgeSharedShaderCache(); }
};

TEST_F(ShaderCacheTest, HoldsBuiltInAndAddedProgramsByKey) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    ASSERT_NE(cache->programForKey(kCCShader_PositionTextureColor), nullptr);
    EXPECT_EQ(cache->programForKey("yuv420p_shader"), nullptr);

    auto* first = new CCGLProgram();
    ASSERT_TRUE(first->initWithVertexShaderByteArray("vertex", "fragment"));
    first->addAttribute("position", 3);
    first->addAttribute("TexCoordIn", 4);
    ASSERT_TRUE(first->link());
    cache->addProgram(first, "yuv420p_shader");
    EXPECT_EQ(cache->programForKey("yuv420p_shader"), first);
    EXPECT_EQ(first->attributes().at("TexCoordIn"), 4u);

    // Replacing a program under its key lets the old one go.
    first->retain();
    auto* second = new CCGLProgram();
    cache->addProgram(second, "yuv420p_shader");
    second->release();
    EXPECT_EQ(cache->programForKey("yuv420p_shader"), second);
    // The count of first runs 1 from new, 2 once cached, 3 after the retain and back to 2 when
    // second takes the key; the two releases below use up the rest.
    EXPECT_EQ(first->retainCount(), 2u);
    first->release();
    first->release();
}

TEST_F(ShaderCacheTest, ProgramsLinkOnlyWithBothSourcesAndKeepUniformLocations) {
    auto* program = new CCGLProgram();
    EXPECT_FALSE(program->link());
    EXPECT_FALSE(program->initWithVertexShaderByteArray(nullptr, "fragment"));
    ASSERT_TRUE(program->initWithVertexShaderByteArray("vertex", "fragment"));
    EXPECT_TRUE(program->link());
    const GLint y = program->getUniformLocationForName("tex_y");
    const GLint u = program->getUniformLocationForName("tex_u");
    EXPECT_NE(y, u);
    EXPECT_EQ(program->getUniformLocationForName("tex_y"), y);
    EXPECT_EQ(program->getUniformLocationForName(""), -1);
    // A reset undoes more than the link: linking again fails, as it did before the sources were
    // given.
    program->reset();
    EXPECT_FALSE(program->isLinked());
    EXPECT_FALSE(program->link());
    program->release();
}

}  // namespace
}  // namespace cocos2d
