#pragma once
// The desk simulator's closing figure for transfers onto a server school: a
// transfer of 100,000 archive rows onto the server against a bare COPY of the
// same rows into the same table, in the same run (transfer time divided by
// the COPY's). Empty while the measurement is not built into this program.
#include <optional>

namespace bench {

inline std::optional<double> transferServerVsCopy() { return std::nullopt; }

} // namespace bench
