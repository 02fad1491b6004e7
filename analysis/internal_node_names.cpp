/*
 * Searches the device lists for the device that holds a given inner node and builds a name from
 * its part name and a terminal letter. For each list a lambda turns a record into pairs of inner
 * and outer nodes, and FindInList compares these pairs with the node. InternalNodeName then takes
 * the first name found.
 */
#include "analysis/internal_node_names.h"

#include <vector>

#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/gaasfet.h"
#include "devices/jfet.h"
#include "devices/mosfet_instance.h"
#include "engine/coupling_devices.h"
#include "engine/device_lists.h"

namespace {

// An inner node of a device and the terminal it stands behind; an inner
// node equal to its outer one (no resistance) is no inner node.
struct InnerNode {
  int inner, outer;
  const char* terminal;
};

// Inner hides the field names of the record type, so one search serves unlike records. With
// CollectorPrime 7 and Collector 3 in Q2, node 7 gives "Q2:C"; with both equal to 3, node 3 gives
// no name from that pair.
template <class Record, class Inner>
std::string FindInList(DeviceList& list, int node, Inner inner) {
  for (const Record& record : list.As<Record>())
    for (const InnerNode& n : inner(record))
      if (n.inner == node && n.outer != node) return DevicePartName(record) + ":" + n.terminal;
  return {};
}

using InnerNodes = std::vector<InnerNode>;

}  // namespace

std::string InternalNodeName(int node) {
  // Refused before the search, so an inner node field holding 0 never matches.
  if (node <= 0) return {};
  // The array is filled first, so all six searches run before any result is looked at; the order
  // of the entries decides which name wins.
  const std::string names[] = {
      FindInList<BjtRecord>(Devices.BjtList, node,
                            [](const BjtRecord& q) {
                              return InnerNodes{{q.CollectorPrime, q.Collector, "C"},
                                                {q.BasePrime, q.Base, "B"},
                                                {q.EmitterPrime, q.Emitter, "E"}};
                            }),
      FindInList<DiodeRecord>(Devices.DiodeList, node,
                              [](const DiodeRecord& d) { return InnerNodes{{d.InternalAnode, d.Anode, "A"}}; }),
      FindInList<JfetRecord>(Devices.JfetList, node,
                             [](const JfetRecord& j) {
                               return InnerNodes{{j.DrainPrime, j.Drain, "D"}, {j.SourcePrime, j.Source, "S"}};
                             }),
      FindInList<GaAsFetRecord>(Devices.GaAsFetList, node,
                                [](const GaAsFetRecord& z) {
                                  return InnerNodes{{z.GatePrime, z.Gate, "G"},
                                                    {z.DrainPrime, z.Drain, "D"},
                                                    {z.SourcePrime, z.Source, "S"}};
                                }),
      FindInList<MosfetInstance>(Devices.MosfetList, node,
                                 [](const MosfetInstance& m) {
                                   // NqsNode has no outer terminal, so its pair carries 0; node is
                                   // above 0 here, and the test against the outer node therefore
                                   // passes.
                                   return InnerNodes{{m.DrainPrime, m.Drain, "D"}, {m.GatePrime, m.Gate, "G"},
                                                     {m.SourcePrime, m.Source, "S"}, {m.BulkPrime, m.Bulk, "B"},
                                                     {m.NqsNode, 0, "Q"}};
                                 }),
      FindInList<TlineRecord>(Devices.TlineList, node,
                              [](const TlineRecord& t) {
                                return InnerNodes{{t.Internal1, 0, "1"}, {t.Internal2, 0, "2"}};
                              }),
  };
  for (const std::string& name : names)
    if (!name.empty()) return name;
  return {};
}
