#pragma once

// Keeps the memory that a large file's reading has freed for the next reading
// instead of handing it back to the system at once. A large PGN source or
// player list takes tens of megabytes that the next opening needs again; given
// back, every 4 KiB of it costs a page fault when it is touched again, which
// on a virtual machine takes longer than the work done in it. Call once at
// start, before the first large allocation.
void KeepFreedMemoryForReuse();

// Hands the memory that a closed file's windows and project freed back to the
// system, keeping at most the heap's free top of 256 MiB for the next reading:
// kept for reuse while the file is open, it is not the program's once the
// file is closed. Call when a large file's editor or project is gone.
void GiveBackFreedMemory();
