#pragma once
// Tests of "no permission" and "busy" ports need the kernel to refuse an open. A process run
// as root is never refused (it may ignore file modes and exclusive ttys), and CI runs as root:
// this gives those rights up for the rest of the process, so it is refused as a user is.

namespace RootRights {

// Drops the rights to ignore file permissions and tty exclusivity (no-op where the process
// has none). True when the process no longer has them.
bool dropOverrides();

} // namespace RootRights
