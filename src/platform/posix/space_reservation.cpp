#include "platform/posix/space_reservation.h"

// posix_fallocate would lengthen the file, changing a table before the others are replaced:
// here a full disk is found only as the table is written.
int ReserveSpace(int, std::size_t) { return 0; }
