// The parser of the compiler: one left-to-right pass over the upper-cased text
// that writes intermediate tokens in infix order, resolving names against the
// name table, the circuit and the local symbols on the way.

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/format_text.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "expr/compiler_internal.h"
#include "expr/derivative.h"
#include "expr/expression_bits.h"
#include "expr/expression_circuit.h"
#include "expr/expression_engine.h"
#include "expr/expression_names.h"
#include "expr/name_lookups.h"
#include "expr/opcodes.h"
#include "expr/performance_service.h"
#include "expr/run_variables.h"

namespace {

using namespace context_bits;
namespace cm = compile_message;

// Slot 0 of the context stack is the expression itself, so at most 19 functions can be open inside
// one another. OpenFunction refuses the next one before it writes to the array.
constexpr int kMaxFunctionContexts = 20;
constexpr int kMaxRecordedVariables = 20;
constexpr uint32_t kSignContexts = 0x102800;  // analog, tolerance, plain constant
constexpr uint32_t kDeviceArgs = kNodeNames | kPartName | kSubtractNode;
constexpr uint32_t kCaseConditions = 0x269;
// The position of a letter here is the number stored in a literal's token: 0 gives 0, R gives 1, F
// gives 2, 1 gives 3 and X gives 4. Reordering the letters changes the value of each literal.
constexpr char kDigitalStateLetters[] = "0RF1XZ?";

// The state of one open function. The mask tells what the present argument may contain, and
// HandleComma changes it as the arguments go by. The entry for the expression itself has only its
// mask filled, so code that reads the row must first know that a function is open.
struct FunctionContext {
  uint32_t mask = 0;
  int row = 0;
  int16_t opcode = 0;
  uint32_t deviceMask = 0;
  int commas = 0;
  // The parenthesis depth just inside the function's own "(". A comma or ")" belongs to the
  // function only while the parser's depth equals this; deeper ones belong to a group within an
  // argument.
  int openDepth = 0;
  size_t openToken = 0;  // index of the function's "(" token
  // When this equals the token count, nothing has been written for the argument yet. TryNodeWord
  // uses that to accept a part name only as the first thing in the argument, and CloseFunction
  // uses it to recognise an empty list.
  size_t argStart = 0;   // first token of the present argument
  std::string partName;  // a part name given as the only argument
  // Goes on counting after the second node although only two are stored, so that
  // CompleteDeviceFunction can tell exactly two nodes from more.
  int nodeCount = 0;
  int nodes[2] = {-1, -1};
  std::string nodeTexts[2];
};

// Node names may contain operator characters, so within a node argument A-B is one name and not a
// subtraction.
bool IsNodeWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '$' || c == '%' || c == '*' ||
         c == '+' || c == '-' || c == '/' || c == '_';
}

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// Has the operator characters but no point, unlike IsNameChar. HandleWord picks it only where
// analog operands are ruled out, because there A-B has to be read as one name.
bool IsDigitalNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '%' || c == '*' || c == '+' ||
         c == '-' || c == '/' || c == '_';
}

bool IsComparisonChar(char c) { return c == '!' || c == '<' || c == '=' || c == '>'; }

bool IsOperatorChar(char c) {
  return c == '&' || c == '*' || c == '+' || c == '-' || c == '/' || c == '^' || c == '|' || c == '~';
}

// A word with a point fails here, so an unresolved name of the form part.parameter is reported as
// unknown and does not turn into a local symbol.
bool IsPlainWord(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

bool IsLettersOnly(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// These functions end in a start value that the user may leave out; CompleteBeforeClose then
// supplies it.
bool IsHistoryOpening(int16_t code) {
  return code == opcode::kSum || code == opcode::kSdt || code == opcode::kSd || code == opcode::kRms ||
         code == opcode::kAvg;
}

// Holds the text position, the stack of open functions and the first error while one text is read.
// It keeps references into the compile state, the request and the target, so all three must
// outlive it. Each step consumes some text and appends tokens; a nonzero status_ ends the loop.
class Parser {
 public:
  explicit Parser(CompileState& state)
      : state_(state),
        request_(state.request),
        target_(*state.request.target),
        tokens_(state.tokens),
        circuit_(CurrentExpressionCircuit()),
        run_(CurrentExpressionRun()) {}

  int Run();

 private:
  // Reading the text.
  char Peek(size_t offset = 0) const {
    // Gives a null character beyond the end of the text, so callers can look one or more
    // characters ahead without a bounds test of their own.
    return pos_ + offset < text_.size() ? text_[pos_ + offset] : '\0';
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool FollowedByParen();
  std::string ReadWhile(bool (*accept)(char));
  std::string ArgumentText();  // up to the next "," or ")" at this depth

  // Writing tokens.
  IntermediateToken& Write(int16_t code, int16_t cls, std::string text, bool synthesized = false);
  void WriteConstant(double value, std::string text, bool synthesized = false);
  void WriteValue(RealValueRef value, std::string text, bool synthesized = false);
  void WriteOpen(bool synthesized = false) { Write(opcode::kOpenParen, token_class::kParenthesis, "(", synthesized); }
  void WriteClose(bool synthesized = false) { Write(opcode::kCloseParen, token_class::kParenthesis, ")", synthesized); }
  void WriteComma(bool synthesized = false) { Write(opcode::kComma, token_class::kComma, ",", synthesized); }
  void WriteMinus() { Write(opcode::kSubtract, 10, "-", true); }
  void WriteNodeToken(int node, std::string text, bool digital);
  void WriteSweepVariable();
  void WriteStartVariable();

  // Stores the error in status_, which is what stops Run, and returns it so that a caller can
  // leave in the same statement. The position reported is that of pos_ at the time of the call,
  // thus normally just after the offending word.
  template <class... Args>
  int Fail(int number, const Args&... args) {
    SetCompileErrorPosition(static_cast<int>(pos_));
    status_ = ReportCompileError(request_, number, args...);
    return status_;
  }

  // Steps of the main loop.
  int Step();
  bool TryNodeWord();
  void ReadNumber(bool negative);
  int ReadDigitalLiteral();
  int HandleComma();
  int HandleOpen();
  int HandleClose();
  int HandleOperatorChars();
  int HandleWord();
  int LookupName(const std::string& word, bool followedByParen);
  int HandleUnknownWord(const std::string& word);
  int UseRow(int rowIndex, const std::string& word, bool followedByParen);
  bool RowAllowed(const ExpressionName& row, const FunctionContext& context) const;
  int ReportNotAllowed(const ExpressionName& row);
  int CheckAnalysis(const ExpressionName& row, const std::string& word, bool& becameLocal);
  void AddDomain(uint32_t domain);
  int AddLocalSymbol(const std::string& word);
  int UseLocalSymbol(int index);
  void RecordVariable(const std::string& name, const double* address);
  bool TryModelParameter(const std::string& word);

  // Functions.
  int OpenFunction(int rowIndex, const std::string& name);
  int CloseFunction();
  int CompleteBeforeClose(FunctionContext& context, int args);
  void CompleteAfterClose(const FunctionContext& context);
  int ReadSeriesIndex();
  int ReadConstantText();
  int CompileNestedArgument(uint32_t extraMask, uint32_t extraOptions, bool seriesBody);
  int CompileDerivativeVariable();
  int CompilePerformanceArgument(const ExpressionName& row);
  bool InCase() const;
  int ArgumentNumber() const { return context().commas + 1; }
  // The slot lies in a fixed array, so a reference to it stays valid when further functions open.
  // It is cleared and used again once its function has closed and another opens at the same level.
  FunctionContext& context() { return contexts_[contextCount_ - 1]; }
  const FunctionContext& context() const { return contexts_[contextCount_ - 1]; }
  bool AtTopLevel() const { return contextCount_ == 1; }
  const ExpressionName& RowOf(const FunctionContext& c) const { return ExpressionNames[c.row]; }

  // Device functions.
  int CompleteDeviceFunction(FunctionContext& context);
  const ExpressionPart* ResolvePart(const FunctionContext& context);
  const ExpressionPart* FindPartBetween(const FunctionContext& context, bool& reversed);
  int WritePartQuantity(const FunctionContext& context, const ExpressionPart& part, bool reversed,
                        const std::string& text);
  int WriteVoltageAcross(const ExpressionPart& part, std::string_view pins, const std::string& fname,
                         const std::string& partText);
  int WriteQuantity(const DeviceQuantity& quantity, const ExpressionPart& part, const std::string& text,
                    const std::string& fname);
  int WriteEnergySum(const FunctionContext& context, RealValueRef power);
  bool IsAc() const { return (request_.analysisMask & analysis_bits::kAc) != 0; }

  CompileState& state_;
  CompileRequest& request_;
  CompiledExpression& target_;
  std::vector<IntermediateToken>& tokens_;
  ExpressionCircuit* circuit_;
  ExpressionRun& run_;
  std::string text_;
  size_t pos_ = 0;
  std::array<FunctionContext, kMaxFunctionContexts> contexts_{};
  int contextCount_ = 1;
  int parenDepth_ = 0;
  // True where a "+" or "-" would be a sign and not an operator: at the start and after an
  // operator, a comma or an opening parenthesis. Step takes the value and clears it, so whatever
  // handles the next piece of text must set it again where a sign may follow.
  bool signFlag_ = true;
  // Remembered here and reported by Run only after the whole text has been read, so another error
  // further on is reported in its place.
  bool domainMixed_ = false;
  int status_ = 0;
};

// ---------------------------------------------------------------------------
// Reading and writing.

bool Parser::FollowedByParen() {
  // Looks ahead with its own index and leaves pos_ alone. Blanks between a name and its
  // parenthesis are accepted, which is why OpenFunction has to skip them again.
  size_t p = pos_;
  while (p < text_.size() && std::isspace(static_cast<unsigned char>(text_[p]))) ++p;
  return p < text_.size() && text_[p] == '(';
}

std::string Parser::ReadWhile(bool (*accept)(char)) {
  const size_t start = pos_;
  while (pos_ < text_.size() && accept(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

// Leaves the closing "," or ")" unread, so that the main loop still sees it and counts the
// argument. From "V(1,2)+3,5)" it takes "V(1,2)+3": the first comma lies at depth 1 and does not
// end the text.
std::string Parser::ArgumentText() {
  const size_t start = pos_;
  int depth = 0;
  for (; pos_ < text_.size(); ++pos_) {
    const char c = text_[pos_];
    if (c == '(') ++depth;
    // The depth is lowered even when the test fails. At depth 1 the ")" closes an inner group and
    // reading goes on at depth 0; at depth 0 it belongs to the enclosing function and ends the
    // argument.
    if (c == ')' && depth-- == 0) break;
    if (c == ',' && depth == 0) break;
  }
  return text_.substr(start, pos_ - start);
}

// The reference points into the token vector and holds only until the next token is written,
// because appending may move the vector. Fill in the operand before writing anything else.
IntermediateToken& Parser::Write(int16_t code, int16_t cls, std::string text, bool synthesized) {
  IntermediateToken& token = tokens_.emplace_back();
  token.opcode = code;
  token.cls = cls;
  token.text = std::move(text);
  token.synthesized = synthesized;
  return token;
}

void Parser::WriteConstant(double value, std::string text, bool synthesized) {
  Write(opcode::kConstant, token_class::kOperand, std::move(text), synthesized).operand.constant = value;
}

void Parser::WriteValue(RealValueRef value, std::string text, bool synthesized) {
  // Must come before the next line, which moves the text away.
  RecordVariable(text, value.Address());
  Write(opcode::kRealValue, token_class::kOperand, std::move(text), synthesized).operand.value = value;
}

// Writes a node in the form the analysis needs: a digital state, an index into the AC solution, or
// a reference to the node's real value. The circuit must be present; callers have a node number
// only after the circuit supplied one. All three forms are marked as reading the simulation.
void Parser::WriteNodeToken(int node, std::string text, bool digital) {
  if (digital) {
    IntermediateToken& token = Write(opcode::kDigitalState, token_class::kOperand, std::move(text));
    token.operand.state = circuit_->DigitalState(node);
    token.extra[1] = kReadsSimulation;
    return;
  }
  if (IsAc()) {
    IntermediateToken& token = Write(opcode::kAcNodeValue, token_class::kOperand, std::move(text));
    // In AC, node 0 is written as -1 and the other nodes keep their number.
    token.operand.index = node == 0 ? -1 : node;
    token.extra[1] = kReadsSimulation;
    return;
  }
  WriteValue(circuit_->NodeValue(node), std::move(text));
  tokens_.back().extra[1] = kReadsSimulation;
}

// AC is tested before DC, and a mask with neither bit, such as one for text compiled outside a
// run, gives time. StartVariableOf decides in the same order; the two must agree, since an
// integral pairs a sweep variable with its start.
const double* SweepVariableOf(uint32_t analysisMask) {
  if (analysisMask & analysis_bits::kAc) return &gRunVariables.frequency;
  if (analysisMask & analysis_bits::kDc) return &gRunVariables.dcInput1;
  return &gRunVariables.time;
}

const double* StartVariableOf(uint32_t analysisMask) {
  if (analysisMask & analysis_bits::kAc) return &gRunVariables.fmin;
  if (analysisMask & analysis_bits::kDc) return &gRunVariables.dcStart;
  return &gRunVariables.tmin;
}

void Parser::WriteSweepVariable() {
  const double* sweep = SweepVariableOf(request_.analysisMask);
  WriteValue(sweep, std::string(VariableNameOf(sweep).value_or("T")), true);
}

void Parser::WriteStartVariable() { WriteValue(StartVariableOf(request_.analysisMask), "STARTVAR", true); }

// Lists the distinct variables an expression reads, for a caller that asked for them. Variables
// are told apart by address, so one reached under two names is listed once, under the first. When
// the list holds 20, further variables are left out without an error.
void Parser::RecordVariable(const std::string& name, const double* address) {
  std::vector<RecordedVariable>* recorded = request_.recordedVariables;
  if (recorded == nullptr || address == nullptr || recorded->size() >= kMaxRecordedVariables) return;
  for (const RecordedVariable& v : *recorded) {
    if (v.address == address) return;
  }
  recorded->push_back({name, address});
}

// ---------------------------------------------------------------------------
// The main loop.

int Parser::Run() {
  text_ = state_.text;
  target_.flags = 0;
  target_.domainSet = 0;
  request_.importCount = 0;
  FunctionContext& top = contexts_[0];
  // The expression's own context takes the option word as its mask, so the same tests serve for
  // operands at the top level and for those within a function.
  top.mask = request_.optionWord;
  while (status_ == 0) {
    SkipBlanks();
    if (AtEnd()) break;
    // The result can be ignored because every failure is also held in status_, which the loop
    // tests.
    Step();
  }
  if (status_ != 0) return status_;
  if (contextCount_ > 1) {
    // An unclosed function: the operand check reports the missing ")".
    contextCount_ = 1;
  }
  uint32_t domains = target_.domainSet;
  // A five-state context makes the two-state one redundant, so the message names just the former.
  if (domains & kFiveState) domains &= ~kTwoState;
  static constexpr struct {
    uint32_t bit;
    const char* name;
  } kDomainNames[] = {{0x4000, "'BIN' "}, {0x80, "'PinDly' "}, {0x20, "'2 State' "}, {0x40, "'5 State' "},
                      {0x200, "'TRN' "},  {0x800, "'Analog' "},  {0x20000, "'HEX' "}, {0x8000, "'OCT' "},
                      {0x10000, "'DEC' "}, {0x40000, "'DIF[A|D]' "}};
  std::string present;
  for (const auto& d : kDomainNames) {
    if (domains & d.bit) present += d.name;
  }
  if (domainMixed_) return Fail(cm::kCannotMix, present);
  Write(opcode::kEnd, token_class::kEnd, "");
  for (IntermediateToken& token : tokens_) {
    // SDT and SD can be renamed because their argument lists already have the form SUM needs. In a
    // transient run SDT(X,0) has been written as SDT(X,T,0) and becomes SUM(X,T,0).
    if (token.opcode == opcode::kSdt || token.opcode == opcode::kSd) token.opcode = opcode::kSum;
    if (token.opcode == opcode::kDdt || token.opcode == opcode::kDd) token.opcode = opcode::kDel;
  }
  return 0;
}

// Takes one piece of the text: a node or part name, a number, a literal, a punctuation mark, an
// operator or a word. The order of the tests matters, since a digit or a minus may belong to a
// node name, and a sign must be settled before the operand is read.
int Parser::Step() {
  FunctionContext& c = context();
  const bool signAllowed = signFlag_;
  signFlag_ = false;
  // Comes before signs and numbers because a node may be called 1 or -IN. If the word is neither a
  // node nor a part, TryNodeWord puts the position back and the tests below run as usual.
  if (contextCount_ > 1 && (c.mask & (kNodeNames | kPartName)) && IsNodeWordChar(Peek()) && TryNodeWord()) return 0;
  bool minus = false;
  // In 2*-3 the "*" has allowed a sign, so the "-" is taken here. In A-3 the name A has not, so
  // the "-" goes on to HandleOperatorChars as a subtraction. A "+" taken as a sign leaves no
  // token.
  if (signAllowed && (c.mask & kSignContexts) && (Peek() == '+' || Peek() == '-')) {
    minus = Peek() == '-';
    ++pos_;
    SkipBlanks();
  }
  const char ch = Peek();
  // The tolerance of DIFA and DIFD is written as a number too.
  const bool numberContext = (c.mask & (kAnalog | kPlainConstant | kTolerance)) != 0;
  if (numberContext && (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.')) {
    ReadNumber(minus);
    return status_;
  }
  // Reached when the sign stands before something other than a number, such as a name or a group.
  // ReadNumber deals with the sign of a number itself.
  if (minus) Write(opcode::kUnaryMinus, token_class::kUnary, "-");
  if (AtEnd()) return 0;
  if ((c.mask & kFiveState) && ch == '\'') return ReadDigitalLiteral();
  if (ch == ',') return HandleComma();
  if (ch == '(') return HandleOpen();
  if (ch == ')') return HandleClose();
  if (IsOperatorChar(ch) || IsComparisonChar(ch)) return HandleOperatorChars();
  if (IsNameStart(ch)) return HandleWord();
  return Fail(cm::kUnknownIdentifier, std::string(1, ch), text_);
}

// Returns true when the word has been dealt with, also when that ended in an error, which status_
// then holds. A node is looked for first, so a word that names both a node and a part is taken as
// the node.
bool Parser::TryNodeWord() {
  FunctionContext& c = context();
  const size_t start = pos_;
  std::string word = ReadWhile(IsNodeWordChar);
  const std::string& fname = RowOf(c).name;
  if (c.mask & kNodeNames) {
    const bool digital = (c.deviceMask & device_bits::kDigital) != 0;
    std::optional<int> node;
    if (circuit_ != nullptr) node = circuit_->FindNode(word, request_.scope, digital);
    if (node) {
      if (*node < 0 || *node > circuit_->NodeCount(digital)) {
        Fail(cm::kIllegalNodeName, word, fname);
        return true;
      }
      if (c.nodeCount < 2) {
        c.nodes[c.nodeCount] = *node;
        c.nodeTexts[c.nodeCount] = word;
      }
      ++c.nodeCount;
      WriteNodeToken(*node, FormatText("%s(%s)", fname, word), digital);
      return true;
    }
  }
  // A part name counts only as the whole of the first argument. HandleComma refuses a second
  // argument after it.
  if ((c.mask & kPartName) && c.commas == 0 && tokens_.size() == c.argStart) {
    c.partName = word;
    // A placeholder that makes the argument count as present. CompleteDeviceFunction cuts it off
    // again and writes the part's quantity instead.
    IntermediateToken& token = Write(IsAc() ? opcode::kAcNodeValue : opcode::kRealValue,
                                     token_class::kOperand, word);
    token.operand.index = -1;
    return true;
  }
  pos_ = start;
  return false;
}

void Parser::ReadNumber(bool negative) {
  const size_t start = pos_;
  int points = 0;
  while (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '.') {
    if (Peek() == '.') ++points;
    ++pos_;
  }
  bool illegal = points > 1;
  // An E opens an exponent before a digit or a sign, or when no name character follows. So 1.5E3
  // is 1500, a bare 2E is refused below for want of digits, and in 2EX the E stays with the
  // letters that follow the number.
  if (Peek() == 'E' && (std::isdigit(static_cast<unsigned char>(Peek(1))) || Peek(1) == '+' ||
                        Peek(1) == '-' || !IsNameChar(Peek(1)))) {
    ++pos_;
    if (Peek() == '+' || Peek() == '-') ++pos_;
    int exponent = 0;
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) {
      // The cap keeps a long run of digits from overflowing the int; the value is refused below in
      // any case.
      exponent = std::min(exponent * 10 + (Peek() - '0'), 100000);
      ++digits;
      ++pos_;
    }
    // The sign of the exponent has been skipped, so the limit holds both ways: 1E299 passes, while
    // 1E300 and 1E-300 are refused.
    if (digits == 0 || exponent >= 300) illegal = true;
  }
  const size_t numberEnd = pos_;
  while (std::isalpha(static_cast<unsigned char>(Peek())) || Peek() == '_') ++pos_;
  const std::string written = text_.substr(start, pos_ - start);
  if (illegal) {
    Fail(kIllegalConstant, written, text_);
    return;
  }
  const bool plainConstant = (context().mask & kPlainConstant) != 0;
  double value;
  if (pos_ > numberEnd) {
    // Letters after the digits are handed to ParseNumber together with the number; a number
    // without them goes straight to strtod.
    value = ParseNumber(written);
  } else {
    value = std::strtod(written.c_str(), nullptr);
  }
  // Where only a plain constant may stand, the sign goes into the value, so -3 is one token
  // holding -3. Elsewhere it becomes a unary minus token before the 3, and the minus keeps its own
  // precedence against the operators around it.
  if (negative && plainConstant) value = -value;
  if (negative && !plainConstant) Write(opcode::kUnaryMinus, token_class::kUnary, "-");
  const bool inDelay = context().opcode == opcode::kDelay;
  IntermediateToken& token = Write(inDelay ? opcode::kDelayConstant : opcode::kConstant, token_class::kOperand,
                                   negative && plainConstant ? "-" + written : written);
  token.operand.constant = value;
  if (AtTopLevel()) AddDomain(kAnalog);
}

int Parser::ReadDigitalLiteral() {
  const char letter = Peek(1);
  // The null test is needed because strchr also finds the terminating null, so a lone quote at the
  // end of the text would otherwise pass as a letter.
  const char* found = letter == '\0' ? nullptr : std::strchr("01FRX", letter);
  if (found == nullptr) return Fail(cm::kUnknownIdentifier, text_.substr(pos_, 2), text_);
  // A literal is the quote and one letter; there is no closing quote.
  pos_ += 2;
  const bool twoState = (context().mask & kTwoState) != 0;
  IntermediateToken& token = Write(twoState ? opcode::kTwoStateLiteral : opcode::kDigitalLiteral,
                                   token_class::kOperand, std::string("'") + letter);
  token.operand.index = static_cast<int>(std::strchr(kDigitalStateLetters, letter) - kDigitalStateLetters);
  target_.flags |= expr_flags::kDigital;
  if (AtTopLevel()) AddDomain(kTwoState | kFiveState);
  return 0;
}

// Narrows the contexts in which the expression as a whole makes sense. If 0x800 is held and 0x20
// is added, no bit is common: the set becomes 0x820 and is frozen, and Run names both '2 State'
// and 'Analog' in its message. Callers add only what stands at the top level; arguments are
// checked against their function's mask instead.
void Parser::AddDomain(uint32_t domain) {
  if (domainMixed_) return;
  uint32_t& set = target_.domainSet;
  if (set == 0) {
    set = domain;
  } else if ((domain & set) == 0) {
    set |= domain;
    domainMixed_ = true;
  } else {
    // Only the common contexts stay: TRUE (analog or two-state) after an
    // analog operand is analog.
    set &= domain;
  }
}

// ---------------------------------------------------------------------------
// Commas and parentheses.

int Parser::HandleComma() {
  ++pos_;
  signFlag_ = true;
  // A comma has to stand directly in a function's own parentheses. Outside a function, or in an
  // inner group as in MAX((A,B)), it is an error.
  if (contextCount_ == 1 || parenDepth_ != context().openDepth) return Fail(cm::kOperatorExpected, text_);
  FunctionContext& c = context();
  const ExpressionName& row = RowOf(c);
  ++c.commas;
  if (c.commas + 1 > row.maxArgs) return Fail(cm::kTooManyParameters, row.name);
  // For these functions the comma means a difference. V(A,B) becomes the group V(A) - V(B), so no
  // function token is needed to evaluate it.
  if (c.mask & kSubtractNode) {
    if (!c.partName.empty()) return Fail(cm::kIllegalNodeName, c.partName, row.name);
    WriteMinus();
    c.argStart = tokens_.size();
    return 0;
  }
  const int16_t code = c.opcode;
  // After an even number of commas a condition or the default follows, so the finished pair is
  // closed and a new one opened. CASE(C1,D1,C2,D2,D3) is written as
  // (IFTHEN(C1,D1),IFTHEN(C2,D2),IFTHEN(D3)), and CompleteBeforeClose renames the last IFTHEN.
  if (code == opcode::kCase && c.commas % 2 == 0) {
    WriteClose(true);
    WriteComma();
    Write(opcode::kIfThen, token_class::kFunction, "IFTHEN", true);
    WriteOpen(true);
    c.mask = kCaseConditions;
  } else if (!(code == opcode::kSeries && c.commas == 1) && code != opcode::kDer) {
    // The SERIES index variable and the DER variable make no token.
    WriteComma();
  }
  c.argStart = tokens_.size();
  if (code == opcode::kCase && c.commas % 2 == 1) c.mask = kPinDelay;
  if ((code == opcode::kDifa || code == opcode::kDifd) && c.commas == 2) c.mask = kTolerance;
  if ((code == opcode::kChanged || code == opcode::kChangedLowHigh || code == opcode::kChangedHighLow) &&
      c.commas == 1)
    c.mask = 0x804;
  if ((code == opcode::kSdt || code == opcode::kSd) && c.commas == 1) {
    // The integration variable is put in between the user's two arguments, so the value after the
    // comma becomes the third argument, the start of the integral.
    WriteSweepVariable();
    WriteComma(true);
    c.mask = kPlainConstant;
    c.argStart = tokens_.size();
  }
  if (((code == opcode::kRms || code == opcode::kAvg) && c.commas == 1) || (code == opcode::kSum && c.commas == 2))
    c.mask = kPlainConstant;
  // The fourth argument is the body. SERIES(N,1,10,N*X) leaves the tokens SERIES(1,10,body), since
  // the index name makes none. The body is compiled on its own with the series option, which lets
  // LookupName recognise N.
  if (code == opcode::kSeries && c.commas == 3) {
    c.mask = kAnalog;
    return CompileNestedArgument(0, kSeriesBody, true);
  }
  if (code == opcode::kDer && c.commas == 1) return CompileDerivativeVariable();
  // A performance function's Boolean is compiled on its own: the function
  // evaluates it at each point of the curve it measures.
  if ((row.exprFlags & expr_flags::kPerformanceFunction) && c.commas == 1) return CompileNestedArgument(0, 0, false);
  if (c.mask & kConstantText) return ReadConstantText();
  return 0;
}

int Parser::HandleOpen() {
  ++pos_;
  // The arguments of device functions are names of nodes or parts, so a group cannot stand there.
  if (contextCount_ > 1 && (context().mask & kDeviceArgs)) return Fail(cm::kExpressionNotAllowed, RowOf(context()).name);
  WriteOpen();
  ++parenDepth_;
  signFlag_ = true;
  return 0;
}

int Parser::HandleClose() {
  ++pos_;
  // In SIN((A+B)) the first ")" is met one level deeper than the function's own depth and closes
  // the group; the second is met at that depth and closes SIN.
  if (contextCount_ > 1 && parenDepth_ == context().openDepth) return CloseFunction();
  WriteClose();
  --parenDepth_;
  return 0;
}

int Parser::HandleOperatorChars() {
  std::string op;
  // A whole run of comparison characters is one operator name, so >= is looked up as one word. A
  // run that is not in the table is reported as an unknown name.
  if (IsComparisonChar(Peek())) {
    while (IsComparisonChar(Peek())) op += text_[pos_++];
  } else if (Peek() == '*' && Peek(1) == '*') {
    op = "**";
    pos_ += 2;
  } else {
    op = std::string(1, text_[pos_++]);
  }
  return LookupName(op, false);
}

int Parser::HandleWord() {
  const FunctionContext& c = context();
  // If analog operands are allowed as well, the narrower name characters are used, so that A-B
  // remains a subtraction.
  const bool digitalOnly = (c.mask & (kDigitalPin | kTwoState | kFiveState | kPinDelay | kTransition)) != 0 &&
                           (c.mask & kAnalog) == 0;
  std::string word = ReadWhile(digitalOnly ? IsDigitalNameChar : IsNameChar);
  return LookupName(word, FollowedByParen());
}

// ---------------------------------------------------------------------------
// Names.

bool Parser::InCase() const {
  for (int i = 1; i < contextCount_; ++i) {
    if (contexts_[i].opcode == opcode::kCase) return true;
  }
  return false;
}

bool Parser::RowAllowed(const ExpressionName& row, const FunctionContext& c) const {
  if ((row.analyses & analysis_bits::kPlotted) && !(request_.analysisMask & analysis_bits::kPlotted)) return false;
  // The default DELAY of a CASE stands where the next condition could also stand, and the mask
  // there is the one for conditions. Without this exception the last argument would be refused.
  if (c.opcode == opcode::kCase && row.opcode == opcode::kDelay) return true;
  return (row.domains & c.mask) != 0;
}

int Parser::ReportNotAllowed(const ExpressionName& row) {
  if (AtTopLevel()) return Fail(cm::kNameNotAllowed, row.name, text_);
  const FunctionContext& c = context();
  return Fail(cm::kNameNotAllowedInArgument, row.name, RowOf(c).name, std::to_string(ArgumentNumber()), text_);
}

// Names are resolved in a fixed order: the index of the enclosing SERIES, local symbols, then the
// name table. An earlier kind hides a later one with the same name. Only after all three does
// HandleUnknownWord try model parameters and new local symbols.
int Parser::LookupName(const std::string& word, bool followedByParen) {
  const FunctionContext& c = context();
  if ((request_.optionWord & kSeriesBody) && !request_.seriesVariable.empty() && word == request_.seriesVariable) {
    Write(opcode::kSeriesIndex, token_class::kOperand, word);
    if (AtTopLevel()) AddDomain(kAnalog);
    return 0;
  }
  LocalSymbolTable* locals = request_.locals;
  // A word followed by a parenthesis skips the local symbols, so a symbol cannot hide a function
  // of the same name.
  if (!followedByParen && locals != nullptr) {
    for (size_t i = 0; i < locals->names.size(); ++i) {
      if (locals->names[i].empty() || locals->names[i] != word) continue;
      if ((locals->masks[i] & c.mask) == 0) {
        if (AtTopLevel()) return Fail(cm::kNameNotAllowed, word, text_);
        return Fail(cm::kNameNotAllowedInArgument, word, RowOf(c).name, std::to_string(ArgumentNumber()), text_);
      }
      return UseLocalSymbol(static_cast<int>(i));
    }
  }
  int equal = -1;
  int allowed = -1;
  // Several rows may share a name and differ in the contexts they allow, so the search goes on
  // past a row that does not fit here. The last equal row is kept for the error message.
  for (int i = FirstRowForLetter(static_cast<unsigned char>(word[0])); i < kExpressionNameSlots; ++i) {
    const ExpressionName& row = ExpressionNames[i];
    if (row.name == nullptr || word != row.name) continue;
    equal = i;
    if (RowAllowed(row, c)) {
      allowed = i;
      break;
    }
  }
  if (equal < 0) return HandleUnknownWord(word);
  if (allowed < 0) {
    const ExpressionName& row = ExpressionNames[equal];
    if (row.analyses & analysis_bits::kPlotted && !(request_.analysisMask & analysis_bits::kPlotted))
      return Fail(cm::kPlotOnlyName, row.name);
    return ReportNotAllowed(row);
  }
  return UseRow(allowed, word, followedByParen);
}

// Tests whether the name is valid in the requested analysis. Outside a run, and for model
// parameters, a name that is not valid may instead become a local symbol; its token is then
// already written, and becameLocal tells UseRow to write nothing more.
int Parser::CheckAnalysis(const ExpressionName& row, const std::string& word, bool& becameLocal) {
  becameLocal = false;
  const uint32_t mask = request_.analysisMask;
  // The plotted bit is taken out because it names no analysis; RowAllowed has dealt with it.
  if ((row.analyses & ~analysis_bits::kPlotted & mask) != 0) return 0;
  if (mask == analysis_bits::kOutsideRun || mask == analysis_bits::kModelParameter) {
    if (request_.locals != nullptr && request_.locals->HasValues()) {
      becameLocal = true;
      return AddLocalSymbol(word);
    }
    return Fail(cm::kNotInContext, row.name, text_);
  }
  // Outside an analysis a name the mask does not allow is unknown here.
  if (!run_.AnalysisActive()) return Fail(cm::kUnknownIdentifier, word, text_);
  switch (run_.AnalysisKind()) {
    case 1:
      return Fail(cm::kNotInAc, row.name);
    case 2:
      return Fail(cm::kNotInDc, row.name);
    default:
      return Fail(cm::kNotInTransient, row.name);
  }
}

// Writes the tokens for a table row that fits the context. The analysis check comes first, so a
// refused name leaves no flags or contexts in the target. Of the kinds tested below, what remains
// at the end is a constant.
int Parser::UseRow(int rowIndex, const std::string& word, bool followedByParen) {
  const ExpressionName& row = ExpressionNames[rowIndex];
  bool becameLocal = false;
  if (CheckAnalysis(row, word, becameLocal) != 0 || becameLocal) return status_;
  if (row.opcode == opcode::kSeries && (request_.optionWord & kSeriesBody)) return Fail(cm::kNestedSeries, text_);
  if (IsFunctionRow(row) && !followedByParen) return Fail(cm::kExpectingParenthesis, row.name, text_);
  target_.flags |= row.exprFlags;
  if (AtTopLevel()) AddDomain(row.domains);
  if (IsFunctionRow(row)) return OpenFunction(rowIndex, word);
  // An energy used without an argument list is the integral of its power over the sweep, written
  // as SUM(power,sweep,start). It is refused when no analysis is active.
  if (row.opcode == opcode::kEnergy) {
    if (!run_.AnalysisActive()) return Fail(cm::kOnlyDuringAnalysis, row.name);
    IntermediateToken& sum = Write(opcode::kSum, token_class::kFunction, "SUM", true);
    (void)sum;
    WriteOpen(true);
    WriteValue(row.variable, row.name, true);
    WriteComma(true);
    WriteSweepVariable();
    WriteComma(true);
    WriteStartVariable();
    WriteClose(true);
    target_.flags |= expr_flags::kHistory;
    return 0;
  }
  if (row.exprFlags & expr_flags::kImport) {
    std::vector<ComplexValue>* imports = request_.imports;
    // Imports are numbered by their order in the text. The token holds a pointer into the caller's
    // vector, so that vector must not grow or move while the expression is in use. If it has too
    // few elements the pointer is null.
    const int index = request_.importCount++;
    const bool present = imports != nullptr && index < static_cast<int>(imports->size());
    Write(opcode::kComplexValue, token_class::kOperand, row.name).operand.complex =
        present ? &(*imports)[index] : nullptr;
    return 0;
  }
  if (row.argFlags & kVariableKind) {
    WriteValue(row.variable, row.name);
    return 0;
  }
  if (row.argFlags & kOperatorKind) {
    Write(row.opcode, row.precedence, row.name);
    signFlag_ = true;
    return 0;
  }
  if (row.argFlags & kRunValueKind) {
    Write(row.opcode, token_class::kOperand, row.name);
    return 0;
  }
  WriteConstant(row.value, row.name);
  return 0;
}

// Takes the first empty slot of the caller's table, whose size is fixed; a full table makes the
// word an unknown identifier. A later use of the word is found by LookupName and shares the slot.
int Parser::AddLocalSymbol(const std::string& word) {
  LocalSymbolTable& locals = *request_.locals;
  for (size_t i = 0; i < locals.names.size(); ++i) {
    if (!locals.names[i].empty()) continue;
    locals.names[i] = word;
    locals.masks[i] = kAnalog;
    return UseLocalSymbol(static_cast<int>(i));
  }
  return Fail(cm::kUnknownIdentifier, word, text_);
}

int Parser::UseLocalSymbol(int index) {
  LocalSymbolTable& locals = *request_.locals;
  const std::string& name = locals.names[index];
  // If the table holds values, the token refers directly to the slot's value, so the table must
  // stay in place as long as the expression. Otherwise the token carries only the slot number.
  if (locals.HasValues()) {
    WriteValue(&locals.values[index], name);
    if (AtTopLevel()) AddDomain(kAnalog);
    return 0;
  }
  const bool twoState = locals.masks[index] == 1 && (context().mask & kTwoState);
  Write(twoState ? opcode::kTwoStateLocalSymbol : opcode::kLocalSymbol, token_class::kOperand, name)
      .operand.index = index;
  if (AtTopLevel()) AddDomain(kTwoState | kFiveState);
  return 0;
}

bool Parser::TryModelParameter(const std::string& word) {
  // Splits at the last point, because a part name may contain points itself: X1.Q1.BF is looked up
  // as parameter BF of part X1.Q1.
  const size_t point = word.rfind('.');
  if (point == std::string::npos || circuit_ == nullptr) return false;
  const ExpressionPart* part = circuit_->FindPartByName(word.substr(0, point), request_.scope);
  if (part == nullptr) return false;
  std::optional<ModelParameterRef> parameter = part->ModelParameter(word.substr(point + 1));
  if (!parameter || parameter->value == nullptr) return false;
  // Some parameters are held as their reciprocal. They are written as (1/value), with parentheses
  // so that neighbouring operators act on the quotient.
  if (!parameter->reciprocal) {
    WriteValue(parameter->value, word);
    return true;
  }
  WriteOpen(true);
  WriteConstant(1.0, "1", true);
  Write(opcode::kGuardedDivide, 11, "/", true);
  WriteValue(parameter->value, word);
  WriteClose(true);
  return true;
}

int Parser::HandleUnknownWord(const std::string& word) {
  // Model parameters are tried only for a run analysis and where an analog operand may stand;
  // other requests go straight on to the local symbols.
  const bool analysis = (request_.analysisMask & analysis_bits::kRunKinds) != 0;
  if (analysis && (context().mask & kAnalog) && TryModelParameter(word)) {
    if (AtTopLevel()) AddDomain(kAnalog);
    return 0;
  }
  LocalSymbolTable* locals = request_.locals;
  if (locals != nullptr && locals->HasValues() && IsPlainWord(word)) return AddLocalSymbol(word);
  return Fail(cm::kUnknownIdentifier, word, text_);
}

// ---------------------------------------------------------------------------
// Functions.

int Parser::OpenFunction(int rowIndex, const std::string& name) {
  const ExpressionName& row = ExpressionNames[rowIndex];
  // No context is opened and the "(" is left unread, so the main loop handles it through
  // HandleOpen like any other group.
  if (!(row.argFlags & kArgumentList)) {
    // STP and IMPULSE: the parenthesised argument is an ordinary group.
    Write(row.opcode, token_class::kFunction, name);
    return 0;
  }
  if (contextCount_ == kMaxFunctionContexts) return Fail(kFormulaTooComplex, text_);
  if (row.opcode == opcode::kCase && InCase()) return Fail(cm::kNestedCase);
  SkipBlanks();
  ++pos_;  // the "(" that FollowedByParen saw
  // Opens the group that CompleteAfterClose ends. It has to come before the function token, since
  // it encloses the whole quotient.
  if (row.opcode == opcode::kDdt || row.opcode == opcode::kDd) WriteOpen(true);
  // Device functions, CASE, and DELAY outside a CASE write no function token, only their "(".
  // Their value is simply that of the group.
  const bool deviceFunction = (row.argFlags & kSubtractNode) != 0;
  const bool delayOutsideCase = row.opcode == opcode::kDelay && !InCase();
  if (!deviceFunction && row.opcode != opcode::kCase && !delayOutsideCase)
    Write(row.opcode, token_class::kFunction, name);
  // Each function at the top level overwrites the one before, so the last one opened remains.
  if (AtTopLevel()) target_.outerFunction = rowIndex;
  const size_t openToken = tokens_.size();
  WriteOpen();
  ++parenDepth_;
  FunctionContext& c = contexts_[contextCount_++];
  // The slot may still hold the counts and names of a function that closed earlier at this level.
  c = FunctionContext{};
  c.mask = row.argFlags;
  c.row = rowIndex;
  c.opcode = row.opcode;
  c.deviceMask = row.deviceMask;
  c.openDepth = parenDepth_;
  c.openToken = openToken;
  c.argStart = tokens_.size();
  signFlag_ = true;
  switch (row.opcode) {
    case opcode::kSeries:
      c.mask = kPlainConstant;
      return ReadSeriesIndex();
    case opcode::kDifa:
      c.mask = kAnalog;
      return 0;
    case opcode::kDifd:
      c.mask = 0x840;
      return 0;
    case opcode::kCase:
      Write(opcode::kIfThen, token_class::kFunction, "IFTHEN", true);
      WriteOpen(true);
      c.mask = kCaseConditions;
      c.argStart = tokens_.size();
      return 0;
    case opcode::kChanged:
    case opcode::kChangedLowHigh:
    case opcode::kChangedHighLow:
      c.mask = kDigitalPin;
      return 0;
    // The first argument is compiled as an expression of its own. When the comma arrives,
    // CompileDerivativeVariable replaces it with its derivative.
    case opcode::kDer:
      return CompileNestedArgument(0, 0, false);
    default:
      break;
  }
  if (row.exprFlags & expr_flags::kPerformanceFunction) return CompilePerformanceArgument(row);
  if (c.mask & kConstantText) return ReadConstantText();
  return 0;
}

int Parser::ReadSeriesIndex() {
  SkipBlanks();
  const std::string word = ReadWhile(IsNameChar);
  // The index may contain only letters and must not be a predefined name, since LookupName tries
  // it before the table and it would hide that name in the body.
  if (!IsLettersOnly(word) || FindPredefinedName(word, false)) return Fail(cm::kIllegalSeriesIndex, word, text_);
  request_.seriesVariable = word;
  return 0;
}

// The argument is evaluated now, as text, and only its value goes into the token.
int Parser::ReadConstantText() {
  SkipBlanks();
  const std::string argument = ArgumentText();
  int error = 0;
  const double value = EvaluateConstantText(argument, error);
  if (error != 0) {
    status_ = error;
    return status_;
  }
  const bool inDelay = context().opcode == opcode::kDelay;
  Write(inDelay ? opcode::kDelayConstant : opcode::kConstant, token_class::kOperand, argument).operand.constant =
      value;
  return 0;
}

// Compiles an argument into an expression owned by the target. The token carries the index and not
// a pointer, because adding a further nested expression can move the earlier ones. An error of the
// inner compilation is passed on without going through Fail, so its message is not reported over.
int Parser::CompileNestedArgument(uint32_t extraMask, uint32_t extraOptions, bool seriesBody) {
  SkipBlanks();
  const std::string argument = ArgumentText();
  target_.nested.emplace_back();
  const int index = static_cast<int>(target_.nested.size()) - 1;
  CompileRequest nested;
  const uint32_t mask = run_.RunDataExist() ? (1u << run_.AnalysisKind()) : analysis_bits::kOutsideRun;
  CompileRequest::Init(nested, argument, &target_.nested[index], mask | extraMask, kAnalog | extraOptions);
  nested.keepMessage = request_.keepMessage;
  nested.scope = request_.scope;
  if (seriesBody) nested.seriesVariable = request_.seriesVariable;
  const int status = CompileExpression(nested);
  if (status != 0) {
    status_ = status;
    return status_;
  }
  Write(opcode::kNestedExpression, token_class::kOperand, argument).operand.index = index;
  return 0;
}

// Compiles the second argument of DER only to learn which variable it reads, then replaces the
// first argument with its derivative by that variable. The variable's own compiled form is
// dropped; the comma and this argument leave no tokens.
int Parser::CompileDerivativeVariable() {
  SkipBlanks();
  const std::string argument = ArgumentText();
  CompiledExpression variable;
  CompileRequest scratch;
  const uint32_t mask = run_.RunDataExist() ? (1u << run_.AnalysisKind()) : analysis_bits::kOutsideRun;
  CompileRequest::Init(scratch, argument, &variable, mask, kAnalog);
  scratch.keepMessage = request_.keepMessage;
  scratch.scope = request_.scope;
  int status = CompileExpression(scratch);
  if (status != 0) {
    status_ = status;
    return status_;
  }
  const double* address = nullptr;
  // The argument must read exactly one variable: V(1) will do, while V(1)+V(2) reads two and a
  // constant reads none.
  if (CountVariableTokens(variable, address) != 1 || address == nullptr)
    return Fail(cm::kDerivativeVariable);
  // The first argument, already compiled, becomes its derivative.
  IntermediateToken* bodyToken = nullptr;
  // Searching from the end finds the first argument of this DER, because nothing has been written
  // since its token.
  for (auto it = tokens_.rbegin(); it != tokens_.rend(); ++it) {
    if (it->opcode == opcode::kNestedExpression) {
      bodyToken = &*it;
      break;
    }
  }
  if (bodyToken == nullptr) return Fail(cm::kDerivativeVariable);
  CompiledExpression& body = target_.nested[bodyToken->operand.index];
  CompiledExpression derivative;
  status = DerivativeOfExpression(body, derivative, address, request_.keepMessage);
  if (status != 0) {
    status_ = status;
    return status_;
  }
  // The old body may be released only now, since the derivative was formed from it.
  FreeCompiledExpression(body);
  body = std::move(derivative);
  bodyToken->text = FormatText("DER(%s,%s)", bodyToken->text, argument);
  context().argStart = tokens_.size();
  return 0;
}

// Compiles the first argument as a plotted expression and asks the performance service for the
// matching curve. Only the curve's reference number goes into the token. The arguments after it
// are read as analog ones.
int Parser::CompilePerformanceArgument(const ExpressionName& row) {
  SkipBlanks();
  const std::string argument = ArgumentText();
  CompiledExpression curve;
  CompileRequest scratch;
  const uint32_t mask = (run_.RunDataExist() ? (1u << run_.AnalysisKind()) : analysis_bits::kOutsideRun) |
                        analysis_bits::kPlotted;
  CompileRequest::Init(scratch, argument, &curve, mask, kAnalog);
  scratch.keepMessage = request_.keepMessage;
  int status = CompileExpression(scratch);
  if (status != 0) {
    status_ = status;
    return status_;
  }
  PerformanceService* service = CurrentPerformanceService();
  int curveReference = 0;
  if (service == nullptr || service->ResolveCurve(curve, argument, curveReference) != 0)
    return Fail(cm::kWaveformNotFound, argument, text_);
  if (row.opcode == opcode::kLastPerformance && !service->CheckPhaseMarginCurve(curveReference))
    return Fail(cm::kPhaseMarginForm);
  Write(opcode::kCurveReference, token_class::kOperand, argument).operand.index = curveReference;
  context().mask = kAnalog;
  return 0;
}

int Parser::CloseFunction() {
  FunctionContext& c = context();
  const ExpressionName& row = RowOf(c);
  // F() has no arguments although its comma count alone would suggest one. SERIES is named
  // separately because its index has been read without leaving a token.
  const bool present = c.commas > 0 || tokens_.size() > c.argStart || !c.partName.empty() ||
                       c.opcode == opcode::kSeries;
  const int args = c.commas + (present ? 1 : 0);
  if (args < row.minArgs) return Fail(cm::kNotEnoughParameters, row.name);
  if (args > row.maxArgs) return Fail(cm::kTooManyParameters, row.name);
  // CASE: conditions and delays alternate and the default DELAY comes last,
  // so the count is odd.
  if (c.opcode == opcode::kCase && args % 2 == 0) return Fail(cm::kNotEnoughParameters, row.name);
  // The evaluator reads the argument count of DEL from its token.
  if (c.openToken > 0 && tokens_[c.openToken - 1].cls == token_class::kFunction)
    tokens_[c.openToken - 1].extra[0] = static_cast<uint32_t>(args);
  if (CompleteBeforeClose(c, args) != 0) return status_;
  WriteClose();
  --parenDepth_;
  // The copy is needed because the slot is given up on the next line, after which anything written
  // belongs to the enclosing function.
  const FunctionContext closed = c;
  --contextCount_;
  CompleteAfterClose(closed);
  return 0;
}

// Supplies the arguments the user left out and the counts the evaluator needs, while the list is
// still open. BUS(A,B,C) gains a count and becomes BUS(A,B,C,3). Device functions take another
// way: their argument tokens may be replaced altogether.
int Parser::CompleteBeforeClose(FunctionContext& c, int args) {
  const ExpressionName& row = RowOf(c);
  if ((c.mask & kSubtractNode) || (row.argFlags & kSubtractNode) || c.opcode == opcode::kFluxDensity ||
      c.opcode == opcode::kFieldStrength)
    return CompleteDeviceFunction(c);
  switch (c.opcode) {
    case opcode::kThd:
    case opcode::kIhd:
      if (args == 1) {
        WriteComma(true);
        WriteConstant(-1.0, "-1", true);
      }
      return 0;
    case opcode::kBus:
      WriteComma(true);
      WriteConstant(args, std::to_string(args), true);
      return 0;
    case opcode::kDifa:
    case opcode::kDifd:
      if (args == 2) {
        WriteComma(true);
        WriteConstant(0.0, "0.0", true);
      }
      return 0;
    case opcode::kCase:
      // The last IFTHEN holds only the default delay and is renamed. The search from the end
      // cannot meet one of an inner CASE, since OpenFunction refuses nesting. The extra ")" closes
      // this last pair; CloseFunction then closes the CASE itself.
      for (auto it = tokens_.rbegin(); it != tokens_.rend(); ++it) {
        if (it->opcode != opcode::kIfThen) continue;
        it->opcode = opcode::kCaseDefault;
        it->text = "DEFAULT";
        break;
      }
      WriteClose(true);
      return 0;
    case opcode::kTable:
      // TABLE takes its input and then pairs, so the count must be odd: TABLE(X,0,0,1,5) has 5
      // arguments, and that 5 is appended as the last one.
      if (args % 2 == 0) return Fail(cm::kTableMissingY);
      WriteComma(true);
      WriteConstant(args, std::to_string(args), true);
      return 0;
    case opcode::kBesselJn:
    case opcode::kBesselYn:
      if (args == 2) {
        WriteComma(true);
        WriteConstant(-10.0, "-10", true);
      }
      return 0;
    default:
      break;
  }
  if (c.opcode == opcode::kSdt || c.opcode == opcode::kSd) {
    if (args == 1) {
      WriteComma(true);
      WriteSweepVariable();
    }
  }
  // Acts only when exactly the last argument is missing. For SDT with one argument the variable
  // has just been written above, so the start value follows it.
  if (IsHistoryOpening(c.opcode) && args == row.maxArgs - 1) {
    // SUM over the sweep variable itself counts from the sweep's start, over
    // anything else from 0; the others count from the sweep's start.
    bool fromStart = c.opcode != opcode::kSum;
    if (c.opcode == opcode::kSum) {
      // The second argument must be the sweep variable and nothing else. In a transient run
      // SUM(X,T) therefore starts at STARTVAR, but SUM(X,T+1) starts at 0.
      fromStart = tokens_.size() == c.argStart + 1 && tokens_.back().opcode == opcode::kRealValue &&
                  tokens_.back().operand.value.Address() == SweepVariableOf(request_.analysisMask);
    }
    WriteComma(true);
    if (fromStart) {
      WriteStartVariable();
    } else {
      WriteConstant(0.0, "0.0", true);
    }
  }
  return 0;
}

// Turns a derivative into a quotient of differences. In a transient run DDT(X) has become (DDT(X)
// by now; this adds /DEL(T)), and Run renames the DDT, which leaves (DEL(X)/DEL(T)).
void Parser::CompleteAfterClose(const FunctionContext& c) {
  if (c.opcode != opcode::kDdt && c.opcode != opcode::kDd) return;
  Write(opcode::kDivide, 11, "/", true);
  Write(opcode::kDel, token_class::kFunction, "DEL", true);
  WriteOpen(true);
  WriteSweepVariable();
  WriteClose(true);
  WriteClose(true);
}

// ---------------------------------------------------------------------------
// Device functions.

const ExpressionPart* Parser::ResolvePart(const FunctionContext& c) {
  const ExpressionName& row = RowOf(c);
  const ExpressionPart* part = circuit_ == nullptr ? nullptr : circuit_->FindPartByName(c.partName, request_.scope);
  if (part == nullptr) {
    Fail(cm::kPartNotFound, c.partName, row.name);
    return nullptr;
  }
  if ((part->VariableMask() & row.deviceMask) == 0) {
    Fail(cm::kIllegalPartUse, row.name, c.partName);
    return nullptr;
  }
  return part;
}

// Finds the one active part whose two terminals lie on the two named nodes, among the families the
// function accepts. None or several is an error and gives null. The flag is set when the part's
// terminal 1 is on the second node, so that its quantity is counted the other way.
const ExpressionPart* Parser::FindPartBetween(const FunctionContext& c, bool& reversed) {
  static constexpr uint32_t kSearchOrder[] = {device_bits::kDiode,       device_bits::kCapacitor,
                                              device_bits::kInductor,    device_bits::kResistor,
                                              device_bits::kSpiceSource, device_bits::kSineSource,
                                              device_bits::kPulseSource, device_bits::kUserSource,
                                              device_bits::kControlledSource};
  const ExpressionPart* found = nullptr;
  int count = 0;
  std::vector<const ExpressionPart*> parts;
  for (uint32_t family : kSearchOrder) {
    if ((c.deviceMask & family) == 0 || circuit_ == nullptr) continue;
    parts.clear();
    circuit_->DevicesOfFamily(family, parts);
    for (const ExpressionPart* part : parts) {
      // Inactive parts do not count, neither as the result nor towards the ambiguity.
      if (!part->Active()) continue;
      const int n1 = part->TerminalNode("1");
      const int n2 = part->TerminalNode("2");
      const bool forward = n1 == c.nodes[0] && n2 == c.nodes[1];
      const bool backward = n1 == c.nodes[1] && n2 == c.nodes[0];
      if (!forward && !backward) continue;
      found = part;
      reversed = !forward;
      ++count;
    }
  }
  if (count == 0) Fail(cm::kNoDeviceBetween, c.nodeTexts[0], c.nodeTexts[1]);
  if (count > 1) Fail(cm::kSeveralDevicesBetween, c.nodeTexts[0], c.nodeTexts[1]);
  return count == 1 ? found : nullptr;
}

// Replaces the names in a device function's argument by the quantity they stand for. A part name
// is looked up directly; two nodes are taken as the part between them.
int Parser::CompleteDeviceFunction(FunctionContext& c) {
  const ExpressionName& row = RowOf(c);
  if (!c.partName.empty()) {
    const ExpressionPart* part = ResolvePart(c);
    if (part == nullptr) return status_;
    // Cuts the tokens back to the function's "(", which removes the placeholder of the part name.
    // The quantity is then written into the same group.
    tokens_.resize(c.openToken + 1);
    return WritePartQuantity(c, *part, false, FormatText("%s(%s)", row.name, c.partName));
  }
  // These are complete already: the argument has been written as node values, with a minus between
  // them if there were two.
  if (c.opcode == opcode::kVoltage || c.opcode == opcode::kDigitalNode) return 0;
  if (c.nodeCount != 2) return Fail(cm::kIllegalNodeName, c.nodeTexts[0], row.name);
  bool reversed = false;
  const ExpressionPart* part = FindPartBetween(c, reversed);
  if (part == nullptr) return status_;
  tokens_.resize(c.openToken + 1);
  const bool core = c.opcode == opcode::kFluxDensity || c.opcode == opcode::kFieldStrength;
  const std::string text = core ? FormatText("%s,%s", c.nodeTexts[0], c.nodeTexts[1])
                                : FormatText("%s(%s,%s)", row.name, c.nodeTexts[0], c.nodeTexts[1]);
  return WritePartQuantity(c, *part, reversed, text);
}

DeviceQuantityKind QuantityKindOf(int16_t code, const char* name) {
  switch (code) {
    case opcode::kCharge:
      return DeviceQuantityKind::kCharge;
    case opcode::kCapacitance:
      return DeviceQuantityKind::kCapacitance;
    case opcode::kFlux:
      return DeviceQuantityKind::kFlux;
    case opcode::kInductance:
      return DeviceQuantityKind::kInductance;
    case opcode::kResistance:
      return DeviceQuantityKind::kResistance;
    case opcode::kPower:
    case opcode::kEnergy:
      // The second letter of the function's name selects the kind of power, so PD and ED both give
      // the dissipated one. With neither D nor S the generated power is taken.
      if (name[1] == 'D') return DeviceQuantityKind::kPowerDissipated;
      if (name[1] == 'S') return DeviceQuantityKind::kPowerStored;
      return DeviceQuantityKind::kPowerGenerated;
    default:
      return DeviceQuantityKind::kCurrent;
  }
}

int Parser::WritePartQuantity(const FunctionContext& c, const ExpressionPart& part, bool reversed,
                              const std::string& text) {
  const ExpressionName& row = RowOf(c);
  const std::string fname = row.name;
  // What follows the first letter of the function's name gives the pins: BE for VBE, C for IC, and
  // nothing for V or I.
  const std::string_view pins = std::string_view(row.name).substr(1);
  if (request_.requestOutputs && circuit_ != nullptr) circuit_->RequestDeviceOutputs(part, row.exprFlags);
  if (c.opcode == opcode::kVoltage) return WriteVoltageAcross(part, pins, fname, c.partName);
  if (c.opcode == opcode::kFluxDensity || c.opcode == opcode::kFieldStrength) {
    if (part.Core() == nullptr) return Fail(cm::kIllegalPartUse, fname, std::string(part.Name()));
    Write(opcode::kDeviceRecord, token_class::kOperand, text).operand.part = &part;
    tokens_.back().extra[1] = kReadsSimulation;
    return 0;
  }
  const DeviceQuantityKind kind = QuantityKindOf(c.opcode, row.name);
  const DeviceQuantity quantity = part.Quantity(kind, c.opcode == opcode::kPower || c.opcode == opcode::kEnergy ? "" : pins, IsAc());
  if (c.opcode == opcode::kPower || c.opcode == opcode::kEnergy) {
    if (quantity.form != DeviceQuantity::Form::kRealValue)
      return Fail(cm::kIllegalPartUse, fname, std::string(part.Name()));
    if (c.opcode == opcode::kEnergy) return WriteEnergySum(c, quantity.real);
    WriteValue(quantity.real, text);
    tokens_.back().extra[1] = kReadsSimulation;
    return 0;
  }
  // Power and energy have returned already, so their sign does not depend on the order of the
  // nodes. For the rest the minus is put before a group, because a quantity may take several
  // tokens.
  if (reversed) {
    Write(opcode::kUnaryMinus, token_class::kUnary, "-", true);
    WriteOpen(true);
  }
  if (WriteQuantity(quantity, part, text, fname) != 0) return status_;
  if (reversed) WriteClose(true);
  return 0;
}

// Writes a voltage as node values. VBE becomes V(base node) - V(emitter node); VC has one pin, n2
// stays -1 and only the first node is written. Without pin letters the voltage is taken from
// terminal 1 to terminal 2, and the part must have both.
int Parser::WriteVoltageAcross(const ExpressionPart& part, std::string_view pins, const std::string& fname,
                               const std::string& partText) {
  int n1 = -1;
  int n2 = -1;
  const uint32_t family = part.FamilyBit();
  if (pins.empty()) {
    n1 = part.TerminalNode("1");
    n2 = part.TerminalNode("2");
  } else if (family == device_bits::kTransmissionLine) {
    // A single letter names a port: A gives the voltage between terminals AP and AM. Two letters,
    // as in AP, name one terminal, whose voltage is written alone.
    if (pins.size() == 1) {
      n1 = part.TerminalNode(std::string(1, pins[0]) + "P");
      n2 = part.TerminalNode(std::string(1, pins[0]) + "M");
    } else {
      n1 = part.TerminalNode(pins.substr(0, 2));
    }
  } else if (family == device_bits::kOpAmp) {
    n1 = part.TerminalNode(pins.substr(0, 1));
    if (pins.size() > 1 && pins[1] == 'M') n2 = part.TerminalNode("M");
  } else {
    n1 = part.TerminalNode(pins.substr(0, 1));
    if (pins.size() > 1) {
      // A second pin the part lacks (VCS of a three-pin transistor) is
      // refused as the first one is.
      n2 = part.TerminalNode(pins.substr(1, 1));
      if (n2 < 0) return Fail(cm::kIllegalPartUse, fname, partText);
    }
  }
  if (n1 < 0 || (pins.empty() && n2 < 0)) return Fail(cm::kIllegalPartUse, fname, partText);
  WriteNodeToken(n1, FormatText("V(%s)", circuit_->NodeName(n1)), false);
  if (n2 >= 0) {
    WriteMinus();
    WriteNodeToken(n2, FormatText("V(%s)", circuit_->NodeName(n2)), false);
  }
  return 0;
}

// Writes a quantity in the form the part supplied it. A part that has no such quantity gives the
// form kNone and is refused at the end, as is a resistor current whose terminals are missing.
int Parser::WriteQuantity(const DeviceQuantity& quantity, const ExpressionPart& part, const std::string& text,
                          const std::string& fname) {
  switch (quantity.form) {
    case DeviceQuantity::Form::kRealValue:
      WriteValue(quantity.real, text);
      tokens_.back().extra[1] = kReadsSimulation;
      return 0;
    case DeviceQuantity::Form::kComplexValue:
      Write(opcode::kComplexValue, token_class::kOperand, text).operand.complex = quantity.complex;
      tokens_.back().extra[1] = kReadsSimulation;
      return 0;
    case DeviceQuantity::Form::kSolutionRow:
      // A solution row is written in the same way as a node, so it also takes the AC form in an AC
      // analysis.
      WriteNodeToken(quantity.row, text, false);
      return 0;
    case DeviceQuantity::Form::kResistorCurrent: {
      const int n1 = part.TerminalNode("1");
      const int n2 = part.TerminalNode("2");
      if (n1 < 0 || n2 < 0) break;
      // The current is written as ((V(n1)-V(n2))/R(name)). The inner group keeps the subtraction
      // ahead of the division, the outer one keeps the quotient whole.
      WriteOpen(true);
      WriteOpen(true);
      WriteNodeToken(n1, FormatText("V(%s)", circuit_->NodeName(n1)), false);
      WriteMinus();
      WriteNodeToken(n2, FormatText("V(%s)", circuit_->NodeName(n2)), false);
      WriteClose(true);
      Write(opcode::kDivide, 11, "/", true);
      WriteValue(quantity.real, FormatText("R(%s)", std::string(part.Name())));
      WriteClose(true);
      return 0;
    }
    case DeviceQuantity::Form::kNone:
      break;
  }
  return Fail(cm::kIllegalPartUse, fname, std::string(part.Name()));
}

int Parser::WriteEnergySum(const FunctionContext& c, RealValueRef power) {
  IntermediateToken sum;
  sum.opcode = opcode::kSum;
  sum.cls = token_class::kFunction;
  sum.text = "SUM";
  sum.synthesized = true;
  // SUM has to stand before a "(" that is already there, since device functions write no name.
  // ED(R1) becomes SUM(PD(R1),T,STARTVAR), and CloseFunction adds the ")". Afterwards c.openToken
  // is the index of SUM and no longer that of the "("; enclosing functions opened earlier, so
  // their indexes still hold.
  tokens_.insert(tokens_.begin() + static_cast<std::ptrdiff_t>(c.openToken), std::move(sum));
  WriteValue(power, FormatText("P%s(%s)", std::string(1, RowOf(c).name[1]), c.partName), true);
  WriteComma(true);
  WriteValue(&gRunVariables.time, "T", true);
  WriteComma(true);
  WriteStartVariable();
  target_.flags |= expr_flags::kHistory;
  return 0;
}

}  // namespace

// A new parser is made for each text, and it takes the circuit and run that are current at this
// moment. Returns 0, or the number of the first error; in that case the tokens are incomplete and
// have no end token.
int ParseExpression(CompileState& state) {
  Parser parser(state);
  return parser.Run();
}
