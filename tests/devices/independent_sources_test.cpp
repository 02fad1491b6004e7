// Source waveforms against their closed forms and against ngspice, the PWL
// unrolling with its repeats, user-source tables, and the sources' stamps.

#include <cmath>
#include <initializer_list>
#include <string>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "devices/independent_sources.h"
#include "devices/source_waveforms.h"
#include "engine/transient_run.h"
#include "tests/devices/device_fixture.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

constexpr double kNano = 1e-9;

// The parameters fill the array from slot 0 in the order given, so params must fit the record's
// array and follow the waveform's own order.
SpiceSourceRecord MakeSource(int waveform, std::initializer_list<double> params, double dc = 0) {
  SpiceSourceRecord s;
  s.Kind = 30;
  s.WaveformKind = waveform;
  s.DcValue = dc;
  int i = 0;
  for (double p : params) s.Parameters[i++] = p;
  return s;
}

// The value comes back through the record: the call overwrites s.Value and leaves the time and the
// analysis kind set in the global Engine.
double ValueAt(SpiceSourceRecord& s, double time, int analysisKind = 0) {
  Engine.CurrentTime = time;
  Engine.CurrentAnalysisKind = analysisKind;
  EXPECT_EQ(UpdateSourceRecordValue(s), 0);
  return s.Value;
}

class SourceWaveformTest : public DeviceTest {};

struct WaveformCase {
  const char* name;
  int waveform;
  // The list does not own its numbers. Written in the braces of a named array of cases, they live
  // as long as that array, so build the cases in place rather than copying them from a temporary.
  std::initializer_list<double> params;
  double time;
  double expected;
};

TEST_F(SourceWaveformTest, SpiceWaveformsMatchTheirClosedForms) {
  const double e = std::exp(1.0);
  // Pulse parameters are low, high, delay, rise, fall, width and period. With 2, 1, 2, 3 and 10 ns
  // the pulse rises from 2 to 3 ns, stays up until 6 and is down at 8, so 7 ns is mid-fall, and
  // 12.5 ns less one period is 2.5 ns, mid-rise. For the decaying sine, 2.5 ns after the delay is
  // a quarter cycle at 100 MHz; with 30 degrees of phase the sine of 120 degrees is cos(pi/6), and
  // the decay exponent is 1e7 x 2.5e-9 = 0.025.
  const WaveformCase cases[] = {
      {"pulse before the delay", kWavePulse, {0, 1, 2e-9, 1e-9, 2e-9, 3e-9, 10e-9}, 2e-9, 0},
      {"pulse mid-rise", kWavePulse, {0, 1, 2e-9, 1e-9, 2e-9, 3e-9, 10e-9}, 2.5e-9, 0.5},
      {"pulse top", kWavePulse, {0, 1, 2e-9, 1e-9, 2e-9, 3e-9, 10e-9}, 4e-9, 1},
      {"pulse mid-fall", kWavePulse, {0, 1, 2e-9, 1e-9, 2e-9, 3e-9, 10e-9}, 7e-9, 0.5},
      {"pulse after the fall", kWavePulse, {0, 1, 2e-9, 1e-9, 2e-9, 3e-9, 10e-9}, 9e-9, 0},
      {"pulse second period", kWavePulse, {0, 1, 2e-9, 1e-9, 2e-9, 3e-9, 10e-9}, 12.5e-9, 0.5},
      // The period counts from the delay, so a delay beyond the period still rises.
      {"pulse delay beyond period, waiting", kWavePulse, {0, 1, 15e-9, 1e-9, 1e-9, 2e-9, 10e-9}, 10e-9, 0},
      {"pulse delay beyond period, rising", kWavePulse, {0, 1, 15e-9, 1e-9, 1e-9, 2e-9, 10e-9}, 15.5e-9, 0.5},
      {"pulse delay beyond period, again", kWavePulse, {0, 1, 15e-9, 1e-9, 1e-9, 2e-9, 10e-9}, 25.5e-9, 0.5},
      {"pulse zero period, the pulse", kWavePulse, {0, 1, 1e-9, 1e-9, 1e-9, 2e-9, 0}, 3e-9, 1},
      {"pulse zero period, after it", kWavePulse, {0, 1, 1e-9, 1e-9, 1e-9, 2e-9, 0}, 100e-9, 0},
      {"pulse zero rise is a step", kWavePulse, {0, 1, 1e-9, 0, 0, 2e-9, 10e-9}, 1.001e-9, 1},
      {"sin before the delay", kWaveSin, {0.5, 2, 1e8, 1e-9, 1e7, 30}, 0.5e-9, 0.5},
      {"sin decaying, with phase", kWaveSin, {0.5, 2, 1e8, 1e-9, 1e7, 30}, 3.5e-9,
       0.5 + 2 * std::exp(-0.025) * std::cos(M_PI / 6)},
      {"sin without theta", kWaveSin, {0, 1, 1e8, 0, 0, 0}, 102.5e-9, 1},
      // 1e9 + 0.25 cycles: the reduced argument keeps the crest.
      {"sin after 1e9 cycles", kWaveSin, {0, 1, 1e6, 0, 0, 0}, 1000.00000025, 1},
      {"exp at the first delay", kWaveExp, {0, 1, 2e-9, 3e-9, 10e-9, 5e-9}, 2e-9, 0},
      {"exp rising", kWaveExp, {0, 1, 2e-9, 3e-9, 10e-9, 5e-9}, 5e-9, 1 - 1 / e},
      {"exp falling", kWaveExp, {0, 1, 2e-9, 3e-9, 10e-9, 5e-9}, 12e-9,
       (1 - std::exp(-10.0 / 3)) - (1 - std::exp(-0.4))},
      {"exp without time constants jumps up", kWaveExp, {0, 1, 2e-9, 0, 10e-9, 0}, 3e-9, 1},
      {"exp without time constants jumps back", kWaveExp, {0, 1, 2e-9, 0, 10e-9, 0}, 11e-9, 0},
      {"sffm", kWaveSffm, {0.1, 1, 5e7, 2, 5e6}, 3e-9,
       0.1 + std::sin(2 * M_PI * 0.15 + 2 * std::sin(2 * M_PI * 0.015))},
  };
  for (const WaveformCase& c : cases) {
    SpiceSourceRecord s = MakeSource(c.waveform, c.params);
    EXPECT_NEAR(ValueAt(s, c.time), c.expected, 1e-9) << c.name;
  }
}

// In analysis kind 2 the sine, still before its delay, gives the DC value 3 in place of its offset
// 0.5. A source without a waveform gives its DC value in kind 0 too.
TEST_F(SourceWaveformTest, DcAnalysisTakesTheDcValueAsBase) {
  SpiceSourceRecord sine = MakeSource(kWaveSin, {0.5, 2, 1e8, 1e-9, 0, 0}, 3);
  EXPECT_DOUBLE_EQ(ValueAt(sine, 0, 2), 3);
  SpiceSourceRecord dc = MakeSource(kWaveNone, {}, 1.5);
  EXPECT_DOUBLE_EQ(ValueAt(dc, 1e-3), 1.5);
}

TEST_F(SourceWaveformTest, ModelSourcesKeepTheirAbsoluteCorners) {
  // PUL defaults: 0 to 5 V, corners 100, 110, 500, 510 ns in a 1 us period.
  const double pul[] = {0, 5, 1e-7, 1.1e-7, 5e-7, 5.1e-7, 1e-6};
  // The corners are absolute times within the period, not durations: 105 ns is halfway up the 100
  // to 110 ns edge, hence 2.5 V, and 1.3 us less the 1 us period is 300 ns, on the top.
  const auto pulse = [&](double t) { return PulseWaveValue(t, pul[0], pul[1], pul[2], pul[3], pul[4], pul[5], pul[6]); };
  EXPECT_DOUBLE_EQ(pulse(0), 0);
  EXPECT_NEAR(pulse(1.05e-7), 2.5, 1e-9);
  EXPECT_DOUBLE_EQ(pulse(3e-7), 5);
  EXPECT_DOUBLE_EQ(pulse(1.3e-6), 5);
  // A zero period turns this pulse off altogether, even at 300 ns where it would be high. The
  // SPICE pulse above differs: with a zero period it still gives one pulse.
  EXPECT_DOUBLE_EQ(PulseWaveValue(3e-7, 0, 5, 1e-7, 1.1e-7, 5e-7, 5.1e-7, 0), 0);
  // A sine source whose decay restarts every repeat period.
  const double v = SineWaveValue(kSineMode, 0.5, 1e6, 1, 1e-7, 1e-6, 0, 0, 0, 0, 1.25e-6);
  // At 1.25 us the 1 us repeat leaves 0.25 us, a quarter cycle at 1 MHz, so the sine is at its
  // crest, and 2.5 time constants of 0.1 us have passed. Without the restart the exponent would be
  // -12.5.
  EXPECT_NEAR(v, 0.5 + std::exp(-2.5), 1e-9);
}

TEST_F(SourceWaveformTest, WaveformsMatchNgspiceAtItsTimePoints) {
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(
      "V1 1 0 PULSE(0 1 2n 1n 2n 3n 10n)\nR1 1 0 1k\n"
      "V2 2 0 SIN(0.5 2 100meg 1n 1e7)\nR2 2 0 1k\n"
      "V3 3 0 EXP(0 1 2n 3n 10n 5n)\nR3 3 0 1k\n"
      "V4 4 0 SFFM(0.1 1 50meg 2 5meg)\nR4 4 0 1k\n"
      "V5 5 0 PWL(0 0 1n 1 2n 0.5 5n 0.5 6n 2)\nR5 5 0 1k\n"
      ".options reltol=1e-6\n.tran 0.1n 40n 0 0.05n\n",
      "v(1) v(2) v(3) v(4) v(5)", &log);
  // A failed or very short ngspice run stops here and shows its log; otherwise the loop over the
  // rows could pass with nothing compared.
  ASSERT_GT(rows.size(), 100u) << log;
  // The order must follow V1 to V5 of the deck, because the loop below pairs sources[i] with
  // column i + 1.
  SpiceSourceRecord sources[] = {
      MakeSource(kWavePulse, {0, 1, 2e-9, 1e-9, 2e-9, 3e-9, 10e-9}),
      MakeSource(kWaveSin, {0.5, 2, 1e8, 1e-9, 1e7, 0}),
      MakeSource(kWaveExp, {0, 1, 2e-9, 3e-9, 10e-9, 5e-9}),
      MakeSource(kWaveSffm, {0.1, 1, 5e7, 2, 5e6}),
      MakeSource(kWavePwl, {}),
  };
  // PWL values are entered as text, and the table must be prepared before the first lookup.
  for (auto [t, v] : {std::pair{0.0, "0"}, {1e-9, "1"}, {2e-9, "0.5"}, {5e-9, "0.5"}, {6e-9, "2"}})
    sources[4].PwlEntries.push_back({PwlEntry::kPoint, t, v, 0});
  ASSERT_EQ(PreparePwlTable(sources[4], 1, false), 0);
  // A row holds the time and then the five voltages. Evaluating our waveforms at ngspice's own
  // time points keeps interpolation error out of the comparison.
  for (const std::vector<double>& row : rows) {
    ASSERT_EQ(row.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(ValueAt(sources[i], row[0]), row[i + 1], 1e-6) << "V" << i + 1 << " at " << row[0];
  }
}

class PwlTableTest : public DeviceTest {
 protected:
  SpiceSourceRecord source = MakeSource(kWavePwl, {});
  void Point(double nanoseconds, const char* value) { source.PwlEntries.push_back({PwlEntry::kPoint, nanoseconds * kNano, value, 0}); }
  void Repeat(int count) { source.PwlEntries.push_back({PwlEntry::kRepeat, 0, "", count}); }
  void EndRepeat() { source.PwlEntries.push_back({PwlEntry::kEndRepeat, 0, "", 0}); }
  // Rounds to a millionth of a nanosecond, so that times summed from binary fractions compare
  // equal to whole numbers.
  std::vector<double> TimesInNanoseconds() const {
    std::vector<double> t;
    for (double x : source.PwlTimes) t.push_back(std::round(x / kNano * 1e6) / 1e6);
    return t;
  }
};

// Times inside a repeat count from the start of each run, and the body lasts until its last point,
// here 2 ns. The runs start at 0, 2 and 4 ns and give 1 to 6 ns, while the point after the repeat
// keeps its absolute 8 ns. ValueScale doubles every value, so 5 becomes 10.
TEST_F(PwlTableTest, RepeatForThreeRunsItsBodyThreeTimes) {
  source.ValueScale = 2;
  Point(0, "0");
  Repeat(3);
  Point(1, "1");
  Point(2, "0");
  EndRepeat();
  Point(8, "5");
  ASSERT_EQ(PreparePwlTable(source, 1, false), 0);
  EXPECT_EQ(TimesInNanoseconds(), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 8}));
  EXPECT_EQ(source.PwlValues, (std::vector<double>{0, 2, 0, 2, 0, 2, 0, 10}));
  // 4.5 ns lies midway between 0 and 2, and 7 ns midway between 0 at 6 ns and 10 at 8 ns. Beyond
  // either end the nearest end value holds.
  double v = 0;
  EXPECT_EQ(PwlValue(source, v, 4.5 * kNano), 0);
  EXPECT_NEAR(v, 1, 1e-12);
  EXPECT_EQ(PwlValue(source, v, 7 * kNano), 0);
  EXPECT_NEAR(v, 5, 1e-12);
  EXPECT_EQ(PwlValue(source, v, 1), 0);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(PwlValue(source, v, -1), 0);
  EXPECT_EQ(v, 0);
}

TEST_F(PwlTableTest, ForeverUnrollsToTheFirstPointBeyondTheEndTime) {
  Repeat(-1);
  Point(1, "1");
  Point(2, "0");
  EndRepeat();
  // Four runs of the 2 ns body give points at 1 to 8 ns. The last lies past the 7 ns end, so
  // lookups up to the end still fall inside the table.
  TransientRun.Tmax = 7 * kNano;
  source.Kind = 11;
  // The list's only record, so the copied (empty) links are its links.
  *Devices.SpiceSourceList.AddNew<SpiceSourceRecord>() = source;
  ASSERT_EQ(PreparePwlSources(), 0);
  // The preparation filled the list's copy, not source, so the result is read from the list and
  // source is still free for the preview below.
  const auto& prepared = static_cast<SpiceSourceRecord&>(*Devices.SpiceSourceList.Records.Head());
  EXPECT_EQ(prepared.PwlTimes.size(), 8u);
  EXPECT_NEAR(prepared.PwlTimes.back(), 8 * kNano, 1e-18);
  // The preview stops after three runs of the body.
  ASSERT_EQ(PreparePwlTable(source, 1, true), 0);
  EXPECT_EQ(TimesInNanoseconds(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  // Tmax is global, so it is put back to its default for the tests that follow.
  TransientRun = TransientRunValues();
}

// The body's last time is 0, so repeating it would not advance the time and an endless repeat
// would not reach the end time.
TEST_F(PwlTableTest, ABodyWithoutDurationDoesNotRepeatForever) {
  Point(1, "1");
  Repeat(-1);
  Point(0, "2");
  EndRepeat();
  ASSERT_EQ(PreparePwlTable(source, 1, false), 0);
  EXPECT_LE(source.PwlTimes.size(), 3u);
}

TEST_F(PwlTableTest, PointsOutOfOrderAreReported) {
  CapturingMessageDialog dialog;
  // The dialog is a local object registered globally, so the pointer must be cleared before this
  // function returns.
  SetMessageDialog(&dialog);
  Point(0, "0");
  Point(2, "1");
  Point(1, "2");
  // Preparation accepts the times 0, 2, 1 ns and returns 0; the order is checked by the lookup as
  // it walks the table. 1.5 ns is found between the first two points, while 3 ns walks on to the
  // third and fails, with the value set to 0.
  ASSERT_EQ(PreparePwlTable(source, 1, false), 0);
  double v = 7;
  EXPECT_EQ(PwlValue(source, v, 1.5 * kNano), 0);  // found before the fault
  EXPECT_EQ(PwlValue(source, v, 3 * kNano), 15055);
  EXPECT_EQ(v, 0);
  SetMessageDialog(nullptr);
  // One message in all shows that neither the preparation nor the good lookup reported anything.
  // It must be an ASSERT, because the lines below read the last message.
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().code, 10631);
  EXPECT_NE(dialog.Last().text.find("Time must be in ascending order."), std::string::npos);
}

// With analysis kind 0 the table is looked up by the current time. At 1.5 both columns are halfway
// between rows 1 and 2, giving 3 and 30; at 2, exactly on the last point, that row is returned; an
// empty table gives zeros.
TEST_F(SourceWaveformTest, UserSourceTableClampsAndInterpolates) {
  UserSourceRecord u;
  u.X = {0, 1, 2};
  u.Values = {{{0, 10}}, {{2, 20}}, {{4, 40}}};
  Engine.CurrentAnalysisKind = 0;
  const struct {
    double x;
    std::array<double, 2> expected;
  } cases[] = {{-1, {0, 10}}, {1.5, {3, 30}}, {5, {4, 40}}, {2, {4, 40}}};
  for (const auto& c : cases) {
    Engine.CurrentTime = c.x;
    EXPECT_EQ(LookupUserSourceTable(u), c.expected) << c.x;
  }
  UserSourceRecord empty;
  EXPECT_EQ(LookupUserSourceTable(empty), (std::array<double, 2>{0, 0}));
}

// Current flows through the source from plus to minus, so plus at ground pushes it into node 1.
// Half of 1 mA into 1k is 0.5 V, and half of 2 V is 1 V.
TEST_F(SourceWaveformTest, SourcesStampTimesTheSourceFactor) {
  // A 1 mA current source into 1k, a 2 V source across 2k; half the sources.
  auto* i = Devices.SpiceSourceList.AddNew<SpiceSourceRecord>();
  i->Kind = 11;
  i->NodePlus = 0;
  i->NodeMinus = 1;
  i->Value = i->DcValue = 1e-3;
  AddResistor(1, 0, 1000);
  AddSource(2, 0, 2.0);
  AddResistor(2, 0, 2000);
  Devices.SpiceSourceList.PowerRequest = 1;
  ASSERT_EQ(PrepareDevices(2), 0);
  Engine.SourceFactor = 0.5;
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[1], 0.5, 1e-9);
  EXPECT_NEAR(Engine.Solution[2], 1.0, 1e-9);
  EXPECT_NEAR(Engine.GeneratedPower, 0.5 * 1e-3 + 1.0 * 0.5e-3, 1e-12);
}

TEST_F(SourceWaveformTest, StepBoundFromSourceFrequencies) {
  // With no sources 1e30 stands for no bound.
  EXPECT_EQ(MaxStepFromSources(), 1e30);
  auto* s = Devices.SpiceSourceList.AddNew<SpiceSourceRecord>();
  s->WaveformKind = kWaveSffm;
  s->Parameters[2] = 1e6;
  s->Parameters[4] = 1e7;
  // The faster of the two SFFM frequencies sets the bound, a tenth of its period: 1e7 Hz gives
  // 1e-8 s, where 1e6 Hz alone would allow 1e-7.
  EXPECT_DOUBLE_EQ(MaxStepFromSources(), 1e-8);
}

}  // namespace
