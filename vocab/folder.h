// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary files in a folder: found by name in any case, read whole, replaced whole.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vocab/image.h"

namespace vocab {

// No vocabulary file is anywhere near this size; a larger one is not read.
inline constexpr size_t kLargestFile = 1 << 22;

// Reads the whole of the one file of dir named name in any case. On none,
// several, an unreadable folder or file, or one larger than kLargestFile
// returns nullopt and says why ("KELDATA.KV3: not found in DIR").
std::optional<Bytes> ReadVocabularyFile(const std::string& dir, std::string_view name, std::string& error);

// Makes dir when it is missing and its parent folder exists; a missing parent is
// not made, so that a mistyped path does not grow a tree of folders.
bool MakeFolderIfMissing(const std::string& dir, std::string& error);

struct NamedImage {
  std::string_view name;
  const Bytes* bytes;
};

// Writes every image to a temporary file in dir, then renames each over its
// target (an existing file of that name in any case, else the name as given).
// Nothing is replaced unless every temporary file was written whole.
bool ReplaceFiles(const std::string& dir, std::span<const NamedImage> images, std::string& error);

}  // namespace vocab
