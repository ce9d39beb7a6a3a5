#pragma once
// How the process's heap hands memory back to the system.

namespace shop {

// Decoded photos are large blocks, made on the image loading threads and
// freed later on the main thread. Left to the allocator's defaults they stay
// in its free lists after a page closes, so the process keeps the memory of
// every photo it ever showed. Served from their own mappings instead, they go
// back to the system as soon as they are freed.
void returnLargeBlocksToSystem();

// Hands the heap's free pages back to the system. Called a moment after a
// page closed: what the page held (its records, texts, scene nodes) is then
// free, and without this the process would keep the memory of the largest
// page it ever showed.
void giveBackFreeMemory();

} // namespace shop
