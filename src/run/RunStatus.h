#pragma once
// The exit statuses of the program, of scripted runs (--headless --level N) and of the
// autoplay player; one table so that scripts can tell the cases apart.

namespace RunStatus {
// The run did what it was asked (a lost level is still a run that went well).
inline constexpr int kOk = 0;
// The run was not possible: a level file that cannot be loaded, no such level, no display,
// a screenshot that could not be saved. One line says why.
inline constexpr int kNotRunnable = 1;
// Flags that cannot be understood; the usage is printed. Used for nothing else.
inline constexpr int kBadFlags = 2;
// The run went on, but the profile could not be written (full disk, read-only folder): the
// last saved profile is kept as it was. One line says so.
inline constexpr int kProfileNotSaved = 3;
// A replay played back, but the game went another way than the recorded one (--replay).
inline constexpr int kReplayDiverged = 4;
}  // namespace RunStatus
