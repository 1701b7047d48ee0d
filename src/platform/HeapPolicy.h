#pragma once

// Keeps the memory that a large file's reading has freed for the next reading
// instead of handing it back to the system at once. A large PGN source or
// player list takes tens of megabytes that the next opening needs again; given
// back, every 4 KiB of it costs a page fault when it is touched again, which
// on a virtual machine takes longer than the work done in it. Call once at
// start, before the first large allocation.
void KeepFreedMemoryForReuse();
