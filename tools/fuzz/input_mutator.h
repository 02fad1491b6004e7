#pragma once
// Mutations of a reader's input text: byte flips, truncations, line edits,
// huge numbers, empty and very long tokens, unbalanced brackets and quotes,
// deep nesting of includes, subcircuits and expressions, bytes that are not
// UTF-8 and other line ends. Each input gets one to four of them.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class InputMutator {
 public:
  // The seeds are the texts a mutation starts from and splices lines of.
  InputMutator(std::vector<std::string> seeds, std::uint64_t randomSeed);

  // A mutated copy of a seed; `includeName` is the file name under which the
  // input is read, so that a mutation may make the input include itself.
  std::string Next(const std::string& includeName);

  std::size_t SeedCount() const { return seeds_.size(); }

 private:
  using Mutation = void (InputMutator::*)(std::string&);
  std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_); }
  const std::string& AnySeed() { return seeds_[Below(seeds_.size())]; }

  void FlipBytes(std::string& text);
  void Truncate(std::string& text);
  void DuplicateLine(std::string& text);
  void DeleteLine(std::string& text);
  void SpliceLine(std::string& text);
  void HugeNumber(std::string& text);
  void EmptyToken(std::string& text);
  void LongToken(std::string& text);
  void Unbalance(std::string& text);
  void InsertKeyword(std::string& text);
  void NestExpression(std::string& text);
  void NestSubcircuits(std::string& text);
  void SelfInclude(std::string& text);
  void NonUtf8(std::string& text);
  void LineEnds(std::string& text);

  std::vector<std::string> seeds_;
  std::mt19937_64 random_;
  std::string includeName_;
};
