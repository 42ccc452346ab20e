// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary files in a folder: found by name in any case, read whole, replaced whole.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/open_checks.h"
#include "vocab/image.h"

namespace vocab {

// The trainer's own limit for a file of blocks: a larger one (a sparse giant)
// is refused by its size before any of it is read, as the trainer refuses it.
inline constexpr size_t kLargestFile = static_cast<size_t>(platform::kMaxBlockFileBytes);

// Reads the whole of the one file of dir named name in any case. On none,
// several, an unreadable folder or file, anything but a regular file (a FIFO
// is refused at once, never waited on) or one larger than kLargestFile
// returns nullopt and says why ("KELDATA.KV3: not found in DIR").
std::optional<Bytes> ReadVocabularyFile(const std::string& dir, std::string_view name, std::string& error);

// Whether the one file of dir named name is a regular file larger than
// kLargestFile: a size the trainer refuses to read, and of an index one it
// rebuilds from the word file.
bool IsOversizedFile(const std::string& dir, std::string_view name);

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

// Test seam: `hook(step)` runs before each rename of ReplaceFiles, counted from 1.
void SetReplaceStepHookForTesting(void (*hook)(int step));

}  // namespace vocab
