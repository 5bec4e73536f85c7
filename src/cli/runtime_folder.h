#pragma once
// The per-user runtime folder a rendering run needs before its Qt start-up.

namespace fc::cli {

// Rendering starts a GUI application, and its choice of platform looks for the
// per-user runtime folder. Outside a login session (a script, a container, a
// cron job) XDG_RUNTIME_DIR is unset and Qt complains on standard error before
// falling back to "<temp>/runtime-<user>". This names that same folder (made
// private to the user when missing) so the command line prints only its own
// output. It leaves a set variable, or a folder it cannot own, to Qt.
void provideRuntimeFolder();

}  // namespace fc::cli
