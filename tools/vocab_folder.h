// The vocabulary files in a folder: found by name in any case, read whole, replaced whole.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vocab_image.h"

namespace vocab {

// The entries of dir whose names equal name apart from letter case.
struct FoundFile {
  std::vector<std::string> matches;  // file names, as stored
  std::string error;                 // the folder could not be read
};
FoundFile FindFile(const std::string& dir, std::string_view name);

// The one file of dir named name in any case; on none, several or an unreadable
// folder returns nullopt and says why ("KELDATA.KV3: not found in DIR").
std::optional<std::string> LocateFile(const std::string& dir, std::string_view name, std::string& error);

// Reads a whole file of at most maxBytes.
std::optional<Bytes> ReadFileBytes(const std::string& path, size_t maxBytes, std::string& error);

struct NamedImage {
  std::string_view name;
  const Bytes* bytes;
};

// Writes every image to a temporary file in dir, then renames each over its
// target (an existing file of that name in any case, else the name as given).
// Nothing is replaced unless every temporary file was written whole.
bool ReplaceFiles(const std::string& dir, std::span<const NamedImage> images, std::string& error);

}  // namespace vocab
