#pragma once
// How the process's heap hands memory back to the system.

namespace shop {

// Hands the heap's free pages back to the system, in every arena (decoded
// photos are made on the image loading threads). Called a moment after a
// page closed: what the page held (its records, texts, scene nodes, photos)
// is then free, and without this the process would keep the memory of the
// largest page it ever showed.
// Large blocks are left to the allocator's own threshold for mappings of
// their own: fixed low, every decoded photo and tile picture would be a new
// mapping whose pages are faulted in, and zeroed, while a frame is drawn:
// that made the slowest scrolling frames half as long again, for no smaller
// footprint once this has run.
void giveBackFreeMemory();

} // namespace shop
