#pragma once
// Protection the process takes before it reads any secret: the passwords of
// quorvane.ini and senhabd.dat live in its memory for the whole run, and a
// core image would carry them to disk (or to a crash collector) in the clear.

namespace qv {

// Makes the process non-dumpable (no core image, no /proc/<pid>/mem for other
// users, no ptrace attach without privilege) and sets its core-file limit,
// soft and hard, to zero so no child it starts can raise it again. Call it
// first thing in main. Whatever cannot be done is written to standard error
// as a warning naming the cause; the program still runs. False then.
bool ProtegeProcesso();

} // namespace qv
