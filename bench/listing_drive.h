#pragma once
// The client half of the listing benchmark: the real client (ShopApp, every
// screen and provider as the program has them) in this process, in a window
// 1280x860 against the shop at --api, driven the way a shopper moves and
// timed from inside, where the window's frames can be seen.
//
//   scroll  opens on the home screen, then the listing of --category; scrolls
//           its grid from the top to the end, loading every page as the grid
//           asks for it, and back to the top at a steady pace; reports its
//           frame times and the memory before and after.
//   browse  opens on the home screen, visits each of --browse-categories
//           down to its third page and --browse-products product pages
//           opened from them, and reports the memory after.
//
// Figures go to standard output as "value <name> <number>" lines, faults as
// "fail <text>" lines and remarks as "info <text>" lines, for the benchmark
// that started the process to read.
#include "listing_options.h"

namespace bench {

// Runs the drive named by --drive; 0 when it ran to its end.
int runDrive(int argc, char **argv);

} // namespace bench
