#pragma once
// The cores this process may run on.

namespace quelmar {

// Those its CPU affinity allows (as taskset sets it), else every core the
// machine has online; at least 1.
unsigned availableCores();

} // namespace quelmar
