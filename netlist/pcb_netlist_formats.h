#pragma once
// The four PCB netlist layouts: Protel (versions 1 and 2), Accel ASCII, OrCAD
// PCB II and PADS PowerPCB. Each writes its body and says how a net begins and
// how one pin of a net is written; the components, packages, pads and the net
// walk are those of PcbNetlistWriter.

#include <memory>

#include "circuit/package_library.h"
#include "netlist/pcb_export.h"

class ProtelNetlistWriter : public PcbNetlistWriter {
 public:
  explicit ProtelNetlistWriter(int version) : PcbNetlistWriter(kPackageProtel), version_(version) {}
  void WriteBody() override;
  std::optional<std::string> PinText(const CircuitObject& part, std::string_view pad,
                                     std::string_view pinName) override;
  std::string NetHeader(std::string_view name) override;
  void WriteNetFooter() override { netlistStream.WriteText(")\n"); }

 private:
  int version_;
};

class AccelNetlistWriter : public PcbNetlistWriter {
 public:
  AccelNetlistWriter() : PcbNetlistWriter(kPackageAccel) {}
  void WriteBody() override;
  std::optional<std::string> PinText(const CircuitObject& part, std::string_view pad,
                                     std::string_view pinName) override;
  std::string NetHeader(std::string_view name) override;
  void WriteNetFooter() override { netlistStream.WriteText("  )\n"); }
};

class OrcadNetlistWriter : public PcbNetlistWriter {
 public:
  OrcadNetlistWriter() : PcbNetlistWriter(kPackageOrcad) {}
  void WriteBody() override;
};

class PadsNetlistWriter : public PcbNetlistWriter {
 public:
  PadsNetlistWriter() : PcbNetlistWriter(kPackagePads) {}
  void WriteBody() override;
  std::optional<std::string> PinText(const CircuitObject& part, std::string_view pad,
                                     std::string_view pinName) override;
  std::string NetHeader(std::string_view name) override;
  void WriteNetFooter() override;
};

// The part type of Protel: the model (MODEL or TIMING MODEL), else a
// subcircuit's NAME, else the VALUE, else the device kind's name.
std::string PcbPartValue(const CircuitObject& part);

// The writer of a format button of the dialog; null for one without a writer.
std::unique_ptr<PcbNetlistWriter> MakePcbNetlistWriter(int formatButton);
