// renderer_choice_test.cpp: which GL renderer strings are OpenGL drawn by the CPU
#include "engine/platform/renderer_choice.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(RendererChoice, TellsSoftwareRasterisersFromGpus) {
  struct { const char* name; bool software; } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer (swrast)", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // LLVM compiles shaders for a GPU
      {"WebKit WebGL", false},
      {"", false},  // unknown: the accelerated renderer is tried
  };
  for (auto c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace mv
