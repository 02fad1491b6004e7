#pragma once
// MOSFET test circuits: a device between given nodes with its model block.

#include "devices/mosfet_instance.h"
#include "tests/devices/device_fixture.h"

class MosfetFixture : public DeviceTest {
 protected:
  // Drain d, gate g, source s, bulk b; internal nodes equal to the outer ones.
  MosfetInstance& AddMosfet(int d, int g, int s, int b, double* model, double w = 10e-6, double l = 2e-6) {
    auto* m = Devices.MosfetList.AddNew<MosfetInstance>();
    m->Kind = 9;
    m->Drain = m->DrainPrime = d;
    m->Gate = m->GatePrime = g;
    m->Source = m->SourcePrime = s;
    m->Bulk = m->BulkPrime = b;
    m->SharedModelValues = model;
    m->NominalW = w;
    m->NominalL = l;
    m->NominalWGiven = m->NominalLGiven = 1;
    return *m;
  }

  // One load at a point just off the solved one (so that nothing is
  // bypassed), with or without the run asking for terminal currents; the
  // drain current the load left, 0 when it computed none.
  static double DrainCurrentOfLoad(MosfetInstance& m, bool asked, int drainNode) {
    Devices.MosfetList.OutputRequest = asked ? 1 : 0;
    Devices.MosfetList.PowerRequest = 0;
    m.DrainCurrent = 0;
    Engine.InitState = InitFloat;
    Engine.Solution[static_cast<std::size_t>(drainNode)] += 0.01;
    EXPECT_EQ(LoadAllDevices(), 0);
    return m.DrainCurrent;
  }
};
