#include "formatter/pending_replacement.h"

#include <unistd.h>

#include <atomic>

namespace formatter {

namespace {

std::atomic<const char*> pending{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read in a signal handler");

}  // namespace

void SetPendingReplacement(const char* name) {
    const char* none = nullptr;
    pending.compare_exchange_strong(none, name);
}

void ClearPendingReplacement(const char* name) {
    const char* mine = name;
    pending.compare_exchange_strong(mine, nullptr);
}

void RemovePendingReplacement() {
    if (const char* name = pending.exchange(nullptr)) ::unlink(name);
}

}  // namespace formatter
