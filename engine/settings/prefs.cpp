// prefs.cpp: the game's installed settings store and the default folder for it
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/settings/settings.h"

namespace mv {
namespace {

std::unique_ptr<Settings>& InstalledStore() {
  static std::unique_ptr<Settings> store = MakeMemorySettings();
  return store;
}

std::filesystem::path HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // No HOME (some service launchers): ask the password database.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return found->pw_dir;
  }
  return std::filesystem::current_path();
}

}  // namespace

Settings& Prefs() { return *InstalledStore(); }

PrefsTransaction::PrefsTransaction() : store_(Prefs()) { store_.BeginGroup(); }
PrefsTransaction::~PrefsTransaction() { store_.EndGroup(); }

// Callers install once at start-up: references returned by Prefs() earlier point at the old store.
void InstallPrefs(std::unique_ptr<Settings> store) {
  InstalledStore() = store ? std::move(store) : MakeMemorySettings();
}

std::filesystem::path DefaultSettingsDir() {
  // The base-directory rules say a relative XDG_DATA_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "marivelle";
  }
  return HomeDir() / ".local" / "share" / "marivelle";
}

}  // namespace mv
