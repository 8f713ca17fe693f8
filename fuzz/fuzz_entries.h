// fuzz_entries.h: one entry per reader of outside data, shared by the fuzzers and the corpus test
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

// The data tables: the first byte picks the table, the rest is its text.
int Tables(const uint8_t* data, size_t size);
// A template's JSON text, built as a template.
int Template(const uint8_t* data, size_t size);
// A picture descriptor's JSON text, drawn off-screen.
int Picture(const uint8_t* data, size_t size);
// An identity number typed on the real-name panel.
int IdNumber(const uint8_t* data, size_t size);
// A script's lines, split into steps as the runner does.
int Script(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // also the folder of its corpus: fuzz/corpus/NAME, fuzz/regressions/NAME
  Entry entry;
};
const std::vector<Target>& Targets();

}  // namespace fuzz
