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
};
