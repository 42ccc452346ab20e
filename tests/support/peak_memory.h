// SPDX-License-Identifier: GPL-3.0-or-later
// A program's peak memory over one run, for the tests and benchmarks that hold
// the vocabulary tool to its ceiling.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace storage_test {

// Runs args[0] with the rest as its arguments, in dir when one is given, with
// nothing on its standard streams; its peak resident memory in KiB, or -1. A
// forked child (not a spawned one, which shares this process's memory until it
// starts) counts only what this process holds at the fork, so a floor run the
// same way (/bin/true, --version) is measured beside it.
inline long PeakKib(std::vector<std::string> args, const std::string& dir = "") {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    // A sanitizer build holds freed memory back (its quarantine), which would
    // count as the program's own; what is measured is what the program keeps.
    std::string sanitizer = "quarantine_size_mb=0";
    if (const char* given = getenv("ASAN_OPTIONS")) sanitizer = std::string(given) + ":" + sanitizer;
    setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  return pid > 0 && wait4(pid, &status, 0, &usage) == pid ? usage.ru_maxrss : -1;
}

}  // namespace storage_test
