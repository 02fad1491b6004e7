// The S_PORT part: its table file read and converted to Y parameters, and the
// two-port it builds, run in AC between matched terminations.

#include <gtest/gtest.h>

#include <complex>
#include <fstream>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/status_codes.h"
#include "deck_run_fixture.h"
#include "drawn_kind_parts.h"
#include "engine/sport_record.h"
#include "netlist/sport_builder.h"
#include "tests/core/temp_folder.h"

namespace {

class SportDevice : public DeckRun {
 protected:
  std::string WriteTable(const std::string& text) {
    // The file has one fixed name, so each call replaces the table written before. The temporary
    // stream is closed at the end of its statement, before the path is handed to a reader.
    const std::string path = folder_.File("table.s2p");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  int Read(const std::string& text, SportRecord& record) {
    // The reader gets a blank part, as these tests look only at the record and the messages.
    CircuitObject part;
    return ReadSportFile(part, WriteTable(text), record);
  }

  // The first line of the last message.
  std::string LastMessage() const {
    if (dialog.Messages().empty()) return "(no message)";
    const std::string& text = dialog.Last().text;
    return text.substr(0, text.find('\n'));
  }

  // A source of 50 ohm driving port 1 (node 2), a 50 ohm load on port 2
  // (node 3), run at the listed frequencies.
  int RunMatched(const std::string& table, const std::string& frequencies) {
    parts_.Add(circuit.document, 30, "VS", {1, 0}, "DC 0 AC 1");
    parts_.Add(circuit.document, 2, "RS", {1, 2}, "50");
    // Each port takes a pair of nodes, here 2 and 3 against ground, so the two ports share node 0.
    CircuitObject& port = parts_.Add(circuit.document, 136, "S1", {2, 0, 3, 0});
    // The part refers to its table by file name; the file must exist before the run starts.
    SetPartAttribute(&circuit.document, port, kAttrFile, WriteTable(table));
    parts_.Add(circuit.document, 2, "RL", {3, 0}, "50");
    parts_.Add(circuit.document, 18, "GND", {0});
    return RunDrawnAc(frequencies);
  }

 private:
  TempFolder folder_;
  DrawnKindParts parts_;
};

TEST_F(SportDevice, OnePointWithoutCouplingHasNoTransferAdmittance) {
  SportRecord record;
  // The row holds the frequency and then four pairs, S11 first and S22 last. With RI a pair is a
  // real and an imaginary part, so "0.5 0" is 0.5 + 0i, and 1 in GHz becomes 1e9 Hz.
  ASSERT_EQ(Read("! a comment\n# GHz S RI R 50\n1 0.5 0 0 0 0 0 0.5 0\n", record), status::kOk) << MessageText();
  ASSERT_EQ(record.Points.size(), 1u);
  EXPECT_DOUBLE_EQ(record.Points[0].Frequency, 1e9);
  EXPECT_EQ(record.Points[0].S[kSport11], std::complex<double>(0.5, 0));
  EXPECT_EQ(record.Points[0].S[kSport22], std::complex<double>(0.5, 0));
  EXPECT_EQ(record.PairFormat, kSportRealImaginary);
}

TEST_F(SportDevice, TableLinesAndTheirLimits) {
  // Each case gives the number of points kept and the first frequency in Hz. For the skipped point
  // at 0 the first one left is 2 in MHz, thus 2e6.
  const struct {
    const char* name;
    std::string text;
    std::size_t points;
    double firstFrequency;
  } cases[] = {
      {"no option line: GHz, MA, 50 ohm", "1 0.5 0 0.2 90 0.2 90 0.5 0\n", 1, 1e9},
      {"a point at 0 Hz is skipped", "# MHz S MA R 50\n0 1 0 0 0 0 0 1 0\n2 1 0 0 0 0 0 1 0\n", 1, 2e6},
      {"a comment after the data ends the table", "# Hz S MA R 50\n1 1 0 0 0 0 0 1 0\n! end\n2 1 0 0 0 0 0 1 0\n", 1, 1},
      {"keywords in any case", "#KHZ s ma r 75\n3 1 0 0 0 0 0 1 0\n", 1, 3e3},
      {"at most 200 points", [] {
         std::string text = "# Hz S RI R 50\n";
         // Writes 201 rows, one more than is kept. The row number is the frequency in Hz, so the
         // first point is at 1.
         for (int i = 1; i <= 201; ++i) text += std::to_string(i) + " 0 0 0 0 0 0 0 0\n";
         return text;
       }(), 200, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SportRecord record;
    ASSERT_EQ(Read(c.text, record), status::kOk) << MessageText();
    ASSERT_EQ(record.Points.size(), c.points);
    EXPECT_DOUBLE_EQ(record.Points[0].Frequency, c.firstFrequency);
  }
  SportRecord record;
  // Without an option line the pair is magnitude and angle: 0.5 at 90 degrees is 0.5i. The small
  // tolerance allows for rounding in the conversion from degrees.
  ASSERT_EQ(Read("1 0.5 90 0 0 0 0 0 0\n", record), status::kOk);
  EXPECT_NEAR(record.Points[0].S[kSport11].imag(), 0.5, 1e-15) << "magnitude and angle in degrees";
}

TEST_F(SportDevice, OptionLineErrorsNameWhatIsMissing) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"# GXz S MA R 50\n", "Error unknown 'X' found in key line, missing Hz."},
      {"# GHz Y MA R 50\n", "Error unknown 'Y' found in key line, missing S."},
      {"# GHz S DB R 50\n", "Error unknown 'D' found in key line, missing MA or RI."},
      {"# GHz S MA Z 50\n", "Error unknown 'Z' found in key line, missing R."},
      {"# GHz S MA R\n", "Error in key line Missing R value."},
      {"# GHz S MA R 50\n! no data\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SportRecord record;
    EXPECT_EQ(Read(c.text, record), status::kAlreadyReported);
    // A null message marks the case whose text ends in the temporary file's path. Only the 33
    // characters up to the blank before that path are compared.
    if (c.message) EXPECT_EQ(LastMessage(), c.message);
    else EXPECT_EQ(LastMessage().substr(0, 33), "Can't find the table in the file ");
  }
}

// A matched attenuator: with S11 = S22 = 0 the port voltages between 50 ohm
// terminations are V1 = VS/2 and V2 = S21 VS/2, at the points and between them.
TEST_F(SportDevice, MatchedAttenuatorPassesHalfOfS21) {
  // S21 is 0.5 at -45 degrees at both points, so the value at 1.5G, which lies between them, must
  // come out the same.
  ASSERT_EQ(RunMatched("# GHz S MA R 50\n"
                       "1 0 0 0.5 -45 0.5 -45 0 0\n"
                       "2 0 0 0.5 -45 0.5 -45 0 0\n",
                       "1G,1.5G,2G"),
            status::kOk)
      << MessageText();
  // One table is built for each of the four Y parameters, Y11 at the head of the list.
  ASSERT_EQ(Devices.LaplaceTableList.Count(), 4);
  const auto& y11 = static_cast<const LaplaceTableRecord&>(*Devices.LaplaceTableList.Records.Head());
  // Two points make one interval: 10 rows + 1 last point + 2 guards = 13.
  EXPECT_EQ(y11.Rows.size(), 13u) << "ten rows per interval, the last point and two guards";
  // The factor is pi / 180, since std::polar takes radians.
  const std::complex<double> s21 = std::polar(0.5, -45 * 0.017453292519943295);
  ASSERT_EQ(host.points.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The source is 1 V and the matched port looks like 50 ohm, so node 2 gets 50 / (50 + 50) =
    // 0.5. Node 3 gets half of S21, a magnitude of 0.25 at -45 degrees. Complex differences are
    // compared, so a wrong phase fails too.
    EXPECT_NEAR(std::abs(AcAt(i, 2) - 0.5), 0.0, 1e-6);
    EXPECT_NEAR(std::abs(AcAt(i, 3) - s21 / 2.0), 0.0, 1e-6);
  }
}

}  // namespace
