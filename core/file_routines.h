#pragma once
// Copying files byte for byte.

#include <string>

namespace kel {

// Copies source to destination. With append 0 the destination is replaced;
// with append 1 the source is added at its end (created when missing). The
// destination is written through a temporary file and a rename, so that it is
// never left half-written. Returns 1 when done, -1 when the source cannot be
// read or the destination cannot be written (the destination is then as it
// was).
int filecopy(const std::string& source, const std::string& destination, int append);
// filecopy replacing the destination.
int ccopy(const std::string& source, const std::string& destination);
// filecopy appending to the destination.
int filecat(const std::string& source, const std::string& destination);

} // namespace kel
