#pragma once
// Runs one of the built programs as a script would and keeps what it said, so
// a test can check the exit status and both channels.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace fc::test {

struct ProgramRun {
  int exitCode = -1;  // also when the program hung or crashed
  QString out, err;
};

// Runs `program` in `p`, which the caller may have given an environment or a
// working folder.
inline ProgramRun runProcess(QProcess& p, const QString& program, const QStringList& args) {
  p.start(program, args);
  ProgramRun r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// "fincaster" or "fincaster-cli" from the build's application folder.
inline QString builtProgram(const char* name) {
  return QStringLiteral(FC_APP_DIR "/") + QLatin1String(name);
}

inline ProgramRun runBuilt(const char* name, const QStringList& args, const QString& workingFolder = {}) {
  QProcess p;
  if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
  return runProcess(p, builtProgram(name), args);
}

inline ProgramRun runCli(const QStringList& args) {
  return runBuilt("fincaster-cli", args);
}

}  // namespace fc::test
