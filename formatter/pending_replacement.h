#pragma once
// The new file an output is being written into, beside the file it is to replace. Only
// this process knows its name: a program that ends on a signal removes it on the way out,
// or every interrupted run would leave one behind.

namespace formatter {

// Set by the writer while the file exists and is not in place yet; the name must stay
// valid until it is cleared. One at a time: a second, while one is set, is not kept.
void SetPendingReplacement(const char* name);
void ClearPendingReplacement(const char* name);

// Removes the file, if one is set. Safe in a signal handler.
void RemovePendingReplacement();

}  // namespace formatter
