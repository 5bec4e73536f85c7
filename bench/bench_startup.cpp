// Time from process start to the main window shown (offscreen), and the peak
// memory of the process, over repeated starts on a fresh application folder.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Starts the application repeatedly and times each run up to the first bytes it writes on its
// standard output.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/fincaster");
  const QString templ = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/VAVOR.MDB");
  QTemporaryDir home;
  // The folder and the copied database file are prepared once, and all runs share them.
  QDir(home.path()).mkpath(QStringLiteral("Data"));
  QFile::copy(templ, home.path() + QStringLiteral("/VAVOR.MDB"));
  // The path bytes are made before fork, so the child only has to call execl.
  const QByteArray exeB = exe.toLocal8Bit(), homeB = home.path().toLocal8Bit();
  // Set in this process so each child inherits the offscreen platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);

  const int runs = 15;
  std::vector<double> ms;
  long peakKb = 0;
  for (int i = 0; i < runs; ++i) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    // The clock starts before fork, so the fork and the exec are counted in each run.
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      // The child's stdout becomes the pipe's write end, and its stderr is sent to /dev/null.
      dup2(fds[1], 1);
      close(fds[0]);
      if (FILE* devnull = std::fopen("/dev/null", "w")) dup2(fileno(devnull), 2);
      execl(exeB.constData(), exeB.constData(), "--home", homeB.constData(), "--quit-when-shown",
            static_cast<char*>(nullptr));
      // Reached only if execl fails; _exit skips this process's exit handlers in the child.
      _exit(127);
    }
    // The parent's write end must be closed, or read would never return 0 after the child exits.
    close(fds[1]);
    char buf[64];
    double shownMs = -1;
    // Only the first data is timed; reading on until end of file keeps the child from blocking on
    // a full pipe.
    while (read(fds[0], buf, sizeof buf) > 0) {
      if (shownMs < 0)
        shownMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    close(fds[0]);
    int status = 0;
    rusage ru{};
    // wait4 also returns the child's resource usage; ru_maxrss is in kilobytes on Linux.
    wait4(pid, &status, 0, &ru);
    // A run fails on a signal, a nonzero exit code, or no output at all.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || shownMs < 0) {
      std::fprintf(stderr, "run %d failed (status %d)\n", i, status);
      return 1;
    }
    ms.push_back(shownMs);
    peakKb = std::max(peakKb, ru.ru_maxrss);
  }
  // With 15 runs the median is the element at index 7, the eighth smallest.
  std::sort(ms.begin(), ms.end());
  std::printf("startup to main window shown: median %.1f ms (min %.1f, max %.1f) over %d runs\n", ms[ms.size() / 2],
              ms.front(), ms.back(), runs);
  std::printf("startup peak memory: %.1f MiB\n", peakKb / 1024.0);
  return 0;
}
