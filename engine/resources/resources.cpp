// resources.cpp: finding and reading packaged resources
#include "engine/resources/resources.h"

#include <fstream>
#include <sstream>

namespace mv::resources {
namespace {

// Turns a relative resource path into a file below one process-wide root and reads it whole;
// SetRoot also bumps a counter, so caches elsewhere can tell that their contents are stale.
std::filesystem::path& RootRef() {
  static std::filesystem::path root = MARIVELLE_RESOURCE_DIR;
  return root;
}

bool StaysInside(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  // Whole path parts are compared, so "a..b" passes and "a/../b" does not.
  for (const auto& part : std::filesystem::path(path)) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

namespace {
unsigned g_generation = 1;
}  // namespace

void SetRoot(const std::filesystem::path& root) {
  RootRef() = root;
  ++g_generation;
}
unsigned RootGeneration() { return g_generation; }
const std::filesystem::path& Root() { return RootRef(); }

std::optional<std::filesystem::path> Find(std::string_view path,
                                          std::initializer_list<const char*> extensions) {
  if (!StaysInside(path)) return std::nullopt;
  std::filesystem::path base = Root() / std::filesystem::path(path);
  // With an error code, a failed lookup counts as no file instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (const char* ext : extensions) {
    std::filesystem::path candidate = base;
    // Appended, not replaced: "level.v2" is tried as "level.v2.json".
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> ReadText(std::string_view path) {
  auto file = Find(path, {".json", ".txt", ".csv"});
  if (!file) return std::nullopt;
  // Binary mode keeps line endings as stored.
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace mv::resources
