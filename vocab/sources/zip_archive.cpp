// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a member of an in-memory zip archive through libzip, never more than a bound.
#include "vocab/sources/zip_archive.h"

#include <zip.h>

#include <memory>

#include "vocab/list/text.h"

namespace vocab {
namespace {

// ReadZipMember opens the archive over the caller's bytes, finds the member by name and unpacks it
// in chunks until libzip reports its end. The closers release the libzip handles on every return
// path; the archive is discarded rather than closed because nothing is to be written back. A
// missing member is a result with found = false, while nullopt always comes with a reason in
// `error`.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct MemberCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// "not a zip archive", with libzip's reason when it says more than that.
std::string NotAnArchive(zip_error_t* error) {
  const std::string reason = zip_error_strerror(error);
  return SameIgnoringCase(reason, "not a zip archive") ? "not a zip archive" : "not a zip archive: " + reason;
}

}  // namespace

std::optional<ZipMember> ReadZipMember(std::span<const uint8_t> archive, std::string_view name, size_t maxBytes,
                                       std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The 0 leaves the buffer's ownership with the caller: libzip reads it in place and does not
  // free it.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &zipError);
  if (source == nullptr) {
    error = NotAnArchive(&zipError);
    zip_error_fini(&zipError);
    return std::nullopt;
  }
  const std::unique_ptr<zip_t, ArchiveCloser> zip(zip_open_from_source(source, ZIP_RDONLY, &zipError));
  if (!zip) {
    // A successful open takes over the source; after a failed one it is still ours to free.
    zip_source_free(source);
    error = NotAnArchive(&zipError);
    zip_error_fini(&zipError);
    return std::nullopt;
  }
  zip_error_fini(&zipError);
  const std::string member(name);
  const zip_int64_t index = zip_name_locate(zip.get(), member.c_str(), 0);
  if (index < 0) return ZipMember{};
  // Declared after zip, so it is destroyed first, while its archive is still open.
  const std::unique_ptr<zip_file_t, MemberCloser> file(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) {
    error = member + ": " + zip_strerror(zip.get());
    return std::nullopt;
  }
  ZipMember read{true, {}};
  std::vector<uint8_t> chunk(1 << 16);
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), chunk.data(), chunk.size());
    if (n < 0) {
      error = member + ": " + zip_file_strerror(file.get());
      return std::nullopt;
    }
    if (n == 0) break;
    // Tested on the bytes really unpacked, before they are stored: with a bound of 100,000, a
    // first chunk of 65,536 is kept and a second full one, making 131,072, is refused.
    if (read.bytes.size() + static_cast<size_t>(n) > maxBytes) {
      error = member + ": larger than " + std::to_string(maxBytes >> 20) + " MB";
      return std::nullopt;
    }
    read.bytes.insert(read.bytes.end(), chunk.begin(), chunk.begin() + n);
  }
  return read;
}

}  // namespace vocab
