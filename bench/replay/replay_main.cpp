// SPDX-License-Identifier: GPL-3.0-or-later
// Replays a recorded run of the trainer in a pseudo-terminal: its first
// screen, then for each key byte read the bytes the trainer answered with, so
// a benchmark can hold the trainer's CPU to that of a program that only sends
// the same bytes in the same steps. The recording is a list of chunks, each a
// 4-byte little-endian length and its bytes; every chunk but the last is
// followed by the end-to-end tests' ready marker.
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kReadyMarker = "\x1b]7777;ready\x07";

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::vector<std::string> ReadChunks(const char* path) {
  std::vector<std::string> chunks;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return chunks;
  uint8_t size[4];
  while (std::fread(size, 1, 4, file) == 4) {
    const uint32_t length = size[0] | size[1] << 8 | size[2] << 16 | static_cast<uint32_t>(size[3]) << 24;
    std::string chunk(length, '\0');
    if (std::fread(chunk.data(), 1, length, file) != length) break;
    chunks.push_back(std::move(chunk));
  }
  std::fclose(file);
  return chunks;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::vector<std::string> chunks = ReadChunks(argv[1]);
  if (chunks.empty()) return 1;
  // Keys arrive one by one, unechoed, as the trainer reads them.
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    cfmakeraw(&mode);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  // Each answer in one write and the marker in another, as the trainer sends
  // them when it runs for the tests.
  for (size_t i = 0; i < chunks.size(); ++i) {
    char key = 0;
    if (i > 0 && ::read(STDIN_FILENO, &key, 1) != 1) return 1;
    if (!WriteAll(chunks[i])) return 1;
    if (i + 1 < chunks.size() && !WriteAll(kReadyMarker)) return 1;
  }
  return 0;
}
