#pragma once

// Linking the allocation counter replaces the global operator new in every form, so that
// each heap allocation of the process is counted once, while counting is on.
namespace allocation_counter {

void SetCounting(bool on);
long long Count();

}  // namespace allocation_counter
