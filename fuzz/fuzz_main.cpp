// fuzz_main.cpp: the libFuzzer entry of one fuzzer, chosen by MV_FUZZ_TARGET at build time
#include <cstring>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::Entry entry = [] {
    for (const fuzz::Target& t : fuzz::Targets())
      if (std::strcmp(t.name, MV_FUZZ_TARGET) == 0) return t.entry;
    return fuzz::Entry{nullptr};
  }();
  return entry(data, size);
}
