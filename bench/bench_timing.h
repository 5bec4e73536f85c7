#pragma once
// Repeats a run and keeps the median and the extremes, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

struct Figures {
  double median, low, high;
};

// A run that returns false stops the measure; the figures are then -1.
inline Figures timeRuns(int runs, const std::function<bool()>& job) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!job()) {
      std::fprintf(stderr, "a run failed\n");
      return {-1, -1, -1};
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// Says which database the figures were measured on: the benchmarks stand on
// the tests' throw-away folder, which FINCASTER_TEST_DATABASE puts on a server.
template <typename Home>
void printDatabase(const Home& home) {
  const auto server = home.server();
  std::printf("database: %s\n", server ? server->shown().toUtf8().constData() : "the SQLite file");
}
