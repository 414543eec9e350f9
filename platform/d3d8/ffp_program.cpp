/*
 * Compiles, links and caches the GLSL programs for fixed-function draws. On a miss,
 * ProgramCache::Get has Link build both shaders from the key, sets the sampler units, then records
 * the uniform locations and the groups in use. Failures are cached as well, so a rejected key is
 * reported once and returns null from then on. All of it, the destructor included, needs a current
 * GL context.
 */
#include "platform/d3d8/ffp_program.h"

#include <cstdio>
#include <string>

#include "platform/d3d8/ffp_glsl.h"
#include "platform/d3d8/gl_state_cache.h"

namespace d3d8 {
namespace {

GLuint Compile(GLenum type, const std::string& source) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    // The log is cut to fit the buffer; the full source follows it, so the compiler's line
    // references can be looked up.
    std::fprintf(stderr, "d3d8: fixed-function shader does not compile:\n%s\n%s\n", log, text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const FfpKey& key) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, FfpVertexShaderSource(key));
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, FfpFragmentShaderSource(key));
  GLuint program = 0;
  // Both shaders are compiled even if the first fails, so one run reports the errors of both.
  if (vertex != 0 && fragment != 0) {
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      char log[2048] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      std::fprintf(stderr, "d3d8: fixed-function program does not link:\n%s\n", log);
      glDeleteProgram(program);
      program = 0;
    }
  }
  // GL keeps an attached shader alive until its program is deleted, so this only gives up our own
  // reference.
  if (vertex != 0) glDeleteShader(vertex);
  if (fragment != 0) glDeleteShader(fragment);
  return program;
}

// Samplers read texture units 0..3 (stage s on unit s); set once after linking.
// The program stays current: the draw that asked for it uses it next.
void BindSamplerUnits(GlStateCache& gl, GLuint program) {
  // glUniform1i writes to the current program, so this has to come first.
  gl.UseProgram(program);
  for (int stage = 0; stage < kStageCount; ++stage) {
    const std::string name = "uTexture" + std::to_string(stage);
    const GLint location = glGetUniformLocation(program, name.c_str());
    if (location >= 0) glUniform1i(location, stage);
  }
}

}  // namespace

ProgramCache::~ProgramCache() {
  for (auto& entry : programs_) {
    if (entry.second->program != 0) glDeleteProgram(entry.second->program);
  }
}

FfpProgram* ProgramCache::Get(const FfpKey& key) {
  auto found = programs_.find(key);
  if (found != programs_.end()) return found->second->program != 0 ? found->second.get() : nullptr;
  auto program = std::make_unique<FfpProgram>();
  program->program = Link(key);
  if (program->program != 0) {
    BindSamplerUnits(gl_, program->program);
    program->uniforms = LookUpUniforms(program->program);
    program->usedGroups = UsedUniformGroups(program->uniforms);
  }
  GlStateCache::CheckErrors("ProgramCache::Get");
  // The raw pointer must be taken before the move below empties program. It stays valid when the
  // map rehashes, because the map owns the object through a unique_ptr.
  FfpProgram* result = program->program != 0 ? program.get() : nullptr;
  programs_.emplace(key, std::move(program));
  return result;
}

}  // namespace d3d8
