#pragma once
// The DC run record of an analysis view. It lives in its own file because
// the engine's sweep method names and the circuit file's sweep type names
// are spelled alike and cannot meet in one translation unit.

#include <memory>
#include <string>
#include <vector>

struct CDcRun;
class RunHost;

class DcRunHolder {
 public:
  DcRunHolder();
  ~DcRunHolder();
  DcRunHolder(const DcRunHolder&) = delete;
  DcRunHolder& operator=(const DcRunHolder&) = delete;

  CDcRun& Record() { return *run_; }
  // The DC sweep with the host: the limit texts of the DC analysis and the
  // sweep methods of its two variables (the 0x3000 bits).
  int Run(RunHost& host, const std::vector<std::string>& limitTexts, int firstMethod, int secondMethod);

 private:
  std::unique_ptr<CDcRun> run_;
};
