#pragma once
// Plugs the device families of this library into the engine's set-up
// and load passes.

void InstallDeviceFamilies();
