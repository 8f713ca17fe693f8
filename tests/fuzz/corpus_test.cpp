// corpus_test.cpp: every saved fuzz input (seeds and found crashes) runs through its reader
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "fuzz/fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

class FuzzCorpusTest : public testing::TestWithParam<fuzz::Target> {};

// A crash found by a fuzzer is saved under fuzz/regressions/NAME and stays here as a case.
TEST_P(FuzzCorpusTest, EverySavedInputIsReadWithoutACrash) {
  mv::SetLogToStderr(false);
  int inputs = 0;
  for (const char* folder : {"corpus", "regressions"}) {
    fs::path dir = fs::path(MARIVELLE_FUZZ_DIR) / folder / GetParam().name;
    if (!fs::is_directory(dir)) continue;
    for (const auto& file : fs::directory_iterator(dir)) {
      std::ifstream in(file.path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), {});
      SCOPED_TRACE(file.path().string());
      EXPECT_EQ(GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
      ++inputs;
    }
  }
  mv::SetLogToStderr(true);
  EXPECT_GT(inputs, 0) << "no seed corpus for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusTest, testing::ValuesIn(fuzz::Targets()),
                         [](const testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });

}  // namespace
