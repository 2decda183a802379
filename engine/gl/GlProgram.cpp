/*
 * Compiles shader pairs into GL programs and holds the GLSL texts they are made from. build
 * compiles both stages, ties the attribute names to fixed slots, links, and only then replaces the
 * program held, so a failed build leaves the earlier one in use. Ordinary draws share one fragment
 * text whose parts are switched on by #define lines put in front of it; video frames and plain
 * copies have their own. Each fragment text reads varyings that the vertex shader writes, so their
 * names and types must agree.
 */
#include "engine/gl/GlProgram.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine::gl {

namespace {

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null, so 1 means an empty log.
    if (length <= 1) return {};
    std::vector<char> log(static_cast<size_t>(length));
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint compile(GLenum type, const std::string& source, std::string* error)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    // With no lengths given, GL reads up to the null that c_str provides.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // The log has to be read before the shader is deleted. On success the error string is not
    // touched.
    if (error) *error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

// Colours arrive with straight alpha and are premultiplied here: (1, 0.5, 0, 0.5) becomes (0.5,
// 0.25, 0, 0.5). Texture pixels are uploaded premultiplied as well, so their product in the
// fragment stage needs no further correction.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
uniform float u_pointSize;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texCoord = a_texCoord;
    gl_PointSize = u_pointSize;
}
)";

// The mask scales all four channels because the colour is premultiplied; scaling alpha alone would
// leave it too bright. The alpha test comes after the mask, so masked-out pixels are discarded
// too. Picture and mask are sampled at the same coordinates.
const char* const kFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform float u_alphaThreshold;
void main()
{
#ifdef TEXTURED
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
#else
    vec4 color = v_color;
#endif
#ifdef MASKED
    color *= texture2D(u_mask, v_texCoord).a;
#endif
#ifdef ALPHA_TESTED
    if (color.a <= u_alphaThreshold) discard;
#endif
    gl_FragColor = color;
}
)";

// Full-range BT.601, as video frames come from the player. Each plane's texture is as wide as its
// rows; the border factor scales the horizontal coordinate down to the part the picture uses, and the
// limit keeps linear filtering at the right edge from reaching into the spare bytes.
const char* const kYuvFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_textureU;
uniform sampler2D u_textureV;
uniform vec3 u_borders;
uniform vec3 u_limits;
void main()
{
    vec3 x = min(v_texCoord.x * u_borders, u_limits);
    float y = texture2D(u_texture, vec2(x.x, v_texCoord.y)).r;
    float u = texture2D(u_textureU, vec2(x.y, v_texCoord.y)).r - 0.5;
    float v = texture2D(u_textureV, vec2(x.z, v_texCoord.y)).r - 0.5;
    vec3 rgb = vec3(y + 1.13983 * v, y - 0.39465 * u - 0.58060 * v, y + 2.03211 * u);
    gl_FragColor = vec4(clamp(rgb, 0.0, 1.0), 1.0) * v_color;
}
)";

// Pixels copied as they are (a frame's pixels taken back from where clipped drawing went).
const char* const kCopyFragmentShader = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

}  // namespace

GlProgram::~GlProgram()
{
    if (m_program) glDeleteProgram(m_program);
}

bool GlProgram::build(const std::string& vertexSource, const std::string& fragmentSource, std::string* error)
{
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect at the next link, so they must come before glLinkProgram. With the same
    // slots in each program, vertex pointers can be set without asking for locations.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go when the program does, including on the
    // failed path below.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "link: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations belong to one program, so any obtained before a rebuild must be looked up
    // again.
    if (m_program) glDeleteProgram(m_program);
    m_program = program;
    return true;
}

// Gives -1 without a program, or for a name the linked program does not use. glUniform calls
// ignore -1, so callers may set a uniform that a variant lacks. Each call asks GL; nothing is
// cached.
int GlProgram::uniform(const char* name) const { return m_program ? glGetUniformLocation(m_program, name) : -1; }

std::string vertexShaderSource() { return kVertexShader; }

std::string fragmentShaderSource(const ProgramKey& key)
{
    // Wins over the other flags: tint, mask and alpha test are all ignored, so a key may set it
    // only when the draw needs none of them.
    if (key.copied)
        return kCopyFragmentShader;
    std::string defines;
    if (key.textured) defines += "#define TEXTURED\n";
    if (key.masked) defines += "#define MASKED\n";
    if (key.alphaTested) defines += "#define ALPHA_TESTED\n";
    // The defines must come first to reach the #ifdef lines: textured and masked together put two
    // lines ahead of the shared text. Each ends in a line break, as a directive takes up its whole
    // line.
    return defines + kFragmentShader;
}

std::string yuvFragmentShaderSource() { return kYuvFragmentShader; }

std::string copyFragmentShaderSource() {
    return kCopyFragmentShader;
}

}  // namespace engine::gl
