// resources.h: packaged resources found by path without extension ("Data/level", "UI/StartUI")
#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace mv::resources {

// The folder that holds the packaged resources (defaults to the source tree's resources/).
void SetRoot(const std::filesystem::path& root);
const std::filesystem::path& Root();
// Changes with every SetRoot, so caches of loaded resources know to start again.
unsigned RootGeneration();

// The file for a resource path: the path itself if it names a file, else the first of the
// extensions that does. Paths that climb out of the root ("..", absolute) find nothing.
std::optional<std::filesystem::path> Find(std::string_view path,
                                          std::initializer_list<const char*> extensions);

// The whole text of a resource (.json, .txt, .csv or the exact name); nullopt when missing.
std::optional<std::string> ReadText(std::string_view path);

}  // namespace mv::resources
