#pragma once
// The schematic Find dialog without widgets: its fields (category, search
// text, recent searches, exact match, candidate list) and what each control
// does. The dialog stays open while the user searches; the window layer
// binds its controls to these fields and calls the handlers.

#include <string>
#include <vector>

class CCirDraw;

// Dialog template and control ids besides the category radios.
inline constexpr int kSchematicFindDialog = 17213;
inline constexpr int kFindSearchCombo = 10;
inline constexpr int kFindCandidateList = 1247;
inline constexpr int kFindExactCheck = 5706;
inline constexpr int kFindButton = 1249;
inline constexpr int kFindCloseButton = 8;
inline constexpr int kFindHelpButton = 9;

// One text of the candidate list and the category searched when it is picked.
struct FindCandidate {
  std::string text;
  int category = 0;
};

// The candidate texts of the circuit for a category, sorted without regard to
// case; a text already listed is not listed again, except node labels.
std::vector<FindCandidate> CollectFindCandidates(const CCirDraw& view, int category);

// A recent search in the combo: its text and category letter ('a' when it
// was kept without one).
struct RecentSearch {
  std::string text;
  char letter = 'a';
};

class SchematicFindController {
 public:
  explicit SchematicFindController(CCirDraw& view) : view_(view) {}

  // The fields from the search state, then the first recent search chosen
  // (its category, candidates and a silent step from the last match).
  void OnInitDialog();
  // A recent search chosen in the combo (-1: none).
  void OnComboChoice(int index);
  void OnRadio(int category);
  // A candidate picked: its text searched with its category, exactly.
  void OnPickCandidate(int index);
  // The Find button: the fields become the search state, the text goes to
  // the front of the recent searches, and a reported step runs.
  void OnFind();

  int category = 0;
  std::string searchText;
  bool exact = false;
  std::vector<RecentSearch> recent;
  int recentChosen = -1;
  std::vector<FindCandidate> candidates;
  int candidatesShown = 0;  // the category the list was filled for

 private:
  void FillRecent();
  void FillCandidates();

  CCirDraw& view_;
};
