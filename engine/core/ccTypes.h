/*
 * Defines small plain structs that are passed by value, with helpers to build, compare and convert
 * them. Colours exist as bytes from 0 to 255 and as floats from 0 to 1, and the conversions scale
 * by 255 between the two. The fields have default values, so a declared but unset value is never
 * indeterminate.
 */
#pragma once

// Value types shared by nodes, layers and the renderer: colours, blend functions, text alignments.

#include "engine/core/ccGLConstants.h"

#include <cstdint>

namespace cocos2d {

// These match the types in the GL headers; repeating an identical typedef is legal, so both can be
// visible at global scope.
typedef unsigned char GLubyte;
typedef float GLfloat;
typedef unsigned int GLenum;
typedef int GLint;
typedef unsigned int GLuint;

struct ccColor3B {
    GLubyte r = 0;
    GLubyte g = 0;
    GLubyte b = 0;
};
inline bool operator==(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(const ccColor3B& a, const ccColor3B& b) {
    return !(a == b);
}
inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) {
    return ccColor3B{r, g, b};
}

// The default alpha is 0, so an unset colour is fully transparent black; the float version below
// behaves the same.
struct ccColor4B {
    GLubyte r = 0;
    GLubyte g = 0;
    GLubyte b = 0;
    GLubyte a = 0;
};
inline bool operator==(const ccColor4B& x, const ccColor4B& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    return ccColor4B{r, g, b, a};
}

struct ccColor4F {
    GLfloat r = 0;
    GLfloat g = 0;
    GLfloat b = 0;
    GLfloat a = 0;
};
// Compares floats exactly, so colours that differ by a rounding error are unequal.
inline bool operator==(const ccColor4F& x, const ccColor4F& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline ccColor4F ccc4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    return ccColor4F{r, g, b, a};
}
inline ccColor4F ccc4FFromccc3B(ccColor3B c) {
    // A three-part colour carries no alpha, so the result is made fully opaque.
    return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
}
inline ccColor4F ccc4FFromccc4B(ccColor4B c) {
    return ccColor4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}
inline ccColor4B ccc4BFromccc4F(ccColor4F c) {
    // Limits come first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to the nearest value: 0.5 becomes 127.5 + 0.5 = 128, and a byte turned into a
    // float comes back unchanged.
    auto byte = [](GLfloat v) { return static_cast<GLubyte>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.f + 0.5f); };
    return ccColor4B{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// As inline constexpr, each colour is one shared object across all files that include it.
inline constexpr ccColor3B ccWHITE{255, 255, 255};
inline constexpr ccColor3B ccYELLOW{255, 255, 0};
inline constexpr ccColor3B ccBLUE{0, 0, 255};
inline constexpr ccColor3B ccGREEN{0, 255, 0};
inline constexpr ccColor3B ccRED{255, 0, 0};
inline constexpr ccColor3B ccMAGENTA{255, 0, 255};
inline constexpr ccColor3B ccBLACK{0, 0, 0};
inline constexpr ccColor3B ccORANGE{255, 127, 0};
inline constexpr ccColor3B ccGRAY{166, 166, 166};

// Source and destination factors, as GL blend constants.
struct ccBlendFunc {
    // The default pair suits colours already multiplied by their alpha: the source is added whole,
    // and the destination is scaled by what the source leaves uncovered.
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
};
inline bool operator==(const ccBlendFunc& a, const ccBlendFunc& b) {
    return a.src == b.src && a.dst == b.dst;
}

#define CC_BLEND_SRC GL_ONE
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA

// Alignments travel as the integers 0, 1, 2 in layout files and calls.
enum CCTextAlignment {
    kCCTextAlignmentLeft = 0,
    kCCTextAlignmentCenter = 1,
    kCCTextAlignmentRight = 2,
};

enum CCVerticalTextAlignment {
    kCCVerticalTextAlignmentTop = 0,
    kCCVerticalTextAlignmentCenter = 1,
    kCCVerticalTextAlignmentBottom = 2,
};

struct ccVertex2F {
    GLfloat x = 0;
    GLfloat y = 0;
};

struct ccTex2F {
    GLfloat u = 0;
    GLfloat v = 0;
};

}  // namespace cocos2d
