// page_store.cpp: the page's answer to the SQLite store, which the page leaves out to stay light
//
// The node programs keep SQLite (scripted runs and tests open a save folder); a page keeps its
// game in the browser's storage (browser_settings.cpp), so a request for the folder's store
// gets that one.
#include "engine/settings/settings.h"

namespace mv {

std::unique_ptr<Settings> OpenSqliteSettings(const std::filesystem::path&) {
  return OpenBrowserSettings("marivelle.prefs");
}

}  // namespace mv
