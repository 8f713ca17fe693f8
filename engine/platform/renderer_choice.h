// renderer_choice.h: tells a real GPU from OpenGL drawn by the CPU, to pick the window's renderer
#pragma once
#include <string>
#include <string_view>

namespace mv {

// Mesa's llvmpipe, softpipe and swrast and Google's SwiftShader implement OpenGL on the CPU
// (Xvfb, virtual machines, remote desktops). SDL's accelerated renderer on them costs a core and
// a hundred megabytes for what its own software renderer draws with a fraction of both, so a
// window draws with the software renderer there. `glRenderer` is the GL_RENDERER string.
inline bool IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "swiftshader"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace mv
