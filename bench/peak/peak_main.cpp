// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program and writes its peak memory and CPU time to a file: the
// benchmarks measure their child programs through it, since a child started
// straight from the benchmark counts the benchmark's own memory as its peak
// (the kernel keeps the largest resident set a process had before exec).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kelvaron-peak RESULT-FILE PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) return 127;
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 127;
  const double cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  if (std::FILE* result = std::fopen(argv[1], "w")) {
    std::fprintf(result, "%ld %.3f\n", usage.ru_maxrss, cpuMs);
    std::fclose(result);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
