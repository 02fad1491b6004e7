/*
 * Keeps one copy of the installed hooks; a later install replaces all of them.
 */
#include "engine/transient_device_hooks.h"

namespace {
TransientDeviceHooks installed;
}  // namespace

void SetTransientDeviceHooks(const TransientDeviceHooks& hooks) { installed = hooks; }

const TransientDeviceHooks& TransientHooks() { return installed; }
