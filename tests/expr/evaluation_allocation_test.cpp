// A compiled curve expression is evaluated at every accepted point of a run:
// that must not allocate. The sanitizer build counts every allocation.

#include <gtest/gtest.h>

#include "expr/run_variables.h"
#include "expression_fakes.h"

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>

// The sanitizer runtime's allocation hooks (the declaration of its interface
// header, which this compiler does not ship).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
int gAllocations = 0;
bool gCounting = false;
void CountAllocation(const volatile void*, std::size_t) {
  if (gCounting) ++gAllocations;
}
void IgnoreFree(const volatile void*) {}
}  // namespace
#endif

namespace {

TEST(EvaluationAllocation, CompileOnceEvaluateMany) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "allocations are counted in the sanitizer build";
#else
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
  ASSERT_TRUE(installed);
  FakeCircuit circuit;
  FakeRun run;
  run.active = true;
  SetExpressionCircuit(&circuit);
  SetExpressionRun(&run);
  CompiledExpression curve;
  ASSERT_EQ(CompileText("V(1)*I(R1)+SDT(V(2))-DEL(V(OUT))/2+ABS(SIN(T))", curve, 0x11, 0x7c840).status, 0);
  CommitHistories(curve, true);
  gAllocations = 0;
  gCounting = true;
  ComplexValue v;
  for (int point = 0; point < 1000; ++point) {
    gRunVariables.time = point * 1e-6;
    EvaluateExpression(curve, &v);
    CommitHistories(curve, false);
  }
  gCounting = false;
  EXPECT_EQ(gAllocations, 0);
  SetExpressionCircuit(nullptr);
  SetExpressionRun(nullptr);
  gRunVariables = RunVariables{};
#endif
}

}  // namespace
